#!/usr/bin/env bash
# Opens workbooks of quorvanta-cli export in LibreOffice Calc (headless), saves
# every sheet as CSV and compares the cells with the pages' own output: the same
# texts, numbers where the export writes numbers and text elsewhere. Run by hand
# (LibreOffice is large and not among the build's packages):
#   tests/export/check-libreoffice.sh build/cli/quorvanta-cli [--big]
# --big adds the divisors of [1, 1 100 000], which fill two sheets (minutes).
set -euo pipefail
cli="$(realpath "$1")"
big="${2:-}"
soffice="${SOFFICE:-soffice}"
command -v "$soffice" >/dev/null || { echo "check-libreoffice: $soffice not found (Debian: libreoffice-calc-nogui)" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/home" "$work/csv"
run() { "$cli" --home "$work/home" --decimal-separator , "$@"; }

run general 12 > "$work/general.txt"
run divisors 1 10 > "$work/divisors.txt" 2>/dev/null
run primes 1 100 --columns 9 > "$work/primes.txt" 2>/dev/null
run export general 12 -o "$work/general.xlsx"
run export divisors 1 10 -o "$work/divisors.xlsx"
run export primes 1 100 --columns 9 -o "$work/primes.xlsx"
books=("$work/general.xlsx" "$work/divisors.xlsx" "$work/primes.xlsx")
if [ "$big" = "--big" ]; then
    run divisors 1 1100000 > "$work/big.txt" 2>/dev/null
    run export divisors 1 1100000 -o "$work/big.xlsx"
    books+=("$work/big.xlsx")
fi

# Tab-separated UTF-8, every text cell quoted (so that numbers show as numbers),
# cells as shown, every sheet into a file of its own ("<book>-<sheet>.csv").
"$soffice" -env:UserInstallation="file://$work/profile" --headless --norestore \
    --convert-to 'csv:Text - txt - csv (StarCalc):9,34,76,1,,0,true,true,true,false,false,-1' \
    --outdir "$work/csv" "${books[@]}" >"$work/soffice.log" 2>&1 || { cat "$work/soffice.log" >&2; exit 1; }

python=/usr/bin/python3
[ -x "$python" ] || python=python3
"$python" - "$work" "$big" <<'PY'
import re, sys
from pathlib import Path

work = Path(sys.argv[1])
failures = []

def page(name):
    return [l.split("\t") for l in (work / name).read_text(encoding="utf-8").splitlines()]

def sheet(name):
    """Rows of a CSV sheet as (text, is_number) cells."""
    rows = []
    for line in (work / "csv" / name).read_text(encoding="utf-8").splitlines():
        cells = []
        for f in line.split("\t"):
            if f.startswith('"') and f.endswith('"') and len(f) >= 2:
                cells.append((f[1:-1].replace('""', '"'), False))
            else:
                cells.append((f, f != ""))
        rows.append(cells)
    return rows

def trim(cells):
    cells = list(cells)
    while cells and cells[-1] in ("", ("", False)):
        cells.pop()
    return cells

def compare(what, got_rows, want_rows, number_cols, first_row=1):
    for i, (got, want) in enumerate(zip(got_rows, want_rows)):
        got, want = trim(got), trim(want)
        texts = [t for t, _ in got]
        if texts != want:
            failures.append(f"{what} row {first_row + i}: {texts} is not {want}")
            continue
        for c, (t, num) in enumerate(got):
            should = c in number_cols and re.fullmatch(r"-?[1-9][0-9]{0,14}|0", t) is not None
            if t and num != should:
                failures.append(f"{what} row {first_row + i} column {c + 1}: {t!r} is {'a number' if num else 'text'}")
    if len(got_rows) != len(want_rows):
        failures.append(f"{what}: {len(got_rows)} rows, not {len(want_rows)}")

g = page("general.txt")
general = sheet("general-General.csv")
compare("General", general[:11], g[:11], {1})
# The base rows are digits of other bases: text.
compare("General", general[11:], [[""], ["In bases 2 to 36"]] + g[11:], set(), first_row=12)
compare("Divizors", sheet("divisors-Divizors.csv"), [["Number", "Divisors", "Count"]] + page("divisors.txt"), {0, 2})
compare("Simple", sheet("primes-Simple.csv"), page("primes.txt"), set(range(9)))
if sys.argv[2] == "--big":
    b = page("big.txt")
    head = [["Number", "Divisors", "Count"]]
    compare("Divizors (big)", sheet("big-Divizors.csv"), head + b[:1048575], {0, 2})
    compare("Divizors 2 (big)", sheet("big-Divizors 2.csv"), head + b[1048575:], {0, 2})

for f in failures[:50]:
    print("FAIL", f)
print(f"{len(failures)} failures")
sys.exit(1 if failures else 0)
PY
