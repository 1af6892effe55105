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

// Document life cycle: the modified state, the revision of a descriptor, backups, and the save
// of the document described by doc (realSave 1 writes its file, 0 into a buffer; backup 1
// writes an autosave backup: unlocked, the modified state kept): 0 or an error code.
void gr_set_doc_modify_flag(GFX* gfx);
DocInfo* geUpdateVersion(GFX* gfx, DocInfo* doc);
void grRemoveBackupFile(GFX* gfx, DocInfo* doc);
int gr_save_doc(GFX* gfx, DocInfo* doc, int realSave, int backup);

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
int geRightMouseInfo(GFX* gfx, int window);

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

// The writing step of a save; the filing commands (save, end with or without saving, revert,
// delete: 0 or an error code); the title, the path and the bookkeeping around a save.
int GEasciiSave(GFX* gfx, DocInfo* info, int realSave, int backup);
int noExitSave(GFX* gfx, int realSave);
int exitSave(GFX* gfx);
int exitNoSave(GFX* gfx);
int noExitNoSave(GFX* gfx);
int deleteDoc(GFX* gfx);
void grUpdateTitle(GFX* gfx);
int grRenameGraphic(GFX* gfx, const char* path, int updateTitle, int access);
void geUpdateComments(GFX* gfx);
void geCheckPixmapcache(GFX* gfx);
// Hands the clipboard over to the host when the editor ends; 0.
int geExitClipboard(GFX* gfx);

// Menu command status: the exported answer for a command's macro id (CmdStatus: 0 enabled,
// 1 grey, 2/3 ticked or not, 4/5 radio off or on, 6 not in this view, 7 pixel editor off), the
// status functions of the three views, and whether the zoom is none of the zoom radio items.
GE_EXPORT int GECmdStatus(int unused1, int serial, int unused3, int macroId);
int ge_base_menubar(GFX* gfx, int offset);
int ge_olin_menubar(GFX* gfx, int offset);
int ge_sort_menubar(GFX* gfx, int offset);
int geInCustomZoom(GFX* gfx);
// The offsets the ordinary views' rules name, into out (room entries); their number.
int geBaseMenubarOffsets(int* out, int room);

// The right-mouse menu of a task's context, the menu-bar information of the running task's
// context, the page and save labels sent to the thin client again, and whether an undo is
// possible.
GE_EXPORT int GrSetRmInfo(int window, PID task);
GE_EXPORT short GEUpdateMenuBarInfo(int value);
GE_EXPORT void GEMenuBarInfoModified(PID task);
int geUndoIsActive(GFX* gfx);

#endif
