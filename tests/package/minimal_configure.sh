#!/usr/bin/env bash
# Making the Octave package needs CMake and Octave only: a configure that
# finds neither GoogleTest nor Google Benchmark completes, says once that the
# unit tests are not built, and the octave-package target writes a tarball
# with the same entries as the full build's.
#
#   minimal_configure.sh SOURCE_DIR WORK_DIR TARBALL
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
[ $# -eq 3 ] || fail "usage: minimal_configure.sh SOURCE_DIR WORK_DIR TARBALL"
source_dir="$1"
work="$2"
tarball="$3"
[ -f "$tarball" ] || fail "no tarball at $tarball (build the target octave-package)"

rm -rf "$work"
mkdir -p "$work"
if ! cmake -S "$source_dir" -B "$work/build" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
       -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON > "$work/configure.log" 2>&1; then
  cat "$work/configure.log"
  fail "the configure without GoogleTest and Google Benchmark failed"
fi
[ "$(grep -c 'GoogleTest not found' "$work/configure.log")" -eq 1 ] ||
  { cat "$work/configure.log"; fail "the configure does not say once that GoogleTest is missing"; }
if grep -qE 'CMake (Error|Warning)' "$work/configure.log"; then
  cat "$work/configure.log"
  fail "the configure printed errors or warnings"
fi
(cd "$work/build" && ctest -N -L unit) | grep -qx 'Total Tests: 0' ||
  fail "unit tests are registered without GoogleTest"

cmake --build "$work/build" --target octave-package > "$work/build.log" 2>&1 ||
  { cat "$work/build.log"; fail "octave-package failed in the configure without GoogleTest"; }
made="$work/build/$(basename "$tarball")"
[ -f "$made" ] || fail "octave-package did not write $made"
diff <(tar tzf "$tarball" | sort) <(tar tzf "$made" | sort) ||
  fail "the tarballs of the two configurations hold different entries"
echo "PASS: without GoogleTest and Google Benchmark, $(basename "$tarball") is made with CMake and Octave alone"
rm -rf "$work"
