#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the tools need,
# on a fresh Debian machine: only those that are missing, after one
# `apt-get update`.  Each group names what one part needs:
#   bash scripts/setup.sh                   every group (scripts/test.sh)
#   bash scripts/setup.sh module            the Octave module alone (scripts/run.sh)
#   bash scripts/setup.sh --log FILE module apt's output to FILE; one line here
set -euo pipefail

declare -A groups=(
  # The Octave module and its package: CMake, a compiler, Octave with its
  # development files (mkoctfile).
  [module]="cmake make g++ octave octave-dev"
  # The unit tests, debootstrap for the tests on a second Octave release,
  # and clang-format for the layout check.
  [tests]="googletest libgtest-dev debootstrap clang-format"
  # The fuzzer: Debian's default clang with the sanitizer and libFuzzer
  # run-times of the same version, and llvm's symbolizer for the sanitizers'
  # stack traces.
  [fuzz]="clang libclang-rt-dev llvm"
  # The Windows module and its run under Wine.
  [windows]="g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-tools wine wine64"
  # The benchmarks and their scripts (bench/*.sh).
  [bench]="libbenchmark-dev python3 bc time python3-numpy r-base-core r-cran-partitions gnuplot-nox"
)
all=(module tests fuzz windows bench)
usage="usage: setup.sh [--log FILE] [GROUP...]  (groups: ${all[*]}; none for all)"

log=""
if [ "${1:-}" = "--log" ]; then
  [ $# -ge 2 ] || { echo "setup.sh: --log needs a file; $usage" >&2; exit 2; }
  log="$2"
  shift 2
fi
chosen=("$@")
((${#chosen[@]})) || chosen=("${all[@]}")

packages=()
for group in "${chosen[@]}"; do
  [ -n "${groups[$group]+set}" ] || { echo "setup.sh: no group '$group'; $usage" >&2; exit 2; }
  read -r -a members <<< "${groups[$group]}"
  packages+=("${members[@]}")
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
((${#missing[@]})) || exit 0

sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
install() {
  $sudo apt-get update &&
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}
if [ -z "$log" ]; then
  install
else
  echo "setup: installing ${missing[*]} (apt's output: $log)"
  install >> "$log" 2>&1 || { echo "setup: apt-get failed; its output: $log" >&2; exit 1; }
fi
