#!/usr/bin/env bash
# Sixteen first starts of quorvanta-cli on one new home folder at once, a few
# rounds over: every start succeeds, and every shipped file ends up whole with
# no temporary left behind.
set -u
cli="$1"
shipped="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
for round in 1 2 3 4 5; do
    home="$work/home$round"
    pids=()
    for n in $(seq 1 16); do
        "$cli" --home "$home" convert 255 10 16 >"$work/out$n" 2>"$work/err$n" &
        pids+=($!)
    done
    for n in $(seq 1 16); do
        wait "${pids[$((n - 1))]}"
        status=$?
        if [ "$status" != 0 ] || [ "$(cat "$work/out$n")" != FF ] || [ -s "$work/err$n" ]; then
            failures=$((failures + 1))
            echo "round $round start $n: status $status, stdout [$(cat "$work/out$n")], stderr [$(cat "$work/err$n")]"
        fi
    done
    for sub in Data Help; do
        while IFS= read -r -d '' f; do
            rel="${f#"$shipped"/}"
            if ! cmp -s "$f" "$home/$rel"; then
                failures=$((failures + 1))
                echo "round $round: $rel is not the shipped file"
            fi
        done < <(find "$shipped/$sub" -type f -print0)
    done
    left="$(find "$home" -name '*.tmp' -o -name '*.partial')"
    if [ -n "$left" ]; then
        failures=$((failures + 1))
        echo "round $round: left behind: $left"
    fi
done
echo "5 rounds of 16 starts, $failures failures"
[ "$failures" -eq 0 ]
