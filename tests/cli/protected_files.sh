#!/usr/bin/env bash
# Files and folders that are there but closed to the user: an unreadable one
# is said to be unreadable, never empty or absent, and one the user cannot
# write is refused as cp refuses it, never replaced by a rename. Run as root
# (as in CI), whom permissions do not stop, every command runs as nobody on a
# home folder of nobody's in a world-readable temporary folder.
set -u
cli="$(realpath "$1")"
base="$(mktemp -d)"
trap 'rm -rf "$base"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
chmod 755 "$base"
home="$base/home"
mkdir "$home"
if [ "$(id -u)" = 0 ]; then
    chown nobody "$home"
    # The build tree may lie in a folder closed to others (a clone of mode
    # 700): nobody runs a copy of the program with its shipped data beside it,
    # where an installed program finds it.
    src="$(cd "$(dirname "$0")/../.." && pwd)"
    mkdir -p "$base/bin" "$base/share/quorvanta"
    cp "$(dirname "$cli")"/quorvanta-* "$base/bin/"  # with the helper programs it starts
    cp -r "$src/data/Data" "$src/data/Help" "$base/share/quorvanta/"
    chmod -R a+rX "$base/bin" "$base/share"
    cli="$base/bin/$(basename "$cli")"
    as_user() { setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups -- "$@"; }
else
    as_user() { "$@"; }
fi
run() { as_user "$cli" --home "$home" "$@" >"$base/out" 2>"$base/err"; }
sets="$home/Data/Equations"
passed=0

run equations save S x 0 1 || fail "save S: $(cat "$base/err")"
run equations save T x 0 1 || fail "save T: $(cat "$base/err")"

# A folder that cannot be listed.
chmod 000 "$sets"
run equations list
status=$?
[ "$status" = 1 ] || fail "list of an unreadable folder: exit status $status, want 1 [$(cat "$base/out")]"
grep -qxF "Error: Cannot read the folder $sets: Permission denied" "$base/err" ||
    fail "list of an unreadable folder: stderr [$(cat "$base/err")]"
run equations show S
[ $? = 1 ] || fail "show in an unreadable folder: exit status, want 1"
grep -qF "Cannot read the file $sets/S.qv2: Permission denied" "$base/err" ||
    fail "show in an unreadable folder: stderr [$(cat "$base/err")]"
chmod 755 "$sets"
passed=$((passed + 1))

# A set of mode 000 is there: show and plot say it cannot be read.
chmod 000 "$sets/S.qv2"
run equations show S
[ $? = 1 ] || fail "show of a set of mode 000: exit status, want 1"
[ "$(cat "$base/err")" = "Quorvanta - ver. 2: Cannot read the file $sets/S.qv2: Permission denied" ] ||
    fail "show of a set of mode 000: stderr [$(cat "$base/err")]"
run plot --formula1 '<S>' -o "$home/p.png"
[ $? = 1 ] || fail "plot of a set of mode 000: exit status, want 1"
grep -qF 'the equation set "S" cannot be read: Permission denied' "$base/err" ||
    fail "plot of a set of mode 000: stderr [$(cat "$base/err")]"
passed=$((passed + 1))

# ... and is not saved over.
run equations save S x^2 0 1
[ $? = 1 ] || fail "save over a set of mode 000: exit status, want 1"
grep -qF "Cannot write the file $sets/S.qv2: Permission denied" "$base/err" ||
    fail "save over a set of mode 000: stderr [$(cat "$base/err")]"
[ "$(stat -c %a "$sets/S.qv2")" = 0 ] || fail "the set of mode 000 was replaced"
chmod 644 "$sets/S.qv2"
[ "$(sed -n 3p "$sets/S.qv2" | tr -d '\r')" = x ] || fail "the set of mode 000 changed"
passed=$((passed + 1))

# A count that is not at least 1 is a damaged set for show as for plot.
for count in -5 0; do
    printf 'QV2\r\n%s\r\nx\r\n0\r\n1\r\n' "$count" >"$sets/T.qv2"
    run equations show T
    [ $? = 1 ] || fail "show of count $count: exit status, want 1 [$(cat "$base/out")]"
    [ ! -s "$base/out" ] || fail "show of count $count printed [$(cat "$base/out")]"
    [ "$(cat "$base/err")" = "Quorvanta - ver. 2: The equation set file $sets/T.qv2 is damaged and cannot be loaded" ] ||
        fail "show of count $count: stderr [$(cat "$base/err")]"
    run plot --formula1 '<T>' -o "$home/p.png"
    [ $? = 1 ] || fail "plot of count $count: exit status, want 1"
    grep -qF 'line 2 of the equation set "T" does not read' "$base/err" || fail "plot of count $count: [$(cat "$base/err")]"
done
passed=$((passed + 1))

# A picture of mode 444 is not replaced by plot -o.
printf 'mine' >"$home/read-only.png"
chmod 444 "$home/read-only.png"
[ "$(id -u)" = 0 ] && chown nobody "$home/read-only.png"
run plot --formula1 x -o "$home/read-only.png"
[ $? = 1 ] || fail "plot -o over mode 444: exit status, want 1"
grep -qF "Cannot write the file $home/read-only.png: Permission denied" "$base/err" ||
    fail "plot -o over mode 444: stderr [$(cat "$base/err")]"
[ "$(cat "$home/read-only.png")" = mine ] || fail "the picture of mode 444 was replaced"
# ... nor a workbook by export -o.
cp -p "$home/read-only.png" "$home/read-only.xlsx"
run export general 12 -o "$home/read-only.xlsx"
[ $? = 1 ] || fail "export -o over mode 444: exit status, want 1"
grep -qF "Cannot write the file $home/read-only.xlsx: Permission denied" "$base/err" ||
    fail "export -o over mode 444: stderr [$(cat "$base/err")]"
[ "$(cat "$home/read-only.xlsx")" = mine ] || fail "the workbook of mode 444 was replaced"
passed=$((passed + 1))

# The history at mode 444 is not rewritten.
history="$sets/eqstrs.qv2"
cp "$history" "$base/history.before"
chmod 444 "$history"
run history add 'x^5'
[ $? = 1 ] || fail "history add at mode 444: exit status, want 1"
grep -qF "Cannot write the file $history: Permission denied" "$base/err" ||
    fail "history add at mode 444: stderr [$(cat "$base/err")]"
cmp -s "$history" "$base/history.before" || fail "the history of mode 444 was rewritten"
[ "$(stat -c %a "$history")" = 444 ] || fail "the history's mode changed"
passed=$((passed + 1))

echo "$passed passed, 0 failed"
