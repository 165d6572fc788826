#!/usr/bin/env python3
"""Reads composition_bench's JSON output (with repetitions) and prints, per
size, the median ns per element of the floor and of the module and their
ratio, e.g.

    (n, L1)     elements   floor ns/el  module ns/el  module/floor
    (10, 20)    1.00e+08         1.57          1.52          0.97   0.95 0.97 1.01

Usage: ratios.py RESULT.json
"""
import json
import re
import statistics
import sys
from collections import defaultdict


def main(path):
    with open(path) as f:
        runs = json.load(f)["benchmarks"]
    samples = defaultdict(list)  # (name, n, L1) -> ns per element of each repetition
    elements = {}
    empty = []
    for run in runs:
        if run.get("run_type") != "iteration":
            continue
        if run["run_name"] == "BM_EmptyCall":
            empty.append(run["real_time"] * {"us": 1e3, "ms": 1e6, "ns": 1.0}[run["time_unit"]])
            continue
        m = re.match(r"(BM_\w+)/n:(\d+)/L1:(\d+)", run["run_name"])
        if not m:
            continue
        name, n, L1 = m.group(1), int(m.group(2)), int(m.group(3))
        samples[(name, n, L1)].append(run["ns_per_element"] * 1e9)  # the counter is in seconds
        elements[(n, L1)] = run["elements"]
    print(f"{'(n, L1)':<12}{'elements':>10}{'floor ns/el':>13}{'module ns/el':>14}{'module/floor':>14}"
          f"   module/floor of each repetition")
    for (n, L1), count in sorted(elements.items(), key=lambda item: item[1]):
        floor = statistics.median(samples[("BM_Floor", n, L1)])
        module = statistics.median(samples[("BM_Module", n, L1)])
        each = " ".join(f"{m / f:.2f}" for f, m in zip(samples[("BM_Floor", n, L1)], samples[("BM_Module", n, L1)]))
        print(f"{f'({n}, {L1})':<12}{count:>10.3g}{floor:>13.3f}{module:>14.3f}{module / floor:>14.2f}   {each}")
    if empty and ("BM_Module", 3, 2) in samples:
        call = statistics.median(samples[("BM_Module", 3, 2)]) * elements[(3, 2)]
        print(f"\n(3, 2): {call / 1e3:.2f} us a call; making and destroying the two inputs alone "
              f"{statistics.median(empty) / 1e3:.2f} us")


if __name__ == "__main__":
    main(sys.argv[1])
