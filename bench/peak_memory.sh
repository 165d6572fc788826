#!/usr/bin/env bash
# Peak resident memory of whole Octave processes that make one call each:
# the module, the zero-copy floor MEX file (its result taken by Octave as it
# is), the standard floor MEX file (its result copied by Octave), and, for
# reference, Octave making no call at all; then the thin calls beside
# Octave's own expression and beside no call; then one block each of
# compositionBlock against the block's own bytes (m rows by n elements of
# its class) and against the module making the same rows.  Measured with
# /usr/bin/time -v, median of REPS, Octave without a call taken off the
# blocks' figures.
#   bench/peak_memory.sh [BUILD_DIR] [REPS]       e.g. bench/peak_memory.sh build-perf 3
set -euo pipefail
source "$(dirname "$0")/../scripts/lib/paths.sh"
build=$(cd "${1:-$root/build}" && pwd)
read_build_paths "$build" "build first"
reps=${2:-3}
module_dir="$(built octave_module_dir)"
bench_dir="$(built bench_dir)"

# Maximum resident set size, in KiB, of one Octave process running $1 (the
# largest of the processes that time waits for: Octave's, not its launcher's).
peak_kib() {
  /usr/bin/time -v bash "$root/scripts/octave.sh" \
    --eval "addpath('$module_dir'); addpath('$bench_dir'); $1" 2>&1 >/dev/null |
    sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p'
}

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# The median peak of REPS processes running $1, in KiB.
median_peak() {
  for r in $(seq "$reps"); do peak_kib "$1"; done | median
}

baseline=$(median_peak "x = 1;")
printf '%-9s %10s %10s %10s %10s %8s %8s   (Octave without a call: %d MiB)\n' "(n, L1)" elements \
  "zc MiB" "module MiB" "std MiB" "mod/zc" "mod/std" $((baseline / 1024))
# The points of bench/points.txt marked "memory".
mapfile -t sizes < <(list_rows "$root/bench/points.txt" | awk '{ for (i = 3; i <= NF; i++) if ($i == "memory") print $1, $2 }')
for size in "${sizes[@]}"; do
  set -- $size
  elements=$(python3 -c "import math; print(math.comb($1 + $2 - 1, $1 - 1) * $1)")
  zc=""; module=""; std=""
  for r in $(seq "$reps"); do  # interleaved
    zc="$zc $(peak_kib "y = zerocopy_floor_mex($1, $2);")"
    module="$module $(peak_kib "y = compositionList_mex($1, $2);")"
    std="$std $(peak_kib "y = floor_mex($1, $2);")"
  done
  z=$(echo $zc | tr ' ' '\n' | median)
  m=$(echo $module | tr ' ' '\n' | median)
  s=$(echo $std | tr ' ' '\n' | median)
  printf '%-9s %10.3g %10d %10d %10d %8.3f %8.3f\n' "($1, $2)" "$elements" $((z / 1024)) $((m / 1024)) \
    $((s / 1024)) "$(echo "$m / $z" | bc -l)" "$(echo "$m / $s" | bc -l)"
done

thin=$(median_peak "y = compositionList_mex(1, 2^30);")
own=$(median_peak "t = 1 + 2^30; C = nchoosek(1:(t - 1), 0); y = diff([zeros(rows(C), 1), C, t * ones(rows(C), 1)], 1, 2) - 1;")
failing=$(median_peak "try, compositionList_mex(2, 5.4e8); end")
printf '\nthin calls, peak MiB: compositionList_mex(1, 2^30) %d (Octave'"'"'s expression %d);' $((thin / 1024)) $((own / 1024))
printf ' compositionList_mex(2, 5.4e8) to its error %d; no call %d\n' $((failing / 1024)) $((baseline / 1024))

# The block functions: call, rows, columns, bytes an element, the module's
# call for the same rows (or -).
printf '\n%-46s %10s %11s %11s %8s\n' "block" "block MiB" "peak - base" "module" "÷ block"
while read -r call rows columns bytes same; do
  block=$((rows * columns * bytes / 1024))
  peak=$(median_peak "y = $call;")
  same_text="-"
  [ "$same" = "-" ] || same_text="$(( ($(median_peak "y = $same;") - baseline) / 1024 )) MiB"
  printf '%-46s %10d %11d %11s %8.3f\n' "$call" $((block / 1024)) $(((peak - baseline) / 1024)) \
    "$same_text" "$(echo "($peak - $baseline) / $block" | bc -l)"
done <<'BLOCKS'
compositionBlock(10,20,1,10015005) 10015005 10 8 compositionList_mex(10,20)
compositionBlock(10,36,684818544,10015005) 10015005 10 8 compositionList_mex(10,20)
compositionBlock(16,12,1,17383860) 17383860 16 8 compositionList_mex(16,12)
compositionBlock(21,20,1e11,10015005) 10015005 21 8 -
compositionBlock(21,20,1e11,10015005,'single') 10015005 21 4 -
compositionBlock(21,20,1e11,10015005,'int8') 10015005 21 1 -
compositionBlock(21,20,1e11,10015005,'uint64') 10015005 21 8 -
BLOCKS
