#!/usr/bin/env bash
# The settings command on settings files that do not read: a file that cannot
# be read at all (another encoding, a folder in its place) and a file with a
# line that does not read are said on stderr (the line by its number, never its
# content), the values are printed all the same, the exit status is 1, and the
# file is left exactly as it was.
set -u
cli="$1"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
file="$home/Quorvanta2.ini"
run() { "$cli" --home "$home" --decimal-separator , settings >"$home/out" 2>"$home/err"; }

# Windows-1251 (a byte of an older editor): read as such, without a word.
printf '; mine\n[general]\npriority=4\n[MainForm\\graph]\nX1String=caf\xe9(x)\n' >"$file"
cp "$file" "$home/before"
run
status=$?
[ "$status" = 0 ] || fail "Windows-1251: exit status $status, want 0 [$(cat "$home/err")]"
[ ! -s "$home/err" ] || fail "Windows-1251: stderr [$(cat "$home/err")]"
grep -qx 'general\\priority=4' "$home/out" || fail "Windows-1251: priority is not read"
grep -qx 'MainForm\\graph\\X1String=caf'$'\xd0\xb9''(x)' "$home/out" || fail "Windows-1251: the formula is not read"
cmp -s "$file" "$home/before" || fail "Windows-1251: the file changed"

# Neither UTF-8 nor Windows-1251 (a control byte): nothing of it is taken.
printf '; mine\n[general]\npriority=4\n[MainForm\\graph]\nX1String=caf\xe9\x01(x)\n' >"$file"
cp "$file" "$home/before"
run
status=$?
[ "$status" = 1 ] || fail "not text: exit status $status, want 1"
[ "$(cat "$home/err")" = $'Error: The settings cannot be read or saved\n'"$file: line 5: not UTF-8 text" ] ||
    fail "not text: stderr [$(cat "$home/err")]"
grep -qx 'general\\priority=2' "$home/out" || fail "not text: the defaults are not printed"
cmp -s "$file" "$home/before" || fail "not text: the file changed"

# A folder in the file's place.
rm "$file"
mkdir "$file"
run
status=$?
[ "$status" = 1 ] || fail "folder: exit status $status, want 1"
[ "$(head -1 "$home/err")" = 'Error: The settings cannot be read or saved' ] || fail "folder: stderr [$(cat "$home/err")]"
grep -q "^$file: ." "$home/err" || fail "folder: the file is not named [$(cat "$home/err")]"
[ "$(wc -l <"$home/out")" -gt 40 ] || fail "folder: the values are not printed"
rmdir "$file"

# A line that does not read: the rest reads; the box names the line's number only.
printf '[general]\npriority=4\ntop secret words\nShowHint=0\n' >"$file"
cp "$file" "$home/before"
run
status=$?
[ "$status" = 1 ] || fail "bad line: exit status $status, want 1"
want="Error: Line 3 of the settings file $file cannot be read. The other settings were read; the line will be kept as a comment."
[ "$(cat "$home/err")" = "$want" ] || fail "bad line: stderr [$(cat "$home/err")]"
grep -qx 'general\\priority=4' "$home/out" || fail "bad line: priority is not read"
grep -qx 'general\\ShowHint=0' "$home/out" || fail "bad line: a value after the line is not read"
cmp -s "$file" "$home/before" || fail "bad line: the command wrote the file"

# A file that reads: nothing to say.
printf '[general]\npriority=4\n' >"$file"
run || fail "a good file: exit status $?"
[ ! -s "$home/err" ] || fail "a good file: stderr [$(cat "$home/err")]"
echo "1 passed, 0 failed"
