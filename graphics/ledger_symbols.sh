# The symbol tables of libgraphics's objects, read once for the ledger of the calls up
# (upcall_ledger_test.sh, upcall_stubs.sh); sourced by them, not run.
#
# The object list (graphics_objects.txt, written by graphics/CMakeLists.txt) names one object a
# line, as FOLDER<tab>PATH: FOLDER is the subsystem folder under graphics/ the object is built
# from ("core", or a nested part as "chart/model"), and the folders come in layer order,
# lowest first, as GRAPHICS_PARTS lists them.
#
# ledger_folders OBJECT_LIST
#   Prints the folders in layer order, one a line.
# ledger_symbols OBJECT_LIST OUT
#   Writes to OUT one line per defined or taken name of the objects:
#     KIND<tab>FOLDER<tab>OBJECT<tab>SYMBOL<tab>NAME<tab>TYPE<tab>SIZE
#   KIND is "weak" (a weak function or table in a section of its file's own), "strong" (a global function or table) or "undefined" (a name the object takes
#   from another); OBJECT the object's path below its target ("core/mouse.cpp.o"); SYMBOL the
#   name as linked; NAME the same demangled, without its parameters; TYPE "F" for a function,
#   "O" for a table or variable (empty for a taken name); SIZE its size in bytes, in decimal.
#   Inline functions and template instances are weak too, but each sits in a section group of
#   its own and is left out: every object that uses one has its own copy.
#   Returns 1, saying why, when an object is missing or cannot be read.

ledger_folders() {
    awk -F'\t' 'NF >= 2 && !($1 in seen) { seen[$1] = 1; print $1 }' "$1"
}

ledger_symbols() {
    _list=$1
    _out=$2
    _dump=$(mktemp)
    _names=$(mktemp)
    _extra=$(mktemp)
    _status=0
    _missing=$(awk -F'\t' 'NF >= 2 { print $2 }' "$_list" | while IFS= read -r _obj; do
        [ -f "$_obj" ] || printf '%s\n' "$_obj"
    done)
    if [ -n "$_missing" ]; then
        printf 'ledger: object %s is missing; build first\n' $_missing >&2
        _status=1
    elif ! awk -F'\t' 'NF >= 2 { printf "%s%c", $2, 0 }' "$_list" | xargs -0 objdump -t >"$_dump"; then
        echo "ledger: objdump could not read the objects of $_list" >&2
        _status=1
    else
        # objdump heads each object's table with "PATH:     file format ..."; its symbol lines
        # are "VALUE FLAGS SECTION<tab>SIZE [.hidden] SYMBOL", the flags in fixed columns.
        awk -v list="$_list" -v extra="$_extra" '
            FILENAME == list {
                split($0, f, "\t")
                if (f[2] != "") folderOf[f[2]] = f[1]
                next
            }
            /^[^\t]*:[ \t]+file format / {
                obj = $0
                sub(/:[ \t]+file format .*/, "", obj)
                folder = folderOf[obj]
                short = obj
                sub(/.*\.dir\//, "", short)
                next
            }
            {
                tab = index($0, "\t")
                if (tab == 0 || folder == "") next
                head = substr($0, 1, tab - 1); sym = substr($0, tab + 1)
                flags = substr(head, 18, 7); section = substr(head, 26)
                bind = substr(flags, 1, 1); weak = substr(flags, 2, 1); type = substr(flags, 7, 1)
                size = sym
                sub(/ .*/, "", size)
                bytes = 0
                for (i = 1; i <= length(size); ++i)
                    bytes = bytes * 16 + index("0123456789abcdef", substr(size, i, 1)) - 1
                sub(/^[0-9a-f]+ +/, "", sym)
                sub(/^\.(hidden|protected|internal) /, "", sym)
                if (section == "*UND*") {
                    if (sym != "") { print "undefined" "\t" folder "\t" short "\t" sym; print "\t" >extra }
                    next
                }
                if (type != "F" && type != "O") next
                if (section == "*ABS*") next
                if (weak == "w") {
                    if (section ~ /^\.(text|data|bss|rodata|data\.rel|data\.rel\.local|data\.rel\.ro|data\.rel\.ro\.local|text\.unlikely|text\.hot|text\.startup)$/) {
                        print "weak" "\t" folder "\t" short "\t" sym
                        print type "\t" bytes >extra
                    }
                } else if (bind == "g") {
                    print "strong" "\t" folder "\t" short "\t" sym
                    print type "\t" bytes >extra
                }
            }' "$_list" "$_dump" >"$_out"
        # One c++filt for all the names: it demangles each line that is a whole symbol.
        cut -f4 "$_out" | c++filt | sed 's/(.*//' >"$_names"
        paste "$_out" "$_names" "$_extra" >"$_dump"
        mv "$_dump" "$_out"
    fi
    rm -f "$_dump" "$_names" "$_extra"
    return $_status
}
