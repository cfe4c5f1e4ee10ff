#!/usr/bin/env python3
"""bench/figures.py BUILD_DIR [REPETITIONS]: run torv_bench and print the table of figures.

Runs BUILD_DIR/bench/torv_bench with REPETITIONS repetitions (default 5) of every
benchmark and prints one Markdown row per benchmark: the median, minimum and maximum
over the repetitions (processor time per run; wall time for the headless runs), the
child's processor time and peak resident size for the headless runs, and whether the
median meets its target (16 ms a command, 1 cell/ns for the step, 20 ms of process
time for a headless run).
"""
import json
import os
import statistics
import subprocess
import sys


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    repetitions = sys.argv[2] if len(sys.argv) > 2 else "5"
    binary = os.path.join(build, "bench", "torv_bench")
    out = subprocess.run(
        [binary, "--benchmark_repetitions=" + repetitions, "--benchmark_min_time=0.05",
         "--benchmark_format=json"] + sys.argv[3:],
        check=True, capture_output=True, text=True).stdout
    runs = {}
    order = []
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type") != "iteration":
            continue
        name = b["run_name"]
        if name not in runs:
            runs[name] = []
            order.append(name)
        runs[name].append(b)

    print("| benchmark | rule / program | median | min | max | process ms | peak kB | target |")
    print("|---|---|---|---|---|---|---|---|")
    for name in order:
        rs = runs[name]
        unit = rs[0]["time_unit"]
        child = "cpu_ms" in rs[0]
        if name.startswith("stepLineBench"):
            values = [r["items_per_second"] / 1e9 for r in rs]
            unit = "cells/ns"
        else:
            values = [r["real_time" if child else "cpu_time"] for r in rs]
        med, lo, hi = statistics.median(values), min(values), max(values)
        extra_ms = extra_kb = ""
        if name.startswith("stepLineBench"):
            verdict = "ok" if med >= 1.0 else "MISSED (>= 1)"
        elif child:
            cpu = statistics.median(r["cpu_ms"] for r in rs)
            extra_ms = "%.1f" % cpu
            extra_kb = "%.0f" % max(r["peak_kB"] for r in rs)
            verdict = ("ok" if cpu <= 20 else "MISSED (<= 20)") if name.startswith("headlessRun") else ""
        else:
            scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0}[unit]
            verdict = "ok" if med * scale <= 16 else "MISSED (<= 16 ms)"
        fmt = (lambda v: "%.2f" % v) if unit in ("cells/ns",) else (lambda v: "%.3g" % v)
        print("| %s | %s | %s %s | %s | %s | %s | %s | %s |" % (
            name, rs[0].get("label", ""), fmt(med), unit, fmt(lo), fmt(hi), extra_ms, extra_kb, verdict))


if __name__ == "__main__":
    main()
