#!/usr/bin/env bash
# Builds the Octave package's module on the portable path, as on a system
# with neither Linux's page calls nor the GNU linker's options: the tarball
# unpacked, and in its src/ what pkg install runs there, make, with the path
# forced and no linker option (COMPOSITIONLIST_PORTABLE=1 LINK_TAKES=);
# then the module and the block functions, with their help files, are put
# into one folder, as pkg installs them.  Fails where make does, or where a
# MEX file calls any of the system's functions that only the other path
# calls (moving, advising and mapping pages, looking up a library).
#   portable_build.sh TARBALL WORK_DIR
# leaves WORK_DIR/module/compositionList_mex.mex and the rest.
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
[ $# -eq 2 ] || fail "usage: portable_build.sh TARBALL WORK_DIR"
tarball="$1"
work="$2"
[ -f "$tarball" ] || fail "no tarball at $tarball (build the target octave-package)"

rm -rf "$work"
mkdir -p "$work/module"
tar xzf "$tarball" -C "$work"
top="$work/$(basename "$tarball" .tar.gz)"
make -C "$top/src" -j4 COMPOSITIONLIST_PORTABLE=1 LINK_TAKES= > "$work/make.log" 2>&1 ||
  { cat "$work/make.log"; fail "make failed"; }
grep -q -- '-DCOMPOSITIONLIST_PORTABLE=1' "$work/make.log" ||
  { cat "$work/make.log"; fail "make did not compile the portable path"; }
cp "$top"/src/*.mex "$work/module/"
find "$top/inst" -mindepth 2 -name '*.m' -exec cp -t "$work/module/" {} +
[ -f "$work/module/compositionList_mex.mex" ] && [ -f "$work/module/compositionList_mex.m" ] ||
  fail "make left no module or no help file"

for mex in "$work"/module/*.mex; do
  calls="$(nm -D --undefined-only "$mex" | awk '{ sub(/@.*/, "", $2); print $2 }' |
           grep -xE 'madvise|mremap|mmap(64)?|munmap|msync|dladdr|posix_memalign|sysconf' || true)"
  [ -z "$calls" ] || fail "$(basename "$mex") on the portable path calls" $calls
done
echo "PASS: $(basename "$tarball") builds on the portable path, without linker options:" \
  "$(cd "$work/module" && echo *.mex)"
