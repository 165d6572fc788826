#!/usr/bin/env bash
# Sets up a fresh machine, builds everything and runs every test: the
# layout check of the C++ files, the main build's ctest (unit tests,
# Octave, package, Windows under Wine), then the
# unit tests under the sanitizers, a fixed-time fuzz run, and the Octave tests
# against Octave 9.4 (scripts/octave9.sh, its root in build/octave9-root or
# in OCTAVE9_ROOT).  Ends with one line "tests: N passed, N failed".
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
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
# The Octave and package tests again, against Octave 9.4 in a Debian trixie root.
if [ "$(id -u)" -eq 0 ] && { command -v debootstrap || [ -x /usr/sbin/debootstrap ]; } >/dev/null; then
  "$root/scripts/octave9.sh" "${OCTAVE9_ROOT:-$build/octave9-root}" 2>&1 | tee -a "$log" || status=1
else
  echo "Octave 9.4 tests: skipped (they need root and debootstrap)"
fi

# ctest closes each run with "N% tests passed, F tests failed out of T".
read -r passed failed < <(awk '/tests passed, [0-9]+ tests failed out of/ {
    f += $4; t += $NF } END { print t - f, f }' "$log")
[ "$status" -eq 0 ] || failed=$((failed > 0 ? failed : 1))
echo "tests: $passed passed, $failed failed"
exit "$status"
