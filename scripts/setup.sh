#!/usr/bin/env bash
# Installs what the build and the tests need, on a fresh Debian machine:
# only the packages that are missing, after one `apt-get update`.
set -euo pipefail

packages=(cmake make g++ googletest libgtest-dev libbenchmark-dev
          octave octave-dev time debootstrap
          clang libclang-rt-14-dev
          g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-tools wine wine64)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
