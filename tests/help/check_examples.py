#!/usr/bin/env python3
"""Runs every example of the shipped help through quorvanta-cli and compares the
result with the one the help states.

  check_examples.py CLI DATA_DIR

The help pages (DATA_DIR/Help/*.htm) mark each example row with data-cli, the
command line that gives its result; the graph help files (named by HelpForGraph
in each language file) write examples on lines of their own as
"formula = formula = ...", all giving the same value (at x = -2 alike to 15
digits or all without a value), or "formula, ...: no value"
("нет значения" in Russian). A page of the help is also what HelpIndex names."""

import html.parser
import pathlib
import re
import subprocess
import sys
import tempfile

cli, data = sys.argv[1], pathlib.Path(sys.argv[2])
home = tempfile.mkdtemp(prefix="qv-help-")
failures = []
checked = 0


def norm(text):
    return " ".join(text.split())


def run(args, language="Data\\english.lng", separator="."):
    p = subprocess.run([cli, "--home", home, "--language", language, "--decimal-separator", separator, *args],
                       capture_output=True, text=True)
    return p.returncode, p.stdout, p.stderr


class Rows(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.page = {}
        self.rows = []        # (attributes, [cell texts]) of the example rows
        self.current = None   # the cells of the example row being read
        self.cell = None

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "html":
            self.page = attrs
        elif tag == "tr":
            self.current = [] if "data-cli" in attrs else None
            if self.current is not None:
                self.rows.append((attrs, self.current))
        elif tag == "td" and self.current is not None:
            self.cell = ""

    def handle_endtag(self, tag):
        if tag == "td" and self.cell is not None:
            self.current.append(norm(self.cell))
            self.cell = None
        elif tag == "tr":
            self.current = None

    def handle_data(self, d):
        if self.cell is not None:
            self.cell += d


def check_page(path):
    global checked
    parser = Rows()
    parser.feed(path.read_text(encoding="utf-8"))
    language = parser.page.get("data-language")
    separator = parser.page.get("data-decimal-separator")
    if not language or not separator:
        failures.append(f"{path.name}: <html> names no data-language or data-decimal-separator")
        return
    if len(parser.rows) < 10:
        failures.append(f"{path.name}: only {len(parser.rows)} examples found")
    for attrs, cells in parser.rows:
        args = attrs["data-cli"].split()
        where = f"{path.name}: {attrs['data-cli']}"
        checked += 1
        # What the row shows as typed is what is run.
        for a in args[1:]:
            if not a.startswith("--") and a not in cells[0]:
                failures.append(f"{where}: the row does not show {a!r}: {cells[0]!r}")
        stated = cells[-1]
        status, out, err = run(args, language, separator)
        if "data-box" in attrs:
            stated = stated.split(": ", 1)[1]  # after "a box:"
            got = norm(err.splitlines()[0].split(": ", 1)[1]) if err.strip() else ""
            if status != 1 or got != stated:
                failures.append(f"{where}: want a box {stated!r}, got exit {status}, stderr {err.strip()!r}")
            continue
        lines = out.splitlines()
        got = None
        if "data-row" in attrs:
            for line in lines:
                title, _, value = line.partition("\t")
                if title == attrs["data-row"]:
                    got = value
                    break
        elif "data-line" in attrs:
            n = int(attrs["data-line"])
            got = lines[n - 1] if n <= len(lines) else None
        else:
            got = out
        if got is not None and "data-field" in attrs:
            fields = got.split("\t")
            k = int(attrs["data-field"])
            got = fields[k - 1] if k <= len(fields) else None
        if status != 0 or got is None or norm(got) != stated:
            failures.append(f"{where}: want {stated!r}, got exit {status}, {got!r} (stderr {err.strip()!r})")


EQUALITY = re.compile(r"^\S+( = \S+)+$")
NO_VALUE = re.compile(r"^(\S+(, \S+)*): (no value|нет значения)$")


def check_text_help(path):
    global checked
    found = 0
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        text = line.strip()
        where = f"{path.name}:{number}: {text}"
        if EQUALITY.match(text):
            found += 1
            parts = text.split(" = ")
            for x in ("0.5", "2"):
                values = []
                for part in parts:
                    checked += 1
                    status, out, err = run(["eval", part, "--x", x])
                    values.append(out.strip() if status == 0 else f"exit {status}: {out.strip()}")
                if len(set(values)) != 1 or values[0].startswith("exit"):
                    failures.append(f"{where}: at x = {x} the parts give {values}")
            # Below 0 too, where the parts may have no value, but all alike, and
            # a value only as far apart as the rounding of their steps.
            values = []
            for part in parts:
                checked += 1
                status, out, err = run(["eval", part, "--x", "-2"])
                values.append(float(out) if status == 0 else None)
            if not (all(v is None for v in values) or
                    (None not in values and all(abs(v - values[0]) <= 1e-12 * (1 + abs(values[0])) for v in values))):
                failures.append(f"{where}: at x = -2 the parts give {values}")
        elif m := NO_VALUE.match(text):
            found += 1
            for part in m.group(1).split(", "):
                checked += 1
                status, out, err = run(["eval", part, "--x", "0.5"])
                if status != 1 or out.strip() != "failure":
                    failures.append(f"{where}: {part} should have no value, got exit {status}: {out.strip()}")
    if found < 10:
        failures.append(f"{path.name}: only {found} examples found")


def language_text(lng, key):
    lines = lng.read_text(encoding="utf-8").splitlines()
    for i, line in enumerate(lines[1:-1], 1):
        if line.lower() == f"<{key.lower()}>":
            return lines[i + 1]
    return None


pages = sorted((data / "Help").glob("*.htm"))
for page in pages:
    check_page(page)
for lng in sorted((data / "Data").glob("*.lng")):
    index = language_text(lng, "HelpIndex")
    if index is None or not (data / index.replace("\\", "/")).is_file():
        failures.append(f"{lng.name}: HelpIndex names no shipped page: {index!r}")
    graph_help = language_text(lng, "HelpForGraph")
    if graph_help is None or not (data / "Data" / graph_help).is_file():
        failures.append(f"{lng.name}: HelpForGraph names no shipped file: {graph_help!r}")
    else:
        check_text_help(data / "Data" / graph_help)

for f in failures:
    print("FAIL", f)
print(f"{checked} example runs, {len(failures)} failures")
sys.exit(1 if failures or checked == 0 else 0)
