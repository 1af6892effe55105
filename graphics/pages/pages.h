// What pages, text and presentations offer the other subsystems: text editing and the
// attributes of text ranges, the outline, page lists, pages, masters and colour schemes.
// Until these land they are the stand-ins of pages/pending.cpp.
#ifndef GRAPHICS_PAGES_PAGES_H
#define GRAPHICS_PAGES_PAGES_H

#include <time.h>

#include "gfx.h"
#include "kv/textengine.h"

// The text being edited, and its end.
thing* geGetActiveText(GFX* gfx);
thing* terminateTextEdit(GFX* gfx);
int tIsActive(GFX* gfx, thing* t);
int tNotMovable(GFX* gfx, thing* t);
int tNotSelectable(GFX* gfx, thing* t);
void geSetTextMousePos(GFX* gfx);

// Text edits of a thing: set up, measured bounders, snapshots and instantiation.
void tInitTextEdit(GFX* gfx, thing* t, TextEdit* te, int a, int b);
void snapshotTextBounder(GFX* gfx, TextEdit* te, thing* t);
// The overall bounder of a text edit; none or an error text.
char* geGetTextBounder(TextEdit* te, int a, int b, KvtRect* r);
void snapshotTextEdit(GFX* gfx, TextEdit* te, thing* t, int flag);
void gInstantiateTxt(GFX* gfx, thing* t, TextEdit* te, int a, int b, int c);
void geApplyTextDefAttrs(GFX* gfx, Attr* typing, TextEdit* te, int flag);
// Recomputes stale text extents.
void gRecomputeTextExtents(GFX* gfx);

// Attributes of text ranges, line heights and paragraph bounds.
void geGetCharAttr(GFX* gfx, TextEdit* te, int start, int end, Attr* set);
void geGetOCharAttr(GFX* gfx, OTextEdit* te, int start, int end, Attr* set);
int geGetLineHeight(GFX* gfx, TextEdit* te);
int geGetMaxLineHeight(GFX* gfx, TextEdit* te);
void geSetCharAttr(GFX* gfx, TextEdit* te, int start, int end, Attr* set);
void geSetOCharAttr(GFX* gfx, OTextEdit* te, int start, int end, Attr* set);
void geSetParaAttr(GFX* gfx, TextEdit* te, int start, int end, Attr* set, int flag);
void geSetOParaAttr(GFX* gfx, OTextEdit* te, int start, int end, Attr* set, int a, int b);
void geSetFieldAttr(GFX* gfx, TextEdit* te, Attr* set);
void grGetParagraphIndices(GFX* gfx, TextEdit* te, int index, int* start, int* end);

// Highlight and cursor of the text and the outline.
void geLiftHilite(GFX* gfx);
void geLiftOHilite(GFX* gfx);
void geLiftOTextCursor(GFX* gfx);
void geDrawTextCursor(GFX* gfx, TextEditRec* rec, int flag);
void geDrawOTextCursor(GFX* gfx, TextEditRec* rec, int flag);

// The outline.
void geOutlineSetAttr(GFX* gfx, Attr* set, int start, int end, int length);
void OutlineSnapshot(GFX* gfx, OTextEdit* te, thing* t);
void grOResetLineSpace(GFX* gfx, OTextEdit* te);
void grOutlinePageDraw(GFX* gfx);

// Pages and page lists.
int gAppendPage(GFX* gfx);
void gResetPage(GFX* gfx);
void grUpdatePagelist(GFX* gfx);
// Rebuilds the sorter and outline page lists.
void grLoadPagelist(GFX* gfx);

// Masters: blank presentation masters, and the target taking (or merging) the source's.
int grCreateTemplate(GFX* gfx);
int grLoadTemplate(GFX* source, GFX* target);
int grMergeTemplate(GFX* source, GFX* target);

// Colour schemes: the scheme in force on the current page and the names of its slots.
ColorScheme* getColorScheme(GFX* gfx);
int get_scheme_name(GFX* gfx, int map, ColorScheme* scheme, int color, int* entry, int* ordinal);
int getColorIndexFromName(GFX* gfx, ColorScheme* scheme, const char* name, int* index);
int getIndexFromColorIndex(GFX* gfx, ColorScheme* scheme, int color);
void name_from_scheme(GFX* gfx, int position, char* buf);
int* get_color_info_from_scheme(GFX* gfx, ColorScheme* scheme, int* count);

// Modification time of a file (an edited fill bitmap); 0 when there is none.
time_t get_last_mod_time(GFX* gfx, const char* path);

// Called by the undo and selection commands.
void tSetHidden(GFX* gfx, thing* t, int hidden);
// dst := a deep copy of page src whose things keep naming the document's tables.
void geCopyPage(GFX* gfx, page* src, page* dst);
// count characters of the outline text from charPos into out (count + 1 characters, the last 0).
void geOutlineTextChars(GFX* gfx, int charPos, int count, uint16_t* out);

// Text editing started at a page point, and the edited text following a scroll or a zoom
// (device and document shifts).
void initTextEdit(GFX* gfx, const GPoint* point);
void geShiftTextEdit(GFX* gfx, int deviceDx, int deviceDy, int dx, int dy);
void geZoomTextEdit(GFX* gfx, int oldZoomX, int oldZoomY, int zoomX, int zoomY, int deviceDx, int deviceDy, int dx,
                    int dy);

// Calls of the other subsystems into this one, until it lands.
void geSnapshotTextEdit(GFX* gfx, int flag);
void tDrawNewText(GFX* gfx, thing* t);
void tInitTextAttrs(GFX* gfx, thing* textbox, TextEdit* rec, int black);
void tInitTextBounder(GFX* gfx, thing* textbox, TextEdit* rec, int flag);
void geDispTx(GFX* gfx, TextEdit* rec);
void geDrawString(GFX* gfx, const int* pt, const char* text, int length, const Attr* state, int black);

#endif
