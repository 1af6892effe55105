#!/usr/bin/env bash
# ctest-quiet.sh LOG CTEST-ARGUMENT...: runs ctest with its whole output appended to LOG and
# shows only what needs reading: each test that did not pass with its output (give ctest
# --output-on-failure), and the summary. On a terminal one line counts the tests as they end.
# ctest's status is returned, and ctest's own lines are the last ones shown.
set -u
log=$1
shift
mkdir -p "$(dirname "$log")"
tty=0
[ -t 1 ] && tty=1
result='^ *([0-9]+)/([0-9]+) +Test +#[0-9]+: '
showing=0 summary=0 failed=0
echo "running the tests (their whole output: $log)"
ctest "$@" 2>&1 | tee -a "$log" | while IFS= read -r line; do
    if [ $summary = 1 ]; then
        printf '%s\n' "$line"
    elif [[ $line =~ ^[0-9]+%\ tests\ passed ]]; then
        [ $tty = 1 ] && printf '\r\033[K'
        summary=1
        printf '%s\n' "$line"
    elif [[ $line =~ ^\ +Start\ +[0-9]+: ]] || [[ $line =~ ^(Test\ project|Internal\ ctest\ changing)\  ]]; then
        showing=0
    elif [[ $line =~ $result ]]; then
        ended=${BASH_REMATCH[1]} total=${BASH_REMATCH[2]}
        # Passed, and skipped (the summary lists those): nothing to read.
        if [[ $line =~ \ Passed\ +[0-9.]+\ sec$ ]] || [[ $line =~ \*\*\*Skipped\ +[0-9.]+\ sec$ ]]; then
            showing=0
            [ $tty = 1 ] && printf '\rtests: %s of %s done, %s failed' "$ended" "$total" "$failed"
        else
            showing=1
            failed=$((failed + 1))
            [ $tty = 1 ] && printf '\r\033[K'
            printf '%s\n' "$line"
        fi
    elif [ $showing = 1 ] || [ -n "$line" ]; then
        # A failure's output, or what ctest says of itself ("No tests were found").
        [ $tty = 1 ] && [ $showing = 0 ] && printf '\r\033[K'
        printf '%s\n' "$line"
    fi
done
exit "${PIPESTATUS[0]}"
