// The macro forms of a chart axis: the full description, the axis line and the axis labels,
// each built from an axis and read back into one.
#include <string.h>

#include <algorithm>
#include <climits>

#include "chart/chart.h"
#include "chart/model/chartlines.h"
#include "core/memory.h"
#include "core/things.h"
#include "core/units.h"
#include "gfx.h"
#include "kv/data.h"

using chartforms::intOf;

namespace {

// Converts a chart axis to and from arrays whose elements have fixed positions: 37 for the full
// form, 23 for the line form and 15 for the labels form. The create functions build a new array
// from a BgAxis, and the extract functions write the elements they find back into the axis in
// place. Both sides share helpers that take start positions, so a position changed in a writer
// must change in its reader too. Order matters when reading: auto flags come before the values
// they govern, and labels and filter before the show flags.
constexpr int kUnchanged = -1, kRequested = -2;

// The kind an axis of a direction takes in a chart class.
int kindRule(int chartType, int direction) {
    // The chart class may overrule the kind a form asks for. kRequested lets the form decide and
    // kUnchanged leaves the axis as it is; other results are kinds to store. In a BG_CHART_CAT_VAL
    // chart, direction 1 takes the form's kind while 0 and 2 become AXIS_CATEGORY.
    switch (chartType) {
        case BG_CHART_CAT_VAL:
            return direction == 1 ? kRequested : AXIS_CATEGORY;
        case BG_CHART_VAL_VAL:
            return direction == 2 ? AXIS_CATEGORY : kRequested;
        case BG_CHART_HISTOGRAM:
        case BG_CHART_HISTO_HYT:
            return direction == 1 ? kRequested : kUnchanged;
        case BG_CHART_SPIDER:
            return direction == 0 ? kRequested : kUnchanged;
        case BG_CHART_STRATA:
            return direction == 0 ? AXIS_STRING : direction == 1 ? kRequested : AXIS_CATEGORY;
        case BG_CHART_SURFACE:
            return direction == 1 ? kRequested : AXIS_STRING;
        case BG_CHART_CENT_VAL:
            return direction == 0 ? AXIS_CENT_CATEGORY : direction == 1 ? kRequested : AXIS_CATEGORY;
        default:
            return kUnchanged;
    }
}

int kindOf(const BgAxis* a) {
    return static_cast<int>(a->flags & AXIS_KIND_MASK);
}
void setKind(BgAxis* a, int k) {
    // The new kind is masked as well, so stray high bits cannot reach the other flags in the word.
    a->flags = (a->flags & ~AXIS_KIND_MASK) | (static_cast<uint32_t>(k) & AXIS_KIND_MASK);
}

void applyKind(BgChart* chart, int direction, BgAxis* a, int requested) {
    // The direction must already be folded to 0, 1 or 2 by directionOf, as the rules compare it
    // directly.
    const int rule = kindRule(static_cast<int>(chart->flags & CHART_TYPE_MASK), direction);
    if (rule == kRequested)
        setKind(a, requested);
    else if (rule != kUnchanged)
        setKind(a, rule);
}

const char* kindName(int kind) {
    if (kind == AXIS_VALUE) return "value";
    // Both log kinds share one name, so an AXIS_LOG_AS_VALUE axis written by name is read back as
    // a request for AXIS_LOG.
    if (kind == AXIS_LOG || kind == AXIS_LOG_AS_VALUE) return "log10";
    return "category";
}

void setFlag(BgAxis* a, uint32_t bit, bool on) {
    a->flags = on ? (a->flags | bit) : (a->flags & ~bit);
}
bool has(const BgAxis* a, uint32_t bit) {
    return (a->flags & bit) != 0;
}
void setCode(BgAxis* a, int shift, DataPtr v) {
    // Codes are two bits wide and higher bits of the value are dropped: 5 is stored as 1.
    a->flags = (a->flags & ~(3u << shift)) | ((static_cast<uint32_t>(intOf(v)) & 3u) << shift);
}
int codeOf(const BgAxis* a, int shift) {
    return static_cast<int>((a->flags >> shift) & 3u);
}

int dots(GFX* gfx, DataPtr v) {
    // Lengths are in units in the forms and in dots in the axis.
    return grUnitsToDots(gfx, KvFloatFromDataPtr(v));
}

BgAxis* axisAt(BgChart* chart, int direction, int index) {
    if (!chart) return nullptr;
    // Directions other than 1 and 2 mean the x axes. The result points into the chart's own list,
    // and is null for a missing chart or list or an index out of range.
    BgAxis* list = chart->xAxes;
    int n = chart->nXAxes;
    if (direction == 1) list = chart->yAxes, n = chart->nYAxes;
    if (direction == 2) list = chart->zAxes, n = chart->nZAxes;
    return list && index >= 0 && index < n ? &list[index] : nullptr;
}
int directionOf(int direction) {
    // kindRule tells 0 from other values, so an unknown direction is folded to 0 to get the rule
    // of the x axis that axisAt returns for it.
    return direction == 1 || direction == 2 ? direction : 0;
}

// Reads the fixed scale values in the form's order: max, base, then min and the scale check.
void readScale(BgAxis* a, DataPtr arr, int autoMax, int autoMin, int autoBas) {
    // An absent element keeps the axis's present flag. The fixed value sits one element after its
    // auto flag and is read when that flag, as just updated, is off.
    if (DataPtr v = KvArrayElement(arr, autoMax)) setFlag(a, AXIS_AUTO_MAX, intOf(v) != 0);
    if (!has(a, AXIS_AUTO_MAX))
        if (DataPtr v = KvArrayElement(arr, autoMax + 1)) a->MAX_VALUE = KvFloatFromDataPtr(v);
    if (DataPtr v = KvArrayElement(arr, autoBas)) setFlag(a, AXIS_AUTO_BAS, intOf(v) != 0);
    if (!has(a, AXIS_AUTO_BAS))
        if (DataPtr v = KvArrayElement(arr, autoBas + 1)) a->BAS_VALUE = KvFloatFromDataPtr(v);
    if (DataPtr v = KvArrayElement(arr, autoMin)) setFlag(a, AXIS_AUTO_MIN, intOf(v) != 0);
    bool minStored = false;
    if (!has(a, AXIS_AUTO_MIN))
        if (DataPtr v = KvArrayElement(arr, autoMin + 1)) {
            a->MIN_VALUE = KvFloatFromDataPtr(v);
            minStored = true;
        }
    // An automatic base is lifted to a newly read minimum: with base 0 and minimum 10 it becomes
    // 10. A fixed base stays, even below the minimum.
    if (minStored && has(a, AXIS_AUTO_BAS) && a->MIN_VALUE > a->BAS_VALUE) a->BAS_VALUE = a->MIN_VALUE;
    // This holds whatever the auto flags say, so the range is not left inverted: maximum 5 with
    // minimum 10 becomes 10.
    if (a->MAX_VALUE < a->MIN_VALUE) a->MAX_VALUE = a->MIN_VALUE;
}

// Tick counts from elements at (auto, count) for minor and major; full forms reset an unread
// count to 0.
void readTicks(BgAxis* a, DataPtr arr, int autoMinor, int nMinor, int autoMajor, int nMajor, bool full) {
    // The low bit decides here, unlike the scale flags, where nonzero counts: 1 and -1 turn the
    // flag on, 2 turns it off.
    if (DataPtr v = KvArrayElement(arr, autoMinor)) setFlag(a, AXIS_AUTO_N_MINOR_TIKS, intOf(v) & 1);
    DataPtr minor = KvArrayElement(arr, nMinor);
    // The axis stores one more than the form's minor count: 4 becomes 5, and putScaleAndTicks
    // writes 4 again. The sum is made in 64 bits and clamped, so the largest int does not
    // overflow.
    if (!has(a, AXIS_AUTO_N_MINOR_TIKS) && minor)
        a->nMinor = grClamp32(static_cast<int64_t>(intOf(minor)) + 1);
    else if (full)
        a->nMinor = 0;
    // A form count of 0 gives 1 here, too few for a fixed count, so the axis goes back to
    // automatic.
    if (!has(a, AXIS_AUTO_N_MINOR_TIKS) && a->nMinor < 2) setFlag(a, AXIS_AUTO_N_MINOR_TIKS, true);
    if (DataPtr v = KvArrayElement(arr, autoMajor)) setFlag(a, AXIS_AUTO_N_MAJOR_TIKS, intOf(v) & 1);
    DataPtr major = KvArrayElement(arr, nMajor);
    // Major counts shift the other way: 5 in the form is stored as 4. Values of 1 or less end at
    // 0, which turns automatic on below.
    if (!has(a, AXIS_AUTO_N_MAJOR_TIKS) && major)
        a->nMajor = std::max(0, grClamp32(static_cast<int64_t>(intOf(major)) - 1));
    else if (full)
        a->nMajor = 0;
    if (!has(a, AXIS_AUTO_N_MAJOR_TIKS) && a->nMajor < 1) setFlag(a, AXIS_AUTO_N_MAJOR_TIKS, true);
}

void readFilter(BgAxis* a, DataPtr v) {
    if (!v) return;
    const int f = intOf(v);
    // The mark is set before the new filter is stored, since the old value is needed for the
    // comparison.
    if (f != a->TIK_FILTER) a->flags |= AXIS_LABELS_CHANGED;
    a->TIK_FILTER = f;
}

void freeLabels(GFX* gfx, char** labels, int n) {
    for (int i = 0; labels && i < n; ++i) gfree(gfx, labels[i]);
    gfree(gfx, labels);
}

// Tick labels in. The show flags keep one entry per label: on a change of count they are
// resized, new entries shown.
void readLabels(GFX* gfx, BgAxis* a, DataPtr v, bool labelsForm) {
    // An absent or non-array value leaves the labels alone, while an empty array removes them.
    if (!v || !KvIsArray(v)) return;
    char** old = a->TIK_LABELS;
    const int oldN = a->nLabels;
    // The cap keeps the byte size of the pointer list within the 32-bit range, and the count
    // within an int.
    const int n =
        static_cast<int>(std::min<long>(KvArraySize(v), INT32_MAX / static_cast<long>(sizeof(char*))));
    // The new list is built in full before the old one is freed, because the two are compared
    // below.
    char** labels = n > 0 ? static_cast<char**>(gloc(gfx, sizeof(char*) * static_cast<size_t>(n))) : nullptr;
    for (int i = 0; i < n; ++i) {
        DataPtr e = KvArrayElement(v, i);
        labels[i] = e ? chartforms::textFromLines(gfx, e) : nullptr;
        // In the labels form a missing entry also cancels the filter and the custom pattern. The
        // caller reads the filter element afterwards, so a filter given in the same form still
        // takes effect.
        if (!e && labelsForm) a->TIK_FILTER = a->customShown = a->customPeriod = 0;
    }
    if (!has(a, AXIS_LABELS_CHANGED)) {
        // Unequal counts settle the matter at once; the loop runs when the counts agree, which
        // keeps old[i] within the old list.
        bool differ = n != oldN;
        for (int i = 0; !differ && i < n; ++i) {
            const char* x = old ? old[i] : nullptr;
            // The first test catches a label that is null on one side alone, so strcmp is reached
            // with two real strings.
            differ = !x != !labels[i] || (x && strcmp(x, labels[i]) != 0);
        }
        if (differ) a->flags |= AXIS_LABELS_CHANGED;
    }
    freeLabels(gfx, old, oldN);
    a->TIK_LABELS = labels;
    a->nLabels = n;
    // Other code walks the flags up to nLabels, so they must grow with it: {1, 0, 1} for three
    // labels becomes {1, 0, 1, 1, 1} for five.
    if (a->TIK_FLAGS && n != oldN) {
        auto* flags =
            n > 0 ? static_cast<int32_t*>(gloc(gfx, sizeof(int32_t) * static_cast<size_t>(n))) : nullptr;
        for (int i = 0; i < n; ++i) flags[i] = i < oldN ? a->TIK_FLAGS[i] : 1;
        gfree(gfx, a->TIK_FLAGS);
        a->TIK_FLAGS = flags;
    }
}

void takeFlags(GFX* gfx, BgAxis* a, int32_t* flags) {
    // Takes ownership of flags, which must have nLabels entries, and frees the old array. Where
    // the axis had no flags before, the change mark is not set here.
    if (!has(a, AXIS_LABELS_CHANGED) && a->TIK_FLAGS)
        for (int i = 0; i < a->nLabels; ++i)
            if (a->TIK_FLAGS[i] != flags[i]) {
                a->flags |= AXIS_LABELS_CHANGED;
                break;
            }
    gfree(gfx, a->TIK_FLAGS);
    a->TIK_FLAGS = flags;
}

int32_t* newFlags(GFX* gfx, int n) {
    // At least one entry is allocated, so an axis without labels still gets an array of its own.
    // Entries start at 0, hidden.
    auto* f = static_cast<int32_t*>(gloc(gfx, sizeof(int32_t) * static_cast<size_t>(n > 0 ? n : 1)));
    memset(f, 0, sizeof(int32_t) * static_cast<size_t>(n > 0 ? n : 1));
    return f;
}

void readShowFlags(GFX* gfx, BgAxis* a, DataPtr flagsValue, DataPtr custom, bool labelsForm) {
    const int n = a->nLabels;
    // A filter of 1 or more wins over flags given in the form. Filter 3 with seven labels shows 0,
    // 3 and 6.
    if (a->TIK_FILTER >= 1) {
        int32_t* f = newFlags(gfx, n);
        for (int i = 0; i < n; ++i) f[i] = i % a->TIK_FILTER == 0;
        takeFlags(gfx, a, f);
    } else if (flagsValue) {
        if (!KvIsArray(flagsValue)) return;
        const long size = KvArraySize(flagsValue);
        int32_t* f = newFlags(gfx, n);
        // Labels beyond the end of a shorter array are shown.
        for (int i = 0; i < n; ++i) f[i] = i < size ? intOf(KvArrayElement(flagsValue, i)) : 1;
        takeFlags(gfx, a, f);
    } else if (labelsForm && a->TIK_FILTER == -2) {
        if (custom && KvIsArray(custom)) {
            if (DataPtr v = KvArrayElement(custom, 0)) a->customShown = intOf(v);
            if (DataPtr v = KvArrayElement(custom, 1)) a->customPeriod = intOf(v);
        }
        // Both numbers must be at least 1; with a period of 0 the loop below would not advance.
        // They may come from the form or still be in the axis from before.
        if (a->customShown >= 1 && a->customPeriod >= 1) {
            int32_t* f = newFlags(gfx, n);
            // Showing 2 with a period of 3 over seven labels marks 0, 1, 3, 4 and 6. The 64-bit
            // counters keep a large period from overflowing.
            for (int64_t s = 0; s < n; s += a->customPeriod)
                for (int64_t k = s; k < s + a->customShown && k < n; ++k) f[k] = 1;
            takeFlags(gfx, a, f);
        }
    }
}

void putLabels(BgAxis* a, DataPtr* arr, int labelsAt, int flagsAt) {
    if (a->nLabels < 1 || !a->TIK_LABELS) return;
    DataPtr l = KvMakeArray(a->nLabels);
    // A null label leaves its element unset and still holds its place, so later labels keep their
    // index.
    for (int i = 0; i < a->nLabels; ++i)
        if (a->TIK_LABELS[i]) l = KvAddArrayToArray(l, i, chartforms::linesOfText(a->TIK_LABELS[i]));
    *arr = KvAddArrayToArray(*arr, labelsAt, l);
    // With filter 0 the flags are left out, even if the axis has some.
    if (a->TIK_FILTER != 0 && a->TIK_FLAGS) {
        DataPtr f = KvMakeArray(a->nLabels);
        for (int i = 0; i < a->nLabels; ++i) f = KvAddIntToArray(f, i, a->TIK_FLAGS[i]);
        *arr = KvAddArrayToArray(*arr, flagsAt, f);
    }
}

void putFormat(GFX* gfx, BgAxis* a, DataPtr* arr, int at) {
    DataPtr f = nullptr;
    createNumberFormatForORN(gfx, &f, &a->TIK_FORMAT);
    *arr = chartforms::putValue(*arr, at, f);
}

void putPosition(GFX* gfx, BgAxis* a, DataPtr* arr, int at) {
    DataPtr pos = nullptr, value = nullptr;
    createAxisPositionForORN(gfx, a, &pos, &value);
    *arr = chartforms::putValue(*arr, at, pos);
    *arr = chartforms::putValue(*arr, at + 1, value);
}

void readPosition(GFX* gfx, BgAxis* a, DataPtr arr, int at) {
    // The value element is looked at along with a position element; without a position it is
    // ignored.
    if (DataPtr pos = KvArrayElement(arr, at))
        extractAxisPositionFromORN(gfx, pos, KvArrayElement(arr, at + 1), a);
}

DataPtr putBool(DataPtr arr, int at, bool on, int trueValue) {
    // Callers pass -1 for true, and readBool takes any nonzero value as true.
    return KvAddIntToArray(arr, at, on ? trueValue : 0);
}

void readBool(BgAxis* a, DataPtr arr, int at, uint32_t bit) {
    if (DataPtr v = KvArrayElement(arr, at)) setFlag(a, bit, intOf(v) != 0);
}

void readLength(GFX* gfx, DataPtr arr, int at, int32_t* field) {
    if (DataPtr v = KvArrayElement(arr, at)) *field = dots(gfx, v);
}

void readMargins(GFX* gfx, BgChart* chart, BgAxis* a, DataPtr arr, int at) {
    for (int k = 0; k < 2; ++k)
        if (DataPtr v = KvArrayElement(arr, at + k)) {
            (k ? a->LABEL_Y_MARGIN : a->LABEL_X_MARGIN) = dots(gfx, v);
            // The rebuild is asked for whenever a margin is present, even if its value is the one
            // already stored.
            chart->flags2 |= CHART2_NEEDS_REBUILD;
        }
}

void readBar(BgAxis* a, DataPtr arr, int at) {
    // These two are plain numbers, not lengths, so they are not converted to dots.
    if (DataPtr v = KvArrayElement(arr, at)) a->BAR_MARGIN = intOf(v);
    if (DataPtr v = KvArrayElement(arr, at + 1)) a->BAR_OVERLAP = intOf(v);
}

void readTickShapes(GFX* gfx, BgAxis* a, DataPtr arr, int minorType, int majorType) {
    if (DataPtr v = KvArrayElement(arr, minorType)) setCode(a, AXIS_MINOR_TIK_TYPE_SHIFT, v);
    readLength(gfx, arr, minorType + 1, &a->MINOR_TIK_SIZE);
    if (DataPtr v = KvArrayElement(arr, majorType)) setCode(a, AXIS_MAJOR_TIK_TYPE_SHIFT, v);
    readLength(gfx, arr, majorType + 1, &a->MAJOR_TIK_SIZE);
}

// The scale and tick elements shared by the full and the line form, from element at (AUTO_MAX).
void putScaleAndTicks(GFX* gfx, BgAxis* a, DataPtr* arr, int at) {
    // Fills 16 elements, at to at + 15: 2 to 17 in the full form and 1 to 16 in the line form. The
    // order is maximum, minimum, base, although readScale reads the base before the minimum.
    DataPtr x = *arr;
    x = KvAddIntToArray(x, at, has(a, AXIS_AUTO_MAX));
    x = KvAddFloatToArray(x, at + 1, a->MAX_VALUE);
    x = KvAddIntToArray(x, at + 2, has(a, AXIS_AUTO_MIN));
    x = KvAddFloatToArray(x, at + 3, a->MIN_VALUE);
    x = KvAddIntToArray(x, at + 4, has(a, AXIS_AUTO_BAS));
    x = KvAddFloatToArray(x, at + 5, a->BAS_VALUE);
    *arr = x;
    putPosition(gfx, a, arr, at + 6);
    // putPosition replaces the array in *arr, so x has to be fetched again; going on with the
    // earlier x could lose what it added.
    x = *arr;
    x = KvAddIntToArray(x, at + 8, codeOf(a, AXIS_MINOR_TIK_TYPE_SHIFT));
    x = KvAddFloatToArray(x, at + 9, grDotsToUnits(gfx, a->MINOR_TIK_SIZE));
    x = KvAddIntToArray(x, at + 10, has(a, AXIS_AUTO_N_MINOR_TIKS));
    // Undoes the shift made by readTicks, in 64 bits so that the smallest int does not overflow.
    x = KvAddIntToArray(x, at + 11, static_cast<int64_t>(a->nMinor) - 1);
    x = KvAddIntToArray(x, at + 12, codeOf(a, AXIS_MAJOR_TIK_TYPE_SHIFT));
    x = KvAddFloatToArray(x, at + 13, grDotsToUnits(gfx, a->MAJOR_TIK_SIZE));
    x = KvAddIntToArray(x, at + 14, has(a, AXIS_AUTO_N_MAJOR_TIKS));
    x = KvAddIntToArray(x, at + 15, static_cast<int64_t>(a->nMajor) + 1);
    *arr = x;
}

}  // namespace

void createAxisInfoForORN(GFX* gfx, BgChart* chart, int direction, int index, DataPtr* result) {
    if (!result) return;
    *result = nullptr;
    BgAxis* a = axisAt(chart, directionOf(direction), index);
    if (!a) return;
    DataPtr x = KvMakeArray(37);
    const int kind = kindOf(a);
    // For kind 7 elements 0 and 1 stay absent; when read back, that counts as a request for a
    // value axis.
    if (kind != 7) {
        // A log axis sets both elements: it counts as a value axis here as well as a log one.
        x = putBool(x, 0, kind == AXIS_VALUE || kind == AXIS_LOG || kind == AXIS_LOG_AS_VALUE, -1);
        x = putBool(x, 1, kind == AXIS_LOG || kind == AXIS_LOG_AS_VALUE, -1);
    }
    putScaleAndTicks(gfx, a, &x, 2);
    putFormat(gfx, a, &x, 18);
    x = KvAddFloatToArray(x, 19, grDotsToUnits(gfx, a->LABEL_X_MARGIN));
    x = KvAddFloatToArray(x, 20, grDotsToUnits(gfx, a->LABEL_Y_MARGIN));
    x = KvAddIntToArray(x, 22, a->TIK_FILTER);
    putLabels(a, &x, 23, 24);
    // Without a LABEL element 25 stays absent, which the reader of this form takes as an order to
    // clear it.
    if (a->LABEL) x = KvAddArrayToArray(x, 25, chartforms::linesOfText(a->LABEL));
    x = KvAddFloatToArray(x, 26, a->BAR_MARGIN);
    x = KvAddFloatToArray(x, 27, a->BAR_OVERLAP);
    x = KvAddIntToArray(x, 28, codeOf(a, AXIS_LABEL_ALIGNMENT_SHIFT));
    x = KvAddIntToArray(x, 29, codeOf(a, AXIS_TIK_ALIGNMENT_SHIFT));
    x = KvAddFloatToArray(x, 30, grDotsToUnits(gfx, a->TIK_MARGIN));
    // The order must match the list in extractAxisInfoFromORN, since position alone ties elements
    // 31 to 36 to their flags.
    const uint32_t bits[6] = {AXIS_TIGHT_LABEL, AXIS_TIGHT_TIKS, AXIS_USE_TIK_ATTRIBUTES,
                              AXIS_BEHIND_DATA, AXIS_HIDDEN,     AXIS_INVERTED};
    for (int i = 0; i < 6; ++i) x = putBool(x, 31 + i, has(a, bits[i]), -1);
    *result = x;
}

void createAxisLineForORN(GFX* gfx, BgChart* chart, int direction, int index, DataPtr* result) {
    if (!result) return;
    *result = nullptr;
    BgAxis* a = axisAt(chart, directionOf(direction), index);
    if (!a) return;
    DataPtr x = KvMakeArray(23);
    x = KvAddStrToArray(x, 0, kindName(kindOf(a)));
    putScaleAndTicks(gfx, a, &x, 1);
    x = KvAddFloatToArray(x, 17, a->BAR_MARGIN);
    x = KvAddFloatToArray(x, 18, a->BAR_OVERLAP);
    // Elements 19 to 22, in the same order as in extractAxisLineFromORN.
    const uint32_t bits[4] = {AXIS_USE_TIK_ATTRIBUTES, AXIS_BEHIND_DATA, AXIS_HIDDEN, AXIS_INVERTED};
    for (int i = 0; i < 4; ++i) x = putBool(x, 19 + i, has(a, bits[i]), -1);
    *result = x;
}

void createAxisLabelsForORN(GFX* gfx, BgChart* chart, int direction, int index, DataPtr* result) {
    if (!result) return;
    *result = nullptr;
    BgAxis* a = axisAt(chart, directionOf(direction), index);
    if (!a) return;
    DataPtr x = KvMakeArray(15);
    x = KvAddStrToArray(x, 0, kindName(kindOf(a)));
    x = putBool(x, 1, has(a, AXIS_TIGHT_LABEL), -1);
    // Element 2 is written even without a LABEL, because the labels reader leaves the axis's
    // present text alone when it is absent.
    x = KvAddArrayToArray(x, 2, a->LABEL ? chartforms::linesOfText(a->LABEL) : KvMakeArray(1));
    x = KvAddFloatToArray(x, 3, grDotsToUnits(gfx, a->LABEL_X_MARGIN));
    x = KvAddFloatToArray(x, 4, grDotsToUnits(gfx, a->LABEL_Y_MARGIN));
    x = KvAddIntToArray(x, 5, codeOf(a, AXIS_LABEL_ALIGNMENT_SHIFT));
    putFormat(gfx, a, &x, 6);
    x = putBool(x, 7, has(a, AXIS_TIGHT_TIKS), -1);
    putLabels(a, &x, 9, 13);
    x = KvAddFloatToArray(x, 10, grDotsToUnits(gfx, a->TIK_MARGIN));
    x = KvAddIntToArray(x, 11, codeOf(a, AXIS_TIK_ALIGNMENT_SHIFT));
    x = KvAddIntToArray(x, 12, a->TIK_FILTER);
    // The same conditions as in readShowFlags: the pattern is written when it would be applied on
    // reading.
    if (a->TIK_FILTER == -2 && a->customShown >= 1 && a->customPeriod >= 1) {
        DataPtr c = KvMakeArray(2);
        c = KvAddIntToArray(c, 0, a->customShown);
        c = KvAddIntToArray(c, 1, a->customPeriod);
        x = KvAddArrayToArray(x, 14, c);
    }
    *result = x;
}

int extractAxisInfoFromORN(GFX* gfx, BgChart* chart, int direction, int index, DataPtr arr) {
    direction = directionOf(direction);
    BgAxis* a = axisAt(chart, direction, index);
    // On a missing axis or a value that is not an array the result is 1 and nothing has been
    // changed.
    if (!a || !arr || !KvIsArray(arr)) return 1;
    // An absent LOG10 reads as 0: a value axis.
    applyKind(chart, direction, a, KvIntFromArray(arr, 1) != 0 ? AXIS_LOG : AXIS_VALUE);
    readScale(a, arr, 2, 4, 6);
    readPosition(gfx, a, arr, 8);
    readTickShapes(gfx, a, arr, 10, 14);
    // The full form resets tick counts that it does not supply or that are automatic; the line
    // form passes false and keeps them.
    readTicks(a, arr, 12, 13, 16, 17, true);
    if (DataPtr v = KvArrayElement(arr, 18)) extractNumberFormatFromORN(gfx, &a->TIK_FORMAT, v);
    readMargins(gfx, chart, a, arr, 19);
    // Filter and labels come before the show flags, which are computed from the new filter and
    // sized by the new label count.
    readFilter(a, KvArrayElement(arr, 22));
    readLabels(gfx, a, KvArrayElement(arr, 23), false);
    readShowFlags(gfx, a, KvArrayElement(arr, 24), nullptr, false);
    // The old text goes even when element 25 is absent, unlike in the labels form.
    gfree(gfx, a->LABEL);
    a->LABEL = nullptr;
    if (DataPtr v = KvArrayElement(arr, 25)) a->LABEL = chartforms::textFromLines(gfx, v);
    readBar(a, arr, 26);
    if (DataPtr v = KvArrayElement(arr, 28)) setCode(a, AXIS_LABEL_ALIGNMENT_SHIFT, v);
    if (DataPtr v = KvArrayElement(arr, 29)) setCode(a, AXIS_TIK_ALIGNMENT_SHIFT, v);
    readLength(gfx, arr, 30, &a->TIK_MARGIN);
    const uint32_t bits[6] = {AXIS_TIGHT_LABEL, AXIS_TIGHT_TIKS, AXIS_USE_TIK_ATTRIBUTES,
                              AXIS_BEHIND_DATA, AXIS_HIDDEN,     AXIS_INVERTED};
    for (int i = 0; i < 6; ++i) readBool(a, arr, 31 + i, bits[i]);
    return 0;
}

int extractAxisLineFromORN(GFX* gfx, BgChart* chart, int direction, int index, DataPtr arr) {
    direction = directionOf(direction);
    BgAxis* a = axisAt(chart, direction, index);
    if (!a || !arr || !KvIsArray(arr)) return 1;
    if (DataPtr v = KvArrayElement(arr, 0)) {
        int kind = AXIS_CATEGORY;
        // The kind may come as a name or a number. Numbers 1 and 2 are used directly as kinds;
        // other numbers and unknown names count as category.
        if (KvIsString(v)) {
            const char* s = KvStrPtrFromDataPtr(v);
            kind = strcmp(s, "log10") == 0 ? AXIS_LOG : strcmp(s, "value") == 0 ? AXIS_VALUE : AXIS_CATEGORY;
        } else {
            const int n = intOf(v);
            kind = n == 1 || n == 2 ? n : AXIS_CATEGORY;
        }
        // A category request does not make the axis a category by itself: a log axis stays log,
        // and one that is already a category asks for a value axis. applyKind may still overrule
        // the result by chart class.
        if (kind == AXIS_CATEGORY) kind = kindOf(a) == AXIS_CATEGORY ? AXIS_VALUE : kindOf(a);
        applyKind(chart, direction, a, kind);
    }
    readScale(a, arr, 1, 3, 5);
    readPosition(gfx, a, arr, 7);
    readTickShapes(gfx, a, arr, 9, 13);
    readTicks(a, arr, 11, 12, 15, 16, false);
    readBar(a, arr, 17);
    const uint32_t bits[4] = {AXIS_USE_TIK_ATTRIBUTES, AXIS_BEHIND_DATA, AXIS_HIDDEN, AXIS_INVERTED};
    for (int i = 0; i < 4; ++i) readBool(a, arr, 19 + i, bits[i]);
    return 0;
}

int extractAxisLabelsFromORN(GFX* gfx, BgChart* chart, int direction, int index, DataPtr arr) {
    BgAxis* a = axisAt(chart, directionOf(direction), index);
    if (!a || !arr || !KvIsArray(arr)) return 1;
    readBool(a, arr, 1, AXIS_TIGHT_LABEL);
    if (DataPtr v = KvArrayElement(arr, 2))
        chartforms::replaceText(gfx, &a->LABEL, chartforms::textFromLines(gfx, v));
    readMargins(gfx, chart, a, arr, 3);
    if (DataPtr v = KvArrayElement(arr, 5)) setCode(a, AXIS_LABEL_ALIGNMENT_SHIFT, v);
    if (DataPtr v = KvArrayElement(arr, 6)) extractNumberFormatFromORN(gfx, &a->TIK_FORMAT, v);
    readBool(a, arr, 7, AXIS_TIGHT_TIKS);
    // Labels go before the filter here, because a missing entry resets the filter and element 12
    // may then set it anew.
    readLabels(gfx, a, KvArrayElement(arr, 9), true);
    readLength(gfx, arr, 10, &a->TIK_MARGIN);
    if (DataPtr v = KvArrayElement(arr, 11)) setCode(a, AXIS_TIK_ALIGNMENT_SHIFT, v);
    readFilter(a, KvArrayElement(arr, 12));
    // Last, since it depends on the label count and the filter just read; element 14 matters when
    // the filter is -2 and element 13 is absent.
    readShowFlags(gfx, a, KvArrayElement(arr, 13), KvArrayElement(arr, 14), true);
    return 0;
}
