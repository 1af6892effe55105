// Text fitted to a path: each character of an unbounded text box turned to the path's
// direction where it falls, and the box moved so that its text starts at the path's first point.
#include <algorithm>
#include <cmath>

#include "core/extents.h"
#include "core/pathattr.h"
#include "core/textedit.h"
#include "edit/edit.h"
#include "kv/drawing.h"
#include "pages/pages.h"
#include "render/render.h"

namespace {

// The angle of a direction in ten-thousandths of a degree, 0 to below 3600000; a direction
// heading +y (down the page) turns the other way round.
int angleOf(double c, double s) {
    if (!std::isfinite(c) || !std::isfinite(s)) return 0;
    // acos is defined on [-1, 1] only; a direction a rounding step longer than 1 stays on it.
    double a = std::acos(std::clamp(c, -1.0, 1.0)) * 180.0 * 10000.0 / M_PI;
    if (std::asin(std::clamp(s, -1.0, 1.0)) > 0) a = 3600000.0 - a;
    const int v = static_cast<int>(a);
    return v >= 3600000 ? 0 : v;
}

void shift(GRect& r, int dx, int dy) {
    r.x0 += dx;
    r.x1 += dx;
    r.y0 += dy;
    r.y1 += dy;
}

}  // namespace

void fit_text_to_path(GFX* gfx, thing* box, const Path* path) {
    if (!gfx || !box || box->type != TEXTBOX || !box->data || !path) return;
    if (tIsBounded(gfx, box)) return;
    XmPutSomeHourglass();
    const bool wasOpen = tIsActive(gfx, box) != 0;
    const int selStart = gfx->textSel[0];
    if (wasOpen) terminateTextEdit(gfx);
    gfx->modeFlags |= MF_DEFER_REDRAW;
    hidePart(gfx, box, 0);

    TextEdit te{};
    tInitTextEdit(gfx, box, &te, 0, 0);
    TextAttrs flat{};
    flat.angle = 0;
    setTextAttrs(&te, &flat, KVT_ANGLE, 0, -1);
    KvtRect first{0, 0, 0, 0};
    if (char* err = getOverallBounder(&te, 0, 1, &first)) postSysErr(gfx, err);
    kvtZoomBounder(&te, &first);

    double length = 0;
    for (int i = 0; i < te.nchars; ++i) {
        double c = 1, s = 0;
        findAngleAtOffset(gfx, static_cast<int>(std::min(length, 2.0e9)), path, &c, &s);
        TextAttrs run{};
        run.angle = angleOf(c, s);
        setTextAttrs(&te, &run, KVT_ANGLE, i, 1);
        // The advance comes from the layout table the measure left; setting an angle may drop
        // it, so the text is laid out again when it is gone.
        if (!te.layout)
            if (char* err = constructForPrint(&te)) freeErrString(err);
        if (const auto* table = static_cast<const KvtLayoutEntry*>(te.layout)) length += table[i].advance;
    }
    snapshotTextEdit(gfx, &te, box, 1);
    dkvtext(&te);

    auto* d = static_cast<TextBoxData*>(box->data);
    if (path->npts > 0 && path->pts) {
        const int dx = path->pts[0].x - (box->box.x0 + d->offx);
        const int dy = path->pts[0].y - (box->box.y0 + d->offy);
        shift(box->box, dx, dy);
        shift(box->extent, dx, dy);
        for (int i = 0; d->xform.pts1 && i < d->xform.npts1; ++i) {
            d->xform.pts1[i].x += dx;
            d->xform.pts1[i].y += dy;
        }
        for (int i = 0; d->xform.pts2 && i < d->xform.npts2; ++i) {
            d->xform.pts2[i].x += dx;
            d->xform.pts2[i].y += dy;
        }
    }
    box->flags &= ~uint32_t{BOUNDERSET};
    calcExtents(gfx, box);

    gfx->modeFlags &= ~uint32_t{MF_DEFER_REDRAW};
    doPicture(gfx, 1);
    gfx->modeFlags |= MF_DEFER_REDRAW;
    drawPart(gfx, box, 0);
    doPicture(gfx, 0);
    if (wasOpen) textEditThing(gfx, box, selStart, selStart, 0);
}
