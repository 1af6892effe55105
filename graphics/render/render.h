// What rendering offers the other subsystems: drawing and redrawing things and the screen,
// the clip, the busy cursor, the pending transform of a drag applied to points and to each
// kind of thing, and the messages to a thin client.
#ifndef GRAPHICS_RENDER_RENDER_H
#define GRAPHICS_RENDER_RENDER_H

#include "gfx.h"
#include "kv/drawing.h"
#include "kv/interact.h"
#include "render/readout.h"

// Drawing: a thing (erased first by hidePart), the whole picture, the screen, a redraw of a
// rectangle (none: all), a flash of an area, and the busy cursor.
void hidePart(GFX* gfx, thing* t, int flag);
int drawPart(GFX* gfx, thing* t, int withLocalShadow);
void doPicture(GFX* gfx, int mode);
void rePicture(GFX* gfx, int mode, const GRect* rect);
void drawScreen(GFX* gfx);
void grFlashArea(GFX* gfx, const GRect* r);
// The visual bell: flashes the whole window.
void doBeep(GFX* gfx);
void gSetHourglass(GFX* gfx);
// Frees an image thing's cached screen images, so that its next drawing rebuilds them.
void subScaleImage(GFX* gfx, thing* t);
// Grabs the window area rect (window units) into image for the digitizer tools, with the
// index of its colour map (0 for mono); 1 on success, 0 when nothing was grabbed.
int gDigitize(GFX* gfx, const int* rect, KvImageBody* image, int* mapIndex);
// The clip of the drawing context.
void gsetClip(GFX* gfx, const GRect* r);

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

// Thin-client messages: mode, page, view preferences, dialog labels, zoom, palette toggles,
// a new window, the selection and the palette colour list.
void gePackageModeForJava(GFX* gfx);
void gePackagePageInfoForJava(GFX* gfx);
void gePackageViewPrefsForJava(GFX* gfx);
void geJavaSetDlgLabels(GFX* gfx);
void geJavaZoomInfo(GFX* gfx);
void geJavaSendPaleteToggleInfo(GFX* gfx, int rulers, int colours, int tools, int pageBarActive);
void GEJavaNewWindow(GFX* gfx, const char* title, int menuBar, int width, int height);
void geJavaSelectionChange(GFX* gfx);
void gJavaSetColors(GFX* gfx, int count, char** names, char** icons, unsigned int* colors,
                    unsigned int* colors2);

// Called by the undo and selection commands.
void gJavaFlushDisplayCache(GFX* gfx);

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

// Snapping and the thin client's window: the grid point at or before a point, the two guides,
// the scroll state, the thin client's window size (1 when it answered) and its palette.
void snapToRuler(GFX* gfx, int x, int y, int* outX, int* outY);
void gJavaSetHScroll(GFX* gfx);
void gJavaSetVScroll(GFX* gfx);
int gJavaGetWindowSize(GFX* gfx, int* width, int* height);
void gJavaSetPalette(GFX* gfx, const KvPaletteRecord* rec, int partsChanged, int toolChanged,
                     int attrsChanged);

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

// Records an erase of the thing's present area for the next flush (0 when it was recorded
// already).
int setUNSHOWN(GFX* gfx, thing* t);
// The same for a thing whose stored extent is its area as measured now (just after its own
// update measured it), without measuring again.
int setUNSHOWNMeasured(GFX* gfx, thing* t);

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

// The thin client's message codes.
enum JavaNotifyCode {
    JN_RM_INFO = 26,
    JN_VSCROLL = 602,
    JN_HSCROLL = 603,
    JN_FILLRECT = 801,
    JN_CURSOR = 802,
    JN_POLYLINE = 803,
    JN_IMAGE = 804,
    JN_PALETTE = 806,
    JN_GRID = 807,
    JN_RUBBER_BAND = 809,
    JN_CLEAR_CACHE = 810,
    JN_FLUSH_CACHE = 811,
    JN_CLEAR_DOTS = 812,
    JN_VIEW_PREFS = 813,
    JN_MODE = 814,
    JN_PAGE = 815,
    JN_SELECTION = 816,
    JN_TOGGLES = 817,
    JN_ZOOM = 818,
    JN_OUTLINE = 819,
};
// Thin-client drawing: colours as the client takes them (0xAARRGGBB), the attribute record of
// the fields changed since the last one sent (force: every field), the host's cursor outline
// and mask bitmap (both exported), an image, a rendered inset (the caller keeps its value) and
// the clearing of the client's display cache.
uint32_t swap_java_rgb(uint32_t v);
int same_color(const CmapEntry* a, const CmapEntry* b);
DataPtr java_make_attr(GFX* gfx, const PathAttr* current, int force);
void gJavaCursor(GFX* gfx, int count, const int* points, const int* clip);
void gJavaMaskBits(GFX* gfx, int x, int y, int width, int height, const uint8_t* bits, const PathAttr* attrs);
void java_put_image(GFX* gfx, int x, int y, int width, int height, const uint8_t* mask, const uint8_t* pixels,
                    const Cmap* palette, const PathAttr* attrs, const int* clip);
void geJavaSendInsetImage(GFX* gfx, DataPtr image, const int* rect);
void gJavaClearDisplayCache(GFX* gfx);
// Thin-client editor state: the right-button menu (count entries; extra may be null), the
// outline options, a window reload, and the parts of the palette and scroll-bar messages.
void gJavaSetRmInfo(GFX* gfx, int count, const char* const* labels, const char* const* macros,
                    const char* const* extra, const int* enabled);
void geJavaOutlineInfo(GFX* gfx);
void GEJavaReloadWindow(GFX* gfx, const char* title, int menuBar, int width, int height);
void load_notify(GFX* gfx, const char* title, int menuBar, int width, int height, int code, int reload);
DataPtr make_java_pal_udos(const KvPaletteRecord* rec);
DataPtr make_java_pal_tool(const KvPaletteRecord* rec);
DataPtr make_java_pal_attr(const KvPaletteRecord* rec);
DataPtr make_java_text_attr(GFX* gfx);
DataPtr make_java_pal_cmap(int count, char** names, char** cellKinds, const unsigned int* colors,
                           const unsigned int* colors2);
DataPtr gJavaPackageHRuler(GFX* gfx);
DataPtr gJavaPackageVRuler(GFX* gfx);
DataPtr gJavaPackageUnits(GFX* gfx);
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

#endif
