// The outline view of a presentation: the outline text record (loading, attributes, saving),
// the outline model (segments, the outline text, markers, the view page list and the hand-over
// of placeholder contents), the segment text and page operations, and the queries that map an
// outline position to its segment. Printing and the outline builtins use these as well.
#ifndef GRAPHICS_PAGES_OUTLINE_H
#define GRAPHICS_PAGES_OUTLINE_H

#include "core/outlinehilite.h"
#include "gfx.h"
#include "kv/textoutline.h"

// Outline state flags (OutlineState::flags).
enum : uint32_t {
    OL_REBUILT = 0x2,
    OL_REBUILD_PAGES = 0x4,
    OL_MAKE_MARKERS = 0x8,
    OL_MOVE_MARKERS = 0x10,
    OL_COLOUR = 0x20,
    OL_DEFAULT_FORMAT = 0x40,
    OL_DRAWING = 0x80,
};
// Segment flags (OutlineSeg::flags).
enum : uint32_t {
    OS_EXTRA_LF = 0x1,
    OS_COLLAPSED = 0x2,
    OS_SPARE = 0x4,
    OS_NOT_OWN = 0x8,
    OS_DELETED = 0x10,
};
// Marker kinds (inset data word 6, bits 6-8).
enum { OMARK_SLIDE_ICON = 4, OMARK_BODY = 5, OMARK_EXPAND = 6 };
// Thing flags: outline roles and the measured text box.
enum : uint32_t {
    OROLE_TITLE = 0x40000,
    OROLE_SECOND = 0x80000,
    OROLE_LIST = 0x100000,
    TEXTBOX_MEASURED = 0x10000000,
};

// ---- the outline text record
void tInitOTextEdit(GFX* gfx, thing* box, OTextEdit* te, int fgPixel);
void tInitOTextAttrs(GFX* gfx, thing* box, OTextEdit* te, int fgPixel);
void tInitOTextBounder(GFX* gfx, thing* box, OTextEdit* te, int window);
void geApplyOTextSubAttrs(GFX* gfx, thing* t, OTextEdit* te, int start, int length, int para, int fgPixel);
void geApplyOTextStrAttrs(GFX* gfx, thing* t, OTextEdit* te, int start, int length, int fgPixel);
GE_EXPORT void geApplyOTextNoIndentAttrs(GFX* gfx, thing* t, OTextEdit* te, int start, int length,
                                         int fgPixel);
void geApplyOTextDefAttrs(GFX* gfx, const Attr* src, OTextEdit* te, int para);
void geSetOutlineDefAtts(GFX* gfx);
GE_EXPORT void geTextToggleColorUse(GFX* gfx, OTextEdit* te);
void snapshotOTextEdit(GFX* gfx, OTextEdit* te, thing* box, int flag);
void OutlineSnapshot(GFX* gfx, OTextEdit* te, thing* box);
void OutlineSnapforXfer(GFX* gfx, OTextEdit* te, thing* box);
void snapshotOAttrs(GFX* gfx, OTextEdit* te, thing* box, const uint16_t* chars, int count, int fromEngine,
                    int markRoles);
void snapshotOTextBounder(GFX* gfx, OTextEdit* te, thing* box);
void expandOTextboxBounder(GFX* gfx, OTextEdit* te, thing* box, const GRect* in, GRect* out);
char* geGetOTextBounder(OTextEdit* te, int start, int end, KvtRect* out);

// ---- the outline model
void grLoadPagelist(GFX* gfx);
void grUpdatePagelist(GFX* gfx);
Pagelist* gCreateOutlinePagelist(GFX* gfx, int hadList);
void gCreateSegInfo(GFX* gfx, page* pages, int count);
void gCreateSegs(GFX* gfx, page* pages, int count);
void gCreateTxSegs(GFX* gfx);
void gResetOutlineInfo(GFX* gfx);
void gCreateOutlineMarkers(GFX* gfx, page* pages);
void geOutlinePageMarkers(GFX* gfx, page* pages);
void geOutlineSetMarkerPos(GFX* gfx);
int gUpdateOutlineMarkers(GFX* gfx);
void geInitOutlineTextEdit(GFX* gfx);
void grOResetLineSpace(GFX* gfx, OTextEdit* te);
void grOutlinePageInit(GFX* gfx);
void grOutlinePageUpdate(GFX* gfx);
void tCreateOutlineTextBox(GFX* gfx, OutlineSeg* seg);
// Where typing starts in the segment's placeholder and the placeholder's width; 0, 0, 0 when
// there is no master or no placeholder. An exported service without a caller in the library.
GE_EXPORT void grOutlineTextExtent(GFX* gfx, OutlineSeg* seg, int* x, int* y, int* width);
// The wrap width of the outline text for the current window and zoom (at least one character).
int geOutlineWrapWidth(GFX* gfx);

// ---- segment text and page operations
void resizeTextObject(GFX* gfx, thing* box);
void tOClean(GFX* gfx, thing* box);
int geDeleteNewLine(GFX* gfx, thing* t);
int delTabFromStr(GFX* gfx, thing* t);
int addTabToStr(GFX* gfx, thing* t);
int tGetTabCount(GFX* gfx, thing* t);
void gOutlineAddStrToTextBox(GFX* gfx, thing* box, thing* t, int index);
void tMeasureOTextBox(GFX* gfx, OutlineSeg* seg, thing* box);
thing* tSplitOTextBox(GFX* gfx, int segIndex, int offset, int* strIndex, int withLF);
int tInsertChars(GFX* gfx, OutlineSeg* seg, int segIndex, uint16_t ch, int undoValue, int offset);
int tDeleteSegment(GFX* gfx, OutlineSeg* seg, int start, int end, int count);
int tDeleteChars(GFX* gfx, OutlineSeg* seg, int start, int end, int count);
void gOInsertMerge(GFX* gfx, OutlineSeg* src, OutlineSeg* dst);
int gODeletePage(GFX* gfx, int segIndex);
void gOInsertTemplate(GFX* gfx, int segIndex);

// ---- queries, highlights, drawing and extent repair
const Attr* gOutlineGetAttr(GFX* gfx, int pos);
int gOutlinePointSize(GFX* gfx, int pos);
void geOutlineUpdateCursorInfo(GFX* gfx);
void gOutlineSetInfo(GFX* gfx, thing* t, int offset);
int tGetNewLineCount(GFX* gfx, thing* box);
void gRecomputeTextExtents(GFX* gfx);
void gOutlineFixTextExtents(GFX* gfx, thing* box);
void grOutlinePageDraw(GFX* gfx);
void grOutlineAddText(GFX* gfx);
// The segment index a marker carries (inset data word 7), or -1 when it is no marker or the
// index lies outside the segments.
int geOutlineMarkerSegment(GFX* gfx, thing* marker);

// Paragraph of an index in the outline text: start at the LF before it (or 0), end at the next
// LF or the count; (0, -1) for an empty record.
void grGetOParagraphIndices(GFX* gfx, OTextEdit* te, int index, int* start, int* end);
// Level of the paragraph holding index: the TABs that open it (after its line feed). Its start
// and end go to the out arguments (either may be null), the end at the count for an empty record.
int geOGetNumOfTabs(GFX* gfx, OTextEdit* te, int index, int* start, int* end);

// ---- paragraphs, attributes and pages behind the segments
void tInsertReturnChar(GFX* gfx, int segIndex, int offset);
int tApplyAttrToSegment(GFX* gfx, OutlineSeg* seg, Attr* attr, int start, int end, int ignored);
int tApplyAttrToChars(GFX* gfx, OutlineSeg* seg, Attr* attr, int start, int end);
GE_EXPORT void gApplyCurrentAttrs(GFX* gfx, OTextEdit* te, Attr* attr, int start, int end);
GE_EXPORT int gOMerge(GFX* gfx, Attr* attr, OutlineSeg* src, OutlineSeg* dst, int pos);
int grOutlinePageInsert(GFX* gfx, OutlineSeg* title, int titleIndex, int offset);
void gdeleteOPageSeg(GFX* gfx, int ignored, OutlineSeg* target, int titleIndex);
void grUpdateSegments(GFX* gfx, OutlineSeg* seg, int index);

// ---- outline edits mapped to pages
void grOutlineInsertChars(GFX* gfx, uint16_t ch, int pos);
void gOutlineDelete(GFX* gfx, OTextEdit* te, int pos, int count, int undo);
void grOutlineAttrs(GFX* gfx, OTextEdit* te, Attr* attr, int start, int end);
int tInsertOutlineTab(GFX* gfx, int indent);
int grConvertTitleToList(GFX* gfx, int titleIndex, int offset);
int grUpdateSubtitleLevel(GFX* gfx, OutlineSeg* seg, int segIndex, int indent, int pos);
int grConvertSubTitleToTitle(GFX* gfx, int segIndex, int offset);
int grUpdateIndentLevel(GFX* gfx, int segIndex, int indent, int pos);
void grConvertListToTitle(GFX* gfx, int segIndex, int offset);

// ---- moves
int geOutlineTextMoveUp(GFX* gfx);
int geOutlineTextMoveDown(GFX* gfx);
int gOMoveListUp(GFX* gfx, OutlineSeg* seg, int segIndex);
int gOMoveListDown(GFX* gfx, OutlineSeg* seg, int segIndex);
int gOMoveTitleUp(GFX* gfx, OutlineSeg* seg, int segIndex);
int gOMoveTitleDown(GFX* gfx, OutlineSeg* seg, int segIndex);
void gOMovePartialListUp(GFX* gfx, OutlineSeg* seg, int segIndex, int selStart, int selEnd, int selLength);
void gOMovePartialListDown(GFX* gfx, OutlineSeg* seg, int segIndex, int selStart, int selEnd, int selLength);
void gOMoveSegmentsUp(GFX* gfx, OutlineSeg* seg, int segIndex, int selStart, int selEnd, int selLength);
void gOMoveSegmentsDown(GFX* gfx, OutlineSeg* seg, int segIndex, int selStart, int selEnd, int selLength);

// ---- paste
void gOCreatePage(GFX* gfx, GFX* pasted);
void gOSplitPage(GFX* gfx, GFX* pasted);
int gCheckForUnity(GFX* pasted, int* role);

#endif
