#!/usr/bin/env python3
"""bench/ratios.py BUILD_DIR [REPETITIONS [COMMANDS]]: the speed targets as ratios to the peers.

Runs BUILD_DIR/bench/torv_bench on the peers, the evolution screens, the headless
runs and every command (menu keys and command-loop keys), REPETITIONS times each
(default 3), and prints Markdown tables in G, the plain peer's time per generation,
measured side by side with each figure (bench/peer_units.h), and in ms:

- the unit G and the numpy peer per generation in G;
- each evolution screen: G a screen, times faster per cell than the plain peer's step
  (target 10) and than the numpy peer (target 200);
- each headless run: the child's processor time in G (target 1000) and ms;
- every command over 500 G, and how many of all meet 1000 G (COMMANDS, a benchmark
  filter, takes a subset: e.g. 'deBruijnKey/bench31/x|probabilityKey/bench41/5$';
  the menu keys come twice, given again and given first: deBruijnFirstKey/...).
"""
import json
import os
import statistics
import subprocess
import sys

GENERATIONS = 192  # one evolution screen


def run(binary, repetitions, pattern):
    out = subprocess.run(
        [binary, "--benchmark_repetitions=" + repetitions, "--benchmark_min_time=0.05",
         "--benchmark_format=json", "--benchmark_filter=" + pattern],
        check=True, capture_output=True, text=True).stdout
    runs = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type") == "iteration":
            runs.setdefault(b["run_name"], []).append(b)
    return runs


def med(rs, key):
    return statistics.median(r[key] for r in rs)


def ms(rs):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0}[rs[0]["time_unit"]]
    return med(rs, "cpu_time") * scale


def table(columns, rows):
    print("| " + " | ".join(columns) + " |")
    print("|" + "---|" * len(columns))
    for row in rows:
        print("| " + " | ".join(row) + " |")
    print()


def verdict(ok):
    return "ok" if ok else "missed"


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    repetitions = sys.argv[2] if len(sys.argv) > 2 else "3"
    commands_filter = sys.argv[3] if len(sys.argv) > 3 else "Key/"
    binary = os.path.join(build, "bench", "torv_bench")
    peers = run(binary, repetitions, "plainPeerBench|numpyPeerBench")
    unit_us = med(peers["plainPeerBench"], "cpu_time") * {"ns": 1e-3, "us": 1.0}[peers["plainPeerBench"][0]["time_unit"]]
    numpy = peers["numpyPeerBench/iterations:3"]
    numpy_g = med(numpy, "G")
    table(["peer", "per generation", "in G"],
          [["plain (C++ -O2), the unit G", "%.2f us" % unit_us, "1"],
           ["numpy", "%.1f us" % med(numpy, "numpy_us"), "%.1f" % numpy_g]])

    rows = []
    for rs in run(binary, repetitions, "evolutionScreenBench").values():
        g = med(rs, "G")
        plain, versus_numpy = GENERATIONS / g, numpy_g * GENERATIONS / g
        rows.append([rs[0]["label"], "%.1f" % g, "%.3f" % ms(rs), "%.1f %s" % (plain, verdict(plain >= 10)),
                     "%.0f %s" % (versus_numpy, verdict(versus_numpy >= 200))])
    table(["evolution screen", "G a screen", "ms", "x plain peer (>= 10)", "x numpy (>= 200)"], rows)

    rows = []
    for rs in run(binary, repetitions, "headlessRunBench").values():
        g = med(rs, "G")
        rows.append([rs[0]["label"], "%.0f" % g, "%.2f" % med(rs, "cpu_ms"),
                     "%.0f" % max(r["peak_kB"] for r in rs), verdict(g <= 1000)])
    table(["headless run", "G", "process ms", "peak kB", "target 1000 G"], rows)

    commands = run(binary, repetitions, commands_filter)
    figures = sorted(((med(rs, "G"), ms(rs), name, rs[0].get("label", "")) for name, rs in commands.items()),
                     reverse=True)
    met = sum(1 for f in figures if f[0] <= 1000)
    print("%d of %d commands within 1000 G; those over 500 G:" % (met, len(figures)))
    print()
    table(["command", "rule", "G", "ms", "target 1000 G"],
          [[name, label, "%.0f" % g, "%.3g" % t, verdict(g <= 1000)] for g, t, name, label in figures if g > 500])

if __name__ == "__main__":
    main()
