#!/usr/bin/env bash
# factor without numbers reads them from stdin, blank-separated, several to a
# line; its factor lists are those of coreutils' factor.
set -u
cli="$1"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

printf '12 13\n\n  14\t15 abc\r\n16' | "$cli" --home "$home" --decimal-separator , factor >"$home/out" 2>"$home/err"
status=$?
[ "$status" = 1 ] || fail "exit status $status, want 1 (one token is no number)"
want=$'12 = 2 * 2 * 3 \n13 = 13 \n14 = 2 * 7 \n15 = 3 * 5 \n16 = 2 * 2 * 2 * 2 '
[ "$(cat "$home/out")" = "$want" ] || fail "stdout [$(cat "$home/out")]"
[ "$(cat "$home/err")" = "Quorvanta - ver. 2: 'abc' is not a valid integer value" ] || fail "stderr [$(cat "$home/err")]"

# Many numbers, so that tokens cross the reads' boundaries: the top of the
# 31-bit range, and numbers with large prime factors.
{ seq 2147403648 2147483647; seq 1000000007 7919 1200000000; } >"$home/numbers"
"$cli" --home "$home" factor <"$home/numbers" >"$home/out" 2>"$home/err" || fail "exit status $? for numbers only"
[ ! -s "$home/err" ] || fail "stderr [$(head -c 300 "$home/err")]"
sed -e 's/ = /: /' -e 's/ \* / /g' -e 's/ $//' "$home/out" >"$home/ours"
factor <"$home/numbers" >"$home/theirs"
cmp -s "$home/ours" "$home/theirs" || fail "factor lists differ: $(diff "$home/ours" "$home/theirs" | head -4)"

# While factor waits on its input, the process has mapped nothing of what
# draws pictures or writes workbooks: those live in quorvanta-cli-writers.
fifo="$home/in"
mkfifo "$fifo"
"$cli" --home "$home" factor <"$fifo" >"$home/out" 2>&1 &
pid=$!
exec 3>"$fifo"
# Waiting in read(2) on its input (system call 0 on x86-64, 63 on arm64).
for _ in $(seq 200); do
    case "$(cut -d' ' -f1 "/proc/$pid/syscall" 2>/dev/null)" in 0 | 63) break ;; esac
    sleep 0.05
done
cp "/proc/$pid/maps" "$home/maps"
printf '12\n' >&3
exec 3>&-
wait "$pid" || fail "factor from a pipe ended with $?"
[ "$(cat "$home/out")" = "12 = 2 * 2 * 3 " ] || fail "factor from a pipe printed [$(cat "$home/out")]"
if grep -E 'libQt6|libxlsxwriter|libjpeg' "$home/maps" >"$home/heavy"; then
    fail "factor maps $(awk '{ print $6 }' "$home/heavy" | sort -u | tr '\n' ' ')"
fi

# Waits up to 5 s for file $1 to hold text $2 (fixed, as a whole line).
await_line() {
    for _ in $(seq 100); do
        grep -qxF -- "$2" "$1" 2>/dev/null && return 0
        sleep 0.05
    done
    return 1
}

# Each answer goes out before the next token is read: a line typed into an
# input that stays open is answered at once, and Ctrl+C ends the wait at once.
rm -f "$fifo" && mkfifo "$fifo"
"$cli" --home "$home" factor <"$fifo" >"$home/out" 2>"$home/err" &
pid=$!
exec 3>"$fifo"
printf '12\n' >&3
await_line "$home/out" "12 = 2 * 2 * 3 " || fail "no answer to 12 while the input stays open: [$(cat "$home/out")]"
printf '13 14\n' >&3
await_line "$home/out" "14 = 2 * 7 " || fail "no answer to the second line: [$(cat "$home/out")]"
kill -INT "$pid"
# The input stays open for good: ending within 5 s (a sanitizer build checks
# for leaks on its way out) is ending at once.
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
kill -0 "$pid" 2>/dev/null && { kill -KILL "$pid"; fail "Ctrl+C did not end factor waiting on its input"; }
wait "$pid"
status=$?
exec 3>&-
[ "$status" = 130 ] || fail "Ctrl+C while waiting: exit status $status, want 130"

# Numbers in the arguments: the answer to 12 is out while the hard number
# after it is still being worked on.
hard=$(python3 -c "
def prime(n):
    return n > 1 and all(pow(a, n - 1, n) == 1 for a in (2, 3, 5, 7, 11, 13))
def nxt(n):
    while not prime(n): n += 1
    return n
print(nxt(3 * 10**39 + 7) * nxt(7 * 10**39 + 11))")
"$cli" --home "$home" factor 12 "$hard" 97 >"$home/out" 2>"$home/err" &
pid=$!
await_line "$home/out" "12 = 2 * 2 * 3 " || { kill -KILL "$pid"; fail "12 held back behind the hard number"; }
kill -INT "$pid"
wait "$pid"
[ $? = 130 ] || fail "Ctrl+C during the hard number: exit status, want 130"

# A token longer than any number is refused as soon as it passes the limit,
# the rest of it unkept: /dev/zero is one endless token, in bounded memory,
# and Ctrl+C ends it.
"$cli" --home "$home" factor </dev/zero >"$home/out" 2>"$home/err" &
pid=$!
for _ in $(seq 100); do [ -s "$home/err" ] && break; sleep 0.05; done
[ -s "$home/err" ] || { kill -KILL "$pid"; fail "no refusal of the endless token"; }
sleep 0.5
peak_kb=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status")
kill -INT "$pid"
wait "$pid"
status=$?
[ "$status" = 130 ] || fail "/dev/zero: exit status $status, want 130"
[ "$peak_kb" -lt 65536 ] || fail "/dev/zero: the token grew to ${peak_kb} KB"
[ "$(wc -l <"$home/err")" = 1 ] || fail "/dev/zero: more than one refusal"
# One long token then a number: one refusal, then the number's line.
{ head -c 3000000 /dev/zero | tr '\0' 7; printf ' 12\n'; } | "$cli" --home "$home" factor >"$home/out" 2>"$home/err"
status=$?
[ "$status" = 1 ] || fail "long token: exit status $status, want 1"
[ "$(cat "$home/out")" = "12 = 2 * 2 * 3 " ] || fail "long token: stdout [$(head -c 200 "$home/out")]"
[ "$(wc -l <"$home/err")" = 1 ] || fail "long token: [$(head -c 300 "$home/err")]"

# A read error is a failure, never the end of the input.
"$cli" --home "$home" factor <"$home" >"$home/out" 2>"$home/err"
status=$?
[ "$status" = 1 ] || fail "a folder as stdin: exit status $status, want 1"
[ "$(cat "$home/err")" = "Quorvanta - ver. 2: Cannot read the standard input: Is a directory" ] ||
    fail "a folder as stdin: stderr [$(cat "$home/err")]"
"$cli" --home "$home" factor <&- >"$home/out" 2>"$home/err"
status=$?
[ "$status" = 1 ] || fail "closed stdin: exit status $status, want 1"
[ "$(cat "$home/err")" = "Quorvanta - ver. 2: Cannot read the standard input: Bad file descriptor" ] ||
    fail "closed stdin: stderr [$(cat "$home/err")]"
echo "7 passed, 0 failed"
