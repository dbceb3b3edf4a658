#!/usr/bin/env python3
"""factor of numbers from 64 to 280 bits through quorvanta-cli: balanced
semiprimes (the quadratic sieve's work) and products of several primes, each
size in turn, several numbers on one command line. Every factor must be prime
(a Miller-Rabin test written here) and their product the number.
Usage: check_factor_sizes.py CLI [--quick]"""

import random
import subprocess
import sys
import tempfile

import millerrabin

CLI = sys.argv[1]
QUICK = "--quick" in sys.argv  # the sanitizer build: smaller semiprimes
rng = random.Random(280)
home = tempfile.mkdtemp()
failures = []


def probable_prime(n):
    return millerrabin.probable_prime(n, rng, 25)


def prime_of_bits(bits):
    while True:
        p = rng.randrange(2 ** (bits - 1), 2 ** bits) | 1
        if probable_prime(p):
            return p


def several(bits):
    """A product of 3 to 6 primes of exactly `bits` bits, none above 72 bits."""
    while True:
        count = rng.randint(max(3, -(-bits // 72)), 6)
        cuts = sorted(rng.sample(range(8, bits - 8), count - 1))
        sizes = [b - a for a, b in zip([0] + cuts, cuts + [bits])]
        if min(sizes) < 6 or max(sizes) > 72:
            continue
        n = 1
        for s in sizes:
            n *= prime_of_bits(s)
        if n.bit_length() == bits:
            return n


def semiprime(bits):
    while True:
        n = prime_of_bits(bits // 2) * prime_of_bits(bits - bits // 2)
        if n.bit_length() == bits:
            return n


numbers = []
top = 176 if QUICK else 208
for bits in range(64, top + 1, 8):
    numbers += [semiprime(bits) for _ in range(2 if bits > 160 else 3)]
for bits in range(64, 281, 8):
    numbers += [several(bits) for _ in range(1 if QUICK else 2)]

r = subprocess.run([CLI, "--home", home, "factor", "--threads", "2"] + [str(n) for n in numbers],
                   capture_output=True, text=True, timeout=1800)
lines = r.stdout.split("\n")
if r.returncode != 0 or r.stderr or len(lines) != len(numbers) + 1 or lines[-1] != "":
    failures.append(f"status {r.returncode}, {len(lines) - 1} lines, stderr {r.stderr[:300]!r}")
for n, line in zip(numbers, lines):
    head = f"{n} = "
    if not line.startswith(head) or not line.endswith(" "):
        failures.append(f"{n}: line {line!r}")
        continue
    factors = [int(f) for f in line[len(head):-1].split(" * ")]
    product = 1
    for f in factors:
        product *= f
    if product != n:
        failures.append(f"{n} ({n.bit_length()} bits): the factors multiply to {product}")
    if factors != sorted(factors):
        failures.append(f"{n}: factors out of order")
    for f in factors:
        if not probable_prime(f):
            failures.append(f"{n} ({n.bit_length()} bits): {f} is not prime")

failed = {f.split(" ")[0].rstrip(":") for f in failures}
for f in failures:
    print("FAIL:", f)
print(f"{len(numbers) - len(failed & {str(n) for n in numbers})} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
