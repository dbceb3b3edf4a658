#!/usr/bin/env python3
"""The primes and divisors tables past 32 bits, through quorvanta-cli, against
primesieve and GNU factor: pi(10^k) for k up to 12, the counts of
[10^18, 10^18 + 10^9] and [2^64 - 10^9, 2^64 - 1], the primes around p^2 for
the sieving primes p nearest below 2^32 and across window and bucket edges,
one thread and many alike, and the divisor lists of random 64-bit ranges made
from factor's factorisations. Exit 77 (skipped) without primesieve or factor.
Usage: check_wide_tables.py CLI [--quick]"""

import random
import shutil
import subprocess
import sys
import tempfile

CLI = sys.argv[1]
QUICK = "--quick" in sys.argv  # the sanitizer build: smaller ranges
PRIMESIEVE = shutil.which("primesieve")
FACTOR = shutil.which("factor")
if not PRIMESIEVE or not FACTOR:
    print("primesieve or factor is missing")
    sys.exit(77)
home = tempfile.mkdtemp()
failures = []
TOP = 2 ** 64 - 1


def ours(*args):
    r = subprocess.run([CLI, "--home", home, "--language", "Data\\english.lng", *map(str, args)],
                       capture_output=True, text=True, timeout=1200)
    return r.returncode, r.stdout, r.stderr


def count(lo, hi, threads):
    status, out, err = ours("primes", lo, hi, "--count", "--threads", threads)
    if status != 0 or not out.startswith("Primes found: "):
        failures.append(f"primes {lo} {hi} --count: status {status}, {out!r} {err!r}")
        return None
    return int(out.split()[2])


def peer_count(lo, hi):
    return int(subprocess.run([PRIMESIEVE, str(lo), str(hi), "-c", "-q"], capture_output=True, text=True,
                              check=True).stdout.split()[0])


def listed(lo, hi, threads):
    status, out, err = ours("primes", lo, hi, "--columns", 1, "--threads", threads)
    if status != 0:
        failures.append(f"primes {lo} {hi}: status {status}, {err!r}")
        return []
    return [int(x) for x in out.split()]


def peer_listed(lo, hi):
    out = subprocess.run([PRIMESIEVE, str(lo), str(hi), "-p"], capture_output=True, text=True, check=True).stdout
    return [int(x) for x in out.split()]


def check_count(lo, hi, threads):
    got, want = count(lo, hi, threads), peer_count(lo, hi)
    if got is not None and got != want:
        failures.append(f"pi[{lo}, {hi}] with {threads} threads: {got}, primesieve {want}")


def check_list(lo, hi, threads):
    got, want = listed(lo, hi, threads), peer_listed(lo, hi)
    if got != want:
        failures.append(f"primes of [{lo}, {hi}] with {threads} threads differ from primesieve's "
                        f"({len(got)} and {len(want)})")


# pi(10^k): the larger ones on every core.
for k in range(1, 11 if QUICK else 13):
    check_count(1, 10 ** k, 0 if k >= 10 else 1)
# Long ranges high up; the quick run takes shorter ones.
span = 10 ** 7 if QUICK else 10 ** 9
check_count(10 ** 18, 10 ** 18 + span, 1)
check_count(TOP - span, TOP, 1)
check_count(10 ** 18, 10 ** 18 + span, 4)
# Around p^2 for the largest primes below 2^32, listed one by one.
below = [int(x) for x in subprocess.run([PRIMESIEVE, str(2 ** 32 - 200), str(2 ** 32), "-p"], capture_output=True,
                                        text=True, check=True).stdout.split()][-2:]
for p in below:
    check_list(p * p - 3000, min(p * p + 3000, TOP), 1)
# Across the windows of several threads and the buckets' runs: a bucket is
# 245,760 numbers, a segment 31,457,280, a window 32 segments.
for lo in (10 ** 15 - 12345, 2 ** 50 + 1, 10 ** 18 + 7):
    check_list(lo, lo + (2 * 10 ** 6 if QUICK else 4 * 10 ** 7), 3)
check_count(10 ** 16, 10 ** 16 + (10 ** 8 if QUICK else 2 * 10 ** 9), 5)

# Divisor lists of random 64-bit ranges from factor's factorisations.
rng = random.Random(64)


def divisors_of(factors):
    out = [1]
    for p in sorted(set(factors)):
        e = factors.count(p)
        out = [d * p ** k for d in out for k in range(e + 1)]
    return sorted(out)


for i in range(4 if QUICK else 12):
    lo = rng.randrange(2 ** 33, TOP) >> rng.randrange(0, 30)
    lo = max(lo, 2 ** 33)
    hi = min(lo + (50 if QUICK else 300), TOP)
    status, out, err = ours("divisors", lo, hi)
    rows = out.splitlines()
    numbers = list(range(lo, hi + 1))
    fac = subprocess.run([FACTOR, *map(str, numbers)], capture_output=True, text=True, check=True).stdout.splitlines()
    if status != 0 or len(rows) != len(numbers):
        failures.append(f"divisors {lo} {hi}: status {status}, {len(rows)} rows")
        continue
    for row, line, n in zip(rows, fac, numbers):
        want = divisors_of([int(x) for x in line.split(":")[1].split()])
        number, text, how_many = row.split("\t")
        if int(number) != n or [int(x) for x in text.split(", ")] != want or int(how_many) != len(want):
            failures.append(f"divisors of {n}: {row[:120]}")
            break

shutil.rmtree(home, ignore_errors=True)
for f in failures:
    print("FAIL", f)
print(f"{len(failures)} failures")
sys.exit(1 if failures else 0)
