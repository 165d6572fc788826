#!/usr/bin/env bash
# Runs a case list through one host and prints one answer line per case on
# standard output, nothing else (the format: tests/cases/case_list.h).  The
# inputs are decimal numbers or hexadecimal literals (nan, inf, -inf), e.g.
#   $ printf '3 2\n0x1p+0 inf\n' > my.cases
#   $ bash scripts/run_cases.sh --host recording my.cases
#   nowarn value 6 3 0000000000000000 ... 4000000000000000 0000000000000000
#   nowarn error Coder:MATLAB:pmaxsize
# Hosts: recording (the module over the recording host, natively), windows
# (the .mexw64 under Wine against the test doubles of its host DLLs) and
# octave (the built module in GNU Octave); each runs the whole list in one
# process.  CASES may be - for standard input.  Run after a build, in build/
# or in $BUILD_DIR when that is set; for octave, OCTAVE_MODULE_DIR names
# another folder that holds the module, e.g. one the package built.
set -euo pipefail

usage() {
  echo "usage: bash scripts/run_cases.sh --host octave|windows|recording CASES" >&2
  exit 2
}
[ $# -eq 3 ] && [ "$1" = "--host" ] || usage
host=$2
list=$3
case "$host" in octave | windows | recording) ;; *) usage ;; esac
source "$(dirname "$0")/lib/paths.sh"
[ -d "$build" ] || { echo "run_cases.sh: no build folder $build (bash scripts/build.sh)" >&2; exit 1; }
read_build_paths "$build"
if [ "$list" != "-" ]; then
  [ -r "$list" ] || { echo "run_cases.sh: cannot read $list" >&2; exit 1; }
  list="$(cd "$(dirname "$list")" && pwd)/$(basename "$list")"
fi
cases="$(built cases_runner)"
need() {
  [ -e "$1" ] || { echo "run_cases.sh: $1 is not built (bash scripts/build.sh)" >&2; exit 1; }
}
need "$cases"

case "$host" in
  recording)
    exec "$cases" "$list"
    ;;
  octave)
    module="$(built octave_module)"
    module_dir="$(built octave_module_dir)"
    if [ -n "${OCTAVE_MODULE_DIR:-}" ]; then
      module_dir="$OCTAVE_MODULE_DIR"
      module="$module_dir/$(basename "$module")"
    fi
    need "$module"
    # The answers leave by descriptor 3, Octave's own output by stderr.
    # Descriptor 3 is a pipe (to cat): Octave opens it anew as /dev/fd/3,
    # which for a file would start writing at its beginning.
    "$cases" --inputs "$list" |
      bash "$root/scripts/octave.sh" "$root/tests/cases/run_cases.m" "$module_dir" 3>&1 1>&2 |
      cat
    ;;
  windows)
    run_dir="$(built windows_run_dir)"
    need "$run_dir/compositionList_cases.exe"
    need "$run_dir/compositionList_mex.mexw64"
    # The Wine prefix of the tests (tests/windows), made by the first run.
    prefix="$(built wine_prefix)"
    wine_run=(bash "$root/scripts/wine.sh" "$prefix" "$run_dir"
              compositionList_cases.exe -)
    if [ "$list" = "-" ]; then
      "${wine_run[@]}"
    else
      "${wine_run[@]}" < "$list"
    fi
    ;;
esac
