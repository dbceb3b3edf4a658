#!/usr/bin/env bash
# quorvanta-cli plot writes pictures that ordinary tools open. Checked with
# file(1) and ImageMagick (identify, and /usr/bin/convert for colour counts):
# formats, JPEG encoding, a few pixels, and the exit statuses and messages.
# Usage: plot_files.sh QUORVANTA_CLI
set -u
cli="$1"
work="$(mktemp -d)"
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
convert=/usr/bin/convert  # an earlier convert on PATH may be something else
failures=0
count=0

ok() {  # description, then a command that must succeed
    local what="$1"
    shift
    count=$((count + 1))
    if ! "$@"; then
        failures=$((failures + 1))
        echo "FAIL: $what"
    fi
}
contains() { [[ "$1" == *"$2"* ]]; }
equals() { [ "$1" = "$2" ]; }
plot() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$cli" --home "$work/home" --decimal-separator , plot "$@" 2>"$work/err" >"$work/out"; }
pixel() { identify -format "%[hex:p{$2,$3}]" "$1"; }
# How many pixels of the colour #RRGGBB the picture (or a crop WxH+X+Y of it) holds.
colour_count() {
    local file="$1" hex="$2" crop="${3:-}"
    local args=("$file")
    [ -n "$crop" ] && args+=(-crop "$crop" +repage)
    "$convert" "${args[@]}" -format %c histogram:info:- | awk -v h="#$hex" '$3 == h { sub(":", "", $1); n = $1 } END { print n + 0 }'
}

# PNG, as a first start draws it: x in blue on silver, black axes, grid and numbers.
plot -o "$work/first.png"
ok "png: exit 0" equals "$?" 0
ok "png: nothing on stderr" equals "$(cat "$work/err")" ""
ok "png: a 640 x 480 RGB PNG" contains "$(file -b "$work/first.png")" "PNG image data, 640 x 480, 8-bit/color RGB"
ok "png: axis" equals "$(pixel "$work/first.png" 320 100)" 000000
ok "png: background" equals "$(pixel "$work/first.png" 100 100)" C0C0C0
ok "png: y = x at x = 2.02" equals "$(pixel "$work/first.png" 421 139)" 0000FF
ok "png: only the given colours, no antialiased text" equals "$(identify -format %k "$work/first.png")" 3
# --smooth antialiases curves, axes and numbers; the geometry stays.
plot --smooth -o "$work/smooth.png"
ok "smooth: exit 0" equals "$?" 0
ok "smooth: shades between the colours" test "$(identify -format %k "$work/smooth.png")" -gt 3
ok "smooth: the axis where it was" equals "$(pixel "$work/smooth.png" 320 100)" 000000
plot --graph2 --colors2 '#FF00FF' '#00FFFF' -o "$work/exact2.png"
ok "exact: two curves, still only the given colours" equals "$(identify -format %k "$work/exact2.png")" 4
ok "png: no temporary file left beside it" equals "$(ls "$work" | grep -c first)" 1

# The ending chooses the format, in any letter case.
plot -o "$work/UPPER.PNG"
ok "PNG ending" contains "$(file -b "$work/UPPER.PNG")" "PNG image data"

# BMP: 24 bits per pixel, the same picture.
plot -o "$work/first.bmp"
ok "bmp: exit 0" equals "$?" 0
ok "bmp: 24-bit Windows bitmap" contains "$(file -b "$work/first.bmp")" "640 x 480 x 24"
ok "bmp: y = x" equals "$(pixel "$work/first.bmp" 421 139)" 0000FF
ok "bmp: same pixels as the png" equals "$(compare -metric AE "$work/first.png" "$work/first.bmp" null: 2>&1)" 0

# JPEG: progressive, quality 100, no chroma subsampling.
for name in wide.jpg wide.JPEG; do
    plot --graph2 --size 1000x600 -o "$work/$name"
    ok "$name: exit 0" equals "$?" 0
    ok "$name: progressive JPEG" contains "$(file -b "$work/$name")" "progressive"
    info="$(identify -verbose "$work/$name")"
    ok "$name: 1000x600" contains "$info" "Geometry: 1000x600"
    ok "$name: interlaced (progressive)" contains "$info" "Interlace: JPEG"
    ok "$name: quality 100" contains "$info" "Quality: 100"
    ok "$name: 4:4:4" contains "$info" "jpeg:sampling-factor: 1x1,1x1,1x1"
done
ok "jpeg: background stays silver" equals "$(identify -format '%[fx:abs(255*p{25,27}.r-192)<3 && abs(255*p{25,27}.g-192)<3 && abs(255*p{25,27}.b-192)<3]' "$work/wide.jpg")" 1

# Slot 2, colours, palette indexes.
plot --graph2 --colors2 '#FF00FF' '#00FFFF' --fg 15 --bg 0 -o "$work/colours.png"
ok "colours: slot 2 y = -x" equals "$(pixel "$work/colours.png" 421 341)" FF00FF
ok "colours: foreground 15 is white" equals "$(pixel "$work/colours.png" 320 100)" FFFFFF
ok "colours: background 0 is black" equals "$(pixel "$work/colours.png" 100 100)" 000000
plot --colors1 '#00ff00' '#000080' -o "$work/lower.png"
ok "colours: lower-case hex" equals "$(pixel "$work/lower.png" 421 139)" 00FF00

# Without grid lines and numbers only the axes are black: 640 + 480 - 1 pixels.
plot --no-lines --numbers off -o "$work/bare.png"
ok "bare: only the axes" equals "$(colour_count "$work/bare.png" 000000)" 1119
plot --no-lines -o "$work/zeros.png"
ok "zeros: the two 0 of the axes" test "$(colour_count "$work/zeros.png" 000000)" -gt 1119
plot --no-lines --numbers edges -o "$work/edges.png"
ok "edges: numbers elsewhere" test "$(compare -metric AE "$work/zeros.png" "$work/edges.png" null: 2>&1)" -gt 0

# Dots: one pixel per column for y = 2x (240 in the picture, one under the axes).
plot --no-lines --numbers off --dots1 --formula1 2*x -o "$work/dots.png"
ok "dots: single pixels" equals "$(colour_count "$work/dots.png" 0000FF)" 239
plot --no-lines --numbers off --formula1 2*x -o "$work/line.png"
ok "line: joined" test "$(colour_count "$work/line.png" 0000FF)" -gt 470

# The centre is the point shown in the middle and takes negative numbers:
# x = 0 stands 75 columns left of the middle, y = 0 100 rows above it.
plot --center 1,5 -2 -o "$work/centre.png"
ok "centre: exit 0" equals "$?" 0
ok "centre: vertical axis" equals "$(pixel "$work/centre.png" 245 13)" 000000
ok "centre: beside it" equals "$(pixel "$work/centre.png" 246 13)" C0C0C0
ok "centre: horizontal axis" equals "$(pixel "$work/centre.png" 13 140)" 000000

# tg(x): pi/2 lies between columns 398 and 399. Joined by default, broken on request.
plot --no-lines --numbers off --formula1 'tg(x)' -o "$work/tg.png"
ok "tg: a line across the pole" test "$(colour_count "$work/tg.png" 0000FF 2x480+398+0)" -gt 400
plot --no-lines --numbers off --formula1 'tg(x)' --break-jumps -o "$work/tg-broken.png"
ok "tg: no line across the pole" test "$(colour_count "$work/tg-broken.png" 0000FF 2x480+398+0)" -lt 10

# An equation set from the home folder: the constant 1 over 1 < x < 2 only.
mkdir -p "$work/home/Data/Equations"
printf 'Quorvanta version 2.05\r\n2\r\nx\r\n-1\r\n1\r\n1\r\n1\r\n2\r\n' >"$work/home/Data/Equations/pair.qv2"
plot --formula1 '<pair>' -o "$work/set.png"
ok "set: exit 0" equals "$?" 0
ok "set: the constant" equals "$(pixel "$work/set.png" 401 190)" 0000FF
ok "set: nothing beyond x = 2" equals "$(pixel "$work/set.png" 431 190)" C0C0C0

# Boxes go to stderr as for every command, and make the status 1.
plot --stepline 0,01 -o "$work/box.png"
ok "box: exit 1" equals "$?" 1
ok "box: SmallStepLine" equals "$(cat "$work/err")" "Error: The grid lines were less than 10 pixels apart. The grid step has been set to 0,2"
ok "box: the picture is written" contains "$(file -b "$work/box.png")" "PNG image data"
plot --formula1 '<../set>' -o "$work/badname.png"
ok "bad set name: exit 1" equals "$?" 1
ok "bad set name: ErrorFileOpen" contains "$(cat "$work/err")" "Error: "

# An arithmetic error ends the drawing with its box; the picture is still
# written, with the axes and the grid over what was drawn.
plot --formula1 'exp(20000*x)' -o "$work/overflow.png"
ok "overflow: exit 1" equals "$?" 1
ok "overflow: said on stderr" equals "$(cat "$work/err")" "Error: The drawing ended early: Floating point overflow. What was drawn before stays."
ok "overflow: the curve so far" test "$(colour_count "$work/overflow.png" 0000FF)" -gt 10
ok "overflow: the axis over it" equals "$(pixel "$work/overflow.png" 320 400)" 000000

# A set whose bounds do not read: the box names the set and the line.
printf 'Quorvanta version 2.05\r\n1\r\nx\r\n0\r\nnone\r\n' >"$work/home/Data/Equations/broken.qv2"
plot --formula1 '<broken>' -o "$work/broken.png"
ok "broken set: exit 1" equals "$?" 1
ok "broken set: said on stderr" equals "$(cat "$work/err")" 'Error: The drawing ended early: line 5 of the equation set "broken" does not read. What was drawn before stays.'
ok "broken set: axes" equals "$(pixel "$work/broken.png" 320 400)" 000000
plot --formula1 '<Gone>' -o "$work/gone.png"
ok "missing set: named" contains "$(cat "$work/err")" ': the set of graphs "Gone" does not exist.'

# A formula that cannot be read: one box with the slot, the reason and the
# place; that slot is not drawn, the other one is.
plot --formula1 'sin(' --graph2 -o "$work/unreadable.png"
ok "unreadable: exit 1" equals "$?" 1
ok "unreadable: said on stderr" equals "$(cat "$work/err")" 'Error: Graph 1: the formula "sin(" cannot be read: a bracket not closed at position 4. It is not drawn.'
ok "unreadable: slot 1 not drawn" equals "$(colour_count "$work/unreadable.png" 0000FF)" 0
ok "unreadable: no markers" equals "$(colour_count "$work/unreadable.png" FFFFFF)" 0
ok "unreadable: slot 2 drawn" test "$(colour_count "$work/unreadable.png" 008000)" -gt 100
plot --formula1 'x' --graph2 --formula2 'x^' -o "$work/unreadable2.png"
ok "unreadable slot 2" equals "$(cat "$work/err")" 'Error: Graph 2: the formula "x^" cannot be read: no number after "^" at position 2. It is not drawn.'
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$cli" --home "$work/home" --language 'Data\russian.lng' \
    --decimal-separator , plot --formula1 'foo(x)' -o "$work/unreadable-ru.png" 2>"$work/err"
ok "unreadable in Russian" equals "$(cat "$work/err")" 'Ошибка: График 1: формулу "foo(x)" нельзя прочитать: "f" в позиции 1 не может стоять в формуле. График не построен.'
# Formulas that read keep their markers and say nothing; the other spellings draw.
plot --formula1 'sqrt(x)' -o "$work/sqrt.png"
ok "sqrt: exit 0" equals "$?" 0
ok "sqrt: markers left of 0" test "$(colour_count "$work/sqrt.png" FFFFFF)" -gt 1000
plot --formula1 'x^(1/2)' -o "$work/power.png"
ok "sqrt: the picture of x^(1/2)" equals "$(compare -metric AE "$work/sqrt.png" "$work/power.png" null: 2>&1)" 0
plot --formula1 'atan(x)*2' -o "$work/atan.png"
plot --formula1 'arctg(x)*2' -o "$work/arctg.png"
ok "atan: the picture of arctg" equals "$(compare -metric AE "$work/atan.png" "$work/arctg.png" null: 2>&1)" 0

# A step of 0: the box names the field, the first start's step, and a whole picture.
plot --step 0 -o "$work/step0.png"
ok "step 0: exit 1" equals "$?" 1
ok "step 0: the field named" equals "$(cat "$work/err")" 'Error: The step "0" cannot be used: it must be a number other than 0. The step 0,02 is taken.'
ok "step 0: drawn" equals "$(pixel "$work/step0.png" 421 139)" 0000FF
plot --center 1 abc -o "$work/center-abc.png"
ok "centre Y: the field named" equals "$(cat "$work/err")" 'Error: The centre Y "abc" cannot be used: it must be a number. Y = 0 is taken.'
plot --stepline '2*' -o "$work/stepline.png"
ok "grid step: the field named" equals "$(cat "$work/err")" 'Error: The grid step "2*" cannot be used: it must be a number. The grid step 0,2 is taken.'

# A picture that cannot be written: the system's reason, and no file left.
: >"$work/plain"
plot -o "$work/plain/x.png"
ok "unwritable: exit 1" equals "$?" 1
ok "unwritable: the reason" equals "$(cat "$work/err")" "Quorvanta - ver. 2: Cannot write the file $work/plain/x.png: Not a directory"
mkdir "$work/kept"
plot --formula1 1 -o "$work/kept/old.png"
if [ "$(id -u)" -ne 0 ]; then  # root may write anywhere
    chmod a-w "$work/kept"
    plot -o "$work/kept/old.png"
    ok "read-only folder: exit 1" equals "$?" 1
    ok "read-only folder: the reason" contains "$(cat "$work/err")" "Cannot write the file $work/kept/old.png: "
    chmod u+w "$work/kept"
fi
ok "the old picture is kept whole" equals "$(pixel "$work/kept/old.png" 421 190)" 0000FF
ok "nothing else in its folder" equals "$(ls -A "$work/kept")" old.png

# SVG and PDF by the ending in any case: the drawing itself, the numbers as text.
plot --formula1 'sin(x)' --stepline 0,5 --size 400x300 -o "$work/vector.Svg"
ok "svg: exit 0" equals "$?" 0
ok "svg: an SVG document" contains "$(file -b "$work/vector.Svg")" "SVG Scalable Vector Graphics image"
ok "svg: 400 x 300 user units" contains "$(cat "$work/vector.Svg")" 'viewBox="0 0 400 300"'
ok "svg: the curve a blue path" contains "$(cat "$work/vector.Svg")" 'stroke="#0000ff"'
ok "svg: numbers as text" contains "$(cat "$work/vector.Svg")" '>0,5</text>'
plot --formula1 'sin(x)' --size 400x300 -o "$work/vector.PDF"
ok "pdf: exit 0" equals "$?" 0
ok "pdf: one page" contains "$(file -b "$work/vector.PDF")" "PDF document, version 1.4, 1 pages"
if command -v pdfinfo >/dev/null; then
    ok "pdf: the picture's size at 96 an inch" contains "$(pdfinfo "$work/vector.PDF")" "Page size:       300 x 225 pts"
fi
plot -o "$work/no-such-folder/vector.svg"
ok "svg into a missing folder: exit 1" equals "$?" 1
ok "svg into a missing folder: nothing written" test ! -e "$work/no-such-folder"

# Usage errors: exit 2 and no picture.
for args in "--size 0x10" "--size 16385x10" "--size 10x10x" "--fg 16" "--bg -1" "--numbers top" \
    "--colors1 #FF0000 red" "--colors1 FF0000 #FF0000" "--center 1"; do
    # shellcheck disable=SC2086
    plot $args -o "$work/usage.png"
    ok "usage [$args]: exit 2" equals "$?" 2
done
plot -o "$work/picture.gif"
ok "usage: unknown ending" equals "$?" 2
plot
ok "usage: no -o" equals "$?" 2
ok "usage: no picture written" test ! -e "$work/usage.png" -a ! -e "$work/picture.gif"

echo "$count checks, $failures failures"
[ "$failures" -eq 0 ]
