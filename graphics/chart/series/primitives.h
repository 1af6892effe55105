// Single chart things from page coordinates a series builder has worked out: plain bars,
// bubbles and league bars, the unheld value mapping of series lines and the body clip; and the
// small helpers every series builder uses for its groups, slots and labels.
#ifndef GRAPHICS_CHART_SERIES_PRIMITIVES_H
#define GRAPHICS_CHART_SERIES_PRIMITIVES_H

#include "chart/chart.h"

struct GFX;
struct thing;

// A rectangle with the path (x0, y0), (x1, y0), (x1, y1), (x0, y1) closed, in the order given;
// its box runs from the smaller to the larger corner.
::thing* create_bg_bar(GFX* gfx, int x0, int y0, int x1, int y1, const Attr* attr);
// An ellipse of the diameter about the centre (an odd diameter loses its last unit).
::thing* create_bg_bubble(GFX* gfx, int cx, int cy, int diameter, const Attr* attr);
// A league bar: a group of two places, the shaft (or none) and the head. The rectangle spans
// the width across; flag 1 in a horizontal chart: x0 is the value end (reversed category axis).
::thing* create_bg_lbar(GFX* gfx, BgChart* chart, int x0, int y0, int x1, int y1, int width, const Attr* attr,
                        int flag);
// ch_get_coord with the value before the mode and without holding the result inside the body,
// so that a line through a value off the scale keeps its slope.
int ch_get_coord_for_line(GFX* gfx, BgChart* chart, int dimension, int axisIndex, double value, int mode);
int ch_get_coord_for_line_reg(GFX* gfx, BgChart* chart, int dimension, int axisIndex, double value, int mode);
int ch_get_coord_for_line_inv(GFX* gfx, BgChart* chart, int dimension, int axisIndex, double value, int mode);
// The address of the chart group's slot of kind and index, or null when the group lacks it.
::thing** chSlotEntry(GFX* gfx, BgChart* chart, int kind, int index);
// Stores t (or nothing) in the chart group's slot of kind and index, disposing what was there;
// a slot the group lacks disposes t.
void chStoreSlot(GFX* gfx, BgChart* chart, int kind, int index, ::thing* t);
// A group thing of the chart (made with makePrim) with no child yet; attr, when given, is its
// attribute set.
::thing* chEmptyGroup(GFX* gfx, const Attr* attr, uint32_t flags);
// Clips the thing to the chart body (a closed five-point path), replacing any clip it had.
void addChartBodyClip(GFX* gfx, BgChart* chart, ::thing* t);

// What the series builders share about a series, its things and its slots.
namespace chseries {

// The series' point count: 0 without a point array.
int datumCount(const BgGroup* g);
// What the series' labels show: a BG_LABEL_ kind.
int labelKind(const BgGroup* g);
// The series' labels show a percentage of a base.
bool showsPercent(const BgGroup* g);
// The series' x and y axis indices both name axes of the chart (they come from documents).
bool axesExist(const BgChart* chart, const BgGroup* g);
// A group thing of the chart (made from template, or with makePrim when prim, then given attr)
// with room for cap children.
::thing* newGroup(GFX* gfx, const Attr* templ, const Attr* attr, int cap, uint32_t flags, bool prim);
// A polyline of the chart (made from template, or with makePrim when prim) with one path with
// room for cap points.
::thing* newPolyline(GFX* gfx, const Attr* templ, int cap, bool prim);
// Appends within the room the group was made with; a child past it is disposed.
void append(GFX* gfx, ::thing* group, ::thing* child, int cap);
int childCount(const ::thing* group);
int pointCount(const ::thing* poly);
::thing* slotThing(GFX* gfx, BgChart* chart, int kind, int series);
// Sizes a finished group to its children and measures it.
void finish(GFX* gfx, ::thing* group);
// The labels group finished, or disposed (and null) when it holds no label.
::thing* finishLabels(GFX* gfx, ::thing* labels);
// Stores a series' data and labels groups in its slots, the data marked as such, with an
// empty labels group dropped; when the data group holds nothing both go and the slots keep
// what they had.
void storeSeries(GFX* gfx, BgChart* chart, int series, ::thing* data, ::thing* labels);
// The horizontal move of a label box by the series' label position: starting, ending or
// centred at the anchor's x.
int labelShiftX(const BgGroup* g, const ::thing* box, int ax);
// The same for a bubble's label: clear of the bubble's diameter to the right or the left,
// or centred.
int bubbleLabelShiftX(const BgGroup* g, const ::thing* box, int ax, int diameter);
// The vertical move that centres a label box on the anchor's y.
int centredShiftY(const ::thing* box, int ay);
// Moves a line label so that its bottom edge lies 100 above the anchor and its left edge, right
// edge or middle (by the series' label position) on the anchor's x.
void placeLineLabel(GFX* gfx, const BgGroup* g, ::thing* box, int ax, int ay);
// The anchor of a point's label: the offsets added as given, or exchanged and negated in a
// horizontal chart.
void labelAnchor(GFX* gfx, const BgChart* chart, BgGroup* g, BgDatum* d, int x, int y, int* ax, int* ay);
// A bubble about (cx, cy), sized by d's second value on the series' y axis, into data; and d's
// label into labels, its anchor the centre moved by the offsets as given, in either orientation,
// clear of the bubble. Both groups hold n places.
void bubbleAt(GFX* gfx, BgChart* chart, BgGroup* g, BgDatum* d, int series, int cx, int cy, double base,
              ::thing* data, ::thing* labels, int n);

}  // namespace chseries

#endif
