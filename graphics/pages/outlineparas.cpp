// Paragraph and segment helpers of the outline edits, moves and paste.
#include "core/stateguards.h"
#include "pages/outlineparas.h"

#include <algorithm>
#include <cstring>

#include "core/dispose.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/things.h"
#include "pages/outline.h"
#include "pages/pages.h"

namespace outline {

// A thing without text data or characters, or with a negative length, counts as 0, so the running
// sums in paras never shrink.
int strLen(thing* t) {
    TextData* d = tData<TextData>(t);
    return d && d->chars ? std::max(0, d->len) : 0;
}

namespace {
bool startsPara(thing* t) {
    TextData* d = tData<TextData>(t);
    return d && d->chars && d->len > 0 && d->chars[0] == 10;
}
}  // namespace

// Empty slots are skipped but keep their index, so first .. last can span some. Only a thing's
// first character is tested: things "A", "b", "\nC" give {0, 1, 2} and {2, 2, 2}, the line feed
// counted in the length.
std::vector<Para> paras(thing* box) {
    std::vector<Para> out;
    TextBoxData* d = tData<TextBoxData>(box);
    for (int i = 0; d && d->items && i < d->nitems; ++i) {
        if (!d->items[i]) continue;
        if (out.empty() || startsPara(d->items[i]))
            out.push_back(Para{i, i, strLen(d->items[i])});
        else
            out.back().last = i, out.back().len += strLen(d->items[i]);
    }
    return out;
}

int boxLen(thing* box) {
    int n = 0;
    for (const Para& p : paras(box)) n += p.len;
    return n;
}

int paraAt(thing* box, int o) {
    const std::vector<Para> ps = paras(box);
    int p = 0;
    for (size_t k = 0; k < ps.size(); ++k) {
        // An offset equal to the running sum belongs to the next paragraph: with lengths 2 and 3,
        // offset 1 gives 0 and offset 2 gives 1.
        if (o < p + ps[k].len) return static_cast<int>(k);
        p += ps[k].len;
    }
    return ps.empty() ? -1 : static_cast<int>(ps.size()) - 1;
}

ParaList takeParas(GFX* gfx, thing* box, int p0, int p1) {
    ParaList out;
    TextBoxData* d = tData<TextBoxData>(box);
    const std::vector<Para> ps = paras(box);
    if (!d || ps.empty()) return out;
    p0 = std::max(0, p0);
    // Clamping lets a caller pass a huge p1 to take everything up to the last paragraph.
    p1 = std::min(p1, static_cast<int>(ps.size()) - 1);
    for (int k = p0; k <= p1; ++k) {
        std::vector<thing*> one;
        for (int i = ps[k].first; i <= ps[k].last; ++i)
            if (d->items[i]) one.push_back(d->items[i]), d->items[i] = nullptr;
        out.push_back(std::move(one));
    }
    // The slots were only set to null above, which kept the indices in ps valid; the list is
    // closed up once all are taken. The caller now holds the things.
    tOClean(gfx, box);
    return out;
}

void putParas(GFX* gfx, thing* box, int at, ParaList& ps, const Attr* attr) {
    TextBoxData* d = tData<TextBoxData>(box);
    if (!d) return;
    const std::vector<Para> have = paras(box);
    int idx = at < 0 || at >= static_cast<int>(have.size()) ? d->nitems : have[at].first;
    // The old first paragraph, no longer first, starts with a line feed like every later one.
    if (!have.empty() && idx <= have[0].first && !ps.empty())
        geInsertNewline(gfx, d->items[have[0].first], 1);
    for (auto& one : ps) {
        for (size_t i = 0; i < one.size(); ++i) {
            thing* t = one[i];
            if (!t) continue;
            // The first paragraph gets a line feed here too when it goes to the front;
            // fixLineFeeds at the end takes that one off again.
            if (i == 0) geInsertNewline(gfx, t, 1);
            if (attr) t->attr = *attr;
            // idx advances with each thing added, which keeps the pasted order.
            addStrToTextBox(gfx, box, t, idx++);
        }
        one.clear();
    }
    ps.clear();
    fixLineFeeds(gfx, box);
}

void fixLineFeeds(GFX* gfx, thing* box) {
    TextBoxData* d = tData<TextBoxData>(box);
    if (!d || !d->items) return;
    // Cleaning comes first so that items[0] is the box's first remaining thing and not a gap.
    tOClean(gfx, box);
    if (d->nitems > 0) geDeleteNewLine(gfx, d->items[0]);
}

void stripTabs(GFX* gfx, thing* t) {
    while (delTabFromStr(gfx, t)) {
    }
}

void shiftFrom(OutlineState* os, int s, int n) {
    if (!os || s < 0 || s >= os->nsegs) return;
    // The start of s stays. Segments 0..2 and 3..5 with s = 0 and n = 1 become 0..3 and 4..6; a
    // negative n shrinks them.
    os->segs[s].end += n;
    for (int k = s + 1; k < os->nsegs; ++k) os->segs[k].start += n, os->segs[k].end += n;
}

bool growSegs(GFX* gfx, OutlineState* os, int at, int n) {
    if (!os || n <= 0 || at < -1 || at >= os->nsegs) return false;
    auto* a = static_cast<OutlineSeg*>(regloc(gfx, os->segs, sizeof(OutlineSeg) * (os->nsegs + n)));
    if (!a) return false;
    // The block may have moved, so references to segments taken before this call no longer hold.
    os->segs = a;
    // Copying from the back keeps unread segments from being overwritten. With 4 segments, at = 1
    // and n = 2, 3 goes to 5, 2 to 4, and 2 and 3 are zeroed. The page rises by one whatever n is.
    for (int k = os->nsegs - 1; k > at; --k) {
        a[k + n] = a[k];
        ++a[k + n].page;
    }
    for (int k = at + 1; k <= at + n; ++k) std::memset(&a[k], 0, sizeof(OutlineSeg));
    os->nsegs += n;
    return true;
}

int insertPageAfter(GFX* gfx, int r) {
    if (!gfx->pages || r < 0 || r >= gfx->pageCount) return 0;
    const int before = gfx->pageCount;
    const FlagBitsGuard keep(gfx->event.flags, GEV_EXTEND, FlagBitsGuard::kSet);
    gInsertPage(gfx, r, 0, 1);
    grSavePageInfo(gfx);
    return gfx->pageCount > before ? 1 : 0;
}

thing* pagePlaceholder(GFX* gfx, int pg, int k) {
    if (!gfx->pages || pg < 0 || pg >= gfx->pageCount) return nullptr;
    GroupData* g = tData<GroupData>(&gfx->pages[pg].root);
    if (!g || !g->items || k >= g->nitems) return nullptr;
    thing* t = g->items[k];
    PlaceholderData* d = tData<PlaceholderData>(t);
    if (!d) return nullptr;
    // The content was handed to a segment or is replaced here; the caller owns what it takes.
    d->content = nullptr;
    return t;
}

void ensurePlaceholder(GFX* gfx, int s) {
    OutlineState* os = geOutlineState(gfx);
    if (!os || s < 0 || s >= os->nsegs || os->segs[s].placeholder) return;
    const int pg = os->segs[s].page;
    if (!gfx->pages || pg < 0 || pg >= gfx->pageCount) return;
    GroupData* g = tData<GroupData>(&gfx->pages[pg].root);
    const int before = g ? g->nitems : 0;
    gOInsertTemplate(gfx, s);
    // The group is read again because inserting the template may have changed its data.
    g = tData<GroupData>(&gfx->pages[pg].root);
    // The host places the new placeholder at the end of the page.
    for (int i = before; g && g->items && i < g->nitems; ++i)
        if (PlaceholderData* d = tData<PlaceholderData>(g->items[i])) {
            if (d->content) continue;
            os->segs[s].placeholder = g->items[i];
            return;
        }
}

void ensureBox(GFX* gfx, OutlineSeg& seg) {
    if (!seg.text) tCreateOutlineTextBox(gfx, &seg);
}

void settleBox(GFX* gfx, OutlineSeg& seg) {
    TextBoxData* d = tData<TextBoxData>(seg.text);
    if (!d) return;
    // Must run before the count is tested, since it also removes empty slots.
    fixLineFeeds(gfx, seg.text);
    if (d->nitems <= 0) {
        disposeThing(gfx, seg.text, 1);
        seg.text = nullptr;
        return;
    }
    seg.text->flags |= TEMPLATETEXT;
    tMeasureOTextBox(gfx, &seg, seg.text);
}

int segWithPlaceholder(OutlineState* os, int pos) {
    if (!os) return -1;
    for (int k = 0; k < os->nsegs; ++k) {
        const OutlineSeg& s = os->segs[k];
        // The end is inclusive, so a position right at a segment's end still belongs to it. If
        // that segment has no placeholder, the search goes on but gives -1 once a segment starts
        // after pos.
        if (s.end < pos) continue;
        if (pos < s.start) return -1;
        if (s.placeholder) return k;
    }
    return -1;
}

Attr spaceBelowSet() {
    Attr a;
    std::memset(&a, 0, sizeof a);
    a.spaceBelow = 500;
    // The bit is what marks the value as set for code that tests attrHas.
    attrSetBit(&a, AW_spaceBelow);
    return a;
}

}  // namespace outline
