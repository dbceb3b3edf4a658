#!/usr/bin/env bash
# -o onto a character device (a copy of /dev/null made with mknod) is refused
# before any work, and the node stays a device. Needs the right to make device
# nodes (root in CI); without it the test is skipped (77).
# Usage: device_output.sh QUORVANTA_CLI
set -u
cli="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mknod "$work/null" c 1 3 2>/dev/null || { echo "mknod not permitted: skipped"; exit 77; }
failures=0
fail() { failures=$((failures + 1)); echo "FAIL: $*"; }
q() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$cli" --home "$work/home" "$@"; }
ln -s "$work/null" "$work/null.png"
for args in "export divisors 1 10 -o $work/null" "plot --formula1 x -o $work/null.png"; do
    # shellcheck disable=SC2086
    q $args 2>"$work/err"
    status=$?
    [ "$status" = 1 ] || fail "$args: exit $status"
    grep -qF "Cannot write the file $work/null" "$work/err" || fail "$args: $(cat "$work/err")"
    [ -c "$work/null" ] || fail "$args: the device was replaced"
    [ -L "$work/null.png" ] || fail "$args: the link to the device was replaced"
done
# The history: a device in its place is never read nor replaced.
q history list >/dev/null
history="$work/home/Data/Equations/eqstrs.qv2"
rm "$history" && mknod "$history" c 1 3
q history add 'x' 2>"$work/err" && fail "history add onto a device succeeded"
[ -c "$history" ] || fail "the history device was replaced"
echo "$failures failures"
[ "$failures" -eq 0 ]
