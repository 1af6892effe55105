// Tick layout: how many major intervals an axis has, their step and page spacing anchored at
// the crossing, the decades of a log axis, tick marks, and how far ticks reach either side of
// the axis line.
#ifndef GRAPHICS_CHART_LAYOUT_TICKLAYOUT_H
#define GRAPHICS_CHART_LAYOUT_TICKLAYOUT_H

#include <cstdint>

#include "chart/chart.h"

struct GFX;
struct thing;

// Most ticks an axis is given; a count from a macro or document that asks for more is cut.
constexpr int BG_MAX_TICKS = 100000;
// Most minor lines or ticks an axis is given in all: each count is held to BG_MAX_TICKS, but
// both at that bound would ask for 10^10, so the minor count is cut until nMajor times it is
// within this bound as well (a major interval keeps at least one minor interval). Past a few
// thousand the lines are finer than the page's units anyway.
constexpr int64_t BG_MAX_MINOR_LINES = BG_MAX_TICKS;
// The minor intervals per major interval for nMajor intervals (both already held to 0 ..
// BG_MAX_TICKS): nMinor, or fewer so that their product stays within BG_MAX_MINOR_LINES.
int chMinorPerMajor(int nMajor, int nMinor);

// Lays out a linear axis axisLength page units long: writes nMajor, majorStep, majorSpacing,
// firstTickOffset, minorSpacing and, as its flags allow, min, max, cross and minorPerMajor.
// Returns the value of the first grid tick (at or below min).
double extractAxisTikInfo(GFX* gfx, BgChart* chart, BgAxis* axis, double axisLength);
// The decades of a log axis with positive ends, the partial top one counted, and the page
// units per decade; the axis is not written.
void extractLogAxisTikInfo(GFX* gfx, BgChart* chart, BgAxis* axis, double axisLength, int* outCount,
                           double* outSpacing);
// Appends a tick mark from (x1, y1) to (x2, y2) to the tick group; a tick of no length is not
// made.
void createTik(GFX* gfx, BgAxis* axis, ::thing* tickGroup, int x1, int y1, int x2, int y2);
// The offsets {dx1, dy1, dx2, dy2} from a tick's place to its two ends, for major and minor
// ticks, of an axis drawn up the page and across it; dy and dx are the axis line's extents
// (only the horizontal one reads them).
void get_v_tik_size(GFX* gfx, BgChart* chart, BgAxis* axis, int dy, int dx, int major[4], int minor[4]);
void get_h_tik_size(GFX* gfx, BgChart* chart, BgAxis* axis, int dy, int dx, int major[4], int minor[4]);

#endif
