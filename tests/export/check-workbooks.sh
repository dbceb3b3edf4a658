#!/usr/bin/env bash
# Writes workbooks with quorvanta-cli export and with the window logic
# (export_fixtures), then reads them back with openpyxl and checks the cells
# against the pages' own output.
#   check-workbooks.sh QUORVANTA_CLI EXPORT_FIXTURES
set -euo pipefail
cli="$1"
fixtures="$2"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python=""
for p in /usr/bin/python3 python3; do
    if "$p" -c 'import openpyxl' 2>/dev/null; then python="$p"; break; fi
done
if [ -z "$python" ]; then
    echo "check-workbooks: needs python3 with openpyxl (Debian: python3-openpyxl)" >&2
    exit 1
fi

mkdir "$work/home"
run() { "$cli" --home "$work/home" --decimal-separator , "$@"; }

# The pages' own output, to compare the sheets with (stderr holds their status lines).
run general 12 > "$work/general.txt"
run divisors 1 10 > "$work/divisors.txt" 2>/dev/null
run primes 1 100 --columns 9 > "$work/primes-9.txt" 2>/dev/null

run export general 12 -o "$work/general.xlsx"
run export general -2147483647 -o "$work/general-negative.xlsx"
run export divisors 1 10 -o "$work/divisors.xlsx"
run export primes 1 100 --columns 9 -o "$work/primes-9.xlsx"
# 1 100 001 rows with the title: one full sheet and the rest on a second.
run export divisors 1 1100000 -o "$work/divisors-big.xlsx"
"$fixtures" "$work"

"$python" "$here/read_workbooks.py" "$work"
