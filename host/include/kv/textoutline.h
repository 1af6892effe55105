/* The text engine's outline twins: the same calls as kv/textengine.h on the outline view's
 * record (OTextEdit), with the same units and meanings. The record's character array holds one
 * record per character, the character in its second half-word. */
#ifndef KV_TEXTOUTLINE_H
#define KV_TEXTOUTLINE_H

#include "kv/textengine.h"

KV_EXTERN_C_BEGIN

void dkvtextI(OTextEdit* r);
void insCharsI(OTextEdit* r, const unsigned short* text, int at, int n);
int delCharsI(OTextEdit* r, int at, int n);
void getTextI(OTextEdit* r, unsigned short** text, int* n); /* a malloc'd copy, or null */
void setDefaultTextAttrsI(OTextEdit* r, const TextAttrs* a, unsigned int mask);
void setTextAttrsI(OTextEdit* r, const TextAttrs* a, unsigned int mask, int at, int n);
void getTextAttrsI(OTextEdit* r, int at, int n, TextAttrs** runs, int* count);
void kvtGetDefTextAttrI(OTextEdit* r, TextAttrs** out);
/* Drops the paragraph records (indent and bullet) of at .. at + n. */
void resetParaGraphAttsI(OTextEdit* r, int at, int n);
void setPosI(OTextEdit* r, KvtPoint* pt);
void kvtGetPosI(OTextEdit* r, KvtPoint* pt);
void kvtSetZoomI(OTextEdit* r, int zx, int zy);
void kvtZoomBounderI(OTextEdit* r, KvtRect* rect);
void kvtSetAlignmentI(OTextEdit* r, int a);
void kvtSetLineHeightI(OTextEdit* r, int h);
void kvtSetFieldWidthI(OTextEdit* r, int width);
void kvtGetFieldWidthI(OTextEdit* r, int* width);
char* getOverallBounderI(OTextEdit* r, int from, int to, KvtRect* rect);
/* The window y (baseline) of the line that holds character index i. */
int kvtGetOffsetI(OTextEdit* r, int i);
void pointAtIndexI(OTextEdit* r, int i, KvtPoint* pt);
void kvtHiliteTextI(void* w, OTextEdit* r, int at, int n);
int indexAtPointI(OTextEdit* r, const KvtPoint* pt);
void getWordIndicesI(OTextEdit* r, int i, int* ws, int* we, int* ls, int* le);
int kvtTrimWordIndicesI(OTextEdit* r, int* first, int* last);
char* dispTxI(void* w, OTextEdit* r, const KvtRect* rect);
void kvtToggleForegroundColorI(OTextEdit* r, int pixel);
void kvtDrawTextCursorI(void* w, OTextEdit* r, int mode, int cursor, int flag);
void getLineIndicesI(OTextEdit* r, int i, int* ls, int* le);
/* The index the engine chooses on the line above / below the line starting at lineStart, at
 * column col (held to that line). */
int kvtGetUpCharIndexI(OTextEdit* r, int lineStart, int col);
int kvtGetDownCharIndexI(OTextEdit* r, int lineStart, int col);
void kvtStartEditI(OTextEdit* r, int, int, int eraseColour);

KV_EXTERN_C_END

#endif
