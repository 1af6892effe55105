// The graphics task's entry and its run: it drives every floor, so it sits on the top one.
#include "builtins/builtins.h"
#include "commands/commands.h"
#include "core/autosave.h"
#include "core/counts.h"
#include "core/kernel.h"
#include "core/options.h"
#include "core/registry.h"
#include "core/task.h"
#include "core/transform.h"
#include "core/viewrows.h"
#include "core/window.h"
#include "kv/tasks.h"
#include "kv/toolkit.h"
#include "msgids.h"
#include "pixel/pixel.h"
#include "render/render.h"

int doGraphicsEdStuff(GFX* gfx) {
    DocInfo& d = gfx->docInfo;
    if (d.pasteAtom) {
        xPaster(gfx, d.pasteAtom - 1, 0);
        return 0;
    }
    if (d.batchType) {
        d.flags |= DI_MODIFIED;
        d.fileType = d.batchType - 1;
        uint32_t& of = gfx->optionFlags;
        switch (d.fileType) {
            case 1:
                of = (of | OF_SAVE_FORMAT_20) & ~OF_SAVE_FORMAT_19;
                break;
            case 11:
                of &= ~(OF_SAVE_FORMAT_19 | OF_SAVE_FORMAT_20);
                break;
            case 15:
                of |= OF_SAVE_FORMAT_19 | OF_SAVE_FORMAT_20;
                break;
            case 16:
                of = (of | OF_SAVE_FORMAT_19) & ~OF_SAVE_FORMAT_20;
                break;
            default:
                break;
        }
        // The run ends by saving the document it was given in that form: marking it modified
        // alone would end the run with 0 and no file. A read-only document (-q, as the host
        // opens one only to look at it) or one without a path stays as it is; a failed save
        // ends the run with the save's code.
        if ((d.flags & DI_READONLY) || !d.path[0]) return 0;
        return gr_save_doc(gfx, &d, 1, 0);
    }
    if (gfx->docKind == DOC_IMAGE) {
        markAll(gfx);
        editImage(gfx);
    }
    d.flags &= ~DI_MODIFIED;
    if (d.flags & (DI_CHILD_S | DI_CHILD_L | DI_CHILD_T)) gfx->optionFlags &= ~OF_AUTOSAVE;
    if (gfx->optionFlags & OF_AUTOSAVE) {
        grRemoveBackupFile(gfx, &gfx->docInfo);
        ge_start_autosave_timer(gfx);
    }
    while (!(gfx->modeFlags & MF_QUIT)) geKernel(gfx, &gfx->event);
    return 0;
}

GE_EXPORT void GEpellock(int argc, char** argv) {
    GFX* gfx = nullptr;
    int rc = GrCreateMainGFX(&gfx);
    if (rc || !gfx) PELLexit(rc ? rc : GE_ERR_BAD_SLOT);
    grDeviceInit(gfx);
    grParseArgs(gfx, argc, argv);
    grReadModel(gfx);
    // The window takes its size from the document unless a new document is created.
    int docSize = gfx->docKind == DOC_IMAGE || !(gfx->docInfo.flags & DI_CREATE);
    int code = grReadFile(gfx, 1, 0);
    if (!code) {
        ge_create_window(gfx, docSize);
        gePackageModeForJava(gfx);
        gePackagePageInfoForJava(gfx);
        geJavaSetDlgLabels(gfx);
        geRightMouseInfo(gfx, 0);
        countHidden(gfx);
        if ((gfx->optionFlags & OF_NO_WINDOW) || gfx->docInfo.pasteAtom) {
            gsetClip(gfx, &gfx->visRect);
        } else {
            geStartWindowView(gfx);
        }
        gePackageViewPrefsForJava(gfx);
        if (!docSize) setBbox(gfx);
        KCImOk();
        code = doGraphicsEdStuff(gfx);
    }
    grExit(gfx, code);
}
