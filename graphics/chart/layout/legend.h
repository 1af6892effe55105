// The chart legend: one entry per series, a sample and a label, in rows or columns inside a
// box, placed in the layout rectangle and, when asked, taking its room from the body.
#ifndef GRAPHICS_CHART_LAYOUT_LEGEND_H
#define GRAPHICS_CHART_LAYOUT_LEGEND_H

#include "chart/chart.h"

struct GFX;
struct thing;

// Builds the legend into the chart group's legend slot; nothing when the legend is disabled or
// the chart has no series. May narrow the layout rectangle by the legend's room.
void createChartLegend(GFX* gfx, BgChart* chart);

// The legend title's text box with its top-left corner at the origin; null without a title.
::thing* createLegTitle(GFX* gfx, BgChart* chart);
// The label text box of series i (its legend text, else its name) with its top-left corner at
// the origin; null when both are empty. A label whose text runs below the line sits a quarter of
// its text height lower.
::thing* createLegLabel(GFX* gfx, BgChart* chart, int i);
// 1 when the text holds one of the lower-case letters g, j, p, q, y; else 0.
int has_descent(const char* text);

// The legend sample of series i in the cell (0, 0)-(s, s), drawn without the series' shadow.
::thing* createLegSample(GFX* gfx, BgChart* chart, int i, int s);
// 1 when series of the type show the plain box in this chart (every 3-D chart, the area-like
// chart classes and the filled series types); else 0.
int legend_needs_a_box(GFX* gfx, BgChart* chart, int seriesType);
// The samples: box, line with its marker, the custom object, bubble, and the five stock marks
// (hilo1, hilo2, hlco1, hlco2, hlco3). Null for a series index outside the chart.
::thing* createLegS1(GFX* gfx, BgChart* chart, int i, int s);
::thing* createLegS2(GFX* gfx, BgChart* chart, int i, int s);
::thing* createLegS3(GFX* gfx, BgChart* chart, int i, int s);
::thing* createLegS4(GFX* gfx, BgChart* chart, int i, int s);
::thing* createLegS5(GFX* gfx, BgChart* chart, int i, int s);
::thing* createLegS6(GFX* gfx, BgChart* chart, int i, int s);
::thing* createLegS7(GFX* gfx, BgChart* chart, int i, int s);
::thing* createLegS8(GFX* gfx, BgChart* chart, int i, int s);
::thing* createLegS9(GFX* gfx, BgChart* chart, int i, int s);
// Re-derive the parts of a line sample (2 parts), a three-line stock sample and the hlco2
// sample (4 parts) from the sample group's own set; a sample of another shape is left alone.
void attrLegS2(GFX* gfx, BgChart* chart, ::thing* sample);
void attrLegS5(GFX* gfx, BgChart* chart, ::thing* sample);
void attrLegS8(GFX* gfx, BgChart* chart, ::thing* sample);

// The thing of the first part of the document named name (8-bit, widened as part names are),
// or null: the picture of custom bars and of their legend sample.
::thing* extractUDOThing(GFX* gfx, const char* name);

#endif
