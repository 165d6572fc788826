#!/usr/bin/python3
"""numpy's peer of the module, for bench/peers.py: every composition of L1
into n parts, one per row in ascending lexicographic order, as a float64
matrix bit for bit equal to compositionList_mex(n, L1) for whole n >= 1 and
L1 >= 0 with n + L1 != 2, made by block copies:

    compositions(3, 2) -> [[0 0 2] [0 1 1] [0 2 0] [1 0 1] [1 1 0] [2 0 0]]

    peers_numpy.py N L1 IDLE [FILE]

imports numpy, makes one small call, sleeps IDLE seconds, times one call of
compositions(N, L1) and prints the seconds and whether numpy advises its
blocks for huge pages ("0.162 advice=1"); with FILE it also writes the
matrix there as column-major doubles.  numpy advises its blocks of 4 MiB and
more unless NUMPY_MADVISE_HUGEPAGE=0 is set when it is imported.
"""
import sys
import time
from math import comb

import numpy as np
from numpy.core.multiarray import _set_madvise_hugepage


def compositions(n, L1):
    """Stacked for s = L1, L1 - 1, ..., 0, the compositions of s into k parts
    form a block A(k) of comb(L1 + k, k) rows; each s block is a first column
    beside the last rows of A(k - 1), and the s = L1 block holds all of
    A(k - 1).  So A(k) is made in place in the last k columns of the result,
    from A(1) = [L1; L1 - 1; ...; 0] up, and the result is A(n - 1) beside a
    first column that counts 0..L1.  Every element is written once; the
    copies go column by column between disjoint ranges of one contiguous
    column, so that numpy needs no temporary for them."""
    rows = comb(L1 + n - 1, n - 1)
    out = np.empty((rows, n), order="F")
    if n == 1:
        out[0, 0] = L1
        return out
    out[: L1 + 1, n - 1] = np.arange(L1, -1, -1, dtype=np.float64)
    for k in range(2, n):
        c = n - k  # A(k) fills columns c.. of rows [0, comb(L1 + k, k))
        top = comb(L1 + k - 1, k - 1)  # the rows of A(k - 1)
        length = [comb(s + k - 1, k - 1) for s in range(L1 + 1)]  # of each s block
        begin = [0] * (L1 + 1)
        for s in range(L1 - 1, -1, -1):
            begin[s] = begin[s + 1] + length[s + 1]
        first = out[:, c]
        for s in range(L1 + 1):
            # The first column of the s block counts 0..s, each value a as
            # often as s - a has compositions into k - 1 parts: zeros, then
            # the first column of the s - 1 block plus one.
            zeros = length[s] - (length[s - 1] if s > 0 else 0)
            first[begin[s] : begin[s] + zeros] = 0.0
            if s > 0:
                np.add(first[begin[s - 1] : begin[s - 1] + length[s - 1]], 1.0,
                       out=first[begin[s] + zeros : begin[s] + length[s]])
            if s < L1:
                for j in range(c + 1, n):
                    column = out[:, j]
                    column[begin[s] : begin[s] + length[s]] = column[top - length[s] : top]
    # The first column: each value a as often as L1 - a has compositions
    # into n - 1 parts.
    first = out[:, 0]
    start = 0
    for a in range(L1 + 1):
        count = comb(L1 - a + n - 2, n - 2)
        first[start : start + count] = a
        start += count
    return out


def main(args):
    if len(args) not in (3, 4):
        sys.exit("usage: peers_numpy.py N L1 IDLE [FILE]")
    n, L1, idle = int(args[0]), int(args[1]), float(args[2])
    advice = _set_madvise_hugepage(True)  # read back: returns the setting it replaces
    _set_madvise_hugepage(advice)
    compositions(2, 1)
    time.sleep(idle)
    start = time.perf_counter()
    y = compositions(n, L1)
    seconds = time.perf_counter() - start
    print(f"{seconds:.9g} advice={int(advice)}")
    if len(args) == 4:
        with open(args[3], "wb") as f:
            f.write(y.tobytes(order="F"))


if __name__ == "__main__":
    main(sys.argv[1:])
