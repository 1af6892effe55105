// Attribute sets read back from the text engine's records: the runs of a range of edited text
// or of the outline, a record's defaults, and its line heights.
#ifndef GRAPHICS_CORE_TEXTREAD_H
#define GRAPHICS_CORE_TEXTREAD_H

#include "gfx.h"
#include "kv/textengine.h"

// The words of one run into a (transform words included).
void geUpdateAttrFromTextAtts(GFX* gfx, Attr* a, const TextAttrs* run);
// The record's default run, field transform and alignment into a.
void geUpdateDefAttrFromTextAtts(GFX* gfx, TextEdit* te, Attr* a);
// The words a asks for over start..end of the edited text; a word not uniform loses its bit.
void geGetCharAttr(GFX* gfx, TextEdit* te, int start, int end, Attr* a);
// The line height all of the record's paragraphs share, 0 when they differ.
int geGetLineHeight(GFX* gfx, TextEdit* te);
// The largest line height of the record's paragraphs, the edit's own when none has one.
int geGetMaxLineHeight(GFX* gfx, TextEdit* te);
// The run at start of the outline's text into set.
void geGetOCharAttr(GFX* gfx, OTextEdit* te, int start, int end, Attr* set);

#endif
