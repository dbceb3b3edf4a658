#!/usr/bin/env python3
"""quorvanta-cli plot --smooth draws sin(x) through its true points: in every
column of a 640 x 480 picture the curve's ink-weighted row lies within 0.3
pixels of the true row. A curve rounded to whole rows (a staircase, however
antialiased between its points) is up to half a pixel off and fails.

    smooth_curve.py QUORVANTA_CLI

The ink of a pixel is how far its colour has gone from the background towards
the curve's. Grid and numbers are off; the axes are the one other thing drawn,
so the first view leaves out the columns where the curve meets an axis, and the
second, zoomed in on the top of the arc, has no axis near the curve at all and
counts every column.
"""

import math
import os
import subprocess
import sys
import tempfile

CONVERT = "/usr/bin/convert"  # an earlier convert on PATH may be something else
W, H = 640, 480
BACKGROUND = (0xC0, 0xC0, 0xC0)
CURVE = (0x00, 0x00, 0xFF)


def read_ppm(path):
    """Width, height and the rows of (r, g, b) of a binary PPM with 8-bit samples."""
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    assert fields[0] == b"P6" and int(fields[3]) == 255, fields
    w, h = int(fields[1]), int(fields[2])
    pixels = data[pos + 1:]
    return w, h, [[tuple(pixels[(y * w + x) * 3:(y * w + x) * 3 + 3]) for x in range(w)] for y in range(h)]


def ink(rgb):
    """The share of the curve's colour in a pixel, 0 for the background, 1 for the curve; 0 also for a
    colour that is no mixture of the two (the axes)."""
    d = [c - b for c, b in zip(CURVE, BACKGROUND)]
    v = [p - b for p, b in zip(rgb, BACKGROUND)]
    share = sum(a * b for a, b in zip(v, d)) / sum(a * a for a in d)
    off = math.sqrt(sum((p - share * q) ** 2 for p, q in zip(v, d)))
    return 0.0 if off > 12 else max(0.0, min(1.0, share))


def check(cli, home, work, name, step, cx, cy, skip_near_axes):
    png, ppm = os.path.join(work, name + ".png"), os.path.join(work, name + ".ppm")
    subprocess.run([cli, "--home", home, "--decimal-separator", ".", "plot", "--smooth", "--formula1", "sin(x)",
                    "--size", f"{W}x{H}", "--step", repr(step), "--center", repr(cx), repr(cy), "--no-lines",
                    "--numbers", "off", "-o", png], check=True, env={k: v for k, v in os.environ.items()
                                                                   if k not in ("DISPLAY", "WAYLAND_DISPLAY")})
    subprocess.run([CONVERT, png, ppm], check=True)
    w, h, rows = read_ppm(ppm)
    assert (w, h) == (W, H), (w, h)
    # The view: column c stands for x = (c - W div 2) step + cx, row r for
    # y = (row0 - r) step with row0 = H / 2 + cy / step rounded.
    row0 = H // 2 + round(cy / step)
    axis_column = round(W / 2 - cx / step)
    failures, checked, worst = [], 0, 0.0
    for c in range(W):
        true_row = row0 - math.sin((c - W // 2) * step + cx) / step
        if skip_near_axes and (abs(true_row - row0) < 3 or abs(c - axis_column) < 2):
            continue
        weights = [ink(rows[r][c]) for r in range(H)]
        total = sum(weights)
        if total < 0.5:
            failures.append(f"column {c}: no curve")
            continue
        row = sum(r * a for r, a in enumerate(weights)) / total
        checked += 1
        worst = max(worst, abs(row - true_row))
        if abs(row - true_row) > 0.3:
            failures.append(f"column {c}: ink at row {row:.3f}, true row {true_row:.3f}")
    print(f"{name}: {checked} columns, largest distance {worst:.3f} px")
    return failures, checked


def main():
    cli = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        home = os.path.join(work, "home")
        os.mkdir(home)
        # The first start's view: x from -6.4 to 6.38, two rows of ink at most a column.
        f, n = check(cli, home, work, "first-start", 0.02, 0.0, 0.0, True)
        failures += f
        if n < 580:
            failures.append(f"first-start: only {n} columns checked")
        # The arc near its top, five times closer and the axis 100 rows down: flat, where a
        # staircase is plainest.
        f, n = check(cli, home, work, "top-of-arc", 0.004, 1.5707963, 0.4, False)
        failures += f
        if n != W:
            failures.append(f"top-of-arc: {n} of {W} columns checked")
    for line in failures[:20]:
        print("FAIL:", line)
    print(f"{0 if failures else 1} passed, {1 if failures else 0} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
