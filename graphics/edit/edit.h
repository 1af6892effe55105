// What interactive editing offers the other subsystems: tools and their handlers, new things
// of a tool, selection marks, the rubber-band echo (edit/echo.h) with its read-out
// (edit/readout.h), tool choice and snapping (edit/tools.h), the window's scroll bars and zoom
// (edit/viewwin.h), and the palette (edit/palette.h). Marks and their counters are core/marks.h.
#ifndef GRAPHICS_EDIT_EDIT_H
#define GRAPHICS_EDIT_EDIT_H

#include "core/marks.h"
#include "core/primfix.h"
#include "edit/dragmove.h"
#include "edit/drawtools.h"
#include "edit/echo.h"
#include "edit/gesture.h"
#include "edit/grouppick.h"
#include "edit/palette.h"
#include "edit/pixelimage.h"
#include "edit/pointer.h"
#include "edit/readout.h"
#include "edit/rotatemode.h"
#include "edit/selectcmds.h"
#include "edit/tools.h"
#include "edit/viewwin.h"
#include "edit/windowmessages.h"
#include "gfx.h"

typedef void (*ToolHandler)(GFX* gfx, int phase);
// Handlers by tool code; tools above 13 use entry 14. The text tools' rows are the text
// floor's (pages/texttools.h), which fills them when the library is loaded; an empty row does
// nothing.
extern ToolHandler doFunc[15];
void doPoint(GFX* gfx, int phase);
void doPoly(GFX* gfx, int how);
void shearMarked(GFX* gfx, int phase);
int getHandleType(GFX* gfx);
// A new thing of the type with the tool's attributes, numbered and kept as the newest.
GE_EXPORT thing* makePrim(GFX* gfx, int type);
// A new text box at the context's text point; it becomes the active text.
thing* makeTextBox(GFX* gfx);

// The edit functions the pointer tool loads for a gesture (phase 1 press, 2 move, 0 release):
// things, guides, arc ends, vertices, segments and control points (text, the slide sorter and
// the outline view are geDragRows).
void editPart(GFX* gfx, int phase);
void shapeHGuide(GFX* gfx, int phase);
void shapeVGuide(GFX* gfx, int phase);
void shapeEll(GFX* gfx, int phase);
void shapeVertex(GFX* gfx, int phase);
void shapeSeg(GFX* gfx, int phase);
void shapeCtl(GFX* gfx, int phase);
// Click actions: a thing's macro callback (kind 1 single, 2 double click) and opening an
// inset's document in its application.
int geRunCallback(GFX* gfx, Callback* cb, const GPoint* end, const GPoint* start, int id, int kind);
void doInsetDoubleClick(GFX* gfx, thing* inset);

// A thing's macro callback for a gesture (0 drag, 1 single, 2 double click): 1 when a macro was
// started. Opening a placeholder by its kind on a double click.
int doCallback(GFX* gfx, thing* t, int gesture);
void doTemplateDoubleClick(GFX* gfx, thing* placeholder);
// The codes of the arrange commands.
enum AlignCode {
    AL_LEFT = 0,
    AL_HCENTER = 1,
    AL_RIGHT = 2,
    AL_TOP = 3,
    AL_VCENTER = 4,
    AL_BOTTOM = 5,
    AL_SAME_WIDTH = 6,
    AL_SAME_HEIGHT = 7,
    AL_WIDTH_TO_HEIGHT = 8,
    AL_HEIGHT_TO_WIDTH = 9,
    AL_FLIP_H = 10,
    AL_FLIP_V = 11,
    AL_SHRINK = 12,
    AL_GROW = 13,
    AL_SPREAD_H_CENTRES = 14,
    AL_SPREAD_V_CENTRES = 15,
    AL_SPREAD_H_GAPS = 16,
    AL_SPREAD_V_GAPS = 17,
    AL_ABUT_H = 18,
    AL_ABUT_V = 19,
    AL_MOVE = 20,
    AL_SCALE = 21,
    AL_ROTATE = 22,
};

// The arrange commands on the marked things (AlignCode 0 to 22), with an undo step and a
// redraw when asked; and the blend of two shapes into a group of steps polylines.
void new_align(GFX* gfx, int code, int recordUndo, int redraw);
void lerp(GFX* gfx, int steps, thing* first, thing* second);

// The unit direction of the path at a running length along it (1, 0 past its end).
void findAngleAtOffset(GFX* gfx, int len, const Path* path, double* cosine, double* sine);

// Connector lines: the ends of the page's attached lines follow the connection points whose
// numbers the thing carries (t_modify_lines), or point k alone (t_modify_line).
void t_modify_lines(GFX* gfx, thing* t);
void t_modify_line(GFX* gfx, thing* line, int k);

// Clicks on things that a gesture hands on when the button comes up without a drag.
void doSingleClick(GFX* gfx);
void doDoubleClick(GFX* gfx);

// Callback texts: the text with blanks written as backslash, underscore and backslashes
// doubled (a new block of the task; none gives an empty text); and starting a macro by name as
// a task of its own, the calling task's context put back afterwards.
char* encodeCallbackString(GFX* gfx, const char* s);
void grStartMacroByName(GFX* gfx, const char* name, const char* args);

// Links and embedded objects: display names of entry n (1-based) into a buffer of
// DOCLINK_PATH_SIZE bytes; finding an entry by name (kind 0 either list, 1 links, 2 embedded
// objects; 1 when found); a temporary file name for a document type into a buffer of
// KV_PATH_SIZE bytes (non-zero when made); turning link i into a new embedded object (0, or the
// host's error; every reference to the link follows it); converting link i where a thing, a
// sound record (three words) or a page uses it first (1 when converted).
void g_create_link_name(GFX* gfx, int n, char* buffer);
void g_create_embed_name(GFX* gfx, int n, char* buffer);
void g_create_cart_name(GFX* gfx, int n, char* buffer);
int gParseInsetName(GFX* gfx, const char* name, int* kind, int* index);
int gMakeInsetTempFile(GFX* gfx, int docType, char* buffer);
int grConvertLinkToEmbed(GFX* gfx, int i, int* newIndex);
int tEmbedLink(GFX* gfx, thing* t, int i);
int gCheckAudioForLinks(GFX* gfx, int32_t* sound, int i);
int gCheckPageAudioForLinks(GFX* gfx, page* pg, int i);
int gPageEmbedLink(GFX* gfx, page* pg, int i);
// The host's links dialog, bound by name (kv/doclinks.h has the record and its release).
struct DocLinksInfo;
GE_EXPORT DocLinksInfo* GrGetDocLinksInfo(GFX* gfx);
GE_EXPORT int GrSetDocLinksInfo(GFX* gfx, DocLinksInfo* info);
GE_EXPORT int GrLocalizeDocLinks(GFX* gfx);

// Opening a clip-art placeholder's content in its application, or turning it into an
// embedded-object inset first; the macros that fill an empty object, table or chart
// placeholder.
void doClipartDoubleClick(GFX* gfx, thing* placeholder);
void doConvertToInset(GFX* gfx, thing* placeholder);
void geCreateObject(GFX* gfx, thing* placeholder);
void geCreateTable(GFX* gfx, thing* placeholder);
void makeTemplateChart(GFX* gfx, thing* placeholder);
// Draws and selects the newest thing (erase 1: its ghost is taken away first).
void showPrim(GFX* gfx, int erase);

// Puts a shape into point editing: redrawn at once as a ghost of itself, its points to drag.
void grEnterPointEdit(GFX* gfx, thing* t);

// The drag functions of the pages floor, which fills them when the library is loaded: a text's
// own handle in the page views and in the outline, and any other press in the slide sorter and
// in the outline view (reordering pages). An empty row drags nothing.
struct GeDragRows {
    EditFunc text;
    EditFunc outlineText;
    EditFunc sorter;
    EditFunc outline;
};
extern GeDragRows geDragRows;

#endif
