#!/usr/bin/env bash
# The least address space (ulimit -v, in KiB, to 256 KiB) in which an Octave
# process makes one call and finishes it, found by bisection: the module
# beside Octave's own expression and beside zeros of the result's size, and
# Octave alone; then what each result kept in a cell holds: VmSize and
# /proc/self/maps entries per result, the module's (2, 262144) beside
# zeros(262145, 2) of the same 4 MiB.
#   bench/address_space.sh [BUILD_DIR] [POINTS]   e.g. bench/address_space.sh build-perf '6,10 8,24'
set -euo pipefail
source "$(dirname "$0")/../scripts/lib/paths.sh"
build=$(cd "${1:-$root/build}" && pwd)
read_build_paths "$build" "build first"
points=${2:-"6,10 8,24 10,20"}
module_dir="$(built octave_module_dir)"
bench_dir="$(cd "$(dirname "$0")" && pwd)"  # composition_expression.m

# Whether Octave, limited to $1 KiB, runs $2 and prints ok.
runs_in() {
  bash "$root/scripts/octave.sh" --address-space "$1" \
    --eval "addpath('$module_dir'); addpath('$bench_dir'); $2; disp('ok')" 2>/dev/null |
    grep -qx ok
}

least_kib() {
  local low=100000 high=16000000 middle
  runs_in "$high" "$1" || { echo "fails in $high"; return; }
  while [ $((high - low)) -gt 256 ]; do
    middle=$(((low + high) / 2))
    if runs_in "$middle" "$1"; then high=$middle; else low=$middle; fi
  done
  echo "$high"
}

echo "Octave alone: $(least_kib 'x = 1') KiB"
for point in $points; do
  n=${point%,*} L1=${point#*,}
  echo "($n, $L1): module $(least_kib "y = compositionList_mex($n, $L1)") KiB," \
    "expression $(least_kib "y = composition_expression($n, $L1)") KiB," \
    "zeros $(least_kib "y = zeros(nchoosek($n + $L1 - 1, $n - 1), $n)") KiB"
done

for maker in "compositionList_mex(2, 262144)" "zeros(262145, 2)"; do
  bash "$root/scripts/octave.sh" --eval "addpath('$module_dir');
    status = @() fileread('/proc/self/status');
    vmsize = @() sscanf(regexp(status(), 'VmSize:\s*(\d+)', 'tokens'){1}{1}, '%d');
    entries = @() numel(strfind(fileread('/proc/self/maps'), char(10)));
    y = $maker; clear y;
    kept = cell(200, 1); v = vmsize(); e = entries();
    for i = 1:200, kept{i} = $maker; end
    printf('%s kept 200 times: %.1f KiB and %.2f map entries a result\n', '$maker', (vmsize() - v) / 200, (entries() - e) / 200);"
done
