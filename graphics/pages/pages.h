// What pages, text and presentations offer the other subsystems: text editing and the
// attributes of text ranges, the outline, page lists, pages, masters and colour schemes.
#ifndef GRAPHICS_PAGES_PAGES_H
#define GRAPHICS_PAGES_PAGES_H

#include <time.h>

#include "core/hdrftrimport.h"
#include "core/outlinehilite.h"
#include "core/textbounds.h"
#include "gfx.h"
#include "kv/data.h"
#include "kv/textengine.h"
#include "pages/buildlist.h"
#include "pages/docimport.h"
#include "pages/hdrftrtext.h"
#include "pages/insets.h"
#include "pages/keymessage.h"
#include "pages/layers.h"
#include "pages/outline.h"
#include "pages/pagecopy.h"
#include "pages/pagelist.h"
#include "pages/pagerecord.h"
#include "pages/pagerescale.h"
#include "pages/pageundo.h"
#include "pages/placeholders.h"
#include "pages/readbuffer.h"
#include "pages/schemesapply.h"
#include "pages/sorter.h"
#include "pages/sorterpaste.h"
#include "pages/templates.h"
#include "pages/textcommit.h"
#include "pages/textmouse.h"
#include "pages/textthings.h"
#include "pages/texttools.h"

thing* terminateTextEdit(GFX* gfx);
void geSetTextMousePos(GFX* gfx);

// Recomputes stale text extents.
void gRecomputeTextExtents(GFX* gfx);

void geSetOCharAttr(GFX* gfx, OTextEdit* te, int start, int end, Attr* set);
void geSetOParaAttr(GFX* gfx, OTextEdit* te, int start, int end, Attr* set, int a, int b);

// Highlight and cursor of the text and the outline.
void geLiftHilite(GFX* gfx);
void geDrawTextCursor(GFX* gfx, TextEditRec* rec, int flag);
void geDrawOTextCursor(GFX* gfx, TextEditRec* rec, int flag);

// The outline.
int geOutlineSetAttr(GFX* gfx, Attr* set, int start, int end, int count);
void OutlineSnapshot(GFX* gfx, OTextEdit* te, thing* t);
void grOResetLineSpace(GFX* gfx, OTextEdit* te);
void grOutlinePageDraw(GFX* gfx);

void grUpdatePagelist(GFX* gfx);
// Rebuilds the sorter and outline page lists.
void grLoadPagelist(GFX* gfx);

// Called by the undo and selection commands.
void tSetHidden(GFX* gfx, thing* t, int hidden);
// count characters of the outline text from charPos into out (count + 1 characters, the last 0).
void geOutlineTextChars(GFX* gfx, int charPos, int count, uint16_t* out);

// The document point of a text edit's character position.
void geGetCursorPos(GFX* gfx, TextEdit* te, int pos, GPoint* out);
// Header and footer strings take the scheme's Color02.
void grSetHdrFtrTemplateScheme(GFX* gfx, HdrFtrPage* sets, ColorScheme* scheme);

// The active text's edit saved back into its thing, and a text thing redrawn with its edit
// when it is the active text.
void geSnapshotTextEdit(GFX* gfx, int flag);
void tDrawNewText(GFX* gfx, thing* t);

// Text editing started at a page point, and the edited text following a scroll or a zoom
// (device and document shifts).
void initTextEdit(GFX* gfx, const GPoint* point);
int geShiftTextEdit(GFX* gfx, int deviceDx, int deviceDy, int dx, int dy);
int geZoomTextEdit(GFX* gfx, int oldZoomX, int oldZoomY, int zoomX, int zoomY, int deviceDx, int deviceDy,
                   int dx, int dy);

// The page's header and footer (the printing flag chooses the paper's span), a page of this
// document or another application's object rendered into an inset, and the active text
// edit's bounder following a committed text box.
void drawPageHdrFtr(GFX* gfx, int pageIndex, int pageCount, int printing);
void updateTextEditBounder(GFX* gfx, thing* t, int a);

// Typing a character at the text point, a new bounded text box of a kind in a box (it becomes
// the active text), and opening a text thing for editing.

// Highlights the outline view's marker of a page or of an outline segment (by index).

// Text editing: cursor, selection, typing, the editing life cycle (pages/textediting.h).
#include "pages/textediting.h"

// The text cursor taken away, a range's highlight toggled, and the cursor and selection set
// (first .. end) on the text or the outline.
void geSetOCursorPos(GFX* gfx, int first, int end);

// Rebuilds the outline display after the pages changed under it.
void gReInitOutlineInfo(GFX* gfx);

// An inset pasted from the selection's transfer value becomes a linked or embedded inset
// thing: 0, 1 for a malformed value or a refused entry, or an error code of the file system.
int grCreateInsetFromPaste(DataPtr value, GFX* gfx);

// Printing into the host's print stream (pages/printing.h).
#include "pages/printing.h"

// Fills core's rows by which a thing's new attributes reach its text.
void geInstallTextAttrRows();
// Fills core's rows of the text edit in progress (core/texteditrows.h) and the renderer's rows
// of text drawing (render/textrows.h).
void geInstallTextEditRows();
void geInstallTextDrawRows();
#endif
