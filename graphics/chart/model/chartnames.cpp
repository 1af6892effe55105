// Charts, data groups and axes named by macros, the list of axis names, and an axis position as
// the pair of macro values the axis forms use.
#include <ctype.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <string_view>

#include "chart/chart.h"
#include "chart/model/chartlines.h"
#include "gfx.h"
#include "kv/data.h"

namespace {

constexpr size_t kMaxName = 1024;

// The text of a macro value that can name something: a string of at most 1024 characters with
// no NUL inside (a stored name never has one); false for anything else.
bool nameText(DataPtr v, std::string_view* out) {
    if (!v || !KvIsString(v)) return false;
    const char* s = KvStrPtrFromDataPtr(v);
    const long n = KvStrLenFromDataPtr(v);
    if (!s || n < 0 || static_cast<size_t>(n) > kMaxName ||
        strnlen(s, static_cast<size_t>(n)) != static_cast<size_t>(n))
        return false;
    *out = std::string_view(s, static_cast<size_t>(n));
    return true;
}

// A stored name, which a document may have filled to its last byte.
std::string_view storedName(const char (&name)[BG_NAME_SIZE]) {
    return std::string_view(name, strnlen(name, BG_NAME_SIZE));
}

constexpr uint32_t kPositionMask = 7u << AXIS_POSITION_SHIFT;

}  // namespace

int extractChartIndexFromORN(GFX* gfx, DataPtr name, BgChart** chart, int* index) {
    std::string_view s;
    if (!gfx || !nameText(name, &s)) return 1;
    for (int i = 0; gfx->charts && i < gfx->ncharts; ++i)
        if (storedName(gfx->charts[i].name) == s) {
            if (chart) *chart = &gfx->charts[i];
            if (index) *index = i;
            return 0;
        }
    return 1;
}

int extractGroupIndexFromORN(GFX*, BgChart* chart, DataPtr name, int* index) {
    std::string_view s;
    if (!chart || !nameText(name, &s)) return 1;
    for (int i = 0; chart->groups && i < chart->nGroups; ++i)
        if (storedName(chart->groups[i].name) == s) {
            if (index) *index = i;
            return 0;
        }
    return 1;
}

int extractAxisIndexFromORN(GFX*, BgChart* chart, DataPtr name, int* direction, int* index) {
    std::string_view s;
    if (!chart || !nameText(name, &s)) return 1;
    static const char* const kPrefixes[] = {"axis x", "axis y", "axis z"};
    const int counts[] = {chart->nXAxes, chart->nYAxes, chart->nZAxes};
    for (int d = 0; d < 3; ++d) {
        // A bare prefix names no axis; the number starts at the seventh character.
        if (s.size() <= 6 || s.substr(0, 6) != kPrefixes[d]) continue;
        int i = 0;
        if (!chartforms::readAtoi(s.substr(6), &i)) return 1;
        if (i >= 0 && i < counts[d]) {
            if (direction) *direction = d;
            if (index) *index = i;
            return 0;
        }
    }
    return 1;
}

void createAxisListForORN(GFX*, BgChart* chart, DataPtr* list) {
    if (!list) return;
    DataPtr all = KvMakeArray(3);
    static const char* const kFormats[] = {"axis x%d", "axis y%d", "axis z%d"};
    const int counts[] = {chart ? chart->nXAxes : 0, chart ? chart->nYAxes : 0, chart ? chart->nZAxes : 0};
    for (int d = 0; d < 3; ++d) {
        if (counts[d] < 1) continue;
        DataPtr names = KvMakeArray(counts[d]);
        for (int i = 0; i < counts[d]; ++i) {
            char text[32];
            snprintf(text, sizeof text, kFormats[d], i);
            names = KvAddStrToArray(names, i, text);
        }
        all = KvAddArrayToArray(all, d, names);
    }
    *list = all;
}

void extractAxisPositionFromORN(GFX*, DataPtr position, DataPtr floatingValue, BgAxis* axis) {
    if (!axis) return;
    std::string_view s;
    if (nameText(position, &s)) {
        int code = -1;
        if (s == "fixed" || s == "fixed, primary")
            code = 0;
        else if (s == "fixed, secondary")
            code = 1;
        else if (s == "floating")
            code = 2;
        if (code >= 0)
            axis->flags =
                (axis->flags & ~kPositionMask) | (static_cast<uint32_t>(code) << AXIS_POSITION_SHIFT);
    }
    if (floatingValue && KvIsFloatable(floatingValue)) axis->VALUE = KvFloatFromDataPtr(floatingValue);
}

void createAxisPositionForORN(GFX*, BgAxis* axis, DataPtr* position, DataPtr* floatingValue) {
    if (!axis) return;
    const uint32_t code = (axis->flags & kPositionMask) >> AXIS_POSITION_SHIFT;
    const char* text = code == 1 ? "fixed, secondary" : code == 2 ? "floating" : "fixed, primary";
    if (position) *position = KvMakeStrData(-1, text);
    if (floatingValue) *floatingValue = KvMakeFloatData(axis->VALUE);
}
