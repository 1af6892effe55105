// Strata (area) series: a plain series filled down to zero, the members of a stack laid on one
// another as bands, by the rules of the strata, neg-strata and val-strata classes, in 2-D and as
// slabs and walls in 3-D; with the bar and line series a 2-D strata chart also draws.
#ifndef GRAPHICS_CHART_SERIES_STRATA_H
#define GRAPHICS_CHART_SERIES_STRATA_H

#include <vector>

#include "chart/chart.h"
#include "thing.h"

struct GFX;

// 2-D builders. Each draws series n (a stack builder the whole stack n belongs to, once) into the
// chart group's slots and sets the pass marks of what it drew; all return 0.
int createDataStrata_2DStrVal(GFX* gfx, BgChart* chart, int series);
int createDataSStrata_2DStrVal(GFX* gfx, BgChart* chart, int series);
int createDataSStrata_2DNegStrVal(GFX* gfx, BgChart* chart, int series);
int createDataSStrata_2DValStrVal(GFX* gfx, BgChart* chart, int series);
// A bar series of a strata chart, always in the first bar slot of its x axis.
int createDataBar_StrVal(GFX* gfx, BgChart* chart, int series);
int createDataLine_StrVal(GFX* gfx, BgChart* chart, int series);

// 3-D: the depth row of every series (series count entries, freed by the caller with gfree;
// null for a chart without series), and the slab and stack builders.
int* create_str_z_list(GFX* gfx, BgChart* chart);
int createDataStrata_3DStrVal(GFX* gfx, BgChart* chart, int series, int depthRow);
int createDataSStrata_3DStrVal(GFX* gfx, BgChart* chart, int series, int depthRow);

// ---- What the 2-D and 3-D builders share ----

// The stack of the x axis and stack id: its members not yet drawn, highest index first (the
// lead series first), and m, the largest point count among them. lead is -1 when the stack has
// no member at all, and leadDrawn tells that the lead series' pass mark is set.
struct BgStrataStack {
    int lead = -1;
    bool leadDrawn = false;
    std::vector<int> members;
    int categories = 0;
};
BgStrataStack chStrataStack(GFX* gfx, BgChart* chart, int xAxis, int stackId);
// The value the stack builders lay their bands on: by the position kind of the lead series' x
// axis, the y axis minimum (0), maximum (1) or the x axis's floating position.
double chStrataBaseline(const BgChart* chart, const BgGroup* lead);
// The value member k adds at category c: shares for a percentage member, the mean of the
// neighbours for a span, the stacking value of a plot point, 0.0 for anything else. Values that
// are not finite, and shares of a category that totals nothing, count as 0.0.
double chStrataPointValue(GFX* gfx, BgChart* chart, int k, int c);
// The base of the stack's percentage labels: the largest category sum over the members, when
// the lead series' labels show a percentage; else 0.0.
double chStrataLabelTotal(GFX* gfx, BgChart* chart, const BgStrataStack& stack);
// The label base of member k's point: its category total for a percentage member, else total.
double chStrataLabelBase(const BgChart* chart, int k, const BgDatum* datum, double total);
// The drawing position of (category c, value v) on the series' axes, swapped in a horizontal
// chart.
GPoint chStrataPosition(GFX* gfx, BgChart* chart, const BgGroup* series, int c, double v);
// A value as the drawing takes it: one that is not finite is 0.0.
inline double chFiniteOr0(double v) {
    return v - v == 0 ? v : 0.0;
}

#endif
