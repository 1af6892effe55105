// The document service builtins: small operations on the document as a whole for the macro
// layer and the host's dialogs. Typing at the mouse, the pixel editor's image type, merging
// another document in, inset settings, hiding the selection handles, extruding, the path-edit
// sub-mode, a new graphic from a part, suppressing drawing, how the editor was started, two
// file-state switches, loading resources from another graphic and the bullet level.
#include <cstring>

#include "builtins/handlers.h"
#include "chart/chart.h"
#include "commands/commands.h"
#include "core/args.h"
#include "core/cleardoc.h"
#include "core/context.h"
#include "core/copy.h"
#include "core/extrude.h"
#include "core/fills.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/merge.h"
#include "core/registry.h"
#include "core/scratchdoc.h"
#include "core/status.h"
#include "core/units.h"
#include "edit/edit.h"
#include "kv/data.h"
#include "kv/tasks.h"
#include "kv/toolkit.h"
#include "msgids.h"
#include "pages/pages.h"
#include "pixel/pixel.h"
#include "render/render.h"

namespace {

const char* stringOf(DataPtr v) {
    return v && KvIsString(v) ? KvStrPtrFromDataPtr(v) : nullptr;
}

// The marked things of the current page.
template <class F>
void eachMarked(GFX* gfx, const F& f) {
    auto* g = tData<GroupData>(gfx->rootGroup);
    for (int i = 0; g && g->items && i < g->nitems; ++i)
        if (thing* t = g->items[i]; t && (t->flags & MARKED)) f(t);
}

// The loaders of another graphic's resources, by the builtin's first argument. Each returns 0
// or a catalogue message id.
int loadFills(GFX* source, GFX* target) {
    grLoadFills(source, target);
    return 0;
}

using Loader = int (*)(GFX* source, GFX* target);
constexpr Loader kLoaders[] = {loadFills,     geLoadParts, grLoadCmap,  grLoadTemplate,
                               grLoadCScheme, grLoadChart, grMergeFiles};
constexpr int kLoaderCount = static_cast<int>(sizeof kLoaders / sizeof kLoaders[0]);

}  // namespace

char* grType(GFX* gfx, DataPtr arg, DataPtr*) {
    const char* text = stringOf(grArg(arg, 0));
    if (!text) return nullptr;
    // Typed exactly as from the keyboard: the drawing under way is ended first.
    killMode(gfx);
    doPoly(gfx, 4);
    geSetTextMousePos(gfx);
    for (const char* p = text; *p; ++p) geInsertTextChar(gfx, static_cast<unsigned char>(*p));
    GEnotifyOnNewMark(gfx);
    return nullptr;
}

char* grPXToggleImage(GFX* gfx, DataPtr, DataPtr*) {
    if ((gfx->modeFlags & MF_PIXEL_EDIT) && gfx->pixed) ConvertImageType(gfx);
    return nullptr;
}

char* grMergeFile(GFX* gfx, DataPtr arg, DataPtr*) {
    const char* path = stringOf(grArg(arg, 0));
    if (!path) return grCatalogueError(gfx, GE_MSG_NOT_GRAPHICS);
    const int dx = grArgInt(arg, 1, 0), dy = grArgInt(arg, 2, 0);
    // A path the description cannot hold is a document that cannot be opened: ignored.
    const size_t len = std::strlen(path);
    if (len >= sizeof(DocInfo::path)) return nullptr;
    ScratchDoc scratch(gfx->pid);
    if (!scratch) return nullptr;
    DocInfo doc;
    std::memset(&doc, 0, sizeof doc);
    std::memcpy(doc.path, path, len + 1);
    if (geOpenScratchReadOnly(scratch.get(), doc) == 0) {
        setUndo(gfx, UNDO_APPEND, 1);
        mergeGE(gfx, scratch.get(), dy, dx, 0, 0, 0);
    }
    return nullptr;
}

char* grConvertInset(GFX* gfx, DataPtr arg, DataPtr* result) {
    InsetSettings s{};
    extractInsetFromORN(gfx, arg, &s);
    grConvertInsetForORN(gfx, &s, result);
    return nullptr;
}

char* grSetSelectionHandles(GFX* gfx, DataPtr arg, DataPtr*) {
    const bool show = grArgInt(arg, 0, 0) != 0;
    const bool hidden = gfx->optionFlags & OF_NO_HANDLES;
    if (show == !hidden) return nullptr;
    // The handles are drawn in exclusive-or: drawing them again takes them away.
    if (show) gfx->optionFlags &= ~OF_NO_HANDLES;
    eachMarked(gfx, [&](thing* t) { markPart(gfx, t, 0, 1); });
    if (!show) gfx->optionFlags |= OF_NO_HANDLES;
    return nullptr;
}

char* grExtrude(GFX* gfx, DataPtr arg, DataPtr*) {
    extrudeSelected(gfx, grUnitsToDots(gfx, grArgFloat(arg, 0, 0)), grUnitsToDots(gfx, grArgFloat(arg, 1, 0)),
                    100, 100);
    return nullptr;
}

char* grSetEditMode(GFX* gfx, DataPtr arg, DataPtr*) {
    if (!grArg(arg, 0)) return nullptr;
    const int mode = grArgInt(arg, 0, 0);
    gfx->editSubMode = mode == 1 || mode == 2 ? mode : 0;
    textMsg(gfx, nullptr);
    return nullptr;
}

char* grCreateGfxFromPart(GFX* gfx, DataPtr arg, DataPtr* result) {
    const int index = grArgInt(arg, 0, -1);
    if (index < 0 || index >= gfx->nparts || !gfx->parts) return nullptr;
    GFX* made = nullptr;
    if (GrCreateSecondaryGFX(PellTopPidFromPid(PELLpid()), &made) || !made) return nullptr;
    clearGE(made);
    initGE(made, 1);
    GESetAccess(made);
    const thing* t = gfx->parts[index].thing;
    if (t && t->type == GROUP) {
        const auto* g = static_cast<const GroupData*>(t->data);
        if (g && g->nitems == 1 && g->items) t = g->items[0];
    }
    thing* copy = t ? tCopy(made, t, 1, 0, 0, 0) : nullptr;
    if (!copy) {
        // No graphic is handed out, so none may be left behind.
        GrFreeGFXbyUID(made->uid);
        return nullptr;
    }
    copy->flags &= ~MARKED;
    mergeThing(gfx, made, copy);
    tAddToPaintList(made, copy, -1, 0);
    *result = KvMakeGFXData(made);
    return nullptr;
}

char* grSupressDrawing(GFX* gfx, DataPtr arg, DataPtr*) {
    uint32_t& c = gfx->stateFlags;
    const uint32_t due = SF_EXPOSED | SF_NO_DRAWING | SF_REDRAW_PENDING;
    const bool redraw = (c & due) == due;
    if (grArg(arg, 0) && grArgInt(arg, 0, 0) != 0)
        c |= SF_NO_DRAWING;
    else
        c &= ~SF_NO_DRAWING;
    if (redraw) drawScreen(gfx);
    c &= ~SF_REDRAW_PENDING;
    return nullptr;
}

char* grInChildMode(GFX* gfx, DataPtr, DataPtr* result) {
    const uint32_t f = gfx->docInfo.flags;
    int mode = 0;
    if ((f & DI_CHILD_S) && gfx->ncharts > 0)
        mode = 1;
    else if (f & DI_CHILD_L)
        mode = 2;
    else if (f & DI_CHILD_T)
        mode = 3;
    *result = KvMakeIntData(mode);
    return nullptr;
}

char* grFileOperation(GFX* gfx, DataPtr arg, DataPtr*) {
    switch (grArgInt(arg, 0, -1)) {
        case 0:
            if (grArg(arg, 1)) {
                if (grArgInt(arg, 1, 0) != 0)
                    gfx->docInfo.flags |= DI_NONOTICE;
                else
                    gfx->docInfo.flags &= ~DI_NONOTICE;
            }
            break;
        case 1:
            gfx->docInfo.flags &= ~DI_EXISTS;
            break;
        default:
            break;
    }
    return nullptr;
}

char* grLoadFromGfx(GFX* gfx, DataPtr arg, DataPtr*) {
    const int what = grArgInt(arg, 0, -1);
    DataPtr handle = grArg(arg, 1);
    GFX* source = handle ? KvGFXFromData(handle) : nullptr;
    if (!source) return grCatalogueError(gfx, GE_ERR_NO_SUCH_UID);
    // Loading a graphic into itself would copy tables onto themselves while reading them.
    if (source == gfx || what < 0 || what >= kLoaderCount) return nullptr;
    const int rc = kLoaders[what](source, gfx);
    return rc ? grCatalogueError(gfx, rc) : nullptr;
}

char* grBulletLevel(GFX* gfx, DataPtr arg, DataPtr*) {
    if (grSetBulletLevel(gfx, grArgFlag(arg, 0) ? 1 : 0)) {
        setPalette(gfx, 0);
        gePokeDialogs(gfx, POKE_ATTRIBUTES, nullptr);
    } else {
        RingTheBell();
    }
    return nullptr;
}
