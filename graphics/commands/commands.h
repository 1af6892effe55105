// What commands, undo and transfer offer the other subsystems: the undo record
// (commands/undo.h) and the calls that record a step, the document's modified state and
// save, marking everything, dialog notices, the right-mouse menu, X selections, transfers and
// paste. Until these land they are the stand-ins of commands/pending.cpp.
#ifndef GRAPHICS_COMMANDS_COMMANDS_H
#define GRAPHICS_COMMANDS_COMMANDS_H

#include "commands/undo.h"
#include "gfx.h"
#include "kv/data.h"
#include "kv/docs.h"
#include "kv/xfer.h"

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

// Selection ownership and transfer targets. The offer of the current view (at most five
// targets and a 0, into GE_OFFER_SIZE entries; the count), claiming selection 0 or 1, whether
// the primary selection must be claimed again (recording the state), and the names of the
// transfer files of a selection atom in GE_XFER_NAME_SIZE bytes (none when they do not fit).
enum { GE_OFFER_SIZE = 6, GE_XFER_NAME_SIZE = 1026 };
int geOfferList(GFX* gfx, uint32_t* out);
void registerGEselection(GFX* gfx, int selectionNumber);
int geNeedToRegister(GFX* gfx);
char* ge_name(GFX* gfx, char* buffer, int atom);
char* ins_name(GFX* gfx, char* buffer, int atom);
// The context that wrote a selection's transfer files, and their removal when that context
// loses the selection (bin 0 or 1) or is freed (bin -1: both).
void geNoteXferWriter(GFX* gfx, int atom);
void geDropXferFiles(GFX* gfx, int bin);

// Copy, cut and transfer out. Copy and cut write the clipboard's transfer files (1 when
// written); subXfer and xferOut write a selection atom's files; the writers put a scratch
// document (or the inset value) into an open file (0 on success); the builders fill a scratch
// context (0 built, 1 nothing to copy).
int xCopyMarked(GFX* gfx);
int xMoveMarked(GFX* gfx);
int subXfer(GFX* gfx, int atom);
int xferOut(GFX* gfx, int atom);
int xferOutMarked(GFX* gfx, KvFileObj* file);
int xferOutSlides(GFX* gfx, KvFileObj* file);
int xferOutOutline(GFX* gfx, KvFileObj* file);
int xferOutInset(GFX* gfx, KvFileObj* file);
int createGEFromMarked(GFX* gfx, GFX* scratch);
int createGEFromSlides(GFX* gfx, GFX* scratch);
int createGEFromOutline(GFX* gfx, GFX* scratch);
thing* createTextFromSelected(GFX* gfx, int* collapsed);
int gCheckForSameFlag(GFX* gfx, thing* textString, int role);
// The outline copy's strings moved into text boxes of the scratch, one box per run of strings
// of the same outline role.
void geOutlineRunsToBoxes(GFX* gfx, GFX* scratch, thing* copy);
void qInitGEtype(GFX* gfx, GFX* scratch, int flag);
// The 13-element transfer value of an inset thing (the caller frees it).
DataPtr geInsetTransferValue(GFX* gfx, thing* inset);
// Conversion requests: 0 answered, 1 to be refused.
int selectionXferOut(GFX* gfx, XferRequest* req);
int clipboardXferOut(GFX* gfx, XferRequest* req);
void rejectXferOut(XferRequest* req);
int isa_valid_xout_type(GFX* gfx, int target);
// Hands the clipboard to the host at exit: 1 when it did.
int geExitClipboard(GFX* gfx);
// The selection of bin 0 or 1 was lost.
void geXferSelectionLost(GFX* gfx, int bin);
// Deleting what was cut: the marked things, or the marked slides of the sorter.
void delMarked(GFX* gfx);
void delMarkedSlides(GFX* gfx);

// Paste and import of the clipboard (centred, or keeping the pasted document's places and page
// settings); another graphics context's page merged into the document, or fitted into the first
// placeholder numbered placeholderNumber; its things as one new group; a thing fitted into a
// placeholder as its content.
void xPaste(GFX* gfx);
void xImport(GFX* gfx);
void xGFX(GFX* gfx, GFX* other, int placeholderNumber);
thing* createTemplateChild(GFX* gfx, GFX* other);
void tInsertToTemplate(GFX* gfx, thing* placeholder, thing* t);

#endif
