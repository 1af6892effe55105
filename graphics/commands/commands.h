// What commands, undo and transfer offer the other subsystems: performing undo
// (commands/undo.h; the record and its recorders are core's), the save, the whole-selection
// commands (edit's), the right-mouse menu, X selections, transfers and paste.
#ifndef GRAPHICS_COMMANDS_COMMANDS_H
#define GRAPHICS_COMMANDS_COMMANDS_H

#include "commands/docread.h"
#include "commands/imagedoc.h"
#include "commands/undo.h"
#include "commands/xfermessage.h"
#include "core/docfile.h"
#include "core/modified.h"
#include "core/pasterows.h"
#include "core/xfertargets.h"
#include "edit/edit.h"
#include "gfx.h"
#include "kv/data.h"
#include "kv/docs.h"
#include "kv/xfer.h"
#include "pages/pages.h"

// The save of the document described by doc (realSave 1 writes its file, 0 into a buffer;
// backup 1 writes an autosave backup: unlocked, the modified state kept): 0 or an error code.
int gr_save_doc(GFX* gfx, DocInfo* doc, int realSave, int backup);
// Core's autosave writes through gr_save_doc (core/documentrows.h).
void geInstallSaveRow();


// The right-mouse menu.
int geRightMouseInfo(GFX* gfx, int window);

// Selections, transfers and paste.
void xPaster(GFX* gfx, int atom, int flag);
void doXferOut(int windowId, void* message);
void doXferIn(GFX* gfx, void* message, int flag);
void selectionPaste(GFX* gfx);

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

// Duplicating and deleting the marked things (undo kinds 1 and 3; a marked placeholder gives
// or loses only its content) and, in the slide sorter, the marked slides (32 and 33).
void copyMarked(GFX* gfx);
void delMarked(GFX* gfx);
void copyMarkedSlides(GFX* gfx);
void delMarkedSlides(GFX* gfx);

// Combining marked shapes into one compound polygon and splitting them (undo kinds 26, 27),
// associations of marked things, and paint-order moves (undo kind 10).
int is_composable(GFX* gfx, thing* t);
int composableCount(GFX* gfx, thing** first, int* firstIndex);
int decomposableCount(GFX* gfx);
void composeMarked(GFX* gfx);
void uncomposeMarked(GFX* gfx);
void updateAssociations(GFX* gfx);
int associateMarked(GFX* gfx);
void unassociateMarked(GFX* gfx);
void markBackward(GFX* gfx);
void markToBack(GFX* gfx);
void markFrontward(GFX* gfx);
void markToFront(GFX* gfx);

// Grouping (undo kind 6) and ungrouping (7) the marked things, a temporary group sharing the
// marked things (freed with disposeThing(gfx, group, 0)), and the entries of rotate mode,
// shape editing (polygon or ellipse mode) and text-box editing.
thing* groupMarked(GFX* gfx);
void ungroupMarked(GFX* gfx, int noUndo);
thing* getMarkedContainer(GFX* gfx);
int anyBGObjsMarked(GFX* gfx);
void clearTemplateFlag(GFX* gfx, thing* t);
void setRot(GFX* gfx);
void subShape(GFX* gfx, int polygonMode);
void polyShape(GFX* gfx);
void ellShape(GFX* gfx);
void textboxEdit(GFX* gfx);

// User-defined parts: 0 or a catalogue message id (GE_MSG_NOTHING_MARKED, GE_MSG_NAME_IN_USE,
// GE_MSG_NAME_ALL_DIGITS; modifyUDO 1 when the current tool is no part).
int createUDO(GFX* gfx, const char* name, int ownSize);
int modifyUDO(GFX* gfx, const char* name, int ownSize);
void deleteUDO(GFX* gfx);
int countUDO(GFX* gfx, int* count);
int udo_before(GFX* gfx, int i, int j);
void sortUDO(GFX* gfx);
int mergeUDPart(GFX* destination, GFX* source, part* entry);
int geLoadParts(GFX* source, GFX* destination);

// Exact scale (GE_MSG_FACTOR_OUT_OF_RANGE) and rotation (GE_MSG_TOO_LARGE_TO_ROTATE for a
// selection too large) of the marked things, smoothing point arrays and the marked strokes
// (undo kind 4).
int scaleExact(GFX* gfx, double sx, double sy);
int rotateExact(GFX* gfx, double degrees);
int smooth(GFX* gfx, GPoint* points, int count);
void smoothStrokes(GFX* gfx);
void reXform(GFX* gfx);

// Another document's colour map loaded (undo kind 21) and its pages appended (undo kind 32).
int grLoadCmap(GFX* source, GFX* destination);
int grMergeFiles(GFX* source, GFX* destination);

// The link table: a link's file name by 0-based index (none out of range), a new link (its
// 1-based number, 0 for an empty name), whether a page sound uses link n, and dropping link n
// when nothing uses it (1 when it stays).
const char* getNameFromLinkList(GFX* gfx, int index);
int verifyLinkName(GFX* gfx, const char* name);
int checkPagesforLinks(GFX* gfx, int link);
int checkLinks(GFX* gfx, int link);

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
// Hands the clipboard over to the host when the editor ends: 1 when it did, else 0.
int geExitClipboard(GFX* gfx);

// How the host shows a menu or tool-bar command.
enum CmdStatus {
    CMD_ENABLED = 0,
    CMD_GREY = 1,
    CMD_TICKED = 2,    // a check item, ticked
    CMD_UNTICKED = 3,  // a check item, not ticked
    CMD_RADIO_OFF = 4,
    CMD_RADIO_ON = 5,
    CMD_HIDDEN = 6,            // not applicable in this view or document
    CMD_PIXEL_EDITOR_OFF = 7,  // a pixel-editor command while the pixel editor is off
};

// Menu command status: the exported answer (a CmdStatus) for a command's macro id, the status
// functions of the three views, and whether the zoom is none of the zoom radio items.
GE_EXPORT int GECmdStatus(int unused1, int serial, int unused3, int macroId);
int ge_base_menubar(GFX* gfx, int offset);
int ge_olin_menubar(GFX* gfx, int offset);
int ge_sort_menubar(GFX* gfx, int offset);
int geInCustomZoom(GFX* gfx);
// The offsets the ordinary views' rules name, into out (room entries); their number.
int geBaseMenubarOffsets(int* out, int room);

// The right-mouse menu of a task's context, the menu-bar information of the running task's
// context, the page and save labels sent to the thin client again, and whether an undo is
// possible (core/undolist.h).
GE_EXPORT int GrSetRmInfo(int window, PID task);
GE_EXPORT short GEUpdateMenuBarInfo(int value);
GE_EXPORT void GEMenuBarInfoModified(PID task);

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
// of the same outline role; with segs (each string's outline segment), one box per segment.
void geOutlineRunsToBoxes(GFX* gfx, GFX* scratch, thing* copy, const int* segs = nullptr);
void qInitGEtype(GFX* gfx, GFX* scratch, int flag);
// The 13-element transfer value of an inset thing (the caller frees it).
DataPtr geInsetTransferValue(GFX* gfx, thing* inset);
// Conversion requests: 0 answered, 1 to be refused.
int selectionXferOut(GFX* gfx, XferRequest* req);
int clipboardXferOut(GFX* gfx, XferRequest* req);
void rejectXferOut(XferRequest* req);
int isa_valid_xout_type(GFX* gfx, int target);

// Paste and import of the clipboard (centred, or keeping the pasted document's places and page
// settings); another graphics context's page merged into the document, or fitted into the first
// placeholder numbered placeholderNumber; its things as one new group; a thing fitted into a
// placeholder as its content.
void xPaste(GFX* gfx);
void xImport(GFX* gfx);
void xGFX(GFX* gfx, GFX* other, int placeholderNumber);
// Puts content into the placeholder ph, thing index of the page, as one undo step, and draws
// the placeholder anew; the content it held is kept only by the undo record's copy.
void fillPlaceholder(GFX* gfx, int index, thing* ph, thing* content);
thing* createTemplateChild(GFX* gfx, GFX* other);
void tInsertToTemplate(GFX* gfx, thing* placeholder, thing* t);

// Attributes applied to the selection (commands/setattr.h).
#include "commands/setattr.h"

#endif
