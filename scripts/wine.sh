#!/usr/bin/env bash
# Runs a Windows program of the tree under Wine the one way that every test
# and script does: headless, with no debug output and no offer to install
# Mono or Gecko, in the Wine prefix PREFIX, which the first run makes
# (wineboot -i, some 10 s here; later runs reuse it), and in FOLDER, which
# holds the program and the DLLs it loads:
#   bash scripts/wine.sh PREFIX FOLDER PROGRAM [ARGUMENT...]
#   bash scripts/wine.sh build/tests/windows/wineprefix \
#     build/packaging/windows/build/test-doubles compositionList_driver.exe
# Standard input and output and the exit status are the program's; what
# the prefix's making prints goes to standard error.
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: bash scripts/wine.sh PREFIX FOLDER PROGRAM [ARGUMENT...]" >&2; exit 2; }
folder=$2
program=$3
[ -f "$folder/$program" ] || { echo "wine.sh: $folder/$program was not built" >&2; exit 1; }
command -v wine >/dev/null && command -v wineboot >/dev/null && command -v wineserver >/dev/null ||
  { echo "wine.sh: wine is not installed" >&2; exit 1; }
mkdir -p "$1"
prefix="$(cd "$1" && pwd)"  # Wine takes only an absolute prefix
shift 3

export WINEPREFIX="$prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
if [ ! -f "$prefix/system.reg" ]; then
  echo "wine.sh: creating the Wine prefix $prefix (once)" >&2
  # The registry files are written when the Wine server ends, a few seconds
  # after wineboot: wait for it.
  { wineboot -i && wineserver -w; } >&2 || { echo "wine.sh: wineboot -i failed" >&2; exit 1; }
  [ -f "$prefix/system.reg" ] || { echo "wine.sh: wineboot -i made no prefix in $prefix" >&2; exit 1; }
fi
cd "$folder"
exec wine "./$program" "$@"
