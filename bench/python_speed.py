#!/usr/bin/env python3
"""torv.evolve against a numpy peer: a 320-cell ring for 10,000 generations under
random rules of every states and radius, side by side: complete rules, and the
totalistic rules of the compact programs (torv.evolve_totalistic, against the peer
evolving their expansion).

    PYTHONPATH=build/python python3 bench/python_speed.py

The peer is the plain numpy way: each generation the neighbourhood index of every
cell from np.roll of the ring, then one look-up in the rule table."""
import time

import numpy as np

import torv

CELLS = 320
GENERATIONS = 10_000
CASES = [(4, 1), (3, 1), (2, 1), (2, 2), (2, 3), (4, 2), (4, 3), (3, 3), (3, 2)]


def numpy_evolve(k, r, rule, line, generations):
    rule = np.asarray(rule, dtype=np.uint8)
    rows = np.empty((generations + 1, len(line)), dtype=np.uint8)
    rows[0] = line
    cells = np.asarray(line, dtype=np.int64)
    for t in range(1, generations + 1):
        index = np.zeros(len(cells), dtype=np.int64)
        for offset in range(r, -r - 1, -1):  # leftmost cell most significant
            index = index * k + np.roll(cells, offset)
        cells = rule[index]
        rows[t] = cells
    return rows


def best_of(runs, f):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        result = f()
        times.append(time.perf_counter() - start)
    return min(times), result


def main():
    rng = np.random.default_rng(20)
    print(f"{'k':>2} {'r':>2} {'rule':>10} {'torv ms':>9} {'numpy ms':>9} {'ratio':>7}")
    for totalistic in (False, True):
        for k, r in CASES:
            line = rng.integers(0, k, CELLS, dtype=np.uint8)
            if totalistic:
                digits = rng.integers(0, k, (k - 1) * (2 * r + 1) + 1, dtype=np.uint8)
                rule = torv.expand_totalistic(digits, k, r)
                ours = lambda: torv.evolve_totalistic(k, r, digits, line, GENERATIONS)
            else:
                rule = rng.integers(0, k, k ** (2 * r + 1), dtype=np.uint8)
                ours = lambda: torv.evolve(k, r, rule, line, GENERATIONS)
            fast, mine = best_of(20, ours)
            slow, theirs = best_of(3, lambda: numpy_evolve(k, r, rule, line, GENERATIONS))
            assert (mine == theirs).all(), (k, r)
            kind = "totalistic" if totalistic else "complete"
            print(f"{k:>2} {r:>2} {kind:>10} {fast * 1e3:9.2f} {slow * 1e3:9.1f} {slow / fast:7.0f}")


if __name__ == "__main__":
    main()
