// The shape information builtins: the arcs of ellipses, the corners of rectangles and the
// rotation and sides of regular polygons, read as the values all marked shapes share and
// written to all of them; the two values of an image document, and a new blank image opened in
// the pixel editor.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "builtins/handlers.h"
#include "commands/commands.h"
#include "commands/undo.h"
#include "core/args.h"
#include "core/bitmapfill.h"
#include "core/colormaps.h"
#include "core/layers.h"
#include "core/memory.h"
#include "core/things.h"
#include "core/toolcodes.h"
#include "core/units.h"
#include "edit/edit.h"
#include "kv/data.h"
#include "kv/imagefile.h"
#include "kv/pointer.h"
#include "pixel/pixel.h"
#include "render/render.h"

namespace {

// The marked things of the current list of a type, with their list positions; movable only
// when asked (writers), selectable otherwise (readers).
template <class F>
void eachMarked(GFX* gfx, int type, bool movable, const F& f) {
    auto* g = tData<GroupData>(gfx->rootGroup);
    for (int i = 0; g && g->items && i < g->nitems; ++i) {
        thing* t = g->items[i];
        if (!t || t->type != type || !(t->flags & MARKED) || !t->data) continue;
        if (movable ? tNotMovable(gfx, t) : tNotSelectable(gfx, t)) continue;
        f(t, i);
    }
}

// A value the marked things share: kept while every one agrees.
struct Common {
    long value = 0;
    bool agreed = false;  // every thing so far had the value
    bool seen = false;
    void take(long v) {
        if (!seen) {
            value = v;
            agreed = true;
        } else if (agreed && value != v) {
            agreed = false;
        }
        seen = true;
    }
};

// Each marked thing changed in place: saved for undo, erased, changed, queued for drawing.
template <class F>
void change(GFX* gfx, int type, const F& f) {
    gfx->modeFlags |= MF_DEFER_REDRAW;
    eachMarked(gfx, type, true, [&](thing* t, int i) {
        if (!f(t, false)) return;
        copyThingToUndoList(gfx, i, t);
        hidePart(gfx, t, 0);
        t->flags &= ~UNSHOWN;
        f(t, true);
        drawPart(gfx, t, 1);
    });
}

DataPtr commonArray(GFX*, const Common* c, int n) {
    DataPtr a = KvMakeArray(0);
    for (int i = 0; i < n; ++i)
        if (c[i].agreed) a = KvAddIntToArray(a, i, c[i].value);
    return a;
}

}  // namespace

char* grGetEllInfo(GFX* gfx, DataPtr, DataPtr* result) {
    if (gfx->markCounts[MC_ELLIPSE] == 0) return nullptr;
    Common c[2];
    // Regular polygons are ellipse-type things too, and their words are compared with these.
    eachMarked(gfx, ELL, false, [&](thing* t, int) {
        auto* d = static_cast<EllData*>(t->data);
        c[0].take(d->start);
        c[1].take(d->end);
    });
    *result = commonArray(gfx, c, 2);
    return nullptr;
}

char* grSetEllInfo(GFX* gfx, DataPtr arg, DataPtr*) {
    const bool has1 = grArg(arg, 0) != nullptr, has2 = grArg(arg, 1) != nullptr;
    if (gfx->markCounts[MC_ELLIPSE] == 0 || (!has1 && !has2)) return nullptr;
    const int w1 = std::max(0, grArgInt(arg, 0, 0)), w2 = std::max(0, grArgInt(arg, 1, 0));
    setUndo(gfx, UNDO_DATA_CHANGE, 1);
    change(gfx, ELL, [&](thing* t, bool now) {
        auto* d = static_cast<EllData*>(t->data);
        if (d->sides != 0) return false;
        if (now) {
            if (has1) d->start = w1;
            if (has2) d->end = w2;
        }
        return true;
    });
    gr_set_doc_modify_flag(gfx);
    doPicture(gfx, 0);
    return nullptr;
}

char* grGetRectInfo(GFX* gfx, DataPtr, DataPtr* result) {
    if (gfx->markCounts[MC_RECT] == 0 && gfx->markCounts[MC_ROUNDED_RECT] == 0) return nullptr;
    Common c[3];
    eachMarked(gfx, RECT, false, [&](thing* t, int) {
        auto* d = static_cast<RectData*>(t->data);
        c[0].take(d->rmode);
        c[1].take(d->xRad);
        c[2].take(d->yRad);
    });
    DataPtr a = KvMakeArray(0);
    if (c[0].agreed) a = KvAddIntToArray(a, 0, c[0].value);
    for (int i = 1; i < 3; ++i)
        if (c[i].agreed) a = KvAddFloatToArray(a, i, grDotsToUnits(gfx, static_cast<int>(c[i].value)));
    *result = a;
    return nullptr;
}

char* grSetRectInfo(GFX* gfx, DataPtr arg, DataPtr*) {
    const int xr = std::max(0, grUnitsToDots(gfx, grArgFloat(arg, 1, 0.0)));
    const int yr = std::max(0, grUnitsToDots(gfx, grArgFloat(arg, 2, 0.0)));
    const int mode = grArgInt(arg, 0, 0);
    if (gfx->markCounts[MC_RECT] == 0 && gfx->markCounts[MC_ROUNDED_RECT] == 0) return nullptr;
    setUndo(gfx, UNDO_DATA_CHANGE, 1);
    change(gfx, RECT, [&](thing* t, bool now) {
        if (now) {
            auto* d = static_cast<RectData*>(t->data);
            d->xRad = xr;
            d->yRad = yr;
            d->rmode = mode;
        }
        return true;
    });
    doPicture(gfx, 0);
    return nullptr;
}

char* grGetRPolyInfo(GFX* gfx, DataPtr, DataPtr* result) {
    if (gfx->markCounts[MC_RPOLY] == 0) return nullptr;
    Common c[2];
    eachMarked(gfx, ELL, false, [&](thing* t, int) {
        auto* d = static_cast<EllData*>(t->data);
        c[0].take(d->start);
        c[1].take(d->sides);
    });
    *result = commonArray(gfx, c, 2);
    return nullptr;
}

char* grSetRPolyInfo(GFX* gfx, DataPtr arg, DataPtr*) {
    const bool hasRot = grArg(arg, 0) != nullptr, hasSides = grArg(arg, 1) != nullptr;
    int rot = grArgInt(arg, 0, 0);
    if (rot < 0) rot = 0;
    if (rot > 7200) rot %= 3600;
    const int sides = std::clamp(grArgInt(arg, 1, 3), 3, 99);
    // The step is recorded whatever follows, as the editor's own command does.
    setUndo(gfx, UNDO_DATA_CHANGE, 1);
    if (gfx->markCounts[MC_RPOLY] == 0 || (!hasRot && !hasSides)) return nullptr;
    change(gfx, ELL, [&](thing* t, bool now) {
        auto* d = static_cast<EllData*>(t->data);
        if (d->sides < 1) return false;
        if (now) {
            if (hasRot) d->start = rot;
            if (hasSides) d->sides = sides;
        }
        return true;
    });
    doPicture(gfx, 0);
    return nullptr;
}

char* grGetImInfo(GFX* gfx, DataPtr, DataPtr* result) {
    if (gfx->docKind != DOC_IMAGE) return nullptr;
    auto* g = tData<GroupData>(gfx->rootGroup);
    if (!g || !g->items || g->nitems != 1 || !g->items[0] || g->items[0]->type != IMAGE || !g->items[0]->data)
        return nullptr;
    auto* d = static_cast<ImageData*>(g->items[0]->data);
    GrResult r;
    r.add(d->width).add(d->height).add(gfx->imageInfo[0]).add(gfx->imageInfo[1]);
    *result = r.take();
    return nullptr;
}

char* grSetImInfo(GFX* gfx, DataPtr arg, DataPtr*) {
    gfx->imageInfo[0] = grArgInt(arg, 0, 0);
    gfx->imageInfo[1] = grArgInt(arg, 1, 0);
    return nullptr;
}

namespace {

// The rows of an image are addressed with 32-bit offsets: its bytes must stay within INT_MAX.
bool imageFits(int64_t width, int64_t height, int depth) {
    const int64_t bytes = depth == 8 ? width : (width + 7) / 8;
    const int64_t row = (bytes + 1) & ~int64_t{1};
    return width > 0 && height > 0 && width <= INT_MAX && height <= INT_MAX && row * height <= INT_MAX;
}

// Window x or y as a document coordinate at the current scroll and zoom.
int toDoc(int scroll, int pixel, int origin, int zoom) {
    const int64_t v = int64_t{scroll} + (int64_t{pixel} - origin) * GE_ZOOM_ONE / (zoom ? zoom : GE_ZOOM_ONE);
    return grClamp32(v);
}

}  // namespace

char* grCreateNewImage(GFX* gfx, DataPtr arg, DataPtr*) {
    const int width = grArgInt(arg, 0, 0), height = grArgInt(arg, 1, 0), colour = grArgInt(arg, 2, 0);
    if (width < 1 || height < 1) return nullptr;
    const int depth = colour ? 8 : 1;
    // Refused before the host is asked for a block no image record could address.
    if (!imageFits(width, height, depth)) return nullptr;
    int w = width, h = height, sw = 0, sh = 0;
    conv_i_p32(&w, &h, &sw, &sh, 0);
    if (!imageFits(sw, sh, depth)) return nullptr;
    const int rect[4] = {0, 0, sw, sh};
    KvImageRecord rec{};
    rec.task = gfx->pid;
    rec.one = 1;
    KvCmap map{};
    if (TmCreateImage(gfx->shell, gfx->pid, rect, colour, &rec, &map)) return nullptr;
    KvXImage& im = rec.image;
    thing* t = makePrim(gfx, IMAGE);
    auto* d = t ? tData<ImageData>(t) : nullptr;
    const int iw = im.width, ih = im.height;
    const int row = geRowBytes(iw, depth);
    if (d) {
        d->pixels = static_cast<uint8_t*>(gloc(gfx, static_cast<size_t>(row) * ih));
        if (depth == 8) {
            d->maskrowbytes = geRowBytes(iw, 1);
            d->mask = static_cast<uint8_t*>(gloc(gfx, static_cast<size_t>(d->maskrowbytes) * ih));
        }
    }
    if (!d || !d->pixels || (depth == 8 && !d->mask)) {
        gfree(gfx, im.data);
        gfree(gfx, map.entries);
        if (t) gfx->lastPrim = nullptr;
        return nullptr;
    }
    std::memset(d->pixels, 0, static_cast<size_t>(row) * ih);
    if (d->mask) std::memset(d->mask, 0xff, static_cast<size_t>(d->maskrowbytes) * ih);
    if (im.data) {
        const int take = std::min(im.bytes_per_line, row);
        for (int y = 0; y < ih && take > 0; ++y)
            std::memcpy(d->pixels + static_cast<size_t>(y) * row,
                        im.data + static_cast<size_t>(y) * im.bytes_per_line, static_cast<size_t>(take));
    }
    gfree(gfx, im.data);
    d->width = iw;
    d->height = ih;
    d->depth = depth;
    d->rowbytes = row;
    // The image covers the window's top left corner, one document pixel a screen pixel.
    t->box = GRect{toDoc(gfx->scrollX, 0, gfx->winRect.x0, gfx->zoomX),
                   toDoc(gfx->scrollY, 0, gfx->winRect.y0, gfx->zoomY),
                   toDoc(gfx->scrollX, width, gfx->winRect.x0, gfx->zoomX),
                   toDoc(gfx->scrollY, height, gfx->winRect.y0, gfx->zoomY)};
    d->cmap = 0;
    if (colour) {
        int index = 0;
        loadCmap(gfx, reinterpret_cast<Cmap*>(&map), &index);
        d->cmap = index;
    }
    // Counted with the captured images, so each image of a context has its own id.
    finImage(gfx, t, ++gfx->digitizeCount, 0, width, height);
    markPrim(gfx, TOOL_SELECTION, 0);
    subEditImage(gfx, t);
    if (gfx->modeFlags & MF_PIXEL_EDIT) PXdrawWindow(gfx, 1);
    setPalette(gfx, 0);
    doPicture(gfx, 1);
    geJavaSelectionChange(gfx);
    return nullptr;
}
