// Committing a pending move, resize, rotation or shear to a text box, which cannot take it by
// its points alone: it follows its frame with its text (size, angle, slant, character scale or
// wrap width).
#include "pages/textcommit.h"

#include <stdint.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/extents.h"
#include "core/pathattr.h"
#include "core/rotatedrect.h"
#include "core/things.h"
#include "core/transform.h"
#include "core/viewport.h"
#include "pages/pages.h"
#include "render/render.h"

namespace {

// A box left alone goes back to document units, as updatePart handed it over in window units.
void boxesBack(GFX* gfx, thing* t) {
    vectToWin(gfx, &t->box);
    vectToWin(gfx, &t->extent);
}

// Reads corners 1 to 4 and passes over point 0, so c must hold at least five points.
void sizeOf(const GPoint* c, int* w, int* h, double* sine, double* cosine, double* slant) {
    extractSizeAndAngle(nullptr, &c[1].x, &c[2].x, &c[3].x, &c[4].x, w, h, sine, cosine, slant);
}

// Sets the value together with its presence bit. scaleFreeText takes a scale word without that bit
// as 10000, so a value stored alone would be ignored by the next commit.
void setWord(Attr* a, int k, int32_t v) {
    *attrWord(a, k) = v;
    attrSetBit(a, k);
}

// A box with its own path takes the transform in that path and in its clip mask, if it has one.
// Mode 1 then lays the text out again; no scale, angle or shear word is written here.
void scaleBoundedText(GFX* gfx, thing* t, int mode) {
    subScalePoly(gfx, 1, t->paths, mode, gfx->shadowOn);
    if (t->clip) subScaleClipMask(gfx, t->clip, mode);
    if (mode != 1) return;
    updateTextEditBounder(gfx, t, 1);
    TextEdit te;
    std::memset(&te, 0, sizeof te);
    gInstantiateTxt(gfx, t, &te, 1, 0, 1);
    dkvtext(&te);
    gResetCounter(gfx);
    t->flags &= ~BOUNDERSET;
    calcExtents(gfx, t);
}

void scaleFreeText(GFX* gfx, thing* t, int mode) {
    auto* d = static_cast<TextBoxData*>(t->data);
    // Point 0 and the four corners; a shorter corner path names no frame.
    if (!d || d->xform.npts1 < 5 || !d->xform.pts1) {
        if (mode == 1) boxesBack(gfx, t);
        return;
    }
    GPoint* c = d->xform.pts1;
    // The path borrows the box's own points, so what subScalePoly changes lands directly in c.
    Path frame{d->xform.npts1, 0, c, nullptr};
    if (mode != 1) {
        subScalePoly(gfx, 1, &frame, 0, 0);
        return;
    }
    const double perX = GE_ZOOM_ONE / geZoomOf(gfx->zoomX), perY = GE_ZOOM_ONE / geZoomOf(gfx->zoomY);
    // The box is still in window units here, while offx and offy are in document units. The text
    // origin must be worked out before t->box is replaced by the new frame.
    const int ox =
        grTrunc32((static_cast<double>(t->box.x0) - gfx->winRect.x0) * perX + gfx->scrollX + d->offx);
    const int oy =
        grTrunc32((static_cast<double>(t->box.y0) - gfx->winRect.y0) * perY + gfx->scrollY + d->offy);

    int w0 = 0, h0 = 0;
    double sine = 0, cosine = 1, slant = 0;
    // Measured before the frame is transformed, because the old size is the divisor of both ratios
    // below; a zero width or height ends the commit first.
    sizeOf(c, &w0, &h0, &sine, &cosine, &slant);
    if (w0 <= 0 || h0 <= 0) {
        boxesBack(gfx, t);
        return;
    }
    subScalePoly(gfx, 1, &frame, 1, 0);
    GRect box{c[1].x, c[1].y, c[1].x, c[1].y};
    for (int i = 2; i <= 4; ++i) {
        box.x0 = std::min(box.x0, c[i].x);
        box.x1 = std::max(box.x1, c[i].x);
        box.y0 = std::min(box.y0, c[i].y);
        box.y1 = std::max(box.y1, c[i].y);
    }
    t->box = box;

    // The text origin takes the same transform as the frame.
    int wx = grPageToWinX(gfx, ox), wy = grPageToWinY(gfx, oy);
    skaleX(gfx, &wx);
    skaleY(gfx, &wy);
    if (gfx->drawFlags & DF_SHEAR) shearer(gfx, &wx, &wy);
    d->offx = grTrunc32((static_cast<double>(wx) - gfx->winRect.x0) * perX + gfx->scrollX - box.x0);
    d->offy = grTrunc32((static_cast<double>(wy) - gfx->winRect.y0) * perY + gfx->scrollY - box.y0);

    int w1 = 0, h1 = 0;
    sizeOf(c, &w1, &h1, &sine, &cosine, &slant);
    const double rx = static_cast<double>(w1) / w0, ry = static_cast<double>(h1) / h0;
    Attr& a = t->attr;
    const bool placeholder = tGetTextTemplate(gfx, t) != nullptr;
    // The ratio multiplies the scale already there: 10000 on a frame widened from 1000 to 2000
    // becomes 20000, and halving it later gives 10000 again. A box with a text template keeps its
    // scales and changes its wrap width instead.
    if (!placeholder) {
        const double hs = attrHas(&a, AW_fieldHScale) ? a.fieldHScale : 10000;
        const double vs = attrHas(&a, AW_fieldVScale) ? a.fieldVScale : 10000;
        setWord(&a, AW_fieldHScale, grTrunc32(hs * rx));
        setWord(&a, AW_fieldVScale, grTrunc32(vs * ry));
    } else if (w0 != w1 && w1 >= 500) {
        d->width = w1;
    }
    // Rounding can leave the direction's cosine a hair outside [-1, 1]; acos would give NaN.
    const double angle = std::acos(std::clamp(cosine, -1.0, 1.0)) * 180 * 10000 / M_PI;
    // The arc cosine covers only 0 to 180 degrees, so the sign of the sine picks the half turn:
    // cosine 0 with sine -1 gives 900000, stored as 2700000.
    const bool upper = std::asin(std::clamp(sine, -1.0, 1.0)) >= 0;
    setWord(&a, AW_fieldAngle, upper ? grTrunc32(angle) : grTrunc32(3600000 - angle));
    setWord(&a, AW_fieldShear, grTrunc32(slant * 10000));

    TextEdit te;
    std::memset(&te, 0, sizeof te);
    tInitTextEdit(gfx, t, &te, 0, 0);
    // The offset is read from a finished layout, so a changed width needs a second one. The limit
    // of 500 is tested again with the offset: a width of 480 fails alone, but with an offset of 40
    // it wraps at 520.
    if (placeholder && w0 != w1) {
        int off = 0, unused = 0;
        kvtGetOffsets(&te, 0, &off, &unused);
        const int64_t wrap = static_cast<int64_t>(w1) + off;
        if (wrap >= 500) d->width = grClamp32(wrap);
        dkvtext(&te);
        std::memset(&te, 0, sizeof te);
        tInitTextEdit(gfx, t, &te, 0, 0);
    }
    snapshotTextEdit(gfx, &te, t, 0);
    dkvtext(&te);
    updateTextEditBounder(gfx, t, 1);
    gResetCounter(gfx);
    calcExtents(gfx, t);
}

}  // namespace

void scaleText(GFX* gfx, thing* t, uint32_t, int mode) {
    if (!gfx || !t) return;
    if (t->npaths > 0 && t->paths)
        scaleBoundedText(gfx, t, mode);
    else
        scaleFreeText(gfx, t, mode);
}
