// The builtins that align the marked things, rotate, scale and move them by exact amounts,
// grow and shrink them, and duplicate them into arrays of stepped, scaled and turned copies.
#include <climits>
#include <cmath>
#include <vector>

#include "builtins/builtins.h"
#include "builtins/handlers.h"
#include "chart/chart.h"
#include "commands/commands.h"
#include "commands/undo.h"
#include "core/args.h"
#include "core/children.h"
#include "core/copy.h"
#include "core/counts.h"
#include "core/dispose.h"
#include "core/extents.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/things.h"
#include "core/toolcodes.h"
#include "core/transform.h"
#include "core/units.h"
#include "core/viewport.h"
#include "edit/edit.h"
#include "msgids.h"
#include "pages/pages.h"
#include "pixel/pixel.h"
#include "render/render.h"

namespace {

// The draw flag of the pending rotation.
constexpr uint32_t kRotationOn = 1u << 1;

GroupData* rootList(GFX* gfx) {
    GroupData* g = tData<GroupData>(gfx->rootGroup);
    return g && g->items ? g : nullptr;
}
int objCount(GFX* gfx) {
    GroupData* g = rootList(gfx);
    return g ? g->nitems : 0;
}
thing* objAt(GFX* gfx, int i) {
    GroupData* g = rootList(gfx);
    return g && i >= 0 && i < g->nitems ? g->items[i] : nullptr;
}
bool objMarked(const thing* t) {
    return t && (t->flags & MARKED);
}
// A slide thumbnail of the sorter: an inset of kind 3 naming a page.
bool slideThumbnail(GFX* gfx, thing* t, int* pageIndex) {
    if (!t || t->type != INSET || !t->data) return false;
    auto* d = static_cast<InsetData*>(t->data);
    if (((d->iflags >> 6) & 7) != 3 || d->index < 0 || d->index >= gfx->pageCount) return false;
    *pageIndex = d->index;
    return true;
}

// The array duplicate's fraction denominator.
constexpr int kArrayScale = 32767;

// The most things a list can hold: its count is an int and its block a size in bytes.
constexpr long long kMaxListItems = INT_MAX / static_cast<long long>(sizeof(thing*));

// A factor as a fraction over kArrayScale; a factor past the int range, NaN or infinite
// gives a zero term, which the caller takes as no copy.
void arrayTerms(double f, int32_t* num, int32_t* den) {
    if (f >= -1 && f <= 1) {
        *num = grIntFromDouble(f * kArrayScale, 0);
        *den = kArrayScale;
    } else {
        *num = kArrayScale;
        *den = grIntFromDouble(kArrayScale / f, 0);
    }
}

// The thing's defining box in window coordinates: an unset right or bottom side is taken from
// the left or top, and a reversed box is put the right way round.
GRect windowBox(GFX* gfx, const thing* t) {
    GRect r = t->box;
    if (r.x1 == INT_MAX) r.x1 = r.x0;
    if (r.y1 == INT_MAX) r.y1 = r.y0;
    if (r.x0 > r.x1) std::swap(r.x0, r.x1);
    if (r.y0 > r.y1) std::swap(r.y0, r.y1);
    vectToVp(gfx, &r, 0);
    if (r.x0 > r.x1) std::swap(r.x0, r.x1);
    if (r.y0 > r.y1) std::swap(r.y0, r.y1);
    return r;
}

bool degenerate(const thing* t) {
    const bool flatX = t->box.x1 == t->box.x0, flatY = t->box.y1 == t->box.y0;
    return t->type == LINE ? flatX && flatY : flatX || flatY;
}

void setMove(GFX* gfx, int fromX, int fromY, int toX, int toY) {
    int32_t* x = gfx->xform;
    x[XF_FROM_X] = fromX;
    x[XF_FROM_Y] = fromY;
    x[XF_TO_X] = toX;
    x[XF_TO_Y] = toY;
}

// The sorter's array duplicate: n copies of each marked slide, each inserted after it.
void duplicateSlides(GFX* gfx, int n) {
    markPrim(gfx, TOOL_SELECTION, 0);
    if (noObjs(gfx, GE_MSG_NOTHING_TO_DUPLICATE)) return;
    grRestorePageInfo(gfx);
    setUndo(gfx, UNDO_PAGE_INSERT, 1);
    gfx->modeFlags |= MF_DEFER_REDRAW;
    int made = 0;
    for (int i = objCount(gfx) - 1; i >= 0; --i) {
        thing* t = objAt(gfx, i);
        int p = 0;
        if (!objMarked(t) || !slideThumbnail(gfx, t, &p)) continue;
        for (int k = 0; k < n; ++k) {
            geCopyInsertPage(gfx, p, 0);
            addPositionToUndoList(gfx, p + 1);
            ++made;
        }
    }
    if (made == 0) return;
    grUpdatePagelist(gfx);
    drawScreen(gfx);
}

// One repetition on a copy of source: scaled about its own top-left corner, turned about the
// centre of its scaled box and moved by the step. The copy, or none when it came out
// degenerate or could not be made.
thing* placedCopy(GFX* gfx, const thing* source, double fx, double fy, float cosA, float sinA, int stepX,
                  int stepY) {
    thing* copy = tCopy(gfx, source, 1, 1, 0, 1);
    if (!copy) return nullptr;
    copy->flags &= ~TEMPLATETEXT;
    if (copy->flags & CHARTPART) clearChartFlags(gfx, copy);
    int32_t* x = gfx->xform;
    arrayTerms(fx, &x[XF_NUM_X], &x[XF_DEN_X]);
    arrayTerms(fy, &x[XF_NUM_Y], &x[XF_DEN_Y]);
    if (x[XF_NUM_X] == 0 || x[XF_NUM_Y] == 0 || x[XF_DEN_X] == 0 || x[XF_DEN_Y] == 0) {
        disposeThing(gfx, copy, 1);
        return nullptr;
    }
    const GRect before = windowBox(gfx, copy);
    setMove(gfx, 0, 0, 0, 0);
    updatePart(gfx, copy, 1);
    const GRect scaled = windowBox(gfx, copy);
    const int64_t corrX = int64_t{before.x0} - scaled.x0, corrY = int64_t{before.y0} - scaled.y0;

    const int cx = grClamp32((int64_t{scaled.x0} + scaled.x1) / 2);
    const int cy = grClamp32((int64_t{scaled.y0} + scaled.y1) / 2);
    gfx->drawFlags = (gfx->drawFlags | kRotationOn) & ~(DF_SCALE_X | DF_SCALE_Y);
    gfx->rotCos = cosA;
    gfx->rotSin = sinA;
    gfx->rotNorm = 1.0f;
    setMove(gfx, cx, cy, cx, cy);
    updatePart(gfx, copy, 0);
    gfx->drawFlags &= ~kRotationOn;

    x[XF_NUM_X] = x[XF_NUM_Y] = x[XF_DEN_X] = x[XF_DEN_Y] = 1;
    setMove(gfx, 0, 0, grClamp32(corrX + stepX), grClamp32(corrY + stepY));
    updatePart(gfx, copy, 1);
    calcExtents(gfx, copy);
    if (degenerate(copy)) {
        disposeThing(gfx, copy, 1);
        return nullptr;
    }
    return copy;
}

}  // namespace

char* grDoAligning(GFX* gfx, DataPtr arg, DataPtr*) {
    const int size = grArgInt(arg, 0, -1);
    const bool sameW = grArgFlag(arg, 1), sameH = grArgFlag(arg, 2);
    const int h = grArgInt(arg, 3, 0), v = grArgInt(arg, 4, 0);
    const bool spread = h == 4 || h == 5 || v == 4 || v == 5;
    if (((sameW || sameH) && gfx->markCount < 2) || (spread && gfx->markCount < 3))
        return grCatalogueError(gfx, GE_MSG_TOO_FEW_MARKED);

    static const int horizontal[] = {AL_LEFT,   AL_HCENTER,          AL_RIGHT,
                                     AL_ABUT_H, AL_SPREAD_H_CENTRES, AL_SPREAD_H_GAPS};
    static const int vertical[] = {AL_TOP,    AL_VCENTER,          AL_BOTTOM,
                                   AL_ABUT_V, AL_SPREAD_V_CENTRES, AL_SPREAD_V_GAPS};
    int codes[5];
    int n = 0;
    if (size == 0 || size == 1) codes[n++] = size == 0 ? AL_WIDTH_TO_HEIGHT : AL_HEIGHT_TO_WIDTH;
    if (sameW) codes[n++] = AL_SAME_WIDTH;
    if (sameH) codes[n++] = AL_SAME_HEIGHT;
    if (h >= 0 && h <= 5) codes[n++] = horizontal[h];
    if (v >= 0 && v <= 5) codes[n++] = vertical[v];
    // One undo step for all of them, and one redraw at the end.
    for (int i = 0; i < n; ++i) {
        const bool last = i == n - 1;
        new_align(gfx, codes[i], i == 0, last);
    }
    return nullptr;
}

char* grRotateExact(GFX* gfx, DataPtr arg, DataPtr*) {
    if (int msg = rotateExact(gfx, grArgFloat(arg, 0, 0.0))) return grCatalogueError(gfx, msg);
    return nullptr;
}

char* grScaleExact(GFX* gfx, DataPtr arg, DataPtr*) {
    if (int msg = scaleExact(gfx, grArgFloat(arg, 0, 1.0), grArgFloat(arg, 1, 1.0)))
        return grCatalogueError(gfx, msg);
    return nullptr;
}

char* grMoveExact(GFX* gfx, DataPtr arg, DataPtr*) {
    const double dx = grArgFloat(arg, 0, 0), dy = grArgFloat(arg, 1, 0);
    const int px =
        grIntFromDouble(grUnitsToDots(gfx, std::isfinite(dx) ? dx : 0) * geZoomOf(gfx->zoomX) / GE_ZOOM_ONE, 0);
    const int py =
        grIntFromDouble(grUnitsToDots(gfx, std::isfinite(dy) ? dy : 0) * geZoomOf(gfx->zoomY) / GE_ZOOM_ONE, 0);
    setMove(gfx, 0, 0, px, py);
    if (px == 0 && py == 0) return nullptr;
    new_align(gfx, AL_MOVE, 1, 1);
    gePokeDialogs(gfx, POKE_MARKED, nullptr);
    return nullptr;
}

char* grLarger(GFX* gfx, DataPtr, DataPtr*) {
    if (gfx->modeFlags & MF_PIXEL_EDIT)
        pxLarger(gfx, gfx->pixed);
    else
        new_align(gfx, AL_GROW, 1, 1);
    return nullptr;
}

char* grSmaller(GFX* gfx, DataPtr, DataPtr*) {
    if (gfx->modeFlags & MF_PIXEL_EDIT)
        pxSmaller(gfx, gfx->pixed);
    else
        new_align(gfx, AL_SHRINK, 1, 1);
    return nullptr;
}

char* grArrayDuplicate(GFX* gfx, DataPtr arg, DataPtr*) {
    if (!arg || !KvIsArray(arg) || KvArraySize(arg) != 6)
        return grCatalogueError(gfx, GE_ERR_BAD_ARRAY_DUPLICATE);
    const int n = grArgInt(arg, 0, 0);
    if (n < 1) return grCatalogueError(gfx, GE_ERR_BAD_ARRAY_DUPLICATE);
    // Copies that would take a list past what its count and block can hold are refused before
    // any is made.
    const long long marked = gfx->markCount > 0 ? gfx->markCount : 0;
    const long long held =
        gfx->docKind == DOC_PRESENTATION && gfx->viewMode == VIEW_SORTER ? gfx->pageCount : objCount(gfx);
    if (held + marked * n > kMaxListItems) return grCatalogueError(gfx, GE_ERR_BAD_ARRAY_DUPLICATE);

    if (gfx->docKind == DOC_PRESENTATION && gfx->viewMode == VIEW_SORTER) {
        duplicateSlides(gfx, n);
        geJavaSelectionChange(gfx);
        return nullptr;
    }

    auto finite = [](double d, double def) { return std::isfinite(d) ? d : def; };
    const int dx = grUnitsToDots(gfx, finite(grArgFloat(arg, 1, 0), 0));
    const int dy = grUnitsToDots(gfx, finite(grArgFloat(arg, 2, 0), 0));
    const double fx = grArgFloat(arg, 3, 1), fy = grArgFloat(arg, 4, 1);
    // A turn of any size is the same as its remainder of a full turn.
    const double degrees = std::fmod(finite(grArgFloat(arg, 5, 0), 0), 360.0);

    markPrim(gfx, TOOL_SELECTION, 0);
    if (noObjs(gfx, GE_MSG_NOTHING_TO_DUPLICATE)) {
        geJavaSelectionChange(gfx);
        return nullptr;
    }
    setUndo(gfx, UNDO_APPEND, 0);
    noMarks(gfx, 0, 1);
    const double radians = degrees * M_PI / 180;
    const float cosA = static_cast<float>(std::cos(radians)), sinA = static_cast<float>(std::sin(radians));
    const int stepX = grIntFromDouble(geZoomOf(gfx->zoomX) / GE_ZOOM_ONE * dx, 0);
    const int stepY = grIntFromDouble(geZoomOf(gfx->zoomY) / GE_ZOOM_ONE * dy, 0);

    gfx->modeFlags |= MF_DEFER_REDRAW;
    std::vector<thing*> made;
    const int count = objCount(gfx);
    for (int i = 0; i < count; ++i) {
        thing* t = objAt(gfx, i);
        if (!objMarked(t)) continue;
        t->flags = (t->flags & ~(POINTEDIT | MARKED)) | SUBMARKED;
        updateMarkCounts(gfx, t, 0);
        const thing* source = geContentOf(t);
        for (int k = 0; k < n; ++k) {
            thing* copy = placedCopy(gfx, source, fx, fy, cosA, sinA, stepX, stepY);
            if (!copy) continue;
            made.push_back(copy);
            source = copy;
        }
    }

    GroupData* g = tData<GroupData>(gfx->rootGroup);
    const size_t total = static_cast<size_t>(g ? g->nitems : 0) + made.size();
    auto* items =
        g ? static_cast<thing**>(regloc(gfx, g->items, sizeof(thing*) * (total ? total : 1))) : nullptr;
    if (!items) {
        // No room for the copies: none is kept, the page is as it was.
        for (thing* c : made) disposeThing(gfx, c, 1);
        geJavaSelectionChange(gfx);
        return nullptr;
    }
    g->items = items;
    const int first = g->nitems;
    for (thing* c : made) {
        g->items[g->nitems++] = c;
        incrementUndoCounter(gfx);
    }
    calcExtents(gfx, gfx->rootGroup);
    for (int i = first; i < g->nitems; ++i) drawPart(gfx, g->items[i], 0);
    doPicture(gfx, 0);
    for (int i = first; i < g->nitems; ++i) markPart(gfx, g->items[i], 1, 1);
    gr_set_doc_modify_flag(gfx);
    geJavaSelectionChange(gfx);
    return nullptr;
}
