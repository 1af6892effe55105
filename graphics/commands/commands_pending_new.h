// Calls the undo and selection commands make into code that lands with other areas, beyond
// those the core's headers already declare. Until each lands, commands_pending_new.cpp gives
// the least behaviour the commands rely on.
#ifndef GRAPHICS_COMMANDS_COMMANDS_PENDING_NEW_H
#define GRAPHICS_COMMANDS_COMMANDS_PENDING_NEW_H

#include "../gfx.h"

// Rendering.
void gJavaFlushDisplayCache(GFX* gfx);
// Interactive editing and tools.
void countMarks(GFX* gfx);
int isaBoundedTextbox(GFX* gfx, thing* t);
int isaCurvedPoly(GFX* gfx, thing* t);
int isaRoundedRect(GFX* gfx, thing* t);
int isaRegularPoly(GFX* gfx, thing* t);
// Pixel editor.
int isaColorImage(GFX* gfx, thing* t);
// Pages, text and presentations.
void tSetHidden(GFX* gfx, thing* t, int hidden);
// dst := a deep copy of page src whose things keep naming the document's tables.
void geCopyPage(GFX* gfx, page* src, page* dst);
// count characters of the outline text from charPos into out (count + 1 characters, the last 0).
void geOutlineTextChars(GFX* gfx, int charPos, int count, uint16_t* out);
// Undo of pages, layers, colours, fills, print settings, templates and outline text.
void undoOutlineInsert(GFX* gfx);
void undoOutlineDelete(GFX* gfx);
void undoOutlineDataChange(GFX* gfx);
void undoLayerInsert(GFX* gfx);
void undoLayerDelete(GFX* gfx);
void undoLayerModify(GFX* gfx);
void undoCmapModify(GFX* gfx);
void undoPrintInfoModify(GFX* gfx);
void undoFillAppend(GFX* gfx);
void undoFillDelete(GFX* gfx);
void undoFillModify(GFX* gfx);
void undoPageInsert(GFX* gfx);
void undoPageDelete(GFX* gfx);
void undoPageLayout(GFX* gfx);
void undoTemplate(GFX* gfx);

#endif
