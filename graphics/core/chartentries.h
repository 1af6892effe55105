// The chart engine's operations that the lower floors ask for: the re-check of a chart's parts,
// the colour passes over every chart, rebuilding the charts marked for it, a chart carried into
// another graphic or copied within one, and a chart laid out again in a box. Core holds them as
// one table whose rows the chart folders fill when the library is loaded, and each entry below
// runs its row; an empty row (a program without the chart engine) does nothing and gives 0.
#ifndef GRAPHICS_CORE_CHARTENTRIES_H
#define GRAPHICS_CORE_CHARTENTRIES_H

#include "core/chartrecord.h"
#include "gfx.h"

struct GeChartRows {
    void (*validateChartAttrs)(GFX* gfx, BgChart* chart, int index);
    void (*chartValidateColors)(GFX* gfx);
    void (*chartCompressColor_index)(GFX* gfx, int* table, int length);
    void (*gRedrawCharts)(GFX* gfx);
    int (*mergeChart)(GFX* source, GFX* target, ::thing* t);
    int (*grDuplicateChart)(GFX* gfx, int id);
    int (*updateChartObject)(GFX* gfx, ::thing* chart, const GRect* box);
};

// Zero until the chart folders install their rows.
extern GeChartRows geChartRows;

// The re-check of a chart's parts.
void validateChartAttrs(GFX* gfx, BgChart* chart, int index);
// Colour passes over every chart.
void chartValidateColors(GFX* gfx);
void chartCompressColor_index(GFX* gfx, int* table, int length);
// Rebuilds the charts marked for it.
void gRedrawCharts(GFX* gfx);
// The chart of a thing carried into the target graphic: its new 1-based number there (0 none).
int mergeChart(GFX* source, GFX* target, ::thing* t);
// A copy of chart id - 1 appended (the new 1-based id; 0 when there is none).
int grDuplicateChart(GFX* gfx, int id);
// A chart laid out again in box, the new frame of its drawing chart (whose chart number picks
// the chart): 0, or the build's failure code with the previous drawing kept. The frame is a move
// when it keeps its width and height (1 from checkForChartScaling), else the chart is rescaled
// to it (0); either way it becomes the chart's frame.
int updateChartObject(GFX* gfx, ::thing* chart, const GRect* box);

#endif
