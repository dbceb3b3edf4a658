#!/usr/bin/env python3
"""The primes and divisors tables beyond 2^32 and on every core, next to their peers.

    bench/wide_tables.py [BUILD_DIR] [--rounds N] [--quick]

BUILD_DIR is a Release build (default build/release) with quorvanta-cli,
bench/peak_run and bench/divisors_trial_plain. Each row runs interleaved, ours
then the peer's, N rounds (default 5; --quick: 3), output to /dev/null: the
median and min-max wall time of each side, peak resident memory and CPU time
(user + system) of one more run of each side from `/usr/bin/time -v`. The load
average is printed before and after, as the machine may be shared.
"""

import datetime
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import side_by_side as sbs  # noqa: E402


def time_v(argv):
    """Peak resident memory in MB and CPU seconds of one run, from /usr/bin/time -v."""
    with open(os.devnull, "wb") as devnull:
        p = subprocess.run(["/usr/bin/time", "-v"] + argv, stdout=devnull, stderr=subprocess.PIPE)
    err = p.stderr.decode(errors="replace")
    kb = re.search(r"Maximum resident set size \(kbytes\): (\d+)", err)
    user = re.search(r"User time \(seconds\): ([\d.]+)", err)
    system = re.search(r"System time \(seconds\): ([\d.]+)", err)
    cpu = float(user.group(1)) + float(system.group(1)) if user and system else float("nan")
    return (int(kb.group(1)) / 1024.0 if kb else float("nan")), cpu


def main():
    argv = sys.argv[1:]
    rounds = 3 if "--quick" in argv else 5
    if "--rounds" in argv:
        rounds = max(3, int(argv[argv.index("--rounds") + 1]))
        del argv[argv.index("--rounds"):argv.index("--rounds") + 2]
    args = [a for a in argv if not a.startswith("--")]
    build = args[0] if args else "build/release"
    cli = os.path.join(build, "cli", "quorvanta-cli")
    sbs.PEAK_RUN = os.path.join(build, "bench", "peak_run")
    plain = os.path.join(build, "bench", "divisors_trial_plain")
    home = tempfile.mkdtemp(prefix="quorvanta-bench-")
    sbs.RESULT = os.path.join(home, "result")
    q = [cli, "--home", home]
    sbs.run(q + ["factor", "1"])  # fills the home folder before anything is timed
    ps = shutil.which("primesieve") or "primesieve"
    rows = [
        ("`primes 1000000000000 1010000000000 --count`", q + ["primes", "1000000000000", "1010000000000", "--count"],
         [ps, "1000000000000", "1010000000000", "-c", "-t1", "-q"], "`primesieve 1e12 1.01e12 -c -t1`", "1.0 × peer"),
        ("`primes 1000000000000000000 1000000001000000000 --count`",
         q + ["primes", "1000000000000000000", "1000000001000000000", "--count"],
         [ps, "1000000000000000000", "1000000001000000000", "-c", "-t1", "-q"], "`primesieve 1e18 1e18+1e9 -c -t1`",
         "1.0 × peer"),
        ("`primes 1 100000000000 --count --threads 0`", q + ["primes", "1", "100000000000", "--count", "--threads", "0"],
         [ps, "100000000000", "-c", "-q"], "`primesieve 1e11 -c` (all its threads)", "1.0 × peer"),
        ("`primes 1000000000000 1001000000000` (printed)", q + ["primes", "1000000000000", "1001000000000"],
         [ps, "1000000000000", "1001000000000", "-p", "-t1"], "`primesieve 1e12 1.001e12 -p -t1`", "0.5 × peer"),
        ("`divisors 1000000000000 1000001000000`", q + ["divisors", "1000000000000", "1000001000000"],
         [plain, "1000000000000", "1000001000000"], "`divisors_trial_plain` (bench/)", "0.5 × peer"),
    ]
    if "--quick" in argv:
        rows = [r for r in rows if "1001000000000" not in r[0] and "100000000000 " not in r[0]]

    print(f"Machine: {sbs.machine()}; {datetime.datetime.now(datetime.timezone.utc):%Y-%m-%d %H:%M} UTC; "
          f"{rounds} interleaved rounds; output to /dev/null")
    print()
    print("| command | ours: median (min–max) | ours: peak, CPU | peer | peer: median (min–max) | peer: peak, CPU "
          "| ratio of medians | target |")
    print("|---|---|---|---|---|---|---|---|")
    for name, ours, peer, peer_name, target in rows:
        mine, theirs = [], []
        for _ in range(rounds):
            mine.append(sbs.run(ours)[0])
            theirs.append(sbs.run(peer)[0])
        my_peak, my_cpu = time_v(ours)
        their_peak, their_cpu = time_v(peer)
        ratio = statistics.median(mine) / statistics.median(theirs)
        print(f"| {name} | {sbs.span(mine)} | {my_peak:.1f} MB, {my_cpu:.2f} s | {peer_name} | {sbs.span(theirs)} "
              f"| {their_peak:.1f} MB, {their_cpu:.2f} s | {ratio:.2f} × | {target}, 64 MB |", flush=True)
    print()
    # Ctrl+C is Stop: the time from the signal to the end of the process, 15 threads at work.
    for args in (["1000000000000000000", "1100000000000000000", "--count"], ["1", "10000000000000"],
                 ["18446744000000000000", "18446744073709551615", "--count"]):
        lags = []
        for _ in range(rounds):
            with open(os.devnull, "wb") as devnull:
                p = subprocess.Popen(q + ["primes"] + args + ["--threads", "15"], stdout=devnull,
                                     stderr=subprocess.DEVNULL)
                time.sleep(2)
                start = time.monotonic()
                p.send_signal(signal.SIGINT)
                p.wait()
                lags.append(time.monotonic() - start)
        print(f"Stop of `primes {' '.join(args)} --threads 15` after 2 s: exit {statistics.median(lags) * 1000:.0f} ms "
              f"after the signal (median of {rounds}; {min(lags) * 1000:.0f}–{max(lags) * 1000:.0f} ms)")
    print()
    print(f"Load average at the end: {os.getloadavg()[0]:.1f}")
    shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    main()
