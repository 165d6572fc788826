#!/usr/bin/env bash
# The Octave benchmark (bench/octave_bench.m) against a build folder:
#   bench/run_octave_bench.sh [BUILD_DIR] [REPS] [SCRIPT]     e.g. bench/run_octave_bench.sh build-perf 5
# SCRIPT is another benchmark of bench/ run the same way, e.g.
# block_octave_bench.m (the block functions beside the module).  The build
# must hold the Octave module, the block functions beside it and the floor
# MEX files floor_mex and zerocopy_floor_mex (the normal build makes them).
set -euo pipefail
source "$(dirname "$0")/../scripts/lib/paths.sh"
build=$(cd "${1:-$root/build}" && pwd)
read_build_paths "$build" "build first"
reps=${2:-5}
script=${3:-octave_bench.m}
module="$(built octave_module)"
module_dir="$(built octave_module_dir)"
bench_dir="$(built bench_dir)"
for f in "$module" "$module_dir/compositionBlock.mex" "$bench_dir/floor_mex.mex" \
         "$bench_dir/zerocopy_floor_mex.mex" "$root/bench/$script"; do
  [ -f "$f" ] || { echo "missing $f: build first" >&2; exit 1; }
done
exec bash "$root/scripts/octave.sh" "$root/bench/$script" "$module_dir" "$bench_dir" "$reps"
