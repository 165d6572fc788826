#!/usr/bin/env python3
"""The module beside its peers: every one writes the compositions of (n, L1),
each call in a process of its own, the peers taking turns in interleaved
rounds (those of each size in a shuffled order), in two patterns: calls
back to back, and calls after an idle spell (the process sleeps IDLE
seconds just before its call).  The peers, and how each runs, are those of
bench/peers.txt.

The points are those of bench/points.txt marked "peers" ("quick" for
--quick).  Each process makes one small call first (loading the module,
parsing nchoosek) and times one call of the size, without its start or
exit.  Before any timing every peer's result is checked on small cases
against the module's, as its row says: bit for bit, or R's after
transposing it and reversing its parts.  Writes to OUT (BUILD_DIR/peers):
samples.tsv (every call), peers.md (the median tables, module ratios and
each peer's spread) and the plot, time against result size on log scales,
one line per peer, both patterns (peers.png, or --plot FILE):

    bench/peers.py build-perf                  # 5 rounds back to back, 3 after idle spells of 5 s
    bench/peers.py build-perf --quick          # 2 and 1 rounds, idle 1 s, the small points only
    bench/peers.py --from build-perf/peers/samples.tsv --plot docs/performance-peers.png
    bench/peers.py build-perf --peers module,c_fresh,c_huge,numpy --baseline build-base
                                               # some peers, and the module of another build beside them

A full run makes 616 calls in about 30 minutes, 19 of them idle spells;
--quick makes 132 in about one.
"""
import argparse
import array
import os
import random
import statistics
import subprocess
import sys
import tempfile
from collections import namedtuple
from math import ceil, comb, floor, log10
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent


def list_lines(path):
    """The lines of one of the tree's lists (bench/points.txt, bench/peers.txt,
    a build's paths.txt), without comments and blank lines."""
    with open(path) as f:
        return [line.strip() for line in f if line.strip() and not line.lstrip().startswith("#")]


def read_points(mark):
    """The (n, L1) points of bench/points.txt marked `mark`, in their order."""
    rows = [line.split() for line in list_lines(HERE / "points.txt")]
    return [(int(n), int(L1)) for n, L1, *marks in rows if mark in marks]


Peer = namedtuple("Peer", "key runs checked colour dash heading title")
RUNS = {"octave": 2, "floor": 1, "numpy": 1, "r": 0}  # each way to run a peer, and its arguments
OCTAVE_FOLDERS = ("module", "bench", "baseline")
CHECKED = ("reference", "same", "transposed", "none")


def read_peers():
    """The peers of bench/peers.txt in the tables' order, each row checked."""
    peers = []
    for row in ([column.strip() for column in line.split("|")] for line in list_lines(HERE / "peers.txt")):
        if len(row) != len(Peer._fields):
            sys.exit(f"peers.py: bench/peers.txt: a row of {len(row)} columns, not {len(Peer._fields)}: {row}")
        peer = Peer(*row[:4], int(row[4]), *row[5:])
        kind, *what = peer.runs.split()
        if (RUNS.get(kind) != len(what) or peer.checked not in CHECKED
                or (kind == "octave" and what[0] not in OCTAVE_FOLDERS)):
            sys.exit(f"peers.py: bench/peers.txt: peer {peer.key} runs as '{peer.runs}', "
                     f"checked '{peer.checked}': see the file's head")
        peers.append(peer)
    return peers


def build_paths(build):
    """Where the build in `build` puts what it makes: its paths.txt, which CMake
    writes (cmake/ScriptPaths.cmake), as KEY -> path."""
    path = build / "paths.txt"
    if not path.exists():
        sys.exit(f"peers.py: {build} is not configured: no {path} "
                 '(cmake --preset perf && cmake --build --preset perf -j"$(nproc)")')
    return dict(line.split("=", 1) for line in list_lines(path))


POINTS = read_points("peers")
QUICK_POINTS = read_points("quick")
# Small cases, n + L1 != 2 (where the host's scalar rule of nchoosek makes
# the result no composition), and one result above 4 MiB, where the module
# hands over its block and numpy advises its own.
CHECKS = [(3, 2), (1, 5), (2, 9), (4, 5), (6, 0), (5, 12), (10, 7), (5, 40)]

PEERS = read_peers()
PEER = {peer.key: peer for peer in PEERS}
# Every peer but the baseline, which runs only when a baseline build is given.
PEER_KEYS = [p.key for p in PEERS if p.key != "baseline"]


def rows_of(n, L1):
    return comb(n + L1 - 1, n - 1)


class Runner:
    """Starts one peer's process for one call and reads its seconds."""

    def __init__(self, build, work, baseline=None):
        paths = build_paths(build)

        def built(key):
            if key not in paths:
                sys.exit(f"peers.py: the build in {build} makes no {key} (its configure says why)")
            return Path(paths[key])

        # The folders an Octave peer runs with (bench/peers.txt); a baseline
        # build made before paths.txt is given by its module's folder.
        self.folders = {"module": built("octave_module_dir"), "bench": built("bench_dir")}
        if baseline:
            self.folders["baseline"] = (Path(build_paths(baseline)["octave_module_dir"])
                                        if (baseline / "paths.txt").exists() else baseline)
        self.floor = built("floor_write")
        self.work = work  # where the peers run; Octave in an empty folder of its own (scripts/octave.sh)
        modules = [self.folders[f] / "compositionList_mex.mex" for f in ("module", "baseline") if f in self.folders]
        floors = [self.floor, self.folders["bench"] / "zerocopy_floor_mex.mex"]
        missing = [str(f) for f in modules + floors if not f.exists()]
        if missing:
            sys.exit(f"peers.py: missing {', '.join(missing)}: build first "
                     '(cmake --preset perf && cmake --build --preset perf -j"$(nproc)")')

    def command(self, peer, n, L1, idle, file):
        """The peer's command and environment, as its row of bench/peers.txt says."""
        args = [str(n), str(L1), str(idle)] + ([str(file)] if file else [])
        env = dict(os.environ)
        env.pop("NUMPY_MADVISE_HUGEPAGE", None)
        kind, *what = PEER[peer].runs.split()
        if kind == "octave":
            folder, name = what
            return ["bash", str(ROOT / "scripts" / "octave.sh"), str(HERE / "peers_octave.m"),
                    str(self.folders[folder]), name] + args, env
        if kind == "floor":
            return [str(self.floor), str(n), str(L1), what[0]] + args[2:], env
        if kind == "numpy":
            if what[0] == "0":
                env["NUMPY_MADVISE_HUGEPAGE"] = "0"
            return [str(HERE / "peers_numpy.py")] + args, env
        return ["Rscript", "--vanilla", str(HERE / "peers_partitions.R")] + args, env

    def run(self, peer, n, L1, idle=0, file=None):
        argv, env = self.command(peer, n, L1, idle, file)
        try:
            done = subprocess.run(argv, env=env, cwd=self.work, capture_output=True, text=True)
        except FileNotFoundError as error:
            sys.exit(f"peers.py: {error.filename} not found: bash scripts/setup.sh bench")
        if done.returncode != 0:
            sys.exit(f"peers.py: {peer} at ({n}, {L1}) failed:\n{done.stderr.strip()}\n"
                     f"  command: {' '.join(argv)}")
        fields = done.stdout.split()
        kind, *what = PEER[peer].runs.split()
        if kind == "numpy":
            want = f"advice={what[0]}"
            if want not in fields[1:]:
                sys.exit(f"peers.py: {peer} ran with {' '.join(fields[1:])}, not {want}")
        return float(fields[0])


def check(runner, work, peers):
    """Every peer's result on small cases against the module's, bit for bit
    (R's integers after transposing and reversing the parts)."""
    for n, L1 in CHECKS:
        def result(peer):
            file = work / f"{peer}.bin"
            runner.run(peer, n, L1, 0, file)
            return file.read_bytes()

        module = result("module")
        if len(module) != 8 * rows_of(n, L1) * n:
            sys.exit(f"peers.py: the module's result at ({n}, {L1}) has {len(module) // 8} elements")
        for peer in (p for p in PEERS if p.key in peers and p.checked in ("same", "transposed")):
            got = result(peer.key)
            if peer.checked == "same" and got != module:
                sys.exit(f"peers.py: {peer.key} differs from the module at ({n}, {L1})")
            if peer.checked == "transposed":
                # n rows, one composition per column, its parts in reverse.
                r = array.array("d", got)
                rows = rows_of(n, L1)
                ours = array.array("d", (r[(n - 1 - j) + n * i] for j in range(n) for i in range(rows)))
                if len(r) != rows * n or ours.tobytes() != module:
                    sys.exit(f"peers.py: {peer.key}'s compositions, transposed and reversed, differ at ({n}, {L1})")
    print(f"checked: every peer's result equals the module's at "
          f"{', '.join(f'({n}, {L1})' for n, L1 in CHECKS)}", flush=True)


def measure(runner, patterns, points, peers, samples_path):
    """Runs the rounds of each pattern, the peers of each size in an order
    shuffled anew (and the same in every run): the kernel's state after one
    call, which pages it has free and how, shapes the next call, so no peer
    may always follow the same one.  Appends every call to samples_path, in
    the order made, and returns the samples."""
    samples = []
    with open(samples_path, "w") as out:
        out.write("pattern\tidle\tn\tL1\telements\tpeer\tround\tseconds\n")
        for pattern, rounds, idle in patterns:
            for r in range(rounds):
                for n, L1 in points:
                    order = list(peers)
                    random.Random(f"{pattern} {r} {n} {L1}").shuffle(order)
                    line = []
                    for peer in order:
                        seconds = runner.run(peer, n, L1, idle)
                        elements = rows_of(n, L1) * n
                        samples.append((pattern, idle, n, L1, elements, peer, r + 1, seconds))
                        fields = (pattern, idle, n, L1, elements, peer, r + 1, f"{seconds:.9g}")
                        out.write("\t".join(str(f) for f in fields) + "\n")
                        out.flush()
                        line.append(f"{peer} {duration(seconds)}")
                    print(f"{pattern}, round {r + 1}/{rounds}, ({n}, {L1}): {', '.join(line)}",
                          flush=True)
    return samples


def read_samples(path):
    samples = []
    with open(path) as f:
        next(f)
        for line in f:
            pattern, idle, n, L1, elements, peer, r, seconds = line.rstrip("\n").split("\t")
            samples.append((pattern, float(idle), int(n), int(L1), int(elements), peer, int(r),
                            float(seconds)))
    return samples


def duration(seconds):
    if seconds >= 1:
        return f"{seconds:.3g} s"
    if seconds >= 1e-3:
        return f"{seconds * 1e3:.3g} ms"
    return f"{seconds * 1e6:.3g} µs"


def scientific(value):
    mantissa, exponent = f"{value:.1e}".split("e")
    return f"{mantissa}e{int(exponent)}"


def summarise(samples):
    """pattern -> {"idle", "rounds", "points": [(n, L1, elements)], "cells": {(n, L1, peer): [s]}}"""
    patterns = {}
    for pattern, idle, n, L1, elements, peer, r, seconds in samples:
        p = patterns.setdefault(pattern, {"idle": idle, "rounds": 0, "points": [], "cells": {}})
        p["rounds"] = max(p["rounds"], r)
        if (n, L1, elements) not in p["points"]:
            p["points"].append((n, L1, elements))
        p["cells"].setdefault((n, L1, peer), []).append(seconds)
    for p in patterns.values():
        p["points"].sort(key=lambda point: point[2])
        p["median"] = {key: statistics.median(v) for key, v in p["cells"].items()}
    return patterns


def title(pattern, p):
    statistic = f"median of {p['rounds']}"
    if pattern == "back to back":
        return f"Back to back ({statistic})"
    return f"After idle spells of {p['idle']:g} s ({statistic})"


def table(patterns):
    lines = []
    for pattern, p in patterns.items():
        median = p["median"]
        peers = [peer for peer in PEERS if any((n, L1, peer.key) in median for n, L1, _ in p["points"])]
        lines += [f"### {title(pattern, p)}", ""]
        baseline = any((n, L1, "baseline") in median for n, L1, _ in p["points"])
        lines.append("| (n, L1) | elements | " + " | ".join(peer.heading for peer in peers)
                     + " | module ÷ numpy default | module ÷ faster fresh C floor |"
                     + " module ÷ faster zero-copy floor |" + (" module ÷ baseline |" if baseline else ""))
        lines.append("|---" * (len(peers) + 5 + baseline) + "|")
        for n, L1, elements in p["points"]:
            cells = [duration(median[(n, L1, peer.key)]) if (n, L1, peer.key) in median else "—"
                     for peer in peers]
            module = median.get((n, L1, "module"))
            numpy = median.get((n, L1, "numpy"))
            floors = [median[(n, L1, k)] for k in ("c_fresh", "c_huge") if (n, L1, k) in median]
            zero_copy = [median[(n, L1, k)] for k in ("zc_advised", "zc_plain") if (n, L1, k) in median]
            ratios = [f"{module / numpy:.2f}" if module and numpy else "—",
                      f"{module / min(floors):.2f}" if module and floors else "—",
                      f"{module / min(zero_copy):.2f}" if module and zero_copy else "—"]
            if baseline:
                before = median.get((n, L1, "baseline"))
                ratios.append(f"{module / before:.2f}" if module and before else "—")
            lines.append(f"| ({n}, {L1}) | {scientific(elements)} | " + " | ".join(cells + ratios) + " |")
        lines.append("")
        # How far apart the rounds were: the largest sample over the least.
        lines.append(f"Spread over the {p['rounds']} rounds, largest ÷ least sample:")
        lines.append("")
        lines.append("| (n, L1) | " + " | ".join(peer.heading for peer in peers) + " |")
        lines.append("|---" * (len(peers) + 1) + "|")
        for n, L1, _ in p["points"]:
            cells = [f"{max(v) / min(v):.2f}" if (v := p["cells"].get((n, L1, peer.key))) else "—"
                     for peer in peers]
            lines.append(f"| ({n}, {L1}) | " + " | ".join(cells) + " |")
        lines.append("")
    return "\n".join(lines)


def decade(value, rounding):
    return 10.0 ** rounding(log10(value))


def plot(patterns, path, work):
    """Time against result size, log-log, a panel per pattern, a line per peer."""
    panels = []
    present = [peer for peer in PEERS
               if any(key[2] == peer.key for p in patterns.values() for key in p["median"])]
    for i, (pattern, p) in enumerate(patterns.items()):
        data = work / f"plot{i}.dat"
        with open(data, "w") as f:
            for peer in present:
                f.write(f"# {peer.key}\n")
                for n, L1, elements in p["points"]:
                    if (n, L1, peer.key) in p["median"]:
                        f.write(f"{elements} {p['median'][(n, L1, peer.key)]:.9g}\n")
                f.write("\n\n")
        panels.append((title(pattern, p), data))
    # One scale for every panel, so that the patterns compare at a glance.
    times = [t for p in patterns.values() for t in p["median"].values()]
    sizes = [e for p in patterns.values() for _, _, e in p["points"]]
    width = 0.70 / len(panels)
    script = [
        f"set terminal pngcairo size {600 * len(panels) + 420},640 font 'sans,11'",
        f"set output '{path}'",
        "set logscale xy",
        "set format x '10^{%L}'",
        "set format y '10^{%L}'",
        "set grid xtics ytics mxtics mytics lc rgb '#dddddd'",
        f"set xrange [{decade(min(sizes), floor):g}:{decade(max(sizes), ceil):g}]",
        f"set yrange [{decade(min(times), floor):g}:{decade(max(times), ceil):g}]",
        "set xlabel 'result elements'",
        "set multiplot",
        "set tmargin at screen 0.90",
        "set bmargin at screen 0.12",
    ]
    for i, (name, data) in enumerate(panels):
        left = 0.06 + i * (width + 0.04)
        script += [f"set lmargin at screen {left:.3f}", f"set rmargin at screen {left + width:.3f}",
                   f"set title '{name}'", "set ylabel 'seconds per call'" if i == 0 else "unset ylabel"]
        if i == len(panels) - 1:
            script.append(f"set key at screen {left + width + 0.015:.3f}, 0.90 left top Left reverse "
                          "samplen 3 spacing 1.3")
        else:
            script.append("unset key")
        lines = []
        for index, peer in enumerate(present):
            width_of_line = 3 if peer.key == "module" else 1.5
            lines.append(f"'{data}' index {index} using 1:2 with linespoints lw {width_of_line} "
                         f"lc rgb '{peer.colour}' dt {peer.dash} pt {index + 4} ps 1 title \"{peer.title}\" noenhanced")
        script.append("plot " + ", \\\n     ".join(lines))
    script.append("unset multiplot")
    try:
        subprocess.run(["gnuplot"], input="\n".join(script) + "\n", text=True, check=True)
    except FileNotFoundError:
        sys.exit("peers.py: gnuplot not found: bash scripts/setup.sh bench")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", nargs="?", default=str(ROOT / "build"),
                        help="the build folder (default: build)")
    parser.add_argument("--quick", action="store_true",
                        help="2 rounds back to back and 1 after idle spells of 1 s, small points only")
    parser.add_argument("--rounds", type=int, help="rounds back to back (default 5)")
    parser.add_argument("--idle-rounds", type=int, help="rounds after idle spells (default 3)")
    parser.add_argument("--idle", type=float, help="seconds of each idle spell (default 5)")
    parser.add_argument("--points", help="(n, L1) points as 'n,L1 n,L1 ...' (default bench/points.txt's)")
    parser.add_argument("--peers", help="the peers to run, as 'module,c_fresh,...' (default all)")
    parser.add_argument("--baseline", help="another build whose module runs beside, as peer 'baseline' "
                        "(a build made before paths.txt: its module's folder)")
    parser.add_argument("--out", help="folder for samples.tsv, peers.md, peers.png (default BUILD/peers)")
    parser.add_argument("--plot", help="the plot's PNG file (default OUT/peers.png)")
    parser.add_argument("--from", dest="samples", help="remake the tables and the plot from samples.tsv")
    args = parser.parse_args()

    out = Path(args.out) if args.out else (
        Path(args.samples).parent if args.samples else Path(args.build) / "peers")
    out.mkdir(parents=True, exist_ok=True)
    plot_path = Path(args.plot) if args.plot else out / "peers.png"
    samples_path = Path(args.samples) if args.samples else out / "samples.tsv"
    with tempfile.TemporaryDirectory() as tmp:
        work = Path(tmp)
        if args.samples:
            samples = read_samples(samples_path)
        else:
            rounds = args.rounds if args.rounds is not None else (2 if args.quick else 5)
            idle_rounds = args.idle_rounds if args.idle_rounds is not None else (1 if args.quick else 3)
            idle = args.idle if args.idle is not None else (1 if args.quick else 5)
            points = ([tuple(int(v) for v in p.split(",")) for p in args.points.split()] if args.points
                      else QUICK_POINTS if args.quick else POINTS)
            baseline = Path(args.baseline).resolve() if args.baseline else None
            runner = Runner(Path(args.build).resolve(), work, baseline)
            peers = args.peers.split(",") if args.peers else list(PEER_KEYS)
            if "module" not in peers:
                peers.insert(0, "module")  # every check and ratio is the module's
            if baseline and "baseline" not in peers:
                peers.append("baseline")
            unknown = [peer for peer in peers if peer not in PEER_KEYS + ["baseline"]]
            if unknown or ("baseline" in peers and not baseline):
                sys.exit(f"peers.py: no peer {', '.join(unknown) or 'baseline'} "
                         f"(peers: {', '.join(PEER_KEYS)}; baseline with --baseline)")
            check(runner, work, peers)
            patterns = [("back to back", rounds, 0), ("after idle", idle_rounds, idle)]
            calls = sum(r for _, r, _ in patterns) * len(points) * len(peers)
            idling = idle_rounds * len(points) * len(peers) * idle
            print(f"{calls} calls, {idling:g} s of them idle", flush=True)
            samples = measure(runner, [p for p in patterns if p[1] > 0], points, peers, samples_path)
            if not samples:
                return
        patterns = summarise(samples)
        text = table(patterns)
        (out / "peers.md").write_text(text)
        plot(patterns, plot_path.resolve(), work)
    print()
    print(text)
    print(f"tables: {out / 'peers.md'}; samples: {samples_path}; plot: {plot_path}")


if __name__ == "__main__":
    main()
