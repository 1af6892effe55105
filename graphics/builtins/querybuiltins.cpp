// The query and handle builtins: things found by a query expression, and the area, position,
// selection and drawing of things named by their ids; an area of the page repainted.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "builtins/handlers.h"
#include "core/args.h"
#include "core/extents.h"
#include "core/memory.h"
#include "core/query.h"
#include "core/stateguards.h"
#include "core/textedit.h"
#include "core/things.h"
#include "core/units.h"
#include "edit/edit.h"
#include "kv/data.h"
#include "render/render.h"

namespace {

// The things a handle list names (task memory, freed with the list).
struct Handles {
    // The defaults of count and things are set before this body runs, so extractTList's values are
    // the ones that stay.
    Handles(GFX* g, DataPtr list) : gfx(g) { extractTList(gfx, list, &count, &things); }
    ~Handles() { gfree(gfx, things); }
    // A copy would free the same array a second time.
    Handles(const Handles&) = delete;
    Handles& operator=(const Handles&) = delete;
    GFX* gfx;
    int count = 0;
    thing** things = nullptr;
};

// The box a thing is placed by: a placeholder with content by its content's.
const GRect& placedBox(const thing* t) {
    // An empty placeholder falls through to its own box.
    if (t->type == PLACEHOLDER && t->data)
        if (const thing* c = static_cast<const PlaceholderData*>(t->data)->content) return c->box;
    return t->box;
}

}  // namespace

char* grQuery(GFX* gfx, DataPtr arg, DataPtr* result) {
    // A macro's null element counts as a missing one (a null candidate list names every thing).
    DataPtr args = KvMakeArray(3);
    // An absent element leaves its place unset, so the others keep their index. Copies go in
    // because args is freed below, while the elements still belong to the caller's request.
    for (long i = 0; i < 3; ++i)
        if (DataPtr e = grArg(arg, i)) args = KvAddDataToArray(args, i, KvCopyData(e));
    char* error = geRunQuery(gfx, args, result);
    KvFreeData(args);
    return error;
}

// The result is [x, y, width, height] in the document's units, with x and y counted from the page
// origin. A list that names nothing gives four zeros, not an error.
char* grGetAreaByHandle(GFX* gfx, DataPtr arg, DataPtr* result) {
    Handles h(gfx, arg);
    GrResult r;
    if (h.count == 0) {
        for (int i = 0; i < 4; ++i) r.addFloat(0.0);
    } else {
        // A copy, so growing it to the union leaves the first thing's own box alone.
        GRect b = h.things[0]->box;
        for (int i = 1; i < h.count; ++i) {
            grUnionInto(&b, h.things[i]->box);
        }
        // The subtraction is done in 64 bits and then clamped, as two far apart 32-bit values
        // could overflow. Width and height need no origin, which cancels out.
        r.addFloat(grDotsToUnits(gfx, grClamp32(int64_t{b.x0} - gfx->pageOriginX)));
        r.addFloat(grDotsToUnits(gfx, grClamp32(int64_t{b.y0} - gfx->pageOriginY)));
        r.addFloat(grDotsToUnits(gfx, grClamp32(int64_t{b.x1} - b.x0)));
        r.addFloat(grDotsToUnits(gfx, grClamp32(int64_t{b.y1} - b.y0)));
    }
    *result = r.take();
    return nullptr;
}

// In the outliner no mark changes, but the selection change is still sent.
char* grToggleSelectByHandle(GFX* gfx, DataPtr arg, DataPtr*) {
    if (!geInOutliner(gfx)) {
        Handles h(gfx, arg);
        for (int i = 0; i < h.count; ++i) markPart(gfx, h.things[i], 1, 1);
    }
    geJavaSelectionChange(gfx);
    return nullptr;
}

char* grDrawByHandle(GFX* gfx, DataPtr arg, DataPtr*) {
    Handles h(gfx, arg);
    // Raised before the first drawPart; doPicture then runs once for the whole list, even an empty
    // one.
    gfx->modeFlags |= MF_DEFER_REDRAW;
    for (int i = 0; i < h.count; ++i) drawPart(gfx, h.things[i], 1);
    doPicture(gfx, 0);
    return nullptr;
}

char* grClearArea(GFX* gfx, DataPtr arg, DataPtr*) {
    const bool four = arg && KvIsArray(arg) && KvArraySize(arg) == 4;
    int v[4] = {0, 0, 0, 0};
    for (int i = 0; four && i < 4; ++i) {
        // NAN as the default makes an element that can't be read as a number fail the finite test,
        // like an infinite one.
        const double d = grArgFloat(arg, i, NAN);
        if (!std::isfinite(d)) return grTextError2(gfx, "Invalid area to be cleared", "Bad area.");
        v[i] = grUnitsToDots(gfx, d);
    }
    if (!four) return grTextError2(gfx, "Invalid area to be cleared", "Bad area.");
    // Made only after the refusals; it puts the clip back on return, once both layers are drawn.
    const ClipGuard kept(gfx, ClipGuard::kHostClip);
    const GRect area{v[0], v[1], grClamp32(int64_t{v[0]} + v[2]), grClamp32(int64_t{v[1]} + v[3])};
    gsetClip(gfx, &area);
    // The background goes first, or it would cover the foreground.
    drawBackground(gfx, &area);
    drawForeground(gfx, &area);
    return nullptr;
}

// The smallest x and the smallest y are sought separately, so the corner may belong to no single
// thing: boxes starting at (100, 900) and (800, 200) give (100, 200). Only direct items of the
// root group are looked at.
char* grGetPos(GFX* gfx, DataPtr, DataPtr* result) {
    int x = 0, y = 0;
    auto* g = tData<GroupData>(gfx->rootGroup);
    if (gfx->markCount != 0 && g && g->items) {
        bool first = true;
        for (int i = 0; i < g->nitems; ++i) {
            const thing* t = g->items[i];
            if (!t || !(t->flags & MARKED)) continue;
            const GRect& b = placedBox(t);
            x = first ? b.x0 : std::min(x, b.x0);
            y = first ? b.y0 : std::min(y, b.y0);
            first = false;
        }
        // With no marked item found, x and y stay 0 and the origin must not be taken off.
        if (!first) {
            x = grClamp32(int64_t{x} - gfx->pageOriginX);
            y = grClamp32(int64_t{y} - gfx->pageOriginY);
        }
    }
    GrResult r;
    r.addFloat(grDotsToUnits(gfx, x));
    r.addFloat(grDotsToUnits(gfx, y));
    *result = r.take();
    return nullptr;
}
