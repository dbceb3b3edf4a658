#!/usr/bin/env bash
# Ctrl+C during a factorisation that the library works on: the child process
# is abandoned at once, the line shows the factors the program's own stages
# found and the rest marked as not factored, and the exit status is 130.
set -u
cli="$1"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
# The product of the first primes from A * 10^D + B and from C * 10^D + E.
semiprime() {
    python3 -c "
def prime(n):
    return n > 1 and all(pow(a, n - 1, n) == 1 for a in (2, 3, 5, 7, 11, 13))
def nxt(n):
    while not prime(n): n += 1
    return n
print(nxt($1 * 10**$2 + $3) * nxt($4 * 10**$2 + $5))"
}

# 2^2 * 3 * 1000003 times the product of two 40-digit primes: minutes for the sieve.
rest=$(semiprime 3 39 7 7 11)
n=$(python3 -c "print(12 * 1000003 * $rest)")
# Started in a folder of its own with a temporary folder of its own: the
# sieve's working file must land in neither once the child is abandoned.
mkdir "$home/work" "$home/tmp"
(cd "$home/work" && TMPDIR="$home/tmp" exec "$cli" --home "$home" factor "$n" >"$home/out" 2>"$home/err") &
pid=$!
sleep 1.5
child=$(pgrep -P "$pid" -f quorvanta-factor) || fail "no factorisation process under the command"
start=$(date +%s%N)
kill -INT "$pid"
wait "$pid"
status=$?
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$status" = 130 ] || fail "exit status $status, want 130"
want="$n = 2 * 2 * 3 * 1000003 * $rest (not factored) "
[ "$(cat "$home/out")" = "$want" ] || fail "line [$(cat "$home/out")]"
kill -0 "$child" 2>/dev/null && fail "the factorisation process $child still runs"
left=$(ls -A "$home/work" "$home/tmp" | grep -v ':$' | grep -v '^$')
[ -z "$left" ] || fail "left behind: $left"
echo "stopped in ${elapsed_ms} ms"

# A 66-digit semiprime goes to the quadratic sieve, which keeps its relations in
# a file of its working folder from its first second on: stopped, it must leave
# nothing, neither where the command was started nor in the temporary folder.
semi=$(semiprime 3 32 7 7 11)
rm -rf "$home/work" "$home/tmp"
mkdir "$home/work" "$home/tmp"
(cd "$home/work" && TMPDIR="$home/tmp" exec "$cli" --home "$home" factor "$semi" >"$home/out" 2>"$home/err") &
pid=$!
sleep 1.5
kill -INT "$pid"
wait "$pid"
status=$?
[ "$status" = 130 ] || fail "sieve: exit status $status, want 130"
[ "$(cat "$home/out")" = "$semi = $semi (not factored) " ] || fail "sieve: line [$(cat "$home/out")]"
left=$(ls -A "$home/work" "$home/tmp" | grep -v ':$' | grep -v '^$')
[ -z "$left" ] || fail "sieve: left behind: $left"
echo "2 passed, 0 failed"
