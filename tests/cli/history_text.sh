#!/usr/bin/env bash
# What the history and the set names take from the command line: UTF-8 text
# of visible characters. Bytes of another encoding, control characters and
# the empty text are refused with the file and the reason, and the file keeps
# its encoding and every entry; a delete of what is not there says so.
set -u
cli="$1"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
history="$home/Data/Equations/eqstrs.qv2"
run() { "$cli" --home "$home" "$@" >"$home/out" 2>"$home/err"; }
passed=0

run history add 'привет' || fail "add привет: $(cat "$home/err")"
before=$(cat "$history")
# name | arguments | the reason in the box
while IFS='|' read -r name args reason; do
    eval "set -- $args"
    run "$@"
    status=$?
    [ "$status" = 1 ] || fail "$name: exit status $status, want 1"
    [ "$(cat "$home/err")" = "Error: Cannot write the file $history: $reason" ] ||
        fail "$name: stderr [$(cat "$home/err")]"
    [ "$(cat "$history")" = "$before" ] || fail "$name: the history changed"
    passed=$((passed + 1))
done <<'CASES'
Latin-1 bytes|history add $'\xe9t\xe9'|the text is not UTF-8
a lone continuation byte|history add $'x\x80'|the text is not UTF-8
an escape sequence|history add $'\e[31mred'|the text holds a control character
a tab|history add $'x\ty'|the text holds a control character
the empty text|history add ''|the text is empty
blanks only|history add '   '|the text is empty
CASES

# The file is still UTF-8: the entry reads and deletes as typed.
run history list
grep -qxF 'привет' "$home/out" || fail "привет no longer lists: [$(tail -2 "$home/out")]"
run history delete 'привет' || fail "delete привет: $(cat "$home/err")"
run history list
grep -qxF 'привет' "$home/out" && fail "привет was not deleted"
passed=$((passed + 1))

# A delete of an entry that is not there says so, as for the sets.
run history delete 'привет'
status=$?
[ "$status" = 1 ] || fail "delete of an absent entry: exit status $status, want 1"
[ "$(cat "$home/err")" = "Error: The file $history holds no such entry: nothing is deleted" ] ||
    fail "delete of an absent entry: stderr [$(cat "$home/err")]"
passed=$((passed + 1))

# A set name or a row of bytes that are not UTF-8: neither the set nor its entry is written.
run equations save $'\xe9' x 0 1
[ $? = 1 ] || fail "set name not UTF-8: exit status, want 1"
[ "$(cat "$home/err")" = "Quorvanta - ver. 2: Cannot write the file $history: the text is not UTF-8" ] ||
    fail "set name not UTF-8: stderr [$(cat "$home/err")]"
run equations save rows $'\xe9' 0 1
[ $? = 1 ] || fail "row not UTF-8: exit status, want 1"
[ "$(cat "$home/err")" = "Quorvanta - ver. 2: Cannot write the file $home/Data/Equations/rows.qv2: the text is not UTF-8" ] ||
    fail "row not UTF-8: stderr [$(cat "$home/err")]"
run equations list
[ ! -s "$home/out" ] || fail "a set was saved: [$(cat "$home/out")]"
run history list
grep -q '^<' "$home/out" && fail "a set entry went into the history"
passed=$((passed + 1))

# A Windows-1251 history stays so: a text it holds is added in it, one it
# cannot hold is refused with the file named.
printf 'x\r\n\xef\xf0\xe8\xe2\xe5\xf2\r\n' >"$history"
run history add 'мир' || fail "add мир to the Windows-1251 file: $(cat "$home/err")"
[ "$(tail -c 5 "$history" | od -An -tx1 | tr -d ' \n')" = "ece8f00d0a" ] || fail "мир not written in Windows-1251"
run history add 'été'
[ $? = 1 ] || fail "été into Windows-1251: exit status, want 1"
grep -q "is Windows-1251 text" "$home/err" || fail "été into Windows-1251: stderr [$(cat "$home/err")]"
passed=$((passed + 1))
echo "$passed passed, 0 failed"
