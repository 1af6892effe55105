// The rows of text boxes, insets and placeholders in core's kind table: their drawing, their
// transform, and a text box's extents and fitting, which measure its text.
#include "pages/boxkinds.h"

#include <algorithm>
#include <cstring>

#include "core/extents.h"
#include "core/kinds.h"
#include "core/textbounder.h"
#include "core/textedit.h"
#include "core/things.h"
#include "kv/textengine.h"
#include "pages/pages.h"
#include "pages/textthings.h"
#include "render/render.h"

namespace {

// Measures an unbounded text box's bounder once, through a temporary text edit.
void measureBounder(GFX* gfx, thing* t) {
    // The edit lives on the stack and is zeroed before it is set up; dkvtext releases what it
    // holds, but not the struct itself.
    TextEdit te;
    std::memset(&te, 0, sizeof te);
    tInitTextEdit(gfx, t, &te, 1, 0);
    snapshotTextBounder(gfx, &te, t);
    dkvtext(&te);
    // Set whatever the snapshot produced, so expandTextbox does not measure again. textboxExtent
    // goes by the number of points instead and may still do so.
    t->flags |= BOUNDERSET;
}

// A box with paths of its own is measured by them; otherwise the result is the rectangle round the
// first seven bounder points, which is also stored as the thing's box. Without data or enough
// points, out is left untouched, so the caller must not rely on it being set.
void textboxExtent(GFX* gfx, thing* t, GRect* out) {
    if (t->npaths > 0) {
        tPathExtent(gfx, t, out);
        return;
    }
    TextBoxData* d = static_cast<TextBoxData*>(t->data);
    if (!d) return;
    if (d->xform.npts1 < 7) measureBounder(gfx, t);
    // Tested again because the measurement may still leave fewer than the seven points read below.
    if (d->xform.npts1 < 7 || !d->xform.pts1) return;
    const GPoint* p = d->xform.pts1;
    GRect r{p[0].x, p[0].y, p[0].x, p[0].y};
    for (int i = 1; i < 7; ++i) takePoint(&r, p[i].x, p[i].y);
    *out = r;
    t->box = r;
}

// Outside the outliner, the text being edited is expanded from its live edit, with D; any other
// box answers with its stored extent and ignores D. The active text is matched by id, not by
// pointer, so a copy carrying the same id counts too.
void expandTextbox(GFX* gfx, thing* t, const GRect* D, GRect* E) {
    if (!geInOutliner(gfx)) {
        const thing* active = geGetActiveText(gfx);
        if (active && active->id == t->id) {
            expandTextboxBounder(gfx, geTextEditOf(gfx), t, D, E);
            return;
        }
    }
    if (!(t->flags & BOUNDERSET)) measureBounder(gfx, t);
    *E = t->extent;
}

// Places a text box in rect by the size of its text, aligned as the box aligns its text.
void fitTextBox(GFX* gfx, thing* box, const GRect* rect) {
    // Only the top-left corner of the box is written; x1 and y1 stay as they were.
    TextEdit te;
    std::memset(&te, 0, sizeof te);
    tInitTextEdit(gfx, box, &te, 1, 0);
    KvtRect b{0, 0, 0, 0};
    char* err = geGetTextBounder(&te, 0, -1, &b);
    // A failed measurement does not stop the fitting: the message is freed and b is used as it
    // stands, zero in size if nothing was written to it.
    if (err) freeErrString(err);
    const auto* td = tData<TextBoxData>(box);
    if (td && td->xform.npts1 < 7) snapshotTextBounder(gfx, &te, box);
    kvtZoomBounder(&te, &b);
    const int valign = td ? td->valign : 0;
    switch (valign) {
        case 1:
            // The sums are done in 64 bits because the span of two 32-bit coordinates can
            // overflow, then clamped. For a rect from 1000 to 3000 and text 400 high, the middle
            // case gives 1000 + 1000 - 200 = 1800 and the bottom case 2600.
            box->box.y0 = grClamp32(rect->y0 + (static_cast<int64_t>(rect->y1) - rect->y0) / 2 - b.h / 2);
            break;
        case 2:
            box->box.y0 = grClamp32(static_cast<int64_t>(rect->y1) - b.h);
            break;
        default:
            box->box.y0 = rect->y0;
            break;
    }
    switch (box->attr.hAlign) {
        case 1:
            box->box.x0 = grClamp32(rect->x0 + (static_cast<int64_t>(rect->x1) - rect->x0) / 2 - b.w / 2);
            break;
        case 2:
            box->box.x0 = grClamp32(static_cast<int64_t>(rect->x1) - b.w);
            break;
        default:
            box->box.x0 = rect->x0;
            break;
    }
    dkvtext(&te);
}

}  // namespace

// Writes only the slots named here; the other slots of the inset and placeholder rows keep what
// they held.
void geInstallPagesKindRows() {
    GeKindRow& box = geKindRows[TEXTBOX];
    box.draw = drawBoxText;
    box.scale = scaleText;
    box.extent = textboxExtent;
    box.expand = expandTextbox;
    box.fit = fitTextBox;
    box.laidOut = tGetTextRect;
    geKindRows[INSET].draw = drawInset;
    geKindRows[INSET].scale = scaleInset;
    geKindRows[PLACEHOLDER].draw = drawTemplate;
    geKindRows[PLACEHOLDER].scale = scaleTemplate;
}

int drawInset(GFX* gfx, thing* c, uint32_t* flags) {
    return drawScaledKind(gfx, c, flags, INSET, scaleInset);
}

// A filled placeholder is drawn as its content, and only an empty one as a frame of its own.
int drawTemplate(GFX* gfx, thing* c, uint32_t* flags) {
    auto* d = static_cast<PlaceholderData*>(c->data);
    if (d && d->content) {
        if ((d->pflags & 0x4) && (gfx->stateFlags & RC_BUILD_DISPLAY)) return 0;
        thing* content = d->content;
        const uint32_t own = content->flags;
        // The content is drawn under the placeholder's flags, and its own must be put back before
        // returning because this is the stored thing, not a copy.
        content->flags = c->flags;
        const int r = drawPart(gfx, content, 1);
        content->flags = own;
        if (d->pflags & 0x2) grFillGreyArea(gfx, &content->box);
        return r;
    }
    // Empty placeholders are left out of offscreen drawing, except those of kind 5.
    if ((gfx->optionFlags & RB_OFFSCREEN) && !(d && d->kind == 5)) return 0;
    return drawScaledKind(gfx, c, flags, PLACEHOLDER, scaleTemplate);
}

int drawBoxText(GFX* gfx, thing* c, uint32_t* flags) {
    if (tIsActive(gfx, c)) return 0;
    // The ghost test reads the flag word passed in, while the shadow tests further down read the
    // copy's own flags.
    if (*flags & GHOST) {
        if (c->paths && c->npaths > 0) return drawPoly(gfx, c, flags);
        auto* d = static_cast<TextBoxData*>(c->data);
        if (d && d->xform.npts1 >= 1 && d->xform.pts1) {
            // The path only borrows the bounder's points; the scaled result lands in scratch path
            // 0, which is what gets trimmed and drawn.
            Path frame{d->xform.npts1, 0, d->xform.pts1, nullptr};
            subScalePoly(gfx, 1, &frame, 0, 0);
            // A frame at most 13 window units high echoes without its last two points.
            Path* p = gPathOf(gfx, 0);
            // With pts[0].y at 100, a pts[4].y of 113 drops the two points and 114 keeps them.
            if (p && p->npts >= 5 && static_cast<int64_t>(p->pts[0].y) + 13 >= p->pts[4].y) p->npts -= 2;
            gsetSysAttrs(gfx);
            gLine(gfx, 0, 0, 0, 2);
        }
        return 1;
    }
    // Drawn before the text, so that the text lies on top of it.
    if ((gfx->modeFlags & RA_BOUNDERS) && !(c->flags & LOCALSHADOWCOPY)) drawTextBounder(gfx, c, 0);
    TextEdit te;
    std::memset(&te, 0, sizeof te);
    tInitTextAttrs(gfx, c, &te, (gfx->optionFlags & RB_BLACK_ONLY) ? 1 : 0);
    kvtSetZoom(&te, gfx->zoomX, gfx->zoomY);
    tInitTextBounder(gfx, c, &te, 0);
    if (c->flags & LOCALSHADOWCOPY) te.flags |= 0x8 | 0x20;
    if (c->flags & BACKSHADOWCOPY) te.flags |= 0x10 | 0x20;
    geDispTx(gfx, &te);
    dkvtext(&te);
    return 1;
}
