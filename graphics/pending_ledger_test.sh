#!/bin/sh
# Compares the weak definitions in the objects of libgraphics with pending.ledger.
#   pending_ledger_test.sh LEDGER OBJECT_LIST
# OBJECT_LIST names one object file a line. A weak definition is one written with GE_PENDING:
# a weak function or table in a section of its file's own (.text, .data, ...). Inline
# functions and template instances are weak too, but each sits in a section group of its own
# and is not counted. Fails, naming the function, when
#   - a weak definition is not in the ledger, or sits in another folder than its heading says;
#   - a ledger name is no longer weak;
#   - a name is defined both weak and strong (for example a real function whose signature
#     differs from its stand-in's, which would leave the stand-in in use);
#   - a name has two weak definitions.
set -eu
ledger=$1
objects=$2

tab=$(printf '\t')
symbols=$(mktemp)
trap 'rm -f "$symbols"' EXIT

# One line per defined function or table: kind (weak or strong), folder, object, name.
while IFS= read -r obj; do
    [ -n "$obj" ] || continue
    if [ ! -f "$obj" ]; then
        echo "pending ledger: object $obj is missing; build first" >&2
        exit 1
    fi
    folder=$(printf '%s\n' "$obj" | sed -n 's|.*/graphics_\([a-z]*\)\.dir/.*|\1|p')
    objdump -t -C "$obj" | awk -F"$tab" -v folder="$folder" -v obj="$(basename "$obj")" '
        NF < 2 { next }
        {
            flags = substr($1, 18, 7); section = substr($1, 26)
            bind = substr(flags, 1, 1); weak = substr(flags, 2, 1); type = substr(flags, 7, 1)
            if (type != "F" && type != "O") next
            if (section == "*UND*" || section == "*ABS*") next
            name = $2
            sub(/^[0-9a-f]+ +/, "", name)
            sub(/^\.(hidden|protected|internal) /, "", name)
            sub(/\(.*/, "", name)
            if (weak == "w") {
                if (section ~ /^\.(text|data|bss|rodata|data\.rel|data\.rel\.local|data\.rel\.ro|data\.rel\.ro\.local|text\.unlikely|text\.hot|text\.startup)$/)
                    print "weak" "\t" folder "\t" obj "\t" name
            } else if (bind == "g") {
                print "strong" "\t" folder "\t" obj "\t" name
            }
        }'
done <"$objects" >"$symbols"

awk -F"$tab" -v ledger="$ledger" '
    FILENAME == ledger {
        line = $0
        sub(/[ \t\r]+$/, "", line)
        if (line ~ /^# [a-z]+$/) { heading = substr(line, 3); next }
        if (line == "" || line ~ /^#/) next
        if (line in listed) { printf "pending ledger: %s is listed twice\n", line; bad = 1 }
        listed[line] = heading
        next
    }
    $1 == "weak" {
        if ($4 in weakAt) { printf "pending ledger: %s has two weak definitions (%s/%s and %s/%s); keep one\n", $4, weakIn[$4], weakAt[$4], $2, $3; bad = 1 }
        weakAt[$4] = $3; weakIn[$4] = $2
    }
    $1 == "strong" && !($4 in strongAt) { strongAt[$4] = $2 "/" $3 }
    END {
        for (n in weakAt) {
            if (!(n in listed)) {
                printf "pending ledger: %s is a weak definition (%s/%s) but has no line in the ledger\n", n, weakIn[n], weakAt[n]; bad = 1
            } else if (listed[n] != weakIn[n]) {
                printf "pending ledger: %s is listed under \"# %s\" but its stand-in is in %s/%s\n", n, listed[n], weakIn[n], weakAt[n]; bad = 1
            }
            if (n in strongAt) {
                printf "pending ledger: %s is defined both weak (%s/%s) and strong (%s); delete the stand-in and its line, and give the real function the signature of the declaration\n", n, weakIn[n], weakAt[n], strongAt[n]; bad = 1
            }
        }
        for (n in listed)
            if (!(n in weakAt)) { printf "pending ledger: %s is in the ledger (# %s) but no longer weak; delete its line\n", n, listed[n]; bad = 1 }
        if (bad) exit 1
        count = 0
        for (n in weakAt) ++count
        printf "pending ledger: %d stand-ins, all listed\n", count
    }' "$ledger" "$symbols"
