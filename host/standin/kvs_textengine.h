// Test controls of the stand-in text engine: what a character position reports when a test sets
// it, the field transform and alignment of a record the engine has not seen, forced error texts,
// and read-back of a record's layout.
#ifndef KVS_TEXTENGINE_H
#define KVS_TEXTENGINE_H

#include <string>
#include <utility>
#include <vector>

#include "kv/textengine.h"

namespace kvs {

// What kvtAttAtPos and kvtAttAtPosI report at every position of any record.
struct CharAttrs {
    unsigned flags = 0;
    std::string font = "Times";
    int bold = 0, italic = 0, size = 180000, ruling = 0;
    int vOffset = 0, hOffset = 0, angle = 0, hScale = 10000, shear = 0;
    const void* pathAttr = nullptr;
    bool hasPara = false;
    int para[6] = {};
    bool hasBullet = false;
    int bullet[12] = {};
};
void setCharAttrs(const CharAttrs& a);
// Number of kvtAttAtPos(I) calls since the last reset, and the position last asked.
int attAtPosCalls();
int lastAttAtPos();
// The start and count of the last kvtHiliteText(I) call as the caller made it, before the engine
// holds the range to the text; -1 and -1 before any.
void lastHighlight(int* at, int* count);

// The field transform (angle, horizontal and vertical scale, shear) and alignment reported.
void setFieldTransform(int angle, int hScale, int vScale, int shear);
void setAlignment(int code);

// constructForPrint(I) returns a copy of this text from now on; empty: no error.
void setConstructForPrintError(const std::string& text);
int constructForPrintCalls();
// getOverallBounder returns a copy of this text from now on; empty: no error.
void setBounderError(const std::string& text);

// The export table the engine finds kvtNeedBullet in (kvmain sets it from the loaded library);
// without one it looks up GEGetExportTable in the process.
void setTextEngineExports(const KvExportEntry* table);
// dispTx calls since the last reset.
int textDisplayCalls();
// Lines dispTx sent to a window since the last reset: a line it finds there as it would draw it
// is not sent again.
int textLinesSent();
// Of those, the lines of which only the part from the first change on was drawn again.
int textTailsSent();
// Of those, the tails put as one image through memory shared with the X server.
int textTailsPut();
// The record's layout table (laid out first) and its number of lines.
const KvtLayoutEntry* layoutTable(TextEdit* r, int* count);
int layoutLines(TextEdit* r);
// The face the engine finds for a font name, weight, slant and pixel size: its family and
// style, "Nimbus Sans Bold".
std::string fontNameOf(const char* name, int bold, int italic, int pixels);

// The text whose cursor the window with this id showed last, while it is being edited: its
// characters and its lines as laid out, [start, end) each. False when the window shows no
// text's cursor.
struct CursorText {
    std::vector<unsigned short> text;
    std::vector<std::pair<int, int>> lines;
};
bool textOfCursor(int winId, CursorText* out);

// Shows the cursor shown last again, on its window, at its text's cursor as it is now: the
// window does so as it shows its picture after input while a text is being edited, so that a
// change that took the cursor away and did not draw it again (a drag's highlight, a list's
// level style on Return or Tab) leaves it where the text's cursor is.
void showTextCursorAgain();

// The plain record behind an outline record (made on first use), or null for none.
TextEdit* outlinePlain(OTextEdit* r);

}  // namespace kvs

#endif
