#!/usr/bin/env python3
"""Whole `quorvanta-cli plot` processes, plain and --exact, run interleaved on
the same 1000 x 600 picture; prints the median wall time of each and the ratio.
Usage: exact_processes.py BUILD_DIR [RUNS]"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

CASES = [
    ("smooth", "2*sin(x)+x^2/10"),
    ("poles", "tg(x)"),
    ("spike", "3*exp(-(1000*(x-0,513))^2)"),
    ("sin(1/x)", "sin(1/x)"),
    ("line", "x"),
    ("hole", "(x^2-1)/(x-1)"),
]


def main():
    build = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 11
    cli = os.path.join(build, "cli", "quorvanta-cli")
    with tempfile.TemporaryDirectory() as home:
        out = os.path.join(home, "p.png")
        base = [cli, "--home", home, "--decimal-separator", ",", "plot", "--size", "1000x600", "--step", "0,02"]
        for name, formula in CASES:
            times = {False: [], True: []}
            for _ in range(runs):
                for exact in (False, True):
                    cmd = base + ["--formula1", formula] + (["--exact"] if exact else []) + ["-o", out]
                    t = time.perf_counter()
                    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL)
                    times[exact].append(time.perf_counter() - t)
            plain, exact = statistics.median(times[False]), statistics.median(times[True])
            print(f"{name:10s} plain {plain * 1000:7.1f} ms  exact {exact * 1000:7.1f} ms  ratio {exact / plain:4.2f}")


if __name__ == "__main__":
    main()
