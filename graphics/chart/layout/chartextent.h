// The chart body and what stands around it: the body fitted to the axes' label bands and the
// titles' room, the right-angle 3-D view volume, the chart extent with the rotated 3-D fit, and
// the title, subtitle and footer text boxes.
#ifndef GRAPHICS_CHART_LAYOUT_CHARTEXTENT_H
#define GRAPHICS_CHART_LAYOUT_CHARTEXTENT_H

#include "chart/chart.h"

struct GFX;

// Takes the label bands of the axes drawn up the page (in 3-D also of the depth axes) off the
// body's sides; a pie keeps its width.
void adjustBodyWidth(GFX* gfx, BgChart* chart);
// Takes the label bands of the axes drawn across the page off the body's top and bottom (not for
// a pie), then the titles' room.
void adjustBodyHeight(GFX* gfx, BgChart* chart);
// Takes the room of the title and subtitle off the layout's top and the footer's off its bottom;
// once the title things are in their slots, their boxes give the room and the body's edge follows
// the layout's. An edge that would reach the other stays where it was.
void adjustHeightForTitles(GFX* gfx, BgChart* chart);

// The right-angle view: the view box, fit scale and offset every part is projected with, and the
// body depth.
void adjustViewVolume(GFX* gfx, BgChart* chart);
// The right-angle view's shear of the points in place, depth counted from 0.
void bg_do_projection(GFX* gfx, BgChart* chart, Path3D* points);

// Turns the layout rectangle into the body: held inside the frame less its margins, the bands and
// the titles' room taken off, a 3-D body fitted so that the box as drawn keeps to that room.
void adjustChartExtent(GFX* gfx, BgChart* chart);
// Makes the title, subtitle and footer text boxes and puts them into their slots of the chart
// group.
void createChartTitles(GFX* gfx, BgChart* chart);
// 1 when the body has width and height, else 0.
int chart_has_room_for_body(GFX* gfx, BgChart* chart);

#endif
