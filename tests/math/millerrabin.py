"""The Miller-Rabin test of the factorisation checks and the benchmark's
number lists: written here, so that no factoring program checks itself. The
bases come from rng, which the caller seeds, so that its numbers repeat."""


def probable_prime(n, rng, rounds):
    if n < 2:
        return False
    for p in (2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37):
        if n % p == 0:
            return n == p
    d, s = n - 1, 0
    while d % 2 == 0:
        d, s = d // 2, s + 1
    for _ in range(rounds):
        x = pow(rng.randrange(2, n - 1), d, n)
        if x in (1, n - 1):
            continue
        for _ in range(s - 1):
            x = x * x % n
            if x == n - 1:
                break
        else:
            return False
    return True
