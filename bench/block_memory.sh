#!/usr/bin/env bash
# Peak resident memory of whole Octave processes that make one block each,
# against the block's own bytes (m rows by n elements of its class) and
# against compositionList_mex making the same m rows, Octave making no
# call at all taken off each; measured with /usr/bin/time -v, median of REPS.
#   bench/block_memory.sh [BUILD_DIR] [REPS]       e.g. bench/block_memory.sh build-perf 3
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
reps=${2:-3}

# Maximum resident set size, in KiB, of one Octave process running $1.
peak_kib() {
  /usr/bin/time -v bash "$here/../scripts/octave.sh" \
    --eval "addpath('$build/hosts/octave'); $1" 2>&1 >/dev/null |
    sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p'
}
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
median_peak() {
  for r in $(seq "$reps"); do peak_kib "$1"; done | median
}

baseline=$(median_peak "x = 1;")
printf '%-44s %10s %11s %11s %8s   (Octave without a call: %d MiB)\n' "call" "block MiB" \
  "peak - base" "module" "÷ block" $((baseline / 1024))
# call, rows, columns, bytes an element, the module's call for the same rows (or -)
while read -r call rows columns bytes module; do
  block=$(echo "$rows * $columns * $bytes / 1024" | bc)
  peak=$(median_peak "y = $call;")
  if [ "$module" = "-" ]; then
    module_text="-"
  else
    module_text="$(( ($(median_peak "y = $module;") - baseline) / 1024 )) MiB"
  fi
  printf '%-44s %10d %11d %11s %8.3f\n' "$call" $((block / 1024)) $(((peak - baseline) / 1024)) \
    "$module_text" "$(echo "($peak - $baseline) / $block" | bc -l)"
done <<'CALLS'
compositionBlock(10,20,1,10015005) 10015005 10 8 compositionList_mex(10,20)
compositionBlock(10,36,684818544,10015005) 10015005 10 8 compositionList_mex(10,20)
compositionBlock(16,12,1,17383860) 17383860 16 8 compositionList_mex(16,12)
compositionBlock(21,20,1e11,10015005) 10015005 21 8 -
compositionBlock(21,20,1e11,10015005,'single') 10015005 21 4 -
compositionBlock(21,20,1e11,10015005,'int8') 10015005 21 1 -
compositionBlock(21,20,1e11,10015005,'uint64') 10015005 21 8 -
CALLS
