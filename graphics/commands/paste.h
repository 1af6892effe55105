// The paste side of transfers inside the commands folder: data of another window, or of the
// editor's own copy, read from the file a transfer request names and put into the document as
// things, pages, outline text, text or a table of text boxes.
#ifndef GRAPHICS_COMMANDS_PASTE_H
#define GRAPHICS_COMMANDS_PASTE_H

#include "gfx.h"
#include "kv/data.h"
#include "kv/docs.h"
#include "kv/xfer.h"

// The request's file opened in its directory record (none for an unknown directory or a name
// that is not terminated), and a whole open file read into a terminated block of the context
// (none for a length the host cannot tell, one above geMaxPasteBytes, or a read that comes up
// short of it). A file above the bound read for a paste rings the bell and says why; one read
// to answer another program's request does not.
enum { geMaxPasteBytes = 64 << 20 };
KvFileObj* geOpenXferFile(const XferRequest* req, const char* mode);
char* geReadWholeFile(GFX* gfx, KvFileObj* file, long* length, bool pasting = true);
// The bell, and the status line's reason, for a paste above geMaxPasteBytes (kept by xPaste).
void geRefuseLargePaste(GFX* gfx);
// The request's file read as a macro data value into *value (none when it does not read or
// convert); false, with the file error reported, when the file does not open.
bool geReadXferValue(GFX* gfx, const XferRequest* req, DataPtr* value);
// The ribbon, palette and colour dialogs shown again after a paste brought its colours in.
void geRefreshAfterMerge(GFX* gfx);

// Plain text: into the edited text, the outline, or new text boxes one per line.
void asciiPaste(GFX* gfx, const XferRequest* req);
thing* asciiMakeText(GFX* gfx, const char* chars, int count, int* yOffset);
thing* asciiMakeTextBox(GFX* gfx, const Attr* attrs, const char* chars, int count);
void asciiOutlinePaste(GFX* gfx, const XferRequest* req);
// The text boxes of a pasted document into the edited text, and into the outline.
void geXferInsertText(GFX* gfx, GFX* source, thing* box);
// Fills core's row by which a merge into the edited text reaches the paste of text.
void geInstallPasteRows();
void geXferInsertToField(GFX* gfx, thing* box, int indented);
void geXferInsertToString(GFX* gfx, thing* box, int indented);
void gOInsertTextStrings(GFX* gfx, GFX* source, thing* box);

// A macro table value as one group of bounded text boxes and grid lines.
void qdPaste(GFX* gfx, const XferRequest* req, int centre);
int ge_paste_qd(GFX* gfx, int centre, DataPtr value);
void qdMakeText(GFX* gfx, thing* group, const Attr* attrs, const char* text, int x, int y, int width,
                int height);
// The same for a text of len bytes that need not end in a NUL.
void qdMakeTextN(GFX* gfx, thing* group, const Attr* attrs, const char* text, long len, int x, int y,
                 int width, int height);
void qdMakeLine(GFX* gfx, thing* group, int x0, int y0, int x1, int y1);
void qdMakeBorder(GFX* gfx, thing* table, int heading, int rows, int columns, int x0, int y0,
                  const int* widths, int rowHeight);

// Graphics documents, pages and insets.
void slideSortXPaster(GFX* gfx, int atom, int place);
void OutlineXPaster(GFX* gfx, int atom, int place);
void nativePaste(GFX* gfx, const XferRequest* req, int place);
void slidePaste(GFX* gfx, const XferRequest* req, int place);
void OutlinePaste(GFX* gfx, const XferRequest* req, int place);
void insetPaste(GFX* gfx, const XferRequest* req);
void xferInGE(GFX* gfx, KvFileObj* file, int place);
void slideMergeGE(GFX* gfx, GFX* scratch);
void OutlineMergeGE(GFX* gfx, GFX* scratch);
void mergeOutlineText(GFX* gfx, GFX* scratch);
int isa_valid_xin_type(GFX* gfx, XferTarget target);

#endif
