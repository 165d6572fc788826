#!/usr/bin/env bash
# Peak resident memory of whole Octave processes that make one call each:
# the module, the fill-only floor MEX file, and, for reference, Octave
# making no call at all; measured with /usr/bin/time -v, median of REPS.
#   bench/peak_memory.sh [BUILD_DIR] [REPS]       e.g. bench/peak_memory.sh build-perf 3
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
reps=${2:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Maximum resident set size, in KiB, of one Octave process running $1.
peak_kib() {
  /usr/bin/time -v octave-cli --no-gui --norc --quiet --no-history \
    --eval "addpath('$build/hosts/octave'); addpath('$build/bench'); $1" 2>&1 >/dev/null |
    sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p'
}

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

baseline=$(for r in $(seq "$reps"); do peak_kib "x = 1;"; done | median)
printf '%-9s %10s %12s %12s %10s   (Octave without a call: %d MiB)\n' "(n, L1)" elements "floor MiB" "module MiB" "mod/floor" $((baseline / 1024))
for size in "8 24" "4 400" "10 20" "16 12"; do
  set -- $size
  elements=$(python3 -c "import math; print(math.comb($1 + $2 - 1, $1 - 1) * $1)")
  floor=""; module=""
  for r in $(seq "$reps"); do  # interleaved
    floor="$floor $(peak_kib "y = floor_mex($1, $2);")"
    module="$module $(peak_kib "y = compositionList_mex($1, $2);")"
  done
  f=$(echo $floor | tr ' ' '\n' | median)
  m=$(echo $module | tr ' ' '\n' | median)
  printf '%-9s %10.3g %12d %12d %10.3f\n' "($1, $2)" "$elements" $((f / 1024)) $((m / 1024)) "$(echo "$m / $f" | bc -l)"
done
