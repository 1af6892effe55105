// The builtins behind the editor's menu commands: filing, marking, flipping and rotate mode,
// shape editing, duplicating, arranging, hiding and locking, the clipboard, undo, delete,
// shear and the drag constraints, and the dependent task of a session. Each runs one command
// with a fixed order of preparation and refresh steps around it.
#include <cstddef>

#include "builtins/builtins.h"
#include "builtins/handlers.h"
#include "commands/commands.h"
#include "commands/undo.h"
#include "core/args.h"
#include "core/counts.h"
#include "core/groups.h"
#include "core/registry.h"
#include "core/stateguards.h"
#include "core/status.h"
#include "core/toolcodes.h"
#include "edit/edit.h"
#include "kv/tasks.h"
#include "msgids.h"
#include "pages/pages.h"
#include "pixel/pixel.h"
#include "render/render.h"

namespace {

bool isPres(GFX* gfx) {
    return gfx->docKind == DOC_PRESENTATION;
}
bool outlineView(GFX* gfx) {
    return isPres(gfx) && gfx->viewMode == VIEW_OUTLINER;
}
bool sorterView(GFX* gfx) {
    return isPres(gfx) && gfx->viewMode == VIEW_SORTER;
}
bool pixelEditing(GFX* gfx) {
    return (gfx->modeFlags & MF_PIXEL_EDIT) != 0;
}
bool textSelected(GFX* gfx) {
    return gfx->activeText && gfx->textSel[0] != gfx->textSel[1];
}

// The refresh steps, named as the commands' tables name them.
void arm(GFX* gfx) {
    markPart(gfx, nullptr, 1, 0);
}
void pointer(GFX* gfx) {
    markPrim(gfx, TOOL_SELECTION, 0);
}
void palette(GFX* gfx) {
    setPalette(gfx, 0);
}
void redraw(GFX* gfx) {
    doPicture(gfx, 1);
}
void notify(GFX* gfx) {
    geJavaSelectionChange(gfx);
}

// Element 0 as an operation code of 0..last; any other value, or none, is fallback.
int operation(DataPtr arg, int last, int fallback) {
    const int op = grArgInt(arg, 0, fallback);
    return op >= 0 && op <= last ? op : fallback;
}

// The last operation code of a table of commands.
template <typename F, size_t N>
constexpr int lastOf(const F (&)[N]) {
    return static_cast<int>(N) - 1;
}

using Command = void (*)(GFX*);

// By filing operation: 0 save and keep editing, 1 exit without saving, 2 delete the document,
// 3 revert to the saved file, 4 exit with saving. Each answers a message id, 0 when it worked.
using FilingCommand = int (*)(GFX*);
constexpr FilingCommand kFiling[] = {[](GFX* g) { return noExitSave(g, 1); }, exitNoSave, deleteDoc,
                                     noExitNoSave, exitSave};
constexpr int FILING_REVERT = 3;

// By marking operation: all, none, the last thing, reversed, the current tool's kind, the next
// thing, the previous thing.
constexpr Command kMarking[] = {markAll,  unMarkAll, markLast, revMark, [](GFX* g) { markType(g); },
                                markNext, markPrev};

enum TransformOp { TRANSFORM_ROTATE = 0, TRANSFORM_FLIP_H = 1, TRANSFORM_FLIP_V = 2 };

enum DataChangeOp {
    CHANGE_SMOOTH = 0,
    CHANGE_ELL_SHAPE = 1,
    CHANGE_POLY_SHAPE = 2,
    CHANGE_IMAGE = 3,
    CHANGE_TEXTBOX = 4,
};

// By arranging operation: group, ungroup, to back, to front, one step backward, one step
// forward, combine, split combined, associate, dissociate.
constexpr Command kArranging[] = {[](GFX* g) { groupMarked(g); },
                                  [](GFX* g) { ungroupMarked(g, 0); },
                                  markToBack,
                                  markToFront,
                                  markBackward,
                                  markFrontward,
                                  composeMarked,
                                  uncomposeMarked,
                                  [](GFX* g) { associateMarked(g); },
                                  unassociateMarked};

// By hiding operation: hide marked, hide unmarked, reveal all, reveal and mark, lock marked,
// unlock marked, unlock all.
constexpr Command kHiding[] = {hideMarked, hideUnMarked, revealAll, markReveal,
                               lockMarked, unlockMarked, unlockAll};

enum ClipboardOp { CLIP_COPY = 0, CLIP_CUT = 1, CLIP_PASTE = 2, CLIP_IMPORT = 3, CLIP_INSERT_GRAPHIC = 4 };

// The constraints for the next drag; the first two force the side every hit reports.
enum ConstraintOp {
    CONSTRAIN_HORIZONTAL = 1,
    CONSTRAIN_VERTICAL = 2,
    CONSTRAIN_DRAG_SLOWLY = 3,
    CONSTRAIN_PROPORTIONS = 4,
};
constexpr int32_t kHandleHorizontal = 10, kHandleVertical = 5;

}  // namespace

char* grDoFiling(GFX* gfx, DataPtr arg, DataPtr*) {
    const int op = operation(arg, lastOf(kFiling), 0);
    arm(gfx);
    const int msg = kFiling[op](gfx);
    if (op == FILING_REVERT && msg == 0) {
        if (pixelEditing(gfx)) {
            PXdrawWindow(gfx, 1);
        } else {
            palette(gfx);
            redraw(gfx);
        }
    }
    if (msg) return grErrorString(gfx, msg, gfx->docInfo.path);
    return nullptr;
}

char* grDoMarking(GFX* gfx, DataPtr arg, DataPtr*) {
    terminateTextEdit(gfx);
    setUndo(gfx, UNDO_NOTHING, 0);
    kMarking[operation(arg, lastOf(kMarking), 0)](gfx);
    pointer(gfx);
    palette(gfx);
    notify(gfx);
    return nullptr;
}

char* grDoTransform(GFX* gfx, DataPtr arg, DataPtr*) {
    const int op = operation(arg, TRANSFORM_FLIP_V, TRANSFORM_ROTATE);
    arm(gfx);
    if (op == TRANSFORM_ROTATE) {
        markPrim(gfx, TOOL_SELECTION, 1);
        setRot(gfx);
    } else {
        new_align(gfx, op == TRANSFORM_FLIP_H ? AL_FLIP_H : AL_FLIP_V, 1, 1);
    }
    palette(gfx);
    redraw(gfx);
    return nullptr;
}

char* grDoDataChanging(GFX* gfx, DataPtr arg, DataPtr*) {
    const int op = operation(arg, CHANGE_TEXTBOX, CHANGE_SMOOTH);
    arm(gfx);
    switch (op) {
        case CHANGE_SMOOTH:
            smoothStrokes(gfx);
            palette(gfx);
            redraw(gfx);
            break;
        case CHANGE_ELL_SHAPE:
        case CHANGE_POLY_SHAPE:
            pointer(gfx);
            if (op == CHANGE_ELL_SHAPE)
                ellShape(gfx);
            else
                polyShape(gfx);
            palette(gfx);
            redraw(gfx);
            break;
        case CHANGE_IMAGE:
            pointer(gfx);
            editImage(gfx);
            if (pixelEditing(gfx)) PXdrawWindow(gfx, 1);
            palette(gfx);
            redraw(gfx);
            break;
        default:
            if (outlineView(gfx)) break;
            if (gfx->activeText) {
                terminateTextEdit(gfx);
                pointer(gfx);
            } else {
                textboxEdit(gfx);
            }
            break;
    }
    textMsg(gfx, nullptr);
    notify(gfx);
    return nullptr;
}

char* grSingleDuplicate(GFX* gfx, DataPtr, DataPtr*) {
    if (sorterView(gfx)) {
        copyMarkedSlides(gfx);
    } else {
        arm(gfx);
        pointer(gfx);
        copyMarked(gfx);
        palette(gfx);
        redraw(gfx);
    }
    notify(gfx);
    return nullptr;
}

char* grDoArranging(GFX* gfx, DataPtr arg, DataPtr*) {
    const int op = operation(arg, lastOf(kArranging), 0);
    arm(gfx);
    kArranging[op](gfx);
    palette(gfx);
    redraw(gfx);
    notify(gfx);
    return nullptr;
}

char* grDoHiding(GFX* gfx, DataPtr arg, DataPtr*) {
    const int op = operation(arg, lastOf(kHiding), 0);
    arm(gfx);
    kHiding[op](gfx);
    countHidden(gfx);
    palette(gfx);
    redraw(gfx);
    notify(gfx);
    return nullptr;
}

char* grCutCopyPaste(GFX* gfx, DataPtr arg, DataPtr*) {
    const int op = operation(arg, CLIP_INSERT_GRAPHIC, -1);
    if (op < 0) return nullptr;
    GFX* source = nullptr;
    int slot = 0;
    if (op == CLIP_INSERT_GRAPHIC) {
        DataPtr handle = grArg(arg, 1);
        if (!handle) return grCatalogueError(gfx, GE_MSG_NO_GRAPHICS_SEGMENT);
        // A handle that names no context is refused rather than merged from nothing.
        source = KvGFXFromData(handle);
        if (!source) return grCatalogueError(gfx, GE_ERR_NO_SUCH_UID);
        if (isPres(gfx)) slot = grArgInt(arg, 2, 0);
    }
    arm(gfx);
    switch (op) {
        case CLIP_COPY:
            xCopyMarked(gfx);
            break;
        case CLIP_CUT:
            xMoveMarked(gfx);
            break;
        case CLIP_PASTE:
            xPaste(gfx);
            break;
        case CLIP_IMPORT:
            xImport(gfx);
            break;
        default:
            xGFX(gfx, source, slot);
            break;
    }
    palette(gfx);
    redraw(gfx);
    notify(gfx);
    return nullptr;
}

char* grNativePaste(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}

char* grUndo(GFX* gfx, DataPtr, DataPtr*) {
    if (pixelEditing(gfx)) {
        pixedUndo(gfx);
        return nullptr;
    }
    killMode(gfx);
    if (sorterView(gfx)) grRestorePageInfo(gfx);
    undoLast(gfx);
    updateScrollArea(gfx, nullptr);
    palette(gfx);
    notify(gfx);
    return nullptr;
}

char* grDelete(GFX* gfx, DataPtr, DataPtr*) {
    if (outlineView(gfx)) {
        if (textSelected(gfx)) geDeleteOTextKey(gfx, 4);
    } else if (sorterView(gfx)) {
        grRestorePageInfo(gfx);
        {
            const FlagBitsGuard noDraw(gfx->stateFlags, SF_NO_DRAWING, FlagBitsGuard::kSet);
            delMarkedSlides(gfx);
        }
        drawScreen(gfx);
    } else if (textSelected(gfx)) {
        geDeleteTextKey(gfx, 4);
    } else {
        arm(gfx);
        delMarked(gfx);
        redraw(gfx);
    }
    updateScrollArea(gfx, nullptr);
    palette(gfx);
    notify(gfx);
    return nullptr;
}

char* grEscapeKey(GFX* gfx, DataPtr, DataPtr*) {
    if (!outlineView(gfx)) unMarkAll(gfx);
    notify(gfx);
    return nullptr;
}

char* grShear(GFX* gfx, DataPtr, DataPtr*) {
    gfx->modeFlags |= MF_ROTATE | MF_SHEAR;
    markPrim(gfx, TOOL_SELECTION, 1);
    gfx->event.pickStrokeType = 0;
    gfx->event.pickStrokeMoves = 1;
    resetStrokeHandler(gfx);
    arm(gfx);
    palette(gfx);
    redraw(gfx);
    statMsg(gfx, GE_MSG_SHEAR_HELP, 0);
    return nullptr;
}

char* grSetConstraints(GFX* gfx, DataPtr arg, DataPtr*) {
    const int op = grArgInt(arg, 0, 0);
    arm(gfx);
    switch (op) {
        case CONSTRAIN_HORIZONTAL:
        case CONSTRAIN_VERTICAL:
            gfx->forcedHandle = op == CONSTRAIN_HORIZONTAL ? kHandleHorizontal : kHandleVertical;
            pointer(gfx);
            break;
        case CONSTRAIN_DRAG_SLOWLY:
            gfx->modeFlags |= MF_CONSTRAIN2;
            statMsg(gfx, GE_MSG_DRAG_SLOWLY, 0);
            pointer(gfx);
            break;
        case CONSTRAIN_PROPORTIONS:
            gfx->modeFlags |= MF_CONSTRAIN;
            resetStrokeHandler(gfx);
            break;
        default:
            break;
    }
    palette(gfx);
    gr_set_doc_modify_flag(gfx);
    redraw(gfx);
    return nullptr;
}

char* grOpenSession(GFX*, DataPtr arg, DataPtr*) {
    const int uid = grArgInt(arg, 0, -1);
    PellNoteParasite(PellTopPidFromPid(PELLpid()), PellPidFromUID(uid));
    return nullptr;
}

char* grCloseSession(GFX*, DataPtr, DataPtr*) {
    PellNoteParasite(PellTopPidFromPid(PELLpid()), 0);
    return nullptr;
}

char* grCenter(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}

char* grEnterHelpMode(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
