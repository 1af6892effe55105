// What the series builders ask of a series before they draw it: the kind a data point is drawn
// as, and the largest value the series plots.
#ifndef GRAPHICS_CHART_LAYOUT_SERIESATTRS_H
#define GRAPHICS_CHART_LAYOUT_SERIESATTRS_H

#include "chart/chart.h"

struct GFX;
struct thing;

// The BgDatapointType a point is drawn as: its own kind, or for a null point (4) the chart's
// null kind as it stands (0 plot, 1 substitute, 2 span, 3 gap); substitute without a chart.
int chDatumKind(const BgChart* chart, const BgDatum* datum);
// A value count of a point, as documents and macros give it, held to 0..BG_MAX_VALUES.
int chValueCount(int32_t n);
// Appends child (which may be null: an empty slot) to a group thing, growing its child array by
// one; returns the new count. A child that finds no group, or no room, is disposed.
int chAppendChild(GFX* gfx, ::thing* group, ::thing* child);
// The largest first value of the plotted points of a series, never below 0.0.
double ch_get_grp_max(GFX* gfx, BgChart* chart, BgGroup* group);

#endif
