#!/usr/bin/env python3
"""SVG and PDF pictures of sin(x) at 4000 x 3000 beside gnuplot's svg and pdfcairo terminals.

    bench/vector_vs_gnuplot.py [BUILD_DIR] [--rounds N] [--quick]

BUILD_DIR is a Release build (default build/release) with quorvanta-cli. Ours is
`quorvanta-cli plot --size 4000x3000 --formula1 sin(x) -o FILE` (x from -40 to
40 and y from -30 to 30 at the first start's step 0.02, grid every unit, numbers
beside the axes), plain and with --smooth; gnuplot draws the same ranges with
`set samples 4000; plot sin(x)` on `svg size 4000,3000` and on `pdfcairo size
4000/96.0,3000/96.0` (inches: the page of our PDF, 3000 x 2250 points). Each row
runs interleaved, ours then gnuplot's, N rounds (default 11, --quick 3), output
to a temporary folder; the wall time of every run is taken around the whole
process and the table gives medians with min-max. Peak resident memory is what
`/usr/bin/time -v` reports for one more run of each side, and the file sizes
are those of the last run. Printed as Markdown for bench/README.md.
"""

import datetime
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from side_by_side import machine  # noqa: E402

RANGES = "set xrange [-40:40]; set yrange [-30:30]; set samples 4000"
GNUPLOT_TERMINALS = {"svg": "svg size 4000,3000", "pdf": "pdfcairo size 4000/96.0,3000/96.0"}


def wall(argv):
    t = time.perf_counter()
    subprocess.run(argv, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - t


def peak_memory(argv):
    """Maximum resident set size in MB of one run, as /usr/bin/time -v reports it."""
    p = subprocess.run(["/usr/bin/time", "-v"] + argv, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    m = re.search(r"Maximum resident set size \(kbytes\): (\d+)", p.stderr.decode(errors="replace"))
    return int(m.group(1)) / 1024.0 if m else float("nan")


def span(times):
    return f"{statistics.median(times) * 1000:.1f} ms ({min(times) * 1000:.1f}–{max(times) * 1000:.1f})"


def size(path):
    n = os.path.getsize(path)
    return f"{n / 1024:.0f} KB" if n < 1024 * 1024 else f"{n / 1024 / 1024:.1f} MB"


def main():
    args = sys.argv[1:]
    rounds = 3 if "--quick" in args else 11
    if "--rounds" in args:
        rounds = int(args[args.index("--rounds") + 1])
        del args[args.index("--rounds"):args.index("--rounds") + 2]
    args = [a for a in args if not a.startswith("--")]
    build = args[0] if args else "build/release"
    cli = os.path.join(build, "cli", "quorvanta-cli")
    gnuplot = shutil.which("gnuplot")
    if not gnuplot:
        print("gnuplot is not installed (Debian's gnuplot-nox): our side only")
    work = tempfile.mkdtemp()
    home = os.path.join(work, "home")
    os.mkdir(home)
    env_free = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    os.environ.clear()
    os.environ.update(env_free)
    print(f"Machine: {machine()}; {datetime.datetime.utcnow():%Y-%m-%d %H:%M} UTC; {rounds} interleaved rounds")
    print()
    print("| picture | ours: median (min–max) | ours: peak | ours: file | gnuplot: median (min–max) "
          "| gnuplot: peak | gnuplot: file | ratio of medians | target |")
    print("|---|---|---|---|---|---|---|---|---|")
    try:
        for fmt in ("svg", "pdf"):
            for smooth in (False, True):
                ours_file = os.path.join(work, f"ours.{fmt}")
                theirs_file = os.path.join(work, f"gnuplot.{fmt}")
                ours = [cli, "--home", home, "plot", "--size", "4000x3000", "--formula1", "sin(x)"]
                ours += (["--smooth"] if smooth else []) + ["-o", ours_file]
                theirs = [gnuplot or "gnuplot", "-e",
                          f"set terminal {GNUPLOT_TERMINALS[fmt]}; set output '{theirs_file}'; {RANGES}; plot sin(x)"]
                mine, peer = [], []
                for _ in range(rounds):
                    mine.append(wall(ours))
                    if gnuplot:
                        peer.append(wall(theirs))
                name = f"{fmt.upper()} 4000 × 3000, sin(x)" + (", --smooth" if smooth else "")
                row = [name, span(mine), f"{peak_memory(ours):.1f} MB", size(ours_file)]
                if gnuplot:
                    ratio = statistics.median(mine) / statistics.median(peer)
                    row += [span(peer), f"{peak_memory(theirs):.1f} MB", size(theirs_file), f"{ratio:.2f} ×"]
                else:
                    row += ["", "", "", ""]
                row.append(f"≤ 2 × gnuplot {'svg' if fmt == 'svg' else 'pdfcairo'}, file under 1 MB")
                print("| " + " | ".join(row) + " |", flush=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
