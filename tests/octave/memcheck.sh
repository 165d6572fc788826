#!/usr/bin/env bash
# Valgrind's memcheck over one Octave session of large and small calls of
# the module and the block functions: the check fails where an error or a
# lost block that memcheck reports has a frame in one of their MEX files;
# what it reports of Octave's own code alone is left to Octave.
#   memcheck.sh MODULE_DIR [SCRIPT]     e.g. memcheck.sh build/hosts/octave
# SCRIPT is an Octave file of the calls (default tests/octave/memcheck_calls.m,
# beside this file).  Prints the count of memcheck's reports and of those
# that name the MEX files, with each of the latter's first frames.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
module_dir="$(cd "$1" && pwd)"
calls="${2:-$here/memcheck_calls.m}"
valgrind="${VALGRIND:-valgrind}"
command -v "$valgrind" >/dev/null || { echo "memcheck.sh: $valgrind not found" >&2; exit 77; }
work="$(mktemp -d "${TMPDIR:-/tmp}/memcheck.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# scripts/octave.sh starts Octave as every test does; memcheck goes in
# front of it through a launcher that OCTAVE_CLI names.
cat >"$work/octave-cli" <<LAUNCHER
#!/bin/sh
exec "$valgrind" --tool=memcheck --leak-check=full --num-callers=40 --error-limit=no \\
  --xml=yes --xml-file="$work/memcheck.xml" "${OCTAVE_CLI:-octave-cli}" "\$@"
LAUNCHER
chmod +x "$work/octave-cli"
OCTAVE_CLI="$work/octave-cli" bash "$root/scripts/octave.sh" --eval \
  "addpath ('$module_dir'); run ('$calls'); disp ('calls done')" >"$work/out.txt" 2>&1 ||
  { cat "$work/out.txt"; echo "FAIL: the calls did not run under memcheck" >&2; exit 1; }
grep -qx "calls done" "$work/out.txt" || { cat "$work/out.txt"; echo "FAIL: the calls did not end" >&2; exit 1; }

# Each <error> of the XML report, with its kind and the objects of its
# frames; ours are the MEX files of the module's folder.
python3 - "$work/memcheck.xml" "$module_dir" <<'PYTHON'
import sys
import xml.etree.ElementTree as ET
report, module_dir = sys.argv[1], sys.argv[2]
errors = ET.parse(report).getroot().findall("error")
ours = []
for error in errors:
    frames = error.findall(".//frame")
    if any((f.findtext("obj") or "").startswith(module_dir + "/") for f in frames):
        ours.append(error)
print(f"memcheck: {len(errors)} reports, {len(ours)} of them in the MEX files of {module_dir}")
for error in ours:
    first = [f.findtext("fn") or f.findtext("obj") or "?" for f in error.findall("stack/frame")[:6]]
    print(f"  {error.findtext('kind')}: {error.findtext('what') or error.findtext('xwhat/text')}")
    print("    at " + " < ".join(first))
sys.exit(1 if ours else 0)
PYTHON
