// The blend of two marked shapes (lerp, declared in edit/edit.h): polylines whose points move
// step by step from one shape's first path to the other's, grouped with the two shapes at the
// top of the page and marked.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/extents.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/modified.h"
#include "core/shapes.h"
#include "core/status.h"
#include "core/things.h"
#include "edit/edit.h"
#include "kv/texts.h"
#include "render/render.h"

namespace {

// No more steps than a group and its point arrays can hold.
constexpr int kMaxBlendSteps = 10000;
constexpr int64_t kMaxBlendPoints = 16 * 1024 * 1024;

int pointCount(const thing* t) {
    return t->npaths > 0 && t->paths && t->paths[0].pts && t->paths[0].npts > 0 ? t->paths[0].npts : 0;
}

bool blendable(const thing* t) {
    return t && t->type != TEXTBOX && t->type != IMAGE && t->type != GROUP;
}

// Takes t out of the current page's top-level list without disposing of it; false when it is
// not there (nothing else is moved then).
bool takeFromList(GFX* gfx, thing* t) {
    thing* root = gfx->rootGroup;
    auto* g = tData<GroupData>(root);
    if (!g || !g->items) return false;
    const int i = objIndex(gfx, t);
    if (i < 0 || i >= g->nitems || g->items[i] != t) return false;
    std::memmove(&g->items[i], &g->items[i + 1], sizeof(thing*) * static_cast<size_t>(g->nitems - i - 1));
    --g->nitems;
    return true;
}

}  // namespace

void lerp(GFX* gfx, int steps, thing* first, thing* second) {
    killMode(gfx);
    doPoly(gfx, 4);
    if (!blendable(first) || !blendable(second) || first == second) return;
    // A missing argument arrives as -1; a count beyond what can be held is refused too.
    if (steps < 0 || steps > kMaxBlendSteps) {
        textMsg(gfx, XLT("!Blend steps out of range."));
        return;
    }
    // Both shapes must be on the page before anything changes.
    {
        thing* root = gfx->rootGroup;
        auto* g = tData<GroupData>(root);
        const int i = objIndex(gfx, first), j = objIndex(gfx, second);
        if (!g || !g->items || i < 0 || i >= g->nitems || g->items[i] != first || j < 0 || j >= g->nitems ||
            g->items[j] != second)
            return;
    }
    markPart(gfx, second, 1, 1);
    markPart(gfx, first, 1, 1);
    thingToPoly(gfx, second);
    thingToPoly(gfx, first);
    // A shape without points cannot be matched; one with more points than can be blended in
    // memory is refused too. Both get their marks back and stay where they were.
    const int64_t most = std::max(pointCount(first), pointCount(second));
    if (pointCount(first) == 0 || pointCount(second) == 0 || most * (steps + 2) > kMaxBlendPoints) {
        markPart(gfx, second, 1, 1);
        markPart(gfx, first, 1, 1);
        textMsg(gfx,
                XLT(pointCount(first) == 0 || pointCount(second) == 0 ? "!Can't blend a shape without points."
                                                                      : "!Too many blend steps."));
        return;
    }
    takeFromList(gfx, first);
    takeFromList(gfx, second);
    calcExtents(gfx, gfx->rootGroup);
    gr_set_doc_modify_flag(gfx);

    thing* g = makeThing(gfx, GROUP, nullptr);
    thing* P = pointCount(second) > pointCount(first) ? second : first;
    thing* Q = P == first ? second : first;
    const int n = pointCount(P), m = pointCount(Q);
    auto* pa = static_cast<GPoint*>(gloc(gfx, static_cast<int>(sizeof(GPoint) * n)));
    auto* qa = static_cast<GPoint*>(gloc(gfx, static_cast<int>(sizeof(GPoint) * n)));
    std::memcpy(pa, P->paths[0].pts, sizeof(GPoint) * n);
    const GPoint* q = Q->paths[0].pts;
    if (m == n) {
        std::memcpy(qa, q, sizeof(GPoint) * n);
    } else {
        // Q's points spread over the n slots in order; what is left takes its last point.
        const double ratio = static_cast<double>(n) / m;
        double acc = 0.0;
        int r = 0, k = 0;
        for (int i = 0; i < m; ++i) {
            acc = acc + ratio - r;
            r = static_cast<int>(std::trunc(acc));
            for (int j = 0; j < r && k < n; ++j) qa[k++] = q[i];
        }
        while (k < n) qa[k++] = q[m - 1];
    }

    gfx->modeFlags |= MF_DEFER_REDRAW;
    auto* gd = static_cast<GroupData*>(g->data);
    gd->items = static_cast<thing**>(gloc(gfx, static_cast<int>(sizeof(thing*) * (steps + 2))));
    gd->nitems = steps + 2;
    gd->setPickedChild(0);
    gd->items[0] = P;
    for (int j = 1; j <= steps; ++j) {
        const double f = j / (steps + 1.0);
        thing* b = makeThing(gfx, POLY, &P->attr);
        auto* path = static_cast<Path*>(gloc(gfx, sizeof(Path)));
        auto* pts = static_cast<GPoint*>(gloc(gfx, static_cast<int>(sizeof(GPoint) * n)));
        for (int i = 0; i < n; ++i)
            pts[i] = GPoint{grTrunc32((1 - f) * pa[i].x + f * qa[i].x),
                            grTrunc32((1 - f) * pa[i].y + f * qa[i].y)};
        *path = Path{n, 0, pts, nullptr};
        b->paths = path;
        b->npaths = 1;
        calcExtents(gfx, b);
        b->id = gfx->nextThingId++;
        drawPart(gfx, b, 0);
        gd->items[j] = b;
    }
    gd->items[steps + 1] = Q;
    calcExtents(gfx, g);
    tAddToPaintList(gfx, g, -1, 0);
    drawPart(gfx, g, 0);
    doPicture(gfx, 0);
    markPart(gfx, g, 1, 1);
    gfree(gfx, pa);
    gfree(gfx, qa);
}
