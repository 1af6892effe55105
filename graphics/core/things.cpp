// Things and type data.
#include "core/things.h"

#include <cstring>

#include "core/memory.h"

// A new type with a record needs a case here: makeData takes 0 to mean that the type has none and
// leaves the pointer null.
size_t thingDataSize(int type) {
    switch (type) {
        case TEXTBOX:
            return sizeof(TextBoxData);
        case IMAGE:
            return sizeof(ImageData);
        case TEXT:
            return sizeof(TextData);
        case GROUP:
            return sizeof(GroupData);
        case LINE:
            return sizeof(LineData);
        case RECT:
            return sizeof(RectData);
        case ELL:
        case ELL2:
            return sizeof(EllData);
        case INSET:
            return sizeof(InsetData);
        case PLACEHOLDER:
            return sizeof(PlaceholderData);
        default:
            return 0;  // POLY, STROKE, REGION and unknown codes carry no data
    }
}

GE_EXPORT void makeData(GFX* gfx, thing* t, int type) {
    if (!t) return;
    const size_t size = thingDataSize(type);
    if (!size) {
        t->data = nullptr;
        return;
    }
    // If this allocation fails the data pointer becomes null, and makeThing still returns the
    // thing. Code that reads the record has to test it even for types that carry one.
    void* data = gloc(gfx, size);
    if (data) std::memset(data, 0, size);
    t->data = data;
}

GE_EXPORT thing* makeThing(GFX* gfx, int type, const Attr* attrs) {
    thing* t = static_cast<thing*>(gloc(gfx, sizeof(thing)));
    if (!t) return nullptr;
    // Clearing first leaves both attribute masks 0 when no attrs are given, and the paths, flags
    // and id empty.
    std::memset(t, 0, sizeof *t);
    if (attrs) t->attr = *attrs;
    t->layer = gfx->curLayer;
    t->type = type;
    makeData(gfx, t, type);
    return t;
}

namespace {

// The sums arrive in 64 bits, so a control beyond the coordinate range is clamped to its limit
// instead of wrapping.
void setPoint(GPoint* p, int64_t x, int64_t y) {
    p->x = grClamp32(x);
    p->y = grClamp32(y);
}

void smoothPath(GFX* gfx, Path* p) {
    // The old controls go before anything can fail, so a path that is too short or finds no memory
    // ends up straight, never with stale controls.
    gfree(gfx, p->ctl);
    p->ctl = nullptr;
    const int n = p->pts ? p->npts : 0;
    if (n < 3) {  // two points stay a straight segment
        p->nctl = 0;
        return;
    }
    // Two controls per segment: n points have n - 1 segments. Interior point j owns ctl[2j - 1]
    // before it and ctl[2j] after it; the first and last entries belong to the end points.
    const int nctl = 2 * n - 2;
    GPoint* ctl = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * nctl));
    if (!ctl) {
        p->nctl = 0;
        return;
    }
    const GPoint* P = p->pts;
    // Each interior point gets controls along the chord of its neighbours, a fifth of it.
    for (int j = 1; j <= n - 2; ++j) {
        // Neighbours at x 0 and 200 give dx = -40, so a point at 100 gets controls at 60 and 140.
        const int64_t dx = grTrunc32((static_cast<double>(P[j - 1].x) - P[j + 1].x) / 5.0);
        const int64_t dy = grTrunc32((static_cast<double>(P[j - 1].y) - P[j + 1].y) / 5.0);
        setPoint(&ctl[2 * j - 1], P[j].x + dx, P[j].y + dy);
        setPoint(&ctl[2 * j], P[j].x - dx, P[j].y - dy);
    }
    // The end controls lie three fifths of the way toward their neighbouring controls.
    int64_t dx = grTrunc32((static_cast<double>(P[0].x) - ctl[1].x) * 3.0 / 5.0);
    int64_t dy = grTrunc32((static_cast<double>(P[0].y) - ctl[1].y) * 3.0 / 5.0);
    // Needs ctl[1] from the loop above: with P[0].x = 0 and ctl[1].x = 60, dx is -36 and the
    // control lands at 36.
    setPoint(&ctl[0], P[0].x - dx, P[0].y - dy);
    dx = grTrunc32((static_cast<double>(ctl[nctl - 2].x) - P[n - 1].x) * 3.0 / 5.0);
    dy = grTrunc32((static_cast<double>(ctl[nctl - 2].y) - P[n - 1].y) * 3.0 / 5.0);
    setPoint(&ctl[nctl - 1], P[n - 1].x + dx, P[n - 1].y + dy);
    // Only exactly equal end points count as closed. The two end controls just computed are then
    // replaced by a pair lying opposite each other about the shared point, along the chord from
    // P[n - 2] to P[1].
    if (P[0].x == P[n - 1].x && P[0].y == P[n - 1].y) {
        // Closed: the curve passes smoothly through the closing point.
        dx = grTrunc32((static_cast<double>(P[1].x) - P[n - 2].x) / 5.0);
        dy = grTrunc32((static_cast<double>(P[1].y) - P[n - 2].y) / 5.0);
        setPoint(&ctl[0], P[0].x + dx, P[0].y + dy);
        setPoint(&ctl[nctl - 1], P[0].x - dx, P[0].y - dy);
    }
    p->ctl = ctl;
    p->nctl = nctl;
}

}  // namespace

void addCurveToThing(GFX* gfx, thing* t) {
    if (!t || !t->paths) return;
    for (int i = 0; i < t->npaths; ++i) smoothPath(gfx, &t->paths[i]);
}

void removeCurveFromThing(GFX* gfx, thing* t) {
    if (!t || !t->paths) return;
    for (int i = 0; i < t->npaths; ++i) {
        Path* p = &t->paths[i];
        // Skipping paths without controls makes a second call harmless.
        if (p->nctl == 0) continue;
        p->nctl = 0;
        gfree(gfx, p->ctl);
        p->ctl = nullptr;
    }
}
