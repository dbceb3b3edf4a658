#!/usr/bin/env python3
"""Wall time of factor on the 60- and 70-digit lists: a build from before the own
sieve (its child ran FLINT on four threads) beside this one with every core.
    bench/factor_threads_wall.py BEFORE_CLI NOW_CLI"""
import os
import statistics
import subprocess
import sys
import tempfile
import time
HERE = os.path.dirname(os.path.abspath(__file__))
old, new = sys.argv[1], sys.argv[2]
home = tempfile.mkdtemp()
print("load average at the start:", os.getloadavg())
for name in ("60-digits", "70-digits"):
    nums = [l.strip() for l in open(os.path.join(HERE, "semiprimes", f"{name}.txt")) if l.strip()]
    a, b = [], []
    for n in nums:
        for argv, out in (([old, "--home", home, "factor", n], a), ([new, "--home", home, "factor", "--threads", "0", n], b)):
            t = time.perf_counter(); subprocess.run(argv, stdout=subprocess.DEVNULL, check=True); out.append(time.perf_counter() - t)
    print(f"{name}: before (4 threads) median {statistics.median(a):.2f} s ({min(a):.2f}-{max(a):.2f}); now, every core, median {statistics.median(b):.2f} s ({min(b):.2f}-{max(b):.2f}); ratio {statistics.median(b)/statistics.median(a):.2f}")
print("load average at the end:", os.getloadavg())
