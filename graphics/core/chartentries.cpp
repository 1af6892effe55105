// The chart engine's entries, each running the row the chart folders installed.
#include "core/chartentries.h"

// Null pointers are a constant initializer, so the table is ready before any dynamic initializer
// runs, and rows can be installed during start-up in any order.
GeChartRows geChartRows{};

void validateChartAttrs(GFX* gfx, BgChart* chart, int index) {
    if (geChartRows.validateChartAttrs) geChartRows.validateChartAttrs(gfx, chart, index);
}

void chartValidateColors(GFX* gfx) {
    if (geChartRows.chartValidateColors) geChartRows.chartValidateColors(gfx);
}

void chartCompressColor_index(GFX* gfx, int* table, int length) {
    if (geChartRows.chartCompressColor_index) geChartRows.chartCompressColor_index(gfx, table, length);
}

void gRedrawCharts(GFX* gfx) {
    if (geChartRows.gRedrawCharts) geChartRows.gRedrawCharts(gfx);
}

// The 0 of an empty row reads as "no chart in the target".
int mergeChart(GFX* source, GFX* target, ::thing* t) {
    return geChartRows.mergeChart ? geChartRows.mergeChart(source, target, t) : 0;
}

int grDuplicateChart(GFX* gfx, int id) {
    return geChartRows.grDuplicateChart ? geChartRows.grDuplicateChart(gfx, id) : 0;
}

// Here 0 also means success, so a caller can't tell an empty row from a chart laid out again.
int updateChartObject(GFX* gfx, ::thing* chart, const GRect* box) {
    return geChartRows.updateChartObject ? geChartRows.updateChartObject(gfx, chart, box) : 0;
}
