// Bars drawn as a user-defined part of the document: one copy stretched (and mirrored for bars
// that run the other way) over the bar, or copies of its first child's size tiled along it.
#include <cmath>

#include "chart/layout/layout.h"
#include "chart/series/catval.h"
#include "chart/series/primitives.h"
#include "core/copy.h"
#include "core/dispose.h"
#include "core/extents.h"
#include "core/memory.h"
#include "core/stateguards.h"
#include "core/things.h"
#include "core/transform.h"
#include "edit/edit.h"
#include "gfx.h"

namespace {

// A thin bar with a flat tile would make millions of copies: past this many tiles the last
// copy is stretched over what remains.
constexpr int kMaxTiles = 1000;

// The scaling of the copies borrows the scale bits and the move and scale words of the pending
// transform, and the scroll, which it sets to the page origin: all of it is put back on return.
struct BorrowedScale {
    TransformGuard transform;
    PlacementGuard placement;
    explicit BorrowedScale(GFX* g) : transform(g, DF_SCALE_X | DF_SCALE_Y, XF_DEN_Y + 1), placement(g) {
        g->scrollX = g->pageOriginX;
        g->scrollY = g->pageOriginY;
    }
};

int32_t extentOf(int32_t a, int32_t b) {
    const int64_t d = int64_t{a} - b;
    return grClamp32((d < 0 ? -d : d) + 1);
}

// A deep copy of the part scaled from (oldW, oldH) to (newW, newH), a negative size mirroring
// it; the caller moves it.
thing* scaledCopy(GFX* gfx, const thing* object, int32_t oldW, int32_t oldH, int32_t newW, int32_t newH) {
    thing* c = tCopy(gfx, object, 1, 1, 0, 1);
    if (!c) return nullptr;
    c->flags &= ~BGOBJ;
    int32_t* x = gfx->xform;
    // Scaled about the origin: only the size counts, the copy is moved into place after.
    x[XF_FROM_X] = x[XF_FROM_Y] = x[XF_TO_X] = x[XF_TO_Y] = 0;
    x[XF_NUM_X] = newW;
    x[XF_NUM_Y] = newH;
    x[XF_DEN_X] = oldW;
    x[XF_DEN_Y] = oldH;
    gfx->drawFlags |= DF_SCALE_X | DF_SCALE_Y;
    updatePart(gfx, c, 1);
    calcExtents(gfx, c);
    return c;
}

void place(GFX* gfx, thing* c, int64_t dx, int64_t dy) {
    shiftThing(gfx, c, grClamp32(dx), grClamp32(dy));
    c->flags |= SOLIDGROUP;
}

}  // namespace

thing* create_bg_cbar(GFX* gfx, int x0, int y0, int x1, int y1, const char* name, int tiled, int horizontal) {
    thing* object = extractUDOThing(gfx, name);
    GroupData* od = object ? tData<GroupData>(object) : nullptr;
    // A tiled bar needs the first child's box; a part without one draws a plain bar.
    if (!object || (tiled && !(od && od->nitems > 0 && od->items && od->items[0])))
        return create_bg_bar(gfx, x0, y0, x1, y1, &gfx->newAttr);
    BorrowedScale borrowed(gfx);
    const int32_t W = extentOf(x1, x0), H = extentOf(y1, y0);
    if (!tiled) {
        const int32_t ow = extentOf(object->box.x1, object->box.x0),
                      oh = extentOf(object->box.y1, object->box.y0);
        thing* c;
        if (!horizontal) {
            const bool rising = y1 < y0;
            c = scaledCopy(gfx, object, ow, oh, W, rising ? H : -H);
            if (!c) return nullptr;
            place(gfx, c, int64_t{x0} - c->box.x0, int64_t{y0} - (rising ? c->box.y1 : c->box.y0));
        } else {
            const bool left = x1 < x0;
            c = scaledCopy(gfx, object, ow, oh, left ? -W : W, H);
            if (!c) return nullptr;
            place(gfx, c, int64_t{x0} - (left ? c->box.x1 : c->box.x0), int64_t{y0} - c->box.y0);
        }
        return c;
    }
    const GRect tile = od->items[0]->box;
    const int32_t uw = extentOf(tile.x1, tile.x0), uh = extentOf(tile.y1, tile.y0);
    const double s = horizontal ? static_cast<double>(H) / uh : static_cast<double>(W) / uw;
    const double t = horizontal ? uw * s : uh * s;
    const int32_t along = horizontal ? W : H;
    int n = t > along ? 0 : grTrunc32(along / t - 1);
    if (n < 0) n = 0;
    if (n > kMaxTiles - 1) n = kMaxTiles - 1;
    thing* group = makePrim(gfx, GROUP);
    gfx->lastPrim = nullptr;
    if (!group) return nullptr;
    group->attr = object->attr;
    auto* gd = tData<GroupData>(group);
    if (gd) {
        gd->items = static_cast<thing**>(gloc(gfx, sizeof(thing*) * static_cast<size_t>(n + 1)));
        gd->nitems = 0;
    }
    auto add = [&](thing* c) {
        if (!c) return;
        if (gd && gd->items)
            gd->items[gd->nitems++] = c;
        else
            disposeThing(gfx, c, 1);
    };
    if (!horizontal) {
        const bool rising = y1 < y0;
        const int32_t tileH = rising ? grTrunc32(t) : grTrunc32(-uh * s);
        for (int k = 0; k <= n; ++k) {
            const double o = static_cast<double>(int64_t{k} * uh) * s;
            const int32_t h = k < n ? tileH : rising ? grTrunc32(H - o) : grTrunc32((H - o) * -1.0);
            thing* c = scaledCopy(gfx, object, uw, uh, W, h);
            if (!c) continue;
            const double dy =
                rising ? y0 - static_cast<double>(c->box.y1) - o : y0 - static_cast<double>(c->box.y0) + o;
            place(gfx, c, int64_t{x0} - c->box.x0, grTrunc32(dy));
            add(c);
        }
    } else {
        const bool right = x0 < x1;
        const int32_t tileW = right ? grTrunc32(t) : grTrunc32(-uw * s);
        for (int k = 0; k <= n; ++k) {
            const double o = static_cast<double>(int64_t{k} * uw) * s;
            const int32_t w = k < n ? tileW : right ? grTrunc32(W - o) : grTrunc32((W - o) * -1.0);
            thing* c = scaledCopy(gfx, object, uw, uh, w, H);
            if (!c) continue;
            const double dx =
                right ? x0 - static_cast<double>(c->box.x0) + o : x0 - static_cast<double>(c->box.x1) - o;
            place(gfx, c, grTrunc32(dx), int64_t{y0} - c->box.y0);
            add(c);
        }
    }
    group->flags |= SOLIDGROUP;
    calcExtents(gfx, group);
    return group;
}
