#!/usr/bin/env bash
# Configures build/ (set BUILD_DIR to change it) and builds the targets
# named, or every target:
#   bash scripts/build.sh                       everything
#   bash scripts/build.sh compositionList_mex   the Octave module alone
# Configure's notices come first, e.g. "-- Windows module: skipped (...)".
set -euo pipefail
source "$(dirname "$0")/lib/paths.sh"
targets=()
(($#)) && targets=(--target "$@")
# Configure's own notices (a part skipped, and why; what was found) and its
# warnings and errors are shown; CMake's routine lines are not.
cmake -S "$root" --preset native -B "$build" 2>&1 |
  { grep -v -E '^(Preset CMake variables:|  CMAKE_BUILD_TYPE=|-- (The CXX compiler identification|Detecting CXX|Check for working CXX|Configuring done|Generating done|Build files have been written))|^$' || true; }
cmake --build "$build" -j"$(nproc)" "${targets[@]}"
