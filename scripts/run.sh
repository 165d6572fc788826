#!/usr/bin/env bash
# The main job: sets up a fresh machine, builds the module and calls it in
# GNU Octave with example arguments, printing the result.
#   bash scripts/run.sh          # compositionList_mex(3, 2)
#   bash scripts/run.sh 4 3      # compositionList_mex(4, 3)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
n="${1:-3}"
L1="${2:-2}"
[[ "$n" =~ ^[-+0-9.eEInfNa]+$ && "$L1" =~ ^[-+0-9.eEInfNa]+$ ]] || { echo "usage: $0 [n L1] (numbers)" >&2; exit 2; }
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
module_dir="$build/hosts/octave"
[ -f "$module_dir/compositionList_mex.mex" ] || { echo "the Octave module was not built" >&2; exit 1; }
cd "$(mktemp -d)"
octave-cli --no-gui --norc --quiet --eval "addpath('$module_dir'); y = compositionList_mex($n, $L1)"
