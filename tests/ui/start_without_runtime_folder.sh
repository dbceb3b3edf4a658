#!/usr/bin/env bash
# The window program starts without a word on stderr when XDG_RUNTIME_DIR is not
# set: it gives itself a private folder instead of leaving Qt to warn.
#   start_without_runtime_folder.sh QUORVANTA
set -u
program="$1"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
# The program runs until it is stopped; four seconds cover its start.
env -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=offscreen timeout 4 "$program" --home "$home/home" 2>"$home/err"
status=$?
if [ "$status" != 124 ]; then
    echo "FAIL: the program ended by itself with status $status"
    cat "$home/err"
    exit 1
fi
if grep -q "XDG_RUNTIME_DIR\|runtime directory" "$home/err"; then
    echo "FAIL: warned about the runtime folder:"
    cat "$home/err"
    exit 1
fi
echo "started quietly"
