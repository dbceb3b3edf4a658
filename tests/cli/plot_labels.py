#!/usr/bin/env python3
"""The scale numbers of quorvanta-cli plot far from 0, read from the SVG and
the PDF (pdftotext -bbox of poppler-utils) and checked in exact arithmetic:
each number is the value of the grid line it stands at, to its digits; no text
stands twice on an axis; an axis out of view keeps its numbers along the
nearest edge; no two numbers' boxes touch. A centre too far for its step is
refused with a box.

Usage: plot_labels.py QUORVANTA_CLI
"""

import os
import re
import subprocess
import sys
import tempfile
from fractions import Fraction

CLI = sys.argv[1]
W, H = 640, 480
PT = Fraction(4, 3)  # pixels per PDF point (96 pixels an inch)
failures = []


def fail(what):
    failures.append(what)
    print("FAIL: " + what)


def field(text, sep):
    """A field's text as the cases write it: a decimal, or 10^n, or a*10^n."""
    text = text.replace(sep, ".")
    m = re.fullmatch(r"(-?)(?:([0-9.]+)\*)?10\^([0-9]+)", text)
    if m:
        v = Fraction(m.group(2) or 1) * Fraction(10) ** int(m.group(3))
        return -v if m.group(1) else v
    return Fraction(text)


def number(text, sep):
    """A number as the picture writes it: the value, and the unit of its last digit."""
    m = re.fullmatch(r"(-?)([0-9]+)(?:" + re.escape(sep) + r"([0-9]+))?(?:E(-?[0-9]+))?", text)
    if not m:
        return None
    whole, frac, exp = m.group(2), m.group(3) or "", int(m.group(4) or 0)
    unit = Fraction(10) ** (exp - len(frac))
    value = int(whole + frac) * unit
    return (-value if m.group(1) else value), unit


def env():
    e = dict(os.environ)
    for k in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
        e.pop(k, None)
    return e


def plot(home, sep, args, out):
    return subprocess.run([CLI, "--home", home, "--decimal-separator", sep, "plot", *args, "-o", out],
                          capture_output=True, text=True, env=env())


def svg_texts(path):
    body = open(path, encoding="utf-8").read()
    return [(int(x), int(y), t) for x, y, t in
            re.findall(r'<text[^>]* x="(-?\d+)" y="(-?\d+)"[^>]*\s*>([^<]*)</text>', body)]


def pdf_words(path):
    out = subprocess.run(["pdftotext", "-bbox", path, "-"], capture_output=True, text=True, check=True).stdout
    return [(float(a) * PT, float(b) * PT, float(c) * PT, float(d) * PT, t) for a, b, c, d, t in
            re.findall(r'<word xMin="(-?[\d.]+)" yMin="(-?[\d.]+)" xMax="(-?[\d.]+)" yMax="(-?[\d.]+)">([^<]*)</word>',
                       out)]


def check(home, work, name, sep, step, grid, cx, cy, ascent):
    svg, pdf = os.path.join(work, name + ".svg"), os.path.join(work, name + ".pdf")
    args = ["--step", step, "--stepline", grid, "--center", cx, cy]
    for out in (svg, pdf):
        r = plot(home, sep, args, out)
        if r.returncode != 0 or r.stderr:
            fail(f"{name}: plot {out} exit {r.returncode} {r.stderr!r}")
            return
    s, g, X, Y = (field(v, sep) for v in (step, grid, cx, cy))
    middle_row = (H + 1) // 2 if (H // 2) % 2 else H // 2  # H / 2 rounded, halves to even
    axes = {"x": [], "y": []}
    for left, base, text in svg_texts(svg):
        read = number(text, sep)
        if read is None:
            fail(f"{name}: {text!r} is no number")
            continue
        t, unit = read
        top = base - ascent
        # An x number stands 2 pixels right of its line, a y number 1 below it.
        at = {"x": (left - 2 - W // 2) * s + X, "y": (middle_row - (top - 1)) * s + Y}
        axis = None
        for a in ("x", "y"):
            k = round(at[a] / g)
            # The line is within a pixel and a half of where the column or row stands.
            if abs(at[a] - k * g) <= Fraction(3, 2) * abs(s) and abs(t - k * g) <= max(unit / 2, abs(s)):
                axis, v = a, k * g
                break
        if axis is None:
            fail(f"{name}: {text!r} at ({left}, {top}) is the value of no grid line there")
            continue
        axes[axis].append(text)
        if v.denominator == 1 and abs(v) < 10 ** 21:
            if t != v:
                fail(f"{name}: {text!r} is not the whole value {v}")
        else:
            if abs(t - v) > unit / 2:
                fail(f"{name}: {text!r} is not {float(v)!r} to its digits")
            if t != v and unit > g:
                fail(f"{name}: {text!r} does not tell lines {g} apart")
            digits = len(re.sub(r"^[-0]*", "", re.sub(r"E.*|\D", "", text.split("E")[0])))
            if t != v and digits < 15:
                fail(f"{name}: {text!r} rounded to fewer than 15 digits")
    for a, texts in axes.items():
        if len(texts) != len(set(texts)):
            fail(f"{name}: a text repeats on the {a} axis: {sorted(texts)}")
        if len(texts) < 2:
            fail(f"{name}: {len(texts)} numbers on the {a} axis")

    words = pdf_words(pdf)
    if sorted(w[4] for w in words) != sorted(axes["x"] + axes["y"]):
        fail(f"{name}: the PDF's words {sorted(w[4] for w in words)} are not the SVG's numbers {sorted(axes['x'] + axes['y'])}")
    for i, a in enumerate(words):
        for b in words[i + 1:]:
            if a[0] <= b[2] and b[0] <= a[2] and a[1] <= b[3] and b[1] <= a[3]:
                fail(f"{name}: {a[4]!r} and {b[4]!r} touch")
    # Where an axis is out of view its numbers stand along the nearest edge.
    x_axis_column = W // 2 - X / s
    x_axis_row = H / 2 + Y / s
    for left, top, right, bottom, text in words:
        if text in axes["y"]:
            if x_axis_column < 0 and left > 0.5:
                fail(f"{name}: y number {text!r} not on the left edge ({float(left)})")
            if x_axis_column > W and right < W - 1.5:
                fail(f"{name}: y number {text!r} not on the right edge ({float(right)})")
        if text in axes["x"]:
            if x_axis_row < 0 and top > 1.5:
                fail(f"{name}: x number {text!r} not on the top edge ({float(top)})")
            if x_axis_row > H and bottom < H - 1.5:
                fail(f"{name}: x number {text!r} not on the bottom edge ({float(bottom)})")


def main():
    with tempfile.TemporaryDirectory() as work:
        home = os.path.join(work, "home")
        # The first start's picture sets the font's ascent: the origin's "0" has its top at row 242.
        first = os.path.join(work, "first.svg")
        r = plot(home, ".", [], first)
        zero = [base for left, base, text in svg_texts(first) if text == "0" and left == 322]
        if r.returncode != 0 or len(zero) != 1:
            fail(f"first start: exit {r.returncode}, origin numbers {zero}")
            return
        ascent = zero[0] - 242
        cases = [
            # name, separator, step, grid step, centre x, centre y
            ("million", ".", "1", "20", "1000000", "0"),
            ("million-nano", ".", "0.000000001", "0.00000002", "1000000", "0"),
            ("million-nano-comma", ",", "0,000000001", "0,00000002", "1000000", "-1000000"),
            ("million-mirrored", ".", "-1", "20", "1000000", "0"),
            ("e15", ".", "1", "20", "10^15", "-10^15"),
            ("e17", ".", "1", "50", "10^17", "-10^17"),
            ("e17-right-bottom", ".", "1", "50", "-10^17", "10^17"),
            ("e300", ".", "10^290", "2*10^291", "10^300", "-10^300"),
        ]
        for case in cases:
            check(home, work, *case, ascent)

        # Neighbouring columns that the view cannot tell apart: a box, no picture.
        out = os.path.join(work, "far.svg")
        r = plot(home, ".", ["--step", "1", "--stepline", "20", "--center", "10^300", "0"], out)
        if r.returncode != 1 or not r.stderr.startswith("Error: The view is too far from 0 at this step"):
            fail(f"far view: exit {r.returncode}, {r.stderr!r}")
        elif svg_texts(out):
            fail("far view: numbers drawn")
        lang = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "Data", "russian.lng")
        r = subprocess.run([CLI, "--home", home, "--language", lang, "plot", "--step", "1", "--stepline", "20", "--center", "0",
                            "10^300", "-o", out], capture_output=True, text=True, env=env())
        if r.returncode != 1 or "Вид слишком далёк от 0" not in r.stderr:
            fail(f"far view in Russian: exit {r.returncode}, {r.stderr!r}")


main()
print(f"{len(failures)} failures")
sys.exit(1 if failures else 0)
