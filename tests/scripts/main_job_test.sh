#!/usr/bin/env bash
# The main job as a user meets it: scripts/run.sh in a build folder of its
# own, with a HOME that cannot be written (where Octave 7 would report an
# error at exit if it tried to save its history) and a TMPDIR of its own.
# It must print the call and its result and nothing else, build the Octave
# module alone, leave nothing in TMPDIR, and refuse wrong arguments in one
# line with the usage, before it sets up or builds anything.
#
#   main_job_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/paths.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }
[ $# -eq 2 ] || fail "usage: main_job_test.sh SOURCE_DIR WORK_DIR"
run="$1/scripts/run.sh"
work="$2"
rm -rf "$work"
mkdir -p "$work/tmp"
build="$work/build"
# Settings of one run beyond the user's (PATH=..., CXX=...).
settings=()
main_job() {
  env HOME="$work/no-such-home" TMPDIR="$work/tmp" BUILD_DIR="$build" "${settings[@]}" \
    bash "$run" "$@" > "$work/out" 2> "$work/err"
}
# A folder of links to every program on PATH but the ones named, as a
# machine without them would have it: path_without NAME PROGRAM...
path_without() {
  local bin="$work/$1" dir program
  shift
  mkdir -p "$bin"
  IFS=: read -r -a path_dirs <<< "$PATH"
  for dir in "${path_dirs[@]}"; do
    for program in "$dir"/*; do
      [ -x "$program" ] && [ ! -d "$program" ] && [ ! -e "$bin/${program##*/}" ] || continue
      [[ " $* " == *" ${program##*/} "* ]] || ln -s "$program" "$bin/${program##*/}"
    done
  done
}

# --- Wrong arguments: status 2, one line with the usage, nothing done ---------
while IFS='|' read -r arguments why; do
  read -r -a argv <<< "$arguments"
  status=0
  main_job "${argv[@]}" || status=$?
  [ "$status" -eq 2 ] || fail "run.sh $arguments ($why): status $status, not 2"
  [ ! -s "$work/out" ] || fail "run.sh $arguments ($why) printed: $(cat "$work/out")"
  [ "$(wc -l < "$work/err")" -eq 1 ] && grep -q 'usage: bash scripts/run.sh \[n L1\]' "$work/err" ||
    fail "run.sh $arguments ($why) did not say one line with the usage: $(cat "$work/err")"
  [ ! -e "$build" ] || fail "run.sh $arguments ($why) went on to set up or build"
done <<'CASES'
3 eEe|not a number
3 2 1|three arguments
3|one argument
1e 2|an exponent without digits
0x10 2|not decimal
3 2;exit|not a number
. 2|a point alone
Infinity 2|not a number to Octave
CASES

# --- The default call: the call and its result, and nothing else --------------
expected=">> y = compositionList_mex(3, 2)
y =

   0   0   2
   0   1   1
   0   2   0
   1   0   1
   1   1   0
   2   0   0
"
for attempt in first second; do
  main_job || fail "run.sh ($attempt run) failed: $(cat "$work/err")"
  [ "$(cat "$work/out"; echo .)" = "$expected
." ] || fail "run.sh ($attempt run) printed:
$(cat "$work/out")"
  [ ! -s "$work/err" ] || fail "run.sh ($attempt run) printed on stderr: $(cat "$work/err")"
done
[ -s "$build/main-job.log" ] || fail "no build log in $build/main-job.log"
# The module alone: no test, benchmark or Windows target was built.
read_build_paths "$build"
module="$(built octave_module)"
[ -f "$module" ] || fail "no module $module"
extra="$(find "$build" -type f \( -name '*_test' -o -name '*_bench' -o -name '*.mexw64' -o -name 'floor_mex.mex' \) | head -3)"
[ -z "$extra" ] || fail "the main job built more than the module: $extra"

# --- Other numbers, and an error of the module --------------------------------
while IFS='|' read -r arguments status_expected first_result; do
  read -r -a argv <<< "$arguments"
  status=0
  main_job "${argv[@]}" || status=$?
  [ "$status" -eq "$status_expected" ] || fail "run.sh $arguments: status $status, not $status_expected: $(cat "$work/err")"
  [ "$(head -n 1 "$work/out")" = ">> y = compositionList_mex(${argv[0]}, ${argv[1]})" ] ||
    fail "run.sh $arguments printed: $(cat "$work/out")"
  grep -qF -- "$first_result" "$work/out" "$work/err" || fail "run.sh $arguments: no \"$first_result\" in $(cat "$work/out" "$work/err")"
  if grep -q 'while preparing to exit' "$work/err"; then
    fail "run.sh $arguments: Octave reported an error at exit: $(cat "$work/err")"
  fi
done <<'CASES'
2 2.5|0|2.0000   0.5000
1 -Inf|0|y = -Inf
+1 .5e1|0|y = 5
4 NaN|1|error: 
1 Inf|1|error: The vector would have more elements
CASES

# --- Beyond 20 rows: the size and the first and last 5 rows ------------------
# lines: the output's, the call and the blank lines included.
while IFS='|' read -r arguments lines second row6 last; do
  read -r -a argv <<< "$arguments"
  main_job "${argv[@]}" || fail "run.sh $arguments failed: $(cat "$work/err")"
  [ "$(wc -l < "$work/out")" -eq "$lines" ] || fail "run.sh $arguments printed, not $lines lines:
$(cat "$work/out")"
  [ "$(sed -n 2p "$work/out")" = "$second" ] && [ "$(sed -n 6p "$work/out" | xargs)" = "$row6" ] &&
    [ "$(tail -n 2 "$work/out" | head -n 1 | xargs)" = "$last" ] || fail "run.sh $arguments printed:
$(cat "$work/out")"
done <<'CASES'
4 3|24|y =|0 0 2 1|3 0 0 0
2 20|15|y is 21x2; its first and last 5 rows:|2 18|20 0
6 30|15|y is 324632x6; its first and last 5 rows:|0 0 0 0 2 28|30 0 0 0 0 0
CASES

# --- Off Debian: no apt-get, no dpkg-query ------------------------------------
# With every tool there, the main job runs as on Debian; with one missing,
# it names what is missing in one line and stops, and where apt-get fails,
# it says apt's reasons.
path_without no-apt apt apt-get dpkg dpkg-query sudo
settings=(PATH="$work/no-apt")
main_job 2 2 || fail "run.sh without apt-get failed: $(cat "$work/err")"
[ "$(sed -n 5p "$work/out" | xargs)" = "1 1" ] && [ ! -s "$work/err" ] ||
  fail "run.sh without apt-get printed: $(cat "$work/out" "$work/err")"

path_without no-tools apt apt-get dpkg dpkg-query sudo cmake mkoctfile
mkdir -p "$work/failing-apt"
printf '#!/bin/sh\necho "E: Unable to locate package cmake" >&2\nexit 100\n' > "$work/failing-apt/apt-get"
printf '#!/bin/sh\nexit 1\n' > "$work/failing-apt/dpkg-query"
printf '#!/bin/sh\nexec "$@"\n' > "$work/failing-apt/sudo"
chmod +x "$work/failing-apt"/*
# path|the output|its first line on stderr|the lines on stderr
while IFS='|' read -r path out_expected err_expected err_lines; do
  settings=(PATH="$path")
  status=0
  main_job || status=$?
  [ "$status" -eq 1 ] || fail "run.sh on PATH $path: status $status, not 1"
  [ "$(cat "$work/out")" = "$out_expected" ] && [ "$(head -n 1 "$work/err")" = "$err_expected" ] &&
    [ "$(wc -l < "$work/err")" -eq "$err_lines" ] ||
    fail "run.sh on PATH $path printed: $(cat "$work/out") and on stderr: $(cat "$work/err")"
done <<CASES
$work/no-tools||setup: not found: cmake, mkoctfile (Octave's development files); there is no apt-get here to install them (Debian's packages: cmake octave-dev): install them and run again|1
$work/failing-apt:$work/no-tools|setup: installing cmake octave-dev (apt's output: $build/main-job.log)|setup: apt-get: E: Unable to locate package cmake|2
CASES
settings=()

# --- A configure failure shows CMake's reasons ----------------------------------
mkdir -p "$work/broken"
printf '#!/bin/sh\necho "c++: fatal error: this compiler cannot run" >&2\nexit 1\n' > "$work/broken/c++"
chmod +x "$work/broken/c++"
build="$work/broken-build"
settings=(CXX="$work/broken/c++")
status=0
main_job || status=$?
settings=()
[ "$status" -eq 1 ] || fail "run.sh with a broken compiler: status $status, not 1"
for reason in "is not able to compile a simple test program" "c++: fatal error: this compiler cannot run" \
              "the build of the Octave module failed; its log: $work/broken-build/main-job.log"; do
  grep -qF -- "$reason" "$work/err" || fail "run.sh with a broken compiler did not say \"$reason\": $(cat "$work/err")"
done

leftover="$(find "$work/tmp" -mindepth 1 | head -3)"
[ -z "$leftover" ] || fail "the main job left files in TMPDIR: $leftover"
echo "PASS: the main job prints the call and its result, builds the module alone and leaves nothing behind"
rm -rf "$work"
