// Tick families: the tick marks and tick labels of an axis drawn up the page (v_) or across it
// (h_), one family per kind of axis. Each takes the axis line (a thing whose first path holds
// the line's two ends) and gives back the tick group and the label group, either of which is
// null when it holds nothing; spare carries nothing.
#ifndef GRAPHICS_CHART_LAYOUT_TICKFAMILIES_H
#define GRAPHICS_CHART_LAYOUT_TICKFAMILIES_H

#include "chart/chart.h"

struct GFX;
struct thing;

typedef void (*BgTickFamily)(GFX* gfx, BgChart* chart, BgAxis* axis, int spare, ::thing* axisLine,
                             ::thing** outTicks, ::thing** outLabels);

// Categories as intervals between ticks, labelled in their middles.
void v_cat_tiks(GFX* gfx, BgChart* chart, BgAxis* axis, int spare, ::thing* axisLine, ::thing** outTicks,
                ::thing** outLabels);
void h_cat_tiks(GFX* gfx, BgChart* chart, BgAxis* axis, int spare, ::thing* axisLine, ::thing** outTicks,
                ::thing** outLabels);
// Categories as points on the ticks (charts of lines and curves only).
void v_pure_cat_tiks(GFX* gfx, BgChart* chart, BgAxis* axis, int spare, ::thing* axisLine, ::thing** outTicks,
                     ::thing** outLabels);
void h_pure_cat_tiks(GFX* gfx, BgChart* chart, BgAxis* axis, int spare, ::thing* axisLine, ::thing** outTicks,
                     ::thing** outLabels);
// Strata categories as equally spaced points.
void v_str_tiks(GFX* gfx, BgChart* chart, BgAxis* axis, int spare, ::thing* axisLine, ::thing** outTicks,
                ::thing** outLabels);
void h_str_tiks(GFX* gfx, BgChart* chart, BgAxis* axis, int spare, ::thing* axisLine, ::thing** outTicks,
                ::thing** outLabels);
// Linear value axes, laid out by extractAxisTikInfo.
void v_val_tiks(GFX* gfx, BgChart* chart, BgAxis* axis, int spare, ::thing* axisLine, ::thing** outTicks,
                ::thing** outLabels);
void h_val_tiks(GFX* gfx, BgChart* chart, BgAxis* axis, int spare, ::thing* axisLine, ::thing** outTicks,
                ::thing** outLabels);
// Log axes with positive ends, in whole decades: min and max are moved out to decades and made
// automatic.
void v_log_tiks(GFX* gfx, BgChart* chart, BgAxis* axis, int spare, ::thing* axisLine, ::thing** outTicks,
                ::thing** outLabels);
void h_log_tiks(GFX* gfx, BgChart* chart, BgAxis* axis, int spare, ::thing* axisLine, ::thing** outTicks,
                ::thing** outLabels);
// Histogram bars of data-driven widths.
void v_hst_tiks(GFX* gfx, BgChart* chart, BgAxis* axis, int spare, ::thing* axisLine, ::thing** outTicks,
                ::thing** outLabels);
void h_hst_tiks(GFX* gfx, BgChart* chart, BgAxis* axis, int spare, ::thing* axisLine, ::thing** outTicks,
                ::thing** outLabels);

#endif
