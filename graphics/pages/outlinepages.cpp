// Outline segment operations that change paragraphs, attributes and pages: Return inside a
// body, attributes on a segment's range, merging paragraphs, a new slide from a split title,
// joining a slide to an earlier segment and the clean-up after a deletion.
#include <algorithm>
#include <cstring>

#include "core/copy.h"
#include "core/dispose.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/pathattr.h"
#include "core/textedit.h"
#include "core/things.h"
#include "core/undolist.h"
#include "pages/outline.h"
#include "pages/outlineparas.h"
#include "pages/pages.h"

using namespace outline;

namespace {

// Index of the next title after s (or the count).
int nextTitle(OutlineState* os, int s) {
    int k = s + 1;
    while (k < os->nsegs && os->segs[k].kind != OSEG_TITLE) ++k;
    return k;
}

// A copy of a segment's placeholder holding text, marked as a copy; null when none is made.
thing* holdingCopy(GFX* gfx, thing* placeholder, thing* text) {
    thing* c = tCopy(gfx, placeholder, 0, 0, 0, 0);
    PlaceholderData* cd = tData<PlaceholderData>(c);
    if (!cd) {
        if (c) disposeThing(gfx, c, 1);
        return nullptr;
    }
    cd->pflags |= 1;
    cd->content = text;
    return c;
}

// Page indices of the segments after s drop by one (their page before went).
void pagesDown(OutlineState* os, int s) {
    for (int k = s + 1; k < os->nsegs; ++k) --os->segs[k].page;
}

}  // namespace

void tInsertReturnChar(GFX* gfx, int s, int o) {
    OutlineState* os = geOutlineState(gfx);
    if (!os || s < 0 || s >= os->nsegs) return;
    OTextEdit* te = geOutlineEditOf(gfx);
    const int lf = te->cursor - 1;
    TextBoxData* d = tData<TextBoxData>(os->segs[s].text);
    const int oldCount = d ? d->nitems : 0;
    setUndo(gfx, 0, 1);
    int at = 0;
    thing* nt = tSplitOTextBox(gfx, s, o, &at, 1);
    if (char* err = constructForPrintI(te)) freeErrString(err);
    OutlineSeg& seg = os->segs[s];
    d = tData<TextBoxData>(seg.text);
    if (!d) {
        // Nothing holds the new paragraph without a box; the caller makes one first.
        if (nt) disposeThing(gfx, nt, 1);
        return;
    }
    int ps = 0, pe = 0;
    grGetOParagraphIndices(gfx, te, std::max(0, lf - 1), &ps, &pe);
    if (pe < 0) pe = te->nchars;
    if (pe >= ps) resetParaGraphAttsI(te, ps, std::min(pe - ps + 1, te->nchars - ps));
    if (nt) {
        const int idx = (d->nitems == oldCount && at == oldCount) || d->nitems < oldCount ? at : at + 1;
        addStrToTextBox(gfx, seg.text, nt, std::min(idx, d->nitems));
    }
    seg.text->flags |= STALEEXTENT;
    Attr a = spaceBelowSet();
    geSetOParaAttr(gfx, te, std::max(0, seg.end - 1), seg.end, &a, 0, 1);
}

int tApplyAttrToChars(GFX* gfx, OutlineSeg* seg, Attr* attr, int a, int b) {
    if (!seg || !attr || !tData<TextBoxData>(seg->text)) return 0;
    thing* box = seg->text;
    TextEdit scratch;
    std::memset(&scratch, 0, sizeof scratch);
    tInitTextAttrs(gfx, box, &scratch, 0);
    kvtSetZoom(&scratch, zoomOr1000(gfx->zoomX), zoomOr1000(gfx->zoomY));
    tInitTextBounder(gfx, box, &scratch, 1);
    a = std::clamp(a, 0, scratch.nchars);
    const int n = std::clamp(b - a, 0, scratch.nchars - a);
    geSetCharAttr(gfx, &scratch, a, a + n, attr);
    geSetParaAttr(gfx, &scratch, a, a + n, attr, 1);
    if (char* err = constructForPrint(&scratch)) freeErrString(err);
    snapshotTextEdit(gfx, &scratch, box, 0);
    dkvtext(&scratch);
    return n;
}

int tApplyAttrToSegment(GFX* gfx, OutlineSeg* seg, Attr* attr, int start, int end, int) {
    if (!seg || !seg->text) return 0;
    return tApplyAttrToChars(gfx, seg, attr, std::max(0, start - seg->start), std::max(0, end - seg->start));
}

GE_EXPORT void gApplyCurrentAttrs(GFX* gfx, OTextEdit* te, Attr* attr, int a, int b) {
    if (!gfx || !te || !attr) return;
    PathAttr pa;
    std::memset(&pa, 0, sizeof pa);
    gsetPathAttrFromAttr(gfx, attr, &pa);
    void* fill = nullptr;
    kvtDuplicateFillPattern(&pa, &fill, te->owner);
    TextAttrs ta;
    std::memset(&ta, 0, sizeof ta);
    if (gfx->fonts && attr->fontIndex >= 0 && attr->fontIndex < gfx->nfonts)
        ta.font = gfx->fonts[attr->fontIndex];
    ta.bold = attr->bold;
    ta.italic = attr->italic;
    ta.size = attr->fontSize;
    ta.ruling = attr->strikeThru ? attr->ruling | 0x4 : attr->ruling;
    ta.fill = fill;
    a = std::clamp(a, 0, te->nchars);
    b = std::clamp(b, a, te->nchars);
    // The engine takes a start and a count.
    setTextAttrsI(te, &ta, KVT_FONT | KVT_BOLD | KVT_ITALIC | KVT_SIZE | KVT_RULING | KVT_FILL, a, b - a);
    if (fill) kvtFreeFillPattern(fill);
}

GE_EXPORT int gOMerge(GFX* gfx, Attr* attr, OutlineSeg* src, OutlineSeg* dst, int pos) {
    if (!gfx || !src || !dst) return 0;
    const int off = pos - src->start - ((src->flags & OS_EXTRA_LF) ? 1 : 0);
    if (off < 0 || !tData<TextBoxData>(src->text)) return 0;
    const int p = paraAt(src->text, off);
    if (p < 0) return 0;
    ParaList moved = takeParas(gfx, src->text, p, 1 << 30);
    if (moved.empty()) return 0;
    ensureBox(gfx, *dst);
    TextBoxData* dd = tData<TextBoxData>(dst->text);
    if (!dd) return 0;
    if (dd->nitems <= 0) {
        thing* t = makeThing(gfx, TEXT, grGetTabAttr(gfx, 0));
        if (t) addStrToTextBox(gfx, dst->text, t, -1);
    }
    thing* last = dd->nitems > 0 ? dd->items[dd->nitems - 1] : nullptr;
    TextData* ld = tData<TextData>(last);
    int n = 0;
    std::vector<uint16_t> add;
    if (!(dst->flags & OS_EXTRA_LF)) {
        add.push_back(10);
        dst->flags |= OS_EXTRA_LF;
    }
    for (auto& one : moved)
        for (thing* t : one) {
            if (TextData* td = tData<TextData>(t))
                for (int i = 0; td->chars && i < td->len; ++i) add.push_back(td->chars[i]);
            disposeThing(gfx, t, 1);
        }
    n = static_cast<int>(add.size());
    if (ld && n > 0) {
        auto* c = static_cast<uint16_t*>(regloc(gfx, ld->chars, sizeof(uint16_t) * (ld->len + n + 1)));
        if (c) {
            std::memcpy(c + ld->len, add.data(), sizeof(uint16_t) * n);
            ld->chars = c;
            ld->len += n;
            c[ld->len] = 0;
        }
    }
    if (tData<TextBoxData>(src->text) && tData<TextBoxData>(src->text)->nitems <= 0) {
        disposeThing(gfx, src->text, 1);
        src->text = nullptr;
        src->flags |= OS_DELETED;
    }
    if (attr && n > 0) {
        thing carrier;
        std::memset(&carrier, 0, sizeof carrier);
        carrier.type = TEXT;
        carrier.attr = *attr;
        geApplyOTextStrAttrs(gfx, &carrier, geOutlineEditOf(gfx), pos, n, 0);
    }
    src->start += n;
    dst->end += n;
    if (src->start >= src->end) src->flags |= OS_DELETED;
    dst->flags &= ~OS_NOT_OWN;
    if (dst->text) dst->text->flags |= TEMPLATETEXT | STALEEXTENT;
    return off + 1;
}

namespace {

// The bodies of title t's slide go with the new slide: copies of their placeholders carry them.
std::vector<thing*> carryBodies(GFX* gfx, OutlineState* os, int t, int r) {
    std::vector<thing*> copies;
    const int stop = nextTitle(os, t);
    for (int k = t + 1; k < stop; ++k) {
        OutlineSeg& b = os->segs[k];
        if (!b.text) continue;
        ensurePlaceholder(gfx, k);
        if (!b.placeholder) continue;  // stays with its segment
        thing* c = holdingCopy(gfx, b.placeholder, b.text);
        if (!c) continue;
        copies.push_back(c);
        PlaceholderData* own = tData<PlaceholderData>(b.placeholder);
        if (own && (own->pflags & 1) && r >= 0 && r < gfx->pageCount) {
            delThingFromPage(gfx, &gfx->pages[r], b.placeholder);
            b.placeholder = nullptr;
        }
        b.text = nullptr;
        b.flags |= OS_NOT_OWN;
    }
    return copies;
}

// The segments about title t once two are open after it: the head of the title stays on its page
// with an empty first body, the new slide (page r + 1) gets the title's tail and the first body.
void fillNewSlideSegments(GFX* gfx, OutlineSeg* a, int t, int r, const OutlineSeg& titleProto,
                          const OutlineSeg& bodyProto, thing* tail, thing* orphan) {
    a[t] = titleProto;
    const int tEnd = a[t].end;
    OutlineSeg& b1 = a[t + 1];
    b1 = bodyProto;
    b1.page = r;
    b1.text = nullptr;
    b1.start = b1.end = tEnd;
    if (PlaceholderData* pd = tData<PlaceholderData>(b1.placeholder)) pd->content = nullptr;
    OutlineSeg& nt = a[t + 2];
    nt = titleProto;
    nt.text = nullptr;
    nt.flags &= ~OS_DELETED;
    nt.start = b1.end;
    nt.page = r + 1;
    nt.placeholder = pagePlaceholder(gfx, r + 1, 0);
    if (tail) {
        tCreateOutlineTextBox(gfx, &nt);
        if (nt.text) {
            addStrToTextBox(gfx, nt.text, tail, -1);
            nt.end = nt.start + strLen(tail);
            nt.text->flags |= STALEEXTENT | TEMPLATETEXT;
            if (PlaceholderData* pd = tData<PlaceholderData>(nt.placeholder)) pd->content = nt.text;
        } else {
            disposeThing(gfx, tail, 1);
        }
    } else {
        nt.end = nt.start;
        // Marks the new title's placeholder as taken while the bodies look for empty ones.
        if (PlaceholderData* pd = tData<PlaceholderData>(nt.placeholder)) pd->content = nt.placeholder;
    }
    OutlineSeg& nb = a[t + 3];
    nb = bodyProto;
    nb.text = nullptr;
    nb.start = nb.end = tEnd;
    nb.page = r + 1;
    nb.placeholder = pagePlaceholder(gfx, r + 1, 1);
    nb.text = orphan;
}

// The carried bodies land in the new page's empty placeholders, or as placeholders of their own.
void landBodies(GFX* gfx, int r, const std::vector<thing*>& copies) {
    page* np = &gfx->pages[r + 1];
    GroupData* ng = tData<GroupData>(&np->root);
    const int base = ng ? ng->nitems : 0;
    int added = 0;
    for (thing* c : copies) {
        PlaceholderData* cd = tData<PlaceholderData>(c);
        thing* empty = checkEmptyTemplate(gfx, np, c, 0);
        if (PlaceholderData* ed = tData<PlaceholderData>(empty)) {
            ed->content = cd->content;
            cd->content = nullptr;
            ed->content->flags |= TEMPLATETEXT;
            if (TextBoxData* bd = tData<TextBoxData>(ed->content))
                for (int i = 0; bd->items && i < bd->nitems; ++i)
                    if (bd->items[i]) bd->items[i]->attr = empty->attr;
            grApplyTemplateToChild(gfx, empty);
            disposeThing(gfx, c, 1);
        } else {
            // In their old order after what the page held.
            addToPage(gfx, np, c, base + added++);
        }
    }
}

}  // namespace

int grOutlinePageInsert(GFX* gfx, OutlineSeg*, int t, int o) {
    OutlineState* os = geOutlineState(gfx);
    if (!os || t < 0 || t >= os->nsegs) return 0;
    setUndo(gfx, 0, 1);
    const int r = os->segs[t].page;
    if (!insertPageAfter(gfx, r)) return 0;
    // The tail of the title becomes the new slide's title.
    int at = 0;
    thing* tail = tSplitOTextBox(gfx, t, o, &at, 0);
    if (TextBoxData* d = tData<TextBoxData>(os->segs[t].text); d && d->nitems <= 0) {
        disposeThing(gfx, os->segs[t].text, 1);
        os->segs[t].text = nullptr;
        os->segs[t].flags |= OS_DELETED;
    }
    tMeasureOTextBox(gfx, &os->segs[t], os->segs[t].text);
    // A title without a body segment gets an empty one, so that the layout below holds.
    if (t + 1 >= os->nsegs || os->segs[t + 1].kind == OSEG_TITLE) {
        if (!growSegs(gfx, os, t, 1)) return 0;
        for (int k = t + 2; k < os->nsegs; ++k) --os->segs[k].page;
        OutlineSeg& e = os->segs[t + 1];
        e.kind = OSEG_SECOND;
        e.flags = OS_NOT_OWN;
        e.page = r;
        e.start = e.end = os->segs[t].end;
    }
    const std::vector<thing*> copies = carryBodies(gfx, os, t, r);
    const OutlineSeg bodyProto = os->segs[t + 1];
    // A first body that could not be given a placeholder keeps its text with the new slide.
    thing* orphan = os->segs[t + 1].text;
    const OutlineSeg titleProto = os->segs[t];
    // Two segments open after the old first body; everything from the title moves two on.
    const int n = os->nsegs;
    auto* a = static_cast<OutlineSeg*>(regloc(gfx, os->segs, sizeof(OutlineSeg) * (n + 2)));
    if (!a) {
        for (thing* c : copies) disposeThing(gfx, c, 1);
        if (tail) disposeThing(gfx, tail, 1);
        return 0;
    }
    os->segs = a;
    for (int k = n - 1; k >= t; --k) {
        a[k + 2] = a[k];
        ++a[k + 2].page;
    }
    os->nsegs = n + 2;
    fillNewSlideSegments(gfx, a, t, r, titleProto, bodyProto, tail, orphan);
    landBodies(gfx, r, copies);
    if (PlaceholderData* pd = tData<PlaceholderData>(a[t + 2].placeholder);
        pd && pd->content == a[t + 2].placeholder)
        pd->content = nullptr;
    if (PlaceholderData* pd = tData<PlaceholderData>(a[t + 2].placeholder);
        pd && pd->content == a[t + 2].text)
        pd->content = nullptr;
    return 0;
}

void gdeleteOPageSeg(GFX* gfx, int, OutlineSeg* target, int t) {
    OutlineState* os = geOutlineState(gfx);
    if (!os || !target || t < 0 || t >= os->nsegs) return;
    const int stop = nextTitle(os, t);
    for (int k = t + 1; k < stop; ++k) {
        OutlineSeg& b = os->segs[k];
        if (!tData<TextBoxData>(b.text)) continue;
        ensureBox(gfx, *target);
        if (!tData<TextBoxData>(target->text)) break;
        ParaList ps = takeParas(gfx, b.text, 0, 1 << 30);
        putParas(gfx, target->text, -1, ps, &target->text->attr);
        target->text->flags |= TEMPLATETEXT | STALEEXTENT;
        disposeThing(gfx, b.text, 1);
        b.text = nullptr;
        b.flags |= OS_DELETED;
    }
    if (gODeletePage(gfx, t)) pagesDown(os, t);
}

namespace {
// Walks back from a - 1 to bound: deleted bodies are passed over, deleted titles lose their
// page; the first live segment is the target (-1 when none).
int walkBack(GFX* gfx, OutlineState* os, int a, int bound) {
    for (int i = a - 1; i >= bound; --i) {
        OutlineSeg& s = os->segs[i];
        if (!(s.flags & OS_DELETED)) return i;
        if (s.kind == OSEG_TITLE && gODeletePage(gfx, i)) pagesDown(os, i);
    }
    return -1;
}
}  // namespace

void grUpdateSegments(GFX* gfx, OutlineSeg*, int a) {
    OutlineState* os = geOutlineState(gfx);
    if (!os || a < 0 || a >= os->nsegs) return;
    os->flags |= OL_REBUILD_PAGES;
    const OutlineSeg g0 = os->segs[a];
    const bool notOwn = g0.flags & OS_NOT_OWN;
    if ((g0.kind == OSEG_LIST && notOwn) || (g0.kind == OSEG_SECOND && notOwn) ||
        (g0.kind == OSEG_TITLE && !notOwn)) {
        walkBack(gfx, os, a, 0);
        return;
    }
    if (g0.kind == OSEG_LIST || g0.kind == OSEG_SECOND) {
        const int tg = walkBack(gfx, os, a, 0);
        OutlineSeg& g = os->segs[a];
        if (g0.kind == OSEG_LIST && tg >= 0) os->curSeg = tg, os->offset = 0;
        if (tg < 0) return;
        OutlineSeg& target = os->segs[tg];
        ensureBox(gfx, target);
        if (!tData<TextBoxData>(target.text)) return;
        if (g0.kind == OSEG_LIST) os->offset += boxLen(target.text);
        ParaList ps = takeParas(gfx, g.text, 0, 1 << 30);
        putParas(gfx, target.text, -1, ps, g0.kind == OSEG_LIST ? &target.text->attr : nullptr);
        target.text->flags |= TEMPLATETEXT | STALEEXTENT;
        if (g.text) disposeThing(gfx, g.text, 1);
        g.text = nullptr;
        g.placeholder = nullptr;
        g.flags |= OS_DELETED | OS_NOT_OWN;
        return;
    }
    // A new title that went: its bodies join the slide before (segment 0 is never the target).
    const int tg = walkBack(gfx, os, a, 1);
    if (tg >= 0) {
        const int tp = os->segs[tg].page;
        const int stop = nextTitle(os, a);
        for (int k = a + 1; k < stop; ++k) {
            OutlineSeg& b = os->segs[k];
            if (!b.text || !b.placeholder || tp < 0 || tp >= gfx->pageCount) continue;
            thing* c = holdingCopy(gfx, b.placeholder, b.text);
            if (!c) continue;
            if (TextBoxData* bd = tData<TextBoxData>(b.text))
                for (int i = 0; bd->items && i < bd->nitems; ++i)
                    if (bd->items[i]) bd->items[i]->attr = c->attr;
            addToPage(gfx, &gfx->pages[tp], c, -1);
            b.text = nullptr;
            b.flags |= OS_DELETED;
        }
    }
    if ((os->segs[a].flags & OS_DELETED) && gODeletePage(gfx, a)) pagesDown(os, a);
}
