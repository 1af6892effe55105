// The builtins of the palettes, rulers and view dialogs: the selection's colours, the guides,
// choosing a tool by name, the zoom with a view that stays centred, the pixel-editor state, the
// newest object, the current tool and the blend of two marked shapes.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "builtins/builtins.h"
#include "commands/commands.h"
#include "core/args.h"
#include "core/curattr.h"
#include "core/memory.h"
#include "core/parttools.h"
#include "core/status.h"
#include "core/things.h"
#include "core/toolcodes.h"
#include "edit/edit.h"
#include "kv/data.h"
#include "kv/interact.h"
#include "kv/texts.h"
#include "msgids.h"
#include "pages/pages.h"
#include "pixel/pixel.h"
#include "render/render.h"

namespace {

// A zoom in tenths of a percent from a percentage; NaN takes the default, the rest is held
// within the int range.
int zoomFrom(DataPtr v) {
    // 150.05 percent becomes 1500.5 and is cut to 1500. An absent argument gives GE_ZOOM_ONE,
    // which is 100 percent.
    return v ? grIntFromDouble(KvFloatFromDataPtr(v) * 10, GE_ZOOM_ONE) : GE_ZOOM_ONE;
}

bool outlineView(GFX* gfx) {
    return gfx->docKind == DOC_PRESENTATION && gfx->viewMode == VIEW_OUTLINER;
}

}  // namespace

// The code is the step's index in the table, so reordering the entries would change what callers
// receive: 394 gives 5, and a step not listed, such as 200, gives -1.
int grGridStepCode(int step) {
    static const int steps[] = {63, 100, 125, 250, 500, 394, 39, 83, 14};
    for (int i = 0; i < 9; ++i)
        if (steps[i] == step) return i;
    return -1;
}

// Answers with six numbers in either mode, the last of them 0. The pixel editor supplies only the
// first two colours, and the rest are zero there.
char* grGetColorAttrs(GFX* gfx, DataPtr, DataPtr* result) {
    if (gfx->modeFlags & MF_PIXEL_EDIT) {
        *result = grIntArray({pxGetColor(gfx, gfx->pixed, 0), pxGetColor(gfx, gfx->pixed, 1), 0, 0, 0, 0});
        return nullptr;
    }
    Attr a;
    // Clearing the whole structure first means that a field GetAttrsForOrn leaves alone is
    // reported as 0 and not as stack garbage.
    std::memset(&a, 0, sizeof a);
    a.mask0 = (1u << 2) | (1u << 3) | (1u << 6) | (1u << 7) | (1u << 15);
    GetAttrsForOrn(gfx, &a);
    *result = grIntArray({a.fillFg, a.fillBg, a.lineFillFg, a.lineFillBg, a.shadowColor, 0});
    return nullptr;
}

char* grGetGuides(GFX* gfx, DataPtr, DataPtr* result) {
    const uint32_t f = gfx->modeFlags;
    // Turns a flag bit into 1 or 0, since the raw bit value would differ from flag to flag.
    auto on = [&](uint32_t bit) { return (f & bit) ? 1L : 0L; };
    const long words[8] = {
        on(MF_RULERS),    on(MF_GRID), on(MF_PROFILE_5365),          on(MF_SNAP_GRID), on(MF_STICKY),
        on(MF_PAGE_GRID), 0,           grGridStepCode(gfx->gridMils)};
    // Nine elements, the last left empty.
    DataPtr a = KvMakeArray(9);
    for (long i = 0; i < 8; ++i) a = KvAddIntToArray(a, i, words[i]);
    *result = a;
    return nullptr;
}

// The tool is resolved before anything is stored, so an invalid one leaves both the tool and the
// lock option untouched.
char* grPaletteEvent(GFX* gfx, DataPtr arg, DataPtr* result) {
    *result = nullptr;
    int tool = 0;
    if (extractToolFromORN(gfx, grArg(arg, 0), &tool) != 0) return grTextError(gfx, "Invalid Tool");
    // Without a second element the option keeps its state; any number but zero, such as -1, sets
    // it. It is settled before the tool is selected.
    if (DataPtr lock = grArg(arg, 1)) {
        if (grIntOf(lock, 0) != 0)
            gfx->optionFlags |= OF_TOOL_STAYS;
        else
            gfx->optionFlags &= ~OF_TOOL_STAYS;
    }
    grSelectTool(gfx, tool);
    gePokeDialogs(gfx, POKE_TOOL, nullptr);
    geJavaSelectionChange(gfx);
    return nullptr;
}

char* grIsBg(GFX*, DataPtr, DataPtr* result) {
    *result = grIntArray({0});
    return nullptr;
}

char* grUdoInfo(GFX* gfx, DataPtr, DataPtr* result) {
    DataPtr a = KvMakeArray(2);
    int flag = 0;
    char* name = nullptr;
    const int i = gfx->toolArg - TOOL_FIRST_PART;
    // toolArg less TOOL_FIRST_PART is the part's index. udoInfo is asked only when that index lies
    // within the document's parts; otherwise the name stays null.
    if (gfx->tool >= TOOL_FIRST_PART && i >= 0 && i < gfx->nparts) name = udoInfo(gfx, &flag);
    if (name) {
        a = KvAddStrToArray(a, 0, name);
        gfree(gfx, name);
        // Only the lowest bit of the flag is reported, as 0 or 1.
        a = KvAddIntToArray(a, 1, flag & 1);
    } else {
        // With no name, element 0 is left null, which lets the caller tell it from an empty name.
        a = KvAddIntToArray(a, 1, 0);
    }
    *result = a;
    return nullptr;
}

// The two conditions add up: 0 for neither, 1 for one of them, 2 for pixel editing in an image
// document.
char* grEdittingPix(GFX* gfx, DataPtr, DataPtr* result) {
    *result = grIntArray({((gfx->modeFlags & MF_PIXEL_EDIT) ? 1 : 0) + (gfx->docKind == DOC_IMAGE ? 1 : 0)});
    return nullptr;
}

char* grLegend(GFX*, DataPtr, DataPtr* result) {
    *result = nullptr;
    return nullptr;
}

char* grBgIsPrinting(GFX*, DataPtr, DataPtr* result) {
    *result = nullptr;
    return nullptr;
}

// Sets both zooms and moves the origin so that the centre of the view stays put. The pixel editor
// takes only the first number and keeps its own view; either way the zoom dialogs and the client
// are told at the end.
char* grSetRez(GFX* gfx, DataPtr arg, DataPtr* result) {
    *result = nullptr;
    int zx = zoomFrom(grArg(arg, 0)), zy = zoomFrom(grArg(arg, 1));
    if (gfx->modeFlags & MF_PIXEL_EDIT) {
        pxSetRez(gfx, gfx->pixed, zx);
    } else {
        // The floor is 10 percent: a request for 5 percent arrives as 50 and becomes 100.
        zx = std::max(zx, 100);
        zy = std::max(zy, 100);
        // A zoom chosen by number ends fit-to-page.
        gfx->drawFlags &= ~DF_FIT_PAGE;
        auto texty = [](int t) { return t == TOOL_TEXT || t == TOOL_FORMATTED_TEXT; };
        // Open text editing is closed and the selection tool taken before the scale changes,
        // except in the outline view, where editing goes on.
        if ((texty(gfx->tool) || texty(gfx->toolArg)) && !outlineView(gfx)) {
            terminateTextEdit(gfx);
            noMarks(gfx, 1, 1);
            markPrim(gfx, TOOL_SELECTION, 0);
        }
        statMsg(gfx, GE_MSG_ZOOMING, 0);
        const double winW = static_cast<double>(gfx->winRect.x1) - gfx->winRect.x0;
        const double winH = static_cast<double>(gfx->winRect.y1) - gfx->winRect.y0;
        // The centre must be worked out while the old zoom is still stored. With an origin of 1000
        // and 3000 units visible at 100 percent it is 1000 + 1500 = 2500.
        const double cx = std::trunc(gfx->scrollX + winW * (double{GE_ZOOM_ONE} / geZoomOf(gfx->zoomX)) / 2);
        const double cy = std::trunc(gfx->scrollY + winH * (double{GE_ZOOM_ONE} / geZoomOf(gfx->zoomY)) / 2);
        gfx->zoomX = zx;
        gfx->zoomY = zy;
        rezImages(gfx);
        // The visible size at the new zoom, worked out in double so that the product can't
        // overflow an int. At 200 percent, 3000 becomes 1500.
        const double wf = winW * double{GE_ZOOM_ONE} / zx, hf = winH * double{GE_ZOOM_ONE} / zy;
        const int w = grTrunc32(wf), h = grTrunc32(hf);
        // The sorter goes back to the page origin and the outline keeps its position; other views
        // are centred again: 2500 - 1500 / 2 = 1750, never below 0.
        if (gfx->docKind == DOC_PRESENTATION && gfx->viewMode == VIEW_SORTER) {
            gfx->scrollX = gfx->pageOriginX;
            gfx->scrollY = gfx->pageOriginY;
        } else if (!outlineView(gfx)) {
            gfx->scrollX = std::max(grTrunc32(cx - w / 2), 0);
            gfx->scrollY = std::max(grTrunc32(cy - h / 2), 0);
        }
        updateScrollArea(gfx, nullptr);
        // The view keeps within the document space: at its far edge the position backs off.
        auto position = [](int origin, int size) {
            // An origin whose window would reach the end of the space is moved back to
            // GE_DOC_SPACE - size, or to 0 when the window is larger than the space.
            if (static_cast<double>(origin) + size >= GE_DOC_SPACE) return std::max(GE_DOC_SPACE - size, 0);
            return std::max(origin, 0);
        };
        // What is stored is the position the call returns, which may differ from the one asked
        // for.
        gfx->winDesc.hScroll = geSetHScrollPos(gfx, position(gfx->scrollX, w));
        gfx->winDesc.vScroll = geSetVScrollPos(gfx, position(gfx->scrollY, h));
        gfx->winDesc.hScrollMax = grTrunc32(wf <= GE_DOC_SPACE ? wf : GE_DOC_SPACE);
        gfx->winDesc.vScrollMax = grTrunc32(hf <= GE_DOC_SPACE ? hf : GE_DOC_SPACE);
        geModifyWin(gfx);
        newScrollBars(gfx, 0, 0);
        // Comes after newScrollBars, so that the host's own maximum replaces the one computed
        // above.
        if (outlineView(gfx) && gfx->shell) {
            gfx->winDesc.hScrollMax = KvGetHScrollMax(gfx->shell) + 1;
            KvUpdateScrollbars(gfx->shell);
        }
        rePicture(gfx, 1, &gfx->visRect);
        gePokeDialogs(gfx, POKE_VIEW_SETTINGS, nullptr);
        statMsg(gfx, 0, 0);
    }
    gePokeDialogs(gfx, POKE_ZOOM, nullptr);
    geJavaZoomInfo(gfx);
    return nullptr;
}

// The reply is filled in even on failure: an array holding 0 accompanies the error text.
char* grGetNewestPart(GFX* gfx, DataPtr, DataPtr* result) {
    const thing* t = gfx->newestPart;
    *result = grIntArray({t ? t->id : 0});
    return t ? nullptr : grCatalogueError(gfx, GE_MSG_NO_NEWEST_PART);
}

// Blends the first marked thing with the first other marked thing in list order; further marks are
// not used. With fewer than two it returns quietly, without an error.
char* grLerp(GFX* gfx, DataPtr arg, DataPtr* result) {
    *result = nullptr;
    if (gfx->markCount < 2 || !gfx->firstMarked || !gfx->rootGroup || !gfx->rootGroup->data) return nullptr;
    thing* first = gfx->firstMarked;
    auto* g = static_cast<GroupData*>(gfx->rootGroup->data);
    thing* second = nullptr;
    for (int i = 0; g->items && i < g->nitems && !second; ++i) {
        thing* t = g->items[i];
        if (t && t != first && (t->flags & MARKED)) second = t;
    }
    if (!second) return nullptr;
    DataPtr steps = grArg(arg, 0);
    lerp(gfx, grIntOf(steps, -1), first, second);
    return nullptr;
}

char* grGetToolInfo(GFX* gfx, DataPtr, DataPtr* result) {
    // Reported as -1 if getCurrentTool leaves it unset.
    int tool = -1;
    getCurrentTool(gfx, &tool);
    *result = grIntArray({tool});
    return nullptr;
}
