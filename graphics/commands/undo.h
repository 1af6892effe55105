// Performing the pending undo step; the record itself is core's (core/undolist.h), the
// recorders of pages and outline text are pages'.
#ifndef GRAPHICS_COMMANDS_UNDO_H
#define GRAPHICS_COMMANDS_UNDO_H

#include "core/undolist.h"
#include "gfx.h"
#include "pages/pages.h"

// A saved thing that renders chart index (0-based), nearest the end of the list first; or null.
thing* findChartinUndoList(GFX* gfx, int index);

// ---------------------------------------------------------------------------------------------
// Performing. Each routine turns the step into its inverse, so undoing again redoes.

void undoLast(GFX* gfx);
void undoNothing(GFX* gfx);
void tRemoveForUndo(GFX* gfx, int node, int position, int contentFlag);
void tRestoreForUndo(GFX* gfx, int node, int* position, int* contentFlag);
void tUpdateDataChange(GFX* gfx, UndoNode* node, thing* saved, thing* current, UndoMapList* del);

void undoAppend(GFX* gfx);
void undoInsert(GFX* gfx);
void undoDelete(GFX* gfx);
void undoDataChange(GFX* gfx);
void undoGroup(GFX* gfx);
void undoUngroup(GFX* gfx);
void undoHide(GFX* gfx);
void undoReveal(GFX* gfx);
void undoMove(GFX* gfx);
void undoPartInsert(GFX* gfx);
void undoPartDelete(GFX* gfx);
void undoPartModify(GFX* gfx);
void undoPartMove(GFX* gfx);
void undoTextInPath(GFX* gfx);
void redoTextInPath(GFX* gfx);
void undoCombine(GFX* gfx);
void undoUncombine(GFX* gfx);
// An outline drop's step: every node that holds a copy of a page swaps it with the page at its
// position, and the outline is rebuilt; 0 when the step holds no page.
int undoOutlinePages(GFX* gfx);

#endif
