#!/usr/bin/env bash
# The files the command line changes keep everything: concurrent writers lose
# no entry, a pipe in place of a file neither blocks nor is replaced, -o is
# refused before the work where it cannot be written, an older code page and a
# link stay as they were, and a killed or interrupted write leaves no temporary.
# Usage: file_writers.sh QUORVANTA_CLI
. "$(dirname "$0")/script_start.sh"
home="$work/home"
eq="$home/Data/Equations"
q history list >/dev/null || fail "first start"
history="$eq/eqstrs.qv2"
temporaries() { find "$1" -maxdepth 1 -name '.*.tmp' | wc -l; }

# ---- 16 writers x 20 rounds, history entries and sets at once ----
for p in $(seq 1 16); do
    (
        for r in $(seq 1 20); do
            if [ $((p % 2)) = 0 ]; then
                q history add "p${p}r${r}(x)" || echo "exit $? in history add p${p}r${r}"
            else
                q equations save "S${p}x${r}" x 0 0 || echo "exit $? in equations save S${p}x${r}"
            fi
        done
    ) >"$work/writer$p.out" 2>&1 &
done
wait
cat "$work"/writer*.out | head -5 | while read -r line; do fail "writer: $line"; done
for p in $(seq 1 16); do
    for r in $(seq 1 20); do
        if [ $((p % 2)) = 0 ]; then want="p${p}r${r}(x)"; else want="<S${p}x${r}>"; fi
        grep -qxF "$want" <(tr -d '\r' <"$history") || echo "$want"
    done
done >"$work/lost"
[ -s "$work/lost" ] && fail "$(wc -l <"$work/lost") of 320 entries lost, e.g. $(head -1 "$work/lost")"
sets="$(find "$eq" -name 'S*.qv2' | wc -l)"
[ "$sets" = 160 ] || fail "$sets of 160 set files"
[ "$(temporaries "$eq")" = 0 ] || fail "temporaries left after the writers"

# ---- a lock held by another program: said after 5 s, exit 1, nothing written ----
flock "$history.lock" sleep 6 >/dev/null 2>&1 &
holder=$!
sleep 0.3
cp "$history" "$work/history.saved"
start=$(date +%s%N)
q history add 'locked(x)' 2>"$work/err"
status=$?
ms=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$status" = 1 ] || fail "a held lock: exit $status"
grep -qF "Cannot write the file $history: another program is changing it" "$work/err" || fail "a held lock: $(cat "$work/err")"
[ "$ms" -ge 4900 ] && [ "$ms" -lt 7500 ] || fail "a held lock: refused after $ms ms"
cmp -s "$history" "$work/history.saved" || fail "a held lock: the history changed"
wait "$holder"  # the lock is given back when its holder ends

# ---- a pipe in place of the history: a message at once, the pipe stays ----
cp "$history" "$work/history.saved"
rm "$history" && mkfifo "$history"
for cmd in "history list" "history add y" "equations save P x 0 0"; do
    start=$(date +%s%N)
    # shellcheck disable=SC2086
    timeout 10 "$cli" --home "$home" $cmd >/dev/null 2>"$work/err"
    status=$?
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    [ "$status" = 1 ] || fail "$cmd on a pipe: exit $status"
    [ "$ms" -lt 1000 ] || fail "$cmd on a pipe took $ms ms"
    grep -qF "$history" "$work/err" || fail "$cmd on a pipe does not name it: $(cat "$work/err")"
    [ -p "$history" ] || fail "$cmd replaced the pipe"
done
rm "$history" && cp "$work/history.saved" "$history"

# ---- -o where nothing can be written: refused before any work ----
mkfifo "$work/pipe.xlsx" "$work/pipe.png"
mkdir "$work/dir.xlsx" "$work/dir.png"
for target in "$work/pipe.xlsx" "$work/dir.xlsx" "$work/missing/d.xlsx"; do
    start=$(date +%s%N)
    timeout 20 "$cli" --home "$home" export divisors 1 4000000 -o "$target" 2>"$work/err"
    status=$?
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    [ "$status" = 1 ] || fail "export -o $target: exit $status"
    grep -qF "Cannot write the file $target: " "$work/err" || fail "export -o $target: $(cat "$work/err")"
    grep -q "Success" "$work/err" && fail "export -o $target says Success"
    [ "$ms" -lt 3000 ] || fail "export -o $target refused only after $ms ms"
done
for target in "$work/pipe.png" "$work/dir.png"; do
    timeout 20 "$cli" --home "$home" plot --formula1 x -o "$target" 2>"$work/err"
    status=$?
    [ "$status" = 1 ] || fail "plot -o $target: exit $status"
    grep -qF "Cannot write the file $target: " "$work/err" || fail "plot -o $target: $(cat "$work/err")"
done
[ -p "$work/pipe.xlsx" ] && [ -p "$work/pipe.png" ] || fail "a pipe was replaced"
[ -d "$work/dir.xlsx" ] && [ -d "$work/dir.png" ] || fail "a folder was replaced"
if [ "$(id -u)" != 0 ]; then  # root writes into any folder
    mkdir "$work/readonly" && chmod 555 "$work/readonly"
    "$cli" --home "$home" export divisors 1 10 -o "$work/readonly/d.xlsx" 2>"$work/err"
    grep -qF "Cannot write the file $work/readonly/d.xlsx: Permission denied" "$work/err" ||
        fail "read-only folder: $(cat "$work/err")"
fi

# ---- Windows-1251 (a Latin-1 "café" reads so) stays byte for byte ----
printf 'caf\xe9(x)\r\n' >"$history"
q history add 'x^2' || fail "history add to a Windows-1251 history"
[ "$(od -An -tx1 "$history" | tr -d ' \n')" = "$(printf 'caf\xe9(x)\r\nx^2\r\n' | od -An -tx1 | tr -d ' \n')" ] ||
    fail "a Windows-1251 history was rewritten: $(od -c "$history" | head -3)"
printf '\xff\xfex\x00\r\x00\n\x00' >"$work/utf16"
cp "$work/utf16" "$history"
q history add 'x^3' 2>"$work/err" && fail "a UTF-16 history was changed"
cmp -s "$work/utf16" "$history" || fail "a UTF-16 history was rewritten"
grep -qF "$history" "$work/err" || fail "UTF-16 history: $(cat "$work/err")"

# ---- a linked history stays a link, its target gets the entry ----
printf 'x\r\n' >"$work/real-history"
rm "$history" && ln -s "$work/real-history" "$history"
q history add 'linked(x)' || fail "history add through a link"
[ -L "$history" ] || fail "the linked history is no longer a link"
grep -q 'linked(x)' "$work/real-history" || fail "the link's target lacks the entry"
[ "$(temporaries "$work")" = 0 ] || fail "temporaries left beside the link's target"

# ---- set names and set files ----
for name in $'a\nb' $'esc\e[31m' $'tab\tname'; do
    q equations save "$name" x 0 0 2>"$work/err" && fail "set name $(printf %q "$name") accepted"
    [ -z "$(find "$eq" -name '*esc*' -o -name "*tab*" -o -name $'a\nb*')" ] || fail "a set file with a control character"
done
printf 'Quorvanta\r\n\x01\x02\x7fELF\r\n' >"$eq/Broken.qv2"
q equations show Broken >/dev/null 2>"$work/err" && fail "a broken set file shows"
grep -qF "$eq/Broken.qv2" "$work/err" || fail "the broken set file is not named: $(cat -v "$work/err")"
LC_ALL=C grep -q $'[\x01\x02\x7f]' "$work/err" && fail "binary content echoed: $(cat -v "$work/err")"
"$cli" --home '' about >/dev/null 2>&1
status=$?
[ "$status" = 2 ] || fail "--home '' exits $status, not 2"

# ---- kill -9 and Ctrl+C during a workbook's write ----
out="$work/out"
mkdir "$out"
big() { exec "$cli" --home "$home" export divisors 1 300000 -o "$out/big.xlsx" 2>/dev/null; }
wait_for_temporary() {
    for _ in $(seq 9000); do  # the sanitizer build takes a minute to reach the write
        [ "$(temporaries "$out")" != 0 ] && return 0
        sleep 0.01
    done
    return 1
}
big & pid=$!
if wait_for_temporary; then
    kill -9 "$pid"
    wait "$pid" 2>/dev/null
    [ "$(temporaries "$out")" = 1 ] || fail "kill -9 left $(temporaries "$out") temporaries"
    "$cli" --home "$home" export divisors 1 10 -o "$out/small.xlsx" || fail "export after kill -9"
    [ "$(temporaries "$out")" = 0 ] || fail "the next write left the killed writer's temporary"
else
    fail "no temporary seen during the export"
    kill -9 "$pid"
fi
big & pid=$!
if wait_for_temporary; then
    kill -INT "$pid"
    wait "$pid"
    status=$?
    [ "$status" = 130 ] || fail "Ctrl+C during the write: exit $status"
    [ "$(temporaries "$out")" = 0 ] || fail "Ctrl+C left a temporary"
else
    fail "no temporary seen during the export"
    kill -9 "$pid"
fi
[ -e "$out/big.xlsx" ] && fail "an interrupted export left a workbook"

echo "$failures failures"
[ "$failures" -eq 0 ]
