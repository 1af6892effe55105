// The chart-wide setting builtins: class and type parameters, orientation, decorations, extent,
// margins, titles, legend, null data points and the 3-D view. They change the chart record; only
// the orientation and the 3-D setters reach the drawing at once, the rest show at the next build.
#include <cstring>
#include <utility>

#include "builtins/chartargs.h"
#include "builtins/handlers.h"
#include "chart/layout/layout.h"
#include "core/args.h"
#include "core/memory.h"
#include "core/setattr.h"
#include "core/things.h"
#include "core/units.h"
#include "kv/data.h"
#include "msgids.h"

namespace {

// Each title takes five consecutive elements of the argument array, so the subtitle starts at
// element 5 and the footer at 10.
enum { CH_DECORATIONS = 12, CH_TITLE_FIELDS = 5, CH_TITLES = 3, CH_3D_FIELDS = 6 };

// Decoration i is bit kDecorationBits[i] of the first flag word; the last one is bit 0 of the
// second.
const int kDecorationBits[CH_DECORATIONS - 1] = {21, 22, 23, 24, 27, 28, 29, 30, 26, 25, 31};

// The flag word of decoration i, and its bit in *bit.
uint32_t* decorationWord(BgChart* chart, int i, uint32_t* bit) {
    *bit = i < CH_DECORATIONS - 1 ? 1u << kDecorationBits[i] : CHART2_MINOR_Z_GRIDS;
    // The bits don't follow the element order: element 8 is bit 26, element 9 bit 25 and element
    // 10 bit 31. Element 11 has no entry in the table and lives in flags2, so the setter and the
    // getter both come through here.
    return i < CH_DECORATIONS - 1 ? &chart->flags : &chart->flags2;
}

// Scale kinds by class: an axis kind, or one of these.
enum { KIND_KEEP = -1, KIND_VALUE_UNLESS_LOG = -2 };
struct ClassAxes {
    int x, y, z;
};
// Indexed directly by the chart class, so the rows must stay in the order of the class numbers,
// one for each. A row left out at the end would be zero-filled and quietly set kind 0 on its axes.
const ClassAxes kClassAxes[BG_CHART_TYPES] = {
    {KIND_KEEP, KIND_KEEP, KIND_KEEP},                              // percent
    {AXIS_CATEGORY, KIND_VALUE_UNLESS_LOG, AXIS_CATEGORY},          // cat-val
    {KIND_VALUE_UNLESS_LOG, KIND_VALUE_UNLESS_LOG, AXIS_CATEGORY},  // val-val
    {AXIS_HISTOGRAM, KIND_VALUE_UNLESS_LOG, AXIS_HISTOGRAM},        // histogram
    {KIND_VALUE_UNLESS_LOG, KIND_KEEP, KIND_KEEP},                  // spider
    {AXIS_STRING, KIND_VALUE_UNLESS_LOG, AXIS_CATEGORY},            // strata
    {AXIS_STRING, KIND_VALUE_UNLESS_LOG, AXIS_STRING},              // surface
    {AXIS_CENT_CATEGORY, KIND_VALUE_UNLESS_LOG, AXIS_CATEGORY},     // cent-val
    {AXIS_STRING, KIND_VALUE_UNLESS_LOG, AXIS_CATEGORY},            // neg-strata
    {AXIS_STRING, KIND_VALUE_UNLESS_LOG, AXIS_CATEGORY},            // val-strata
    {AXIS_HISTOGRAM, KIND_VALUE_UNLESS_LOG, AXIS_HISTOGRAM},        // histo_hyt
};

// Applies one rule to n axes; the array may be null. KIND_KEEP leaves the axes untouched, while
// KIND_VALUE_UNLESS_LOG turns a category axis into a value axis but lets a log axis keep its kind.
void setAxisKinds(BgAxis* axes, int n, int rule) {
    for (int i = 0; axes && i < n; ++i) {
        const int kind = static_cast<int>(axes[i].flags & AXIS_KIND_MASK);
        int next = rule;
        if (rule == KIND_KEEP) continue;
        // Both log kinds stay logarithmic.
        if (rule == KIND_VALUE_UNLESS_LOG)
            next = kind == AXIS_LOG || kind == AXIS_LOG_AS_VALUE ? kind : AXIS_VALUE;
        // The negative rules must be resolved by now: cast to unsigned, -2 would set nearly every
        // flag bit. Only the kind bits are replaced.
        axes[i].flags = (axes[i].flags & ~AXIS_KIND_MASK) | static_cast<uint32_t>(next);
    }
}

// The mask is given unshifted and also cuts v, so a value too large can't spill into neighbouring
// fields: with mask 0x3, 5 is stored as 1.
void setBits(uint32_t* word, int shift, uint32_t mask, uint32_t v) {
    *word = (*word & ~(mask << shift)) | ((v & mask) << shift);
}

// A text angle (ten-thousandths of a degree) turned by delta and brought into 0 .. 3600000.
int32_t turnAngle(int32_t angle, int32_t delta) {
    // The sum is made in 64 bits so that it can't overflow. The remainder of a negative number is
    // negative or zero in C++, hence the full turn added: 0 turned by -900000 becomes 2700000.
    const int64_t v = static_cast<int64_t>(angle) + delta;
    return static_cast<int32_t>(v < 0 ? v % 3600000 + 3600000 : v % 3600000);
}

// The drawing of the chart as a group: a placeholder stands for its content.
thing* drawnGroup(GFX* gfx, int index) {
    // The result is null when the chart has no drawing or its placeholder has no content, so
    // callers test it before use.
    thing* t = findChartObject(gfx, index, nullptr);
    if (auto* ph = tData<PlaceholderData>(t)) t = ph->content;
    return t;
}

// Gives the drawn label text of an axis its new angle: the third child of the axis's group.
void turnDrawnLabels(GFX* gfx, BgChart* chart, thing* drawing, int direction, int axis, int32_t angle) {
    // Does nothing when the drawing lacks the expected shape. The slot is worked out from the
    // chart record while the group comes from an earlier build, so the slot is checked against the
    // group's own count.
    auto* g = tData<GroupData>(drawing);
    const int at = getAxisPos(gfx, chart, direction, axis);
    if (!g || !g->items || at < 0 || at >= g->nitems) return;
    auto* axisGroup = tData<GroupData>(g->items[at]);
    if (!axisGroup || !axisGroup->items || axisGroup->nitems <= 2 || !axisGroup->items[2]) return;
    // Only the angle's bit is set in an otherwise zeroed set, so the label keeps its other
    // attributes.
    Attr a;
    std::memset(&a, 0, sizeof a);
    a.fieldAngle = angle;
    attrSetBit(&a, AW_fieldAngle);
    setCurrentAttribute(gfx, axisGroup->items[2], &a);
}

// Gives the address of the text pointer so that the setter can free and replace the text in place.
// 0 is the title, 1 the subtitle and any other number the footer; the offset functions and tables
// below count the same way.
char** titleText(BgChart* chart, int which) {
    return which == 0 ? &chart->title : which == 1 ? &chart->subtitle : &chart->footer;
}
int32_t* titleOffsets(BgChart* chart, int which) {
    return which == 0 ? &chart->titleOffsetX : which == 1 ? &chart->subtitleOffsetX : &chart->footerOffsetX;
}
int32_t* titleOffsetsY(BgChart* chart, int which) {
    return which == 0 ? &chart->titleOffsetY : which == 1 ? &chart->subtitleOffsetY : &chart->footerOffsetY;
}
const int kTitleAlignShift[CH_TITLES] = {CHART_TITLE_ALIGN_SHIFT, CHART_SUBTITLE_ALIGN_SHIFT,
                                         CHART_FOOTER_ALIGN_SHIFT};
const uint32_t kTitleFlag[CH_TITLES] = {CHART_EXPAND_FOR_TITLE, CHART_EXPAND_FOR_SUBTITLE,
                                        CHART_EXPAND_FOR_FOOTER};

// The order here is the element order of both grChartSet3D and grChartGet3D, so changing it
// changes what callers pass and receive. i must be 0 to 5.
int32_t* threeDField(BgChart* chart, int i) {
    int32_t* fields[CH_3D_FIELDS] = {&chart->threeD,     &chart->yaw,          &chart->pitch,
                                     &chart->projection, &chart->depthPercent, &chart->rightAngles};
    return fields[i];
}

}  // namespace

char* grChartSetType(GFX* gfx, DataPtr arg, DataPtr*) {
    BgChart* chart = chChartArg(gfx, arg, 0);
    if (!chart) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    // The class stays cat-val when the extractor sets none, and a number out of range falls back
    // to it as well, since the number indexes kClassAxes below.
    int type = BG_CHART_CAT_VAL;
    extractChartTypeNameFromORN(gfx, grArg(arg, 1), &type);
    if (type < 0 || type >= BG_CHART_TYPES) type = BG_CHART_CAT_VAL;
    if (DataPtr info = grArg(arg, 2)) extractChartTypeInfoFromORN(gfx, info, chart);
    chart->flags = (chart->flags & ~CHART_TYPE_MASK) | static_cast<uint32_t>(type);
    setAxisKinds(chart->xAxes, chart->nXAxes, kClassAxes[type].x);
    setAxisKinds(chart->yAxes, chart->nYAxes, kClassAxes[type].y);
    setAxisKinds(chart->zAxes, chart->nZAxes, kClassAxes[type].z);
    // Done after the class is stored: ch_update_grp_type receives the chart and the group's old
    // type, and its answer replaces only the five type bits of the group.
    for (int i = 0; chart->groups && i < chart->nGroups; ++i) {
        BgGroup& g = chart->groups[i];
        const int was = static_cast<int>((g.flags >> GROUP_TYPE_SHIFT) & 0x1f);
        setBits(&g.flags, GROUP_TYPE_SHIFT, 0x1f, static_cast<uint32_t>(ch_update_grp_type(gfx, chart, was)));
    }
    chChanged(gfx, POKE_CHART);
    return nullptr;
}

char* grChartGetTypeName(GFX* gfx, DataPtr arg, DataPtr* result) {
    BgChart* chart = chChartArg(gfx, arg, 0);
    if (!chart) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    createChartTypeNameForORN(gfx, static_cast<int>(chart->flags & CHART_TYPE_MASK), result);
    return nullptr;
}

char* grChartGetTypeInfo(GFX* gfx, DataPtr arg, DataPtr* result) {
    BgChart* chart = chChartArg(gfx, arg, 0);
    if (!chart) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    // Four elements, the last left empty.
    DataPtr a = KvMakeArray(4);
    a = KvAddFloatToArray(a, 0, chart->barMargin);
    a = KvAddFloatToArray(a, 1, chart->barOverlap);
    a = KvAddIntToArray(a, 2, chart->pieStart);
    *result = a;
    return nullptr;
}

char* grChartSetOrientation(GFX* gfx, DataPtr arg, DataPtr*) {
    int index = -1;
    BgChart* chart = chChartArg(gfx, arg, 0, &index);
    if (!chart) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    const char* wanted = grArgString(arg, 1, nullptr);
    // Passing no orientation changes nothing and is no error; any text but "vertical" counts as
    // horizontal.
    if (!wanted) return nullptr;
    const bool vertical = std::strcmp(wanted, "vertical") == 0;
    // Turning is relative, so a repeated call with the same orientation has to stop here or the
    // labels would turn once more.
    if (((chart->flags & CHART_VERTICAL) != 0) == vertical) return nullptr;
    chart->flags = vertical ? chart->flags | CHART_VERTICAL : chart->flags & ~CHART_VERTICAL;
    thing* drawing = drawnGroup(gfx, index);
    // A quarter turn of every x and y axis's labels; a secondary axis's labels face the other way.
    for (int direction = 0; direction < 2; ++direction) {
        BgAxis* axes = direction == 0 ? chart->xAxes : chart->yAxes;
        const int n = direction == 0 ? chart->nXAxes : chart->nYAxes;
        for (int i = 0; axes && i < n; ++i) {
            const bool secondary = ((axes[i].flags >> AXIS_POSITION_SHIFT) & 0x7) == 1;
            int32_t delta = secondary ? 2700000 : 900000;
            // Going vertical turns primary x labels by 900000 and primary y labels by -900000;
            // going back does the opposite. A y label at 0 thus goes to 2700000 and then returns
            // to 0.
            if (vertical != (direction == 0)) delta = -delta;
            Attr* labels =
                getChartAttrFromIndex(gfx, chart, direction == 0 ? BG_PART_X_LABEL : BG_PART_Y_LABEL, i);
            if (!labels) continue;
            labels->fieldAngle = turnAngle(labels->fieldAngle, delta);
            attrSetBit(labels, AW_fieldAngle);
            // The drawn text gets the angle just stored in the record, so the two agree without a
            // new build.
            if (drawing) turnDrawnLabels(gfx, chart, drawing, direction, i, labels->fieldAngle);
        }
    }
    chChanged(gfx, POKE_CHART_ORIENTATION);
    return nullptr;
}

char* grChartGetOrientation(GFX* gfx, DataPtr arg, DataPtr* result) {
    BgChart* chart = chChartArg(gfx, arg, 0);
    if (!chart) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    *result = KvMakeStrData(-1, chart->flags & CHART_VERTICAL ? "vertical" : "horizontal");
    return nullptr;
}

char* grChartSetDecorations(GFX* gfx, DataPtr arg, DataPtr*) {
    BgChart* chart = chChartArg(gfx, arg, 0);
    if (!chart) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    DataPtr flags = grArg(arg, 1);
    for (int i = 0; i < CH_DECORATIONS; ++i) {
        // A missing element leaves its decoration as it is, while one that is present and false
        // clears it: a lone 0 at element 1 clears bit 22 and nothing else.
        if (!grArg(flags, i)) continue;
        const bool on = grArgFlag(flags, i);
        uint32_t bit = 0;
        uint32_t* word = decorationWord(chart, i, &bit);
        *word = on ? *word | bit : *word & ~bit;
    }
    chChanged(gfx, POKE_CHART);
    return nullptr;
}

char* grChartGetDecorations(GFX* gfx, DataPtr arg, DataPtr* result) {
    BgChart* chart = chChartArg(gfx, arg, 0);
    if (!chart) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    GrResult r;
    for (int i = 0; i < CH_DECORATIONS; ++i) {
        uint32_t bit = 0;
        r.addBool(*decorationWord(chart, i, &bit) & bit);
    }
    *result = r.take();
    return nullptr;
}

char* grChartSetExtent(GFX* gfx, DataPtr arg, DataPtr*) {
    BgChart* chart = chChartArg(gfx, arg, 0);
    if (!chart) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    int32_t r[4];
    // Starting from the present frame lets a caller pass only some edges; a missing one keeps its
    // value. Even positions are x edges and take the x origin, odd ones are y edges.
    std::memcpy(r, chart->frameRect, sizeof r);
    for (int i = 0; i < 4; ++i)
        if (DataPtr v = grArg(arg, i + 1))
            r[i] = chUnitsIn(gfx, v, i % 2 ? gfx->pageOriginY : gfx->pageOriginX);
    // Edges are ordered after old and new ones are merged: with x from 0 to 4000, moving just the
    // left edge to 5000 gives 4000 to 5000.
    if (r[0] > r[2]) std::swap(r[0], r[2]);
    if (r[1] > r[3]) std::swap(r[1], r[3]);
    // An unchanged frame ends here, without a rescale or a change notice.
    if (std::memcmp(r, chart->frameRect, sizeof r) == 0) return nullptr;
    // Taken before the record is overwritten, as the old scale is worked out from the old frame.
    const GRect was{chart->frameRect[0], chart->frameRect[1], chart->frameRect[2], chart->frameRect[3]};
    const GRect now{r[0], r[1], r[2], r[3]};
    std::memcpy(chart->frameRect, r, sizeof r);
    double oldScale = 1.0, newScale = 1.0;
    getChartScale(gfx, chart, &was, &oldScale);
    getChartScale(gfx, chart, &now, &newScale);
    rescaleChart(gfx, chart, oldScale, newScale);
    chChanged(gfx, POKE_CHART);
    return nullptr;
}

char* grChartGetExtent(GFX* gfx, DataPtr arg, DataPtr* result) {
    BgChart* chart = chChartArg(gfx, arg, 0);
    if (!chart) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    GrResult r;
    for (int i = 0; i < 4; ++i)
        r.addFloat(chUnitsOut(gfx, chart->frameRect[i], i % 2 ? gfx->pageOriginY : gfx->pageOriginX));
    *result = r.take();
    return nullptr;
}

char* grChartSetMargin(GFX* gfx, DataPtr arg, DataPtr*) {
    BgChart* chart = chChartArg(gfx, arg, 0);
    if (!chart) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    // Margins are lengths and not positions, so 0 is passed in place of a page origin. A missing
    // one is kept.
    for (int i = 0; i < 4; ++i)
        if (DataPtr v = grArg(arg, i + 1)) chart->margins[i] = chUnitsIn(gfx, v, 0);
    chChanged(gfx, POKE_CHART);
    return nullptr;
}

char* grChartGetMargin(GFX* gfx, DataPtr arg, DataPtr* result) {
    BgChart* chart = chChartArg(gfx, arg, 0);
    if (!chart) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    GrResult r;
    for (int i = 0; i < 4; ++i) r.addFloat(grDotsToUnits(gfx, chart->margins[i]));
    *result = r.take();
    return nullptr;
}

char* grChartSetTitle(GFX* gfx, DataPtr arg, DataPtr*) {
    BgChart* chart = chChartArg(gfx, arg, 0);
    if (!chart) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    DataPtr d = grArg(arg, 1);
    // Checked before the loop, so a call without title data leaves the record unchanged.
    if (!d) return chError(gfx, GE_MSG_CHART_NO_TITLE);
    for (int t = 0; t < CH_TITLES; ++t) {
        const int base = t * CH_TITLE_FIELDS;
        // An empty array of lines is an empty text.
        if (char* text = chLinesIn(gfx, grArg(d, base))) {
            // The record owns its text, so the old one is freed when a new one takes its place; a
            // null from chLinesIn keeps the old text.
            gfree(gfx, *titleText(chart, t));
            *titleText(chart, t) = text;
        }
        if (grArg(d, base + 1)) {
            // The field is two bits wide and could hold 3, so the range is tested before storing;
            // the default of -1 falls outside it too.
            const int align = grArgInt(d, base + 1, -1);
            if (align >= 0 && align <= 2)
                setBits(&chart->flags, kTitleAlignShift[t], 0x3, static_cast<uint32_t>(align));
        }
        if (grArg(d, base + 2))
            chart->flags =
                grArgFlag(d, base + 2) ? chart->flags | kTitleFlag[t] : chart->flags & ~kTitleFlag[t];
        if (DataPtr v = grArg(d, base + 3)) *titleOffsets(chart, t) = chUnitsIn(gfx, v, 0);
        if (DataPtr v = grArg(d, base + 4)) *titleOffsetsY(chart, t) = chUnitsIn(gfx, v, 0);
    }
    chChanged(gfx, POKE_CHART);
    return nullptr;
}

char* grChartGetTitle(GFX* gfx, DataPtr arg, DataPtr* result) {
    BgChart* chart = chChartArg(gfx, arg, 0);
    if (!chart) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    GrResult r;
    // Five results for each title, fifteen in all, in the order grChartSetTitle reads them.
    for (int t = 0; t < CH_TITLES; ++t) {
        r.addData(chLinesOut(*titleText(chart, t)));
        r.add((chart->flags >> kTitleAlignShift[t]) & 0x3);
        r.addBool(chart->flags & kTitleFlag[t]);
        r.addFloat(grDotsToUnits(gfx, *titleOffsets(chart, t)));
        r.addFloat(grDotsToUnits(gfx, *titleOffsetsY(chart, t)));
    }
    *result = r.take();
    return nullptr;
}

char* grChartSetLegend(GFX* gfx, DataPtr arg, DataPtr*) {
    BgChart* chart = chChartArg(gfx, arg, 0);
    if (!chart) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    extractLegendInfoFromORN(gfx, grArg(arg, 1), chart);
    chChanged(gfx, POKE_CHART);
    return nullptr;
}

char* grChartGetLegend(GFX* gfx, DataPtr arg, DataPtr* result) {
    BgChart* chart = chChartArg(gfx, arg, 0);
    if (!chart) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    createLegendInfoForORN(gfx, chart, result);
    return nullptr;
}

char* grChartSetNullFormat(GFX* gfx, DataPtr arg, DataPtr*) {
    BgChart* chart = chChartArg(gfx, arg, 0);
    if (!chart) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    const char* kind = grArgString(arg, 1, "");
    // Any text but "span" and "gap", and a missing one too, selects substitution, which
    // grChartGetNullFormat reports as "zero".
    const int v = std::strcmp(kind, "span") == 0  ? BG_DATUM_SPAN
                  : std::strcmp(kind, "gap") == 0 ? BG_DATUM_GAP
                                                  : BG_DATUM_SUBSTITUTE;
    setBits(&chart->flags, CHART_NULL_KIND_SHIFT, 0x3, static_cast<uint32_t>(v));
    // With 0 the document is marked as changed but no POKE_CHART notice goes out.
    chChanged(gfx, 0);
    return nullptr;
}

char* grChartGetNullFormat(GFX* gfx, DataPtr arg, DataPtr* result) {
    BgChart* chart = chChartArg(gfx, arg, 0);
    if (!chart) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    const int v = static_cast<int>((chart->flags >> CHART_NULL_KIND_SHIFT) & 0x3);
    *result = KvMakeStrData(-1, v == BG_DATUM_SPAN ? "span" : v == BG_DATUM_GAP ? "gap" : "zero");
    return nullptr;
}

char* grChartSet3D(GFX* gfx, DataPtr arg, DataPtr*) {
    int index = -1;
    BgChart* chart = chChartArg(gfx, arg, 0, &index);
    if (!chart) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    // Kept so that only a real switch of the 3-D flag resets the attributes below, and only when
    // the chart has a drawing; a new yaw or pitch alone doesn't.
    const int32_t was = chart->threeD;
    DataPtr d = grArg(arg, 1);
    for (int i = 0; i < CH_3D_FIELDS; ++i) {
        if (!grArg(d, i)) continue;
        // The two flags are stored as 1 or 0.
        *threeDField(chart, i) = i == 0 || i == 5 ? (grArgFlag(d, i) ? 1 : 0) : grArgInt(d, i, 0);
    }
    if (chart->threeD != was && (chart->thing || drawnGroup(gfx, index))) resetAttrsFor3D(gfx, chart, index);
    // Set even when no element was passed. Until the rebuild the drawing keeps the slots of its
    // last build: ch_old_pos follows those, ch_new_pos the ones of the next.
    chart->flags2 |= CHART2_NEEDS_REBUILD;
    chChanged(gfx, POKE_CHART_3D);
    return nullptr;
}

char* grChartGet3D(GFX* gfx, DataPtr arg, DataPtr* result) {
    BgChart* chart = chChartArg(gfx, arg, 0);
    if (!chart) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    GrResult r;
    for (int i = 0; i < CH_3D_FIELDS; ++i) {
        // Elements 0 and 5 are flags and come back as booleans; the other four are returned as the
        // integers stored.
        if (i == 0 || i == 5)
            r.addBool(*threeDField(chart, i) != 0);
        else
            r.add(*threeDField(chart, i));
    }
    *result = r.take();
    return nullptr;
}
