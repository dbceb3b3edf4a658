#!/usr/bin/env python3
"""gcd, lcm and factor of 20- to 200-digit numbers and the general page's rows
of 64-bit numbers, through quorvanta-cli, against Python's own integers.
Factors are checked prime by a Miller-Rabin test written here (and by sympy
when it is installed). Usage: check_big_numbers.py CLI [--quick]"""

import math
import random
import subprocess
import sys
import tempfile

import millerrabin

CLI = sys.argv[1]
QUICK = "--quick" in sys.argv  # fewer and smaller cases, for the sanitizer build
rng = random.Random(2026)
failures = []
home = tempfile.mkdtemp()

try:
    import sympy
except ImportError:
    sympy = None


def run(*args):
    r = subprocess.run([CLI, "--home", home, "--decimal-separator", ",", *args],
                       capture_output=True, text=True, timeout=600)
    return r.returncode, r.stdout, r.stderr


def probable_prime(n):
    return millerrabin.probable_prime(n, rng, 40)


def random_prime(digits):
    while True:
        n = rng.randrange(10 ** (digits - 1), 10 ** digits) | 1
        if probable_prime(n):
            return n


def check(ok, what):
    if not ok:
        failures.append(what)


# gcd and lcm: numbers with a common part, signs mixed.
cases = 12 if QUICK else 60
for i in range(cases):
    common = rng.randrange(1, 10 ** rng.randrange(1, 60))
    a = common * rng.randrange(10 ** 19, 10 ** rng.randrange(20, 141))
    b = common * rng.randrange(10 ** 19, 10 ** rng.randrange(20, 141))
    a, b = a * rng.choice((1, -1)), b * rng.choice((1, -1))
    status, out, err = run("gcd", str(a), str(b))
    check(status == 0 and out == f"{math.gcd(a, b)}\n", f"gcd {a} {b}: {out!r} {err!r}")
    status, out, err = run("lcm", str(a), str(b))
    check(status == 0 and out == f"{abs(a * b) // math.gcd(a, b)}\n", f"lcm {a} {b}: {out!r} {err!r}")

# factor: products of primes the program's own stages and the library find in
# moments, from 20 to 200 digits; one line a number, read from stdin.
numbers = []
for i in range(8 if QUICK else 40):
    n = 1
    for _ in range(rng.randrange(0, 6)):
        n *= random_prime(rng.randrange(1, 9))
    if not QUICK and i % 4 == 0:
        n *= random_prime(rng.randrange(10, 19)) * random_prime(rng.randrange(10, 19))
    target = rng.randrange(20, 80 if QUICK else 201)
    if len(str(n)) < target:
        n *= random_prime(max(2, target - len(str(n))))
    numbers.append(n * rng.choice((1, -1)))
r = subprocess.run([CLI, "--home", home, "--decimal-separator", ",", "factor"],
                   input="\n".join(map(str, numbers)) + "\n", capture_output=True, text=True, timeout=900)
lines = r.stdout.split("\n")
check(r.returncode == 0 and len(lines) == len(numbers) + 1, f"factor: status {r.returncode}, {len(lines)} lines")
for n, line in zip(numbers, lines):
    head = f"{n} = " + ("-1 * " if n < 0 else "")
    if not (line.startswith(head) and line.endswith(" ")):
        check(False, f"factor {n}: {line!r}")
        continue
    factors = [int(f) for f in line[len(head):-1].split(" * ")]
    check(math.prod(factors) == abs(n), f"factor {n}: product")
    check(factors == sorted(factors), f"factor {n}: not ascending")
    for p in set(factors):
        check(probable_prime(p), f"factor {n}: {p} is not prime")
        if sympy:
            check(sympy.isprime(p), f"factor {n}: sympy says {p} is not prime")

# The general page's rows for 64-bit numbers.
DIGITS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"


def in_base(v, b):
    s = ""
    while True:
        s = DIGITS[v % b] + s
        v //= b
        if v == 0:
            return s


def factorise(n):
    if sympy:
        return sorted(p for p, e in sympy.factorint(n).items() for _ in range(e))
    out, d = [], 2
    while d * d <= n:  # only for numbers whose second-largest factor is small
        while n % d == 0:
            out.append(d)
            n //= d
        d += 1
    return out + ([n] if n > 1 else [])


samples = [2 ** 64 - 1, 2 ** 63, 2 ** 32 + 15, 2 ** 64 - 59]
for _ in range(10 if QUICK else 60):
    bits = rng.randrange(33, 65)
    samples.append(rng.randrange(2 ** (bits - 1), 2 ** bits))
if not sympy:  # keep to numbers that trial division handles
    samples = [n for n in samples if factorise(n)[-2:-1] == [] or factorise(n)[-2] < 10 ** 7]
for n in samples:
    for sign in (1, -1):
        v = n * sign
        status, out, err = run("general", str(v))
        rows = dict(line.split("\t", 1) for line in out.splitlines() if "\t" in line)
        for b in range(2, 37):
            want = ("-" if v < 0 else "") + in_base(n, b)
            check(rows.get(str(b)) == want, f"general {v} base {b}: {rows.get(str(b))!r}")
        if v < 0:
            for key in ("Divisors", "Number of divisors", "Prime or composite", "Prime factors"):
                check(rows.get(key) == "", f"general {v}: {key} {rows.get(key)!r}")
            continue
        f = factorise(n)
        count = math.prod(f.count(p) + 1 for p in set(f))
        check(rows.get("Prime factors") == "x".join(map(str, f)), f"general {v}: factors {rows.get('Prime factors')!r}")
        check(rows.get("Number of divisors") == str(count), f"general {v}: count {rows.get('Number of divisors')!r}")
        check(rows.get("Prime or composite") == ("prime" if count == 2 else "composite"), f"general {v}: kind")
        shown = rows.get("Divisors", "").split(", ")
        if count <= 10000:
            check(len(shown) == count and all(n % int(d) == 0 for d in shown)
                  and [int(d) for d in shown] == sorted(int(d) for d in shown), f"general {v}: divisors")

for f in failures[:20]:
    print("FAIL", f[:400])
print(f"{len(failures)} failures")
sys.exit(1 if failures else 0)
