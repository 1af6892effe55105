#!/bin/sh
# Compares the calls up the layer order of libgraphics's objects with upcalls.ledger.
#   upcall_ledger_test.sh LEDGER OBJECT_LIST     checks the ledger
#   upcall_ledger_test.sh --print OBJECT_LIST    prints the ledger the objects call for
# OBJECT_LIST is graphics_objects.txt (read as ledger_symbols.sh describes): its folders in
# layer order, lowest first. A call up is a name an object of one folder takes (a function it
# calls, a table or variable it uses) that is defined in a folder above it. The ledger has a
# heading "# FOLDER" for each calling folder and under it one line "CALLEE: NAME" for each name
# that folder takes from the folder CALLEE above it (NAME demangled, without parameters). At its
# head, a line "# ceiling FOLDER N" for each folder caps its lines at N. Fails, naming the pair
# or the folder, when
#   - a call up is not in the ledger;
#   - a folder makes more calls up than its ceiling (a folder with no ceiling line has 0), or
#     fewer (its ceiling is then lowered in the same change);
#   - a ledger line is no longer a call up (the call is gone, or the function moved down);
#   - a line is listed twice, or is not under a heading, or is not "CALLEE: NAME".
set -eu
print=0
if [ "$1" = "--print" ]; then
    print=1
    ledger=/dev/null
    objects=$2
else
    ledger=$1
    objects=$2
fi
. "$(dirname "$0")/ledger_symbols.sh"

symbols=$(mktemp)
calls=$(mktemp)
trap 'rm -f "$symbols" "$calls"' EXIT
ledger_symbols "$objects" "$symbols"
order=$(ledger_folders "$objects" | tr '\n' ' ')

# The calls up, one a line, sorted by caller and callee in layer order, then by name:
# CALLER_RANK<tab>CALLEE_RANK<tab>CALLER<tab>CALLEE<tab>NAME<tab>OBJECT (the first object
# that makes the call).
awk -F'\t' -v order="$order" '
    BEGIN { n = split(order, f, " "); for (i = 1; i <= n; ++i) rank[f[i]] = i }
    $1 == "strong" { strongIn[$4] = $2; name[$4] = $5 }
    $1 == "weak" && !($4 in weakIn) { weakIn[$4] = $2; name[$4] = $5 }
    $1 == "undefined" && !(($2, $4) in taken) { taken[$2, $4] = $3 }
    END {
        for (key in taken) {
            split(key, k, SUBSEP)
            caller = k[1]; sym = k[2]
            callee = sym in strongIn ? strongIn[sym] : sym in weakIn ? weakIn[sym] : ""
            if (callee == "" || rank[callee] <= rank[caller]) continue
            line = caller "\t" callee "\t" name[sym]
            if (line in seen) continue
            seen[line] = 1
            printf "%d\t%d\t%s\t%s\n", rank[caller], rank[callee], line, taken[key]
        }
    }' "$symbols" | LC_ALL=C sort -t"$(printf '\t')" -k1,1n -k2,2n -k5,5 >"$calls"

if [ "$print" = 1 ]; then
    layers=$(printf '%s' "$order" | sed 's/ *$//; s/ / < /g')
    cat <<EOF
# Calls up the layer order of libgraphics, whose folders graphics/CMakeLists.txt lists as
#   $layers
# (lowest first): each function or table a folder takes from a folder above it. One heading
# "# FOLDER" for each calling folder, and under it one line "CALLEE: NAME" for each name it
# takes from the folder CALLEE (NAME demangled, without parameters). graphics.UpcallLedger (upcall_ledger_test.sh) fails, naming the pair, when the
# objects make a call up that is not listed here or a listed one is gone: a new call up is a
# decision seen in review, so list it in the same change or call down instead.
# Each "# ceiling FOLDER N" line caps the calls up of FOLDER at N: the test fails when the
# folder makes more, and when it makes fewer, so a change that removes calls up lowers its
# folder's ceiling with them and the count never drifts back up. Lowering a ceiling is free;
# raising one is a reviewed decision, said in the change that makes it.
# To write this file anew from the objects of a build (after a merge that moves code between
# folders, say), build, then run from the repository root:
#   sh graphics/upcall_ledger_test.sh --print build/test/graphics/graphics_objects.txt >graphics/upcalls.ledger
# It writes each ceiling as the folder's count: compare the ceiling lines with the old ones in
# the diff, and take a raised one back unless it is meant.
EOF
    printf '\n'
    awk -F'\t' -v order="$order" '
        { ++count[$3] }
        END { n = split(order, f, " "); for (i = 1; i <= n; ++i) printf "# ceiling %s %d\n", f[i], count[f[i]] + 0 }' "$calls"
    awk -F'\t' '
        $3 != caller { caller = $3; printf "\n# %s\n", caller }
        { printf "%s: %s\n", $4, $5 }' "$calls"
    exit 0
fi

awk -F'\t' -v ledger="$ledger" -v order="$order" '
    FILENAME == ledger {
        line = $0
        sub(/[ \t\r]+$/, "", line)
        if (line ~ /^# [a-z][a-z0-9_\/]*$/) { heading = substr(line, 3); next }
        if (line ~ /^# ceiling /) {
            if (split(line, c, " ") != 4 || c[4] !~ /^[0-9]+$/) {
                printf "upcall ledger: line %d \"%s\" is not \"# ceiling FOLDER N\"\n", FNR, line; bad = 1
            } else if (c[3] in ceiling) {
                printf "upcall ledger: folder %s has two ceilings\n", c[3]; bad = 1
            } else {
                ceiling[c[3]] = c[4] + 0; ceilingAt[c[3]] = FNR
            }
            next
        }
        if (line == "" || line ~ /^#/) next
        colon = index(line, ": ")
        if (heading == "" || colon < 2) {
            printf "upcall ledger: line %d \"%s\" is not \"CALLEE: NAME\" under a heading \"# FOLDER\"\n", FNR, line; bad = 1
            next
        }
        pair = heading " -> " substr(line, 1, colon - 1) ": " substr(line, colon + 2)
        if (pair in listed) { printf "upcall ledger: %s is listed twice\n", pair; bad = 1 }
        listed[pair] = FNR
        next
    }
    {
        pair = $3 " -> " $4 ": " $5
        if (!(pair in listed)) {
            printf "upcall ledger: %s is a call up (in %s) with no line in the ledger; list \"%s: %s\" under \"# %s\", or call down\n", pair, $6, $4, $5, $3; bad = 1
        }
        found[pair] = 1
        ++count[$3]; ++total
        if (!($3 in seen)) { seen[$3] = 1; callers[++ncallers] = $3 }
    }
    END {
        for (pair in listed)
            if (!(pair in found)) { printf "upcall ledger: %s is in the ledger (line %d) but no longer a call up; delete its line\n", pair, listed[pair]; bad = 1 }
        n = split(order, f, " ")
        for (i = 1; i <= n; ++i) known[f[i]] = 1
        for (folder in ceiling)
            if (!(folder in known)) { printf "upcall ledger: ceiling of %s (line %d): no such folder\n", folder, ceilingAt[folder]; bad = 1 }
        for (i = 1; i <= n; ++i) {
            folder = f[i]; have = count[folder] + 0; cap = folder in ceiling ? ceiling[folder] : 0
            if (have > cap)
                printf "upcall ledger: %s makes %d calls up, above its ceiling of %d; call down instead (raising a ceiling is a reviewed decision)\n", folder, have, cap
            else if (have < cap)
                printf "upcall ledger: %s makes %d calls up, below its ceiling of %d; lower its line to \"# ceiling %s %d\"\n", folder, have, cap, folder, have
            if (have != cap) bad = 1
        }
        if (bad) exit 1
        by = ""
        for (i = 1; i <= ncallers; ++i) by = by (i > 1 ? ", " : "") callers[i] " " count[callers[i]]
        printf "upcall ledger: %d calls up, all listed (%s)\n", total, by
    }' "$ledger" "$calls"
