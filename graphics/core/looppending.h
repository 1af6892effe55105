// Calls the message loop, the mouse handling, the file notices and the transforms make into
// the renderer, the editing tools, the pages, commands, pixel editor, chart and builtin code
// and into the autosave. Until each lands, looppending.cpp gives it a weak definition with the
// least behaviour these callers rely on; the real one replaces it at link time.
#ifndef GRAPHICS_CORE_LOOPPENDING_H
#define GRAPHICS_CORE_LOOPPENDING_H

#include "gfx.h"

// Rendering.
void geJavaSelectionChange(GFX* gfx);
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
void scaleRegion(GFX* gfx, thing* t, uint32_t flags, int mode);
void scaleChart(GFX* gfx, thing* t, uint32_t flags, int mode);

// Interactive editing and tools.
typedef void (*ToolHandler)(GFX* gfx, int phase);
// Handlers by tool code; tools above 13 use entry 14.
extern ToolHandler doFunc[15];
void doPoint(GFX* gfx, int phase);
void doText(GFX* gfx, int how);
int echoStroke(GFX* gfx, int phase);
void resetStrokeHandler(GFX* gfx);
void shearMarked(GFX* gfx, int phase);
void setPoint(GFX* gfx);
int getHandleType(GFX* gfx);
// Moves the scroll origin by minus the deltas within the scrollable range; 1 when it moved.
int vpCtl(GFX* gfx, int dx, int dy);
// Non-zero when the thing's extent lies wholly outside the rectangle.
int tClipped(GFX* gfx, const GRect* r, thing* t, int flag);

// Pages, text and presentations.
void geSetTextMousePos(GFX* gfx);
void geLiftHilite(GFX* gfx);
void geLiftOHilite(GFX* gfx);
void geDrawTextCursor(GFX* gfx, TextEditRec* rec, int flag);
void geDrawOTextCursor(GFX* gfx, TextEditRec* rec, int flag);
int tNotMovable(GFX* gfx, thing* t);
int tNotSelectable(GFX* gfx, thing* t);

// Commands, undo and transfer.
void GEnotifyOnNewMark(GFX* gfx);
void doXferOut(int windowId, void* message);
void doXferIn(GFX* gfx, void* message, int flag);
void selectionPaste(GFX* gfx);
void copyThingToUndoList(GFX* gfx, int index, thing* t);

// Chart model: the extent of a chart's drawing; 0 when it has none.
int grGetChartExtent(GFX* gfx, int chart, GRect* out);

// Pixel editor.
void PXdrawDamagedWindow(GFX* gfx, PixedState* px, int x0, int y0, int x1, int y1);
void PXdoSize(GFX* gfx, PixedState* px, int flag);
void PXdoThumb(GFX* gfx, int hAction, int hValue, int vAction, int vValue);
void PXdrawWindow(GFX* gfx, int flag);
void PXmouseAct(GFX* gfx, PixedState* px, int x, int y, int phase);
void pxSquarify(GFX* gfx, int x, int y, int square, GPoint* out, int start);
int isPxConstrainable(GFX* gfx);

// Graphics macro builtins: the two macro messages (mouse state 15 returned), inset reloads
// (none or an error text of the task) and the clip-art rebuild.
int GETalkToASyncOrn(GFX* gfx, int id, GeEvent* event);
int GETalkToSyncOrn(GFX* gfx, int id, GeEvent* event);
char* grReloadEmbed(GFX* gfx, const char* path, EmbedInfo* entry);
char* grReloadCart(GFX* gfx, const char* path, CartInfo* entry);
void grGetAreaFromInset(GFX* gfx, InsetData* inset);
void grUpdateClipartObject(GFX* gfx, int entry, int slot);

// Document files: the path merged with the document's own; a block of the task, or none.
char* gExpandPath(GFX* gfx, const char* path);

// Autosave.
int ge_need_autosave(GFX* gfx);
void ge_set_autosave_timer(GFX* gfx, GeEvent* event);
int ge_autosave(GFX* gfx);

#endif
