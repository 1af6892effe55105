// The macro forms of a chart's data groups, their data points and trend lines, series types by
// name, and new group names.
#include <stdio.h>
#include <string.h>

#include <algorithm>

#include "chart/chart.h"
#include "chart/model/chartlines.h"
#include "core/memory.h"
#include "core/units.h"
#include "gfx.h"
#include "kv/data.h"

using chartforms::intOf;

namespace {

// Data label kinds by name, in the order a name is tried; 7 reads as none.
const BgNameId kLabelKinds[] = {{"percent & string", 6}, {"value & string", 5}, {"value & percent", 4},
                                {"string", 3},           {"percent", 2},        {"value", 1}};
// Indexed by the three-bit label field of the group flags, so it needs all eight entries. Each
// position agrees with the number in kLabelKinds, for example "value & string" is 5 in both, which
// is what lets a written name read back as the same kind.
const char* const kLabelNames[8] = {
    "none", "value", "percent", "string", "value & percent", "value & string", "percent & string", "none"};

// Gives null both for an absent value and for one that is not a string, so callers need a single
// test before using the text.
const char* stringOf(DataPtr v) {
    return v && KvIsString(v) ? KvStrPtrFromDataPtr(v) : nullptr;
}

// The field is five bits wide and can hold 0 to 31, so a result must be checked against
// BG_GROUP_TYPES before it indexes bg_types.
int groupType(const BgGroup* g) {
    return static_cast<int>((g->flags >> GROUP_TYPE_SHIFT) & 0x1f);
}
// The mask is given unshifted. The value is cut to it first, so an oversized number cannot spill
// into neighbouring fields: with mask 3, a value of 5 is stored as 1.
void setGroupBits(BgGroup* g, int shift, uint32_t mask, uint32_t v) {
    g->flags = (g->flags & ~(mask << shift)) | ((v & mask) << shift);
}

// The kind sits in the lowest bits, hence no shift; the other flags, such as the offset-set marks,
// are kept.
void setDisplayType(BgDatum* d, int kind) {
    d->flags =
        (d->flags & ~DATUM_DISPLAY_TYPE_MASK) | (static_cast<uint32_t>(kind) & DATUM_DISPLAY_TYPE_MASK);
}

// A cleared data point of kind null, as an absent entry gives.
void nullDatum(BgDatum* d) {
    // This also wipes LABEL_STRING without freeing it, so the label must have been freed or handed
    // on before the call.
    memset(d, 0, sizeof *d);
    setDisplayType(d, BG_DATUM_NULL);
}

// One value list of a data point; true when a value was missing.
bool readValues(DataPtr v, double* values, int32_t* count) {
    if (!v) {
        *count = 0;
        values[0] = 0.0;
        return true;
    }
    // A lone value stands for a list of one.
    if (!KvIsArray(v)) {
        *count = 1;
        values[0] = KvFloatFromDataPtr(v);
        return false;
    }
    const long size = KvArraySize(v);
    int n = static_cast<int>(std::min<long>(size, BG_MAX_VALUES));
    bool missing = false;
    // One absent or non-numeric element discards the whole list. Setting n to 0 ends the loop and
    // becomes the count, so the list 1, absent, 3 gives count 0 and reports a missing value. An
    // array with no elements also gives count 0 but is not reported as missing.
    for (int k = 0; k < n; ++k) {
        DataPtr e = KvArrayElement(v, k);
        if (e && KvIsFloatable(e)) {
            values[k] = KvFloatFromDataPtr(e);
        } else {
            values[k] = 0.0;
            n = 0;
            missing = true;
        }
    }
    *count = n;
    return missing;
}

DataPtr valuesOut(const double* values, int n) {
    n = std::min(n, static_cast<int>(BG_MAX_VALUES));
    DataPtr a = KvMakeArray(n);
    for (int k = 0; k < n; ++k) a = KvAddFloatToArray(a, k, values[k]);
    return a;
}

// Without a chart or a group list no name counts as taken. The comparison stops at BG_NAME_SIZE,
// the limit that createNewGroupName also applies to its candidates.
bool nameTaken(BgChart* chart, const char* name) {
    for (int i = 0; chart && chart->groups && i < chart->nGroups; ++i)
        if (strncmp(chart->groups[i].name, name, BG_NAME_SIZE) == 0) return true;
    return false;
}

// Reads entry k of a data array into a data point whose label has already gone to its owner.
void readEntry(GFX* gfx, DataPtr data, long k, BgChart* chart, BgDatum* d) {
    DataPtr e = KvArrayFromArray(data, k);
    if (e && KvIsArray(e))
        extractDatumFromORN(gfx, e, chart, d);
    else
        nullDatum(d);
}

// Replace mode: the points become the entries, one for one.
bool replaceData(GFX* gfx, DataPtr data, long size, BgChart* chart, BgGroup* g) {
    // The labels go before the resize, because shrinking the block would lose the pointers held in
    // the points cut off.
    for (int i = 0; g->DATA && i < g->nData; ++i) gfree(gfx, g->DATA[i].LABEL_STRING);
    if (size <= 0) {
        gfree(gfx, g->DATA);
        g->DATA = nullptr;
        g->nData = 0;
        return true;
    }
    auto* p = static_cast<BgDatum*>(regloc(gfx, g->DATA, sizeof(BgDatum) * static_cast<size_t>(size)));
    if (!p) {
        // The old block and its count stay in use when the resize is refused. Its labels are
        // already freed, so the points are zeroed to keep a later pass from freeing them again.
        memset(g->DATA, 0, sizeof(BgDatum) * static_cast<size_t>(g->nData));
        return false;
    }
    g->DATA = p;
    g->nData = static_cast<int32_t>(size);
    for (long i = 0; i < size; ++i) {
        // The resized block still holds freed label pointers, or unset bytes where it grew, so the
        // field is cleared before the entry is read.
        p[i].LABEL_STRING = nullptr;
        readEntry(gfx, data, i, chart, &p[i]);
    }
    return true;
}

// Watch mode: a window of w points into which the entries scroll from the end. Every label ends
// with one owner: those of the points that leave are freed, the refilled points start bare.
bool watchData(GFX* gfx, DataPtr data, long size, int w, BgChart* chart, BgGroup* g) {
    const int n = g->DATA ? g->nData : 0;
    if (n != w) {
        // The labels of the points that leave go first, and are forgotten, so that a refused
        // resize leaves no label freed but still held.
        for (int i = w; i < n; ++i) {
            gfree(gfx, g->DATA[i].LABEL_STRING);
            g->DATA[i].LABEL_STRING = nullptr;
        }
        auto* p = static_cast<BgDatum*>(regloc(gfx, g->DATA, sizeof(BgDatum) * static_cast<size_t>(w)));
        if (!p) return false;
        // Growing repeats the existing points in turn: from 2 points to a window of 5, points 2, 3
        // and 4 become copies of 0, 1 and 0. The copies drop the label, since the original still
        // owns it. When the window shrinks this loop does not run.
        for (int i = n; i < w; ++i) {
            if (n > 0) {
                p[i] = p[i % n];
                p[i].LABEL_STRING = nullptr;
            } else {
                memset(&p[i], 0, sizeof p[i]);
            }
        }
        g->DATA = p;
        g->nData = w;
    }
    // Capping m at the window keeps the offset w - m from going negative. With a window of 5 and 2
    // entries, the labels of points 0 and 1 are freed, points 2 to 4 move down to 0 to 2, and the
    // entries fill 3 and 4. The labels must be freed before the move overwrites their pointers.
    const int m = static_cast<int>(std::min<long>(size, w));
    for (int i = 0; i < m; ++i) gfree(gfx, g->DATA[i].LABEL_STRING);
    if (m < w) memmove(g->DATA, g->DATA + m, sizeof(BgDatum) * static_cast<size_t>(w - m));
    for (int k = 0; k < m; ++k) {
        BgDatum* d = &g->DATA[w - m + k];
        d->LABEL_STRING = nullptr;  // moved away with its point, or freed above
        readEntry(gfx, data, k, chart, d);
    }
    return true;
}

}  // namespace

// An absent, non-string or unknown value sets the line type rather than leaving the flags as they
// were, so callers that want to keep the old type must not call this for an absent entry.
void extractDataTypeFromORN(GFX*, DataPtr value, uint32_t* flags) {
    if (!flags) return;
    int type = BG_GROUP_LINE;
    if (const char* s = stringOf(value))
        for (const BgNameId& row : bg_types)
            if (strncmp(s, row.name, strlen(row.name)) == 0) {
                type = row.id;
                break;
            }
    *flags = (*flags & ~(0x1fu << GROUP_TYPE_SHIFT)) | (static_cast<uint32_t>(type) << GROUP_TYPE_SHIFT);
}

int extractDatumFromORN(GFX* gfx, DataPtr array, BgChart*, BgDatum* d) {
    if (!d) return 1;
    if (!array || !KvIsArray(array)) {
        // Here just the kind changes; the point's values, offsets and label stay, unlike in
        // nullDatum.
        setDisplayType(d, BG_DATUM_NULL);
        return 1;
    }
    memset(d, 0, sizeof *d);  // the label that was here is its caller's to release
    if (DataPtr v = KvArrayElement(array, 0)) {
        // The flag tells an offset of zero from one that was not given, and createDatumForORN
        // writes the offset back on the strength of it.
        d->flags |= DATUM_X_OFFSET_SET;
        d->LABEL_X_OFFSET = grUnitsToDots(gfx, KvFloatFromDataPtr(v));
    }
    if (DataPtr v = KvArrayElement(array, 1)) {
        d->flags |= DATUM_Y_OFFSET_SET;
        d->LABEL_Y_OFFSET = grUnitsToDots(gfx, KvFloatFromDataPtr(v));
    }
    if (DataPtr v = KvArrayElement(array, 2)) d->LABEL_STRING = chartforms::textFromLines(gfx, v);
    // The result is gathered with |= so that all three lists are read even after one was found
    // missing; a short-circuiting test would leave later counts unread. A list that is absent
    // altogether counts as missing too.
    bool missing = readValues(KvArrayElement(array, 4), d->X, &d->nX);
    missing |= readValues(KvArrayElement(array, 5), d->Y, &d->nY);
    missing |= readValues(KvArrayElement(array, 6), d->Z, &d->nZ);
    if (missing) setDisplayType(d, BG_DATUM_NULL);
    if (DataPtr v = KvArrayElement(array, 3)) {
        const char* s = KvStrPtrFromDataPtr(v);
        // Gap, span and substitute override the null kind set for missing values. Any other name,
        // known or not, gives plot when the values are complete and null when they are not.
        int kind = missing ? BG_DATUM_NULL : BG_DATUM_PLOT;
        if (s && strcmp(s, bg_datapoint_types[BG_DATUM_GAP].name) == 0)
            kind = BG_DATUM_GAP;
        else if (s && strcmp(s, bg_datapoint_types[BG_DATUM_SPAN].name) == 0)
            kind = BG_DATUM_SPAN;
        else if (s && strcmp(s, bg_datapoint_types[BG_DATUM_SUBSTITUTE].name) == 0)
            kind = BG_DATUM_SUBSTITUTE;
        setDisplayType(d, kind);
    }
    return 0;
}

void createDatumForORN(GFX* gfx, BgDatum* d, DataPtr* result) {
    // The result is cleared before the point is checked, so a null point yields a null result
    // instead of a stale pointer.
    if (!result) return;
    *result = nullptr;
    if (!d) return;
    DataPtr a = KvMakeArray(7);
    if (d->flags & DATUM_X_OFFSET_SET) a = KvAddFloatToArray(a, 0, grDotsToUnits(gfx, d->LABEL_X_OFFSET));
    if (d->flags & DATUM_Y_OFFSET_SET) a = KvAddFloatToArray(a, 1, grDotsToUnits(gfx, d->LABEL_Y_OFFSET));
    if (d->LABEL_STRING) a = KvAddArrayToArray(a, 2, chartforms::linesOfText(d->LABEL_STRING));
    const unsigned kind = d->flags & DATUM_DISPLAY_TYPE_MASK;
    // The mask may let through numbers beyond the names used here, so the table is indexed only
    // below 5 and the slot is otherwise left absent.
    if (kind < 5) a = KvAddStrToArray(a, 3, bg_datapoint_types[kind].name);
    if (d->nX > 0) a = KvAddArrayToArray(a, 4, valuesOut(d->X, d->nX));
    if (d->nY > 0) a = KvAddArrayToArray(a, 5, valuesOut(d->Y, d->nY));
    if (d->nZ > 0) a = KvAddArrayToArray(a, 6, valuesOut(d->Z, d->nZ));
    *result = a;
}

int extractGroupInfoFromORN(GFX* gfx, DataPtr array, BgChart* chart, BgGroup* g) {
    if (!g || !array || !KvIsArray(array)) return 1;
    // The buffer count and watch switch are read ahead of the data in slot 10, because they decide
    // whether its entries scroll through a window or replace the points. An absent slot keeps the
    // group's present setting.
    if (DataPtr v = KvArrayElement(array, 16)) g->NUM_BUFFERS = intOf(v);
    if (DataPtr v = KvArrayElement(array, 17)) g->ENABLE_WATCH = intOf(v) != 0;
    DataPtr data = KvArrayFromArray(array, 10);
    if (data && KvIsArray(data)) {
        const long size = KvArraySize(data);
        // A negative window is no window: such a group is read as in replace mode.
        if (g->ENABLE_WATCH && g->NUM_BUFFERS > 0)
            watchData(gfx, data, size, g->NUM_BUFFERS, chart, g);
        else
            replaceData(gfx, data, size, chart, g);
    }
    if (DataPtr v = KvArrayElement(array, 0)) {
        extractDataTypeFromORN(gfx, v, &g->flags);
        // The type just read is passed through ch_update_grp_type together with the chart, and its
        // answer is what the group keeps. The stack and custom-part rules below test this final
        // type, so they must come after it.
        setGroupBits(g, GROUP_TYPE_SHIFT, 0x1f,
                     static_cast<uint32_t>(ch_update_grp_type(gfx, chart, groupType(g))));
    }
    // Stack numbers are stored one higher so that 0 can mean no stack: entry 0 is kept as 1 and
    // written back as 0. A stacked bar with neither an entry nor an earlier number gets the first
    // stack.
    if (DataPtr v = KvArrayElement(array, 1))
        g->STACK_ID = intOf(v) + 1;
    else if (groupType(g) == BG_GROUP_STACKED_BAR && g->STACK_ID == 0)
        g->STACK_ID = 1;
    if (const char* s = stringOf(KvArrayElement(array, 2)))
        chartforms::replaceText(gfx, &g->CUSTOM_PART_NAME, chartforms::copyText(gfx, s));
    // A custom bar needs a part name to draw from, so without one it falls back to a plain bar.
    // The test follows the reading of slot 2, which may have just supplied the name.
    if ((groupType(g) == BG_GROUP_CUSTOM_BAR || groupType(g) == BG_GROUP_STACKED_CUSTOM_BAR) &&
        !g->CUSTOM_PART_NAME)
        setGroupBits(g, GROUP_TYPE_SHIFT, 0x1f, BG_GROUP_BAR);
    int32_t* axes[3] = {&g->X_AXIS, &g->Y_AXIS, &g->Z_AXIS};
    for (int d = 0; d < 3; ++d)
        if (DataPtr v = KvArrayElement(array, 3 + d)) {
            int direction = -1, index = -1;
            // Slots 3, 4 and 5 belong to x, y and z. An axis that cannot be read, or whose
            // direction does not match its slot, leaves the group's axis unchanged.
            if (extractAxisIndexFromORN(gfx, chart, v, &direction, &index) == 0 && direction == d)
                *axes[d] = index;
        }
    if (DataPtr v = KvArrayElement(array, 6)) g->LABEL_X_OFFSET = grUnitsToDots(gfx, KvFloatFromDataPtr(v));
    if (DataPtr v = KvArrayElement(array, 7)) g->LABEL_Y_OFFSET = grUnitsToDots(gfx, KvFloatFromDataPtr(v));
    if (const char* s = stringOf(KvArrayElement(array, 8))) {
        // An unknown name turns labels off, while an absent or non-string entry keeps the present
        // kind.
        int kind = BG_LABEL_NONE;
        for (const BgNameId& row : kLabelKinds)
            if (strcmp(row.name, s) == 0) {
                kind = row.id;
                break;
            }
        setGroupBits(g, GROUP_LABEL_TYPE_SHIFT, 7, static_cast<uint32_t>(kind));
    }
    if (DataPtr v = KvArrayFromArray(array, 9)) extractNumberFormatFromORN(gfx, &g->LABEL_FORMAT, v);
    if (DataPtr v = KvArrayElement(array, 11))
        chartforms::replaceText(gfx, &g->LEGEND_STRING, chartforms::textFromLines(gfx, v));
    if (DataPtr v = KvArrayElement(array, 12))
        setGroupBits(g, GROUP_LABEL_ALIGNMENT_SHIFT, 3, static_cast<uint32_t>(intOf(v)));
    // Only the lowest bit counts, so 1 and -1 both hide the group and 2 shows it.
    if (DataPtr v = KvArrayElement(array, 14))
        g->flags = (intOf(v) & 1) ? g->flags | GROUP_HIDDEN : g->flags & ~GROUP_HIDDEN;
    if (DataPtr v = KvArrayFromArray(array, 15)) extractTrendFormatFromORN(gfx, &g->TREND, v);
    g->flags &= ~GROUP_PASS_MARK;
    return 0;
}

void createGroupInfoForORN(GFX* gfx, BgChart*, BgGroup* g, DataPtr* result) {
    if (!result) return;
    *result = nullptr;
    if (!g) return;
    // The slots match those read by extractGroupInfoFromORN. Slot 13 is used by neither, and 14
    // and 15 are filled just for hidden groups and trend lines.
    DataPtr a = KvMakeArray(18);
    const int type = groupType(g);
    if (type < BG_GROUP_TYPES) a = KvAddStrToArray(a, 0, bg_types[type].name);
    if (g->STACK_ID != 0) a = KvAddIntToArray(a, 1, g->STACK_ID - 1);
    if (g->CUSTOM_PART_NAME) a = KvAddStrToArray(a, 2, g->CUSTOM_PART_NAME);
    const int32_t axes[3] = {g->X_AXIS, g->Y_AXIS, g->Z_AXIS};
    for (int d = 0; d < 3; ++d) {
        char name[32];
        // Builds names such as "axis y0", the letter picked by direction and the number taken from
        // the stored index.
        snprintf(name, sizeof name, "axis %c%d", "xyz"[d], axes[d]);
        a = KvAddStrToArray(a, 3 + d, name);
    }
    a = KvAddFloatToArray(a, 6, grDotsToUnits(gfx, g->LABEL_X_OFFSET));
    a = KvAddFloatToArray(a, 7, grDotsToUnits(gfx, g->LABEL_Y_OFFSET));
    a = KvAddStrToArray(a, 8, kLabelNames[(g->flags >> GROUP_LABEL_TYPE_SHIFT) & 7]);
    DataPtr format = nullptr;
    createNumberFormatForORN(gfx, &format, &g->LABEL_FORMAT);
    a = chartforms::putValue(a, 9, format);
    const int n = g->DATA && g->nData > 0 ? g->nData : 0;
    DataPtr data = KvMakeArray(n);
    for (int i = 0; i < n; ++i) {
        DataPtr d = nullptr;
        createDatumForORN(gfx, &g->DATA[i], &d);
        data = chartforms::putValue(data, i, d);
    }
    a = KvAddArrayToArray(a, 10, data);
    // A group without a legend gets an array of one absent element, so slot 11 holds an array
    // either way.
    a = KvAddArrayToArray(a, 11,
                          g->LEGEND_STRING ? chartforms::linesOfText(g->LEGEND_STRING) : KvMakeArray(1));
    a = KvAddIntToArray(a, 12, (g->flags >> GROUP_LABEL_ALIGNMENT_SHIFT) & 3);
    if (g->flags & GROUP_HIDDEN) a = KvAddIntToArray(a, 14, 1);
    if (type == BG_GROUP_TRENDLINE) {
        DataPtr t = nullptr;
        createTrendFormatForORN(gfx, &t, &g->TREND);
        a = chartforms::putValue(a, 15, t);
    }
    a = KvAddIntToArray(a, 16, g->NUM_BUFFERS);
    // Both 1 and -1 are written as -1; the reader turns any nonzero number into 1.
    a = KvAddIntToArray(a, 17, g->ENABLE_WATCH == 1 || g->ENABLE_WATCH == -1 ? -1 : 0);
    *result = a;
}

// Returns a copy of the new name, or null when the requested one is too long or already in use.
// The prefix "data " counts towards the length.
char* createNewGroupName(GFX* gfx, BgChart* chart, const char* name) {
    char candidate[BG_NAME_SIZE];
    if (name) {
        // A name that does not fit the group's name field is refused, as a taken one is.
        if (snprintf(candidate, sizeof candidate, "data %s", name) >= static_cast<int>(sizeof candidate))
            return nullptr;
        if (nameTaken(chart, candidate)) return nullptr;
        return chartforms::copyText(gfx, candidate);
    }
    // Numbering starts just past the group count and does not look for gaps below it. With two
    // groups named "data 1" and "data 3", "data 3" is tried first and "data 4" is returned. The
    // search ends because n groups cannot occupy n + 1 successive numbers.
    const long first = (chart ? chart->nGroups : 0) + 1L;
    for (long n = first;; ++n) {
        snprintf(candidate, sizeof candidate, "data %ld", n);
        if (!nameTaken(chart, candidate)) return chartforms::copyText(gfx, candidate);
    }
}

int extractTrendFormatFromORN(GFX*, BgTrendFormat* t, DataPtr array) {
    if (!t || !array || !KvIsArray(array)) return 1;
    // Names must match exactly here, unlike group types, and an unknown one leaves the present
    // type in place.
    if (const char* s = stringOf(KvArrayElement(array, 0)))
        for (const BgNameId& row : bg_trend_types)
            if (strcmp(row.name, s) == 0) {
                t->TYPE = row.id;
                break;
            }
    if (DataPtr v = KvArrayElement(array, 1)) t->T_ORDER = intOf(v);
    if (DataPtr v = KvArrayElement(array, 2)) t->R_SQUARED = KvFloatFromDataPtr(v);
    DataPtr c = KvArrayElement(array, 3);
    if (c && KvIsArray(c)) {
        // The record holds 13 coefficients; those beyond are not kept.
        const int n = static_cast<int>(std::min<long>(KvArraySize(c), BG_MAX_CORRELATIONS));
        t->nCorrelations = n;
        for (int i = 0; i < n; ++i) t->CORRELATIONS[i] = KvFloatFromArray(c, i);
    }
    return 0;
}

void createTrendFormatForORN(GFX*, DataPtr* result, BgTrendFormat* t) {
    if (!result) return;
    *result = nullptr;
    if (!t) return;
    DataPtr a = KvMakeArray(4);
    // A type outside the six names leaves slot 0 absent, which extractTrendFormatFromORN reads as
    // no change.
    if (t->TYPE >= 0 && t->TYPE < 6) a = KvAddStrToArray(a, 0, bg_trend_types[t->TYPE].name);
    a = KvAddIntToArray(a, 1, t->T_ORDER);
    a = KvAddFloatToArray(a, 2, t->R_SQUARED);
    // The stored count is capped before it is used as a loop bound over CORRELATIONS; zero or less
    // leaves slot 3 absent.
    const int n = std::min(t->nCorrelations, static_cast<int32_t>(BG_MAX_CORRELATIONS));
    if (n > 0) {
        DataPtr c = KvMakeArray(n);
        for (int i = 0; i < n; ++i) c = KvAddFloatToArray(c, i, t->CORRELATIONS[i]);
        a = KvAddArrayToArray(a, 3, c);
    }
    *result = a;
}
