#!/usr/bin/env bash
# The recording-host benchmark (composition_bench: the module through
# mexFunction beside the floor kernel), repeated, then the median table:
#   bench/run_recording_bench.sh [BUILD_DIR] [REPS] [extra benchmark flags]
#   e.g. bench/run_recording_bench.sh build-perf 5 --benchmark_filter='n:10/'
# Configure the build with -DCMAKE_BUILD_TYPE=Release for measurements.
set -euo pipefail
source "$(dirname "$0")/../scripts/lib/paths.sh"
build=$(cd "${1:-$root/build}" && pwd)
read_build_paths "$build" "build first"
reps=${2:-7}
[ $# -ge 2 ] && shift 2 || shift $#
bench="$(built composition_bench)"
[ -x "$bench" ] || { echo "missing $bench: build first" >&2; exit 1; }
out=$(mktemp --suffix=.json)
trap 'rm -f "$out" "$out.log"' EXIT
# Random interleaving runs the repetitions of all sizes in a shuffled order,
# so that module and floor of a size share the machine's moods.
"$bench" --benchmark_repetitions="$reps" --benchmark_enable_random_interleaving=true \
  --benchmark_min_time=1 --benchmark_out="$out" --benchmark_out_format=json "$@" > "$out.log" 2>&1 ||
  { cat "$out.log" >&2; echo "$bench failed" >&2; exit 1; }
python3 "$root/bench/ratios.py" "$out"
