#!/usr/bin/env python3
"""Whole numbers beyond 32 bits: quorvanta-cli next to GNU factor and FLINT.

    bench/big_numbers.py [BUILD_DIR] [--quick] [--runs N]

Each case runs ours and the peer in turn (ours, peer, ours, peer, ...), N times
each (default 5); the median and the range of the wall times and the largest
peak resident memory (from /usr/bin/time -v) are printed. Peers: coreutils'
factor for 10^5 random numbers below 2^64, quorvanta-factor (the helper's own
stages alone, as the program calls them) for the semiprimes, Python's math.gcd for
the gcd. GNU factor on the 128-bit semiprime takes minutes: it runs once, and
only without --quick and --no-slow-peer. --quick: one run each, small inputs (the brief run).
"""

import os
import random
import re
import statistics
import subprocess
import sys
import tempfile

if hasattr(sys, "set_int_max_str_digits"):
    sys.set_int_max_str_digits(0)  # the 10000-digit numbers of the gcd


def timed(argv, stdin_path=None):
    """Wall seconds and peak resident MB of one run of argv, output thrown away."""
    stdin = open(stdin_path, "rb") if stdin_path else subprocess.DEVNULL
    p = subprocess.run(["/usr/bin/time", "-v"] + argv, stdin=stdin, stdout=subprocess.DEVNULL,
                       stderr=subprocess.PIPE, text=True)
    if stdin_path:
        stdin.close()
    if p.returncode != 0:
        raise SystemExit(f"failed ({p.returncode}): {' '.join(argv)[:200]}\n{p.stderr[-500:]}")
    wall = re.search(r"Elapsed \(wall clock\) time.*: (?:(\d+):)?(\d+):([\d.]+)", p.stderr)
    h, m, s = wall.groups()
    seconds = int(h or 0) * 3600 + int(m) * 60 + float(s)
    kb = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", p.stderr).group(1))
    return seconds, kb / 1024.0


def side_by_side(name, ours, peer, runs, stdin_path=None, who="ours"):
    mine, theirs, mine_kb, theirs_kb = [], [], 0.0, 0.0
    for _ in range(runs):
        for argv, times, which in ((ours, mine, 0), (peer, theirs, 1)):
            if argv is None:
                continue
            t, mb = timed(argv, stdin_path)
            times.append(t)
            if which == 0:
                mine_kb = max(mine_kb, mb)
            else:
                theirs_kb = max(theirs_kb, mb)
    line = f"{name}: {who} median {statistics.median(mine):.3f} s ({min(mine):.3f}-{max(mine):.3f}), {mine_kb:.1f} MB"
    if theirs:
        m = statistics.median(theirs)
        # Runs shorter than the clock's resolution (0.01 s) read as 0: no ratio then.
        ratio = f"{statistics.median(mine) / m:.2f}" if m > 0 else "not measurable"
        line += (f"; peer median {m:.3f} s ({min(theirs):.3f}-{max(theirs):.3f}), {theirs_kb:.1f} MB;"
                 f" ratio {ratio}")
    print(line, flush=True)
    return mine


def next_prime(n):
    def prime(k):
        if k < 2:
            return False
        for p in (2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37):
            if k % p == 0:
                return k == p
        d, s = k - 1, 0
        while d % 2 == 0:
            d, s = d // 2, s + 1
        for a in (2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37):
            x = pow(a, d, k)
            if x in (1, k - 1):
                continue
            for _ in range(s - 1):
                x = x * x % k
                if x == k - 1:
                    break
            else:
                return False
        return True
    while not prime(n):
        n += 1
    return n


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    quick = "--quick" in sys.argv
    runs = 1 if quick else 5
    if "--runs" in sys.argv:
        runs = int(sys.argv[sys.argv.index("--runs") + 1])
    build = args[0] if args else "build/release"
    cli = os.path.join(build, "cli", "quorvanta-cli")
    helper = os.path.join(build, "cli", "quorvanta-factor")
    rng = random.Random(64)
    work = tempfile.mkdtemp()
    home = os.path.join(work, "home")
    os.mkdir(home)
    ours = [cli, "--home", home]

    count = 1000 if quick else 100000
    numbers = os.path.join(work, "numbers")
    with open(numbers, "w") as f:
        f.write("".join(f"{rng.randrange(2, 2 ** 64)}\n" for _ in range(count)))
    side_by_side(f"factor {count} random numbers below 2^64 (stdin), GNU factor as peer",
                 ours + ["factor"], ["factor"], runs, numbers)

    p, q = next_prime(rng.randrange(2 ** 63, 2 ** 64)), next_prime(rng.randrange(2 ** 63, 2 ** 64))
    side_by_side(f"factor {p * q} (two 64-bit primes), the factoring helper alone as peer",
                 ours + ["factor", str(p * q)], [helper, str(p * q)], runs)
    if not quick and "--no-slow-peer" not in sys.argv:
        side_by_side("the same 128-bit semiprime", ["factor", str(p * q)], None, 1, who="GNU factor, one run:")

    digits = 14 if quick else 30
    medians = []
    for k in range(1 if quick else 5):
        p = next_prime(rng.randrange(10 ** (digits - 1), 10 ** digits))
        q = next_prime(rng.randrange(10 ** (digits - 1), 10 ** digits))
        n = str(p * q)
        medians += side_by_side(f"factor {n} ({len(n)} digits), the factoring helper alone as peer",
                                ours + ["factor", n], [helper, n], 1)
    print(f"{2 * digits}-digit semiprimes: median over {len(medians)} numbers {statistics.median(medians):.3f} s")

    a = str(rng.randrange(10 ** 9999, 10 ** 10000))
    b = str(rng.randrange(10 ** 9999, 10 ** 10000))
    side_by_side("gcd of two 10000-digit numbers (whole process), Python math.gcd as peer",
                 ours + ["gcd", a, b], [sys.executable, "-c", "import math, sys\nif hasattr(sys, 'set_int_max_str_digits'): sys.set_int_max_str_digits(0)\n"
                                       f"print(math.gcd(int('{a}'), int('{b}')))"], runs)
    side_by_side("a process that does nothing: quorvanta-cli settings", ours + ["settings"], None, runs)


if __name__ == "__main__":
    main()
