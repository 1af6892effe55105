// The chart builtins' shared readers and reports (chartargs.h).
#include "builtins/chartargs.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "commands/commands.h"
#include "core/args.h"
#include "core/memory.h"
#include "core/things.h"
#include "core/units.h"
#include "kv/data.h"

// The index goes out only when a chart is found, so after a null return *index still holds the
// caller's old value.
BgChart* chChartArg(GFX* gfx, DataPtr arg, long i, int* index) {
    BgChart* chart = nullptr;
    int k = -1;
    if (extractChartIndexFromORN(gfx, grArg(arg, i), &chart, &k) != 0) return nullptr;
    if (index) *index = k;
    return chart;
}

char* chError(GFX* gfx, int msgId) {
    return grCatalogueError(gfx, msgId);
}

void chChanged(GFX* gfx, int notice) {
    gr_set_doc_modify_flag(gfx);
    if (notice) gePokeDialogs(gfx, notice, nullptr);
}

// The limit is one below BG_NAME_SIZE, which leaves room for the terminator; a text of exactly
// CH_NAME_MAX still fits.
int chNameFits(DataPtr value) {
    return value && KvIsString(value) && KvStrLenFromDataPtr(value) >= 0 &&
                   KvStrLenFromDataPtr(value) <= CH_NAME_MAX
               ? 1
               : 0;
}

// A missing or non-number value counts as 0 and so gives originDots itself. The sum is made in 64
// bits and then clamped, since a 32-bit sum could overflow.
int chUnitsIn(GFX* gfx, DataPtr value, int originDots) {
    const double u = value && KvIsNumber(value) ? KvFloatFromDataPtr(value) : 0.0;
    return grClamp32(static_cast<int64_t>(grUnitsToDots(gfx, u)) + originDots);
}

double chUnitsOut(GFX* gfx, int dots, int originDots) {
    return grDotsToUnits(gfx, grClamp32(static_cast<int64_t>(dots) - originDots));
}

int chRectIn(GFX* gfx, DataPtr value, int32_t rect[4]) {
    if (!value || !KvIsArray(value) || KvArraySize(value) != 4) return 0;
    int32_t r[4];
    // Read without an origin, because x and y elements take different ones; these are added after
    // the corners are ordered.
    for (int i = 0; i < 4; ++i) r[i] = chUnitsIn(gfx, KvArrayElement(value, i), 0);
    // Corners may come in any order: dots 5, 1, 2, 4 become 2, 1, 5, 4.
    if (r[0] > r[2]) std::swap(r[0], r[2]);
    if (r[1] > r[3]) std::swap(r[1], r[3]);
    rect[0] = grClamp32(static_cast<int64_t>(r[0]) + gfx->pageOriginX);
    rect[1] = grClamp32(static_cast<int64_t>(r[1]) + gfx->pageOriginY);
    rect[2] = grClamp32(static_cast<int64_t>(r[2]) + gfx->pageOriginX);
    rect[3] = grClamp32(static_cast<int64_t>(r[3]) + gfx->pageOriginY);
    return 1;
}

char* chLinesIn(GFX* gfx, DataPtr value) {
    std::string text;
    if (value && KvIsString(value)) {
        text.assign(KvStrPtrFromDataPtr(value), static_cast<size_t>(KvStrLenFromDataPtr(value)));
    } else if (value && KvIsArray(value)) {
        for (long i = 0; i < KvArraySize(value); ++i) {
            // The separator goes in even when the line itself is missing, so "a", none, "b"
            // becomes "a\n\nb" and later lines keep their positions.
            if (i) text += '\n';
            const char* line = KvStrPtrFromArray(value, i);
            if (line) text += line;
        }
    } else {
        return nullptr;
    }
    // Null here means that no block was had, which a caller cannot tell from a value of the wrong
    // kind.
    auto* block = static_cast<char*>(gloc(gfx, text.size() + 1));
    if (block) std::memcpy(block, text.c_str(), text.size() + 1);
    return block;
}

DataPtr chLinesOut(const char* text) {
    DataPtr lines = KvMakeArray(0);
    long n = 0;
    const char* start = text ? text : "";
    for (;;) {
        const char* end = std::strchr(start, '\n');
        const std::string line = end ? std::string(start, end) : std::string(start);
        lines = KvAddStrToArray(lines, n++, line.c_str());
        // Leaving only after the piece is added keeps a last empty line: "a\n" gives "a" and "".
        if (!end) break;
        start = end + 1;
    }
    return lines;
}
