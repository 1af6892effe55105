// The calls of the library that the host's converter binds by name, as a table of the export
// table's form: {name, function} pairs in byte order of the names, closed by a pair of nulls. A
// test below the face hands it to the converter in place of the whole library's table. Each
// call comes from the floor that defines it: core's are here; the text and placeholder calls
// of pages join when a test includes pages/converter_testing.h.
#ifndef GRAPHICS_CORE_CONVERTER_TESTING_H
#define GRAPHICS_CORE_CONVERTER_TESTING_H

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "core/colormaps.h"
#include "core/dispose.h"
#include "core/extents.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/printset.h"
#include "core/things.h"
#include "kv/kvdefs.h"

// clang-format off
#define GE_CONVERTER_CALL(name) KvExportEntry{#name, reinterpret_cast<void*>(&name)}
// clang-format on

// The table, closed by its pair of nulls.
inline std::vector<KvExportEntry>& converterCallRows() {
    static std::vector<KvExportEntry> rows = {
        GE_CONVERTER_CALL(calcExtents),
        GE_CONVERTER_CALL(colormapInit),
        GE_CONVERTER_CALL(disposeThing),
        GE_CONVERTER_CALL(freeCmap),
        GE_CONVERTER_CALL(gfree),
        GE_CONVERTER_CALL(gloc),
        GE_CONVERTER_CALL(grInitPresentationPrint),
        GE_CONVERTER_CALL(makeThing),
        GE_CONVERTER_CALL(regloc),
        GE_CONVERTER_CALL(tAddToGroup),
        GE_CONVERTER_CALL(tAddToPaintList),
        KvExportEntry{nullptr, nullptr},
    };
    return rows;
}

// Adds a floor's calls in byte order of their names, each once however many of the floor's
// test files add it. Run by static initialisers, before any test hands the table over.
inline bool addConverterCalls(std::initializer_list<KvExportEntry> calls) {
    auto& rows = converterCallRows();
    for (const KvExportEntry& c : calls) {
        auto at = std::find_if(rows.begin(), rows.end() - 1,
                               [&](const KvExportEntry& r) { return std::strcmp(r.name, c.name) >= 0; });
        if (at != rows.end() - 1 && !std::strcmp(at->name, c.name)) continue;
        rows.insert(at, c);
    }
    return true;
}

// What the converter is handed: the calls of the floors this test program links.
inline const KvExportEntry* converterCalls() {
    return converterCallRows().data();
}

#endif
