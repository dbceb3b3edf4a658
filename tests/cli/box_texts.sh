#!/usr/bin/env bash
# Boxes quote at most 200 characters of an input, with "…" and the whole
# length where they cut it, and show control characters as visible escapes.
set -u
cli="$1"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
passed=0

# input | what the box says
while IFS='|' read -r name want; do
    case "$name" in
        osc) "$cli" --home "$home" factor $'\e]0;x\a' 2>"$home/err" ;;
        nul) printf '1a\0b 12' | "$cli" --home "$home" factor 2>"$home/err" >/dev/null ;;
        csi) "$cli" --home "$home" gcd $'\e[31m1' 2 2>"$home/err" ;;
    esac
    [ "$(cat "$home/err")" = "$want" ] || fail "$name: [$(od -c "$home/err" | head -3)]"
    passed=$((passed + 1))
done <<'CASES'
osc|Quorvanta - ver. 2: '\e]0;x\x07' is not a valid integer value
nul|Quorvanta - ver. 2: '1a\x00b' is not a valid integer value
csi|Quorvanta - ver. 2: '\e[31m1' is not a valid integer value
CASES

# A 100,000-character formula that does not read: the box quotes 200
# characters around the fault, not the whole formula.
big=$(python3 -c "print('x+' * 50000 + 'x)')")
"$cli" --home "$home" plot --formula1 "$big" -o "$home/p.png" 2>"$home/err"
[ $? = 1 ] || fail "long formula: exit status, want 1"
size=$(wc -c <"$home/err")
[ "$size" -lt 600 ] || fail "long formula: a box of $size bytes"
grep -qF '…x+x+' "$home/err" || fail "long formula: no cut shown [$(head -c 300 "$home/err")]"
grep -qF 'x) (100002 characters)' "$home/err" || fail "long formula: the fault or the length is missing [$(tail -c 300 "$home/err")]"
passed=$((passed + 1))

# A long token on stdin: one bounded box.
{ head -c 30000 /dev/zero | tr '\0' 7; printf 'x\n'; } | "$cli" --home "$home" factor 2>"$home/err" >/dev/null
size=$(wc -c <"$home/err")
[ "$size" -lt 600 ] || fail "long token: a box of $size bytes"
passed=$((passed + 1))
echo "$passed passed, 0 failed"
