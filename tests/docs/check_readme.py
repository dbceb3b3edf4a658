#!/usr/bin/env python3
"""Runs the command-line examples of README.md and compares each output with the
one written after its "#", under C.UTF-8 and under a comma locale.

  check_readme.py README CLI RUN_SH

An example is a line of the "Command line" section's code that starts with
quorvanta-cli (or build/release/cli/quorvanta-cli, the program ./run.sh builds);
output lines are joined by " / " and runs of blanks count as one."""

import os
import pathlib
import re
import subprocess
import sys
import tempfile

readme, cli, run_sh = pathlib.Path(sys.argv[1]), sys.argv[2], pathlib.Path(sys.argv[3])
BUILT = "build/release/cli/quorvanta-cli"
failures = []

section = readme.read_text(encoding="utf-8").split("## Command line", 1)
if len(section) < 2:
    sys.exit("README has no Command line section")
section = section[1].split("\n## ", 1)[0]
examples = []
in_code = False
for line in section.splitlines():
    if line.startswith("```"):
        in_code = not in_code
        continue
    if in_code and (line.startswith("quorvanta-cli ") or line.startswith(BUILT + " ")):
        m = re.match(r"^(.*?)\s+#\s+(.*)$", line)
        if not m:
            failures.append(f"states no result: {line}")
            continue
        examples.append((m.group(1), m.group(2)))

if len(examples) < 8:
    failures.append(f"only {len(examples)} examples found")
if not any(cmd.startswith(BUILT + " ") for cmd, _ in examples):
    failures.append(f"no example runs {BUILT}, the program ./run.sh leaves")
if not re.search(r"^cmake --build build/release .*quorvanta-cli", run_sh.read_text(), re.M):
    failures.append("run.sh does not build quorvanta-cli into build/release")


def norm(text):
    return " / ".join(" ".join(line.split()) for line in text.strip().splitlines())


work = tempfile.mkdtemp(prefix="qv-readme-")
# A comma locale of our own, so that the test needs no locale installed system-wide.
locales = os.path.join(work, "locales")
os.mkdir(locales)
made = subprocess.run(["localedef", "-i", "ru_RU", "-f", "UTF-8", os.path.join(locales, "ru_RU.UTF-8")],
                      capture_output=True, text=True)
if made.returncode not in (0, 1) or not os.path.isdir(os.path.join(locales, "ru_RU.UTF-8")):
    failures.append(f"cannot make a comma locale with localedef: {made.stderr.strip()}")

runs = 0
for name, env_extra in (("C.UTF-8", {"LC_ALL": "C.UTF-8"}),
                        ("ru_RU.UTF-8", {"LC_ALL": "ru_RU.UTF-8", "LOCPATH": locales})):
    home = os.path.join(work, "home-" + name)
    env = {k: v for k, v in os.environ.items() if not k.startswith("LC_") and k != "LANG"}
    env.update(env_extra, QV_CLI=cli, QV_HOME=home)
    # The comma locale really is one: the program's own reading of it says so.
    if name != "C.UTF-8":
        probe = subprocess.run([cli, "--home", home, "eval", "1/4"], capture_output=True, text=True, env=env)
        if probe.stdout.strip() != "0,25":
            failures.append(f"{name} is not a comma locale here: 1/4 gives {probe.stdout.strip()!r}")
    for cmd, stated in examples:
        line = "quorvanta-cli " + cmd[len(BUILT) + 1:] if cmd.startswith(BUILT + " ") else cmd
        script = 'quorvanta-cli() { "$QV_CLI" --home "$QV_HOME" "$@"; }\nset -o pipefail\n' + line
        p = subprocess.run(["bash", "-c", script], capture_output=True, text=True, env=env)
        runs += 1
        if p.returncode != 0 or norm(p.stdout) != norm(stated):
            failures.append(f"{name}: {cmd}\n    want {norm(stated)!r}\n    got  exit {p.returncode}: "
                            f"{norm(p.stdout)!r} {p.stderr.strip()!r}")

for f in failures:
    print("FAIL", f)
print(f"{len(examples)} examples, {runs} runs, {len(failures)} failures")
sys.exit(1 if failures or runs == 0 else 0)
