#!/usr/bin/env bash
# The block functions' Octave benchmark (bench/block_octave_bench.m)
# against a build folder:
#   bench/run_block_bench.sh [BUILD_DIR] [REPS]     e.g. bench/run_block_bench.sh build-perf 5
# The build must hold hosts/octave/compositionList_mex.mex, the block
# functions beside it and bench/floor_mex.mex (the normal build makes them).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
reps=${2:-5}
for f in "$build/hosts/octave/compositionList_mex.mex" "$build/hosts/octave/compositionBlock.mex" \
         "$build/bench/floor_mex.mex"; do
  [ -f "$f" ] || { echo "missing $f: build first" >&2; exit 1; }
done
exec bash "$here/../scripts/octave.sh" "$here/block_octave_bench.m" "$build/hosts/octave" "$build/bench" "$reps"
