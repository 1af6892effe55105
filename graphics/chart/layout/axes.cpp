// Axis records: defaults, release, deletion and the axis predicates.
#include "chart/layout/axes.h"

#include <cstring>
#include <initializer_list>

#include "attr.h"
#include "core/cleardoc.h"
#include "core/dispose.h"
#include "core/extents.h"
#include "core/memory.h"
#include "core/pathattr.h"
#include "core/treeflags.h"
#include "gfx.h"
#include "kv/texts.h"
#include "thing.h"

// The count is handed out as a pointer into the chart, so a caller can change it in place, as
// ch_destroy_axis does. The array itself may be null, which callers have to check.
BgAxis* chAxisArray(BgChart* chart, int dimension, int** count) {
    switch (dimension) {
        case 1:
            *count = &chart->nYAxes;
            return chart->yAxes;
        case 2:
            *count = &chart->nZAxes;
            return chart->zAxes;
        default:
            *count = &chart->nXAxes;
            return chart->xAxes;
    }
}

// Unknown dimensions fall to x just as in chAxisArray, so an array is always stored beside the
// count that was handed out with it.
void chSetAxisArray(BgChart* chart, int dimension, BgAxis* axes) {
    switch (dimension) {
        case 1:
            chart->yAxes = axes;
            break;
        case 2:
            chart->zAxes = axes;
            break;
        default:
            chart->xAxes = axes;
            break;
    }
}

// With two axes, index 5 and index -1 both give axis 0. The result points into the array, so it
// must not be kept across a deletion or resize.
BgAxis* chAxisAt(BgChart* chart, int dimension, int index) {
    int* n = nullptr;
    BgAxis* axes = chAxisArray(chart, dimension, &n);
    if (!axes || *n <= 0) return nullptr;
    return (index >= 0 && index < *n) ? &axes[index] : &axes[0];
}

namespace {

// A null text becomes an allocated empty string, so null comes back only when the allocation
// fails. Each format field thus owns a block that ch_free_axis_data can free on its own.
char* copyText(GFX* gfx, const char* s) {
    if (!s) s = "";
    size_t n = std::strlen(s) + 1;
    char* p = static_cast<char*>(gloc(gfx, n));
    if (p) std::memcpy(p, s, n);
    return p;
}

// Value and attribute bit are written together, so that no caller sets one and forgets the other.
void setWord(Attr* a, int word, int32_t value, int32_t Attr::*field) {
    a->*field = value;
    attrSetBit(a, word);
}

// The font, size and line spacing words of a text attribute set.
void setTextWords(GFX* gfx, Attr* a, const char* font, int size) {
    // The product is formed in 64 bits because a size above 2147483 times 1000 would overflow an
    // int. A size of 100000 gives 138; sizes below 720 would give 0 and are raised to 1 on the
    // next line.
    int h = static_cast<int>(static_cast<int64_t>(size) * 1000 / 720000);
    if (h < 1) h = 1;
    setWord(a, AW_fontIndex, GetFontIndex(gfx, font), &Attr::fontIndex);
    setWord(a, AW_fontSize, size, &Attr::fontSize);
    setWord(a, AW_paraLineSpace, h, &Attr::paraLineSpace);
    setWord(a, AW_fieldLineSpace, h, &Attr::fieldLineSpace);
    setWord(a, AW_spaceAbove, 0, &Attr::spaceAbove);
    setWord(a, AW_spaceBelow, 0, &Attr::spaceBelow);
}

// Replaces one bit field and leaves the other flags alone. Width 3 at shift 4 makes the mask 0x70,
// and the value 2 is stored as 0x20. Value bits beyond the width are cut off; the width must stay
// below 32 for the shift to be defined.
void setField(uint32_t& flags, int shift, uint32_t width, uint32_t value) {
    uint32_t mask = ((1u << width) - 1) << shift;
    flags = (flags & ~mask) | ((value << shift) & mask);
}

}  // namespace

// Pointers already in the format are overwritten, not freed, so it must be zeroed or released
// beforehand.
void setNumberFormatDefaults(GFX* gfx, BgNumberFormat* f) {
    f->DISPLAY_FORMAT_ERRORS = 1;
    f->TRIM_STRING = 0;
    f->STYLE = 0;
    f->RADIX_PLACES = 2;
    f->UNITS = 1;
    f->PREFIX = nullptr;
    f->SUFFIX = nullptr;
    f->AM_STR = copyText(gfx, XLT2("2-ltr time abbrev.", "AM"));
    f->PM_STR = copyText(gfx, XLT2("2-ltr time abbrev.", "PM"));
    f->TRUE_STR = copyText(gfx, XLT2("Logical value", "True"));
    f->FALSE_STR = copyText(gfx, XLT2("Logical value", "False"));
    f->THOUSANDS_SEPERATOR = ',';
    f->DECIMAL_SEPERATOR = '.';
}

// The array must already have room for the index, which is not checked. Axis 0 has to be set up
// before any later axis, because later axes copy their margins and attributes from it.
void setAxisDefaults(GFX* gfx, BgChart* chart, int dimension, int index, int kind) {
    // A profile key without a value is simply not the printer choice.
    const char* printer = GetProfileByStr("kvPrintDefaultType");
    bool pcl = printer && std::strcmp(printer, "PCL5") == 0;
    GRect frame{chart->frameRect[0], chart->frameRect[1], chart->frameRect[2], chart->frameRect[3]};
    double scale = 1.0;
    getChartScale(gfx, chart, &frame, &scale);

    int* n = nullptr;
    BgAxis* axes = chAxisArray(chart, dimension, &n);
    BgAxis* a = &axes[index];
    // The mask keeps stray bits of kind from setting other axis flags.
    uint32_t f = static_cast<uint32_t>(kind) & AXIS_KIND_MASK;
    // The first x axis gets position 2, the first y or z axis 0, and any further axis 1 whatever
    // its dimension.
    setField(f, AXIS_POSITION_SHIFT, 3, index > 0 ? 1u : (dimension == 0 ? 2u : 0u));
    f |= AXIS_AUTO_MAX | AXIS_AUTO_MIN | AXIS_AUTO_BAS | AXIS_AUTO_N_MAJOR_TIKS | AXIS_AUTO_N_MINOR_TIKS;
    setField(f, AXIS_MAJOR_TIK_TYPE_SHIFT, 2, 2);
    setField(f, AXIS_MINOR_TIK_TYPE_SHIFT, 2, 2);
    setField(f, AXIS_LABEL_ALIGNMENT_SHIFT, 2, 1);
    setField(f, AXIS_TIK_ALIGNMENT_SHIFT, 2, 1);
    f |= AXIS_TIGHT_LABEL | AXIS_TIGHT_TIKS;
    a->flags = f;
    a->VALUE = 0.0;
    a->TIK_FILTER = 0;
    a->MAJOR_TIK_SIZE = 50;
    a->MINOR_TIK_SIZE = 20;
    a->nLabels = 0;
    a->TIK_LABELS = nullptr;
    a->TIK_FLAGS = nullptr;
    a->LABEL = nullptr;
    a->BAR_MARGIN = chart->barMargin;
    a->BAR_OVERLAP = chart->barOverlap;
    a->nSideBySide = 0;
    a->nStacks = 0;
    a->stackIds = nullptr;
    a->TIK_MARGIN = 50;
    setNumberFormatDefaults(gfx, &a->TIK_FORMAT);

    // Later axes inherit the current look of axis 0, including changes made since it got its
    // defaults, so the font and size steps below are skipped for them.
    if (index > 0) {
        const BgAxis& first = axes[0];
        a->LABEL_X_MARGIN = first.LABEL_X_MARGIN;
        a->LABEL_Y_MARGIN = first.LABEL_Y_MARGIN;
        a->lineAttr = first.lineAttr;
        a->tikAttr = first.tikAttr;
        a->labelAttr = first.labelAttr;
        a->tikLabelAttr = first.tikLabelAttr;
        return;
    }
    // The base margins are scaled to the chart, and the cast drops the fraction.
    a->LABEL_X_MARGIN = static_cast<int32_t>(chart->baseLabelMarginX * scale);
    a->LABEL_Y_MARGIN = static_cast<int32_t>(chart->baseLabelMarginY * scale);
    a->lineAttr = chart->defaultAttr;
    a->tikAttr = chart->defaultAttr;
    a->tikLabelAttr = chart->defaultAttr;
    setTextWords(gfx, &a->tikLabelAttr, pcl ? "Univers" : "Helvetica",
                 getChartTextSize(gfx, chart, 100000, scale, 1));
    a->labelAttr = chart->defaultAttr;
    setTextWords(gfx, &a->labelAttr, pcl ? "CGTimes" : "Times",
                 getChartTextSize(gfx, chart, 120000, scale, 1));
    // Only a token angle: whoever makes the axis vertical sets the real one.
    setWord(&a->labelAttr, AW_charAngle, dimension == 1 ? 90 : 0, &Attr::charAngle);
}

// TIK_FLAGS and stackIds are not touched here. As the freed pointers keep their old values, the
// record must be dropped or overwritten before anything reads it again.
void ch_free_axis_data(GFX* gfx, BgChart*, BgAxis* axis) {
    if (axis->LABEL) gfree(gfx, axis->LABEL);
    if (axis->TIK_LABELS) {
        // nLabels must still be the length of TIK_LABELS at this point; single entries may be
        // null.
        for (int i = 0; i < axis->nLabels; ++i)
            if (axis->TIK_LABELS[i]) gfree(gfx, axis->TIK_LABELS[i]);
        gfree(gfx, axis->TIK_LABELS);
    }
    BgNumberFormat& f = axis->TIK_FORMAT;
    for (char* s : {f.PREFIX, f.SUFFIX, f.AM_STR, f.PM_STR, f.TRUE_STR, f.FALSE_STR})
        if (s) gfree(gfx, s);
}

// The order matters: the axis releases its blocks while its record is intact, then the later
// records close the gap, and only then are the series renumbered. Deleting axis 1 of 3 moves one
// record down; series on axis 1 go to axis 0 and those on axis 2 to axis 1.
void ch_destroy_axis(GFX* gfx, BgChart* chart, int dimension, int index) {
    int* n = nullptr;
    BgAxis* axes = chAxisArray(chart, dimension, &n);
    if (!axes || *n <= 1 || index < 0 || index >= *n) return;
    geFreeChartAxis(gfx, chart, &axes[index]);
    // The byte move carries the pointers along, so each later axis goes on owning its blocks from
    // its new slot. For the last axis the length is 0 and nothing moves.
    std::memmove(static_cast<void*>(&axes[index]), &axes[index + 1], sizeof(BgAxis) * (*n - index - 1));
    --*n;
    // A refused shrink keeps the larger block, which still holds the axes.
    if (auto* smaller = static_cast<BgAxis*>(regloc(gfx, axes, sizeof(BgAxis) * *n)))
        chSetAxisArray(chart, dimension, smaller);
    for (int i = 0; i < chart->nGroups; ++i) {
        BgGroup& g = chart->groups[i];
        // A reference, so the changes below go straight into the series.
        int32_t& ax = dimension == 1 ? g.Y_AXIS : dimension == 2 ? g.Z_AXIS : g.X_AXIS;
        // Series of the deleted axis fall back to axis 0, which exists because the last axis of a
        // dimension is never deleted.
        if (ax == index)
            ax = 0;
        else if (ax > index)
            --ax;
    }
}

::thing* tCleanupGroup(GFX* gfx, ::thing* group) {
    // The caller must go on with the returned pointer, since the group passed in may have been
    // disposed.
    if (!group || group->type != GROUP) return group;
    auto* d = static_cast<GroupData*>(group->data);
    bool any = false;
    // One filled slot anywhere is enough to keep the group; missing group data counts as having no
    // child.
    for (int i = 0; d && i < d->nitems; ++i) any = any || d->items[i];
    if (!any) {
        disposeThing(gfx, group, 1);
        return nullptr;
    }
    // The array is trimmed first, so the extents are worked out from the final set of children.
    resizeGroup(gfx, group);
    calcExtents(gfx, group);
    return group;
}

// For the depth dimension the axis argument is ignored, and the answer comes from the first y axis
// of a CHART_VERTICAL chart or the first x axis of any other.
int ch_axis_is_hidden(GFX*, BgChart* chart, BgAxis* axis, int dimension) {
    if (dimension == 2) {
        // The depth axis goes with the primary axis drawn across the page.
        BgAxis* across = chAxisAt(chart, (chart->flags & CHART_VERTICAL) ? 1 : 0, 0);
        return across && (across->flags & AXIS_HIDDEN) ? 1 : 0;
    }
    return axis && (axis->flags & AXIS_HIDDEN) ? 1 : 0;
}

int is_vert_axis(GFX*, BgChart* chart, int dimension) {
    // CHART_VERTICAL swaps the directions: with it set, y runs across the page and x runs up. The
    // depth axis never counts as vertical.
    bool horizontal = chart->flags & CHART_VERTICAL;
    if (dimension == 1) return horizontal ? 0 : 1;
    if (dimension == 2) return 0;
    return horizontal ? 1 : 0;
}

// A single series of another type makes the answer 0, and so does a chart without series.
int is_pure_cat_axis(GFX*, BgChart* chart) {
    if (chart->nGroups <= 0) return 0;
    for (int i = 0; i < chart->nGroups; ++i) {
        int t = chGroupType(&chart->groups[i]);
        if (t != BG_GROUP_LINE && t != BG_GROUP_CURVE) return 0;
    }
    return 1;
}

// The longest series decides: lengths 3, 7 and 5 give 7, and no series gives 0.
int catAxisNGroups(GFX*, BgChart* chart) {
    int n = 0;
    for (int i = 0; i < chart->nGroups; ++i)
        if (chart->groups[i].nData > n) n = chart->groups[i].nData;
    return n;
}

int is_cent_axis(GFX*, BgChart* chart, int dimension, int index) {
    // An index outside the array is judged by axis 0. Log axes, including those drawn linear, do
    // not count as cent axes even in a cent-val chart.
    BgAxis* a = chAxisAt(chart, dimension, index);
    return a && chAxisKind(a) == AXIS_VALUE && chChartType(chart) == BG_CHART_CENT_VAL ? 1 : 0;
}

// The kinds listed first count as labelled without a look at TIK_LABELS. Any other kind needs at
// least one stored label that is neither null nor empty.
int has_tik_labels(GFX*, BgChart*, BgAxis* axis) {
    switch (chAxisKind(axis)) {
        case AXIS_VALUE:
        case AXIS_LOG:
        case AXIS_LOG_AS_VALUE:
        case AXIS_CENT_CATEGORY:
            return 1;
        default:
            break;
    }
    if (!axis->TIK_LABELS) return 0;
    for (int i = 0; i < axis->nLabels; ++i)
        if (axis->TIK_LABELS[i] && axis->TIK_LABELS[i][0]) return 1;
    return 0;
}
