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
echo "1 passed, 0 failed"
