// The grids of a chart body: major and minor lines at the ticks of the first x, y and z axes,
// in decades on log axes, run across the back wall and on to the side wall or the floor in 3-D.
// Each grid is a group of polylines in its fixed slot of the chart group, minor slot first.
#ifndef GRAPHICS_CHART_LAYOUT_GRIDS_H
#define GRAPHICS_CHART_LAYOUT_GRIDS_H

#include <array>

#include "attr.h"
#include "chart/chart.h"

struct GFX;
struct thing;

// Every grid of the chart: the x and y grids when the chart has both kinds of axes, the depth
// grids of a 3-D chart with a z axis.
void createFrameGrids(GFX* gfx, BgChart* chart);

// The category routines; kind is the axis kind the dispatch chose them for (only the x routine
// reads it: 4, string, has one interval fewer than its nMajor).
void create_x_cat_grids(GFX* gfx, BgChart* chart, int kind);
void create_y_cat_grids(GFX* gfx, BgChart* chart, int kind);
void create_z_cat_grids(GFX* gfx, BgChart* chart, int kind);
// The value, histogram and string routines hand their arguments to the category routine.
void create_x_val_grids(GFX* gfx, BgChart* chart, int kind);
void create_x_hst_grids(GFX* gfx, BgChart* chart, int kind);
void create_x_str_grids(GFX* gfx, BgChart* chart, int kind);
void create_y_val_grids(GFX* gfx, BgChart* chart, int kind);
void create_y_hst_grids(GFX* gfx, BgChart* chart, int kind);
void create_y_str_grids(GFX* gfx, BgChart* chart, int kind);
void create_z_val_grids(GFX* gfx, BgChart* chart, int kind);
void create_z_str_grids(GFX* gfx, BgChart* chart, int kind);
// The log routines: lines at the decades and at the mantissas 2 to 9 between them. An axis
// whose ends are not both above 0 has no decades and gets no lines.
void create_x_log_grids(GFX* gfx, BgChart* chart);
void create_y_log_grids(GFX* gfx, BgChart* chart);
void create_z_log_grids(GFX* gfx, BgChart* chart);

// Appends one grid line at page coordinate p to the group: across the body at y = p when the
// axis is vertical, else at x = p; nothing when p lies outside the body.
void create_grid(GFX* gfx, BgChart* chart, ::thing* group, int vertical, int p, const Attr* attr);
// Appends one depth grid line at z = p; nothing in a 2-D chart or when p lies outside 0..depth.
void create_z_grid(GFX* gfx, BgChart* chart, ::thing* group, int p, const Attr* attr);

// The grid routine of an axis kind in one dimension: a routine with its kind argument, a log
// routine, or neither (no grid).
typedef void (*BgGridRoutine)(GFX* gfx, BgChart* chart, int kind);
typedef void (*BgLogGridRoutine)(GFX* gfx, BgChart* chart);
struct BgGridCall {
    BgGridRoutine routine;
    int kind;
    BgLogGridRoutine logRoutine;
};
struct BgGridRow {
    BgGridCall x, y, z;
};
// One row per value of an axis's kind bits (BgAxisKind, and the unused 7).
extern const std::array<BgGridRow, 8> bgGridDispatch;

#endif
