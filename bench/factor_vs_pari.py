#!/usr/bin/env python3
"""factor of balanced semiprimes beside PARI/GP's factor, CPU time a number.

    bench/factor_vs_pari.py [BUILD_DIR] [--runs N] [--sizes 80-bits,96-bits,...] [--no-gnu]

The numbers are the lists of bench/semiprimes/ (20 a size up to 160 bits, 5
above). Ours is `quorvanta-cli factor --threads 1`, PARI is `gp -q`, both run
as whole processes, interleaved (ours, PARI, ours, PARI, ...), and the CPU
time (user + system, the factoring child's included) comes from the kernel's
account of each finished process.

Up to 160 bits a number takes milliseconds, less than a process's start, so
each run factors the whole list (repeated to about a second of work) in one
process; a run on a list of one small number is taken off and the rest is
divided by the count: the CPU time a number, as a mean over the list. The
runs' medians are printed. From 60 digits on, each number is its own process
and the median over the numbers is printed, each number once per run. The
largest peak resident memory of our runs is printed for each size.

Last, unless --no-gnu, 10^5 random numbers below 2^64 on stdin beside GNU
factor (wall time, medians of the runs), the row that must not get slower.
"""

import os
import random
import statistics
import subprocess
import sys
import tempfile
import threading

HERE = os.path.dirname(os.path.abspath(__file__))


def cpu_of(argv, stdin_text):
    """CPU seconds (user + system, waited-for children included) and peak MB of one run."""
    with tempfile.TemporaryFile("w+") as f:
        f.write(stdin_text)
        f.flush()
        f.seek(0)
        p = subprocess.Popen(argv, stdin=f, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        _, status, usage = os.wait4(p.pid, 0)
        err = p.stderr.read().decode(errors="replace")
        p.stderr.close()
        p.returncode = os.waitstatus_to_exitcode(status)
    if p.returncode != 0:
        raise SystemExit(f"failed ({p.returncode}): {' '.join(argv)[:200]}\n{err[-500:]}")
    return usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024.0


def wall_of(argv, stdin_path):
    import time
    with open(stdin_path, "rb") as f:
        t = time.perf_counter()
        subprocess.run(argv, stdin=f, stdout=subprocess.DEVNULL, check=True)
        return time.perf_counter() - t


def ours_argv(cli, home):
    return [cli, "--home", home, "factor", "--threads", "1"]


def pari_input(numbers):
    return "".join(f"factor({n});\n" for n in numbers) + "quit\n"


PARI = ["gp", "-q", "-f", "-s", "1000000000"]


def small_size(name, numbers, cli, home, runs, results):
    # About a second of work a run: the list repeated.
    repeat = {"80-bits": 100, "96-bits": 50, "128-bits": 8, "160-bits": 1}.get(name, 1)
    work = numbers * repeat
    ours_text = "".join(f"{n}\n" for n in work)
    base_ours_text = f"{numbers[0]}\n"
    mine, theirs, peak = [], [], 0.0
    for _ in range(runs):
        t0, _ = cpu_of(ours_argv(cli, home), base_ours_text)
        t, mb = cpu_of(ours_argv(cli, home), ours_text)
        peak = max(peak, mb)
        mine.append((t - t0) / (len(work) - 1))
        p0, _ = cpu_of(PARI, pari_input(numbers[:1]))
        p, _ = cpu_of(PARI, pari_input(work))
        theirs.append((p - p0) / (len(work) - 1))
    results[name] = (statistics.median(mine), statistics.median(theirs), peak,
                     f"mean over {len(numbers)} numbers x {repeat}, median of {runs} runs")


def large_size(name, numbers, cli, home, runs, results):
    mine = {n: [] for n in numbers}
    theirs = {n: [] for n in numbers}
    peak = 0.0
    for _ in range(runs):
        for n in numbers:
            t, mb = cpu_of(ours_argv(cli, home) + [str(n)], "")
            peak = max(peak, mb)
            mine[n].append(t)
            p, _ = cpu_of(PARI, pari_input([n]))
            theirs[n].append(p)
    per_mine = [statistics.median(v) for v in mine.values()]
    per_theirs = [statistics.median(v) for v in theirs.values()]
    results[name] = (statistics.median(per_mine), statistics.median(per_theirs), peak,
                     f"median over {len(numbers)} numbers, {runs} run(s) each")


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    build = args[0] if args else "build/release"
    runs = 5
    if "--runs" in sys.argv:
        runs = int(sys.argv[sys.argv.index("--runs") + 1])
        args = [a for a in args if a != str(runs)]
    sizes = ["80-bits", "96-bits", "128-bits", "160-bits", "60-digits", "70-digits", "80-digits"]
    if "--sizes" in sys.argv:
        sizes = sys.argv[sys.argv.index("--sizes") + 1].split(",")
        args = [a for a in args if a not in sys.argv[sys.argv.index("--sizes") + 1]]
    cli = os.path.join(build, "cli", "quorvanta-cli")
    work = tempfile.mkdtemp()
    home = os.path.join(work, "home")
    os.mkdir(home)
    print(f"load average at the start: {os.getloadavg()}", flush=True)
    results = {}
    threads = []
    for name in sizes:
        with open(os.path.join(HERE, "semiprimes", f"{name}.txt")) as f:
            numbers = [int(line) for line in f if line.strip()]
        big = name.endswith("digits")
        job = large_size if big else small_size
        size_runs = 1 if name in ("70-digits", "80-digits") else runs
        t = threading.Thread(target=job, args=(name, numbers, cli, home, size_runs, results))
        threads.append((name, t))
    # The long sizes run beside the short ones: CPU time is each process's own.
    for name, t in threads:
        if name in ("70-digits", "80-digits"):
            t.start()
    for name, t in threads:
        if name not in ("70-digits", "80-digits"):
            t.start()
            t.join()
    for name, t in threads:
        t.join()
    for name in sizes:
        mine, theirs, peak, how = results[name]
        print(f"{name} semiprimes: ours {mine * 1000:.3f} ms, PARI {theirs * 1000:.3f} ms, "
              f"ratio {mine / theirs:.2f}; our peak {peak:.1f} MB ({how})", flush=True)

    if "--no-gnu" not in sys.argv:
        rng = random.Random(64)
        numbers = os.path.join(work, "numbers")
        with open(numbers, "w") as f:
            f.write("".join(f"{rng.randrange(2, 2 ** 64)}\n" for _ in range(100000)))
        mine, theirs = [], []
        for _ in range(runs):
            mine.append(wall_of([cli, "--home", home, "factor"], numbers))
            theirs.append(wall_of(["factor"], numbers))
        m, t = statistics.median(mine), statistics.median(theirs)
        print(f"10^5 random numbers below 2^64 (stdin): ours {m:.3f} s ({min(mine):.3f}-{max(mine):.3f}), "
              f"GNU factor {t:.3f} s ({min(theirs):.3f}-{max(theirs):.3f}), ratio {m / t:.2f}", flush=True)
    print(f"load average at the end: {os.getloadavg()}", flush=True)


if __name__ == "__main__":
    main()
