// The builtins behind the editor's menu commands: filing, marking, flipping and rotate mode,
// shape editing, duplicating, arranging, hiding and locking, the clipboard, undo, delete,
// shear and the drag constraints, and the dependent task of a session. Each runs one command
// with a fixed order of preparation and refresh steps around it.
#include "builtins/args.h"
#include "builtins/builtins.h"
#include "builtins/handlers.h"
#include "commands/commands.h"
#include "commands/undo.h"
#include "core/counts.h"
#include "core/groups.h"
#include "core/registry.h"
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

}  // namespace

char* grDoFiling(GFX* gfx, DataPtr arg, DataPtr*) {
    const int op = operation(arg, 4, 0);
    arm(gfx);
    int msg = 0;
    switch (op) {
        case 1:
            msg = exitNoSave(gfx);
            break;
        case 2:
            msg = deleteDoc(gfx);
            break;
        case 3:
            msg = noExitNoSave(gfx);
            break;
        case 4:
            msg = exitSave(gfx);
            break;
        default:
            msg = noExitSave(gfx, 1);
            break;
    }
    if (op == 3 && msg == 0) {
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
    switch (operation(arg, 6, 0)) {
        case 1:
            unMarkAll(gfx);
            break;
        case 2:
            markLast(gfx);
            break;
        case 3:
            revMark(gfx);
            break;
        case 4:
            markType(gfx);
            break;
        case 5:
            markNext(gfx);
            break;
        case 6:
            markPrev(gfx);
            break;
        default:
            markAll(gfx);
            break;
    }
    pointer(gfx);
    palette(gfx);
    notify(gfx);
    return nullptr;
}

char* grDoTransform(GFX* gfx, DataPtr arg, DataPtr*) {
    const int op = operation(arg, 2, 0);
    arm(gfx);
    if (op == 0) {
        markPrim(gfx, TOOL_SELECTION, 1);
        setRot(gfx);
    } else {
        new_align(gfx, op == 1 ? AL_FLIP_H : AL_FLIP_V, 1, 1);
    }
    palette(gfx);
    redraw(gfx);
    return nullptr;
}

char* grDoDataChanging(GFX* gfx, DataPtr arg, DataPtr*) {
    const int op = operation(arg, 4, 0);
    arm(gfx);
    switch (op) {
        case 0:
            smoothStrokes(gfx);
            palette(gfx);
            redraw(gfx);
            break;
        case 1:
        case 2:
            pointer(gfx);
            if (op == 1)
                ellShape(gfx);
            else
                polyShape(gfx);
            palette(gfx);
            redraw(gfx);
            break;
        case 3:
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
    const int op = operation(arg, 9, 0);
    arm(gfx);
    switch (op) {
        case 1:
            ungroupMarked(gfx, 0);
            break;
        case 2:
            markToBack(gfx);
            break;
        case 3:
            markToFront(gfx);
            break;
        case 4:
            markBackward(gfx);
            break;
        case 5:
            markFrontward(gfx);
            break;
        case 6:
            composeMarked(gfx);
            break;
        case 7:
            uncomposeMarked(gfx);
            break;
        case 8:
            associateMarked(gfx);
            break;
        case 9:
            unassociateMarked(gfx);
            break;
        default:
            groupMarked(gfx);
            break;
    }
    palette(gfx);
    redraw(gfx);
    notify(gfx);
    return nullptr;
}

char* grDoHiding(GFX* gfx, DataPtr arg, DataPtr*) {
    const int op = operation(arg, 6, 0);
    arm(gfx);
    switch (op) {
        case 1:
            hideUnMarked(gfx);
            break;
        case 2:
            revealAll(gfx);
            break;
        case 3:
            markReveal(gfx);
            break;
        case 4:
            lockMarked(gfx);
            break;
        case 5:
            unlockMarked(gfx);
            break;
        case 6:
            unlockAll(gfx);
            break;
        default:
            hideMarked(gfx);
            break;
    }
    countHidden(gfx);
    palette(gfx);
    redraw(gfx);
    notify(gfx);
    return nullptr;
}

char* grCutCopyPaste(GFX* gfx, DataPtr arg, DataPtr*) {
    const int op = operation(arg, 4, -1);
    if (op < 0) return nullptr;
    GFX* source = nullptr;
    int slot = 0;
    if (op == 4) {
        DataPtr handle = grArg(arg, 1);
        if (!handle) return grCatalogueError(gfx, GE_MSG_NO_GRAPHICS_SEGMENT);
        // A handle that names no context is refused rather than merged from nothing.
        source = KvGFXFromData(handle);
        if (!source) return grCatalogueError(gfx, GE_ERR_NO_SUCH_UID);
        if (isPres(gfx)) slot = grArgInt(arg, 2, 0);
    }
    arm(gfx);
    switch (op) {
        case 0:
            xCopyMarked(gfx);
            break;
        case 1:
            xMoveMarked(gfx);
            break;
        case 2:
            xPaste(gfx);
            break;
        case 3:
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
        const uint32_t before = gfx->stateFlags & SF_NO_DRAWING;
        gfx->stateFlags |= SF_NO_DRAWING;
        delMarkedSlides(gfx);
        gfx->stateFlags = (gfx->stateFlags & ~SF_NO_DRAWING) | before;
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
        case 1:
        case 2:
            gfx->forcedHandle = op == 1 ? 10 : 5;
            pointer(gfx);
            break;
        case 3:
            gfx->modeFlags |= MF_CONSTRAIN2;
            statMsg(gfx, GE_MSG_DRAG_SLOWLY, 0);
            pointer(gfx);
            break;
        case 4:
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
