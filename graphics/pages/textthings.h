// Text things: a text box (type 1) holds its text as text things (type 3), one per run of equal
// attributes. This header declares the loading of a box into the host's text engine, the
// mapping between Attr words and the engine's run records, the snapshot that saves a record
// back into a box, bullets and paragraph queries, attributes of edited text, the converter's
// text services, and drawing and measuring strings.
#ifndef GRAPHICS_PAGES_TEXTTHINGS_H
#define GRAPHICS_PAGES_TEXTTHINGS_H

#include <stdint.h>

#include "core/textbounder.h"
#include "core/textread.h"
#include "gfx.h"
#include "kv/textengine.h"

// ---- strings (16-bit characters; 8-bit strings widen byte by byte)
int gStrToTXStr(const char* src, uint16_t* dst, int count);
int gTxStrToStr(const uint16_t* src, char* dst, int count);
uint16_t* tx_strcpy_no_newlines(uint16_t* dst, uint16_t* src);
int geInsertNewline(GFX* gfx, thing* t, int refuseIfLeading);

// ---- loading a text box into a record
void tInitTextEdit(GFX* gfx, thing* box, TextEdit* te, int zoom, int fgPixel);
void cvtInitTextEdit(GFX* gfx, thing* box, TextEdit* te, int zoom, int fgPixel, int winPlace);
void gInstantiateTxt(GFX* gfx, thing* box, TextEdit* te, int zoom, int fgPixel, int winPlace);
void tInitTextAttrs(GFX* gfx, thing* box, TextEdit* te, int fgPixel);
void tInsTextChars(GFX* gfx, thing* box, TextEdit* te, int fgPixel);
void tInitTextBounder(GFX* gfx, thing* box, TextEdit* te, int winPlace);
void geApplyTextDefAttrs(GFX* gfx, Attr* src, TextEdit* te, int para);
void geApplyTextSubAttrs(GFX* gfx, thing* t, TextEdit* te, int start, int length, int para, int fgPixel);
void geApplyTextStrAttrs(GFX* gfx, thing* t, TextEdit* te, int start, int length, int fgPixel);
void geApplyTextNoIndentAttrs(GFX* gfx, thing* t, TextEdit* te, int start, int length, int fgPixel);
// The same with an Attr alone (strings drawn without a thing).
void geApplyAttrSubAttrs(GFX* gfx, const Attr* a, TextEdit* te, int start, int length, int para, int fgPixel);
void geSetTextDefAttrs(GFX* gfx, const Attr* a, TextAttrs* ta, unsigned* mask, int para, PID task);
void geSetTextStrAttrs(GFX* gfx, const Attr* a, TextAttrs* ta, unsigned* mask, int para, int fgPixel,
                       PID task);
// Frees what the set calls above allocated into ta: fill copy, indent, bullet and its Attr copy.
void geFreeTextAttrsCopies(GFX* gfx, TextAttrs* ta);
void geApplyBounder(GFX* gfx, TextEdit* te, thing* box, const KvtBounder* b);
void geApplyLineHeight(GFX* gfx, TextEdit* te, thing* box);
void geApplyFieldTransform(GFX* gfx, TextEdit* te, thing* box);
void geApplyAlignment(GFX* gfx, TextEdit* te, thing* box);

// ---- saving a record back and measuring
void snapshotTextEdit(GFX* gfx, TextEdit* te, thing* box, int record);
void snapshotSaveAttrs(GFX* gfx, TextEdit* te, thing* box, const uint16_t* chars, int count);
void snapshotTextBounder(GFX* gfx, TextEdit* te, thing* box);
void geZoomTextBounder(GFX* gfx, TextEdit* te, KvtRect* r);

// ---- bullets and paragraph queries
void geSetBulletAttr(GFX* gfx, const Attr* a, TextAttrs* ta, unsigned* mask, PID task);
int kvtNeedBullet(TextEdit* te, TextBullet* b, int index);
void kvtBulletSize(KvtParagraph* para, int* x, int* y, int* w, int* h);
int kvtBulletDraw(KvtParagraph* para, const void* colour, KvtPoint* at, int useColour, int fgPixel);
char* geCreateBullet(GFX* gfx, const int* pt, const uint16_t* chars, int count, const Attr* a, TextEdit* te,
                     int fgPixel);
void geSizeString(GFX* gfx, const int* pt, const uint16_t* chars, int count, const Attr* a, GRect* out,
                  TextEdit* te, int fgPixel);
void geDrawBulletString(GFX* gfx, TextBullet* b, const int* pt, const Attr* a, int fgPixel);
void grGetParagraphIndices(GFX* gfx, TextEdit* te, int index, int* start, int* end);
int grGetNumberofBullets(GFX* gfx, TextEdit* te, int index, int limit);
int grGetNumOfParagraphs(GFX* gfx, TextEdit* te, int from, int to, int level, int* lastEnd);
Attr* grGetTabAttr(GFX* gfx, int level);
int tGetParaIndices(GFX* gfx, thing* box, int index, thing** startThing, thing** endThing, int* startIndex,
                    int* endIndex);
// A bullet record made from the Attr's paragraph words (or the defaults) in task memory.
TextBullet* geMakeBullet(GFX* gfx, const Attr* a, PID task);
void geFreeBullet(TextBullet* b);

// ---- attributes of edited text
void geSetCharAttr(GFX* gfx, TextEdit* te, int start, int end, Attr* a);
int geSetIndentAttr(GFX* gfx, TextEdit* te, int start, int end, Attr* a);
void geSetParaAttr(GFX* gfx, TextEdit* te, int start, int end, Attr* a, int derive);
void geSetFieldAttr(GFX* gfx, TextEdit* te, Attr* a);
TextEdit* geCreateTx(GFX* gfx, thing* t, const int* pt);

// ---- the converter's text services (the state record is the converter's)
struct CvtState;
int CvtText(GFX* gfx, CvtState* st, const int* pt, int fontRef, int size, int bold, int italic, int vAlign,
            int hAlign, int length, const char* s);
thing* CvtAttrText(GFX* gfx, CvtState* st, const int* pt, Attr* a, int length, const char* s, int noPaint,
                   int wrap);
thing* CvtTextWithPntSize(GFX* gfx, CvtState* st, const int* pt, Attr* a, int length, const char* s,
                          int noPaint, int wrap);
thing* CvtCreateTextObject(GFX* gfx, CvtState* st, const int* pt, Attr* a, int length, const char* s,
                           int noPaint, int wrap);
thing* cvtInsertNewLines(GFX* gfx, thing* box);
int getTextInfo(GFX* gfx, thing* box, int* corner, int* offset);
void addStrToTextBox(GFX* gfx, thing* box, thing* t, int index);

// ---- strings drawn and text boxes measured
char* geCreateTxt(GFX* gfx, const int* pt, const uint16_t* chars, int count, const Attr* a, TextEdit* te,
                  int fgPixel);
void geDrawString(GFX* gfx, const int* pt, const uint16_t* chars, int count, const Attr* a, int fgPixel);
// The renderer's plain-text call passes 8-bit strings; they widen byte by byte.
void geDrawString(GFX* gfx, const int* pt, const char* text, int length, const Attr* a, int fgPixel);
void tGetTextRect(GFX* gfx, thing* box, GRect* rect);
int geDispTx(GFX* gfx, TextEdit* te);

#endif
