#!/usr/bin/env bash
# The hardening configurations, run after the main build's tests: the unit
# tests under AddressSanitizer (with its leak checker) and UBSan in
# <build>-sanitize, then the fuzzer, built with clang in <build>-fuzz, for
# FUZZ_SECONDS (default 60) over the kept inputs of fuzz/regressions, e.g.
#   BUILD_DIR=/tmp/b FUZZ_SECONDS=600 tests/hardening/run.sh   # /tmp/b-sanitize, /tmp/b-fuzz
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${BUILD_DIR:-$root/build}"
werror=OFF; [ -n "${CI:-}" ] && werror=ON
jobs="$(nproc)"

cmake -S "$root" --preset sanitize -B "$build-sanitize" -DCOMPOSITIONLIST_WERROR="$werror" >/dev/null
cmake --build "$build-sanitize" -j"$jobs"
(cd "$build-sanitize" && ctest --output-on-failure -j"$jobs")

cmake -S "$root" --preset fuzz -B "$build-fuzz" -DCOMPOSITIONLIST_WERROR="$werror" >/dev/null
cmake --build "$build-fuzz" -j"$jobs" --target compositionList_fuzz
mkdir -p "$build-fuzz/corpus"
# New inputs go to the scratch corpus; fuzz/regressions is read, never written.
# A mismatch or crash stops the run and leaves <build>-fuzz/crash-<hash>.
"$build-fuzz/fuzz/compositionList_fuzz" -max_total_time="${FUZZ_SECONDS:-60}" -max_len=32 \
  -print_final_stats=1 -artifact_prefix="$build-fuzz/" "$build-fuzz/corpus" "$root/fuzz/regressions"
