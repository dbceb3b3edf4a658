#!/usr/bin/env bash
# primes FROM TO --count agrees with primesieve's count on random ranges, small
# and wide, near 0 and near the top of the 31-bit range, on ranges that end
# around the sieve's block (983,040 numbers) and segment (7,864,320) edges, and
# on the whole range. Skipped (77) without primesieve.
set -u
cli="$1"
command -v primesieve >/dev/null || { echo "primesieve is not installed"; exit 77; }
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
failures=0
count=0
top=2147483647
ranges=("0 1" "2 2" "7 7" "1 30" "29 31" "1 1000000" "1 983039" "1 983040" "1 7864319" "1 7864320"
        "1 7864349" "1 15728641" "7864320 23592959" "2147483647 2147483647" "2147483646 2147483647"
        "$((top - 15728640)) $top" "1 $top")
for seed in $(seq 1 40); do
    RANDOM=$seed
    width=$(( (RANDOM * 32768 + RANDOM) % (1 << (seed % 27 + 4)) ))
    case $((seed % 3)) in
        0) from=$(( (RANDOM * 32768 + RANDOM) % 100000 )) ;;
        1) from=$(( top - width - RANDOM % 1000 )) ;;
        *) from=$(( (RANDOM * 32768 + RANDOM) % (top - width) )) ;;
    esac
    [ "$from" -lt 0 ] && from=0
    ranges+=("$from $((from + width))")
done
for r in "${ranges[@]}"; do
    read -r from to <<<"$r"
    count=$((count + 1))
    got="$("$cli" --home "$home" primes "$from" "$to" --count 2>"$home/err")"
    # The page takes bounds below 2 as 2 (so [0, 1] holds the prime 2).
    want="$(primesieve $((from < 2 ? 2 : from)) $((to < 2 ? 2 : to)) -c -q -t1)"
    if [ "$got" != "Primes found: $want (100%)" ] || [ -s "$home/err" ]; then
        failures=$((failures + 1))
        echo "FAIL: [$from, $to]: [$got] [$(cat "$home/err")], primesieve $want"
    fi
done
echo "$((count - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
