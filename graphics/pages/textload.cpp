// Loading a text box into a text-engine record, and the snapshot that saves a record back into
// the box: its runs as text things, its defaults, and its geometry (defining box, origin
// offset, fixed position, seven-point frame, wrap width and extents).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/dispose.h"
#include "core/extents.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/pathattr.h"
#include "core/things.h"
#include "core/undolist.h"
#include "edit/edit.h"
#include "pages/pages.h"
#include "pages/textthings.h"
#include "render/render.h"

namespace {

// The 64-bit result keeps the products below from overflowing 32 bits, and a zoom of 0 or less
// reads as one to one, so it can also be a divisor.
int64_t zoomOf(int32_t z) {
    return z > 0 ? z : GE_ZOOM_ONE;
}

}  // namespace

// Appends the box's strings in order, giving attributes to just the range each one fills. For "ab"
// and "cde" the inserts are at 0 and 2, and pos ends at 5.
void tInsTextChars(GFX* gfx, thing* box, TextEdit* te, int fgPixel) {
    TextBoxData* d = tData<TextBoxData>(box);
    if (!d || !d->items) return;
    int pos = 0;
    for (int i = 0; i < d->nitems; ++i) {
        thing* t = d->items[i];
        if (!t || t->type != TEXT || !t->data) continue;
        auto* td = static_cast<TextData*>(t->data);
        if (td->len <= 0 || !td->chars) continue;  // empty strings add no run
        insChars(te, td->chars, pos, td->len);
        geApplyTextStrAttrs(gfx, t, te, pos, td->len, fgPixel);
        pos += td->len;
    }
}

void tInitTextAttrs(GFX* gfx, thing* box, TextEdit* te, int fgPixel) {
    if (!gfx || !box || !te) return;
    // The box's defaults go in first, so that the attributes of the single strings are applied
    // over them.
    geApplyTextDefAttrs(gfx, &box->attr, te, 1);
    tInsTextChars(gfx, box, te, fgPixel);
}

// Places the record from the box's geometry. An unbounded box gets a position and a wrap width; a
// box with paths gets its outline as the bounder.
void tInitTextBounder(GFX* gfx, thing* box, TextEdit* te, int winPlace) {
    if (!gfx || !box || !te) return;
    const int64_t zx = zoomOf(gfx->zoomX), zy = zoomOf(gfx->zoomY);
    const int64_t sx = gfx->scrollX, sy = gfx->scrollY, wx = gfx->winRect.x0, wy = gfx->winRect.y0;
    if (box->npaths <= 0 || !box->paths) {
        TextBoxData* d = tData<TextBoxData>(box);
        const int64_t ox = d ? d->offx : 0, oy = d ? d->offy : 0;
        KvtPoint p;
        if (winPlace) {
            // With x0 1500, scrollX 500, zoom 2000, window origin 10 and offx 20 this gives 2000 +
            // 10 + 40 = 2050. Without winPlace the same box gives 1500 + 40 = 1540: only the
            // offset is scaled.
            p.x = grClamp32((box->box.x0 - sx) * zx / GE_ZOOM_ONE + wx + ox * zx / GE_ZOOM_ONE);
            p.y = grClamp32((box->box.y0 - sy) * zy / GE_ZOOM_ONE + wy + oy * zy / GE_ZOOM_ONE);
        } else {
            p.x = grClamp32(box->box.x0 + ox * zx / GE_ZOOM_ONE);
            p.y = grClamp32(box->box.y0 + oy * zy / GE_ZOOM_ONE);
        }
        // The old wrap width is off while position, alignment, bounder and line height change, and
        // the box's own width is set after them.
        kvtRemoveFieldWidth(te);
        setPos(te, &p);
        geApplyAlignment(gfx, te, box);
        geApplyBounder(gfx, te, box, nullptr);
        geApplyLineHeight(gfx, te, box);
        kvtSetFieldWidth(te, d ? d->width : 0);
        geApplyFieldTransform(gfx, te, box);
        return;
    }
    // Bounded: the outline polygons in the frame the engine scales by its own zoom.
    const int64_t wxu = wx * GE_ZOOM_ONE / zx, wyu = wy * GE_ZOOM_ONE / zy;
    // The path entries point into pts and ctl. Both are sized up front, and a path takes its
    // pointers after its points are filled in, so no later push moves them.
    std::vector<KvtBounderPath> paths(static_cast<size_t>(box->npaths));
    std::vector<std::vector<KvtPoint>> pts(paths.size()), ctl(paths.size());
    for (int i = 0; i < box->npaths; ++i) {
        const Path& src = box->paths[i];
        // The window origin was divided by the zoom because the engine multiplies the whole point.
        // At zoom 2000 with origin 10, x 1500 and scroll 500 give 1005, which scales to 2010, the
        // same as 1000 * 2 + 10.
        for (int k = 0; k < src.npts && src.pts; ++k)
            pts[i].push_back(
                KvtPoint{grClamp32(src.pts[k].x - sx + wxu), grClamp32(src.pts[k].y - sy + wyu)});
        for (int k = 0; k < src.nctl && src.ctl; ++k)
            ctl[i].push_back(
                KvtPoint{grClamp32(src.ctl[k].x - sx + wxu), grClamp32(src.ctl[k].y - sy + wyu)});
        paths[i] = KvtBounderPath{static_cast<int>(pts[i].size()), static_cast<int>(ctl[i].size()),
                                  pts[i].empty() ? nullptr : pts[i].data(),
                                  ctl[i].empty() ? nullptr : ctl[i].data()};
    }
    KvtBounder b{0, box->npaths, paths.data()};
    geApplyBounder(gfx, te, box, &b);
    geApplyLineHeight(gfx, te, box);
    geApplyFieldTransform(gfx, te, box);
    geApplyAlignment(gfx, te, box);
}

void cvtInitTextEdit(GFX* gfx, thing* box, TextEdit* te, int zoom, int fgPixel, int winPlace) {
    if (!te) return;
    // Whatever the record held is forgotten, not released, so a used record must go through
    // dkvtext first. The zeroing precedes the null checks, so a missing context or box still
    // leaves an empty record.
    std::memset(te, 0, sizeof *te);
    if (!gfx || !box) return;
    tInitTextAttrs(gfx, box, te, fgPixel);
    // The zoom is set before the bounder, whose outline points rely on the engine's scaling.
    if (zoom) kvtSetZoom(te, gfx->zoomX, gfx->zoomY);
    tInitTextBounder(gfx, box, te, winPlace);
}

void tInitTextEdit(GFX* gfx, thing* box, TextEdit* te, int zoom, int fgPixel) {
    cvtInitTextEdit(gfx, box, te, zoom, fgPixel, 1);
}

void gInstantiateTxt(GFX* gfx, thing* box, TextEdit* te, int zoom, int fgPixel, int winPlace) {
    cvtInitTextEdit(gfx, box, te, zoom, fgPixel, winPlace);
    // Record 0 writes the measured runs and geometry back into the box without adding it to the
    // page or recording undo.
    snapshotTextEdit(gfx, te, box, 0);
}

// ---- measuring

void geZoomTextBounder(GFX*, TextEdit* te, KvtRect* r) {
    // Divides the zoom out of a measured rectangle: at zoom 2000 a width of 300 becomes 150. A
    // zoom of 0 or less leaves that axis unscaled.
    int zx = GE_ZOOM_ONE, zy = GE_ZOOM_ONE;
    kvtGetZoom(te, &zx, &zy);
    if (zx == GE_ZOOM_ONE && zy == GE_ZOOM_ONE) return;
    const double fx = zx > 0 ? double{GE_ZOOM_ONE} / zx : 1.0, fy = zy > 0 ? double{GE_ZOOM_ONE} / zy : 1.0;
    r->x = grTrunc32(r->x * fx);
    r->w = grTrunc32(r->w * fx);
    r->y = grTrunc32(r->y * fy);
    r->h = grTrunc32(r->h * fy);
}

// ---- the snapshot

void snapshotSaveAttrs(GFX* gfx, TextEdit* te, thing* box, const uint16_t* chars, int count) {
    // Rewrites the box's text things to match the record's attribute runs, one thing to a run, and
    // takes the record's margins and line height into the box's defaults.
    TextBoxData* d = tData<TextBoxData>(box);
    if (!d) return;
    Attr& ba = box->attr;
    ba.fieldLineSpace = te->lineHeight;
    ba.leftMargin = te->marginLeft;
    ba.rightMargin = te->marginRight;
    ba.topMargin = te->marginTop;
    ba.bottomMargin = te->marginBottom;
    geUpdateDefAttrFromTextAtts(gfx, te, &ba);
    // With no characters, the text things and their array go, but the defaults saved above remain,
    // so an empty box keeps its style.
    if (count <= 0 || !chars) {
        for (int i = 0; i < d->nitems && d->items; ++i)
            if (d->items[i]) disposeThing(gfx, d->items[i], 1);
        gfree(gfx, d->items);
        d->items = nullptr;
        d->nitems = 0;
        return;
    }
    TextAttrs* runs = nullptr;
    int nruns = 0;
    getTextAttrs(te, 0, count, &runs, &nruns);
    if (!runs || nruns <= 0) return;
    // Surplus things are disposed of before the array shrinks: with 5 things and 3 runs, those at
    // 3 and 4 go.
    for (int i = nruns; i < d->nitems; ++i)
        if (d->items[i]) disposeThing(gfx, d->items[i], 1);
    if (nruns != d->nitems) {
        auto** items =
            static_cast<thing**>(regloc(gfx, d->items, sizeof(thing*) * static_cast<size_t>(nruns)));
        if (!items) {
            freeTextAttrs(runs, nruns);
            return;
        }
        // New slots start as null, which makes the loop below create their things.
        for (int i = d->nitems; i < nruns; ++i) items[i] = nullptr;
        d->items = items;
        d->nitems = nruns;
    }
    int at = 0, spaceAbove = 0, lineSpace = te->lineHeight;
    for (int i = 0; i < nruns; ++i) {
        // Bound by reference, so a thing made here lands in the array. Existing text things are
        // kept and refilled.
        thing*& t = d->items[i];
        if (!t || t->type != TEXT) {
            if (t) disposeThing(gfx, t, 1);
            t = makeThing(gfx, TEXT, &box->attr);
        }
        if (!t) continue;
        t->attr.hAlign = ba.hAlign;
        geUpdateAttrFromTextAtts(gfx, &t->attr, &runs[i]);
        // The run lengths consume the characters in order, never past the text.
        const int len = std::clamp(runs[i].length, 0, count - at);
        auto* td = static_cast<TextData*>(t->data);
        if (!td) {
            makeData(gfx, t, TEXT);
            td = static_cast<TextData*>(t->data);
        }
        if (td) {
            // The old string is replaced by a copy with a closing zero, which len does not count.
            gfree(gfx, td->chars);
            td->chars = static_cast<uint16_t*>(gloc(gfx, sizeof(uint16_t) * (static_cast<size_t>(len) + 1)));
            if (td->chars) {
                std::memcpy(td->chars, chars + at, sizeof(uint16_t) * static_cast<size_t>(len));
                td->chars[len] = 0;
                td->len = len;
            } else {
                td->len = 0;
            }
        }
        // Moves on even if the string could not be allocated, so the following runs still take
        // their own characters.
        at += len;
        // The box keeps the largest values among its runs: 0, 120 and 60 above give 120. Line
        // space starts from the record's line height and so never falls below it.
        spaceAbove = std::max(spaceAbove, t->attr.spaceAbove);
        lineSpace = std::max(lineSpace, t->attr.paraLineSpace);
    }
    ba.spaceAbove = spaceAbove;
    ba.paraLineSpace = lineSpace;
    freeTextAttrs(runs, nruns);
}

// Measures the record and writes the geometry back. A box with paths keeps its defining box and
// outline; just its extent is worked out again.
void snapshotTextBounder(GFX* gfx, TextEdit* te, thing* box) {
    if (!gfx || !te || !box) return;
    TextBoxData* d = tData<TextBoxData>(box);
    if (d && box->npaths <= 0) {
        // A placeholder's text wraps at the width of the placeholder's content, so that width is
        // set before measuring.
        if (box->flags & TEMPLATETEXT) {
            thing* ph = tGetTextTemplate(gfx, box);
            if (ph && ph->type == PLACEHOLDER && ph->data) {
                thing* c = static_cast<PlaceholderData*>(ph->data)->content;
                if (TextBoxData* cd = tData<TextBoxData>(c)) kvtSetFieldWidth(te, cd->width);
            }
        }
        KvtRect b{0, 0, 0, 0};
        // A failed measurement is reported and leaves an empty rectangle, so the box shrinks to
        // the text position.
        if (char* err = geGetTextBounder(te, 0, te->nchars, &b)) {
            postSysErr(gfx, err);
            b = KvtRect{0, 0, 0, 0};
        }
        kvtZoomBounder(te, &b);
        const int64_t zx = zoomOf(gfx->zoomX), zy = zoomOf(gfx->zoomY);
        const int64_t wx = gfx->winRect.x0, wy = gfx->winRect.y0;
        KvtPoint p{0, 0}, f{0, 0};
        kvtGetPos(te, &p);
        kvtGetFixedPos(te, &f);
        // The position is worked out before box and offset are overwritten, since their old sum is
        // passed in.
        const int64_t px = grTextPositionOnPage(p.x, wx, zx, gfx->scrollX, int64_t{box->box.x0} + d->offx),
                      py = grTextPositionOnPage(p.y, wy, zy, gfx->scrollY, int64_t{box->box.y0} + d->offy);
        box->box.x0 = grClamp32(px + b.x);
        box->box.y0 = grClamp32(py + b.y);
        box->box.x1 = grClamp32(int64_t{box->box.x0} + b.w);
        box->box.y1 = grClamp32(int64_t{box->box.y0} + b.h);
        // Box corner plus offset gives the position again, which is what tInitTextBounder relies
        // on. With position 1000 and b.x -3, x0 becomes 997 and offx 3.
        d->offx = -b.x;
        d->offy = -b.y;
        // The fixed position keeps its distance from the position.
        d->fixx = grClamp32(px + grWindowToPage(f.x, wx, zx, 0) - grWindowToPage(p.x, wx, zx, 0));
        d->fixy = grClamp32(py + grWindowToPage(f.y, wy, zy, 0) - grWindowToPage(p.y, wy, zy, 0));
        // The frame is the text's bounder as laid out without rotation or shear.
        const Attr& a = box->attr;
        KvtRect r = b;
        if (a.fieldAngle != 0 || a.fieldShear != 0) {
            // The unrotated layout is made on a copy, so the open record keeps its transform and
            // wrap width.
            if (TextEdit* c = kvtCopy(te)) {
                kvtRemoveFieldWidth(c);
                geApplyAlignment(gfx, c, box);
                geApplyLineHeight(gfx, c, box);
                TextAttrs ft;
                std::memset(&ft, 0, sizeof ft);
                kvtSetFieldTransform(c, &ft, 0x500);
                kvtSetFieldWidth(c, d->width);
                r = KvtRect{0, 0, 0, 0};
                if (char* err = geGetTextBounder(c, 0, c->nchars, &r)) {
                    freeErrString(err);
                    r = KvtRect{0, 0, 0, 0};
                }
                kvtZoomBounder(c, &r);
                // dkvtext releases what the copy holds, and free then releases the copy itself.
                dkvtext(c);
                std::free(c);
            } else {
                // Without a copy the frame has no size.
                r = KvtRect{f.x, f.y, 0, 0};
                kvtZoomBounder(te, &r);
            }
        }
        // A is how far the text position lies below the frame's top, held within its height: r.y
        // -80 with height 100 gives 80.
        const int A = std::clamp(-r.y, 0, std::max(0, r.h));
        // The points run from the left edge at A round the four corners and back, then to the
        // right edge at A. Width 300, height 100 and A 80 give (0,80), (0,0), (300,0), (300,100),
        // (0,100), (0,80), (300,80).
        GPoint fr[7] = {{0, A}, {0, 0}, {r.w, 0}, {r.w, r.h}, {0, r.h}, {0, A}, {r.w, A}};
        if (a.fieldAngle != 0 || a.fieldShear != 0) {
            // Angles count 10000 to the degree and a shear of 10000 is 1. At 900000 the corner
            // (300,0) turns to (0,-300).
            const double t = a.fieldAngle * M_PI / 1800000.0, s = a.fieldShear / 10000.0;
            const double c = std::cos(t), sn = std::sin(t);
            int mx = INT32_MAX, my = INT32_MAX;
            for (GPoint& q : fr) {
                const double x = q.x, y = q.y;
                q.x = grTrunc32(x * c + y * (s * c + sn));
                q.y = grTrunc32(-x * sn + y * (c - s * sn));
                mx = std::min(mx, q.x);
                my = std::min(my, q.y);
            }
            // Shifts the turned frame so its smallest x and y are 0, ready for the box corner to
            // be added. In that example 300 is added to y.
            for (GPoint& q : fr) q.x -= mx, q.y -= my;
        }
        // An array of seven points is reused. If a new one can't be allocated, the count is 0 and
        // the loop below writes nothing.
        if (d->xform.npts1 != 7 || !d->xform.pts1) {
            gfree(gfx, d->xform.pts1);
            d->xform.pts1 = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * 7));
            d->xform.npts1 = d->xform.pts1 ? 7 : 0;
        }
        for (int i = 0; i < d->xform.npts1; ++i)
            d->xform.pts1[i] =
                GPoint{grClamp32(int64_t{fr[i].x} + box->box.x0), grClamp32(int64_t{fr[i].y} + box->box.y0)};
        int w = 0;
        // Saved so that the next load wraps at the same width.
        kvtGetFieldWidth(te, &w);
        d->width = w;
    }
    expandTextboxBounder(gfx, te, box, &box->box, &box->extent);
    if (thing* root = gfx->rootGroup) {
        // The page's bounds are only widened here; a box that shrank does not pull them in.
        grUnionInto(&root->box, box->box);
        grUnionInto(&root->extent, box->extent);
    }
}

void snapshotTextEdit(GFX* gfx, TextEdit* te, thing* box, int record) {
    if (!gfx || !te || !box) return;
    uint16_t* chars = nullptr;
    int n = 0;
    getText(te, &chars, &n);
    // An emptied box drops its text things whether bounded or not, so that a save or undo
    // taken mid-edit does not bring deleted text back.
    snapshotSaveAttrs(gfx, te, box, chars, n);
    std::free(chars);
    // Runs after the attributes are saved, because it reads the angle and shear from box->attr.
    snapshotTextBounder(gfx, te, box);
    box->flags &= ~UNSHOWN;
    // An unbounded box joins the page with its first character: empty, it is no thing yet, and
    // a redraw in the middle of an edit just opened must not add it, nor mark the document.
    if (record && !inPaintList(gfx, box) && (n > 0 || tIsBounded(gfx, box))) {
        // The undo step is opened before the box is added to the page.
        setUndo(gfx, UNDO_APPEND, 1);
        incrementUndoCounter(gfx);
        tAddToPaintList(gfx, box, -1, 0);
    }
}
