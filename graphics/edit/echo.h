// The rubber-band echo: the outline of what a gesture will make, drawn in exclusive-or mode
// straight into the window (and sent to a thin client), erased by drawing it again.
#ifndef GRAPHICS_EDIT_ECHO_H
#define GRAPHICS_EDIT_ECHO_H

#include "gfx.h"

// The kinds of echo (StrokeType, indexing stkJobs) are core/toolcodes.h's.

// Room of the fixed figure buffers.
enum { ECHO_CURVE_POINTS = 26, ECHO_ELLIPSE_POINTS = 65, ECHO_ROUNDED_POINTS = 105, ECHO_POLY_POINTS = 12 };

typedef void (*StrokeJob)(GFX* gfx, int phase);
extern const StrokeJob stkJobs[STK_COUNT];

void GrStkNone(GFX* gfx, int phase);
void GrStkPen(GFX* gfx, int phase);
void GrStkOneLine(GFX* gfx, int phase);
void GrStkTwoLine(GFX* gfx, int phase);
void GrStkRect(GFX* gfx, int phase);
void GrStkEllipse(GFX* gfx, int phase);
void GrStkHVLine(GFX* gfx, int phase);
void GrStkMLine(GFX* gfx, int phase);
void GrStkMRect(GFX* gfx, int phase);
void GrStkSquare(GFX* gfx, int phase);
void GrStkCircle(GFX* gfx, int phase);
void GrStkMap(GFX* gfx, int phase);
void GrStkOneCurve(GFX* gfx, int phase);
void GrStkTwoCurve(GFX* gfx, int phase);
void GrStkWindowRect(GFX* gfx, int phase);
void GrStkRoundedRect(GFX* gfx, int phase);
void GrStkRoundedSquare(GFX* gfx, int phase);
void GrStkRegularPoly(GFX* gfx, int phase);
void GrStkRegularSquarePoly(GFX* gfx, int phase);
void GrStkCurveEnd(GFX* gfx, int phase);

// The window point of a page point: trunc((v - scroll origin) x zoom / 1000 + window left/top).
GPoint geDevPoint(GFX* gfx, int x, int y);

// Drives the echo for a press (1), move (2) or release (0); 1 when the tool's handler is to
// see this event.
int echoStroke(GFX* gfx, int phase);
// Makes type the current echo; points (window units) are its anchors, or null.
void setStroke(GFX* gfx, int type, int callOnMove, const GPoint* points);
void eraseStrokeEcho(GFX* gfx);
// Moves the echo's anchors after the view scrolled by (dx, dy) window units under a drag.
void scrollStroke(GFX* gfx, int savedType, int dx, int dy);
// One echo polyline, on the window and on a thin client (message 809).
void ppLine(GFX* gfx, int count, const GPoint* points);
// Squares box {x0, y0, x1, y1} in place on its longer side, keeping the drag's quadrant.
void gesquarify(GFX* gfx, GRect* box);
// Samples the cubic segment p0 c1 c2 p3 into 26 points.
void bezierToCurve(GFX* gfx, const GPoint* controls, GPoint* out);
void echoBezier(GFX* gfx, const GPoint* controls);
void createLinkedBeziers(GFX* gfx, GPoint m, const GPoint* segment, GPoint* first, GPoint* second);
// 1 unless the four points are all equal.
int stkIsCurved(GFX* gfx, const GPoint* points);

#endif
