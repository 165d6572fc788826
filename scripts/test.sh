#!/usr/bin/env bash
# Sets up a fresh machine, builds everything and runs every test: the
# layout check of the C++ files, the main build's ctest (unit tests,
# Octave, package, Windows under Wine), then the
# unit tests under the sanitizers, a fixed-time fuzz run, and the Octave tests
# against the Octave of each further Debian release that
# scripts/octave_releases.txt lists (scripts/octave_release.sh, each root in
# build/octave-SUITE-root or in OCTAVE_ROOT_SUITE, e.g.
# OCTAVE_ROOT_SID=/var/tmp/sid).  Ends with one line "tests: N passed, N failed".
set -euo pipefail
source "$(dirname "$0")/lib/paths.sh"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"

log="$(mktemp)"
trap 'rm -f "$log"' EXIT
status=0
# The layout of every C++ file, as .clang-format says.
"$root/scripts/check_format.sh" || status=1
(cd "$build" && ctest --output-on-failure -j"$(nproc)") 2>&1 | tee -a "$log" || status=1
# Second configuration: the unit tests under the sanitizers, then the fuzzer.
BUILD_DIR="$build" "$root/tests/hardening/run.sh" 2>&1 | tee -a "$log" || status=1
# The Octave and package tests again, against the Octave of each further
# release, in a Debian root of its suite.
mapfile -t suites < <(list_rows "$root/scripts/octave_releases.txt" | awk '$3 == "root" { print $1 }')
for suite in "${suites[@]}"; do
  if [ "$(id -u)" -eq 0 ] && { command -v debootstrap || [ -x /usr/sbin/debootstrap ]; } >/dev/null; then
    root_var="OCTAVE_ROOT_${suite^^}"
    release_status=0
    BUILD_DIR="$build" "$root/scripts/octave_release.sh" "$suite" "${!root_var:-$(release_root "$suite")}" 2>&1 |
      tee -a "$log" || release_status=${PIPESTATUS[0]}
    [ "$release_status" -eq 0 ] || [ "$release_status" -eq 77 ] || status=1  # 77: no root, said in one line
  else
    echo "Octave tests on Debian $suite: skipped (they need root and debootstrap)"
  fi
done

# ctest closes each run with "N% tests passed, F tests failed out of T".
read -r passed failed < <(awk '/tests passed, [0-9]+ tests failed out of/ {
    f += $4; t += $NF } END { print t - f, f }' "$log")
[ "$status" -eq 0 ] || failed=$((failed > 0 ? failed : 1))
echo "tests: $passed passed, $failed failed"
exit "$status"
