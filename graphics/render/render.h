// What rendering offers the other subsystems: drawing and redrawing things and the screen,
// the clip, the busy cursor, the pending transform of a drag applied to points and to each
// kind of thing, and the messages to a thin client.
#ifndef GRAPHICS_RENDER_RENDER_H
#define GRAPHICS_RENDER_RENDER_H

#include "core/javastate.h"
#include "core/redrawlist.h"
#include "gfx.h"
#include "kv/drawing.h"
#include "kv/interact.h"
#include "render/drawstate.h"
#include "render/readout.h"
#include "render/textrows.h"

// Drawing a thing, the picture, the screen, the bell, the clip and the busy cursor are core's
// entries (core/redrawlist.h), drawn by rows this folder fills. A flash of an area:
void grFlashArea(GFX* gfx, const GRect* r);
// Frees an image thing's cached screen images, so that its next drawing rebuilds them.
void subScaleImage(GFX* gfx, thing* t);
// Drops the screen copies of every image of the current page and of the parts list (of one
// thing tree), so that the next drawing scales them at the present zoom.
void rezImages(GFX* gfx);
void subRezImages(GFX* gfx, thing* t);
// Grabs the window area rect (window units) into image for the digitizer tools, with the
// index of its colour map (0 for mono); 1 on success, 0 when nothing was grabbed.
int gDigitize(GFX* gfx, const int* rect, KvImageBody* image, int* mapIndex);

// Selection handles and the editor's exclusive-or feedback: the system attributes, one handle
// at a window point (kind 0 ordinary, 2 control point, 3 locked; alignment 0 centred, 1 before,
// 2 after), a point of a subpath of the path buffer (mode 1 draws the buffer), the Bernstein
// weight of the curve code, and the guides' positions in document units.
void gsetSysAttrs(GFX* gfx);
void gDot(GFX* gfx, int x, int y, int kind, int hAlign, int vAlign);
// Whether gDot draws anything now: handles are on and the context has a window to draw into.
int gDotDraws(GFX* gfx);
int gLine(GFX* gfx, int subpath, int x, int y, int mode);
double blendingFunc(int ignored, int i, int n, double t);
int gr_get_x_guide(GFX* gfx);
int gr_get_y_guide(GFX* gfx);

// Map a viewport coordinate through the pending transform (scale bit on), in place.
void skaleX(GFX* gfx, int* v);
void skaleY(GFX* gfx, int* v);
// The rest of the pending transform for a kind's own commit: rotation or shear of a window
// point, a thing's subpaths and clip mask through the path buffer (mode 1 stores them back),
// and the reset of the buffer after.
void shearer(GFX* gfx, int* x, int* y);
void subScalePoly(GFX* gfx, int count, Path* paths, int mode, int withOffset);
void subScaleClipMask(GFX* gfx, ClipMask* mask, int mode);
void gResetCounter(GFX* gfx);
// Mode 1: apply the pending transform to the thing's own coordinates and recompute its
// extents.
void scaleText(GFX* gfx, thing* t, uint32_t flags, int mode);
void scaleImage(GFX* gfx, thing* t, uint32_t flags, int mode, int extra);
void scalePoly(GFX* gfx, thing* t, uint32_t flags, int mode);
void scaleUDO(GFX* gfx, thing* t, uint32_t flags, int mode);
void scaleRect(GFX* gfx, thing* t, uint32_t flags, int mode);
void scaleEll(GFX* gfx, thing* t, uint32_t flags, int mode);
void scaleInset(GFX* gfx, thing* t, uint32_t flags, int mode);
void scaleTemplate(GFX* gfx, thing* t, uint32_t flags, int mode);
// scaleTemplate for a placeholder's shadow: the placeholder's own rectangle, committed the same
// way; drawn as the ghost's outline or else the prompt alone. Nothing in the library calls it.
void scaleTemplateShadow(GFX* gfx, thing* t, uint32_t flags, int mode);
void scaleRegion(GFX* gfx, thing* t, uint32_t flags, int mode);
void scaleChart(GFX* gfx, thing* t, uint32_t flags, int mode);

// The page behind and in front of the things, the guides, shadows, the grey of a protected
// placeholder, markers and arrowheads, the preset shapes of rectangles, and the thin client's
// dots, polylines and images.
void drawBackground(GFX* gfx, const GRect* r);
void drawForeground(GFX* gfx, const GRect* r);
void drawGuides(GFX* gfx, const GRect* r, int a, int b, int c, int d);
int drawBackShadow(GFX* gfx, thing* t);
int drawLocalShadow(GFX* gfx, thing* t);
void drawMainLocalGroupShadow(GFX* gfx, thing* group);
void grFillGreyArea(GFX* gfx, const GRect* r);
void gMarker(GFX* gfx);
void gArrow(GFX* gfx);
int scaleSShape(GFX* gfx, thing* t, uint32_t flags, int mode);
void gJavaClearDots(GFX* gfx, const GRect* r);
void gJavaPolyline(GFX* gfx, int n, const PathAttr* rec, const Path* paths, const int* clip);
void gJavaPutImage(GFX* gfx, const int* box, const KvImageBody* image, const PathAttr* rec,
                   const void* typeData, double zx, double zy, const Cmap* map, const int* clip);
int gJavaGetImage(GFX* gfx, int color, KvImageBody* image, Cmap* map);

// Echo drawing of the editor: a selection handle, the system (exclusive-or) attributes, the
// drawable's path attributes, and the Bernstein weight of the curve samplers.
void gDot(GFX* gfx, int x, int y, int kind, int hAlign, int vAlign);
void gsetSysAttrs(GFX* gfx);
void gsetWin(GFX* gfx, int ignored);
double blendingFunc(int ignored, int i, int n, double t);

// Snapping: the grid point at or before a point, and the two guides.
void snapToRuler(GFX* gfx, int x, int y, int* outX, int* outY);

// The thin client's filled rectangles and handles, and the colour of a map entry in its form.
void gJavaFillrect(GFX* gfx, const int* rect, int pattern, int function, uint32_t fore, uint32_t back, int,
                   int, const int* clip);
void gJavaDot(GFX* gfx, int x, int y, int kind, const int* clip);
uint32_t pack_java_rgb(const CmapEntry* e);

// Drawing for print and insets: a thing now (no deferral), and the page background with the
// masters' things.
int drawObject(GFX* gfx, thing* t, int withLocalShadow);
int drawPageBG(GFX* gfx, int pageIndex);

// The page and its aids: desk and page fill, page border and margins, the snap grid (dotted or
// solid) in an area of document units, the print grid, the guides (gr_set_guides moves both by
// a distance; gr_init_guides centres them in the window), the intersection of two rectangles
// (1 when they meet, even in a line) and the print settings of a print mode.
void clearPage(GFX* gfx, const GRect* r);
void drawPage(GFX* gfx);
void drawGrid(GFX* gfx);
void drawDottedGrid(GFX* gfx, const GRect* area, const GRect* printable);
void drawSolidGrid(GFX* gfx, const GRect* area, const GRect* printable);
void drawPrintGrid(GFX* gfx);
void gr_set_guides(GFX* gfx, int dx, int dy);
void gr_init_guides(GFX* gfx);
int vectorsIntersect(GFX* gfx, const GRect* a, const GRect* b, GRect* out);
PrintInfo* getPrintInfoFromMode(GFX* gfx, int mode);

// The inset drawings in window units: a page's miniature with its number, an outline page
// marker (number, frame and layout diagram), a segment marker (hollow box), a collapse box
// (minus, or plus for a collapsed page) and the outline's page number.
void scaleSelfInset(GFX* gfx, int x0, int y0, int x1, int y1, int pageIndex);
void scaleSelfInset2(GFX* gfx, int x0, int y0, int x1, int y1, int pageIndex);
void scaleSelfInset3(GFX* gfx, int x0, int y0, int x1, int y1, int pageIndex);
void scaleOutlineControl(GFX* gfx, int x0, int y0, int x1, int y1, int pageIndex);
void scaleOutlinePageNumber(GFX* gfx, int x0, int y0, int x1, int y1, int pageIndex);

// The outline polygon of a text box (erase 1: its exclusive-or ghost), and a plain rectangle
// through the corner points with the current drawing attributes.
void drawTextBounder(GFX* gfx, thing* textbox, int erase);
void gRect(GFX* gfx, const GPoint* corners, int rx, int ry);
// For the thin client: hides the text being edited (and its placeholder) and repaints what
// lies beneath; nothing without a thin client.
void gJavaClearForText(GFX* gfx, thing* t);

// The point editor's exclusive-or figures: one Bezier segment {x0, y0, c1x, c1y, c2x, c2y, x1,
// y1} into a subpath, and the path buffer drawn (segmented: each segment its own polyline).
void drawBezier(GFX* gfx, int subpath, int, int, const int* seg, int mode);
void gDrawPath(GFX* gfx, int segmented);
// An ellipse's start and end angles in their normal range; a text box's bounder.
void ellFix(GFX* gfx, thing* t);

// Thin-client drawing: the attribute record of the fields changed since the last one sent
// (force: every field), the host's cursor outline and mask bitmap (both exported), an image, a
// rendered inset (the caller keeps its value) and the clearing of the client's display cache.
int same_color(const CmapEntry* a, const CmapEntry* b);
DataPtr java_make_attr(GFX* gfx, const PathAttr* current, int force);
void gJavaCursor(GFX* gfx, int count, const int* points, const int* clip);
void gJavaMaskBits(GFX* gfx, int x, int y, int width, int height, const uint8_t* bits, const PathAttr* attrs);
void java_put_image(GFX* gfx, int x, int y, int width, int height, const uint8_t* mask, const uint8_t* pixels,
                    const Cmap* palette, const PathAttr* attrs, const int* clip);
void geJavaSendInsetImage(GFX* gfx, DataPtr image, const int* rect);
void gJavaClearDisplayCache(GFX* gfx);
// The one drawing call for paths (clip {x, y, width, height}), and a thing drawn in a dim colour.
void GrPolyline(GFX* gfx, int n, const PathAttr* rec, const Path* paths, const int* clip,
                const ClipMask* mask);
void drawDimObject(GFX* gfx, thing* t, int colour);
// A rectangle filled with a built-in pattern; convert 0 takes it in device pixels (the pixel
// editor's cells), 1 in window units. clip is {x, y, width, height} in window units.
void GrFillRect(GFX* gfx, int convert, int x, int y, int w, int h, int op, int pattern, const Cmap* maps,
                int fore, int back, int originX, int originY, const int* clip);
// Queues (or, not deferring, draws) a thing or a group's children.
void drawPaintList(GFX* gfx, thing* t);

// What the kinds drawn outside the renderer (text boxes, insets, placeholders) draw with: a
// polygon, a kind drawn through its transform, the path buffer and an area filled with a pattern.
int drawPoly(GFX* gfx, thing* copy, uint32_t* flags);
int drawScaledKind(GFX* gfx, thing* copy, uint32_t* flags, int kind,
                   void (*scale)(GFX*, thing*, uint32_t, int));
Path* gPathOf(GFX* gfx, int s);
void gResetCounter(GFX* gfx);
void subScalePoly(GFX* gfx, int count, Path* paths, int mode, int withOffset);
void subScaleClipMask(GFX* gfx, ClipMask* mask, int mode);
void geFillArea(GFX* gfx, int op, const GRect* rect, int pattern, int originX, int originY);

#endif
