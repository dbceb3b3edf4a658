#!/usr/bin/env bash
# The factoring child ends with the program that started it, however that
# ends, and leaves no scratch folder: SIGTERM, SIGHUP and kill -9 of the
# command during a 100-digit factorisation; the child's lifeline pipe alone;
# and a folder whose child was killed too is removed at the next start.
# Usage: factor_parent_end.sh CLI [PROGRAM ARGS...]: with a program (the
# window's stand-in), that program is the parent killed with -9.
set -u
cli="$(realpath "$1")"
shift
home="$(mktemp -d)"
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill -KILL "$p" 2>/dev/null; done
    rm -rf "$home"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
passed=0
n=$(python3 -c "
def prime(n):
    return n > 1 and all(pow(a, n - 1, n) == 1 for a in (2, 3, 5, 7, 11, 13))
def nxt(n):
    while not prime(n): n += 1
    return n
print(nxt(3 * 10**49 + 7) * nxt(7 * 10**49 + 11), nxt(10**14) * nxt(3 * 10**14))")
read -r n quick <<<"$n"
tmp="$home/tmp"
mkdir "$tmp"

# Whether process $1 runs (a zombie waiting for its reaper does not).
running() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null) || return 1
    [ -n "$state" ] && [ "${state#Z}" = "$state" ]
}
# The quorvanta-factor child of process $1, waited for up to 10 s.
child_of() {
    local c
    for _ in $(seq 200); do
        c=$(pgrep -P "$1" -f quorvanta-factor) && { echo "$c"; return 0; }
        sleep 0.05
    done
    return 1
}
# Within 5 s (it takes milliseconds; a loaded test machine may delay the
# child's end): neither the child $1 nor its scratch folder (the window's
# stand-in leaves its own home behind when killed).
gone_soon() {
    for _ in $(seq 100); do
        if ! running "$1" && [ -z "$(ls -A "$tmp" | grep quorvanta-factor)" ]; then return 0; fi
        sleep 0.05
    done
    running "$1" && fail "$2: quorvanta-factor $1 still runs"
    left=$(ls -A "$tmp" | grep quorvanta-factor)
    fail "$2: left in the temporary folder: $left"
}

if [ $# -gt 0 ]; then
    TMPDIR="$tmp" "$@" "$n" >"$home/out" 2>&1 &
    pid=$!
    pids+=("$pid")
    child=$(child_of "$pid") || fail "no factorisation under the window: $(cat "$home/out")"
    pids+=("$child")
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null
    gone_soon "$child" "window killed"
    echo "1 passed, 0 failed"
    exit 0
fi

for sig in TERM HUP KILL; do
    TMPDIR="$tmp" "$cli" --home "$home" factor "$n" >/dev/null 2>&1 &
    pid=$!
    pids+=("$pid")
    child=$(child_of "$pid") || fail "$sig: no factorisation process under the command"
    pids+=("$child")
    kill -"$sig" "$pid"
    wait "$pid" 2>/dev/null
    gone_soon "$child" "SIG$sig"
    passed=$((passed + 1))
done

# The lifeline alone, without the death signal: the helper started by hand
# with a pipe whose writer then closes it.
scratch="$tmp/quorvanta-factor-byhand"
mkdir "$scratch"
fifo="$home/lifeline"
mkfifo "$fifo"
(cd "$scratch" && QUORVANTA_FACTOR_LIFELINE=4 QUORVANTA_FACTOR_SCRATCH="$scratch" \
    exec "$(dirname "$cli")/quorvanta-factor" "$n" 4<"$fifo" >/dev/null 2>&1) &
helper=$!
pids+=("$helper")
exec 5>"$fifo"
sleep 0.5
running "$helper" || fail "lifeline: the helper ended while its lifeline stood"
exec 5>&-
gone_soon "$helper" "lifeline closed"
passed=$((passed + 1))

# Parent and child both killed: nothing could remove the folder, so the
# next factor command does at its start.
TMPDIR="$tmp" "$cli" --home "$home" factor "$n" >/dev/null 2>&1 &
pid=$!
pids+=("$pid")
child=$(child_of "$pid") || fail "both killed: no factorisation process"
kill -STOP "$pid"
kill -KILL "$child"
kill -KILL "$pid"
wait "$pid" 2>/dev/null
# A killed process lets go of its lock only once it has ended.
for _ in $(seq 100); do running "$child" || break; sleep 0.05; done
[ -n "$(ls -A "$tmp")" ] || fail "both killed: the folder should still be there"
TMPDIR="$tmp" "$cli" --home "$home" factor "$quick" >/dev/null 2>&1 ||
    fail "both killed: the next factorisation failed"
left=$(ls -A "$tmp")
[ -z "$left" ] || fail "both killed: the next start left $left"
passed=$((passed + 1))
echo "$passed passed, 0 failed"
