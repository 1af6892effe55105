// Outline moves by command: the selected paragraphs, a whole body, a title or a range across
// segments moved up or down past their neighbour by rearranging the segments' paragraphs. The
// drag of page and segment markers with the mouse is edit/outlinedrag.cpp.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/dispose.h"
#include "core/textedit.h"
#include "core/things.h"
#include "core/undolist.h"
#include "pages/outline.h"
#include "pages/outlineparas.h"
#include "pages/pages.h"

using namespace outline;

namespace {

// Moves outline text by taking paragraphs out of one segment's box and putting them into
// another's, or by exchanging the boxes of two titles. Both public commands run moveEntry, which
// finds the segment under the selection and picks a mover by how much of that segment is covered.
// The movers look for a neighbouring segment to give or receive paragraphs, and most leave curSeg
// and offset at the text that moved. When the first body has no body before it, a move up opens a
// new page and two more segments instead. Segment positions are read from the state prepared by
// grOutlinePageInit, so a mover must run between it and grOutlinePageUpdate.
bool liveBody(const OutlineSeg& s) {
    return !(s.flags & OS_DELETED) && (s.kind == OSEG_SECOND || s.kind == OSEG_LIST) && s.placeholder;
}
// Titles, deleted segments and bodies without a placeholder are passed over, so the result may lie
// several slides back; -1 means no body qualifies.
int prevLiveBody(OutlineState* os, int k) {
    for (int j = k - 1; j >= 0; --j)
        if (liveBody(os->segs[j])) return j;
    return -1;
}
int nextLiveBody(OutlineState* os, int k) {
    for (int j = k + 1; j < os->nsegs; ++j)
        if (liveBody(os->segs[j])) return j;
    return -1;
}
bool isBody(const OutlineSeg& s) {
    return s.kind == OSEG_SECOND || s.kind == OSEG_LIST;
}

// Segment offset where paragraph p starts.
int paraStart(thing* box, int p) {
    const std::vector<Para> ps = paras(box);
    int o = 0;
    // A p past the last paragraph yields the whole length of the box.
    for (int k = 0; k < p && k < static_cast<int>(ps.size()); ++k) o += ps[k].len;
    return o;
}

// A title mover's paragraph: in a list it takes the level style of its TABs; elsewhere it
// loses its TABs and takes the receiving box's attributes.
void putForTitleMover(GFX* gfx, OutlineSeg& to, int at, ParaList& ps) {
    ensureBox(gfx, to);
    if (!to.text) return;
    for (auto& one : ps) {
        const Attr* style = nullptr;
        if (to.kind == OSEG_LIST) {
            // The level is the TAB count of the paragraph's first item, capped at 4: six TABs give
            // level 4, and an empty paragraph gives level 0.
            style = grGetTabAttr(gfx, one.empty() ? 0 : std::min(4, tGetTabCount(gfx, one[0])));
        } else {
            for (thing* t : one) stripTabs(gfx, t);
            style = &to.text->attr;
        }
        // Paragraphs go in one at a time because each may need a different style.
        ParaList single;
        single.push_back(std::move(one));
        putParas(gfx, to.text, at, single, style);
        // Stepping the index keeps several paragraphs in their order; a negative index appends and
        // must stay as it is.
        if (at >= 0) ++at;
    }
    ps.clear();
    to.text->flags |= TEMPLATETEXT | STALEEXTENT;
}

// Only the text boxes change places. Page, placeholder and range stay with the segment, so the
// bodies remain where they are and appear under the other title.
void exchangeTitles(OutlineState* os, int a, int b) {
    std::swap(os->segs[a].text, os->segs[b].text);
}

// The first slide split in two: an empty title over the moved box on the first page, the old
// title over rest (or an empty body) on a new second page. k is the first slide's body.
void splitFirstSlide(GFX* gfx, OutlineState* os, int k, thing* moved, thing* rest) {
    const int r = os->segs[k].page;
    const int bodyKind = os->segs[k].kind;
    thing* oldTitle = os->segs[0].text;
    // This runs before any segment is changed, so on failure only the body's box has to be put
    // back.
    if (!insertPageAfter(gfx, r) || !growSegs(gfx, os, k, 2)) {
        // Nothing is lost: the paragraphs go back to the body, the moved ones first.
        thing* box = rest ? rest : moved;
        if (rest && moved) {
            ParaList m = takeParas(gfx, moved, 0, 1 << 30);
            putParas(gfx, rest, 0, m, nullptr);
            disposeThing(gfx, moved, 1);
        }
        os->segs[k].text = box;
        return;
    }
    // Segments are indexed afresh from here, since growing the array can move it; a reference
    // taken earlier could dangle.
    const int end = os->segs[k].end;
    OutlineSeg& t0 = os->segs[0];
    t0.text = nullptr;
    if (thing* p0 = pagePlaceholder(gfx, r, 0)) t0.placeholder = p0;
    t0.flags |= OS_NOT_OWN;
    OutlineSeg& b0 = os->segs[k];
    if (thing* p1 = pagePlaceholder(gfx, r, 1)) b0.placeholder = p1;
    b0.text = moved;
    // This body and both new segments get an empty range at the old body's end, so their start and
    // end don't describe their text yet.
    b0.start = b0.end = end;
    b0.flags &= ~OS_DELETED;
    if (moved) moved->flags |= TEMPLATETEXT | STALEEXTENT;
    OutlineSeg& t1 = os->segs[k + 1];
    t1.kind = OSEG_TITLE;
    t1.page = r + 1;
    t1.placeholder = pagePlaceholder(gfx, r + 1, 0);
    t1.text = oldTitle;
    t1.start = t1.end = end;
    OutlineSeg& b1 = os->segs[k + 2];
    // With no paragraphs left over, the second slide gets a plain empty body flagged OS_NOT_OWN;
    // otherwise the old body's kind carries over.
    b1.kind = rest ? bodyKind : OSEG_SECOND;
    b1.page = r + 1;
    b1.placeholder = pagePlaceholder(gfx, r + 1, 1);
    b1.text = rest;
    b1.flags = rest ? 0u : static_cast<uint32_t>(OS_NOT_OWN);
    b1.start = b1.end = end;
    if (rest) rest->flags |= TEMPLATETEXT | STALEEXTENT;
}

// Paragraphs of the box from the one holding offset o until len characters are covered.
void paraSpan(thing* box, int o, int len, int* p0, int* p1) {
    const std::vector<Para> ps = paras(box);
    *p0 = paraAt(box, o);
    *p1 = *p0;
    if (*p0 < 0) return;
    // Counting starts with what is left of the first paragraph after o. With lengths 2, 3, 3, o =
    // 3 and len = 5, paragraph 1 supplies 2 and paragraph 2 the other 3, so the span is 1 to 2. A
    // len of 0 still yields one paragraph.
    int acc = paraStart(box, *p0) + ps[*p0].len - o;
    while (acc < len && *p1 + 1 < static_cast<int>(ps.size())) acc += ps[++*p1].len;
}

// Column of offset o within its paragraph (after the paragraph's line feed).
int columnIn(thing* box, int o) {
    const int p = paraAt(box, o);
    if (p < 0) return 0;
    // In "a1/a2" offset 4 is column 4 - 2 - 1 = 1. An offset on the line feed itself would come
    // out as -1, hence the lower bound.
    return std::max(0, o - paraStart(box, p) - (p > 0 ? 1 : 0));
}

// Returns null for an empty list, which splitFirstSlide accepts as having no box.
thing* boxFrom(GFX* gfx, ParaList& ps, const Attr* attr) {
    if (ps.empty()) return nullptr;
    thing* b = makeThing(gfx, TEXTBOX, attr);
    if (b) putParas(gfx, b, -1, ps, nullptr);
    return b;
}

// Returns 0 only when there is no outline or it has no segments. Otherwise the result is 1 even if
// nothing moved, because the movers' own results are not passed on.
int moveEntry(GFX* gfx, bool up) {
    OutlineState* os = geOutlineState(gfx);
    if (!os || os->nsegs <= 0) return 0;
    // The selection's start and end, in either order as the keys leave them.
    const int s = std::min(gfx->textSel[0], gfx->textSel[1]), e = std::max(gfx->textSel[0], gfx->textSel[1]);
    setUndo(gfx, 0, 1);
    OTextEdit* te = geOutlineEditOf(gfx);
    unsigned short* c = nullptr;
    int n = 0;
    getTextI(te, &c, &n);
    int st = s;
    // A bare caret on a line feed counts as the character before it. With a list at 2..7 and the
    // next title at 8, a caret at 7 becomes 6; left at 7, a move down would pass over the list,
    // stop at the title and move nothing.
    if (s == e && s > 0 && s < n && c && c[s] == 10) st = s - 1;
    std::free(c);
    grOutlinePageInit(gfx);
    // A start equal to a segment's end belongs to that segment when moving up, but to the
    // following one when moving down. Segments without a placeholder are then skipped.
    int k = 0;
    while (k < os->nsegs && (up ? os->segs[k].end < st : os->segs[k].end <= st)) ++k;
    while (k < os->nsegs && !os->segs[k].placeholder) ++k;
    // The skipping may have reached a segment that begins after the selection; then nothing moves.
    if (k < os->nsegs && e >= os->segs[k].start) {
        OutlineSeg& seg = os->segs[k];
        const bool title = seg.kind == OSEG_TITLE;
        // An exact match moves the whole segment, a selection reaching outside it goes to the
        // movers across segments, and anything smaller moves paragraphs. A title moves whole even
        // if just a part of it is selected.
        if (st == seg.start && e == seg.end && e > st) {
            if (title)
                up ? gOMoveTitleUp(gfx, &seg, k) : gOMoveTitleDown(gfx, &seg, k);
            else
                up ? gOMoveListUp(gfx, &seg, k) : gOMoveListDown(gfx, &seg, k);
        } else if (st < seg.start || e > seg.end) {
            if (up)
                gOMoveSegmentsUp(gfx, &seg, k, st, e, e - s + 1);
            else
                gOMoveSegmentsDown(gfx, &seg, k, st, e, e - s + 1);
        } else if (title) {
            up ? gOMoveTitleUp(gfx, &seg, k) : gOMoveTitleDown(gfx, &seg, k);
        } else if (up) {
            gOMovePartialListUp(gfx, &seg, k, st, e, e - st);
        } else {
            gOMovePartialListDown(gfx, &seg, k, st, e, e - st);
        }
    }
    // The selection collapses before the update, since its old end no longer fits the rearranged
    // text.
    gfx->textSel[1] = gfx->textSel[0];
    grOutlinePageUpdate(gfx);
    return 1;
}

// Exchanges the selected paragraphs of segment k with those further on: the later ones are taken
// from the start of their segment and put at the end of k, followed by k's own. Both directions
// give this order; down matters only for segments flagged OS_EXTRA_LF.
void segmentsMove(GFX* gfx, int k, int s, int e, int len, bool down) {
    OutlineState* os = geOutlineState(gfx);
    OutlineSeg& seg = os->segs[k];
    if (!seg.text) return;
    const int off = std::max(0, s - seg.start);
    int p0 = 0, p1 = 0;
    // The length is capped at this segment's end, as the rest of the selection lies in later
    // segments.
    paraSpan(seg.text, off, std::min(len, seg.end - s), &p0, &p1);
    if (p0 < 0) return;
    ParaList own = takeParas(gfx, seg.text, p0, p1);
    if (own.empty()) return;
    ParaList given;
    bool cut = false;
    int i = k + 1;
    for (; i < os->nsegs && os->segs[i].start <= e; ++i) {
        OutlineSeg& g = os->segs[i];
        if (g.end + ((g.flags & OS_EXTRA_LF) ? 1 : 0) <= e) continue;  // wholly covered
        // Moving down, the extra line feed is left out of the offset. That can make it negative
        // when e sits at the segment's start, so it is raised to 0 below.
        const int o = e - g.start - (down && (g.flags & OS_EXTRA_LF) ? 1 : 0);
        if (g.text) {
            const int last = paraAt(g.text, std::max(0, o));
            given = takeParas(gfx, g.text, 0, last);
            settleBox(gfx, g);
        }
        cut = true;
        break;
    }
    // The selection ended between segments, so the next one after it gives its first paragraph.
    if (!cut && i < os->nsegs && os->segs[i].text) {
        given = takeParas(gfx, os->segs[i].text, 0, 0);
        settleBox(gfx, os->segs[i]);
    }
    ensureBox(gfx, seg);
    if (!seg.text) {
        for (auto& one : own)
            for (thing* t : one) disposeThing(gfx, t, 1);
        for (auto& one : given)
            for (thing* t : one) disposeThing(gfx, t, 1);
        return;
    }
    const Attr a = seg.text->attr;
    // With "a1/a2" in k, a2 selected and the selection ending inside b1, the box holds a1, then
    // gets b1, then a2.
    putParas(gfx, seg.text, -1, given, &a);
    putParas(gfx, seg.text, -1, own, &a);
    settleBox(gfx, seg);
}

}  // namespace

int geOutlineTextMoveUp(GFX* gfx) {
    return moveEntry(gfx, true);
}

int geOutlineTextMoveDown(GFX* gfx) {
    return moveEntry(gfx, false);
}

// Returns 1 when no body follows and 0 otherwise. An empty body has nothing to merge, yet the
// cursor still goes on to the next one.
int gOMoveListDown(GFX* gfx, OutlineSeg*, int k) {
    OutlineState* os = geOutlineState(gfx);
    const int j = nextLiveBody(os, k);
    if (j < 0) return 1;
    if (os->segs[k].text) gOInsertMerge(gfx, &os->segs[k], &os->segs[j]);
    os->curSeg = j;
    os->offset = 1;
    return 0;
}

// Merges into the nearest body before, in front of what it holds: b1/b2 moved up to a1 gives
// b1/b2/a1.
int gOMoveListUp(GFX* gfx, OutlineSeg*, int k) {
    OutlineState* os = geOutlineState(gfx);
    const int j = prevLiveBody(os, k);
    if (j >= 0) {
        if (os->segs[k].text) {
            gOInsertMerge(gfx, &os->segs[k], &os->segs[j]);
            os->curSeg = j;
            os->offset = 1;
        } else {
            os->curSeg = k;
        }
        return 0;
    }
    // The first slide's body: it heads the outline under an empty title.
    thing* moved = os->segs[k].text;
    // The box is detached first, so that the segment and the split don't both hold it.
    os->segs[k].text = nullptr;
    splitFirstSlide(gfx, os, k, moved, nullptr);
    os->curSeg = k;
    os->offset = 1;
    return 0;
}

// The title mostly stays in its segment and the text around it shifts: the last paragraph before
// it goes to the front of the next body. Titles are exchanged when there is no such paragraph.
int gOMoveTitleUp(GFX* gfx, OutlineSeg*, int k) {
    OutlineState* os = geOutlineState(gfx);
    if (!os->segs[k].text) return 0;
    int p = k - 1;
    while (p >= 0 && ((os->segs[p].flags & OS_DELETED) || !os->segs[p].placeholder)) --p;
    const int nb = nextLiveBody(os, k);
    // A following body is required even where the titles would merely be exchanged.
    if (p < 0 || nb < 0) return 1;
    auto lastParaDown = [&](int from) {
        const int n = static_cast<int>(paras(os->segs[from].text).size());
        ParaList ps = takeParas(gfx, os->segs[from].text, n - 1, n - 1);
        settleBox(gfx, os->segs[from]);
        putForTitleMover(gfx, os->segs[nb], 0, ps);
    };
    OutlineSeg& prev = os->segs[p];
    if (isBody(prev) && prev.text) {
        lastParaDown(p);
    } else if (isBody(prev)) {
        // The body just before is empty, so the segment ahead of it decides: a filled body gives a
        // paragraph, a title is exchanged.
        const int q = p - 1;
        if (q >= 0 && isBody(os->segs[q]) && os->segs[q].text) {
            lastParaDown(q);
        } else if (q >= 0 && os->segs[q].kind == OSEG_TITLE) {
            exchangeTitles(os, k, q);
            os->curSeg = q;
        }
    } else {
        exchangeTitles(os, k, p);
        os->curSeg = p;
    }
    return 0;
}

// Mirror of gOMoveTitleUp: the next body's first paragraph goes to the end of the body before the
// title. An empty title is handled separately.
int gOMoveTitleDown(GFX* gfx, OutlineSeg*, int k) {
    OutlineState* os = geOutlineState(gfx);
    if (!os->segs[k].text) {
        // An empty first title: an empty slide opens after the first one.
        if (k != 0) return 0;
        int nx = 1;
        while (nx < os->nsegs && ((os->segs[nx].flags & OS_DELETED) || !os->segs[nx].placeholder)) ++nx;
        if (nx >= os->nsegs || !isBody(os->segs[nx])) return 1;
        thing* body = os->segs[nx].text;
        os->segs[nx].text = nullptr;
        const int r = os->segs[0].page;
        if (!insertPageAfter(gfx, r) || !growSegs(gfx, os, 1, 2)) {
            os->segs[nx].text = body;
            return 0;
        }
        OutlineSeg& b0 = os->segs[1];
        // Two segments were opened after index 1, so what was at nx is now at nx + 2.
        if (nx != 1) b0.kind = os->segs[nx + 2].kind;
        b0.placeholder = pagePlaceholder(gfx, r, 1);
        b0.text = body;
        b0.flags &= ~OS_DELETED;
        for (int i = 2; i <= 3; ++i) {
            OutlineSeg& s = os->segs[i];
            s.kind = i == 2 ? OSEG_TITLE : OSEG_SECOND;
            s.page = r + 1;
            s.placeholder = pagePlaceholder(gfx, r + 1, i - 2);
            s.flags = OS_NOT_OWN;
            s.start = s.end = b0.end;
        }
        os->curSeg = 2;
        os->offset = 0;
        return 0;
    }
    int nx = k + 1;
    while (nx < os->nsegs && ((os->segs[nx].flags & OS_DELETED) || !os->segs[nx].placeholder)) ++nx;
    const int pb = prevLiveBody(os, k);
    // A first title with text stops here, as no body precedes it to take a paragraph.
    if (nx >= os->nsegs || pb < 0) return 1;
    auto firstParaUp = [&](int from) {
        ParaList ps = takeParas(gfx, os->segs[from].text, 0, 0);
        settleBox(gfx, os->segs[from]);
        putForTitleMover(gfx, os->segs[pb], -1, ps);
    };
    OutlineSeg& next = os->segs[nx];
    if (isBody(next) && next.text) {
        firstParaUp(nx);
    } else if (isBody(next)) {
        if (nx == os->nsegs - 1) return 0;
        const int q = nx + 1;
        if (isBody(os->segs[q]) && os->segs[q].text) {
            firstParaUp(q);
        } else if (os->segs[q].kind == OSEG_TITLE) {
            exchangeTitles(os, k, q);
            os->curSeg = q;
        }
    } else {
        exchangeTitles(os, k, nx);
        os->curSeg = nx;
    }
    return 0;
}

// Within a body the paragraphs pass the one above; from the top of a body they join the end of the
// previous one, or open a new first slide.
void gOMovePartialListUp(GFX* gfx, OutlineSeg*, int k, int s, int, int len) {
    OutlineState* os = geOutlineState(gfx);
    OutlineSeg& seg = os->segs[k];
    const int off = std::max(0, s - seg.start);
    int p0 = -1, p1 = -1;
    if (seg.text) paraSpan(seg.text, off, len, &p0, &p1);
    if (p0 < 0) {
        os->curSeg = k;
        os->offset = std::max(0, seg.end - seg.start - 1);
        return;
    }
    const int col = columnIn(seg.text, off);
    const Attr a = seg.text->attr;
    if (p0 > 0) {
        ParaList ps = takeParas(gfx, seg.text, p0, p1);
        putParas(gfx, seg.text, p0 - 1, ps, &a);
        seg.text->flags |= TEMPLATETEXT | STALEEXTENT;
        os->curSeg = k;
        // The caret keeps its column in the moved paragraph. For a|2 in "a1/a2/a3" p0 and col are
        // both 1, so the offset is 0 + 0 + 1, inside a2 at the top.
        os->offset = paraStart(seg.text, p0 - 1) + (p0 - 1 > 0 ? 1 : 0) + col;
        return;
    }
    ParaList ps = takeParas(gfx, seg.text, 0, p1);
    fixLineFeeds(gfx, seg.text);
    const int j = prevLiveBody(os, k);
    if (j >= 0) {
        settleBox(gfx, seg);
        OutlineSeg& prev = os->segs[j];
        ensureBox(gfx, prev);
        if (!prev.text) return;
        os->curSeg = j;
        // Measured before the paragraphs are appended, so it points past the old text and one line
        // feed: with a1 there, 2 + 1 + col.
        os->offset = boxLen(prev.text) + 1 + col;
        const Attr pa = prev.text->attr;
        putParas(gfx, prev.text, -1, ps, &pa);
        settleBox(gfx, prev);
        return;
    }
    // The first slide: the moved paragraphs head the outline under an empty title, and the
    // ones that stay remain the body of the old title on the second slide.
    thing* moved = boxFrom(gfx, ps, &a);
    thing* rest = seg.text;
    seg.text = nullptr;
    // An emptied box is passed on as null, which makes splitFirstSlide set up an empty body.
    if (rest && tData<TextBoxData>(rest)->nitems <= 0) {
        disposeThing(gfx, rest, 1);
        rest = nullptr;
    }
    splitFirstSlide(gfx, os, k, moved, rest);
    os->curSeg = k;
    os->offset = col;
}

void gOMovePartialListDown(GFX* gfx, OutlineSeg*, int k, int s, int e, int) {
    OutlineState* os = geOutlineState(gfx);
    OutlineSeg& seg = os->segs[k];
    if (!seg.text) return;
    const int off = std::max(0, s - seg.start);
    const int p0 = paraAt(seg.text, off);
    // The end is exclusive, so a real selection looks up the character before it; otherwise one
    // ending at a paragraph's edge could take in the next paragraph.
    const int p1 = std::max(p0, paraAt(seg.text, std::max(off, e - seg.start - (e > s ? 1 : 0))));
    if (p0 < 0) return;
    const int col = columnIn(seg.text, off);
    // A copy, because the fallback at the end needs it after the box may have been replaced.
    const Attr a = seg.text->attr;
    const int n = static_cast<int>(paras(seg.text).size());
    ParaList ps = takeParas(gfx, seg.text, p0, p1);
    if (p1 + 1 < n) {
        fixLineFeeds(gfx, seg.text);
        // Once the paragraphs are out, the one that followed them sits at p0, so p0 + 1 is just
        // behind it. Moving a1 and a2 in "a1/a2/a3" leaves a3 at 0 and inserts at 1, giving
        // a3/a1/a2.
        putParas(gfx, seg.text, p0 + 1, ps, &a);
        seg.text->flags |= TEMPLATETEXT | STALEEXTENT;
        os->curSeg = k;
        os->offset = paraStart(seg.text, p0 + 1) + 1 + col;
        return;
    }
    fixLineFeeds(gfx, seg.text);
    int j = k + 1;
    while (j < os->nsegs && ((os->segs[j].flags & OS_DELETED) || !isBody(os->segs[j]))) ++j;
    if (j < os->nsegs) {
        settleBox(gfx, seg);
        // Unlike nextLiveBody, the search accepts a body without a placeholder, so one is
        // requested here.
        ensurePlaceholder(gfx, j);
        OutlineSeg& next = os->segs[j];
        ensureBox(gfx, next);
        if (next.text) {
            const Attr na = next.text->attr;
            putParas(gfx, next.text, 0, ps, &na);
            settleBox(gfx, next);
            os->curSeg = j;
            os->offset = col;
            return;
        }
    }
    // Nowhere to go: they stay at the end of this body.
    ensureBox(gfx, os->segs[k]);
    if (os->segs[k].text) putParas(gfx, os->segs[k].text, -1, ps, &a);
    settleBox(gfx, os->segs[k]);
    os->curSeg = k;
}

void gOMoveSegmentsUp(GFX* gfx, OutlineSeg*, int k, int s, int e, int len) {
    segmentsMove(gfx, k, s, e, len, false);
}

void gOMoveSegmentsDown(GFX* gfx, OutlineSeg*, int k, int s, int e, int len) {
    segmentsMove(gfx, k, s, e, len, true);
}
