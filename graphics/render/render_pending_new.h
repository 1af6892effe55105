// Calls the renderer makes into parts of the editor that land later (shadows, fills and
// handles, arrowheads, preset shapes, grids and page, the thin client, selection marks, text
// editing). Until each lands, render_pending_new.cpp gives it the least behaviour the drawing
// code relies on; the real definition replaces it at link time.
#ifndef GRAPHICS_RENDER_RENDER_PENDING_NEW_H
#define GRAPHICS_RENDER_RENDER_PENDING_NEW_H

#include "gfx.h"
#include "kv/drawing.h"
#include "kv/textengine.h"

// Grids, guides and page: the background of an area (page clear, outline, background and
// master) and the aids drawn over it.
void drawBackground(GFX* gfx, const GRect* r);
void drawForeground(GFX* gfx, const GRect* r);
void drawGuides(GFX* gfx, const GRect* r, int a, int b, int c, int d);

// Shadows and emboss: nonzero when something was drawn.
int drawBackShadow(GFX* gfx, thing* t);
int drawLocalShadow(GFX* gfx, thing* t);
void drawMainLocalGroupShadow(GFX* gfx, thing* group);

// Area fills, arrowheads and markers of the path buffer.
void grFillGreyArea(GFX* gfx, const GRect* r);
void gMarker(GFX* gfx);
void gArrow(GFX* gfx);

// Preset shapes: 1 when the rectangle was drawn (or committed) as its preset shape.
int scaleSShape(GFX* gfx, thing* t, uint32_t flags, int mode);

// The thin-client display channel.
void gJavaFlushDisplayCache(GFX* gfx);
void gJavaClearDots(GFX* gfx, const GRect* r);
void gJavaPolyline(GFX* gfx, int n, const PathAttr* rec, const Path* paths, const int* clip);
void gJavaPutImage(GFX* gfx, const int* box, const KvImageBody* image, const PathAttr* rec, const void* typeData,
                   double zx, double zy, const Cmap* map, const int* clip);
int gJavaGetImage(GFX* gfx, int color, KvImageBody* image, Cmap* map);

// Selection marks and the drag read-out of the editing tools.
void noMarks(GFX* gfx, int toggle, int draw);
void doReadOut(GFX* gfx, int mode, int twoPoints, const int* points);
void primFix(GFX* gfx, thing* t, int kind);
int hasMarkedChildren(GFX* gfx, thing* group);

// Text editing and text display of the pages code.
void geSnapshotTextEdit(GFX* gfx, int flag);
void tDrawNewText(GFX* gfx, thing* t);
void tInitTextAttrs(GFX* gfx, thing* textbox, TextEdit* rec, int black);
void tInitTextBounder(GFX* gfx, thing* textbox, TextEdit* rec, int flag);
int geDispTx(GFX* gfx, TextEdit* rec);
void geDrawString(GFX* gfx, const int* pt, const char* text, int length, const Attr* state, int black);
// Defined with the text code's other stand-ins.
void tInitTextEdit(GFX* gfx, thing* t, TextEdit* te, int a, int b);
void snapshotTextBounder(GFX* gfx, TextEdit* te, thing* t);
char* geGetTextBounder(TextEdit* te, int from, int to, KvtRect* r);

#endif
