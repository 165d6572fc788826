#!/usr/bin/env bash
# Installs the Octave package from a copy of its tarball the way a user would,
# in a throw-away package prefix with HOME, TMPDIR and the package list in a
# temporary folder, on a PATH without CMake; loads it in a fresh Octave, runs
# the checks of check_package.m, and uninstalls it.  Any mismatch fails.
#
#   package_test.sh TARBALL OCTAVE_CLI CHECKS_DIR [REFERENCE_MEX]
#
# REFERENCE_MEX, when given, is the module of the CMake build: the module the
# package builds must define the same functions (the two builds compile the
# same sources with the same optimisation).
set -euo pipefail

tarball="$1"
octave_cli="$2"
checks_dir="$3"
reference="${4:-}"

fail() { echo "FAIL: $*" >&2; exit 1; }
[ -f "$tarball" ] || fail "no tarball at $tarball (build the target octave-package)"

work="$(mktemp -d "${TMPDIR:-/tmp}/compositionList-package.XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/dist" "$work/home" "$work/tmp" "$work/bin" "$work/inst" "$work/arch"
cp "$tarball" "$work/dist/"
package="$work/dist/$(basename "$tarball")"
name_version="$(basename "$tarball" .tar.gz)"

# --- The tarball's layout ---------------------------------------------------
tar tzf "$package" | sort > "$work/entries"
for entry in DESCRIPTION COPYING INDEX inst/compositionList_mex.m src/Makefile \
             src/hosts/octave/exports.map; do
  grep -qx "$name_version/$entry" "$work/entries" || fail "the tarball lacks $name_version/$entry"
done
if grep -v "^$name_version/" "$work/entries" | grep -q .; then
  fail "the tarball has entries outside $name_version/"
fi
tar xzf "$package" -C "$work/tmp" "$name_version/DESCRIPTION" "$name_version/src/Makefile"
for field in Name Version Date Title Author Maintainer Description License BuildRequires; do
  grep -q "^$field: ." "$work/tmp/$name_version/DESCRIPTION" || fail "DESCRIPTION has no $field"
done
# Every source the Makefile compiles is in the tarball, and the Makefile
# uses nothing of the project's build.
sed -n '/^SOURCES = /,/^$/p' "$work/tmp/$name_version/src/Makefile" |
  tr -d '\\' | tr -s ' \t' '\n\n' | grep '\.cpp$' > "$work/sources" || true
[ -s "$work/sources" ] || fail "the Makefile lists no sources"
while read -r source; do
  grep -qx "$name_version/src/$source" "$work/entries" || fail "the Makefile compiles $source, not in the tarball"
done < "$work/sources"
if grep -qiE 'cmake|gtest|googletest' "$work/tmp/$name_version/src/Makefile"; then
  fail "the package's Makefile refers to CMake or GoogleTest"
fi
rm -rf "${work:?}/tmp/$name_version"

# --- A PATH without CMake ---------------------------------------------------
# Links to every program on PATH but CMake's, so that the install can only
# use make, mkoctfile and the compiler.
IFS=: read -r -a path_dirs <<< "$PATH"
for dir in "${path_dirs[@]}"; do
  [ -d "$dir" ] || continue
  for program in "$dir"/*; do
    base="${program##*/}"
    case "$base" in cmake|ctest|cpack|ccmake|cmake-gui) continue ;; esac
    [ -x "$program" ] && [ ! -d "$program" ] && [ ! -e "$work/bin/$base" ] &&
      ln -s "$program" "$work/bin/$base"
  done
done

sandbox=(env -i "HOME=$work/home" "TMPDIR=$work/tmp" "PATH=$work/bin"
         "XDG_CONFIG_HOME=$work/home/.config" "XDG_DATA_HOME=$work/home/.local/share"
         "LANG=C" "LC_ALL=C")
"${sandbox[@]}" sh -c 'command -v cmake' >/dev/null 2>&1 && fail "cmake is still on the sandbox PATH"
"${sandbox[@]}" sh -c 'command -v make && command -v mkoctfile' >/dev/null ||
  fail "make or mkoctfile is not on PATH"

octave() {
  "${sandbox[@]}" "$octave_cli" --no-gui --norc --quiet --no-history --eval "$1"
}
session="pkg prefix '$work/inst' '$work/arch'; pkg local_list '$work/octave_packages';"

# --- Install ------------------------------------------------------------------
# -local: never the machine's global package list, even as root.
echo "== pkg install -local $(basename "$package")"
octave "$session pkg install -local '$package';" || fail "pkg install failed"

# pkg keeps package names in lower case: `pkg load compositionlist`.
installed_name="$(octave "$session l = pkg('list'); if numel(l) != 1, exit(1); end; printf('%s-%s', l{1}.name, l{1}.version);")" ||
  fail "pkg list does not show exactly one package"
echo "installed: $installed_name"
[ "$installed_name" = "${name_version,,}" ] || fail "installed as $installed_name, not ${name_version,,}"
package_name="${installed_name%-*}"
module="$(find "$work/arch" -name compositionList_mex.mex -print -quit)"
[ -n "$module" ] || fail "no compositionList_mex.mex under the architecture prefix"
[ -f "$(dirname "$module")/compositionList_mex.m" ] ||
  fail "the help file is not beside the installed module"
if find "$work/inst" "$work/arch" -name '*.cpp' -o -name '*.o' | grep -q .; then
  fail "sources or objects were installed"
fi

# The module's interface: exactly its six entries.
exports="$(nm -D --defined-only "$module" | awk '{print $3}' | sort | tr '\n' ' ')"
expected="compositionList compositionList_atexit compositionList_initialize compositionList_terminate emlrtMexFcnProperties mexFunction "
[ "$exports" = "$expected" ] || fail "the installed module exports: $exports"

# The same module as the CMake build's.
if [ -n "$reference" ]; then
  [ -f "$reference" ] || fail "no reference module at $reference"
  functions() {
    nm -C --defined-only "$1" | awk '$2 ~ /^[tTwW]$/ {$1 = ""; $2 = ""; print}' |
      grep -vE '\.(constprop|isra|part|cold|lto_priv)' | sort -u
  }
  if ! diff <(functions "$reference") <(functions "$module") > "$work/functions.diff"; then
    cat "$work/functions.diff" >&2
    fail "the package's module and the CMake build's define different functions (< CMake, > package)"
  fi
  echo "the package's module defines the same functions as $reference"
fi

# --- Load and call, in a fresh session -----------------------------------------
echo "== pkg load $package_name"
octave "$session pkg load $package_name; cd('$work/home'); run('$checks_dir/check_package.m');" ||
  fail "the checks of the loaded package failed"

# --- Uninstall ------------------------------------------------------------------
echo "== pkg uninstall -local $package_name"
octave "$session pkg uninstall -local $package_name; if ! isempty(pkg('list')), exit(1); end" ||
  fail "pkg uninstall failed or left the package listed"
if find "$work/inst" "$work/arch" -name 'compositionList_mex*' | grep -q .; then
  fail "uninstall left files behind"
fi
echo "PASS: $(basename "$package") installs, loads, runs and uninstalls"
