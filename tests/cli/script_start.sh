# shellcheck shell=bash
# Sourced first by the command-line scripts that count their failures: the
# program under test from $1, a work folder removed at exit, fail to count one,
# and q to run the program without a display on a home folder in the work
# folder, with a point for the decimals.
set -u
cli="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAIL: $*"; }
q() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$cli" --home "$work/home" --decimal-separator . "$@"; }
