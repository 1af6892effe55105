// Window creation: title, geometry, description record and the floating tool box. What the
// window then shows (scroll area, scroll bars, zoom) is edit/viewwin.cpp. The description
// record is the host's; the values stored are the library's.
#include "core/window.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "core/javastate.h"
#include "core/kernel.h"
#include "core/ornmacro.h"
#include "core/profile.h"
#include "core/scrollarea.h"
#include "core/task.h"
#include "core/transform.h"
#include "kv/messages.h"
#include "kv/tasks.h"
#include "kv/texts.h"
#include "kv/toolkit.h"

namespace {

// Joins a and b into dst, cut to size - 1 bytes and terminated; a null piece is skipped and size 0
// writes nothing. With size 8, "abcde" and "xyz" give "abcdexy": the second piece has 7 - 5 = 2
// bytes of room.
void bounded(char* dst, size_t size, const char* a, const char* b) {
    if (!size) return;
    size_t n = 0;
    for (const char* s : {a, b}) {
        if (!s) continue;
        size_t k = strnlen(s, size - 1 - n);
        std::memcpy(dst + n, s, k);
        n += k;
    }
    dst[n] = 0;
}

// The window description holds shorts; 40000 becomes 32767 here, where a plain cast would turn it
// negative.
short clampShort(int v) {
    if (v > 32767) return 32767;
    if (v < -32768) return -32768;
    return static_cast<short>(v);
}

// (extent + 1) in page units at the zoom, capped at the drawing space.
int scrollMax(int extent, int zoom) {
    // A zoom of 0 counts as GE_ZOOM_ONE; at double zoom an extent of 7499 gives 7500 / 2 = 3750.
    double z = zoom ? zoom : GE_ZOOM_ONE;
    double v = (extent + 1) * (double{GE_ZOOM_ONE} / z);
    if (v > 128000) v = 128000;
    if (v < -128000) v = -128000;
    return static_cast<int>(v);
}

// Counts both end points and accepts them in either order: 0 and 100 give 101, and so do 100 and
// 0. The wide type keeps the difference from overflowing before the cap.
int docExtent(int a, int b) {
    long long d = static_cast<long long>(b) - a + 1;
    if (d <= 0) d = static_cast<long long>(a) - b + 1;
    return d > 32767 ? 32767 : static_cast<int>(d);
}

}  // namespace

// One size serves both buffers, so each must hold at least that many bytes. A named document shows
// its name in both; otherwise the title has the full path and the icon its last part. Only the
// title carries the read-only prefix.
void grWindowTitle(GFX* gfx, char* title, char* icon, size_t size) {
    const DocInfo& d = gfx->docInfo;
    // The descriptor's fields are terminated within their size by whoever filled them; read
    // them bounded all the same.
    char name[DOC_NAME_SIZE], path[DOC_NAME_SIZE];
    bounded(name, sizeof name, d.name, nullptr);
    bounded(path, sizeof path, d.path, nullptr);
    const char* prefix = (d.flags & DI_READONLY) ? XLT("(Read Only) ") : "";
    bool named = d.flags & DI_NAMED;
    bounded(title, size, prefix, named ? name : path);
    if (named) {
        bounded(icon, size, name, nullptr);
    } else {
        const char* slash = std::strrchr(path, DirSlash);
        bounded(icon, size, slash ? slash + 1 : path, nullptr);
    }
}

// Works out the geometry first, then creates the window unless OF_NO_WINDOW is set; the scroll
// area is updated in either case.
void ge_create_window(GFX* gfx, int docSize) {
    char title[WINDOW_TITLE_SIZE], icon[WINDOW_TITLE_SIZE];
    grWindowTitle(gfx, title, icon, sizeof title);
    KvWinDesc& wd = gfx->winDesc;
    wd.title = title;
    wd.iconName = icon;
    if (gfx->optionFlags & OF_UNMAPPED) KvAddNoMapWindow(title);

    int x = 0, y = 0, w = 0, h = 0;
    // The position comes from the profile even when docSize takes the width and height from the
    // document.
    getProfileSizePos(PROF_WINDOW_GEOMETRY, &x, &y, &w, &h);
    if (docSize) {
        w = docExtent(gfx->docWinRect.x0, gfx->docWinRect.x1);
        h = docExtent(gfx->docWinRect.y0, gfx->docWinRect.y1);
    } else {
        if (w <= 0) w = 7500;
        if (h <= 0) h = 5500;
    }
    // The minimum applies to all sources of the size: a document 3000 wide still opens at 5500. It
    // matches minW and minH below.
    if (w < 5500) w = 5500;
    if (h < 5200) h = 5200;
    wd.x = clampShort(x);
    wd.y = clampShort(y);
    wd.w = clampShort(w);
    wd.h = clampShort(h);
    // Built from the clamped shorts, so the context and the window description agree on the size.
    gfx->winRect = GRect{0, 0, wd.w, wd.h};

    if (!(gfx->optionFlags & OF_NO_WINDOW)) {
        int flags = 0x1 | (1 << 3) | (1 << 4) | (1 << 7) | (1 << 12) | (1 << 22) | (1 << 23);
        if (gfx->optionFlags & OF_UNMAPPED) flags |= KV_WF_UNMAPPED;
        if (gfx->docKind == DOC_IMAGE) flags |= KV_WF_IMAGE;
        if (gfx->modeFlags & MF_RULERS) flags |= KV_WF_RULERS;
        if (gfx->modeFlags & MF_COLOR_PALETTE) flags |= KV_WF_COLORPAL;
        if (gfx->modeFlags & MF_TOOL_PALETTE) flags |= KV_WF_TOOLPAL;
        if (gfx->optionFlags & OF_PROFILE_5238) flags |= KV_WF_PROFILE5238;
        // Replaces all earlier flags; gCreateWindow afterwards adjusts the unmapped and image
        // bits.
        wd.flags = flags;
        wd.minW = 5500;
        wd.minH = 5200;
        for (short& s : wd.fixed16) s = -1;
        wd.mask28 = 0xdfff;
        wd.gridSize = clampShort(gfx->gridMils);
        wd.hScroll = 0;
        wd.vScroll = 0;
        wd.hScrollMax = scrollMax(gfx->winRect.x1 - gfx->winRect.x0, gfx->zoomX);
        wd.vScrollMax = scrollMax(gfx->winRect.y1 - gfx->winRect.y0, gfx->zoomY);
        wd.fixed56 = -1;
        // curPage counts from 0, the window's page number from 1.
        wd.curPage = gfx->curPage + 1;
        wd.pageCount = gfx->pageCount;
        gfx->visRect = gfx->winRect;
        gCreateWindow(gfx, title);
    }
    // With pasteAtom set, gCreateWindow returns before it resets the geometry to -1, so wd still
    // holds the values to hand over here.
    if (gfx->docInfo.pasteAtom) {
        gfx->docInfo.winX = wd.x;
        gfx->docInfo.winY = wd.y;
        gfx->docInfo.winW = wd.w;
        gfx->docInfo.winH = wd.h;
    }
    // The texts live on this stack frame only.
    wd.title = nullptr;
    wd.iconName = nullptr;
    geModifyWin(gfx);
    updateScrollArea(gfx, 0);
}

// Returns null without creating anything when pasteAtom is set. On success the position, size and
// title in winDesc are used up, so a caller that needs them must keep its own copy.
GFX* gCreateWindow(GFX* gfx, const char* title) {
    if (gfx->docInfo.pasteAtom) return nullptr;
    KvWinDesc& wd = gfx->winDesc;
    wd.appId = static_cast<short>(KvAppidFromPid(gfx->pid));
    // The record may carry bits from an earlier use, so the unmapped bit is cleared as well as
    // set; the image bit below is treated alike.
    wd.flags = (gfx->optionFlags & OF_UNMAPPED) ? wd.flags | KV_WF_UNMAPPED : wd.flags & ~KV_WF_UNMAPPED;
    if (gfx->docKind == DOC_IMAGE) {
        wd.flags |= KV_WF_IMAGE;
        KvSetPixedPalette();
    } else {
        wd.flags &= ~KV_WF_IMAGE;
    }
    // For the mapped main window of a Java-based task, Java is given the title and size, and the
    // toolkit window is created unmapped.
    if (TaskIsJavaBased(gfx->pid) && (gfx->stateFlags & SF_MAIN) && !(gfx->optionFlags & OF_UNMAPPED)) {
        gfx->stateFlags |= SF_JAVA_WINDOW;
        GEJavaNewWindow(gfx, title, wd.menuBar, wd.w, wd.h);
        wd.flags |= KV_WF_UNMAPPED;
    } else {
        gfx->stateFlags &= ~SF_JAVA_WINDOW;
    }
    short winId = 0;
    int rc = TmCreate(&winId, &gfx->shell, &wd);
    // Comes before the error test so that the palette setting is undone when TmCreate fails too.
    KvUnsetPixedPalette();
    if (rc) {
        // Cleared first, so that grExit runs with no shell recorded in the context.
        gfx->shell = nullptr;
        grExit(gfx, rc);
    }
    wd.x = wd.y = wd.w = wd.h = -1;
    wd.title = nullptr;
    return gfx;
}

void grStartPopupPalette(GFX* gfx) {
    // Both tests are needed: a Java window has KV_WF_UNMAPPED in its description although
    // OF_UNMAPPED is not set in the options.
    if ((gfx->winDesc.flags & KV_WF_UNMAPPED) || (gfx->optionFlags & OF_UNMAPPED)) return;
    char args[64];
    std::snprintf(args, sizeof args, "%d GR_TOOL_BOX_DLG@", WindowIdFromShellWidget(gfx->shell));
    TaskStartNewTaskWithArgs(GEOrnMacroId(315), args);
}

bool geInMainWindow(GFX* gfx) {
    // A context without a shell, as after a failed creation, answers false and KvIsMain is not
    // asked.
    return gfx->shell && KvIsMain(gfx->shell);
}

bool gePresentationView(GFX* gfx, int view) {
    // viewMode counts only in a presentation; for other document kinds the answer is false
    // whatever it holds.
    return gfx->docKind == DOC_PRESENTATION && gfx->viewMode == view;
}
