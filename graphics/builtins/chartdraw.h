// The two steps of the chart draw builtin: reading its argument into a request, and building the
// chart's drawing from its record in place of the previous one.
#ifndef GRAPHICS_BUILTINS_CHARTDRAW_H
#define GRAPHICS_BUILTINS_CHARTDRAW_H

#include <stdint.h>

#include "chart/chart.h"
#include "gfx.h"

struct ChartDrawRequest {
    char name[BG_NAME_SIZE];  // empty unless element 0 is a text that fits
    int32_t quiet;            // the window is not redrawn
    int32_t extentGiven;
    int32_t extent[4];  // x1 <= x2, y1 <= y2, page origin added
};

void grUnpackChartDraw(GFX* gfx, DataPtr arg, ChartDrawRequest* request);
// The chart named by nameValue built as the request says: null, or the error text.
char* grSubChartDraw(GFX* gfx, DataPtr nameValue, ChartDrawRequest* request);
// The message id of a failed build's status.
int chBuildFailureMessage(int status);

#endif
