#!/usr/bin/env bash
# A set saved with quorvanta-cli equations is drawn by quorvanta-cli plot as
# "<name>": a one-row set over all x gives the very picture of its formula, a
# set of two rows draws both of them, and a deleted set is no longer drawn.
# Usage: equation_sets.sh QUORVANTA_CLI
. "$(dirname "$0")/script_start.sh"
# The pixels of a picture as text, so that two pictures compare whatever their encoding.
pixels() { /usr/bin/convert "$1" -depth 8 rgb:- | md5sum | cut -d' ' -f1; }

q equations save One 'x^2' 0 0 || fail "save One"
q equations save Two 'x^2' 0 0 '-x' -1 1 || fail "save Two"
q history list | grep -qx '<One>' || fail "<One> is not in the history"

q plot --formula1 'x^2' -o "$work/formula.png" || fail "plot x^2"
q plot --formula1 '<One>' -o "$work/one.png" || fail "plot <One>"
q plot --formula1 '<Two>' -o "$work/two.png" || fail "plot <Two>"
[ "$(pixels "$work/one.png")" = "$(pixels "$work/formula.png")" ] || fail "<One> is not drawn as x^2"
[ "$(pixels "$work/two.png")" != "$(pixels "$work/one.png")" ] || fail "<Two> draws no second formula"
# -x over [-1, 1] in the curve colour of slot 1 (blue): the pixel at x = 0.5, y = -0.5
# of a 640 x 480 picture with step 0.02 is (320 + 25, 240 + 25).
blue="$(/usr/bin/convert "$work/two.png" -format '%[hex:p{345,265}]' info:)"
[ "$blue" = "0000FF" ] || fail "no -x of <Two> at (345, 265): $blue"

q equations delete Two || fail "delete Two"
if q plot --formula1 '<Two>' -o "$work/gone.png" 2>"$work/err"; then
    fail "a deleted set is still drawn"
fi
grep -q 'A file of the program cannot be opened' "$work/err" || fail "no ErrorFileOpen box: $(cat "$work/err")"

echo "$failures failures"
[ "$failures" -eq 0 ]
