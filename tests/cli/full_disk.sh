#!/usr/bin/env bash
# The first start on a disk that fills up part way: every file of the home
# folder is either whole or not there at all (no empty, partial or temporary
# file), the failures are said on stderr with exit 1, and the command runs.
# A small tmpfs in a private mount namespace is the full disk; without user
# namespaces the test is skipped (77).
set -u
cli="$1"
shipped="$2"
if [ -z "${QV_FULL_DISK_INSIDE:-}" ]; then
    unshare -rm true 2>/dev/null || { echo "no user namespaces: skipped"; exit 77; }
    QV_FULL_DISK_INSIDE=1 exec unshare -rm "$0" "$@"
fi
disk="$(mktemp -d)"
trap 'umount "$disk" 2>/dev/null; rmdir "$disk"' EXIT
mount -t tmpfs -o size=16k,nr_inodes=64 tmpfs "$disk" || { echo "cannot mount a tmpfs: skipped"; exit 77; }
failures=0
home="$disk/home"
out="$("$cli" --home "$home" convert 255 10 16 2>"$disk/../full-disk-err.$$")"
status=$?
err="$(cat "$disk/../full-disk-err.$$")"
rm -f "$disk/../full-disk-err.$$"
[ "$status" = 1 ] || { failures=$((failures + 1)); echo "status: want 1 got $status"; }
[ "$out" = FF ] || { failures=$((failures + 1)); echo "stdout: want FF got [$out]"; }
[[ "$err" == *"No space left on device"* ]] || { failures=$((failures + 1)); echo "stderr: [$err]"; }
placed=0
while IFS= read -r -d '' f; do
    rel="${f#"$home"/}"
    if [ ! -f "$shipped/$rel" ] || ! cmp -s "$f" "$shipped/$rel"; then
        failures=$((failures + 1))
        echo "$rel is not a whole shipped file ($(stat -c %s "$f") bytes)"
    fi
    placed=$((placed + 1))
done < <(find "$home" -type f -print0)
[ "$placed" -gt 0 ] || { failures=$((failures + 1)); echo "nothing fitted: the disk is too small for the test"; }
echo "full disk: $placed files placed, $failures failures"
[ "$failures" -eq 0 ]
