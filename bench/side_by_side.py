#!/usr/bin/env python3
"""Whole-process figures of quorvanta-cli next to the tools it is measured against.

    bench/side_by_side.py [BUILD_DIR] [--quick]

BUILD_DIR is a Release build (default build/release) with quorvanta-cli and
bench/divisor_sieve_plain. Each command runs several times with its output to
/dev/null; the median wall time and the largest peak resident memory are
printed, with the ratio to the reference. primesieve (Debian's primesieve-bin)
and coreutils' factor are the references; a row whose reference is missing
says so. --quick runs each command once and leaves out the 2^31 ranges.
"""

import os
import random
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time


PEAK_RUN = None
RESULT = None


def run(argv, stdin_path=None, interrupt_after=None):
    """Seconds, peak resident memory (MB), exit status and stderr of one run of argv."""
    stdin = open(stdin_path, "rb") if stdin_path else subprocess.DEVNULL
    with open(os.devnull, "wb") as devnull:
        p = subprocess.Popen([PEAK_RUN, RESULT] + argv, stdin=stdin, stdout=devnull, stderr=subprocess.PIPE)
        if interrupt_after is not None:
            time.sleep(interrupt_after)
            p.send_signal(signal.SIGINT)  # peak_run passes it on
        err = p.communicate()[1].decode(errors="replace").strip()
    if stdin_path:
        stdin.close()
    with open(RESULT) as f:
        seconds, kb, status = f.read().split()
    return float(seconds), int(kb) / 1024.0, int(status), err


def measure(argv, repeat, stdin_path=None):
    times, peak = [], 0.0
    for _ in range(repeat):
        seconds, rss, _, _ = run(argv, stdin_path)
        times.append(seconds)
        peak = max(peak, rss)
    return statistics.median(times), peak


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    quick = "--quick" in sys.argv
    build = args[0] if args else "build/release"
    global PEAK_RUN, RESULT
    cli = os.path.join(build, "cli", "quorvanta-cli")
    PEAK_RUN = os.path.join(build, "bench", "peak_run")
    plain = os.path.join(build, "bench", "divisor_sieve_plain")
    home = tempfile.mkdtemp(prefix="quorvanta-bench-")
    q = [cli, "--home", home]
    RESULT = os.path.join(home, "result")
    numbers = os.path.join(home, "numbers.txt")
    rng = random.Random(11)
    with open(numbers, "w") as f:
        f.write("\n".join(str(rng.randrange(2 ** 31)) for _ in range(100000)) + "\n")
    run(q + ["factor", "1"])  # fills the home folder before anything is timed

    primesieve = shutil.which("primesieve")
    factor = shutil.which("factor")
    rows = [
        ("primes 1 100000000", q + ["primes", "1", "100000000"],
         [primesieve, "1e8", "-p", "-t1"] if primesieve else None, None, "1.3 x primesieve", 5),
        ("divisors 1 1000000", q + ["divisors", "1", "1000000"], [plain, "1", "1000000"], None,
         "1.5 x plain sieve", 5),
        ("factor of 10^5 random numbers < 2^31", q + ["factor"], [factor] if factor else None, numbers,
         "2 x GNU factor", 5),
    ]
    if not quick:
        rows.append(("primes 1 2147483647", q + ["primes", "1", "2147483647"],
                     [primesieve, "2147483647", "-p", "-t1"] if primesieve else None, None,
                     "1.5 x primesieve, 600 MB", 3))
    print(f"{'command':40} {'ours':>10} {'peak':>9} {'reference':>10} {'peak':>9} {'ratio':>7}   target")
    for name, ours, ref, stdin_path, target, repeat in rows:
        repeat = 1 if quick else repeat
        t, m = measure(ours, repeat, stdin_path)
        if ref:
            rt, rm = measure(ref, repeat, stdin_path)
            print(f"{name:40} {t:9.3f}s {m:7.1f}MB {rt:9.3f}s {rm:7.1f}MB {t / rt:6.2f}x   {target}")
        else:
            print(f"{name:40} {t:9.3f}s {m:7.1f}MB {'(no reference installed)':>28}   {target}")
    # Constant memory for any range: a run of hours over the unsigned range, stopped by Ctrl+C.
    seconds, rss, status, err = run(q + ["divisors", "-5", "5"], interrupt_after=1.0 if quick else 5.0)
    print(f"{'divisors -5 5, Ctrl+C after ' + ('1' if quick else '5') + ' s':40} {seconds:9.3f}s {rss:7.1f}MB"
          f"   exit {status}: {err}")
    shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    main()
