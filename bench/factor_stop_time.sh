#!/usr/bin/env bash
# Ctrl+C of `factor` two seconds into a long factorisation: milliseconds from the
# signal to the command's exit, and whether the factoring child is left running.
#   bench/factor_stop_time.sh CLI NUMBER [THREADS]
set -u
cli="$1"; n="$2"; threads="${3:-1}"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
"$cli" --home "$home" factor --threads "$threads" "$n" >"$home/out" &
pid=$!
sleep 2
child=$(pgrep -P "$pid")
start=$(date +%s%N)
kill -INT "$pid"
wait "$pid"
status=$?
ms=$(( ($(date +%s%N) - start) / 1000000 ))
left=no
[ -n "$child" ] && kill -0 "$child" 2>/dev/null && left=yes
echo "${#n} digits, --threads $threads: exit status $status, ${ms} ms from the signal to the exit, child left running: $left"
