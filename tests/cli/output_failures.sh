#!/usr/bin/env bash
# Every command's output onto a full device (/dev/full) and into a pipe whose
# reader has gone, with SIGPIPE ignored: a command that writes on stdout says
# "cannot write the output" with the system's reason on stderr and exits 1; a
# long table stops at the first failed write instead of running to its end
# (such a run would take hours, so a regression ends in the test's timeout).
# Commands that write nothing on stdout do their work and exit 0.
#   output_failures.sh CLI [WINDOW_PROGRAM]
set -u
cli="$1"
gui="${2:-}"
work="$(mktemp -d)"
trap 'exec 4>&- 2>/dev/null; rm -rf "$work"' EXIT
home="$work/home"
failures=0
fail() {
    failures=$((failures + 1))
    echo "FAIL $*"
}
[ -w /dev/full ] || { echo "no /dev/full: skipped"; exit 77; }

"$cli" --home "$home" equations save Waves 'sin(x)' -3 0 >/dev/null 2>&1 || fail "cannot prepare a set"

# A pipe whose reader has gone: a FIFO opened for reading and writing, then
# the reading end closed.
mkfifo "$work/fifo"
exec 3<>"$work/fifo" 4>"$work/fifo" 3<&-

# WRITES <TAB> ARGUMENTS: WRITES is "yes" for a command that prints on stdout,
# "long" for one whose whole run would be a very long table, "no" for one that
# prints nothing. Every command of the program has a row (checked below).
table="$work/table"
cat >"$table" <<'CASES'
yes	convert 255 10 16
yes	add 1 10 2 10 10
yes	sub 3 10 1 10 10
yes	mul 2 10 3 10 10
yes	eval 1+1
yes	eval x --x 2
yes	eval 2 --field
yes	eval x --x-range 0 1 0.5
long	eval x --x-range 0 99999990 1
yes	lcm 4 6
yes	gcd 4 6
yes	factor 12
yes	general 10
yes	divisors 1 10
long	divisors 1 -1
yes	primes 1 10
long	primes 1 2147483647
yes	solve 2*x=4
yes	quadratic 1 2 1
yes	settings
yes	about
yes	equations list
yes	equations show Waves
no	equations save Other x 0 0
no	equations delete Other
yes	history list
no	history add x^5
no	history delete x^5
no	plot -o PICTURE
no	export divisors 1 10 -o WORKBOOK
yes	--version
CASES

# Each command the program lists is in the table.
"$cli" --help 2>&1 | sed -n 's/^  \([a-z][a-z-]*\).*/\1/p' | while read -r name; do
    cut -f2 "$table" | cut -d' ' -f1 | grep -qx -- "$name" || echo "$name"
done >"$work/missing"
[ -s "$work/missing" ] && fail "commands without a row: $(tr '\n' ' ' <"$work/missing")"

# check WHERE WRITES ARGS...: runs the command with stdout on WHERE.
check() {
    local where="$1" writes="$2"
    shift 2
    local status
    if [ "$where" = pipe ]; then
        (trap '' PIPE; exec "$cli" --home "$home" "$@" >&4 2>"$work/err" <<<"12 13")
    else
        "$cli" --home "$home" "$@" >/dev/full 2>"$work/err" <<<"12 13"
    fi
    status=$?
    local err
    err="$(cat "$work/err")"
    local reason="No space left on device"
    [ "$where" = pipe ] && reason="Broken pipe"
    if [ "$writes" = no ]; then
        [ "$status" = 0 ] || fail "$where: $*: status $status [$err]"
        return
    fi
    [ "$status" = 1 ] || fail "$where: $*: status $status, want 1 [$err]"
    [[ "$err" == *"quorvanta-cli: cannot write the output: $reason"* ]] || fail "$where: $*: stderr [$err]"
    [ "$(grep -c 'cannot write the output' <<<"$err")" = 1 ] || fail "$where: $*: said more than once [$err]"
    # A table that stopped early closes with no line of a whole run.
    [ "$writes" = long ] && [[ "$err" == *"(100%)"* ]] && fail "$where: $*: ran to its end [$err]"
}

count=0
for where in full pipe; do
    while IFS=$'\t' read -r writes line; do
        read -r -a args <<<"$line"
        for i in "${!args[@]}"; do
            case "${args[$i]}" in
                PICTURE) args[$i]="$work/picture.png" ;;
                WORKBOOK) args[$i]="$work/table.xlsx" ;;
            esac
        done
        check "$where" "$writes" "${args[@]}"
        count=$((count + 1))
    done <"$table"
done

# factor reading its numbers from stdin, a long stream.
(trap '' PIPE; seq 1 200000000 2>/dev/null | "$cli" --home "$home" factor >&4 2>"$work/err")
status=$?
[ "$status" = 1 ] || fail "pipe: factor from stdin: status $status [$(cat "$work/err")]"

# The quiet commands did their work.
[ -s "$work/picture.png" ] || fail "plot wrote no picture"
[ -s "$work/table.xlsx" ] || fail "export wrote no workbook"

# The window program's --version, without a display.
if [ -n "$gui" ]; then
    got="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$gui" --version)"
    [ $? = 0 ] && [ "$got" = "$("$cli" --version)" ] || fail "quorvanta --version: [$got]"
    env -u DISPLAY -u QT_QPA_PLATFORM "$gui" --version >/dev/full 2>"$work/err"
    status=$?
    [ "$status" = 1 ] || fail "full: quorvanta --version: status $status"
    [[ "$(cat "$work/err")" == "quorvanta: cannot write the output: No space left on device" ]] ||
        fail "full: quorvanta --version: stderr [$(cat "$work/err")]"
fi

echo "output failures: $count runs, $failures failures"
[ "$failures" -eq 0 ]
