// Calls the context, registry and memory code make into areas whose own code lands later.
// context_pending.cpp gives each a weak definition with the least behaviour its callers rely
// on; the real definition replaces it at link time.
#ifndef GRAPHICS_CORE_CONTEXT_PENDING_H
#define GRAPHICS_CORE_CONTEXT_PENDING_H

#include "gfx.h"

// Undo.
void clearUndoList(GFX* gfx);
void setUndo(GFX* gfx, int kind, int modified);
// File locks.
int grUnlockFile(GFX* gfx, const char* path, int readOnly);
// Document revision of a descriptor.
DocInfo* geUpdateVersion(GFX* gfx, DocInfo* doc);
// Pages and masters.
int gAppendPage(GFX* gfx);
int grCreateTemplate(GFX* gfx);
// Hand-over of the pixel editor's state, whose record belongs to the pixel editor.
void geAssignPixed(GFX* gfx, PixedState* px, PID task);

#endif
