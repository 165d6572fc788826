#!/usr/bin/env bash
# The Octave benchmark (bench/octave_bench.m) against a build folder:
#   bench/run_octave_bench.sh [BUILD_DIR] [REPS]     e.g. bench/run_octave_bench.sh build-perf 5
# The build must hold hosts/octave/compositionList_mex.mex,
# bench/floor_mex.mex and bench/zerocopy_floor_mex.mex (the normal build
# makes all three).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
reps=${2:-5}
for f in "$build/hosts/octave/compositionList_mex.mex" "$build/bench/floor_mex.mex" \
         "$build/bench/zerocopy_floor_mex.mex"; do
  [ -f "$f" ] || { echo "missing $f: build first" >&2; exit 1; }
done
exec bash "$here/../scripts/octave.sh" "$here/octave_bench.m" "$build/hosts/octave" "$build/bench" "$reps"
