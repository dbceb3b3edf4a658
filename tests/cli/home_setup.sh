#!/usr/bin/env bash
# Home folders that are hostile or broken: set-up never writes through a link,
# uses the folders and files that are there in any letter case, and an item that
# cannot be put in place is said on stderr (exit 1) while the command still runs.
#   home_setup.sh CLI SHIPPED_DATA DATA_FROM_BIN
# DATA_FROM_BIN is where an installed program finds its data, relative to its own folder.
set -u
cli="$1"
shipped="$2"
data_from_bin="${3:-../share/quorvanta}"
work="$(mktemp -d)"
chmod 755 "$work"  # the unprivileged cases run as another user when we are root
trap 'chmod -R u+rwx "$work"; rm -rf "$work"' EXIT
failures=0

# The unprivileged cases run a copy of the program with a copy of the shipped
# data beside it, as an install lays them out, in a folder every user may enter:
# the checkout may lie where only its owner can look (a clone in root's home).
prefix="$work/prefix"
mkdir -p "$prefix/bin" "$prefix/bin/$data_from_bin"
cp "$cli" "$prefix/bin/quorvanta-cli"
cp -R "$shipped/Data" "$shipped/Help" "$prefix/bin/$data_from_bin/"
chmod -R a+rX "$prefix"
own_data="$(cd "$prefix/bin/$data_from_bin" && pwd)"
as_user=()
if [ "$(id -u)" = 0 ]; then as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups); fi
# run_as_user HOME ARGS...: the copy, as an unprivileged user; sets status, out, err
run_as_user() {
    local home="$1"
    shift
    out="$("${as_user[@]}" "$prefix/bin/quorvanta-cli" --home "$home" "$@" 2>"$work/err")"
    status=$?
    err="$(cat "$work/err")"
}

fail() {
    failures=$((failures + 1))
    echo "FAIL $case: $*"
}

# run HOME ARGS...: sets status, out, err
run() {
    local home="$1"
    shift
    out="$("$cli" --home "$home" "$@" 2>"$work/err")"
    status=$?
    err="$(cat "$work/err")"
}

expect() {  # STATUS STDOUT STDERR
    [ "$status" = "$1" ] || fail "status: want $1 got $status"
    [ "$out" = "$2" ] || fail "stdout: want [$2] got [$out]"
    [ "$err" = "$3" ] || fail "stderr: want [$3] got [$err]"
}

case="a planted link at the old fixed temporary name"
home="$work/planted"
mkdir -p "$home/Data" "$work/outside"
echo precious >"$work/outside/victim"
ln -s "$work/outside/victim" "$home/Data/english.hnt.partial"
ln -s "$work/outside/victim" "$home/Data/russian.lng.partial"
run "$home" convert 255 10 16
expect 0 FF ""
[ "$(cat "$work/outside/victim")" = precious ] || fail "the link's target was overwritten"
cmp -s "$shipped/Data/english.hnt" "$home/Data/english.hnt" || fail "english.hnt is not the shipped file"

case="the user's links in place of shipped files, one dangling"
home="$work/links"
mkdir -p "$home/Data"
sed 's/^Error\(\r\?\)$/Mine\1/' "$shipped/Data/english.lng" >"$work/outside/my.lng"
ln -s "$work/outside/my.lng" "$home/Data/english.lng"
ln -s "$work/outside/not-yet.lng" "$home/Data/russian.lng"
run "$home" convert 19 9 10
expect 1 "" "Mine: Invalid number"
[ "$(readlink "$home/Data/russian.lng")" = "$work/outside/not-yet.lng" ] || fail "the dangling link was replaced"
[ -e "$work/outside/not-yet.lng" ] && fail "the dangling link was written through"

case="a data folder in small letters"
home="$work/lower"
mkdir -p "$home/data"
sed 's/^Error\(\r\?\)$/Edited\1/' "$shipped/Data/english.lng" >"$home/data/english.lng"
run "$home" convert 19 9 10
expect 1 "" "Edited: Invalid number"
[ "$(ls "$home")" = "$(printf 'Help\ndata')" ] || fail "home holds [$(ls "$home" | tr '\n' ' ')]"
[ -d "$home/data/Equations" ] || fail "no Equations folder in data"
cmp -s "$shipped/Data/russian.lng" "$home/data/russian.lng" || fail "russian.lng was not copied into data"

case="a user's file where Data/Equations belongs"
home="$work/equations"
mkdir -p "$home/Data"
echo mine >"$home/Data/Equations"
run "$home" convert 255 10 16
# The history cannot be read either; each problem is said once.
expect 1 FF "Error: The formula history file cannot be read
Error: Cannot write the file $home/Data/Equations: Not a directory"
[ "$(cat "$home/Data/Equations")" = mine ] || fail "the user's file was changed"
cmp -s "$shipped/Help/index.htm" "$home/Help/index.htm" || fail "the rest was not copied"

case="a read-only home missing one shipped file"
home="$work/readonly"
run "$home" convert 1 10 10
rm "$home/Data/graphhelp_ru.txt"
chmod a-w "$home/Data"
run_as_user "$home" convert 255 10 16
expect 1 FF "Error: Cannot write the file $home/Data/graphhelp_ru.txt: Permission denied"
chmod u+w "$home/Data"
[ -z "$(find "$home" -name '*.tmp')" ] || fail "a temporary was left behind"

case="shipped data the user cannot read"
home="$work/unreadable"
mkdir -m 777 "$home"
chmod 000 "$own_data"
run_as_user "$home" convert 255 10 16
chmod 755 "$own_data"
# Nothing could be copied, the language file first: the built-in texts, and each folder said.
expect 1 FF "Error: Cannot find file Data\\english.lng
Error: Error File Open
Error: Not found equation.qv2
Error: Cannot read the file $own_data/Data: Permission denied
Error: Cannot read the file $own_data/Help: Permission denied"
[ "$(ls -A "$home")" = Data ] || fail "home holds [$(ls -A "$home" | tr '\n' ' ')]"

case="a home that is a file"
echo x >"$work/file"
run "$work/file" convert 255 10 16
[ "$status" = 1 ] || fail "status: want 1 got $status"
[ "$out" = FF ] || fail "stdout: want [FF] got [$out]"
[[ "$err" == *"Error: Cannot write the file $work/file: "* ]] || fail "stderr: [$err]"

echo "home set-up: $failures failures"
[ "$failures" -eq 0 ]
