#!/usr/bin/env bash
# Starts GNU Octave the one way that every script, test and benchmark of the
# tree starts it: octave-cli (or $OCTAVE_CLI) without a window system, start-up
# files, banner or history, in an empty folder of its own that is removed
# when Octave ends, since Octave prefers a module in its current folder to the
# one on its path.  The arguments are Octave's; give files and folders by
# absolute path (the module's folder: octave_module_dir in build/paths.txt):
#   bash scripts/octave.sh --eval "addpath('/abs/module/folder'); compositionList_mex(3, 2)"
#   bash scripts/octave.sh /abs/path/script.m ARG...     (argv() is {ARG...})
#   bash scripts/octave.sh --address-space 3000000 ...   (ulimit -v, in KiB, for Octave alone)
# Standard input and output and the exit status are Octave's.
# --no-history: Octave 7 prints an error at exit when it cannot save its
# history.
set -euo pipefail
address_space=""
if [ "${1:-}" = "--address-space" ]; then
  [ $# -ge 2 ] || { echo "octave.sh: --address-space needs a size in KiB" >&2; exit 2; }
  address_space=$2
  shift 2
fi
octave="${OCTAVE_CLI:-octave-cli}"
command -v "$octave" >/dev/null || { echo "octave.sh: $octave not found" >&2; exit 127; }

work="$(mktemp -d "${TMPDIR:-/tmp}/octave.XXXXXX")"
trap 'rm -rf "$work"' EXIT
cd "$work"
status=0
(
  [ -z "$address_space" ] || ulimit -v "$address_space"
  exec "$octave" --no-gui --no-window-system --norc --quiet --no-history "$@"
) || status=$?
exit "$status"
