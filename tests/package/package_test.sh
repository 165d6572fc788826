#!/usr/bin/env bash
# Installs the Octave package from a copy of its tarball the way a user would
# and checks what the user then has, in a sandbox that touches nothing of the
# machine's: HOME, TMPDIR, both package lists and both install prefixes in a
# throw-away folder, on a PATH without CMake.  A global copy of the same
# package is installed first (into the throw-away global list), then a local
# one; the local one is loaded, called, described, tested with `pkg test` and
# uninstalled, and the global one is uninstalled last.  Any mismatch fails.
#
#   COMPOSITIONLIST_EXPORTS="mexFunction;..." package_test.sh TARBALL OCTAVE_CLI CHECKS_DIR [REFERENCE_MEX]
#
# OCTAVE_CLI is the interpreter that scripts/octave.sh starts for each session.
#
# COMPOSITIONLIST_EXPORTS lists the entries of mex/exports.h: exactly those
# leave the installed module.
# REFERENCE_MEX, when given, is the module of the CMake build: the module the
# package builds must define the same functions (the two builds compile the
# same sources with the same optimisation).
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/paths.sh"

fail() { echo "FAIL: $*" >&2; exit 1; }
[ $# -ge 3 ] || fail "usage: package_test.sh TARBALL OCTAVE_CLI CHECKS_DIR [REFERENCE_MEX]"
tarball="$1"
octave_cli="$2"
checks_dir="$(cd "$3" && pwd)"
launcher="$root/scripts/octave.sh"
reference="${4:+$(realpath "$4")}"
[ -f "$tarball" ] || fail "no tarball at $tarball (build the target octave-package)"

work="$(mktemp -d "${TMPDIR:-/tmp}/compositionlist-package.XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/dist" "$work/home" "$work/tmp" "$work/bin" "$work/lists"
cp "$tarball" "$work/dist/"
package="$work/dist/$(basename "$tarball")"
name_version="$(basename "$tarball" .tar.gz)"
package_name="${name_version%-*}"
version="${name_version##*-}"
help_entry="src/hosts/octave/compositionList_mex.m"

# --- The tarball's layout ---------------------------------------------------
# pkg keeps package names in lower case; the file name says the same.
[ "$package_name" = "${package_name,,}" ] || fail "the tarball's name $name_version is not in lower case"
tar tzf "$package" | sort > "$work/entries"
for entry in DESCRIPTION COPYING INDEX NEWS "$help_entry" src/Makefile src/hosts/octave/exports.map; do
  grep -qx "$name_version/$entry" "$work/entries" || fail "the tarball lacks $name_version/$entry"
done
if grep -v "^$name_version/" "$work/entries" | grep -q .; then
  fail "the tarball has entries outside $name_version/"
fi
# One help file, which the Makefile places beside the module: none in inst/,
# which pkg would install a second time.
[ "$(grep -c '/compositionList_mex\.m$' "$work/entries")" -eq 1 ] || fail "the tarball holds more than one help file"
tar xzf "$package" -C "$work/tmp" "$name_version/DESCRIPTION" "$name_version/src/Makefile" \
  "$name_version/$help_entry" "$name_version/COPYING"
# The licence is the project's LICENSE, byte for byte.
cmp -s "$work/tmp/$name_version/COPYING" "$root/LICENSE" ||
  fail "the tarball's COPYING is not the project's LICENSE"
description="$work/tmp/$name_version/DESCRIPTION"
for field in Name Version Date Title Author Maintainer Description License BuildRequires; do
  grep -q "^$field: ." "$description" || fail "DESCRIPTION has no $field"
done
# A Url only where the project has a home: no placeholder, and no empty
# field (pkg refuses one), nor an empty line (pkg cannot read one).
if grep -qE '^Url: *$|^Url: .*\.invalid' "$description" || grep -qx '' "$description"; then
  fail "DESCRIPTION has a placeholder or empty Url, or an empty line: $(cat "$description")"
fi
grep -qx "Name: $package_name" "$description" || fail "DESCRIPTION does not name the package $package_name"
# pkg joins a continuation line with a space of its own, so any text of more
# than one line, or two spaces in a line, reads with doubled spaces.
if grep -qE '^[[:space:]]|  ' "$description"; then
  fail "DESCRIPTION has continuation lines or doubled spaces"
fi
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
# The help file's self tests, which `pkg test` must find and run (none yet
# is fine: then pkg test runs nothing of the package).
test_blocks="$(grep -cE '^%!(assert|error|fail|test|xtest|warning)' "$work/tmp/$name_version/$help_entry" || true)"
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

# Every session reads and writes the throw-away lists only; an install goes
# to the prefix of its kind.
lists="pkg local_list '$work/lists/local'; pkg global_list '$work/lists/global';"
global_prefix="pkg prefix '$work/global/share' '$work/global/lib';"
local_prefix="pkg prefix '$work/local/share' '$work/local/lib';"
octave() {
  "${sandbox[@]}" "OCTAVE_CLI=$octave_cli" bash "$launcher" --eval "$lists $1"
}
# The lists as "local: name-version ...; global: name-version ...".
listed() {
  octave "[l, g] = pkg('list'); f = @(c) strjoin(cellfun(@(p) [p.name '-' p.version], c, 'UniformOutput', false), ' ');
          printf('local: %s; global: %s\n', f(l), f(g));"
}
# --- A global copy first, then the local one --------------------------------
echo "== pkg install -global $(basename "$package") (throw-away global list)"
octave "$global_prefix pkg install -global '$package';" || fail "pkg install -global failed"
[ "$(listed)" = "local: ; global: $name_version" ] || fail "after the global install: $(listed)"

echo "== pkg install -local $(basename "$package")"
octave "$local_prefix pkg install -local '$package';" || fail "pkg install -local failed"
[ "$(listed)" = "local: $name_version; global: $name_version" ] || fail "after the local install: $(listed)"
echo "installed: $(listed)"

for kind in local global; do
  modules="$(find "$work/$kind" -name compositionList_mex.mex)"
  [ "$(echo "$modules" | grep -c .)" -eq 1 ] || fail "the $kind install holds $(echo "$modules" | grep -c .) modules"
  helps="$(find "$work/$kind" -name compositionList_mex.m)"
  [ "$helps" = "$(dirname "$modules")/compositionList_mex.m" ] ||
    fail "the $kind install's help files are not exactly one beside the module: ${helps:-none}"
  if find "$work/$kind" -name '*.cpp' -o -name '*.o' | grep -q .; then
    fail "sources or objects were installed ($kind)"
  fi
  find "$work/$kind" -name NEWS | grep -q . || fail "the $kind install has no NEWS"
done
module="$(find "$work/local" -name compositionList_mex.mex)"

# The module's interface: exactly its six entries.
exports="$(nm -D --defined-only "$module" | awk '{print $3}' | sort | tr '\n' ' ')"
# COMPOSITIONLIST_EXPORTS: the entries of mex/exports.h, as the build reads them.
[ -n "${COMPOSITIONLIST_EXPORTS:-}" ] || fail "COMPOSITIONLIST_EXPORTS (the module's entries) is not set"
expected="$(tr ';' '\n' <<< "$COMPOSITIONLIST_EXPORTS" | sort | tr '\n' ' ')"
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

# --- Load and call, in a fresh session: the local copy wins ----------------
echo "== pkg load $package_name"
octave "pkg load $package_name; where = which('compositionList_mex');
        if isempty(strfind(where, '$work/local/')), error('loaded %s, not the local copy', where); end
        run('$checks_dir/check_package.m');" || fail "the checks of the loaded package failed"

# --- What pkg describe and news say -------------------------------------------
echo "== pkg describe $package_name"
octave "pkg describe $package_name" > "$work/describe" || fail "pkg describe failed"
cat "$work/describe"
grep -q "Package name:" "$work/describe" && grep -qx "	$package_name" "$work/describe" ||
  fail "pkg describe does not name $package_name"
grep -q "returns every vector of n non-negative integers" "$work/describe" ||
  fail "pkg describe shows another description"
if grep -A1 "Short description:" "$work/describe" | grep -q '  '; then
  fail "pkg describe shows doubled spaces"
fi
octave "news $package_name" | grep -q "changes for $package_name $version" ||
  fail "news $package_name does not show the package's NEWS"

# --- pkg test: the help file's self tests, once ---------------------------------
echo "== pkg test $package_name ($test_blocks test blocks in the help file)"
octave "pkg test $package_name" > "$work/pkgtest" 2>&1 || { cat "$work/pkgtest"; fail "pkg test failed"; }
grep -qE '^ *FAIL +0$' "$work/pkgtest" || { cat "$work/pkgtest"; fail "pkg test reports failures"; }
# One line per file tested, between these two headings.
tested="$(sed -n '/^Integrated test scripts:/,/^Fixed test scripts:/p' "$work/pkgtest" |
          grep -c 'compositionList_mex\.m' || true)"
if [ "$test_blocks" -gt 0 ]; then
  grep -E 'compositionList_mex\.m|^ *(PASS|FAIL) ' "$work/pkgtest"
  [ "$tested" -eq 1 ] || { cat "$work/pkgtest"; fail "pkg test ran the help file's tests $tested times, not once"; }
  grep -qE '^ *PASS +[1-9]' "$work/pkgtest" || { cat "$work/pkgtest"; fail "pkg test passed no test"; }
fi

# --- Uninstall: the local copy, then the global one -----------------------------
# With a global copy of the same name, Octave warns that the global one
# "cannot be removed locally" and removes the local one.
echo "== pkg uninstall -local $package_name"
octave "pkg uninstall -local $package_name" || fail "pkg uninstall -local failed"
[ "$(listed)" = "local: ; global: $name_version" ] || fail "after the local uninstall: $(listed)"
if find "$work/local" -name 'composition*' | grep -q .; then
  fail "the local uninstall left files behind"
fi
find "$work/global" -name compositionList_mex.mex | grep -q . || fail "the local uninstall removed the global copy"

echo "== pkg uninstall -global $package_name"
octave "pkg uninstall -global $package_name" || fail "pkg uninstall -global failed"
[ "$(listed)" = "local: ; global: " ] || fail "after the global uninstall: $(listed)"
if find "$work/global" -name 'composition*' | grep -q .; then
  fail "the global uninstall left files behind"
fi
echo "PASS: $(basename "$package") installs globally and locally, loads, runs, is described and tested, and uninstalls"
