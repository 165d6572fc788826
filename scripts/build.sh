#!/usr/bin/env bash
# Configures build/ (set BUILD_DIR to change it) and builds the targets
# named, or every target:
#   bash scripts/build.sh                       everything
#   bash scripts/build.sh compositionList_mex   the Octave module alone
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
werror=OFF; [ -n "${CI:-}" ] && werror=ON
targets=()
(($#)) && targets=(--target "$@")
cmake -S "$root" --preset native -B "$build" -DCOMPOSITIONLIST_WERROR="$werror" >/dev/null
cmake --build "$build" -j"$(nproc)" "${targets[@]}"
