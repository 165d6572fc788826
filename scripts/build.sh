#!/usr/bin/env bash
# Configures and builds every target in build/ (set BUILD_DIR to change it).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
werror=OFF; [ -n "${CI:-}" ] && werror=ON
cmake -S "$root" --preset native -B "$build" -DCOMPOSITIONLIST_WERROR="$werror" >/dev/null
cmake --build "$build" -j"$(nproc)"
