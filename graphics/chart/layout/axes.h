// Axis records: their defaults, release and deletion, and the small questions the layout and
// the series drawing ask about axes and charts. Dimensions are 0 x, 1 y, 2 z; any other value
// is taken as x.
#ifndef GRAPHICS_CHART_LAYOUT_AXES_H
#define GRAPHICS_CHART_LAYOUT_AXES_H

#include "chart/chart.h"

struct GFX;
struct thing;

// The axis array and count of a dimension.
BgAxis* chAxisArray(BgChart* chart, int dimension, int** count);
// Sets the axis array of a dimension (after it was moved by a resize).
void chSetAxisArray(BgChart* chart, int dimension, BgAxis* axes);
// Axis index of the dimension, or axis 0 when the index lies outside the array (a series' axis
// index comes from documents); null when the dimension has no axis.
BgAxis* chAxisAt(BgChart* chart, int dimension, int index);
inline int chAxisKind(const BgAxis* axis) {
    return static_cast<int>(axis->flags & AXIS_KIND_MASK);
}
inline int chGroupType(const BgGroup* group) {
    return static_cast<int>((group->flags >> GROUP_TYPE_SHIFT) & 0x1f);
}
inline int chChartType(const BgChart* chart) {
    return static_cast<int>(chart->flags & CHART_TYPE_MASK);
}

// Gives axis index of the dimension (already zeroed by the caller) its defaults.
void setAxisDefaults(GFX* gfx, BgChart* chart, int dimension, int index, int kind);
// Fills a number format with its defaults and allocates its four translated texts.
void setNumberFormatDefaults(GFX* gfx, BgNumberFormat* format);
// Frees the title, labels and format texts of an axis, clearing no pointer; geFreeChartAxis is
// the complete release.
void ch_free_axis_data(GFX* gfx, BgChart* chart, BgAxis* axis);
// Deletes an axis and renumbers the series on the later ones; the last axis of a dimension stays.
void ch_destroy_axis(GFX* gfx, BgChart* chart, int dimension, int index);
// Trims a group's child array after a build filled its slots, or disposes a group with no child
// (none returned); anything but a group is returned unchanged.
::thing* tCleanupGroup(GFX* gfx, ::thing* group);

int ch_axis_is_hidden(GFX* gfx, BgChart* chart, BgAxis* axis, int dimension);
int is_vert_axis(GFX* gfx, BgChart* chart, int dimension);
int is_pure_cat_axis(GFX* gfx, BgChart* chart);
int catAxisNGroups(GFX* gfx, BgChart* chart);
int is_cent_axis(GFX* gfx, BgChart* chart, int dimension, int index);
int has_tik_labels(GFX* gfx, BgChart* chart, BgAxis* axis);

#endif
