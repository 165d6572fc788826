#!/usr/bin/env bash
# compositionWalk's benchmark (bench/walk_bench.m): all of (14, 20),
# 573,166,440 rows, reduced to its row count and the sum of the squares of
# its parts, in this process, over 2, 4 and 8 local processes, and across
# two servers of Octave's parallel package on this machine, each in
# namespaces of its own (tests/parallel/local_cluster.sh: as root), each
# server running 4 processes:
#   bench/run_walk_bench.sh [--build DIR] [--set N L1] [--block-bytes B] [--reps R] [--path DIR]...
# Blocks of 8 MiB, compositionWalk's default, unless --block-bytes says otherwise.  --path puts
# further folders on the path after the module's (of every process, the
# servers' too), e.g. a stand-in of compositionBlock, to try the benchmark
# on a smaller set:
#   bench/run_walk_bench.sh --set 10 20 --block-bytes 4194304
# Prints the times; the cluster's part is skipped, in one line, where the
# servers cannot be started (not root, or no namespaces).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
build="$root/build"
n=14
L1=20
block_bytes=$((8 * 1024 * 1024))
reps=1
paths=()
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$(cd "$2" && pwd)"; shift 2 ;;
    --set) n="$2"; L1="$3"; shift 3 ;;
    --block-bytes) block_bytes="$2"; shift 2 ;;
    --reps) reps="$2"; shift 2 ;;
    --path) paths+=("$(cd "$2" && pwd)"); shift 2 ;;
    *) echo "usage: run_walk_bench.sh [--build DIR] [--set N L1] [--block-bytes B] [--reps R] [--path DIR]..." >&2
       exit 2 ;;
  esac
done
module="$build/hosts/octave"
[ -f "$module/compositionWalk.m" ] || { echo "no compositionWalk in $module: build first" >&2; exit 1; }
folders=("$module" "${paths[@]}" "$root/tests/parallel")   # walk_expected
bench=(bash "$root/scripts/octave.sh" "$here/walk_bench.m")

"${bench[@]}" local "$n" "$L1" "$block_bytes" 2,4,8 "$reps" "${folders[@]}"
cluster_paths=()
for folder in "${folders[@]}"; do
  cluster_paths+=(--path "$folder")
done
status=0
bash "$root/tests/parallel/local_cluster.sh" --seconds 3600 "${cluster_paths[@]}" -- \
  "${bench[@]}" cluster "$n" "$L1" "$block_bytes" 4 "$reps" "${folders[@]}" || status=$?
[ "$status" -eq 0 ] || [ "$status" -eq 77 ] || exit "$status"
