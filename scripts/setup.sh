#!/usr/bin/env bash
# Installs what the build, the tests and the tools need, only what is
# missing, after one `apt-get update`.  Each group names the Debian packages
# one part needs:
#   bash scripts/setup.sh                   every group (scripts/test.sh)
#   bash scripts/setup.sh module            the Octave module alone (scripts/run.sh)
#   bash scripts/setup.sh --log FILE module apt's output to FILE; one line here
# A package that gives a command the build runs (cmake, a C++ compiler,
# make, mkoctfile, octave-cli) counts as there when the command is found,
# wherever it came from (a self-built Octave, another distribution's
# packages); the others are asked of dpkg-query.  Where there is no apt-get
# (or no dpkg-query), nothing is installed: a missing command stops the
# set-up with one line naming it, and the packages that cannot be asked
# about are named in one line and left to the build, which skips what it
# cannot find.
set -euo pipefail

declare -A groups=(
  # The Octave module and its package: CMake, a compiler, Octave with its
  # development files (mkoctfile).
  [module]="cmake make g++ octave octave-dev"
  # The unit tests, debootstrap for the tests on further Octave releases,
  # clang-format for the layout check, strace for the test that no file is
  # opened during a call, valgrind for the memory check in Octave, and
  # Octave's parallel package (with its struct package, 1 MB) for the walk
  # over local processes and servers.
  [tests]="googletest libgtest-dev debootstrap clang-format strace valgrind octave-parallel"
  # The fuzzer: Debian's default clang with the sanitizer and libFuzzer
  # run-times of the same version, and llvm's symbolizer for the sanitizers'
  # stack traces.
  [fuzz]="clang libclang-rt-dev llvm"
  # The Windows module, its run under Wine, and zip for its bundle.
  [windows]="g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-tools wine wine64 zip"
  # The benchmarks and their scripts (bench/*.sh).
  [bench]="libbenchmark-dev python3 bc time python3-numpy r-base-core r-cran-partitions gnuplot-nox"
)
all=(module tests fuzz windows bench)
# The packages that give a command the build runs: the commands (any one of
# them will do), then what they are, for a message.  A compiler named by CXX
# must be that one.
compilers="c++ g++ clang++"
[ -z "${CXX:-}" ] || compilers="${CXX%% *}"
declare -A commands=(
  [cmake]="cmake|"
  [make]="make|"
  [g++]="$compilers|a C++ compiler"
  [octave]="octave-cli|Octave"
  [octave-dev]="mkoctfile|Octave's development files"
)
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

found() {
  local command
  for command in ${commands[$1]%|*}; do
    command -v "$command" > /dev/null && return 0
  done
  return 1
}
# What a package's commands are called in a message, e.g. "mkoctfile
# (Octave's development files)".
role() {
  local names="${commands[$1]%|*}" what="${commands[$1]#*|}"
  echo "${names// / or }${what:+ ($what)}"
}
have_dpkg=""; command -v dpkg-query > /dev/null && have_dpkg=yes
have_apt=""; [ -n "$have_dpkg" ] && command -v apt-get > /dev/null && have_apt=yes
missing=()    # packages to install
named=()      # the same in a message: the command not found, else the package
stops=""      # set when a command is not found
unasked=()    # packages no dpkg-query can be asked about
for p in "${packages[@]}"; do
  if [ -n "${commands[$p]+set}" ]; then
    found "$p" || { missing+=("$p"); named+=("$(role "$p")"); stops=yes; }
  elif [ -n "$have_dpkg" ]; then
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
      { missing+=("$p"); named+=("$p"); }
  else
    unasked+=("$p")
  fi
done
if ((${#unasked[@]})); then
  echo "setup: no dpkg-query here, so these Debian packages were not checked: ${unasked[*]} (the build skips the parts whose tools it does not find)"
fi
((${#missing[@]})) || exit 0

if [ -z "$have_apt" ]; then
  printf -v text '%s, ' "${named[@]}"
  echo "setup: not found: ${text%, }; there is no apt-get here to install them (Debian's packages: ${missing[*]}): install them and run again" >&2
  # Only a missing command stops the set-up; without the others the build
  # leaves their parts out.
  [ -z "$stops" ] || exit 1
  exit 0
fi
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo > /dev/null || {
    echo "setup: installing ${missing[*]} needs root, and there is no sudo: run this as root" >&2
    exit 1
  }
  sudo="sudo"
fi
install() {
  $sudo apt-get update &&
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}
if [ -z "$log" ]; then
  install
else
  echo "setup: installing ${missing[*]} (apt's output: $log)"
  start=$(wc -l < "$log")
  if ! install >> "$log" 2>&1; then
    # apt's own reasons are its lines "E: ...".
    tail -n +"$((start + 1))" "$log" | grep -m 3 '^E: ' | sed 's/^/setup: apt-get: /' >&2 || true
    echo "setup: apt-get could not install ${missing[*]}; its output: $log" >&2
    exit 1
  fi
fi
for p in "${missing[@]}"; do
  if [ -n "${commands[$p]+set}" ] && ! found "$p"; then
    echo "setup: $p is installed, but $(role "$p") is still not found on PATH" >&2
    exit 1
  fi
done
