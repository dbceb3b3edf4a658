#!/usr/bin/env bash
# Runs quorvanta-cli over the case files of this folder. Each case is one line:
#   exit-status <TAB> expected stdout <TAB> expected stderr <TAB> arguments, tab separated
# "\n" in an expected text stands for a line break; an empty argument is written as "";
# an expected text of "*" matches anything.
# A line "!write <TAB> NAME <TAB> BYTES" puts a file into the home folder (BYTES with printf's
# %b escapes, "\x00" included) for the cases after it; "!remove <TAB> NAME" takes it away.
set -u
cli="$1"
dir="$2"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
failures=0
count=0
for file in "$dir"/*.cases; do
    while IFS= read -r line || [ -n "$line" ]; do
        [ -z "$line" ] && continue
        [[ "$line" == \#* ]] && continue
        # Tabs become a non-blank separator, so that empty fields are kept.
        IFS=$'\x1f' read -r -a fields <<< "${line//$'\t'/$'\x1f'}"
        case "${fields[0]}" in
            '!write') printf '%b' "${fields[2]-}" > "$home/${fields[1]}"; continue ;;
            '!remove') rm -rf "${home:?}/${fields[1]}"; continue ;;
        esac
        want_status="${fields[0]}"
        want_out="$(printf '%b' "${fields[1]}")"
        want_err="$(printf '%b' "${fields[2]}")"
        args=()
        for a in "${fields[@]:3}"; do
            if [ "$a" = '""' ]; then args+=(""); else args+=("$a"); fi
        done
        got_out="$("$cli" --home "$home" "${args[@]}" 2>"$home/.err")"
        got_status=$?
        got_err="$(cat "$home/.err")"
        count=$((count + 1))
        [ "$want_out" = "*" ] && want_out="$got_out"
        [ "$want_err" = "*" ] && want_err="$got_err"
        if [ "$got_status" != "$want_status" ] || [ "$got_out" != "$want_out" ] || [ "$got_err" != "$want_err" ]; then
            failures=$((failures + 1))
            echo "FAIL $(basename "$file"): ${args[*]}"
            echo "  status: want $want_status got $got_status"
            echo "  stdout: want [$want_out] got [$got_out]"
            echo "  stderr: want [$want_err] got [$got_err]"
        fi
    done < "$file"
done
echo "$count cases, $failures failures"
[ "$failures" -eq 0 ]
