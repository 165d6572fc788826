#!/usr/bin/env bash
# The hardening configurations, run after the main build's tests: the unit
# tests under AddressSanitizer (with its leak checker) and UBSan in
# <build>-sanitize, then the fuzzers, built with clang in <build>-fuzz, over
# the kept inputs of fuzz/regressions and fuzz/corpus: compositionList_fuzz
# (blocks above 1 MiB fail) for FUZZ_SECONDS (default 60), then
# compositionList_fuzz_large (above 64 MiB) for FUZZ_LARGE_SECONDS (default
# 20), e.g.
#   BUILD_DIR=/tmp/b FUZZ_SECONDS=600 tests/hardening/run.sh   # /tmp/b-sanitize, /tmp/b-fuzz
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/paths.sh"
jobs="$(nproc)"

cmake -S "$root" --preset sanitize -B "$build-sanitize" >/dev/null
cmake --build "$build-sanitize" -j"$jobs"
(cd "$build-sanitize" && ctest --output-on-failure -j"$jobs")

cmake -S "$root" --preset fuzz -B "$build-fuzz" >/dev/null
cmake --build "$build-fuzz" -j"$jobs" --target compositionList_fuzz compositionList_fuzz_large
read_build_paths "$build-fuzz"
mkdir -p "$build-fuzz/corpus" "$build-fuzz/corpus-large"
# New inputs go to each fuzzer's scratch corpus (the large one's own, so that
# it does not spend its time replaying the quick one's finds); fuzz/regressions
# and fuzz/corpus are read, never written.  A mismatch or crash stops the run
# and leaves <build>-fuzz/crash-<hash>.
fuzz() {  # fuzz TARGET SECONDS SCRATCH-CORPUS
  local program
  program="$(built "$1")"
  "$program" -max_total_time="$2" -max_len=32 -print_final_stats=1 \
    -artifact_prefix="$build-fuzz/" "$build-fuzz/$3" "$root/fuzz/regressions" "$root/fuzz/corpus"
}
fuzz compositionList_fuzz "${FUZZ_SECONDS:-60}" corpus
fuzz compositionList_fuzz_large "${FUZZ_LARGE_SECONDS:-20}" corpus-large
