# Where things are, for every bash script of the tree, which sources this
# file rather than working it out itself:
#   source "$(dirname "$0")/lib/paths.sh"      (from scripts/; from elsewhere the
#                                               relative way to scripts/lib/paths.sh)
# sets
#   root    the checkout
#   build   the build folder: $BUILD_DIR where it is set, else build/ in the checkout
# and gives
#   read_build_paths [FOLDER [HINT]]
#           reads FOLDER/paths.txt (FOLDER: $build), which CMake writes when it
#           generates that build (cmake/ScriptPaths.cmake), into the array
#           `built`: ${built[octave_module_dir]} is the folder of the Octave
#           module.  Without the file it says that FOLDER is not configured,
#           and how to do it (HINT, default "bash scripts/build.sh"), and exits.
#   built KEY
#           prints ${built[KEY]}; where the build makes no such thing (its
#           configure left it out, and said why) it says so and fails.
#   list_rows FILE
#           prints the rows of a list (paths.txt, the tree's lists such as
#           scripts/octave_releases.txt), without its comments and blank lines.
#   release_root SUITE, release_build SUITE
#           the default root of scripts/octave_release.sh for a Debian suite,
#           and its build folder: build/octave-SUITE-root and build/octave-SUITE.

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${BUILD_DIR:-$root/build}"

read_build_paths() {
  local folder="${1:-$build}" hint="${2:-bash scripts/build.sh}" key value
  if [ ! -f "$folder/paths.txt" ]; then
    echo "${0##*/}: $folder is not configured: no $folder/paths.txt ($hint)" >&2
    exit 1
  fi
  declare -gA built=()
  while IFS='=' read -r key value; do
    built[$key]=$value
  done < <(list_rows "$folder/paths.txt")
  built_folder=$folder
}

built() {
  [ -n "${built[$1]:-}" ] || {
    echo "${0##*/}: the build in $built_folder makes no $1 (its configure says why)" >&2
    return 1
  }
  echo "${built[$1]}"
}

list_rows() {
  grep -v -E '^[[:space:]]*(#|$)' "$1" || [ $? -eq 1 ]
}

release_root() { echo "$build/octave-$1-root"; }
release_build() { echo "$build/octave-$1"; }
