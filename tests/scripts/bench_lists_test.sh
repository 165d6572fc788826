#!/usr/bin/env bash
# The benchmark's lists as the scripts read them, since the benchmarks run
# only by hand: bench/peers.py loads bench/peers.txt (checking each row) and
# bench/points.txt, and Octave's reader of the points (bench/bench_points.m,
# for octave_bench.m) gives the same points as peers.py's for every mark.
#
#   bench_lists_test.sh SOURCE_DIR PYTHON OCTAVE_CLI
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
[ $# -eq 3 ] || fail "usage: bench_lists_test.sh SOURCE_DIR PYTHON OCTAVE_CLI"
bench="$1/bench"
# One line per mark: the mark, then its points as n,L1.
by_python="$("$2" - "$bench" <<'END'
import sys
sys.path.insert(0, sys.argv[1])
import peers
marks = sorted({mark for line in peers.list_lines(peers.HERE / "points.txt") for mark in line.split()[2:]})
for mark in marks:
    print(mark, " ".join(f"{n},{L1}" for n, L1 in peers.read_points(mark)))
END
)" || fail "peers.py cannot read the lists"
marks="$(cut -d ' ' -f 1 <<< "$by_python" | tr '\n' ' ')"
by_octave="$(OCTAVE_CLI="$3" bash "$1/scripts/octave.sh" --eval "addpath('$bench');
  for mark = strsplit(strtrim('$marks'))
    points = bench_points(mark{1});
    printf('%s%s\n', mark{1}, sprintf(' %d,%d', points'));
  end")" || fail "bench_points.m cannot read bench/points.txt"
[ "$by_python" = "$by_octave" ] ||
  fail "peers.py and bench_points.m read bench/points.txt differently:
$by_python
-- and --
$by_octave"
echo "PASS: the benchmark's lists load; $(wc -l <<< "$by_python") marks of points read alike"
