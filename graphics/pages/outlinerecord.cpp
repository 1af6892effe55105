// The outline text record: loading the outline text box into the outline edit record, engine
// attributes of its ranges, the outline's default formatting, and saving the record back into
// the box (text, runs and geometry).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/attr.h"
#include "core/dispose.h"
#include "core/extents.h"
#include "core/memory.h"
#include "core/pathattr.h"
#include "core/textedit.h"
#include "core/things.h"
#include "pages/outline.h"
#include "pages/pages.h"

namespace {

// The character is the second 16-bit unit of its record. Any index outside the text gives 0, which
// is neither a line feed nor a TAB, so scans can probe past the edges.
uint16_t charAt(OTextEdit* te, int i) {
    if (!te || !te->chars || i < 0 || i >= te->nchars || !te->chars[i]) return 0;
    return static_cast<const uint16_t*>(te->chars[i])[1];
}

// Paragraph of index i in the outline record: [start, end), end at the LF or the count.
void oParagraph(OTextEdit* te, int i, int* start, int* end) {
    // Here a line feed closes its paragraph: in "ab\ncd", indices 0 to 2 give [0, 2) and indices 3
    // to 5 give [3, 5). An index equal to the count is allowed.
    int s = std::clamp(i, 0, te->nchars);
    while (s > 0 && charAt(te, s - 1) != 10) --s;
    int e = std::clamp(i, 0, te->nchars);
    while (e < te->nchars && charAt(te, e) != 10) ++e;
    *start = s;
    *end = e;
}

}  // namespace

// ---- attributes of outline ranges

void geApplyOTextSubAttrs(GFX* gfx, thing* t, OTextEdit* te, int start, int length, int para, int fg) {
    // The attributes of t are translated into the engine's set, and mask collects which fields
    // count. The set starts zeroed so that the final release meets no stray pointers. te->owner
    // has to be filled in beforehand, as tInitOTextAttrs does.
    if (!gfx || !t || !te) return;
    TextAttrs ta;
    std::memset(&ta, 0, sizeof ta);
    unsigned mask = 0;
    geSetTextStrAttrs(gfx, &t->attr, &ta, &mask, para, fg, te->owner);
    setTextAttrsI(te, &ta, mask, start, length);
    geFreeTextAttrsCopies(gfx, &ta);
}

void geApplyOTextStrAttrs(GFX* gfx, thing* t, OTextEdit* te, int start, int length, int fg) {
    geApplyOTextSubAttrs(gfx, t, te, start, length, 1, fg);
}

void geApplyOTextNoIndentAttrs(GFX* gfx, thing* t, OTextEdit* te, int start, int length, int fg) {
    geApplyOTextSubAttrs(gfx, t, te, start, length, 0, fg);
}

// Sets the record's defaults rather than a range, so no offsets are needed; the steps otherwise
// match geApplyOTextSubAttrs.
void geApplyOTextDefAttrs(GFX* gfx, const Attr* src, OTextEdit* te, int para) {
    if (!gfx || !src || !te) return;
    TextAttrs ta;
    std::memset(&ta, 0, sizeof ta);
    unsigned mask = 0;
    geSetTextDefAttrs(gfx, src, &ta, &mask, para, te->owner);
    setDefaultTextAttrsI(te, &ta, mask);
    geFreeTextAttrsCopies(gfx, &ta);
}

void geSetOCharAttr(GFX* gfx, OTextEdit* te, int start, int end, Attr* a) {
    if (!gfx || !te || !a) return;
    TextAttrs ta;
    std::memset(&ta, 0, sizeof ta);
    unsigned mask = 0;
    // The caller's set stays untouched; only this copy loses its paragraph and indent bits.
    Attr chars = *a;
    chars.mask1 = 0;  // paragraph words go through geSetOParaAttr
    chars.mask0 &= ~(A0_LEFT_INDENT1 | A0_LEFT_INDENT2 | A0_RIGHT_INDENT);
    geSetTextStrAttrs(gfx, &chars, &ta, &mask, 0, 0, te->owner);
    // The translation may still ask for indent or bullet fields; dropping them leaves the
    // paragraph format of the range alone.
    mask &= ~(KVT_INDENT | KVT_BULLET);
    // A negative end is handed on as length -1, while an end at or before start gives 0 and
    // changes nothing: 4 to 9 is 5 characters, 9 to 4 none.
    const int n = end < 0 ? -1 : std::max(0, end - start);
    if (mask && n != 0) setTextAttrsI(te, &ta, mask, start, n);
    geFreeTextAttrsCopies(gfx, &ta);
}

// Paragraph words of a on every paragraph from start to end; with stopBeforeLF the paragraph's
// closing LF keeps its own attributes. derive: a SIZE word gives the line space as well.
void geSetOParaAttr(GFX* gfx, OTextEdit* te, int start, int end, Attr* a, int derive, int stopBeforeLF) {
    if (!gfx || !te || !a || te->nchars <= 0) return;
    Attr set = *a;
    if (derive && attrHas(&set, AW_fontSize) && !attrHas(&set, AW_paraLineSpace)) {
        // A font size of 720000 gives a line space of 1000. The 64-bit product keeps large sizes
        // from overflowing, and a line space given explicitly wins over this one.
        set.paraLineSpace = static_cast<int>(static_cast<int64_t>(set.fontSize) * 1000 / 720000.0 + 0.5);
        attrSetBit(&set, AW_paraLineSpace);
    }
    const int count = te->nchars;
    int pos = std::clamp(start, 0, count);
    for (int guard = 0; guard <= count; ++guard) {
        int ps = 0, pe = 0;
        oParagraph(te, pos, &ps, &pe);
        // For the first paragraph of "ab\ncd" this is 3, or 2 with stopBeforeLF; the last
        // paragraph has no line feed to add.
        int len = pe - ps + (stopBeforeLF || pe >= count ? 0 : 1);
        // An empty paragraph has only its line feed to carry the format, so that one character is
        // set even with stopBeforeLF. At the very end of the text the length stays 0 and nothing
        // is set.
        if (len <= 0) len = std::min(1, count - ps);
        if (len > 0) {
            TextAttrs* runs = nullptr;
            int n = 0;
            // The existing runs are read back so that each keeps the indent and bullet values that
            // the set has no word for.
            getTextAttrsI(te, ps, len, &runs, &n);
            int at = ps, remaining = len;
            for (int i = 0; i < n && remaining > 0; ++i) {
                TextAttrs& r = runs[i];
                // Stands in for a run without an indent record. It lives on the stack, which is
                // why r.indent is put back before the runs are freed.
                TextIndent own;
                std::memset(&own, 0, sizeof own);
                TextIndent* keep = r.indent;
                TextIndent& in = r.indent ? *r.indent : own;
                if (attrHas(&set, AW_leftIndent2)) in.leftIndent = set.leftIndent2;
                // The first indent is stored as an absolute value, so the left indent must be
                // updated before it: leftIndent2 = 500 and leftIndent1 = -200 give 500 and 300.
                if (attrHas(&set, AW_leftIndent1)) in.firstIndent = in.leftIndent + set.leftIndent1;
                if (attrHas(&set, AW_rightIndent)) in.rightIndent = set.rightIndent;
                if (attrHas(&set, AW_paraLineSpace)) {
                    // spaceBefore includes the line space, so it moves by the difference and the
                    // extra space survives: line space 1000 and spaceBefore 1300 become 1200 and
                    // 1500. The old line space is needed here, so it is overwritten only
                    // afterwards.
                    in.spaceBefore += set.paraLineSpace - in.lineSpace;
                    in.lineSpace = set.paraLineSpace;
                }
                // Builds on the line space just stored, so this step has to follow the one above.
                if (attrHas(&set, AW_spaceAbove)) in.spaceBefore = in.lineSpace + set.spaceAbove;
                if (attrHas(&set, AW_spaceBelow)) in.spaceBelow = set.spaceBelow;
                r.indent = &in;
                // Bullet words change only runs that already have a bullet record; none is
                // created.
                if (TextBullet* b = r.bullet) {
                    if (attrHas(&set, AW_bullet)) b->kind = set.bullet;
                    if (attrHas(&set, AW_bulletScale)) b->scale = set.bulletScale;
                    if (attrHas(&set, AW_bulletColor)) b->colour = set.bulletColor;
                    if (attrHas(&set, AW_bulletFace)) b->face = set.bulletFace;
                    if (attrHas(&set, AW_bulletChar)) b->character = set.bulletChar;
                }
                // A run with no length, or one reaching past the paragraph, takes all that
                // remains, so the loop moves on and never writes beyond the paragraph.
                const int span = r.length < 1 || r.length > remaining ? remaining : r.length;
                // The mask is limited to indent and bullet, so the character attributes read with
                // the run are not written back.
                setTextAttrsI(te, &r, KVT_INDENT | (r.bullet ? KVT_BULLET : 0u), at, span);
                r.indent = keep;
                at += span;
                remaining -= span;
            }
            freeTextAttrs(runs, n);
        }
        const int next = pe + 1;
        // A paragraph that starts exactly at end is still included. The last test stops the walk
        // if it would not move forward.
        if (next > end || next >= count || next <= pos) break;
        pos = next;
    }
}

// ---- loading

void tInitOTextAttrs(GFX* gfx, thing* box, OTextEdit* te, int fg) {
    if (!gfx || !te) return;
    // Owner and context come first because the attribute calls below read te->owner.
    te->owner = gfx->pid;
    te->gfx = gfx;
    TextBoxData* d = tData<TextBoxData>(box);
    if (!d) return;
    geApplyOTextDefAttrs(gfx, &box->attr, te, 1);
    int pos = 0;
    for (int i = 0; d->items && i < d->nitems; ++i) {
        thing* t = d->items[i];
        if (!t || t->type != TEXT || !t->data) continue;
        auto* td = static_cast<TextData*>(t->data);
        if (td->len <= 0 || !td->chars) continue;
        // The characters must be in the record before their range can be formatted. pos counts
        // only inserted text, so things skipped above leave no gap in the offsets.
        insCharsI(te, td->chars, pos, td->len);
        geApplyOTextStrAttrs(gfx, t, te, pos, td->len, fg);
        pos += td->len;
    }
}

void tInitOTextBounder(GFX* gfx, thing* box, OTextEdit* te, int window) {
    TextBoxData* d = tData<TextBoxData>(box);
    if (!gfx || !d || !te) return;
    // 64-bit factors keep coordinate times zoom from overflowing.
    const int64_t zx = zoomOr1000(gfx->zoomX), zy = zoomOr1000(gfx->zoomY);
    KvtPoint p;
    if (window) {
        // Drawing units become window units: scroll is taken off, the zoom applied and the window
        // origin added. At double zoom, x0 = 500, scrollX = 100, a window origin of 10 and offx =
        // 0 give 400 * 2 + 10 = 810. snapshotOTextBounder goes the other way.
        p.x = static_cast<int>((box->box.x0 - gfx->scrollX) * zx / GE_ZOOM_ONE + gfx->winRect.x0 +
                               d->offx * zx / GE_ZOOM_ONE);
        p.y = static_cast<int>((box->box.y0 - gfx->scrollY) * zy / GE_ZOOM_ONE + gfx->winRect.y0 +
                               d->offy * zy / GE_ZOOM_ONE);
    } else {
        // Without a window the box corner is used as it is, and only the offset is zoomed.
        p.x = static_cast<int>(box->box.x0 + d->offx * zx / GE_ZOOM_ONE);
        p.y = static_cast<int>(box->box.y0 + d->offy * zy / GE_ZOOM_ONE);
    }
    setPosI(te, &p);
    kvtSetAlignmentI(te, box->attr.hAlign);
    kvtSetLineHeightI(te, box->attr.fieldLineSpace);
    kvtSetFieldWidthI(te, d->width);
}

void tInitOTextEdit(GFX* gfx, thing* box, OTextEdit* te, int fg) {
    if (!gfx || !te) return;
    // Wipes the record without releasing anything, so te must not own memory at this point. The
    // text is loaded next, then zoom and position are set.
    std::memset(te, 0, sizeof *te);
    tInitOTextAttrs(gfx, box, te, fg);
    kvtSetZoomI(te, gfx->zoomX, gfx->zoomY);
    tInitOTextBounder(gfx, box, te, 1);
}

void geTextToggleColorUse(GFX*, OTextEdit* te) {
    kvtToggleForegroundColorI(te, KvGetForegroundPixel());
}

void geSetOutlineDefAtts(GFX* gfx) {
    OutlineState* os = geOutlineState(gfx);
    if (!os) return;
    OTextEdit* te = geOutlineEditOf(gfx);
    Attr p;
    std::memset(&p, 0, sizeof p);
    attrSetBit(&p, AW_fontSize);
    const bool colour = (os->flags & OL_COLOUR) != 0;
    unsigned mask = 0x6308f3e;
    if (!colour) mask |= KVT_FGPIXEL;
    // An error is only released, not reported, and the formatting goes on.
    if (char* err = constructForPrintI(te)) freeErrString(err);
    TextAttrs* runs = nullptr;
    int n = 0;
    getTextAttrsI(te, 0, -1, &runs, &n);
    const int fgPixel = KvGetForegroundPixel();
    // The document's first font serves the whole outline, with the toolkit's default when there is
    // none.
    const char* font0 =
        gfx->nfonts > 0 && gfx->fonts && gfx->fonts[0] ? gfx->fonts[0] : kvDefaultSansSerifFont;
    int s = 0;
    for (int i = 0; i < n; ++i) {
        TextAttrs& r = runs[i];
        const int len = r.length;
        // The run's own font pointer is put back after the call, since freeTextAttrs releases the
        // runs and must not be given font0.
        const char* keepFont = r.font;
        r.font = font0;
        r.bold = r.italic = r.ruling = r.angle = r.shear = r.vOffset = 0;
        r.hScale = 10000;
        r.fgPixel = fgPixel;
        // Bullets get one common look, but their kind stays as it was.
        if (r.bullet) {
            r.bullet->scale = 1000;
            r.bullet->colour = 1;
            r.bullet->face = 0;
            r.bullet->character = 111;
        }
        // The size is looked up by the run's end offset, the same key snapshotOAttrs uses for its
        // attributes and roles.
        r.size = gOutlinePointSize(gfx, s + len);
        if (!colour) r.colour = static_cast<unsigned>(fgPixel);
        setTextAttrsI(te, &r, mask, s, len);
        r.font = keepFont;
        p.fontSize = r.size;
        // This works on whole paragraphs, so a run starting in mid-paragraph sets that paragraph's
        // line space again from its own size, and the last run decides.
        geSetOParaAttr(gfx, te, s, s + len, &p, 1, 1);
        s += len;
    }
    freeTextAttrs(runs, n);
    if (char* err = constructForPrintI(te)) freeErrString(err);
}

// ---- saving

char* geGetOTextBounder(OTextEdit* te, int start, int end, KvtRect* out) {
    if (!out) return nullptr;
    if (char* err = getOverallBounderI(te, start, end, out)) return err;
    KvtPoint p{0, 0};
    kvtGetPosI(te, &p);
    out->x -= p.x - te->originX;
    out->y -= p.y - te->originY;
    return nullptr;
}

void expandOTextboxBounder(GFX* gfx, OTextEdit* te, thing* box, const GRect* in, GRect* out) {
    if (!gfx || !box || !in || !out) return;
    *out = *in;
    // Text on a path takes the union with its expanded path, a box already measured keeps its
    // extent, and otherwise the engine is asked.
    if (box->npaths > 0) {
        GRect grown = *in;
        expandPath(gfx, box, in, &grown);
        unionVector(gfx, &grown, out, out);
    } else if (box->flags & TEXTBOX_MEASURED) {
        *out = box->extent;
    } else {
        KvtRect b{0, 0, 0, 0};
        if (char* err = geGetOTextBounder(te, 0, -1, &b)) freeErrString(err);
        // An empty bounder leaves the rectangle passed in as the result.
        if (b.w && b.h) {
            KvtPoint p{0, 0};
            kvtGetPosI(te, &p);
            // geGetOTextBounder removed the text position, so it is added again before the
            // conversion to drawing units.
            b.x += p.x;
            b.y += p.y;
            kvtZoomBounderI(te, &b);
            const double zx = zoomOr1000(gfx->zoomX), zy = zoomOr1000(gfx->zoomY);
            // At double zoom, b.x = 200, a window origin of 20 and scrollX = 5 give (400 - 20) / 2
            // + 5 = 195.
            out->x0 = static_cast<int>((b.x * zx / GE_ZOOM_ONE - gfx->winRect.x0) * GE_ZOOM_ONE / zx +
                                       gfx->scrollX);
            out->y0 = static_cast<int>((b.y * zy / GE_ZOOM_ONE - gfx->winRect.y0) * GE_ZOOM_ONE / zy +
                                       gfx->scrollY);
            out->x1 = out->x0 + b.w;
            out->y1 = out->y0 + b.h;
        }
    }
    // Comes last so that the shadow is added to whichever rectangle was chosen.
    expandShadowOffsets(gfx, box, out);
}

void snapshotOTextBounder(GFX* gfx, OTextEdit* te, thing* box) {
    TextBoxData* d = tData<TextBoxData>(box);
    if (!gfx || !te || !d) return;
    // Text on a path keeps its box, frame and width; only the extents below are renewed for it.
    if (box->npaths == 0) {
        if (box->flags & TEMPLATETEXT) {
            if (thing* ph = tGetTextTemplate(gfx, box); ph && ph->type == PLACEHOLDER && ph->data) {
                auto* pd = static_cast<PlaceholderData*>(ph->data);
                // The rectangle's edges are inclusive: x0 = 100 and x1 = 299 make a width of 200.
                // It is set before measuring because the line breaks depend on it.
                kvtSetFieldWidthI(te, pd->prect.x1 - pd->prect.x0 + 1);
            }
        }
        KvtRect b{0, 0, 0, 0};
        if (char* err = geGetOTextBounder(te, 0, te->nchars, &b)) {
            postSysErr(gfx, err);
            // After an error the box collapses to the text position instead of using a half-filled
            // rectangle.
            b = KvtRect{0, 0, 0, 0};
        }
        kvtZoomBounderI(te, &b);
        KvtPoint p{0, 0};
        kvtGetPosI(te, &p);
        const int64_t zx = zoomOr1000(gfx->zoomX), zy = zoomOr1000(gfx->zoomY);
        // The position goes back from window to drawing units, and the bounder's offset then leads
        // to the box corner.
        box->box.x0 = static_cast<int>((p.x - gfx->winRect.x0) * GE_ZOOM_ONE / zx + gfx->scrollX + b.x);
        box->box.y0 = static_cast<int>((p.y - gfx->winRect.y0) * GE_ZOOM_ONE / zy + gfx->scrollY + b.y);
        box->box.x1 = box->box.x0 + b.w;
        box->box.y1 = box->box.y0 + b.h;
        // Corner plus offset must give the text position again when the box is reloaded: position
        // 500 with b.x = -20 stores x0 = 480 and offx = 20.
        d->offx = -b.x;
        d->offy = -b.y;
        // The frame: seven points from the bounder, the fold at the baseline of the first line.
        gfree(gfx, d->xform.pts1);
        gfree(gfx, d->xform.pts2);
        d->xform.pts2 = nullptr;
        d->xform.npts2 = 0;
        d->xform.pts1 = static_cast<GPoint*>(gloc(gfx, 7 * sizeof(GPoint)));
        // If the allocation fails the count is 0, so it never promises points that are not there.
        d->xform.npts1 = d->xform.pts1 ? 7 : 0;
        if (GPoint* q = d->xform.pts1) {
            // b.y is negative when the text rises above its position, so b.y = -80 with a height
            // of 100 puts the fold at 80. The clamp keeps it inside the frame.
            const int w = b.w, h = b.h, a = std::clamp(-b.y, 0, std::max(0, h));
            const GPoint pts[7] = {{0, a}, {0, 0}, {w, 0}, {w, h}, {0, h}, {0, a}, {w, a}};
            std::memcpy(q, pts, sizeof pts);
            if (box->attr.fieldAngle || box->attr.fieldShear) {
                // Angles count 10000 to the degree and a shear of 10000 is a factor of 1. An angle
                // of 900000 without shear takes (w, 0) to (0, -w).
                const double t = box->attr.fieldAngle * M_PI / 1800000.0, s = box->attr.fieldShear / 10000.0;
                int mx = INT32_MAX, my = INT32_MAX;
                for (int i = 0; i < 7; ++i) {
                    const double x = q[i].x, y = q[i].y;
                    q[i].x = static_cast<int>(x * std::cos(t) + y * (s * std::cos(t) + std::sin(t)));
                    q[i].y = static_cast<int>(-x * std::sin(t) + y * (std::cos(t) - s * std::sin(t)));
                    mx = std::min(mx, q[i].x);
                    my = std::min(my, q[i].y);
                }
                // Turning can make coordinates negative; shifting the smallest x and y to 0 lets
                // the frame start at the box corner added next.
                for (int i = 0; i < 7; ++i) q[i].x -= mx, q[i].y -= my;
            }
            for (int i = 0; i < 7; ++i) q[i].x += box->box.x0, q[i].y += box->box.y0;
        }
        kvtGetFieldWidthI(te, &d->width);
    }
    GRect ext;
    expandOTextboxBounder(gfx, te, box, &box->box, &ext);
    box->extent = ext;
    if (gfx->rootGroup) {
        // The root rectangles are merged with the box's, so they grow to hold it but are not
        // shrunk here.
        unionVector(gfx, &gfx->rootGroup->box, &box->box, &gfx->rootGroup->box);
        unionVector(gfx, &gfx->rootGroup->extent, &box->extent, &gfx->rootGroup->extent);
    }
}

void snapshotOAttrs(GFX* gfx, OTextEdit* te, thing* box, const uint16_t* chars, int count, int fromEngine,
                    int markRoles) {
    TextBoxData* d = tData<TextBoxData>(box);
    if (!gfx || !te || !d || !chars || count <= 0) return;
    const int oldCount = d->nitems;
    // The box's line space is read before the defaults can replace its attributes, and serves as
    // the lower limit for the largest value found below.
    int L = box->attr.paraLineSpace, A = 0;
    TextAttrs* runs = nullptr;
    int n = 0;
    getTextAttrsI(te, 0, -1, &runs, &n);
    TextAttrs* def = nullptr;
    kvtGetDefTextAttrI(te, &def);
    if (fromEngine && def) {
        Attr keep = box->attr;
        geUpdateAttrFromTextAtts(gfx, &box->attr, def);
        // Only the character and fill words come from the defaults.
        box->attr.mask1 = keep.mask1;
        // Puts back the block of fields from leftIndent1 up to, but not including, styleIndex.
        // This depends on the field order in Attr, so a field added or moved there changes what is
        // kept.
        std::memcpy(
            &box->attr.leftIndent1, &keep.leftIndent1,
            reinterpret_cast<char*>(&box->attr.styleIndex) - reinterpret_cast<char*>(&box->attr.leftIndent1));
    }
    // Make the list as long as the run count.
    if (n > oldCount) {
        auto** items = static_cast<thing**>(regloc(gfx, d->items, sizeof(thing*) * n));
        if (!items) {
            // The count has not been changed yet, so the old list stays valid on this way out.
            freeTextAttrs(runs, n);
            freeTextAttrs(def, 1);
            return;
        }
        d->items = items;
        for (int i = oldCount; i < n; ++i) {
            d->items[i] = makeThing(gfx, TEXT, &box->attr);
            if (d->items[i] && fromEngine) {
                // Things created for extra runs start with the document's current bullet words
                // instead of the box's.
                d->items[i]->attr.bullet = gfx->newAttr.bullet;
                d->items[i]->attr.bulletScale = gfx->newAttr.bulletScale;
                d->items[i]->attr.bulletColor = gfx->newAttr.bulletColor;
                d->items[i]->attr.bulletFace = gfx->newAttr.bulletFace;
                d->items[i]->attr.bulletChar = gfx->newAttr.bulletChar;
            }
        }
    } else {
        for (int i = n; i < oldCount; ++i) {
            // With fewer runs than things the surplus is disposed; the array itself keeps its
            // size.
            disposeThing(gfx, d->items[i], 1);
            d->items[i] = nullptr;
        }
    }
    d->nitems = n;
    int at = 0;
    for (int i = 0; i < n; ++i) {
        thing* t = d->items[i];
        if (!t) continue;
        // Clipped to the characters left, so the copy cannot read past the text: at = 3 of 5 with
        // a run of 4 gives 2.
        const int len = std::clamp(runs[i].length, 0, count - at);
        auto* td = static_cast<TextData*>(t->data);
        if (td) {
            auto* s = static_cast<uint16_t*>(gloc(gfx, sizeof(uint16_t) * (len + 1)));
            // The old characters are released only once the new buffer exists; without it the
            // thing keeps its old text and length.
            if (s) {
                std::memcpy(s, chars + at, sizeof(uint16_t) * len);
                s[len] = 0;
                gfree(gfx, td->chars);
                td->chars = s;
                td->len = len;
            }
        }
        const int endOff = at + len;
        // The format comes either from the engine's run or from the outline's own attributes at
        // the run's end. When the outline has none there, the thing keeps what it had.
        if (fromEngine) {
            geUpdateAttrFromTextAtts(gfx, &t->attr, &runs[i]);
        } else if (const Attr* m = gOutlineGetAttr(gfx, endOff)) {
            t->attr = *m;
        }
        L = std::max(L, t->attr.paraLineSpace);
        A = std::max(A, t->attr.spaceAbove);
        if (markRoles) gOutlineSetInfo(gfx, t, endOff);
        at = endOff;
    }
    // The box takes the largest space above among its things, so 0, 300 and 100 give 300.
    box->attr.spaceAbove = A;
    box->attr.paraLineSpace = L;
    freeTextAttrs(runs, n);
    freeTextAttrs(def, 1);
}

namespace {
// Text and attributes are saved first, then the geometry. An empty record skips the first step and
// leaves the box's things as they are. The text from getTextI belongs to this function and is
// released with free.
void saveO(GFX* gfx, OTextEdit* te, thing* box, int fromEngine, int roles, bool clearErase) {
    if (!gfx || !te || !box) return;
    uint16_t* text = nullptr;
    int n = 0;
    getTextI(te, &text, &n);
    if (text && n > 0) snapshotOAttrs(gfx, te, box, text, n, fromEngine, roles);
    std::free(text);
    snapshotOTextBounder(gfx, te, box);
    if (clearErase) box->flags &= ~UNSHOWN;
}
}  // namespace

// Takes the formats from the outline's attributes, not from the engine.
void snapshotOTextEdit(GFX* gfx, OTextEdit* te, thing* box, int) {
    saveO(gfx, te, box, 0, 0, true);
}

void OutlineSnapshot(GFX* gfx, OTextEdit* te, thing* box) {
    saveO(gfx, te, box, 1, 0, true);
}

// Also marks each thing with its outline role, and leaves the UNSHOWN flag alone.
void OutlineSnapforXfer(GFX* gfx, OTextEdit* te, thing* box) {
    saveO(gfx, te, box, 1, 1, false);
}

// The outline twin of grGetParagraphIndices: the characters come from the outline record's
// character records, and only a non-empty character list is needed (no layout table).
void grGetOParagraphIndices(GFX*, OTextEdit* te, int index, int* start, int* end) {
    const int n = te && te->chars ? te->nchars : 0;
    // Without text the result is 0 and -1, which geOGetNumOfTabs recognises by the negative end.
    if (n <= 0) {
        *start = 0;
        *end = -1;
        return;
    }
    index = std::clamp(index, 0, n - 1);
    // Unlike in oParagraph, a line feed opens its paragraph here: in "ab\ncd", indices 0 and 1
    // give [0, 2) and indices 2 to 4 give [2, 5).
    int s = index;
    while (s > 0 && charAt(te, s) != 10) --s;
    if (charAt(te, s) != 10) s = 0;
    // Starting at least one past s keeps the opening line feed from ending its own paragraph.
    int e = std::max(index, s + 1);
    while (e < n && charAt(te, e) != 10) ++e;
    *start = s;
    *end = std::min(e, n);
}

int geOGetNumOfTabs(GFX* gfx, OTextEdit* te, int index, int* start, int* end) {
    const int n = te ? te->nchars : 0;
    int s = 0, e = -1;
    grGetOParagraphIndices(gfx, te, index, &s, &e);
    if (e < 0) e = n;
    if (start) *start = s;
    if (end) *end = e;
    // A paragraph opens with its line feed, then its TABs; a line feed that ends the text opens
    // nothing.
    int i = charAt(te, s) == 10 && s + 1 < n ? s + 1 : s;
    // In "a\n\t\tb", index 4 lies in [1, 5); counting starts after the line feed at 2 and gives
    // level 2. TABs after other characters do not count.
    int level = 0;
    for (; i < e && charAt(te, i) == 9; ++i) ++level;
    return level;
}
