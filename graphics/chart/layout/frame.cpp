// The things of the chart frame: a primitive with its one path, and its slot in the chart group.
#include "chart/layout/frame.h"

#include "core/dispose.h"
#include "core/extents.h"
#include "core/memory.h"
#include "edit/edit.h"
#include "gfx.h"
#include "thing.h"

namespace {

void freePath(GFX* gfx, Path* p) {
    if (!p) return;
    gfree(gfx, p->pts);
    gfree(gfx, p->ctl);
    gfree(gfx, p);
}

}  // namespace

thing* chFrameThing(GFX* gfx, int type, Path* path, const Attr* attr) {
    if (!path) return nullptr;
    thing* t = makePrim(gfx, type);
    if (!t) {
        freePath(gfx, path);
        return nullptr;
    }
    t->flags |= CHARTPART | CHFRAME;
    t->attr = *attr;
    t->paths = path;
    t->npaths = 1;
    calcExtents(gfx, t);
    return t;
}

void chStoreFrameSlot(GFX* gfx, BgChart* chart, int kind, thing* t) {
    GroupData* d = tData<GroupData>(chart->thing);
    const int s = ch_new_pos(gfx, chart, kind, 0);
    if (!d || !d->items || s < 0 || s >= d->nitems) {
        disposeThing(gfx, t, 1);
        return;
    }
    d->items[s] = t;
}
