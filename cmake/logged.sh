#!/usr/bin/env bash
# logged.sh LOG TITLE COMMAND...: runs a build step with its whole output appended to LOG and
# shows only its progress: the build's percentage on a terminal, one line otherwise. When the
# step fails, the compiler's errors of the step, the log's last lines and its path are shown
# and its status is returned.
set -u
log=$1 title=$2
shift 2
mkdir -p "$(dirname "$log")"
start=$SECONDS
# Where this step's output begins in the log.
offset=$(($(stat -c %s "$log" 2>/dev/null || echo 0) + 1))
if [ -t 1 ]; then
    printf '%s ...' "$title"
    "$@" 2>&1 | tee -a "$log" | while IFS= read -r line; do
        if [[ $line =~ ^\[\ *([0-9]+)%\] ]]; then printf '\r%s ... %3s%%' "$title" "${BASH_REMATCH[1]}"; fi
    done
    status=${PIPESTATUS[0]}
    printf '\r\033[K'
else
    echo "$title ..."
    "$@" >>"$log" 2>&1
    status=$?
fi
if [ "$status" -ne 0 ]; then
    echo "$title failed (status $status)"
    # With parallel jobs the first error can be far above the last lines.
    errors=$(tail -c +"$offset" "$log" | grep -E -m 20 ': (fatal )?error: ')
    if [ -n "$errors" ]; then
        echo "its errors:"
        printf '%s\n' "$errors"
    fi
    echo "the last lines of $log:"
    tail -n 40 "$log"
    echo "the whole output of the build: $log"
    exit "$status"
fi
echo "$title: done in $((SECONDS - start)) s (output in $log)"
