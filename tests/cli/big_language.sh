#!/usr/bin/env bash
# A language file of 60 MB is read in bounded memory: the CLI runs under a
# limit of 400 MB of address space and gives the texts of the file's entries.
# Most of the file is 16 million one-letter remark lines, the shape that costs
# most when every line is held on its own. (No limit under the sanitizers,
# whose shadow memory needs far more address space.)
set -u
cli="$1"
shipped="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
{
    printf 'Big language\r\n<HintFile>\r\n%s\r\n' "$shipped/Data/english.hnt"
    seq 1 100000 | sed 's/.*/<Key&>\r\nThe text of the key number &\r/'
    yes r | head -n 16000000 | sed 's/$/\r/'
    # The program's own keys come last, so each of them is looked up through
    # the whole file; ErrorMain is changed to show that the file is the one used.
    sed 's/^Error\(\r\?\)$/Big error\1/' "$shipped/Data/english.lng"
} >"$work/big.lng"
limit=()
if ! ldd "$cli" | grep -q libasan; then limit=(prlimit --as=419430400); fi
out="$("${limit[@]}" "$cli" --home "$work/home" --language "$work/big.lng" convert 19 9 10 2>"$work/err")"
status=$?
err="$(cat "$work/err")"
failures=0
[ "$status" = 1 ] || { failures=$((failures + 1)); echo "status: want 1 got $status"; }
[ "$out" = "" ] || { failures=$((failures + 1)); echo "stdout: want [] got [$out]"; }
[ "$err" = "Big error: Invalid number" ] || { failures=$((failures + 1)); echo "stderr: [$err]"; }
echo "big language file ($(stat -c %s "$work/big.lng") bytes): $failures failures"
[ "$failures" -eq 0 ]
