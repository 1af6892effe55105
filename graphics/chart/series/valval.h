// The series builders of value-value charts, where every point stands at its x and y values:
// lines broken at gaps and clipped to the body, curves, bubbles, the strata closing of a line,
// and the stock builders the value-value data builder hands its stock series to. Each takes the
// record of the series' x axis (which none reads), draws one series into the slots of the chart
// group and sets its pass mark; all return 0.
#ifndef GRAPHICS_CHART_SERIES_VALVAL_H
#define GRAPHICS_CHART_SERIES_VALVAL_H

#include "chart/chart.h"

struct GFX;
struct thing;

int createDataLine_ValVal(GFX* gfx, BgChart* chart, BgAxis* xAxis, int series);
int createDataCurve_ValVal(GFX* gfx, BgChart* chart, BgAxis* xAxis, int series);
int createDataBubble_ValVal(GFX* gfx, BgChart* chart, BgAxis* xAxis, int series);
// The line closed down to the zero line of the y axis, for an area under it; no data builder
// calls it.
int createDataStrata_ValVal(GFX* gfx, BgChart* chart, BgAxis* xAxis, int series);

int createDataHLco1_ValVal(GFX* gfx, BgChart* chart, BgAxis* xAxis, int series);
int createDataHLco2_ValVal(GFX* gfx, BgChart* chart, BgAxis* xAxis, int series);
int createDataHLco3_ValVal(GFX* gfx, BgChart* chart, BgAxis* xAxis, int series);
int createDataHiLo1_ValVal(GFX* gfx, BgChart* chart, BgAxis* xAxis, int series);
int createDataHiLo2_ValVal(GFX* gfx, BgChart* chart, BgAxis* xAxis, int series);
int createDataHiLo3_ValVal(GFX* gfx, BgChart* chart, BgAxis* xAxis, int series);

// What the value-value and the trend builders share about a series and its slots.
namespace chseries {

// The series' x and y axis indices both name axes of the chart (they come from documents).
bool axesExist(const BgChart* chart, const BgGroup* g);
// A group thing of the chart (made from template, then given attr) with room for cap children.
::thing* newGroup(GFX* gfx, const Attr* templ, const Attr* attr, int cap, uint32_t flags, bool prim);
// A polyline of the chart (made from template) with one path with room for cap points.
::thing* newPolyline(GFX* gfx, const Attr* templ, int cap, bool prim);
// Appends within the room the group was made with; a child past it is disposed.
void append(GFX* gfx, ::thing* group, ::thing* child, int cap);
int childCount(const ::thing* group);
int pointCount(const ::thing* poly);
// Stores t in the series' slot of the kind; a thing the slot held goes.
void storeSlot(GFX* gfx, BgChart* chart, int kind, int series, ::thing* t);
::thing* slotThing(GFX* gfx, BgChart* chart, int kind, int series);
// Moves a line label so that its bottom edge lies 100 above the anchor and its left edge, right
// edge or middle (by the series' label position) on the anchor's x.
void placeLineLabel(GFX* gfx, const BgGroup* g, ::thing* box, int ax, int ay);
// The anchor of a point's label: the offsets added as given, or exchanged and negated in a
// horizontal chart.
void labelAnchor(GFX* gfx, const BgChart* chart, BgGroup* g, BgDatum* d, int x, int y, int* ax, int* ay);

}  // namespace chseries

#endif
