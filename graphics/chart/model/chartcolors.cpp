// Chart-wide colour passes: clamping and renumbering every colour word of a chart's parts when
// the document colour map changes, re-colouring the boxes of rendered stock series from their
// data, and the tick-label skip test of the axis builders.
#include <stdint.h>

#include <cmath>
#include <initializer_list>

#include "chart/chart.h"
#include "core/colormaps.h"
#include "core/things.h"
#include "gfx.h"

namespace {

template <class Op>
void fiveColors(Attr* a, const Op& op) {
    if (!a) return;
    op(a->fillFg);
    op(a->fillBg);
    op(a->lineFillFg);
    op(a->lineFillBg);
    op(a->shadowColor);
}

// Every part of every chart, in the order the colour passes have always used: the sets of the
// chart itself, then the groups, then the axes of each direction (line, title, tick, tick label).
template <class Visit>
void everyPart(GFX* gfx, const Visit& visit) {
    if (!gfx || !gfx->charts) return;
    static const int kChartParts[] = {0, 21, 22, 23, 2, 1, 4, 3, 6, 5, 24, 26, 25};
    for (int c = 0; c < gfx->ncharts; ++c) {
        BgChart* ch = &gfx->charts[c];
        for (int p : kChartParts) visit(ch, p, 0);
        for (int g = 0; ch->groups && g < ch->nGroups; ++g) {
            visit(ch, BG_PART_DATA, g);
            visit(ch, BG_PART_DATA_LABEL, g);
        }
        const struct {
            BgAxis* axes;
            int count;
            int first;
        } dirs[] = {{ch->xAxes, ch->nXAxes, BG_PART_X_LINE},
                    {ch->yAxes, ch->nYAxes, BG_PART_Y_LINE},
                    {ch->zAxes, ch->nZAxes, BG_PART_Z_LINE}};
        for (const auto& d : dirs)
            for (int k = 0; d.axes && k < d.count; ++k)
                for (int off : {0, 2, 1, 3}) visit(ch, d.first + off, k);
    }
}

GroupData* groupOf(thing* t) {
    return t && t->type == GROUP ? tData<GroupData>(t) : nullptr;
}

thing* childAt(GroupData* g, int i) {
    return g && g->items && i >= 0 && i < g->nitems ? g->items[i] : nullptr;
}

}  // namespace

int is_hilo(GFX*, BgChart*, int seriesType) {
    switch (seriesType) {
        case BG_GROUP_HLCO1:
        case BG_GROUP_HILO1:
            return 1;
        case BG_GROUP_HLCO2:
        case BG_GROUP_HILO2:
            return 2;
        case BG_GROUP_HLCO3:
        case BG_GROUP_HILO3:
            return 3;
        default:
            return 0;
    }
}

void chartAttrValidateColors(GFX* gfx, BgChart* chart, int part, int index) {
    if (!gfx || !chart) return;
    const int n = geDocColorCount(gfx);
    fiveColors(getChartAttrFromIndex(gfx, chart, part, index), [n](int32_t& w) {
        if (w >= n) w = n - 1;
    });
}

void chartValidateColorsRow(GFX* gfx) {
    everyPart(gfx,
              [gfx](BgChart* ch, int part, int index) { chartAttrValidateColors(gfx, ch, part, index); });
}

void compressColorIndex(GFX* gfx, BgChart* chart, int part, int index, int* table, int length) {
    if (!gfx || !chart || !table) return;
    // A word the table does not cover (a stale or negative index) is left alone.
    fiveColors(getChartAttrFromIndex(gfx, chart, part, index), [table, length](int32_t& w) {
        if (w >= 0 && w < length) w = table[w];
    });
}

void chartCompressColor_indexRow(GFX* gfx, int* table, int length) {
    everyPart(gfx, [gfx, table, length](BgChart* ch, int part, int index) {
        compressColorIndex(gfx, ch, part, index, table, length);
    });
}

void set_data_attr(GFX*, Attr* target, const Attr* source) {
    if (!target || !source) return;
    const int32_t width = source->lineWeight;
    if (target != source) *target = *source;
    target->mask0 |= A0_LINE_WEIGHT | (1u << AW_firstSymbol) | (1u << AW_finalSymbol) | (1u << AW_joinSymbol);
    if (width <= 0) target->lineWeight = 1;
    target->firstSymbol = target->finalSymbol = target->joinSymbol = 0;
}

void set_hilo_colors(GFX* gfx, BgChart* chart, thing* renderedGroup) {
    GroupData* rg = groupOf(renderedGroup);
    if (!gfx || !chart || !rg || !chart->groups) return;
    for (int i = 0; i < chart->nGroups; ++i) {
        BgGroup& gr = chart->groups[i];
        const int b = gr.builtIndex;
        if (b < 0 || !chart->oldGroups || b >= chart->nOldGroups) continue;
        const int kind = is_hilo(gfx, chart, chart->oldGroups[b].type);
        if (!kind) continue;
        const int s = ch_old_pos(gfx, chart, CHPOS_DATAGRP, i);
        if (s < 0 || s >= rg->nitems) return;
        GroupData* series = groupOf(rg->items ? rg->items[s] : nullptr);
        if (!series || series->nitems < 2) continue;
        GroupData* figures = groupOf(childAt(series, kind == 1 ? 0 : 1));
        if (!figures) continue;
        // The old count says what was drawn, the current one what can be read now. The mark
        // group holds the marked points only, so its index runs apart from the point index.
        const int nOld = i < chart->nOldGroups && chart->oldGroups ? chart->oldGroups[i].nData : 0;
        const int nNow = gr.DATA ? gr.nData : 0;
        for (int j = 0, m = 0; j < nOld && j < nNow && m < figures->nitems; ++j) {
            const BgDatum& d = gr.DATA[j];
            if (!chStockPointMarked(chart, &d)) continue;
            GroupData* fig = groupOf(figures->items[m++]);
            if (!fig) continue;
            for (int c = 0; c < fig->nitems; ++c) {
                thing* part = fig->items[c];
                if (!part) continue;
                set_data_attr(gfx, &part->attr, &part->attr);
                part->attr.lineWeight = 1;
            }
            // The candle is the last mark of a point and the only rectangle.
            thing* box = kind == 1 || fig->nitems < 2 ? nullptr : fig->items[fig->nitems - 1];
            if (!box || box->type != RECT) continue;
            box->attr.fillStyle = 5;
            box->attr.fillIndex = 1000;
            const bool falling = d.nY == 3 ? d.Y[1] > d.Y[2] : d.Y[3] > d.Y[4];
            box->attr.fillFg = falling ? gr.dataAttr.fillBg : gr.dataAttr.fillFg;
            box->attr.fillBg = falling ? gr.dataAttr.fillFg : gr.dataAttr.fillBg;
        }
    }
}

int chStockPointMarked(const BgChart* chart, const BgDatum* d) {
    if (!chart || !d) return 0;
    int kind = static_cast<int>(d->flags & DATUM_DISPLAY_TYPE_MASK);
    if (kind == BG_DATUM_NULL) kind = static_cast<int>((chart->flags >> CHART_NULL_KIND_SHIFT) & 3);
    if (kind != BG_DATUM_PLOT || (d->nY != 3 && d->nY != 5)) return 0;
    const bool valVal = (chart->flags & CHART_TYPE_MASK) == BG_CHART_VAL_VAL;
    if (valVal && (d->nX < 1 || !std::isfinite(d->X[0]))) return 0;
    for (int k = 0; k < d->nY; ++k)
        if (!std::isfinite(d->Y[k])) return 0;
    return 1;
}

int ch_skip_tik(GFX*, BgAxis* axis, int i) {
    if (!axis) return 0;
    const int kind = static_cast<int>(axis->flags & AXIS_KIND_MASK);
    if (kind == AXIS_VALUE || kind == AXIS_LOG) return 0;
    // Builders ask for tick indices up to the interval count: past the flags nothing is hidden.
    if (!axis->TIK_FILTER || !axis->TIK_FLAGS || i < 0 || i >= axis->nLabels) return 0;
    return axis->TIK_FLAGS[i] == 0 ? 1 : 0;
}
