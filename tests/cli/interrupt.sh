#!/usr/bin/env bash
# Ctrl+C during a long table acts as the Stop button: exit status 130, the
# closing line for what was done, and on stdout exactly the rows done.
set -u
cli="$1"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# "-5 5": 5 to 4294967291 read as unsigned, a run of hours.
"$cli" --home "$home" --decimal-separator , divisors -5 5 >"$home/out" 2>"$home/err" &
pid=$!
for _ in $(seq 200); do [ -s "$home/out" ] && break; sleep 0.05; done
kill -INT "$pid"
wait "$pid"
status=$?
[ "$status" = 130 ] || fail "divisors: exit status $status, want 130"
line="$(cat "$home/err")"
[[ "$line" =~ ^Done:\ ([0-9]+)\ of\ 4294967287\ \(([0-9]+)%\)$ ]] || fail "divisors: closing line [$line]"
done_count="${BASH_REMATCH[1]}"
# Stop acts where the window lets events run, every 1000 numbers.
[ $((done_count % 1000)) = 999 ] || fail "divisors: stopped after $done_count numbers"
rows="$(wc -l < "$home/out")"
[ "$rows" = "$done_count" ] || fail "divisors: $rows rows for $done_count numbers"
[ "$(head -n 1 "$home/out")" = $'5\t1, 5\t2' ] || fail "divisors: first row [$(head -n 1 "$home/out")]"
[ "$(tail -n 1 "$home/out" | cut -f 1)" = "$((5 + done_count - 1))" ] || fail "divisors: last row [$(tail -n 1 "$home/out" | cut -c 1-40)]"

# The primes up to 2^31 - 1 take seconds; the count printed is the count found.
# The divisors run's files go first, or the wait below would see its rows and
# interrupt the next command before it has even begun.
rm -f "$home/out" "$home/err"
"$cli" --home "$home" --decimal-separator , primes 1 2147483647 --columns 1 >"$home/out" 2>"$home/err" &
pid=$!
for _ in $(seq 200); do [ -s "$home/out" ] && break; sleep 0.01; done
kill -INT "$pid"
wait "$pid"
status=$?
[ "$status" = 130 ] || fail "primes: exit status $status, want 130"
line="$(cat "$home/err")"
[[ "$line" =~ ^Primes\ found:\ ([0-9]+)\ \(([0-9]+)%\)$ ]] || fail "primes: closing line [$line]"
found="${BASH_REMATCH[1]}"
[ "${BASH_REMATCH[2]}" -lt 100 ] || fail "primes: not stopped [$line]"
printed="$(grep -c . "$home/out")"
[ "$printed" = "$found" ] || fail "primes: $printed primes printed, $found counted"
echo "1 passed, 0 failed"
