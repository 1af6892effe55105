// Chart defaults, rescaling, new axes and the 2-D/3-D series styling.
#include "chart/layout/chartdefaults.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "attr.h"
#include "chart/layout/axes.h"
#include "core/memory.h"
#include "core/pathattr.h"
#include "core/things.h"
#include "gfx.h"
#include "kv/texts.h"
#include "pages/pages.h"
#include "thing.h"

namespace {

// The word number and the member pointer must name the same attribute word. Nothing ties them
// together here, so a mismatched pair would store one value and mark the bit of another.
void setWord(Attr* a, int word, int32_t value, int32_t Attr::*field) {
    a->*field = value;
    attrSetBit(a, word);
}

// Text height and line spacing from the text size; space above and below 0.
void textLines(Attr* a, bool atLeastOne) {
    // The product is taken in 64 bits because a size above 2147483 times 1000 no longer fits in
    // 32. The division drops the fraction: 180000 gives 250 and 100000 gives 138, while a size
    // below 720 gives 0.
    int h = static_cast<int>(static_cast<int64_t>(a->fontSize) * 1000 / 720000);
    if (atLeastOne && h < 1) h = 1;
    setWord(a, AW_fieldLineSpace, h, &Attr::fieldLineSpace);
    setWord(a, AW_paraLineSpace, h, &Attr::paraLineSpace);
    setWord(a, AW_spaceAbove, 0, &Attr::spaceAbove);
    setWord(a, AW_spaceBelow, 0, &Attr::spaceBelow);
}

// The order matters: the copy of defaultAttr replaces the whole set, so it comes first, and
// textLines reads the font size, so it comes after that is stored. Callers add bold or italic
// afterwards for the same reason.
void textSet(GFX* gfx, BgChart* chart, Attr* a, const char* font, int size, double scale,
             bool centred = true) {
    *a = chart->defaultAttr;
    setWord(a, AW_fontIndex, GetFontIndex(gfx, font), &Attr::fontIndex);
    setWord(a, AW_fontSize, getChartTextSize(gfx, chart, size, scale, 1), &Attr::fontSize);
    textLines(a, true);
    if (centred) setWord(a, AW_hAlign, 1, &Attr::hAlign);
}

// Works from the size the text has now, not from the one it was created with, so the rounding in
// getChartTextSize adds up over repeated calls. The lower limit of 1 is off here, so a size under
// 720 gets line spacing 0.
void rescaleText(GFX* gfx, BgChart* chart, Attr* a, double r) {
    setWord(a, AW_fontSize, getChartTextSize(gfx, chart, a->fontSize, r, 0), &Attr::fontSize);
    textLines(a, false);
}

int32_t scaled(int32_t v, double r) {
    return grTrunc32(v * r);
}

// The position is a three-bit field inside flags. The value is not masked, so it must lie in 0 to
// 7; a larger one would spill into the neighbouring bits.
void setPosition(BgAxis* a, uint32_t position) {
    a->flags = (a->flags & ~(7u << AXIS_POSITION_SHIFT)) | (position << AXIS_POSITION_SHIFT);
}
uint32_t positionOf(const BgAxis* a) {
    return (a->flags >> AXIS_POSITION_SHIFT) & 7;
}

// Grows one direction's array by a single axis and returns the new one, or null when there is no
// memory. The returned pointer holds only until the next append in that direction, because regloc
// may move the block.
BgAxis* appendAxis(GFX* gfx, BgChart* chart, int which, int kind) {
    int* n = nullptr;
    BgAxis* axes = chAxisArray(chart, which, &n);
    axes = static_cast<BgAxis*>(regloc(gfx, axes, sizeof(BgAxis) * (*n + 1)));
    if (!axes) return nullptr;  // the chart keeps the axes it had
    std::memset(static_cast<void*>(&axes[*n]), 0, sizeof(BgAxis));
    // The block may have moved, so the chart gets the new pointer, and then the raised count,
    // before setAxisDefaults looks the axis up by its index.
    chSetAxisArray(chart, which, axes);
    int index = (*n)++;
    setAxisDefaults(gfx, chart, which, index, kind);
    return &axes[index];
}

}  // namespace

// The pointers to titles, groups and axes are overwritten without being freed, which is why the
// record must come in empty. The frame must be set already, since the sizes derive from its scale,
// and defaultAttr too, since the text and grid sets are copies of it.
void setChartDefaults(GFX* gfx, BgChart* chart) {
    // A profile key without a value is simply not the printer choice.
    const char* printer = GetProfileByStr("kvPrintDefaultType");
    const bool pcl = printer && std::strcmp(printer, "PCL5") == 0;
    const char* serif = pcl ? "CGTimes" : "Times";
    const char* sans = pcl ? "Univers" : "Helvetica";
    GRect frame{chart->frameRect[0], chart->frameRect[1], chart->frameRect[2], chart->frameRect[3]};
    double scale = 1.0;
    getChartScale(gfx, chart, &frame, &scale);

    // The type is stored twice, in the low bits and at the built-type shift, so both start out
    // equal.
    uint32_t f = BG_CHART_VAL_VAL | (BG_CHART_VAL_VAL << CHART_BUILT_TYPE_SHIFT);
    f |= 1u << CHART_TITLE_ALIGN_SHIFT | 1u << CHART_SUBTITLE_ALIGN_SHIFT;
    f |= CHART_EXPAND_FOR_TITLE | CHART_EXPAND_FOR_SUBTITLE | CHART_EXPAND_FOR_FOOTER;
    f |= CHART_CLOSE_BACKGROUND;
    f |= 1u << CHART_NULL_KIND_SHIFT;
    chart->flags = f;
    // At scale 0.5 each margin becomes 250 * 0.5 = 125.
    for (int32_t& m : chart->margins) m = grTrunc32(250 * scale);
    chart->title = chart->subtitle = chart->footer = nullptr;
    chart->titleOffsetX = chart->titleOffsetY = chart->subtitleOffsetX = chart->subtitleOffsetY = 0;
    chart->footerOffsetX = chart->footerOffsetY = 0;

    textSet(gfx, chart, &chart->titleAttr, serif, 180000, scale);
    setWord(&chart->titleAttr, AW_bold, 1, &Attr::bold);
    textSet(gfx, chart, &chart->subtitleAttr, sans, 140000, scale);
    setWord(&chart->subtitleAttr, AW_bold, 1, &Attr::bold);
    textSet(gfx, chart, &chart->footerAttr, sans, 100000, scale);
    setWord(&chart->footerAttr, AW_italic, 1, &Attr::italic);

    // Only this bit is cleared; the other bits of flags2 stay as they came in, unlike flags, which
    // is assigned whole.
    chart->flags2 &= ~CHART2_MINOR_Z_GRIDS;
    chart->majorXGridAttr = chart->minorXGridAttr = chart->defaultAttr;
    chart->majorYGridAttr = chart->minorYGridAttr = chart->defaultAttr;
    chart->majorZGridAttr = chart->minorZGridAttr = chart->defaultAttr;
    chart->baseLabelMarginX = 1000;
    chart->baseLabelMarginY = 500;

    chart->legendFlags = LEGEND_USES_X_SPACE | LEGEND_PROPORTIONAL_MARGINS |
                         2u << LEGEND_HORIZONTAL_ALIGNMENT_SHIFT | 1u << LEGEND_TITLE_ALIGNMENT_SHIFT;
    chart->legendPerLine = 1;
    chart->legendOffsetX = chart->legendOffsetY = 0;
    const int32_t lm = grTrunc32(100 * scale);
    chart->legendMarginTop = chart->legendMarginBottom = chart->legendMarginLeft = lm;
    chart->legendMarginRight = chart->legendMarginRow = chart->legendMarginColumn = lm;
    chart->legendTitle = nullptr;
    textSet(gfx, chart, &chart->legendTitleAttr, sans, 100000, scale);
    // Passing false leaves the horizontal alignment as defaultAttr has it, while the other texts
    // are set to 1.
    textSet(gfx, chart, &chart->legendLabelsAttr, sans, 100000, scale, false);
    chart->legendBoxAttr = chart->defaultAttr;

    chart->threeD = 0;  // is3D
    chart->projection = 0;
    chart->yaw = -45;    // rotation
    chart->pitch = -10;  // elevation
    chart->depthPercent = 50;
    chart->rightAngles = 1;  // projectionKind
    // The copy holds pitch before yaw, the reverse of the assignments above. Its depth percent
    // therefore sits at index 3.
    const int32_t view[6] = {chart->threeD,       chart->pitch,      chart->yaw,
                             chart->depthPercent, chart->projection, chart->rightAngles};
    std::memcpy(chart->built3D, view, sizeof view);  // builtView

    chart->nGroups = 0;
    chart->groups = nullptr;
    chart->barMargin = 25.0;  // barGap
    chart->barOverlap = 0.0;
    chart->pieStart = 0;

    // appendAxis extends whatever pointer and count it finds, so both must be zero before the
    // first call.
    chart->nXAxes = chart->nYAxes = chart->nZAxes = 0;
    chart->xAxes = chart->yAxes = chart->zAxes = nullptr;
    // The kind is given outright, not derived from the chart type as in ch_create_axis, so a new
    // chart has a category x axis although its type is BG_CHART_VAL_VAL. If the append fails, the
    // chart simply goes without that axis.
    if (BgAxis* x = appendAxis(gfx, chart, 0, AXIS_CATEGORY)) {
        setPosition(x, 2);
        x->VALUE = 0.0;  // floatPos
    }
    if (BgAxis* y = appendAxis(gfx, chart, 1, AXIS_VALUE))
        setWord(&y->labelAttr, AW_charAngle, 900000, &Attr::charAngle);
    appendAxis(gfx, chart, 2, AXIS_CATEGORY);

    // This follows the text sets and the axes, because a textSet after it would replace the whole
    // set with defaultAttr again.
    if (gfx->docKind == 2) chartAttrColorScheme(gfx, chart, getColorScheme(gfx), nullptr, 0);
    chart->sheetOrientation = 0;
    chart->flags2 |= CHART2_NEVER_BUILT;
}

// Multiplies the stored sizes by new over old and marks the chart for rebuilding. Margins follow
// the ratio, but text sizes move in steps, so going down and up again need not return to the
// start: 180000 at half becomes 100000, and doubled again 240000.
void rescaleChart(GFX* gfx, BgChart* chart, double oldScale, double newScale) {
    // An old scale of 0, or a scale that is not a number, gives no ratio: the sizes stay.
    const double r = newScale / oldScale;
    // The return comes before the rebuild mark, so a call that changes nothing causes no rebuild.
    // Dividing first does no harm, as a floating-point division by 0 gives an infinity or NaN,
    // which isfinite rejects.
    if (oldScale == newScale || oldScale == 0 || !std::isfinite(r)) return;
    chart->flags2 |= CHART2_NEEDS_REBUILD;  // rebuildNeeded
    for (int32_t& m : chart->margins) m = scaled(m, r);
    rescaleText(gfx, chart, &chart->titleAttr, r);
    rescaleText(gfx, chart, &chart->subtitleAttr, r);
    rescaleText(gfx, chart, &chart->footerAttr, r);
    for (int32_t* m : {&chart->legendMarginTop, &chart->legendMarginBottom, &chart->legendMarginLeft,
                       &chart->legendMarginRight, &chart->legendMarginRow, &chart->legendMarginColumn})
        *m = scaled(*m, r);
    rescaleText(gfx, chart, &chart->legendTitleAttr, r);
    rescaleText(gfx, chart, &chart->legendLabelsAttr, r);
    for (int dim = 0; dim < 3; ++dim) {
        int* n = nullptr;
        BgAxis* axes = chAxisArray(chart, dim, &n);
        for (int i = 0; axes && i < *n; ++i) {
            BgAxis& a = axes[i];
            a.LABEL_X_MARGIN = scaled(a.LABEL_X_MARGIN, r);
            a.LABEL_Y_MARGIN = scaled(a.LABEL_Y_MARGIN, r);
            rescaleText(gfx, chart, &a.tikLabelAttr, r);
            rescaleText(gfx, chart, &a.labelAttr, r);
        }
    }
}

void ch_create_axis(GFX* gfx, BgChart* chart, int which) {
    const int type = chChartType(chart);
    if (which == 0) {
        int kind = AXIS_CATEGORY;
        // Further x axes take the kind of the first; the chart type decides only while there is
        // none.
        if (chart->nXAxes > 0)
            kind = chAxisKind(&chart->xAxes[0]);
        else if (type == BG_CHART_VAL_VAL || type == BG_CHART_SPIDER)
            kind = AXIS_VALUE;
        else if (type == BG_CHART_HISTOGRAM || type == BG_CHART_HISTO_HYT)
            kind = AXIS_HISTOGRAM;
        else if (type == BG_CHART_STRATA)
            kind = AXIS_STRING;
        // Read before the append, which raises the count.
        const bool first = chart->nXAxes == 0;
        BgAxis* a = appendAxis(gfx, chart, 0, kind);
        if (!a) return;
        if (first && (kind == AXIS_CATEGORY || kind == AXIS_STRING || kind == AXIS_CENT_CATEGORY)) {
            setPosition(a, 2);
            a->VALUE = 0.0;
        }
        if (!first) setPosition(a, 1);
        // This must follow the position changes, since the angle depends on them: an axis at
        // position 1 gets 2700000, one elsewhere 900000. An axis that is not vertical keeps the
        // angle from setAxisDefaults.
        if (is_vert_axis(gfx, chart, 0))
            setWord(&a->labelAttr, AW_charAngle, positionOf(a) == 1 ? 2700000 : 900000, &Attr::charAngle);
    } else if (which == 1) {
        const int kind = chart->nYAxes > 0 ? chAxisKind(&chart->yAxes[0]) : AXIS_VALUE;
        const bool first = chart->nYAxes == 0;
        BgAxis* a = appendAxis(gfx, chart, 1, kind);
        if (!a) return;
        if (!first) setPosition(a, 1);
        if (is_vert_axis(gfx, chart, 1))
            setWord(&a->labelAttr, AW_charAngle, positionOf(a) == 1 ? 2700000 : 900000, &Attr::charAngle);
    } else if (which == 2) {
        // The z kind comes from the chart type on each call, even when a z axis exists already.
        appendAxis(gfx, chart, 2,
                   type == BG_CHART_HISTOGRAM || type == BG_CHART_HISTO_HYT ? AXIS_HISTOGRAM : AXIS_CATEGORY);
    }
}

// The caller sets threeD first, as the look is chosen from it. Earlier symbols, weights and line
// or stock fills are not saved, so a switch to 3-D and back does not restore them. chartIndex must
// be the position of this same chart.
void resetAttrsFor3D(GFX* gfx, BgChart* chart, int chartIndex) {
    for (int i = 0; i < chart->nGroups; ++i) {
        Attr& a = chart->groups[i].dataAttr;
        const int t = chGroupType(&chart->groups[i]);
        const bool lineLike = t == BG_GROUP_LINE || t == BG_GROUP_CURVE || t == BG_GROUP_BUBBLE;
        const bool stock = t == BG_GROUP_HLCO1 || t == BG_GROUP_HLCO2 || t == BG_GROUP_HILO1 ||
                           t == BG_GROUP_HILO2 || t == BG_GROUP_HLCO3 || t == BG_GROUP_HILO3;
        setWord(&a, AW_firstSymbol, 0, &Attr::firstSymbol);
        setWord(&a, AW_finalSymbol, 0, &Attr::finalSymbol);
        setWord(&a, AW_joinSymbol, 0, &Attr::joinSymbol);
        // Only a stock series in a 2-D chart gets weight 0. Every other case gets 1, whatever
        // weight it had.
        setWord(&a, AW_lineWeight, !chart->threeD && stock ? 0 : 1, &Attr::lineWeight);
        // Other types, such as bars, keep their own fill in both looks.
        if (lineLike || stock) {
            setWord(&a, AW_fillStyle, chart->threeD ? 5 : 0, &Attr::fillStyle);
            setWord(&a, AW_fillIndex, chart->threeD ? 1000 : 0, &Attr::fillIndex);
        }
        // Called after the words are set, so that it is handed the finished set.
        updateChartPartAttr(gfx, chart, chartIndex, BG_PART_DATA, i, &a, 1);
    }
}
