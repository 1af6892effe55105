// Committing a pending transform to a chart (mode 1): the chart engine builds it anew at its new
// extent, rescaled when its size changed; a build that fails leaves the chart as it was.
#ifndef GRAPHICS_CHART_LAYOUT_CHARTCOMMIT_H
#define GRAPHICS_CHART_LAYOUT_CHARTCOMMIT_H

#include <stdint.h>

#include "gfx.h"

void scaleChart(GFX* gfx, thing* t, uint32_t flags, int mode);

#endif
