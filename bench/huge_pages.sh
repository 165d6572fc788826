#!/usr/bin/env bash
# Huge-page advice on and off, over repeated writes and fresh processes:
# bench/first_touch writes a fresh block of 800 MB and one of 32 MB CALLS
# times per process, after IDLE seconds each (0, 1, 3 and 10), in PROCS
# processes for each setting, the two settings taking turns.  Prints each
# process's seconds per write, then the least, median and largest of each
# size and setting.
#   bench/huge_pages.sh [BUILD_DIR] [PROCS] [CALLS]    e.g. bench/huge_pages.sh build-perf 3 4
set -euo pipefail
source "$(dirname "$0")/../scripts/lib/paths.sh"
build=$(cd "${1:-$root/build}" && pwd)
read_build_paths "$build" "build first"
procs=${2:-3}
calls=${3:-4}
program="$(built first_touch)"
[ -x "$program" ] || { echo "missing $program: build first" >&2; exit 1; }
all=$(mktemp)
trap 'rm -f "$all"' EXIT
for bytes in 800000000 32000000; do
  for idle in 0 1 3 10; do
    for p in $(seq "$procs"); do
      for advice in 1 0; do
        times=$("$program" $bytes $advice $idle "$calls")
        printf '%4d MB, idle %2d s, advice %d: %s\n' $((bytes / 1000000)) "$idle" "$advice" "$times"
        for t in $times; do echo "$bytes $advice $t"; done >>"$all"
      done
    done
  done
done
for bytes in 800000000 32000000; do
  for advice in 1 0; do
    awk -v b="$bytes" -v a="$advice" '$1 == b && $2 == a {print $3}' "$all" | sort -n |
      awk -v b="$bytes" -v a="$advice" '{v[NR] = $1}
        END {printf "%4d MB, advice %d: least %.3f s, median %.3f s, largest %.3f s over %d writes\n",
             b / 1000000, a, v[1], v[int((NR + 1) / 2)], v[NR], NR}'
  done
done
