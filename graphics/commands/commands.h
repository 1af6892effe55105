// What commands, undo and transfer offer the other subsystems: the undo record
// (commands/undo.h) and the calls that record a step, the document's modified state and
// save, marking everything, dialog notices, the right-mouse menu, X selections, transfers and
// paste. Until these land they are the stand-ins of commands/pending.cpp.
#ifndef GRAPHICS_COMMANDS_COMMANDS_H
#define GRAPHICS_COMMANDS_COMMANDS_H

#include "commands/undo.h"
#include "gfx.h"

// Undo: start a pending undo of kind (marking the document modified when asked), empty the
// list, and keep copies of what an edit replaces.
void setUndo(GFX* gfx, int kind, int modified);
void clearUndoList(GFX* gfx);
void copyCmapToUndoList(GFX* gfx, int map, Cmap* cmap);
void addFillInfoToUndoList(GFX* gfx, int index, UDFill* fill);
void addThingToUndoList(GFX* gfx, int kind, thing* t);
// A copy of a thing before a change, with its index.
void copyThingToUndoList(GFX* gfx, int index, thing* t);
void reduceRefCountInUndoList(GFX* gfx, int kind, int index);

// Document life cycle: the modified state, the revision of a descriptor, backups, and a write
// to the descriptor's path through the host's converter without locking it and without
// clearing the modified state (the last two arguments 1, 1): 0 or an error code.
void gr_set_doc_modify_flag(GFX* gfx);
DocInfo* geUpdateVersion(GFX* gfx, DocInfo* doc);
void grRemoveBackupFile(GFX* gfx, DocInfo* doc);
int gr_save_doc(GFX* gfx, DocInfo* doc, int noLock, int keepModified);

// Marks of every thing, and the notice of a new mark.
void unMarkAll(GFX* gfx);
// After a multi-thumbnail drag: the last-marked flags brought back in line with the marks.
void markLast(GFX* gfx);
// The page index of the last marked slide thumbnail, else the page count - 1.
int get_pindex_for_paste(GFX* gfx);
// The context's move and scale words map box from onto box to.
void calculateTransform(GFX* gfx, const GRect* from, const GRect* to);
void markAll(GFX* gfx);
void GEnotifyOnNewMark(GFX* gfx);

// Rotate mode: on, with the pointer's rotation echo.
void subRot(GFX* gfx);

// Dialog notices (10204 attributes, 10211 colour map, 10213 fills) and the right-mouse menu.
void gePokeDialogs(GFX* gfx, int code, const char* arg);
void geQuietPokeDialogs(GFX* gfx, int code, const char* arg);
void geRightMouseInfo(GFX* gfx, int flag);

// Selections, transfers and paste.
void xPaster(GFX* gfx, int atom, int flag);
void doXferOut(int windowId, void* message);
void doXferIn(GFX* gfx, void* message, int flag);
void selectionPaste(GFX* gfx);
void geXferInDivertText(GFX* target, GFX* source);

// Undo and redo of pages, layers, colours, fills, print settings, templates and outline text.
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

// The hook called before a rotation or shear is committed.
void saveXform(GFX* gfx, int mode, int handleType);

// Paste and import of the clipboard (centred, or keeping the pasted document's places and page
// settings); another graphics context's page merged into the document, or fitted into the first
// placeholder numbered placeholderNumber; its things as one new group; a thing fitted into a
// placeholder as its content.
void xPaste(GFX* gfx);
void xImport(GFX* gfx);
void xGFX(GFX* gfx, GFX* other, int placeholderNumber);
thing* createTemplateChild(GFX* gfx, GFX* other);
void tInsertToTemplate(GFX* gfx, thing* placeholder, thing* t);
// The copy side of transfers: the transfer files of a selection rewritten (1 when written), and
// the name of a selection's graphics transfer file in a buffer of 1026 bytes (none when it does
// not fit).
int subXfer(GFX* gfx, int atom);
char* ge_name(GFX* gfx, char* buffer, int atom);

#endif
