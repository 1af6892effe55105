// What the 3-D series builders share: the depth slab of a series row, the reversal of drawing
// order for a chart seen from the left, the shading of faces seen from the side, one projected
// face, and the visible faces of a 3-D bar or strata slab. Faces are polygons of one closed
// path projected from a 3-D path; every operation that appends to a group thing grows its
// child array by one entry.
#ifndef GRAPHICS_CHART_SERIES_SERIES3D_H
#define GRAPHICS_CHART_SERIES_SERIES3D_H

#include "chart/chart.h"

struct GFX;
struct thing;

// Reverses the group's children in a 3-D chart seen from the left, or at any rotation when
// force is nonzero; a 2-D chart or an empty group is left alone.
void reorder_for_3D(GFX* gfx, BgChart* chart, ::thing* group, int force);
// Puts nBlocks blocks of blockSize consecutive children in reverse order, each block keeping
// its own order, in a 3-D chart seen from the left. A group with fewer children than the
// blocks ask for is left alone.
void reorder_stack_for_3D(GFX* gfx, BgChart* chart, ::thing* group, int nBlocks, int blockSize);
// The front and back depth of depth row `row`: the row's share of the body depth less a gap on
// each side of the first z axis's bar gap percent of the slab. A chart without depth rows
// counts as one row.
void get_z_info(GFX* gfx, BgChart* chart, int row, int* front, int* back);
// Writes the shade of a side face into the set: the fill word (375 whatever is asked while
// the host's colour state is 1), the foreground colour and black of the document map as the
// background colour. No presence bit changes; background is not read. Black is looked up by
// its inks, and added to map 0 without an undo step when the map has none.
void ch_set_3d_shades(GFX* gfx, Attr* attr, int fill, int foreground, int background);
// Shades a face by the chart class: in a category-value chart a face of more than four points
// whose first edge turns away (mirrored into the same child of the series' data group in the
// previous drawing; a face that is not shaded gives that child its fill words), in a percent
// chart every face (and the same child of the previous drawing's side faces). child is the
// face's place in its series group.
void ch_create_3d_shades(GFX* gfx, BgChart* chart, int series, int child, ::thing* face);
// Projects the 3-D outline (rotated in place unless the chart uses the right-angle view) into a
// face with a copy of attr, shades it by ch_create_3d_shades and appends it to group; returns
// the group's new child count.
int ch_create_3D_edge(GFX* gfx, BgChart* chart, ::thing* group, Path3D* path, const Attr* attr, int series);
// The three visible faces of the bar box (corner 0 at the base, corner 1 at the value end; each
// coordinate is sorted): the front face is appended to front, a group of the long side face and
// the cap face, both shaded and carrying assoc as their association group, to side. series is
// not read. Returns front's new child count.
int ch_create_3D_bar2(GFX* gfx, BgChart* chart, BgGroup* series, ::thing* front, ::thing* side,
                      const Point3D (&bar)[2], const Attr* attr, int assoc);
// The same three faces unshaded in one group (front, long side, cap), appended to group.
void ch_create_3D_bar(GFX* gfx, BgChart* chart, ::thing* group, const Point3D (&bar)[2], const Attr* attr);
// A strata slab of the five-point outline g0..g4 in one group appended to group: the face
// down from g0-g1 to the value 0 of the series' y axis, the one down from g0-g3 (seen from the
// left) or g1-g2, then the slab itself; none shaded. The outline is not changed.
void ch_create_3D_strata(GFX* gfx, BgChart* chart, BgGroup* series, ::thing* group, const Path3D* path,
                         const Attr* attr);

#endif
