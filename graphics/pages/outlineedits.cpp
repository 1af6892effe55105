// Outline edits carried over to the pages: typing (Return in a title makes a slide), deleting
// (joining paragraphs, segments and slides), attributes, and Tab / Shift-Tab with the
// conversions between titles, second texts and list paragraphs.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/dispose.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/textedit.h"
#include "core/things.h"
#include "core/undolist.h"
#include "pages/outline.h"
#include "pages/outlineparas.h"
#include "pages/pages.h"
#include "render/render.h"

using namespace outline;

namespace {

// The outline text's characters.
std::vector<uint16_t> outlineChars(OTextEdit* te) {
    // getTextI hands over a buffer that is freed here, so callers get a snapshot: after an
    // insertion or deletion it has to be fetched again. A null buffer or negative length gives an
    // empty vector.
    unsigned short* p = nullptr;
    int n = 0;
    getTextI(te, &p, &n);
    std::vector<uint16_t> v(p ? p : nullptr, p ? p + std::max(0, n) : nullptr);
    std::free(p);
    return v;
}

// Gives the last paragraph of a segment its space below by setting it on the segment's last
// character: for a range of 4 to 9 that is 8 to 9. A segment flagged OS_NOT_OWN has no character
// of its own, so the range there is empty.
void lastParaSpace(GFX* gfx, const OutlineSeg& s, int stopBeforeLF) {
    Attr a = spaceBelowSet();
    const int from = (s.flags & OS_NOT_OWN) ? s.end : s.end - 1;
    geSetOParaAttr(gfx, geOutlineEditOf(gfx), std::max(0, from), std::max(0, s.end), &a, 0, stopBeforeLF);
}

// Level of the paragraph holding pos in the outline text, with where its text starts (after
// its line feed); a position on a line feed belongs to the paragraph before it.
int levelAt(GFX* gfx, OTextEdit* te, int pos, int* textStart, int* paraStart, int* paraEnd) {
    const std::vector<uint16_t> c = outlineChars(te);
    const int n = static_cast<int>(c.size());
    int idx = pos;
    if (idx > 0 && idx < n && c[idx] == 10) --idx;
    int ps = 0, pe = -1;
    grGetOParagraphIndices(gfx, te, idx, &ps, &pe);
    if (pe < 0) pe = n;
    // A paragraph's range begins at its line feed, so its text starts one further on; the first
    // paragraph has no line feed and starts at ps itself.
    const int from = ps < n && c[ps] == 10 && ps + 1 <= n ? ps + 1 : ps;
    *textStart = from;
    *paraStart = ps;
    *paraEnd = pe;
    // At the end of an empty text, or after a final line feed, there is a new paragraph with
    // nothing in it: all three positions are the end and the level is 0.
    if (pos >= n && (n == 0 || c[n - 1] == 10)) {
        *textStart = *paraStart = n;
        *paraEnd = n;
        return 0;
    }
    // The level is the number of leading TABs, so "\n\t\tab" is at level 2.
    int level = 0;
    for (int i = from; i < pe && i < n && c[i] == 9; ++i) ++level;
    return level;
}

// Levels stop at 4, however many TABs the first thing carries.
int levelOfPara(GFX* gfx, const std::vector<thing*>& one) {
    return one.empty() ? 0 : std::min(4, tGetTabCount(gfx, one[0]));
}

// Puts one paragraph at paragraph index at of the box, in the list style of its level.
void putStyled(GFX* gfx, thing* box, int at, std::vector<thing*>& one) {
    ParaList single;
    // The style has to be looked up before the move below, which leaves the caller's paragraph
    // empty.
    const Attr* style = grGetTabAttr(gfx, levelOfPara(gfx, one));
    single.push_back(std::move(one));
    putParas(gfx, box, at, single, style);
}

void redrawAfterRebuild(GFX* gfx) {
    grRestorePageInfo(gfx);
    grUpdatePagelist(gfx);
    grRestorePageInfo(gfx);
    drawScreen(gfx);
}

}  // namespace

// Copies count characters and ends them with 0, so out needs room for count + 1. Positions outside
// the text read as spaces: with "abc", charPos 2 and count 3 give 'c' and two spaces. A negative
// count writes just the 0.
void geOutlineTextChars(GFX* gfx, int charPos, int count, uint16_t* out) {
    if (!out) return;
    count = std::max(0, count);
    const std::vector<uint16_t> c = outlineChars(geOutlineEditOf(gfx));
    const int n = static_cast<int>(c.size());
    for (int i = 0; i < count; ++i) {
        const int at = charPos + i;
        out[i] = at >= 0 && at < n ? c[at] : ' ';
    }
    out[count] = 0;
}

// ---- typing

void grOutlineInsertChars(GFX* gfx, uint16_t ch, int pos) {
    OutlineState* os = geOutlineState(gfx);
    if (!os || os->nsegs <= 0) return;
    grOutlinePageInit(gfx);
    int s = -1;
    // Finds the first segment ending at or after pos that owns text or has a placeholder. A
    // position on the border belongs to the earlier one: with ranges 0 to 3 and 4 to 9, pos 3
    // types into the first. If pos lies before the segment found, s stays -1 and nothing is typed.
    for (int k = 0; k < os->nsegs; ++k) {
        const OutlineSeg& g = os->segs[k];
        if (g.end < pos) continue;
        if (!(g.flags & OS_NOT_OWN) && !g.placeholder) continue;
        if (pos >= g.start) s = k;
        break;
    }
    if (s < 0) {
        // Balances grOutlinePageInit, even though nothing was typed.
        grOutlinePageUpdate(gfx);
        return;
    }
    ensurePlaceholder(gfx, s);
    OutlineSeg& seg = os->segs[s];
    const int o = pos - seg.start;
    // Tested before seg.text, so a Return in a title without a box also goes this way. No
    // character is put into the box here; the title is handed over with the offset of the Return,
    // and the cursor goes to the start of segment s + 2.
    if (ch == 10 && seg.kind == OSEG_TITLE) {
        grOutlinePageInsert(gfx, &seg, s, o);
        os->curSeg = s + 2;
        os->offset = 0;
        os->flags |= OL_REBUILD_PAGES;
    } else if (seg.text) {
        if (ch != 10) {
            tInsertChars(gfx, &seg, s, ch, pos, o);
            // The outline grew by one character, so the ranges have to grow and move with it or
            // later lookups by position would miss.
            shiftFrom(os, s, 1);
        } else {
            tInsertReturnChar(gfx, s, o);
            os->flags |= OL_MOVE_MARKERS;
        }
        os->curSeg = s;
        // The cursor ends up behind the new character: typing at 6 in a segment that starts at 4
        // gives offset 3. The segment is read again from os, as its start may have been changed by
        // the insertion.
        os->offset = pos + 1 - os->segs[s].start;
    } else {
        // The segment has no box yet, so the first character typed creates one, and it may need a
        // marker.
        os->flags |= OL_MAKE_MARKERS;
        // The first segment takes its own path while it is flagged OS_NOT_OWN: the extra line feed
        // flag is dropped, the character goes in at offset 0, and the pages are rebuilt instead of
        // the ranges being shifted.
        if (s == 0 && (seg.flags & OS_NOT_OWN)) {
            seg.flags &= ~OS_EXTRA_LF;
            tCreateOutlineTextBox(gfx, &seg);
            tInsertChars(gfx, &seg, s, ch, pos, 0);
            if (seg.text) seg.text->flags |= TEMPLATETEXT;
            os->flags |= OL_REBUILD_PAGES;
            os->curSeg = 0;
            os->offset = 1;
        } else {
            tCreateOutlineTextBox(gfx, &seg);
            if (seg.text) seg.text->flags |= TEMPLATETEXT;
            seg.flags &= ~OS_NOT_OWN;
            if (ch != 10) {
                tInsertChars(gfx, &os->segs[s], s, ch, pos, 0);
                shiftFrom(os, s, 1);
            } else {
                tInsertReturnChar(gfx, s, 0);
                os->flags |= OL_MOVE_MARKERS;
            }
            os->curSeg = s;
            os->offset = pos + 1 - os->segs[s].start;
        }
    }
    grOutlinePageUpdate(gfx);
}

// ---- deleting

namespace {

// A body joins the nearest earlier live, expanded segment: its first paragraph fuses with that
// segment's last one. removedBefore: characters of the range before the line feed.
void joinBody(GFX* gfx, OutlineState* os, int k, int removedBefore) {
    // Deleted and collapsed segments can't take the text, so the search passes over them.
    int j = k - 1;
    while (j >= 0 && (os->segs[j].flags & (OS_DELETED | OS_COLLAPSED))) --j;
    OutlineSeg& s = os->segs[k];
    const int len0 = s.end - s.start;
    // With nothing to join, just the range moves, by the characters removed before the line feed
    // plus the line feed itself: removedBefore 2 turns a start of 10 into 7. It is done here
    // because the caller's final shift begins after segment k.
    if (j < 0) {
        s.start -= removedBefore + 1;
        s.end -= removedBefore + 1;
        return;
    }
    os->curSeg = j;
    if (!s.text) {
        s.start -= removedBefore + 1;
        s.end -= removedBefore + 1;
        return;
    }
    ensurePlaceholder(gfx, j);
    ensurePlaceholder(gfx, k);
    OutlineSeg& e = os->segs[j];
    ensureBox(gfx, e);
    if (!tData<TextBoxData>(e.text)) return;
    // Measured before the paragraph is added, which leaves the cursor at the seam between old and
    // joined text.
    os->offset = boxLen(e.text);
    // Takes the first paragraph alone; later ones stay in this segment's box.
    ParaList first = takeParas(gfx, s.text, 0, 0);
    int moved = 0;
    for (auto& one : first)
        for (thing* t : one) {
            // Without its line feed the text runs on in the last line of e, and it takes over that
            // box's attributes.
            geDeleteNewLine(gfx, t);
            t->attr = e.text->attr;
            moved += strLen(t);
            addStrToTextBox(gfx, e.text, t, -1);
        }
    e.text->flags |= TEMPLATETEXT | STALEEXTENT;
    fixLineFeeds(gfx, s.text);
    const int eEnd = e.end + moved;
    // Segments passed over by the search become empty ranges at the new end of e, which keeps the
    // positions in order.
    for (int i = j + 1; i < k; ++i) os->segs[i].start = os->segs[i].end = eEnd;
    e.end = eEnd;
    // The box held a single paragraph, so nothing is left of the segment.
    if (tData<TextBoxData>(s.text) && tData<TextBoxData>(s.text)->nitems <= 0) {
        disposeThing(gfx, s.text, 1);
        s.text = nullptr;
        s.flags |= OS_NOT_OWN | OS_DELETED;
        s.start = s.end = eEnd;
    } else {
        // The line feed of the old second paragraph now separates the segments.
        s.start = eEnd + 1;
        // For "ab\ncd", len0 is 5 and moved is 2. If e then ends at 12, the line feed is at 12,
        // this segment starts at 13 and ends at 13 + 5 - 2 - 1 = 15, the length of "cd".
        s.end = s.start + std::max(0, len0 - moved - 1);
        s.text->flags |= TEMPLATETEXT | STALEEXTENT;
    }
    if (e.kind == OSEG_TITLE) os->flags |= OL_REBUILD_PAGES;
}

// A title joins the nearest earlier expanded segment; its slide goes.
void joinTitle(GFX* gfx, OutlineState* os, int k) {
    int j = k - 1;
    while (j >= 0 && (os->segs[j].flags & OS_COLLAPSED)) --j;
    // A title with no expanded segment before it has nothing to join and stays as it is.
    if (j < 0) return;
    os->curSeg = j;
    os->offset = 0;
    ensurePlaceholder(gfx, j);
    OutlineSeg& e = os->segs[j];
    ensureBox(gfx, e);
    if (!tData<TextBoxData>(e.text)) return;
    os->offset = boxLen(e.text);
    OutlineSeg& s = os->segs[k];
    // The huge upper index means through the last paragraph: the title moves as a whole.
    ParaList all = takeParas(gfx, s.text, 0, 1 << 30);
    bool first = true;
    for (auto& one : all) {
        for (size_t i = 0; i < one.size(); ++i) {
            thing* t = one[i];
            // A paragraph's line feed sits in its first thing. The first paragraph loses it to run
            // on from the earlier text, and the others must have one: "A\nB" joined to "x" gives
            // "xA\nB".
            if (i == 0) {
                if (first)
                    geDeleteNewLine(gfx, t);
                else
                    geInsertNewline(gfx, t, 1);
            }
            t->attr = e.text->attr;
            addStrToTextBox(gfx, e.text, t, -1);
        }
        first = false;
    }
    e.text->flags |= TEMPLATETEXT | STALEEXTENT;
    if (s.text) disposeThing(gfx, s.text, 1);
    s.text = nullptr;
    s.flags |= OS_DELETED | OS_NOT_OWN;
    // The slide goes last, once its title text is in the other box.
    gdeleteOPageSeg(gfx, 0, &os->segs[j], k);
}

}  // namespace

// Deletes count outline characters from pos and carries that over to the segments it touches.
// removed counts what has been dealt with, line feeds between segments included, so pos + removed
// is the next old position to handle.
void gOutlineDelete(GFX* gfx, OTextEdit*, int pos, int count, int undo) {
    OutlineState* os = geOutlineState(gfx);
    if (!os || os->nsegs <= 0 || count <= 0) return;
    if (undo) setUndo(gfx, 0, 1);
    grOutlinePageInit(gfx);
    const int b = pos + count;
    int removed = 0, first = -1, last = -1, k = 0;
    bool joined = false;
    // Records a box for undo. The calls below are limited to deletions that stay within the first
    // segment touched, and they come before the box is changed or disposed.
    auto offer = [&](int seg, thing* box) {
        if (!box) return;
        if (undo) setUndo(gfx, 0, 1);
        addOutlineThingToUndo(gfx, seg, pos, count, box);
    };
    // Positions are those before the deletion; the range still to go is cur .. b.
    for (; k < os->nsegs && removed < count; ++k) {
        OutlineSeg& s = os->segs[k];
        const int S = s.start, E = s.end, cur = pos + removed;
        // Segments that end before the range are passed. One ending exactly at cur loses nothing
        // either, unless it is empty and the range goes on past its line feed. With ranges 0 to 3
        // and 4 to 9, deleting position 3 skips the first and reaches the second at its preceding
        // line feed.
        if (E < cur || (E == cur && !(S == E && b > cur + 1))) continue;
        if (S > cur + 1) break;
        if (first < 0) first = k;
        last = k;
        // The range is at the line feed just before this segment. If that is its last character,
        // the two segments are joined; otherwise the line feed is counted and the deletion goes on
        // into the text.
        if (cur == S - 1) {
            if (count - removed == 1) {
                // Only the line feed before the segment goes: it joins the one before.
                if (s.kind == OSEG_TITLE) {
                    joinTitle(gfx, os, k);
                    removed = count;
                } else {
                    joinBody(gfx, os, k, removed);
                    ++removed;
                }
                joined = true;
                // The join has already set this segment's range, so the final shift must begin
                // after it.
                ++k;
                break;
            }
            ++removed;  // the line feed before it
        }
        const int c = pos + removed;
        // The segment's new range: what went before its start and up to its end moves it.
        const int newStart = S - std::max(0, std::min(S, b) - pos);
        if (c <= S && b > E) {
            // The whole segment and the line feed after it.
            thing* box = s.text;
            // Detached from the segment but kept in box, so that undo can still record it before
            // it is disposed.
            s.text = nullptr;
            s.flags |= OS_DELETED | OS_NOT_OWN;
            removed += E - S;
            // For a segment at 4 to 7, deleting 4 characters from 4 removes 3 of text and then the
            // line feed at 7.
            if (removed < count) ++removed, os->flags |= OL_REBUILD_PAGES;
            if (k == first && removed >= count) offer(k, box);
            if (box) disposeThing(gfx, box, 1);
            s.start = s.end = newStart;
            continue;
        }
        // The deletion inside this segment stops at its end; what is left over goes on in the next
        // one.
        const int to = std::min(b, E);
        if (k == first && b <= E && cur >= S) offer(k, s.text);
        if (s.text)
            tDeleteSegment(gfx, &s, c, to, to - c);
        else
            s.flags |= OS_NOT_OWN;
        os->curSeg = k;
        // Counted in outline characters: the segment's strings may hold fewer (a segment
        // without a box, or one flagged with an extra line feed).
        removed += to - c;
        s.start = newStart;
        // A segment at 4 to 10 with 3 characters deleted from 6 ends at 7. With 4 deleted from 2,
        // it becomes 2 to 6, as 2 of its 6 characters went.
        s.end = E - (to - pos);
        if (removed >= count) {
            // The segment may now end in a different paragraph, which needs the space below.
            if (!(s.flags & OS_DELETED)) lastParaSpace(gfx, s, 1);
        } else {
            ++removed;  // the line feed after the segment
            os->flags |= OL_REBUILD_PAGES;
        }
    }
    // The segments after the last one touched move down by what went.
    for (int i = k; i < os->nsegs; ++i) os->segs[i].start -= removed, os->segs[i].end -= removed;
    // The last segment touched went completely without a join, so the segments are brought up to
    // date from there.
    if (k > 0 && k - 1 < os->nsegs && (os->segs[k - 1].flags & OS_DELETED) && !joined) {
        grUpdateSegments(gfx, &os->segs[k - 1], k - 1);
    } else if (last >= 0 && (os->segs[last].flags & OS_NOT_OWN)) {
        os->flags |= OL_REBUILD_PAGES;
        if (!joined && os->segs[last].kind == OSEG_TITLE && (os->segs[last].flags & OS_DELETED)) {
            // Walks back over deleted segments that aren't titles, to put the cursor at the end of
            // the nearest title or remaining segment before the slide goes.
            int j = last - 1;
            while (j >= 0 && os->segs[j].kind != OSEG_TITLE && (os->segs[j].flags & OS_DELETED)) --j;
            if (j >= 0) {
                os->curSeg = j;
                os->offset = boxLen(os->segs[j].text);
                gdeleteOPageSeg(gfx, 0, &os->segs[j], last);
            }
        }
    }
    grOutlinePageUpdate(gfx);
}

// ---- attributes

int geOutlineSetAttr(GFX* gfx, Attr* set, int start, int end, int count) {
    OutlineState* os = geOutlineState(gfx);
    if (!os || os->nsegs <= 0) return 0;
    setUndo(gfx, 0, 1);
    grOutlinePageInit(gfx);
    int done = 0;
    for (int k = 0; k < os->nsegs && done < count; ++k) {
        OutlineSeg& s = os->segs[k];
        if (s.end <= start) continue;
        // Segments are in text order, so none after this one can overlap.
        if (s.start > end) break;
        done += tApplyAttrToSegment(gfx, &s, set, start, end, 0);
    }
    os->flags |= OL_MOVE_MARKERS;
    grOutlinePageUpdate(gfx);
    return 1;
}

void grOutlineAttrs(GFX* gfx, OTextEdit* te, Attr* attr, int start, int end) {
    OutlineState* os = geOutlineState(gfx);
    if (!attr || !te) return;
    // Works on a copy, because the default format overwrites fields that the caller's attributes
    // must keep.
    Attr a = *attr;
    if (os && (os->flags & OL_DEFAULT_FORMAT)) {
        // The default format shows every paragraph in the plain face at the outline's sizes.
        a.fontIndex = 0;
        a.bold = a.italic = a.ruling = a.charVOffset = a.charShear = a.charAngle = 0;
        a.charHScale = 10000;
        if (a.bullet == 2) a.bullet = 1;
        a.bulletScale = 1000;
        a.bulletColor = 1;
        a.bulletFace = 0;
        a.bulletChar = 111;
        // Size is the one sign of rank left in this format: 320000 with a bullet, 440000 without.
        a.fontSize = a.bullet ? 320000 : 440000;
    }
    geSetOCharAttr(gfx, te, start, end, &a);
    geSetOParaAttr(gfx, te, start, end, &a, 0, 0);
}

// ---- levels, Tab and Shift-Tab

int grConvertTitleToList(GFX* gfx, int a, int) {
    OutlineState* os = geOutlineState(gfx);
    if (!os || a < 1 || a + 1 >= os->nsegs || os->segs[a + 1].kind == OSEG_TITLE) return 0;
    ensurePlaceholder(gfx, a + 1);
    ensurePlaceholder(gfx, a - 1);
    ensureBox(gfx, os->segs[a + 1]);
    ensureBox(gfx, os->segs[a - 1]);
    OutlineSeg& t = os->segs[a];
    OutlineSeg& body = os->segs[a + 1];
    OutlineSeg& prev = os->segs[a - 1];
    if (!body.text || !prev.text) return 0;
    ParaList tp = takeParas(gfx, t.text, 0, 1 << 30);
    // First the title's paragraphs go in at the front of the body, in order at 0, 1 and so on. The
    // whole body is then appended to prev, which keeps title text ahead of body text.
    for (size_t i = 0; i < tp.size(); ++i) {
        if (!tp[i].empty()) geDeleteNewLine(gfx, tp[i][0]);
        putStyled(gfx, body.text, static_cast<int>(i), tp[i]);
    }
    if (t.text) disposeThing(gfx, t.text, 1);
    t.text = nullptr;
    os->curSeg = a - 1;
    // Has to be read before the paragraphs are appended, or the cursor would land behind the moved
    // text.
    os->offset += boxLen(prev.text);
    ParaList bp = takeParas(gfx, body.text, 0, 1 << 30);
    for (auto& one : bp) {
        // Behind existing text a paragraph needs its own line feed; the title's had theirs removed
        // above.
        if (!one.empty()) geInsertNewline(gfx, one[0], 1);
        putStyled(gfx, prev.text, -1, one);
    }
    prev.text->flags |= TEMPLATETEXT | STALEEXTENT;
    disposeThing(gfx, body.text, 1);
    body.text = nullptr;
    return gODeletePage(gfx, a);
}

namespace {

// Opens the new slide after segment a's page: a + 1 its title, a + 2 its body. 0 on failure.
bool openSlideAfter(GFX* gfx, OutlineState* os, int a) {
    const int p = os->segs[a].page;
    if (!insertPageAfter(gfx, p)) return false;
    if (!growSegs(gfx, os, a, 2)) return false;
    // References into segs are taken after growSegs, as growing may move the array. Both new
    // segments start out empty at the end of segment a.
    OutlineSeg& t = os->segs[a + 1];
    t.kind = OSEG_TITLE;
    t.page = p + 1;
    t.start = t.end = os->segs[a].end;
    t.placeholder = pagePlaceholder(gfx, p + 1, 0);
    OutlineSeg& b = os->segs[a + 2];
    b.kind = OSEG_LIST;
    b.page = p + 1;
    b.start = b.end = t.end;
    b.placeholder = pagePlaceholder(gfx, p + 1, 1);
    return true;
}

// Column of the selection start within its paragraph, without the opening line feed: in "ab\ncdef"
// position 5 is column 2. The lookup uses the character before the cursor, so a cursor at a
// paragraph's end still counts to that paragraph.
int cursorColumn(GFX* gfx) {
    OTextEdit* te = geOutlineEditOf(gfx);
    int ps = 0, pe = 0;
    const int at = gfx->textSel[0];
    const std::vector<uint16_t> c = outlineChars(te);
    grGetOParagraphIndices(gfx, te, at > 0 && at <= static_cast<int>(c.size()) && at - 1 >= 0 ? at - 1 : at,
                           &ps, &pe);
    const int lineStart = ps < static_cast<int>(c.size()) && c[ps] == 10 ? ps + 1 : ps;
    return std::max(0, at - lineStart);
}

}  // namespace

// Moves the whole text of segment a into the title of a new slide after it and leaves a empty. The
// result is 0 on success as well, so it can't be used to tell whether the conversion happened.
int grConvertSubTitleToTitle(GFX* gfx, int a, int) {
    OutlineState* os = geOutlineState(gfx);
    if (!os || a < 0 || a >= os->nsegs) return 0;
    if (!openSlideAfter(gfx, os, a)) return 0;
    thing* box = os->segs[a].text;
    // Detached first, so the box belongs to this function until its paragraphs have moved and it
    // is disposed.
    os->segs[a].text = nullptr;
    if (box) {
        OutlineSeg& t = os->segs[a + 1];
        tCreateOutlineTextBox(gfx, &t);
        if (t.text) {
            ParaList ps = takeParas(gfx, box, 0, 1 << 30);
            putParas(gfx, t.text, -1, ps, &t.text->attr);
            t.end = t.start + boxLen(t.text);
            t.text->flags |= TEMPLATETEXT | STALEEXTENT;
        }
        disposeThing(gfx, box, 1);
    }
    os->segs[a].end = os->segs[a].start;
    return 0;
}

// Splits the list at the paragraph holding off: that one becomes the title of a new slide and
// those after it the slide's body. With "a\nb\nc" and off in b, the segment keeps "a", the title
// is "b" and the body "c".
void grConvertListToTitle(GFX* gfx, int a, int off) {
    OutlineState* os = geOutlineState(gfx);
    if (!os || a < 0 || a >= os->nsegs) return;
    // Read before anything moves, while selection and text still agree.
    const int col = cursorColumn(gfx);
    if (!openSlideAfter(gfx, os, a)) return;
    OutlineSeg& s = os->segs[a];
    const int p = paraAt(s.text, off);
    if (p < 0) return;
    ParaList taken = takeParas(gfx, s.text, p, 1 << 30);
    // Splitting at the first paragraph leaves nothing behind, so the box goes too.
    if (p == 0) {
        if (s.text) disposeThing(gfx, s.text, 1);
        s.text = nullptr;
        s.end = s.start;
    } else {
        s.end = s.start + boxLen(s.text);
        settleBox(gfx, s);
    }
    if (taken.empty()) return;
    OutlineSeg& t = os->segs[a + 1];
    tCreateOutlineTextBox(gfx, &t);
    if (t.text) {
        ParaList head;
        head.push_back(std::move(taken[0]));
        for (thing* x : head[0]) x->attr = t.text->attr;
        // As the first paragraph of its new box the title has no line feed before it.
        if (!head[0].empty()) geDeleteNewLine(gfx, head[0][0]);
        putParas(gfx, t.text, -1, head, &t.text->attr);
        t.end = t.start + boxLen(t.text);
        t.text->flags |= TEMPLATETEXT | STALEEXTENT;
    }
    if (taken.size() > 1) {
        OutlineSeg& b = os->segs[a + 2];
        b.start = t.end;
        tCreateOutlineTextBox(gfx, &b);
        if (b.text) {
            // Paragraphs are styled one by one, since their levels can differ.
            for (size_t i = 1; i < taken.size(); ++i) putStyled(gfx, b.text, -1, taken[i]);
            b.end = b.start + boxLen(b.text);
            b.text->flags |= TEMPLATETEXT | STALEEXTENT;
        } else {
            // Without a body box nothing owns these things any more, so they are disposed here.
            for (size_t i = 1; i < taken.size(); ++i)
                for (thing* x : taken[i]) disposeThing(gfx, x, 1);
        }
    }
    os->curSeg = a + 1;
    os->offset = col;
}

int grUpdateSubtitleLevel(GFX* gfx, OutlineSeg* seg, int s, int indent, int pos) {
    OutlineState* os = geOutlineState(gfx);
    if (!os || !seg) return 0;
    int from = 0, ps = 0, pe = 0;
    const int level = levelAt(gfx, geOutlineEditOf(gfx), pos, &from, &ps, &pe);
    // Just Shift-Tab at level 0 makes a slide; a Tab, or a paragraph with TABs, is left alone.
    if (indent || level > 0) return 0;
    grConvertSubTitleToTitle(gfx, s, pos - seg->start);
    os->flags |= OL_REBUILD_PAGES;
    return 1;
}

int grUpdateIndentLevel(GFX* gfx, int s, int indent, int pos) {
    OutlineState* os = geOutlineState(gfx);
    if (!os || s < 0 || s >= os->nsegs) return 0;
    OTextEdit* te = geOutlineEditOf(gfx);
    int from = 0, ps = 0, pe = 0;
    const int level = levelAt(gfx, te, pos, &from, &ps, &pe);
    int nl = level + (indent ? 1 : -1);
    OutlineSeg* seg = &os->segs[s];
    // Shift-Tab at level 0 can't go lower: a list or second text becomes a new slide's title
    // instead.
    if (nl < 0) {
        if (seg->kind == OSEG_LIST || seg->kind == OSEG_SECOND) {
            grConvertListToTitle(gfx, s, pos - seg->start);
            os->flags |= OL_REBUILD_PAGES;
            return 1;
        }
        nl = 0;
    }
    nl = std::min(nl, 4);
    // Nothing to do, as with a Tab at level 4.
    if (nl == level) return 0;
    Attr* style = grGetTabAttr(gfx, nl);
    const uint16_t tab = 9;
    // The paragraph's things in the segment's box, found by the running length.
    auto styleParagraph = [&](bool add) {
        // from counts outline characters; the segment's start and its extra line feed, which the
        // box doesn't hold, come off to give an offset in the box.
        const int p = paraAt(seg->text, from - seg->start - ((seg->flags & OS_EXTRA_LF) ? 1 : 0));
        const std::vector<Para> ps2 = paras(seg->text);
        if (p < 0) return;
        TextBoxData* d = tData<TextBoxData>(seg->text);
        // The whole paragraph takes the new level's style, but the TAB is added to or taken from
        // its first thing.
        for (int i = ps2[p].first; i <= ps2[p].last; ++i)
            if (d->items[i] && style) d->items[i]->attr = *style;
        if (add)
            addTabToStr(gfx, d->items[ps2[p].first]);
        else
            delTabFromStr(gfx, d->items[ps2[p].first]);
        seg->text->flags |= TEMPLATETEXT | STALEEXTENT;
    };
    if (indent) {
        ensureBox(gfx, *seg);
        if (!seg->text) return 0;
        setUndo(gfx, 0, 1);
        // The undo list gets the box before the TAB goes into it.
        copyOutlineThingToUndoList(gfx, s, ps, 1, seg->text);
        insCharsI(te, &tab, from, 1);
        // A selection end exactly at the insertion point moves behind the TAB: with from 4, 4
        // becomes 5. Taking the TAB out turns 5 back into 4 and leaves 4 alone.
        if (gfx->textSel[0] >= from) ++gfx->textSel[0];
        if (gfx->textSel[1] >= from) ++gfx->textSel[1];
        styleParagraph(true);
        shiftFrom(os, s, 1);
    } else {
        if (!seg->text) return 0;
        delCharsI(te, from, 1);
        setUndo(gfx, 0, 1);
        // The TAB has left the outline text but is still in the box here; styleParagraph takes it
        // out afterwards.
        addOutlineThingToUndo(gfx, s, ps, 1, seg->text);
        if (gfx->textSel[0] > from) --gfx->textSel[0];
        if (gfx->textSel[1] > from) --gfx->textSel[1];
        styleParagraph(false);
        shiftFrom(os, s, -1);
    }
    // The text changed, so it is laid out again before the cursor is placed and the view is drawn.
    if (char* err = constructForPrintI(te)) freeErrString(err);
    // The cursor follows the selection, its column now counting the TAB.
    geSetOCursorPos(gfx, gfx->textSel[0], gfx->textSel[1]);
    int ps3 = 0, pe3 = 0;
    // The paragraph's end moved with the TAB, so its range is fetched again, from the line feed
    // before its text or from 0 for the first paragraph.
    grGetOParagraphIndices(gfx, te, std::max(0, from - 1), &ps3, &pe3);
    if (pe3 < 0) pe3 = te->nchars;
    if (style) grOutlineAttrs(gfx, te, style, ps3, pe3);
    lastParaSpace(gfx, os->segs[s], 0);
    // winRect includes its last row and column, so 0 to 99 is 100 wide.
    KvtRect all{gfx->winRect.x0, gfx->winRect.y0, gfx->winRect.x1 - gfx->winRect.x0 + 1,
                gfx->winRect.y1 - gfx->winRect.y0 + 1};
    if (char* err = dispTxI(gfx->shell, te, &all)) freeErrString(err);
    geDrawOTextCursor(gfx, &gfx->outlineEdit, 1);
    // The selection may run backwards, so its ends are put in order first.
    const int a = std::min(gfx->textSel[0], gfx->textSel[1]), b = std::max(gfx->textSel[0], gfx->textSel[1]);
    if (b > a) kvtHiliteTextI(gfx->shell, te, a, b - a);
    return 1;
}

// Handles Tab (indent nonzero) and Shift-Tab by the kind of segment at the selection start. The
// result is 0 when no segment is found or nothing was converted or indented.
int tInsertOutlineTab(GFX* gfx, int indent) {
    OutlineState* os = geOutlineState(gfx);
    if (!os || os->nsegs <= 0) return 0;
    setUndo(gfx, 0, 1);
    grOutlinePageInit(gfx);
    const int pos = gfx->textSel[0];
    const int s = segWithPlaceholder(os, pos);
    int r = 0;
    if (s >= 0) {
        OutlineSeg& seg = os->segs[s];
        if (seg.kind == OSEG_LIST) {
            r = grUpdateIndentLevel(gfx, s, indent, pos);
        } else if (seg.kind == OSEG_SECOND) {
            // A title reacts to Tab alone, and not the first one, since its text moves into the
            // segment before it.
            r = grUpdateSubtitleLevel(gfx, &seg, s, indent, pos);
        } else if (indent && s != 0 && seg.text) {
            r = grConvertTitleToList(gfx, s, pos - seg.start);
            os->flags |= OL_REBUILD_PAGES;
        }
    }
    grOutlinePageUpdate(gfx);
    if (os->flags & OL_REBUILD_PAGES) redrawAfterRebuild(gfx);
    return r;
}
