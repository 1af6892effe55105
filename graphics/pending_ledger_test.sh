#!/bin/sh
# Compares the stand-ins of libgraphics, in its objects and its sources, with pending.ledger.
#   pending_ledger_test.sh LEDGER OBJECT_LIST SOURCE_DIR
# OBJECT_LIST is graphics_objects.txt (read as ledger_symbols.sh describes), SOURCE_DIR the
# graphics folder. A weak definition is one written with GE_PENDING: a weak function or table
# in a section of its file's own (.text, .data, ...). Fails, naming the function or the line,
# when
#   - a weak definition is not in the ledger, or sits in another folder than its heading says,
#     or in a file other than its folder's pending.cpp;
#   - a ledger name is no longer weak;
#   - a name is defined both weak and strong (for example a real function whose signature
#     differs from its stand-in's, which would leave the stand-in in use);
#   - a name has two weak definitions;
#   - a source outside pending.cpp uses GE_PENDING;
#   - a "TODO(pending)" mark is not on a GE_PENDING definition or the comment just above one
#     (a strong stub that no ledger would list);
#   - a test comment "Asserts the least behaviour of stand-ins: NAME, NAME (folder); ..." names
#     a function that is not a ledger line under that folder's heading.
set -eu
ledger=$1
objects=$2
sources=${3%/}
. "$(dirname "$0")/ledger_symbols.sh"

symbols=$(mktemp)
files=$(mktemp)
sourceErrors=$(mktemp)
trap 'rm -f "$symbols" "$files" "$sourceErrors"' EXIT
ledger_symbols "$objects" "$symbols"
find "$sources" \( -name '*.cpp' -o -name '*.c' -o -name '*.h' \) -type f | LC_ALL=C sort >"$files"

# The sources: GE_PENDING outside pending.cpp, marks that mark no stand-in, comments of tests
# that name stand-ins. Prints nothing when all is well.
awk -v ledger="$ledger" -v root="$sources/" '
    function where() { return file ":" FNR }
    function endFile() {
        if (markAt != "") printf "pending ledger: %s: TODO(pending) marks no GE_PENDING definition; a stand-in is a weak definition in pending.cpp\n", markAt
        if (noteAt != "") printf "pending ledger: %s: the stand-in comment has no closing \".\"\n", noteAt
        markAt = ""; noteAt = ""
    }
    function trim(s) { sub(/^[ \t]+/, "", s); sub(/[ \t]+$/, "", s); return s }
    # "NAME, NAME (folder); NAME (folder)": each name must be a ledger line under its folder.
    function checkNote(at, text,    groups, n, i, g, open, folder, names, m, j, name) {
        sub(/\.[ \t]*$/, "", text)
        n = split(text, groups, ";")
        for (i = 1; i <= n; ++i) {
            g = trim(groups[i])
            open = index(g, "(")
            if (open == 0 || g !~ /\)$/) {
                printf "pending ledger: %s: \"%s\" names no folder; write NAME (folder)\n", at, g
                continue
            }
            folder = substr(g, open + 1, length(g) - open - 1)
            m = split(substr(g, 1, open - 1), names, ",")
            for (j = 1; j <= m; ++j) {
                name = trim(names[j])
                if (name == "") continue
                if (!(name in listed))
                    printf "pending ledger: %s: the comment names %s (%s) as a stand-in, but the ledger has no line %s: say what the test asserts of the real function instead\n", at, name, folder, name
                else if (listed[name] != folder)
                    printf "pending ledger: %s: the comment names %s (%s) as a stand-in, but the ledger lists it under \"# %s\"\n", at, name, folder, listed[name]
            }
        }
    }
    FILENAME == ledger {
        line = $0
        sub(/[ \t\r]+$/, "", line)
        if (line ~ /^# [a-z][a-z0-9_\/]*$/) { heading = substr(line, 3); next }
        if (line == "" || line ~ /^#/) next
        listed[line] = heading
        next
    }
    FNR == 1 {
        endFile()
        file = FILENAME
        if (index(file, root) == 1) file = substr(file, length(root) + 1)
    }
    {
        line = $0
        comment = line ~ /^[ \t]*(\/\/|\/\*|\*)/
        code = line
        sub(/\/\/.*/, "", code)
        if (noteAt != "") {
            if (!comment) { printf "pending ledger: %s: the stand-in comment has no closing \".\"\n", noteAt; noteAt = "" }
            else {
                more = line; sub(/^[ \t]*\/\/[ \t]*/, "", more)
                note = note " " more
                if (note ~ /\.[ \t]*$/) { checkNote(noteAt, note); noteAt = "" }
            }
        }
        if (markAt != "" && !comment) {
            if (code !~ /^[ \t]*GE_PENDING[ \t]/)
                printf "pending ledger: %s: TODO(pending) marks no GE_PENDING definition; a stand-in is a weak definition in pending.cpp\n", markAt
            markAt = ""
        }
        base = file; sub(/.*\//, "", base)
        if (code ~ /(^|[^A-Za-z0-9_])GE_PENDING([^A-Za-z0-9_]|$)/ && base != "pending.cpp" && base != "pending.h")
            printf "pending ledger: %s: GE_PENDING outside a pending.cpp; a stand-in lives in its folder'"'"'s pending.cpp\n", where()
        mention = line
        gsub(/"TODO\(pending\)"/, "", mention)
        if (index(mention, "TODO(pending)")) {
            if (code ~ /GE_PENDING/) {}
            else if (comment) markAt = where()
            else printf "pending ledger: %s: TODO(pending) marks no GE_PENDING definition; a stand-in is a weak definition in pending.cpp\n", where()
        }
        if (comment && (at = index(line, "least behaviour of stand-ins:"))) {
            note = substr(line, at + length("least behaviour of stand-ins:"))
            if (note ~ /\.[ \t]*$/) checkNote(where(), note)
            else noteAt = where()
        }
    }
    END { endFile() }' "$ledger" $(cat "$files") >"$sourceErrors"

awk -F'\t' -v ledger="$ledger" -v sourceErrors="$sourceErrors" '
    FILENAME == ledger {
        line = $0
        sub(/[ \t\r]+$/, "", line)
        if (line ~ /^# [a-z][a-z0-9_\/]*$/) { heading = substr(line, 3); next }
        if (line == "" || line ~ /^#/) next
        if (line in listed) { printf "pending ledger: %s is listed twice\n", line; bad = 1 }
        listed[line] = heading
        next
    }
    $1 == "weak" {
        if ($5 in weakAt) { printf "pending ledger: %s has two weak definitions (%s and %s); keep one\n", $5, weakAt[$5], $3; bad = 1 }
        weakAt[$5] = $3; weakIn[$5] = $2
        base = $3; sub(/.*\//, "", base)
        if (base != "pending.cpp.o" && base != "pending.c.o") {
            printf "pending ledger: %s is a weak definition in %s; a stand-in lives in its folder'"'"'s pending.cpp, a real function is not weak\n", $5, $3; bad = 1
        }
    }
    $1 == "strong" && !($5 in strongAt) { strongAt[$5] = $3 }
    END {
        for (n in weakAt) {
            if (!(n in listed)) {
                printf "pending ledger: %s is a weak definition (%s) but has no line in the ledger\n", n, weakAt[n]; bad = 1
            } else if (listed[n] != weakIn[n]) {
                printf "pending ledger: %s is listed under \"# %s\" but its stand-in is in %s\n", n, listed[n], weakAt[n]; bad = 1
            }
            if (n in strongAt) {
                printf "pending ledger: %s is defined both weak (%s) and strong (%s); delete the stand-in and its line, and give the real function the signature of the declaration\n", n, weakAt[n], strongAt[n]; bad = 1
            }
        }
        for (n in listed)
            if (!(n in weakAt)) { printf "pending ledger: %s is in the ledger (# %s) but no longer weak; delete its line\n", n, listed[n]; bad = 1 }
        while ((getline line < sourceErrors) > 0) { print line; bad = 1 }
        if (bad) exit 1
        count = 0
        for (n in weakAt) ++count
        printf "pending ledger: %d stand-ins, all listed\n", count
    }' "$ledger" "$symbols"
