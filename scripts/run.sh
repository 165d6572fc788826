#!/usr/bin/env bash
# The main job: installs what the Octave module needs where it is missing
# (Octave, its development files, a compiler and CMake), builds the module
# alone, and calls it once in GNU Octave, printing the call and its result:
#   bash scripts/run.sh          # y = compositionList_mex(3, 2)
#   bash scripts/run.sh 4 3      # y = compositionList_mex(4, 3)
#   bash scripts/run.sh 2 2.5    # any numbers as Octave reads them: 1e3, -Inf, NaN
# The set-up's and the build's output go to build/main-job.log, which a
# failure names.  The tests, the fuzzer and the Windows module are
# scripts/test.sh's.
set -euo pipefail
source "$(dirname "$0")/lib/paths.sh"
usage="usage: bash scripts/run.sh [n L1], n and L1 two numbers (decimal, 1e3, Inf, -Inf, NaN), e.g. 4 3 or 2 2.5; none for 3 2"

# A decimal number with an optional exponent, or Inf or NaN with a sign.
number='^[+-]?(([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?|Inf|inf|NaN|nan)$'
case $# in
  0) n=3; L1=2 ;;
  1) if [ "$1" = "-h" ] || [ "$1" = "--help" ]; then echo "$usage"; exit 0; fi
     echo "run.sh: one argument given, two needed; $usage" >&2; exit 2 ;;
  2) n="$1"; L1="$2" ;;
  *) echo "run.sh: $# arguments given, two needed; $usage" >&2; exit 2 ;;
esac
for argument in "$n" "$L1"; do
  [[ "$argument" =~ $number ]] || { echo "run.sh: '$argument' is not a number; $usage" >&2; exit 2; }
done

mkdir -p "$build"
build="$(cd "$build" && pwd)"
log="$build/main-job.log"
: > "$log"
"$root/scripts/setup.sh" --log "$log" module
if ! "$root/scripts/build.sh" compositionList_mex >> "$log" 2>&1; then
  # CMake's errors with their reasons (the indented lines below each "CMake
  # Error", up to its call stack), else the compiler's first errors, else
  # the end of the log.
  reasons="$(awk 'shown == 40 { exit }
                  /^CMake Error/ { inside = 1; print; shown++; next }
                  inside && /^(Call Stack|[^ ])/ { inside = 0 }
                  inside && NF { print; shown++ }' "$log")"
  [ -n "$reasons" ] || reasons="$(grep -m 10 -E ': (fatal )?error' "$log" || tail -n 20 "$log")"
  echo "$reasons" >&2
  echo "run.sh: the build of the Octave module failed; its log: $log" >&2
  exit 1
fi
read_build_paths "$build"
module="$(built octave_module)"
module_dir="$(built octave_module_dir)"
[ -f "$module" ] || { echo "run.sh: the build made no $module; its log: $log" >&2; exit 1; }

call="y = compositionList_mex($n, $L1)"
# A result of up to 20 rows is shown whole, as Octave shows it; a longer
# one by its size and its first and last 5 rows, a row a line.
show="if rows (y) <= 20
  y
else
  printf ('y is %dx%d; its first and last 5 rows:\n\n', rows (y), columns (y));
  split_long_rows (false);
  lines = strsplit (disp (y([1:5, end-4:end], :)), char (10));
  printf ('%s\n', lines{1:5}, '   ...', lines{6:end});
end"
echo ">> $call"
bash "$root/scripts/octave.sh" --eval "addpath('${module_dir//\'/\'\'}'); $call; $show"
