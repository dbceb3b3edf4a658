#!/usr/bin/env python3
"""Writes the balanced semiprimes of the factorisation benchmark, one file a
size: two primes of half the size each, from a fixed seed, so that every run
works on the same numbers. 20 numbers a size up to 160 bits, 5 above.
    bench/semiprimes/make_lists.py   (rewrites the lists beside it)"""

import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "math"))
import millerrabin  # noqa: E402


def probable_prime(n, rng):
    return millerrabin.probable_prime(n, rng, 30)


def prime_between(lo, hi, rng):
    while True:
        p = rng.randrange(lo, hi) | 1
        if probable_prime(p, rng):
            return p


def by_bits(bits, rng):
    while True:
        h = bits // 2
        n = prime_between(2 ** (h - 1), 2 ** h, rng) * prime_between(2 ** (bits - h - 1), 2 ** (bits - h), rng)
        if n.bit_length() == bits:
            return n


def by_digits(digits, rng):
    while True:
        h = digits // 2
        n = prime_between(10 ** (h - 1), 10 ** h, rng) * prime_between(10 ** (digits - h - 1), 10 ** (digits - h), rng)
        if len(str(n)) == digits:
            return n


def main():
    rng = random.Random(38)
    for bits in (80, 96, 128, 160):
        with open(os.path.join(HERE, f"{bits}-bits.txt"), "w") as f:
            f.write("".join(f"{by_bits(bits, rng)}\n" for _ in range(20)))
    for digits in (60, 70, 80):
        with open(os.path.join(HERE, f"{digits}-digits.txt"), "w") as f:
            f.write("".join(f"{by_digits(digits, rng)}\n" for _ in range(5)))


if __name__ == "__main__":
    main()
