"""Reads the workbooks written by check-workbooks.sh and checks their layout,
their cells and the type of every cell (numbers as numbers, lists as text)."""

import re
import sys
import zipfile
from pathlib import Path

import openpyxl

work = Path(sys.argv[1])
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)


def lines(name):
    return [l.split("\t") for l in (work / name).read_text(encoding="utf-8").splitlines()]


def sheet_rows(ws, max_row=None, max_col=None):
    return [list(r) for r in ws.iter_rows(min_row=1, max_row=max_row or ws.max_row,
                                          max_col=max_col or ws.max_column, values_only=True)]


def as_grid(value):
    """The cell as the grid showed it; None for a blank cell."""
    if value is None:
        return ""
    return str(value)


def expect_row(where, got, want, number_cols):
    check([as_grid(v) for v in got] == want, f"{where}: {got} is not {want}")
    for c, v in enumerate(got):
        if v is None:
            continue
        if c in number_cols and re.fullmatch(r"-?[1-9][0-9]{0,14}|0", str(v)):
            check(isinstance(v, int), f"{where} column {c + 1}: {v!r} should be a number")
        else:
            check(isinstance(v, str), f"{where} column {c + 1}: {v!r} should be text")


# General: grid 1 in rows 1-11, row 12 empty, the caption in A13, grid 2 in rows 14-48.
def check_general(name, page_lines=None):
    wb = openpyxl.load_workbook(work / name)
    check(wb.sheetnames == ["General"], f"{name}: sheets {wb.sheetnames}")
    ws = wb["General"]
    check((ws.max_row, ws.max_column) == (48, 2), f"{name}: size {ws.max_row}x{ws.max_column}")
    rows = sheet_rows(ws, 48, 2)
    check(rows[11] == [None, None], f"{name}: row 12 {rows[11]}")
    check(rows[12] == ["In bases 2 to 36", None], f"{name}: row 13 {rows[12]}")
    if page_lines:
        for r in range(11):
            expect_row(f"{name} row {r + 1}", rows[r], page_lines[r], {1})
        for r in range(35):
            expect_row(f"{name} row {r + 14}", rows[13 + r], page_lines[11 + r], set())
    return rows


rows = check_general("general.xlsx", lines("general.txt"))
check(rows[0] == ["Number", 12] and rows[3] == ["Number of divisors", 6], f"general: numbers {rows[0]} {rows[3]}")
check(rows[2] == ["Divisors", "1, 2, 3, 4, 6, 12"], f"general: the divisor list {rows[2]}")
check(rows[8] == ["Square root", "3,46410161513775"], f"general: square root {rows[8]}")
check(rows[13] == ["2", "1100"], f"general: base 2 row {rows[13]}")
rows = check_general("general-negative.xlsx")
check(rows[0] == ["Number", -2147483647], f"general-negative: {rows[0]}")
check(rows[1] == ["+/-", "-"], f"general-negative: {rows[1]}")

# Divizors: the title row, then the grid, columns A and C numbers.
wb = openpyxl.load_workbook(work / "divisors.xlsx")
check(wb.sheetnames == ["Divizors"], f"divisors: sheets {wb.sheetnames}")
ws = wb["Divizors"]
rows = sheet_rows(ws, 11, 3)
check((ws.max_row, ws.max_column) == (11, 3), f"divisors: size {ws.max_row}x{ws.max_column}")
expect_row("divisors row 1", rows[0], ["Number", "Divisors", "Count"], set())
for r, want in enumerate(lines("divisors.txt")):
    expect_row(f"divisors row {r + 2}", rows[r + 1], want, {0, 2})
check(rows[1] == [1, "1", 1] and rows[9] == [9, "1, 3, 9", 3], f"divisors: {rows[1]} {rows[9]}")

# Divizors right after a clear: 5 rows, the titles in row 1 and nothing below.
wb = openpyxl.load_workbook(work / "divizors-cleared.xlsx")
ws = wb["Divizors"]
check(ws.max_row == 1 and ws.max_column == 3, f"cleared: size {ws.max_row}x{ws.max_column}")
rows = sheet_rows(ws, 5, 3)
check(rows[0] == ["Number", "Divisors", "Count"], f"cleared: row 1 {rows[0]}")
check(all(v is None for r in rows[1:] for v in r), f"cleared: rows 2-5 {rows[1:]}")

# Simple: nine columns after two were added, every prime a number.
for name, page in (("primes-9.xlsx", "primes-9.txt"), ("simple-9.xlsx", "primes-9.txt")):
    wb = openpyxl.load_workbook(work / name)
    check(wb.sheetnames == ["Simple"], f"{name}: sheets {wb.sheetnames}")
    ws = wb["Simple"]
    check((ws.max_row, ws.max_column) == (3, 9), f"{name}: size {ws.max_row}x{ws.max_column}")
    rows = sheet_rows(ws, 3, 9)
    for r, want in enumerate(lines(page)):
        expect_row(f"{name} row {r + 1}", rows[r], want, set(range(9)))
    check(rows[0][8] == 23 and rows[2][6] == 97, f"{name}: {rows[0]} {rows[2]}")

# Over 1 048 576 rows: a full first sheet and a second one headed by the titles.
big = work / "divisors-big.xlsx"
wb = openpyxl.load_workbook(big, read_only=True)
check(wb.sheetnames == ["Divizors", "Divizors 2"], f"big: sheets {wb.sheetnames}")
first = [list(r) for r in wb["Divizors"].iter_rows(max_row=3, values_only=True)]
check(first == [["Number", "Divisors", "Count"], [1, "1", 1], [2, "1, 2", 2]], f"big: first rows {first}")
second = [list(r) for r in wb["Divizors 2"].iter_rows(values_only=True)]
check(len(second) == 1 + 1100000 - 1048575, f"big: second sheet has {len(second)} rows")
check(second[0] == ["Number", "Divisors", "Count"], f"big: second sheet head {second[0]}")
check(second[1][0] == 1048576 and second[1][2] == 21, f"big: second sheet row 2 {second[1]}")
check([r[0] for r in second[1:]] == list(range(1048576, 1100001)), "big: second sheet numbers")
wb.close()
# The full sheet is checked in its XML: openpyxl takes half a minute for it.
xml = zipfile.ZipFile(big).read("xl/worksheets/sheet1.xml").decode("utf-8")
check('<dimension ref="A1:C1048576"/>' in xml, "big: first sheet's dimension")
numbers = re.findall(r'<c r="A(\d+)"><v>(\d+)</v>', xml)
check(len(numbers) == 1048575, f"big: {len(numbers)} numbers on the first sheet")
check(all(int(r) == int(v) + 1 for r, v in numbers), "big: row n holds the number n - 1")
check(xml.count("<row ") == 1048576, "big: rows of the first sheet")

for f in failures:
    print("FAIL", f)
print(f"{len(failures)} failures")
sys.exit(1 if failures else 0)
