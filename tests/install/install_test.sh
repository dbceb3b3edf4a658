#!/usr/bin/env bash
# Quorvanta as an installed program: installs the build into a temporary prefix,
# moves the prefix elsewhere, and runs the installed programs from another
# folder with a fresh home; validates the desktop file, the AppStream file and
# the manual pages; builds the Debian package and runs what it unpacks to.
#   install_test.sh BUILD_DIR
set -u
build="$(cd "$1" && pwd)"
tmp="$(mktemp -d)"
gui_pid=
cleanup() {
    [ -n "$gui_pid" ] && kill "$gui_pid" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
failures=0
checks=0
check() {  # DESCRIPTION COMMAND...
    local what="$1"
    shift
    checks=$((checks + 1))
    if "$@" >"$tmp/out" 2>&1; then
        return 0
    fi
    failures=$((failures + 1))
    echo "FAIL: $what"
    sed 's/^/  /' "$tmp/out" | head -20
    return 1
}
has_line() { grep -qxF -- "$2" "$1"; }
app_id=org.halvetto.quorvanta

# A fresh user: nothing of the caller's home or XDG folders.
fresh_env() {  # HOME_DIR COMMAND...
    local home="$1"
    shift
    mkdir -p "$home"
    env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_CACHE_HOME HOME="$home" "$@"
}

# Starts the window program, lets it run 3 s, and ends it; it must still be up.
gui_survives() {  # HOME_DIR PROGRAM
    # A plain command in the background (no function, no subshell): $! is the
    # program itself, so that the kill below ends the program and not a shell.
    mkdir -p "$1"
    env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_CACHE_HOME HOME="$1" QT_QPA_PLATFORM=offscreen "$2" \
        >"$tmp/gui.log" 2>&1 &
    gui_pid=$!
    sleep 3
    if ! kill -0 "$gui_pid" 2>/dev/null; then
        wait "$gui_pid"
        echo "the program ended by itself with status $?"
        cat "$tmp/gui.log"
        gui_pid=
        return 1
    fi
    kill -TERM "$gui_pid"
    wait "$gui_pid"
    local ended="$gui_pid"
    gui_pid=
    [ "$(pgrep -f -- "^$2" | wc -l)" = 0 ] || { echo "the program still runs after its end: $(pgrep -af -- "^$2")"; return 1; }
    [ -z "$(ps -o pid= -p "$ended" 2>/dev/null)" ] || { echo "process $ended still there"; return 1; }
    # Seeding the home folder is part of its start.
    [ -f "$1/.local/share/Quorvanta2/Data/russian.lng" ] || { echo "home not seeded"; return 1; }
}

# --- install, then move the prefix (with a blank in its name) ---------------
check "cmake --install" cmake --install "$build" --prefix "$tmp/prefix" || { echo "0 passed, 1 failed"; exit 1; }
# Marks the installed data, so that a home seeded from the source tree shows.
echo installed >"$tmp/prefix/share/quorvanta/Data/installed-marker.txt"
mv "$tmp/prefix" "$tmp/moved prefix"
prefix="$tmp/moved prefix"

for f in bin/quorvanta bin/quorvanta-cli libexec/quorvanta/quorvanta-cli-writers share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$app_id.svg share/man/man1/quorvanta.1.gz share/man/man1/quorvanta-cli.1.gz \
         share/quorvanta/Data/english.lng share/quorvanta/Data/russian.lng share/quorvanta/Help/index.htm; do
    check "installed $f" test -s "$prefix/$f"
done
for n in 16 22 24 32 48 64 128 256; do
    check "icon ${n}x${n} is a $n x $n PNG" \
        grep -q "PNG image data, $n x $n," <(file "$prefix/share/icons/hicolor/${n}x${n}/apps/$app_id.png")
done

# --- the installed command line from another folder, fresh home -------------
mkdir -p "$tmp/elsewhere"
cd "$tmp/elsewhere" || exit 1
check "installed quorvanta-cli general 12" \
    fresh_env "$tmp/home1" "$prefix/bin/quorvanta-cli" general 12
cp "$tmp/out" "$tmp/general.out"
check "general 12 lists the divisors" has_line "$tmp/general.out" $'Divisors\t1, 2, 3, 4, 6, 12'
check "general 12 writes 12 in base 16" has_line "$tmp/general.out" $'16\tC'
check "the fresh home is seeded from the installed data" \
    test -f "$tmp/home1/.local/share/Quorvanta2/Data/installed-marker.txt"
check "the fresh home has its help page" test -f "$tmp/home1/.local/share/Quorvanta2/Help/index.htm"

# plot and export run in the writers program, found relative to the moved prefix.
check "installed quorvanta-cli plot writes a PNG" \
    fresh_env "$tmp/home1" env QT_QPA_PLATFORM=offscreen "$prefix/bin/quorvanta-cli" plot --size 64x48 -o "$tmp/plot.png"
check "the installed plot is a 64 x 48 PNG" grep -q "PNG image data, 64 x 48," <(file "$tmp/plot.png")
check "installed quorvanta-cli export writes a workbook" \
    fresh_env "$tmp/home1" "$prefix/bin/quorvanta-cli" export general 12 -o "$tmp/general.xlsx"
check "the installed export is a workbook" grep -q "Microsoft Excel 2007+" <(file "$tmp/general.xlsx")

# The About lines name this system and its whole memory, as /proc tells it.
pretty="$(for f in /etc/os-release /usr/lib/os-release; do
              [ -f "$f" ] && (. "$f"; [ -n "${PRETTY_NAME:-}" ] && echo "$PRETTY_NAME") && break
          done)"
case "$pretty" in *XP*) pretty="$pretty (Build $(uname -r))" ;; esac
# grouped in threes with commas, as the English language file's locale writes numbers
mem="$(awk '/^MemTotal:/ { print $2 }' /proc/meminfo | sed -e ':a' -e 's/\([0-9]\)\([0-9]\{3\}\)\($\|,\)/\1,\2\3/' -e 'ta')"
check "installed quorvanta-cli about" fresh_env "$tmp/home1" "$prefix/bin/quorvanta-cli" about
cp "$tmp/out" "$tmp/about.out"
printf '  %s\n  Memory available to the system:  %s KB\n' "$pretty" "$mem" >"$tmp/about.want"
check "about shows the system line and the memory line" diff "$tmp/about.want" "$tmp/about.out"

# --- desktop files and manual pages -------------------------------------------
check "desktop-file-validate" desktop-file-validate "$prefix/share/applications/$app_id.desktop"
check "appstreamcli validate" appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml"
check "the metadata names the licence" \
    grep -qF "<project_license>GPL-3.0-or-later</project_license>" "$prefix/share/metainfo/$app_id.metainfo.xml"
exec_line="$(sed -n 's/^Exec=//p' "$prefix/share/applications/$app_id.desktop")"
check "the desktop file starts an installed program" test -x "$prefix/bin/${exec_line%% *}"
check "the desktop file's icon is installed" \
    grep -qx "Icon=$app_id" "$prefix/share/applications/$app_id.desktop"
for page in quorvanta quorvanta-cli; do
    check "man -l $page.1 renders without warnings" \
        bash -c 'out="$(MANWIDTH=80 man --warnings -l "$1" 2>&1 >/dev/null)"; [ -z "$out" ] || { echo "$out"; exit 1; }' \
        _ "$prefix/share/man/man1/$page.1.gz"
done
MANWIDTH=80 man -l "$prefix/share/man/man1/quorvanta-cli.1.gz" 2>/dev/null >"$tmp/man.txt"
# Every command that the program lists has its entry in the manual page.
"$prefix/bin/quorvanta-cli" --help 2>&1 | sed -n 's/^  \([a-z][a-z-]*\).*/\1/p' >"$tmp/commands"
check "quorvanta-cli --help lists commands" test -s "$tmp/commands"
while read -r cmd; do
    check "the manual page describes '$cmd'" grep -qE "^ {7}$cmd( |$)" "$tmp/man.txt"
done <"$tmp/commands"
for opt in --home --language --decimal-separator --version; do
    check "the manual page describes $opt" grep -qE "^ {7}$opt( |$)" "$tmp/man.txt"
done
MANWIDTH=80 man -l "$prefix/share/man/man1/quorvanta.1.gz" 2>/dev/null >"$tmp/man-gui.txt"
check "the window program's manual page describes --version" grep -qE "^ {7}--version( |$)" "$tmp/man-gui.txt"

# --- the installed window program ---------------------------------------------
# The project's version, which both programs print alone.
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
for program in quorvanta quorvanta-cli; do
    check "installed $program --version prints the version alone" \
        bash -c '[ "$(env -u DISPLAY -u QT_QPA_PLATFORM "$1" --version)" = "$2" ]' _ "$prefix/bin/$program" "$version"
done
check "installed quorvanta starts and keeps running for 3 s" gui_survives "$tmp/home2" "$prefix/bin/quorvanta"

# --- the Debian package ---------------------------------------------------------
if command -v cpack >/dev/null && command -v dpkg-deb >/dev/null; then
    if check "cpack -G DEB" timeout 120 cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/pkg"; then
        deb="$(ls "$tmp"/pkg/quorvanta_*.deb)"
        dpkg-deb -c "$deb" | awk '{ print $6 }' >"$tmp/deb.files"
        for f in ./usr/bin/quorvanta ./usr/bin/quorvanta-cli ./usr/libexec/quorvanta/quorvanta-cli-writers ./usr/share/applications/$app_id.desktop \
                 ./usr/share/metainfo/$app_id.metainfo.xml ./usr/share/icons/hicolor/48x48/apps/$app_id.png \
                 ./usr/share/icons/hicolor/scalable/apps/$app_id.svg ./usr/share/man/man1/quorvanta-cli.1.gz \
                 ./usr/share/quorvanta/Data/english.lng ./usr/share/quorvanta/Help/index.htm \
                 ./usr/share/doc/quorvanta/copyright; do
            check "the package holds $f" has_line "$tmp/deb.files" "$f"
        done
        depends="$(dpkg-deb -f "$deb" Depends)"
        for d in fonts-dejavu-core xdg-utils libqt6widgets6 libc6; do
            check "the package depends on $d" grep -q "\\b$d\\b" <<<"$depends"
        done
        check "the package has a description" test -n "$(dpkg-deb -f "$deb" Description | sed -n 2p)"
        check "the package names its homepage" test -n "$(dpkg-deb -f "$deb" Homepage)"
        # lintian's word on the copyright file: no error or warning about it.
        if command -v lintian >/dev/null; then
            lintian --no-tag-display-limit "$deb" >"$tmp/lintian.out" 2>&1 || true
            check "lintian finds no fault in the copyright file" \
                bash -c '! grep -E "^[EW]: .*(copyright|licen[cs]e|dep5)" "$1"' _ "$tmp/lintian.out"
        else
            echo "lintian missing: the copyright file is not checked by it"
        fi
        check "dpkg -x" dpkg -x "$deb" "$tmp/root"
        check "unpacked quorvanta-cli general 12" fresh_env "$tmp/home3" "$tmp/root/usr/bin/quorvanta-cli" general 12
        cp "$tmp/out" "$tmp/unpacked.out"
        check "unpacked quorvanta-cli gives the installed result" diff "$tmp/general.out" "$tmp/unpacked.out"
        check "unpacked quorvanta-cli plot writes a PNG" fresh_env "$tmp/home3" env QT_QPA_PLATFORM=offscreen \
            "$tmp/root/usr/bin/quorvanta-cli" plot --size 64x48 -o "$tmp/unpacked.png"
        check "the unpacked plot is a 64 x 48 PNG" grep -q "PNG image data, 64 x 48," <(file "$tmp/unpacked.png")
        check "the unpacked desktop file's command starts" \
            gui_survives "$tmp/home4" "$tmp/root/usr/bin/${exec_line%% *}"
    fi
else
    echo "cpack or dpkg-deb missing: the package is not checked"
fi

echo "install: $((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
