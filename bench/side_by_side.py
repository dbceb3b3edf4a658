#!/usr/bin/env python3
"""Whole-process figures of quorvanta-cli next to the tools it is measured against.

    bench/side_by_side.py [BUILD_DIR] [--quick] [--rounds N]

BUILD_DIR is a Release build (default build/release) with quorvanta-cli,
bench/peak_run, bench/divisor_sieve_plain and, where libmuparser-dev was found,
bench/muparser_range. Each comparison runs interleaved, ours then the peer's,
N rounds (default 7, at least 5), output to /dev/null; the wall time of every
run comes from peak_run (fork to exit), and the table gives the median and the
min-max of each side. Peak resident memory is what `/usr/bin/time -v` reports
as "Maximum resident set size" for one more run of each side. The machine and
the date head the table, which is printed as Markdown for bench/README.md.
--quick runs 5 rounds and leaves out the 2^31 listing.
"""

import datetime
import os
import random
import re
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
    """Seconds, exit status, stderr and peak resident memory (MB) of one run of argv, timed by peak_run."""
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
    return float(seconds), int(status), err, int(kb) / 1024.0


def peak_memory(argv, stdin_path=None):
    """Maximum resident set size in MB of one run, as /usr/bin/time -v reports it."""
    stdin = open(stdin_path, "rb") if stdin_path else subprocess.DEVNULL
    with open(os.devnull, "wb") as devnull:
        p = subprocess.run(["/usr/bin/time", "-v"] + argv, stdin=stdin, stdout=devnull, stderr=subprocess.PIPE)
    if stdin_path:
        stdin.close()
    m = re.search(r"Maximum resident set size \(kbytes\): (\d+)", p.stderr.decode(errors="replace"))
    return int(m.group(1)) / 1024.0 if m else float("nan")


def machine():
    model = "unknown CPU"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    load = os.getloadavg()[0]
    return f"{model}, {os.cpu_count()} cores, load average {load:.1f} at the start"


def span(times):
    return f"{statistics.median(times):.4f} s ({min(times):.4f}–{max(times):.4f})"


def main():
    argv = sys.argv[1:]
    quick = "--quick" in argv
    rounds = 5 if quick else 7
    if "--rounds" in argv:
        rounds = max(5, int(argv[argv.index("--rounds") + 1]))
        del argv[argv.index("--rounds"):argv.index("--rounds") + 2]
    args = [a for a in argv if not a.startswith("--")]
    build = args[0] if args else "build/release"
    global PEAK_RUN, RESULT
    cli = os.path.join(build, "cli", "quorvanta-cli")
    PEAK_RUN = os.path.join(build, "bench", "peak_run")
    plain = os.path.join(build, "bench", "divisor_sieve_plain")
    muparser = os.path.join(build, "bench", "muparser_range")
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
    formula = "2*sin(x)+abs(x-1)*x^2/3"
    rows = [
        # name, ours, peer (None when missing), peer's name, stdin, target
        ("`gcd 12 18`", q + ["gcd", "12", "18"], [factor, "12"] if factor else None, "GNU `factor 12`",
         None, "2 × peer, 6 MB"),
        (f"`eval '{formula}' --x-range -5 5 0.00001` (10^6 lines)",
         q + ["--decimal-separator", ".", "eval", formula, "--x-range", "-5", "5", "0.00001"],
         [muparser, formula, "-5", "5", "0.00001"] if os.path.exists(muparser) else None,
         "`muparser_range` (muparser, printf)", None, "1.0 × peer"),
        ("`primes 1 2147483647 --count`", q + ["primes", "1", "2147483647", "--count"],
         [primesieve, "2147483647", "-c", "-t1", "-q"] if primesieve else None, "`primesieve 2147483647 -c -t1`",
         None, "1.3 × peer"),
        ("`primes 1 100000000`", q + ["primes", "1", "100000000"],
         [primesieve, "1e8", "-p", "-t1"] if primesieve else None, "`primesieve 1e8 -p -t1`", None,
         "1.3 × peer"),
        ("`divisors 1 1000000`", q + ["divisors", "1", "1000000"], [plain, "1", "1000000"],
         "`divisor_sieve_plain 1 1000000`", None, "1.5 × peer"),
        ("`factor` of 10^5 random numbers < 2^31 on stdin", q + ["factor"], [factor] if factor else None,
         "GNU `factor`", numbers, "2 × peer"),
    ]
    if not quick:
        rows.append(("`primes 1 2147483647`", q + ["primes", "1", "2147483647"],
                     [primesieve, "2147483647", "-p", "-t1"] if primesieve else None,
                     "`primesieve 2147483647 -p -t1`", None, "1.5 × peer, 600 MB"))

    print(f"Machine: {machine()}; {datetime.datetime.now(datetime.timezone.utc):%Y-%m-%d %H:%M} UTC; "
          f"{rounds} interleaved rounds; output to /dev/null")
    print()
    print("| command | ours: median (min–max) | ours: peak | peer | peer: median (min–max) | peer: peak "
          "| ratio of medians | target |")
    print("|---|---|---|---|---|---|---|---|")
    for name, ours, peer, peer_name, stdin_path, target in rows:
        mine, theirs = [], []
        for _ in range(rounds):
            mine.append(run(ours, stdin_path)[0])
            if peer:
                theirs.append(run(peer, stdin_path)[0])
        m = peak_memory(ours, stdin_path)
        if peer:
            pm = peak_memory(peer, stdin_path)
            ratio = statistics.median(mine) / statistics.median(theirs)
            print(f"| {name} | {span(mine)} | {m:.1f} MB | {peer_name} | {span(theirs)} | {pm:.1f} MB "
                  f"| {ratio:.2f} × | {target} |", flush=True)
        else:
            print(f"| {name} | {span(mine)} | {m:.1f} MB | {peer_name}: not installed | | | | {target} |",
                  flush=True)
    # Constant memory for any range: a run of hours over the unsigned range, stopped by Ctrl+C.
    wait = 1.0 if quick else 5.0
    seconds, status, err, rss = run(q + ["divisors", "-5", "5"], interrupt_after=wait)
    print()
    print(f"`divisors -5 5`, Ctrl+C after {wait:g} s: {seconds:.2f} s, {rss:.1f} MB (wait4's peak), exit {status}, "
          f"stderr: {err}")
    shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    main()
