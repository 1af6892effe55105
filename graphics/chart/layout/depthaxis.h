// The depth axis of a 3-D chart: its ticks, labels and title along the depth edge that the
// attached axis drew at the far end of its front edge, and the number of depth rows.
#ifndef GRAPHICS_CHART_LAYOUT_DEPTHAXIS_H
#define GRAPHICS_CHART_LAYOUT_DEPTHAXIS_H

#include "chart/chart.h"

struct GFX;
struct thing;
struct Path;

// Builds depth axis index into its slot of the chart group; always 0.
int create_z_axis(GFX* gfx, BgChart* chart, int index);
// Depth rows: one for each stack of bars or strata, one for every other series; the series' pass
// marks end as they began.
int z_cat_group_count(GFX* gfx, BgChart* chart);
// 1 when the series is a stacked or percentage strata or a pie of the stack on the x axis.
int str_is_stacked(GFX* gfx, BgChart* chart, BgGroup* group, int xAxis, int stackId);

// Depth tick families over the 2-point depth edge; both results are always written, either
// may be null.
typedef void (*BgDepthTickFamily)(GFX* gfx, BgChart* chart, BgAxis* axis, Path* edge, ::thing** outTicks,
                                  ::thing** outLabels);
void z_cat_tiks(GFX* gfx, BgChart* chart, BgAxis* axis, Path* edge, ::thing** outTicks, ::thing** outLabels);
void z_hst_tiks(GFX* gfx, BgChart* chart, BgAxis* axis, Path* edge, ::thing** outTicks, ::thing** outLabels);
void z_val_tiks(GFX* gfx, BgChart* chart, BgAxis* axis, Path* edge, ::thing** outTicks, ::thing** outLabels);
// Snaps min and max out to decades for the drawing, leaving the axis's automatic flags alone.
void z_log_tiks(GFX* gfx, BgChart* chart, BgAxis* axis, Path* edge, ::thing** outTicks, ::thing** outLabels);
void z_str_tiks(GFX* gfx, BgChart* chart, BgAxis* axis, Path* edge, ::thing** outTicks, ::thing** outLabels);

// A polyline of the depth axis's own over path (taken over); null in a 2-D chart.
::thing* create_z_axis_backbone(GFX* gfx, BgChart* chart, BgAxis* axis, Path* path);

#endif
