#!/usr/bin/python3
"""The numpy peer: the evolution a researcher writes, one generation of a ring of 320
cells with k = 2, r = 1 as whole-array operations (the neighbourhood index from three
rolled copies of the line, one fancy-indexed look-up in the rule table).

usage: numpy_peer.py [GENERATIONS [REPEATS]]
Prints the median processor time of one generation in nanoseconds (REPEATS runs of
GENERATIONS generations each)."""
import sys
import time

import numpy as np


def evolve(line, table, generations):
    for _ in range(generations):
        index = (np.roll(line, 1) << 2) | (line << 1) | np.roll(line, -1)
        line = table[index]
    return line


def main():
    generations = int(sys.argv[1]) if len(sys.argv) > 1 else 2000
    repeats = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    rng = np.random.default_rng(1)
    table = np.array([(110 >> e) & 1 for e in range(8)], dtype=np.uint8)
    line = rng.integers(0, 2, 320, dtype=np.uint8)
    evolve(line, table, 100)
    times = []
    for _ in range(repeats):
        start = time.process_time_ns()
        line = evolve(line, table, generations)
        times.append((time.process_time_ns() - start) / generations)
    times.sort()
    print(f"{times[len(times) // 2]:.1f}")


if __name__ == "__main__":
    main()
