// The pies of percent charts, flat and 3-D, and what both draw them from: which series give a
// slice, the pie's square in the chart body, each slice's angles, mid line and explode offset,
// and the placing of a slice's label on its rim.
#ifndef GRAPHICS_CHART_SERIES_PIES_H
#define GRAPHICS_CHART_SERIES_PIES_H

#include "chart/chart.h"

struct GFX;
struct thing;

void create2DPercentData(GFX* gfx, BgChart* chart);
void create3DPercentData(GFX* gfx, BgChart* chart);

// A pie series gives a slice when its first point is plotted with a finite value (and a finite
// explode percentage, when it has one). Its hidden flag is not read.
bool chIsPieSlice(const BgChart* chart, const BgGroup* group);
// The first point's explode percentage, truncated toward zero and held to the int range; 0
// without a second value.
int chPieExplode(const BgDatum* datum);

// The slices' total and the pie's square: centre (cx, cy), diameter D, corners x0, y0, x1, y1.
// largest is the 1-based series of the first slice larger than all before it.
struct BgPieLayout {
    double sum;
    double maxAbs;
    int maxExplode;
    int largest;
    int cx, cy, D;
    int x0, y0, x1, y1;
};
// 0 when no slice has a value (nothing is drawn), else 1 with the layout written. The square
// lies in the frame background's box (slot 0 of the chart group), or in the body when the
// group has none.
int chPieLayout(GFX* gfx, BgChart* chart, BgPieLayout* layout);

// One slice: its angles (tenths of a degree from 12 o'clock, clockwise), the angle phi of its
// mid line in radians (outward is (cos phi, -sin phi) on the page) and its explode offset.
struct BgPieSlice {
    int a0, a1;
    double phi;
    int dx, dy;
};
// The slice of series index that starts at current; the chart's last series closes the pie.
BgPieSlice chPieSliceAt(const BgChart* chart, const BgPieLayout& layout, int index, int current);

// Marks the label a data label and centres it on the anchor (lx, ly), then by the series'
// label position moves it out (0) or in (2) along the mid line by half its size plus 50.
void chPlacePieLabel(GFX* gfx, ::thing* label, const BgGroup* group, int lx, int ly, double phi);

// The order of the 3-D pie's run lists: keys from greatest down, found by the scan that swaps
// each later greater key into place (order[] holds list numbers and is sorted with keys).
void chSortPieLists(double* keys, int* order, int n);

#endif
