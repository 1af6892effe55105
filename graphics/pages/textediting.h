// Editing a text: the cursor, the selection and moves through the text, opening, following and
// closing an edit, typing and deleting, bullet levels and paragraph units, text boxes around
// editing, and text laid along a path. The ordinary edited text is the context's TextEdit; the
// outline view's twins are the outline code's.
#ifndef GRAPHICS_PAGES_TEXTEDITING_H
#define GRAPHICS_PAGES_TEXTEDITING_H

#include "gfx.h"
#include "kv/textengine.h"

// ---- document points and window points around an edit
// A zoom of 0 or less reads as one to one (1000).
inline int zoomOr1000(int z) {
    return z > 0 ? z : GE_ZOOM_ONE;
}
inline int toWinX(GFX* gfx, int x) {
    return static_cast<int>((static_cast<double>(x) - gfx->scrollX) * zoomOr1000(gfx->zoomX) /
                                double{GE_ZOOM_ONE} +
                            gfx->winRect.x0);
}
inline int toWinY(GFX* gfx, int y) {
    return static_cast<int>((static_cast<double>(y) - gfx->scrollY) * zoomOr1000(gfx->zoomY) /
                                double{GE_ZOOM_ONE} +
                            gfx->winRect.y0);
}
inline int toDocX(GFX* gfx, int x) {
    return static_cast<int>((static_cast<double>(x) - gfx->winRect.x0) * double{GE_ZOOM_ONE} /
                                zoomOr1000(gfx->zoomX) +
                            gfx->scrollX);
}
inline int toDocY(GFX* gfx, int y) {
    return static_cast<int>((static_cast<double>(y) - gfx->winRect.y0) * double{GE_ZOOM_ONE} /
                                zoomOr1000(gfx->zoomY) +
                            gfx->scrollY);
}

// ---- cursor, selection and navigation
// Direction codes of geMoveTextCursor; any other value moves right.
enum TextMove { TM_DOWN = 0, TM_LEFT = 1, TM_UP = 2, TM_RIGHT = 3 };

void geSetCursorPos(GFX* gfx, int index, int end);
int tTextAtPos(GFX* gfx, const GPoint* p, thing* t);
int tTempAtPos(GFX* gfx, const GPoint* p, thing* t);
void geLiftTextCursor(GFX* gfx);
void geHiliteText(GFX* gfx, TextEdit* te, int start, int count);
// 0 when no text is active; else 1 (the range is clamped to the text).
int geSelectChars(GFX* gfx, int start, int count);
void grGetTextScroll(GFX* gfx, thing* t, int* dx, int* dy);
int geMoveTextCursor(GFX* gfx, int direction);
void geTextJump(GFX* gfx, int code);

// ---- the editing life cycle
thing* textEditThing(GFX* gfx, thing* t, int start, int end, int undo);
// Exported services without a caller in the library: the host finds them by their symbol.
GE_EXPORT int geSuspendTextEdit(GFX* gfx, GPoint* out);
GE_EXPORT void geRestartTextEdit(GFX* gfx, const GPoint* point);
void updateTextEditBounder(GFX* gfx, thing* t, int winPlace);

// ---- typing and deleting (end indices are inclusive)
void geInsertTextChar(GFX* gfx, int ch);
void insertTextChar(GFX* gfx, int ch);
void tInsertReturn(GFX* gfx, int up);
void tInsertTab(GFX* gfx, int flag);
int geDelChars(GFX* gfx, int* start, int* end);
void adjustDeleteIndices(GFX* gfx, int* start, int* end);
void deleteTextChars(GFX* gfx, int start, int end);
void geDeleteTextKey(GFX* gfx, int kind);
// The level style of a placeholder's paragraph (none for other kinds or levels above 4); for a
// numbered list a copy with the paragraph's digit, which the caller frees (*owned set).
Attr* geLevelStyle(GFX* gfx, thing* placeholder, int level, int paraNumber, bool* owned);

// ---- bullet levels and paragraph units
int grSetBulletLevel(GFX* gfx, int promote);
int grGetParaIndex(GFX* gfx, TextEdit* te, int index);
int tGetParaLevels(GFX* gfx, thing* t, const BuildSettings* build);
void grGetParagraphBounderies(GFX* gfx, TextEdit* te, int n, int depth, int* start, int* end);
// Exported services without a caller in the library: the host finds them by their symbol.
GE_EXPORT void grGetNextParagraph(GFX* gfx, TextEdit* te, int* ps, int* pe, int* deep, int* counter,
                                  int depth);
GE_EXPORT int grGetNumOfBulletLevel(GFX* gfx, thing* box);

// ---- text boxes
thing* atText(GFX* gfx, const GPoint* p);
void textLoc(GFX* gfx, thing* t);
void createNewTxtbox(GFX* gfx, int tool, const GRect* r);
void geApplyTypeAttr(GFX* gfx);
CmapEntry* grGetTextEraseColor(GFX* gfx, int* index);
void geStartTextEdit(GFX* gfx, thing* t, TextEdit* te);
thing* tCreateTextbox(GFX* gfx, int x, int y, int wrap, int height, const char* s, const Attr* a);
void tRemeasureTextbox(GFX* gfx, int x, int y, int wrap, int height, thing* box);
thing* tCreateTextGalley(GFX* gfx, const char* s, const Attr* a);
void geSetTextPosition(GFX* gfx, thing* box, TextEdit* te);
int geGetTextWid(GFX* gfx, TextEdit* te);

// ---- text fitted to a path
void fit_text_to_path(GFX* gfx, thing* box, const Path* path);

// ---- the outline's twins (the outline code's)
void geSetOCursorPos(GFX* gfx, int index, int end);
int geSelectOChars(GFX* gfx, int start, int count);
int geMoveOTextCursor(GFX* gfx, int direction);
void geOTextJump(GFX* gfx, int code);
void insertOTextChar(GFX* gfx, int ch);
void geDeleteOTextKey(GFX* gfx, int kind);
void geStartOTextEdit(GFX* gfx, thing* t, OTextEdit* te);
void snapshotOTextEdit(GFX* gfx, OTextEdit* te, thing* t, int record);
int tInsertOutlineTab(GFX* gfx, int promote);
void geDrawOText(GFX* gfx, OTextEdit* te);
void geGetOCursorPos(GFX* gfx, OTextEdit* te, int pos, GPoint* out);
// 1 when the line of index is in view; else the view scrolls to put it at the top and gives 0.
int gCheckOutlineScroll(GFX* gfx, int index);
void geDispOTx(GFX* gfx, OTextEdit* te);
int geODelChars(GFX* gfx, int* start, int* end, int undo);
void deleteOTextChars(GFX* gfx, int start, int end);
void geUpdateOutline(GFX* gfx, int cursor, int end, int apply);
void geApplyOTypeAttr(GFX* gfx);

#endif
