// Scaling and rotating the marked things by exact values through the alignment code, and
// smoothing the points of marked polygons and freehand strokes.
#include "commands/exacttransforms.h"

#include <cmath>
#include <cstdint>

#include "commands/commands.h"
#include "commands/objlist.h"
#include "core/arrows.h"
#include "core/extents.h"
#include "core/layers.h"
#include "core/things.h"
#include "core/transform.h"
#include "edit/edit.h"
#include "msgids.h"
#include "pages/pages.h"
#include "render/render.h"

namespace {

// The alignment codes that apply the preset scale and rotation.
enum { ALIGN_PRESET_SCALE = 21, ALIGN_PRESET_ROTATE = 22 };

// The larger term of every exact scale, so that the ratio keeps as many digits as it can.
constexpr double kScaleTerm = 32767.0 * 1000.0;
constexpr int kMaxRotatedSize = 23000;

bool factorInRange(double f) {
    if (!std::isfinite(f)) return false;
    if (f < -32767.0 || f > 32767.0) return false;
    return !(f > -1.0 / 32767.0 && f < 1.0 / 32767.0);
}

// Numerator and denominator of one axis: the larger of the two in magnitude is the term.
void scaleTerms(double f, int32_t* num, int32_t* den) {
    if (f < -1.0 || f > 1.0) {
        *num = static_cast<int32_t>(kScaleTerm);
        *den = static_cast<int32_t>(std::trunc(kScaleTerm / f));
    } else {
        *num = static_cast<int32_t>(std::trunc(kScaleTerm * f));
        *den = static_cast<int32_t>(kScaleTerm);
    }
}

}  // namespace

int scaleExact(GFX* gfx, double sx, double sy) {
    if (!factorInRange(sx) || !factorInRange(sy)) return GE_MSG_FACTOR_OUT_OF_RANGE;
    int32_t* x = gfx->xform;
    scaleTerms(sx, &x[XF_NUM_X], &x[XF_DEN_X]);
    scaleTerms(sy, &x[XF_NUM_Y], &x[XF_DEN_Y]);
    new_align(gfx, ALIGN_PRESET_SCALE, 1, 1);
    return 0;
}

void grSetExactRotation(GFX* gfx, double degrees) {
    gfx->drawFlags |= DF_ROTATION_ON;
    if (degrees == 90.0)
        gfx->drawFlags |= DF_EXACT_90;
    else
        gfx->drawFlags &= ~DF_EXACT_90;
    // Tenths of a degree at pi/1800 each.
    const double radians = 10 * 0.0017453292519943296 * degrees;
    gfx->rotCos = static_cast<float>(std::cos(radians));
    gfx->rotSin = static_cast<float>(std::sin(radians));
    gfx->rotNorm = 1.0f;
}

int rotateExact(GFX* gfx, double degrees) {
    if (!std::isfinite(degrees)) return GE_MSG_TOO_LARGE_TO_ROTATE;
    int w = 0, h = 0;
    markedSize(gfx, &w, &h);
    if (w > kMaxRotatedSize || h > kMaxRotatedSize) return GE_MSG_TOO_LARGE_TO_ROTATE;
    grSetExactRotation(gfx, degrees);
    new_align(gfx, ALIGN_PRESET_ROTATE, 1, 1);
    gfx->drawFlags &= ~(DF_EXACT_90 | DF_ROTATION_ON);
    return 0;
}

int smooth(GFX* gfx, GPoint* points, int count) {
    int moved = 0;
    for (int i = 2; points && i < count; ++i) {
        const GPoint& p0 = points[i - 2];
        GPoint& p1 = points[i - 1];
        const GPoint& p2 = points[i];
        const int64_t w = (static_cast<int64_t>(pythag(gfx, grClamp32(int64_t{p1.x} - p0.x),
                                                       grClamp32(int64_t{p1.y} - p0.y))) +
                           pythag(gfx, grClamp32(int64_t{p2.x} - p1.x), grClamp32(int64_t{p2.y} - p1.y))) /
                          16;
        if (w >= 128) continue;
        const int64_t mx = (int64_t{p0.x} + p2.x) / 2, my = (int64_t{p0.y} + p2.y) / 2;
        const GPoint q{grClamp32(mx + w * (p1.x - mx) / 128), grClamp32(my + w * (p1.y - my) / 128)};
        if (q.x != p1.x || q.y != p1.y) moved = 1;
        p1 = q;
    }
    return moved;
}

void smoothStrokes(GFX* gfx) {
    setUndo(gfx, UNDO_DATA_CHANGE, 1);
    gfx->modeFlags |= MF_DEFER_REDRAW;
    for (int i = 0; i < objCount(gfx); ++i) {
        thing* t = objAt(gfx, i);
        if (!objMarked(t) || tNotSelectable(gfx, t) || lockedPart(gfx, t)) continue;
        if (t->type != POLY && t->type != STROKE) continue;
        // The walk's index is the thing's own: it is a top-level entry.
        copyThingToUndoList(gfx, i, t);
        hidePart(gfx, t, 1);
        for (int p = 0; t->paths && p < t->npaths; ++p)
            for (int pass = 0; pass < gfx->smoothPasses; ++pass)
                smooth(gfx, t->paths[p].pts, t->paths[p].npts);
        calcExtents(gfx, t);
        drawPart(gfx, t, 0);
    }
    doPicture(gfx, 0);
}

// The transform hook after a rotation or shear: there is nothing saved to bring back.
void reXform(GFX*) {}
