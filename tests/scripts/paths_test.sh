#!/usr/bin/env bash
# The scripts find the build through its paths.txt (scripts/lib/paths.sh):
# the folder that BUILD_DIR or a bench script's argument names, and in it
# whatever paths.txt says, spaces and all; and where the folder, its
# paths.txt or a thing it should name is missing, they say which in one line
# and stop.
#
#   paths_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
[ $# -eq 2 ] || fail "usage: paths_test.sh SOURCE_DIR WORK_DIR"
source_dir="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work/empty" "$work/partial" "$work/with space/cases"
# A build whose configure made no Windows module and whose Octave module is
# not built yet.
printf '# a comment\noctave_module=%s\noctave_module_dir=%s\ncases_runner=%s\n' \
  "$work/partial/missing.mex" "$work/partial" "$work/with space/cases/runner" > "$work/partial/paths.txt"
# Its case runner, a stand-in that names its arguments.
printf '#!/bin/sh\necho "runner $*"\n' > "$work/with space/cases/runner"
chmod +x "$work/with space/cases/runner"

# BUILD_DIR|command|status|standard output|first line on standard error
while IFS='|' read -r folder command status_expected out_expected err_expected; do
  read -r -a argv <<< "$command"
  status=0
  (cd "$source_dir" && BUILD_DIR="$folder" "${argv[@]}") > "$work/out" 2> "$work/err" < /dev/null ||
    status=$?
  [ "$status" -eq "$status_expected" ] && [ "$(cat "$work/out")" = "$out_expected" ] &&
    [ "$(head -n 1 "$work/err")" = "$err_expected" ] ||
    fail "BUILD_DIR=$folder $command: status $status, printed: $(cat "$work/out") and on stderr: $(cat "$work/err")"
done <<CASES
$work/none|bash scripts/run_cases.sh --host recording -|1||run_cases.sh: no build folder $work/none (bash scripts/build.sh)
$work/empty|bash scripts/run_cases.sh --host recording -|1||run_cases.sh: $work/empty is not configured: no $work/empty/paths.txt (bash scripts/build.sh)
$work/partial|bash scripts/run_cases.sh --host recording -|0|runner -|
$work/partial|bash scripts/run_cases.sh --host octave -|1||run_cases.sh: $work/partial/missing.mex is not built (bash scripts/build.sh)
$work/partial|bash scripts/run_cases.sh --host windows -|1||run_cases.sh: the build in $work/partial makes no windows_run_dir (its configure says why)
$work/partial|bash bench/huge_pages.sh $work/empty|1||huge_pages.sh: $work/empty is not configured: no $work/empty/paths.txt (build first)
$work/empty|bash bench/run_recording_bench.sh $work/partial|1||run_recording_bench.sh: the build in $work/partial makes no composition_bench (its configure says why)
$work/empty|python3 bench/peers.py $work/empty|1||peers.py: $work/empty is not configured: no $work/empty/paths.txt (cmake --preset perf && cmake --build --preset perf -j"\$(nproc)")
$work/empty|python3 bench/peers.py $work/partial --out $work/peers|1||peers.py: the build in $work/partial makes no bench_dir (its configure says why)
CASES
echo "PASS: the scripts read the build's paths.txt, and say what is missing"
rm -rf "$work"
