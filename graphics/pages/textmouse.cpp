// Text selection by mouse. Character indexes come from the host's text engine and are held
// within the text's length before they are used.
#include "pages/textmouse.h"

#include <algorithm>
#include <cstdlib>

#include "core/modified.h"
#include "core/textedit.h"
#include "edit/edit.h"
#include "kv/drawing.h"
#include "kv/textengine.h"
#include "kv/textredraw.h"
#include "msgids.h"
#include "pages/pages.h"

namespace {

// The result points into gfx itself: nothing is copied or owned, so a write such as te->cursor
// changes the edit that gfx holds.
TextEdit* textEditOf(GFX* gfx) {
    return reinterpret_cast<TextEdit*>(&gfx->textEdit);
}
OTextEdit* outlineEditOf(GFX* gfx) {
    return reinterpret_cast<OTextEdit*>(&gfx->outlineEdit);
}
// The page and outline handlers share these three slots. They are returned by reference so that
// callers can assign through them.
int& selStart(GFX* gfx) {
    return gfx->textSel[0];
}
int& selEnd(GFX* gfx) {
    return gfx->textSel[1];
}
int& cursorColumn(GFX* gfx) {
    return gfx->textSel[2];
}

KvtPoint winPoint(GFX* gfx, int x, int y) {
    const GPoint p = geDevPoint(gfx, x, y);
    return KvtPoint{p.x, p.y};
}

// The result may equal n, the position after the last character. The inner max keeps the upper
// bound from falling below 0, for which std::clamp is undefined: held(30, 24) is 24 and held(5,
// -1) is 0.
int held(int i, int n) {
    return std::clamp(i, 0, std::max(n, 0));
}

int indexAt(GFX* gfx, TextEdit* te, int x, int y) {
    const KvtPoint p = winPoint(gfx, x, y);
    return held(indexAtPoint(te, &p), te->nchars);
}
int indexAtO(GFX* gfx, OTextEdit* te, int x, int y) {
    const KvtPoint p = winPoint(gfx, x, y);
    return held(indexAtPointI(te, &p), te->nchars);
}

// Only the line's start is wanted from the four results. Holding it to 0..i keeps the cursor
// column, i minus this value, from going negative.
int lineFirst(TextEdit* te, int i) {
    int ws = 0, we = 0, ls = i, le = 0;
    getWordIndices(te, i, &ws, &we, &ls, &le);
    return held(ls, i);
}
int lineFirstO(OTextEdit* te, int i) {
    int ws = 0, we = 0, ls = i, le = 0;
    getWordIndicesI(te, i, &ws, &we, &ls, &le);
    return held(ls, i);
}

// Both handlers call this in every phase before they touch the edit; when a text is already active
// it changes nothing.
void beginEditing(GFX* gfx) {
    if (geGetActiveText(gfx)) return;
    textEditThing(gfx, gfx->pickedThing, 0, 0, 1);
    markPart(gfx, gfx->pickedThing, 0, 1);
}

// The selection of a drag from a to b, highlighted afresh.
void dragUpdate(GFX* gfx, TextEdit* te, int a, int b) {
    // The old highlight and cursor come off before the new range is drawn.
    geLiftHilite(gfx);
    geLiftTextCursor(gfx);
    const int lo = std::min(a, b), hi = std::max(a, b);
    geHiliteText(gfx, te, lo, hi - lo);
    te->cursor = lo;
    const GeEvent& ev = gfx->event;
    // The stored point belongs to the lower index: a drag back from 8 to 6 takes the current
    // point, a drag from 6 to 8 the press point.
    gfx->textX = b < a ? ev.curX : ev.downX;
    gfx->textY = b < a ? ev.curY : ev.downY;
    selStart(gfx) = lo;
    selEnd(gfx) = hi;
    cursorColumn(gfx) = lo - lineFirst(te, lo);
    KvFlush();
}

// The range of a double, triple or quadruple click at i, or false for a single click.
template <typename Te, typename Words, typename Para>
bool clickRange(GFX* gfx, Te* te, int i, Words words, Para para, int* first, int* last) {
    // The largest unit wins: 0x4 is tested before 0x2, and 0x2 before 0x1. The ends are handed
    // back as the engine gave them, so callers must hold them within the text.
    const uint32_t c = gfx->event.clickFlags;
    int ws = i, we = i, ls = i, le = i;
    if (c & 0x4) {
        para(gfx, te, i, first, last);
        return true;
    }
    if (!(c & 0x3)) return false;
    // One call yields both the word and the line around i; bit 0x2 picks the line.
    words(te, i, &ws, &we, &ls, &le);
    *first = (c & 0x2) ? ls : ws;
    *last = (c & 0x2) ? le : we;
    return true;
}

// The strokes below call this both for strips the selection gains and for strips it loses, so it
// relies on a second highlight undoing the first. Shrinking 6..8 to 6..7 touches only 7..8.
void toggleO(GFX* gfx, OTextEdit* te, int x, int y) {
    if (x == y) return;
    kvtHiliteTextI(gfx->shell, te, std::min(x, y), std::abs(x - y));
}

// This records the selection without drawing it; callers do the highlighting themselves, and pass
// the lower index as s.
void setOSelection(GFX* gfx, OTextEdit* te, int s, int e) {
    te->cursor = s;
    selStart(gfx) = s;
    selEnd(gfx) = e;
    cursorColumn(gfx) = s - lineFirstO(te, s);
}

}  // namespace

// Only the moving end b is compared, because the press index a is already one end of the
// selection. With 6..8 selected from 6, b = 8 gives 0 and b = 7 gives 1; b = 4 is compared with
// the start and gives 1.
int new_text_ix(GFX* gfx, int a, int b) {
    if (b < a) return b != selStart(gfx) ? 1 : 0;
    if (a < b) return b != selEnd(gfx) ? 1 : 0;
    return selStart(gfx) == a && selEnd(gfx) == a ? 0 : 1;
}

// Phase 1 is the press, 2 a motion, and any other value the release. The press index is worked out
// again from the event in each phase, so no anchor is kept between calls.
void shapeTextData(GFX* gfx, int phase) {
    beginEditing(gfx);
    TextEdit* te = textEditOf(gfx);
    const GeEvent& ev = gfx->event;
    const int i1 = indexAt(gfx, te, ev.downX, ev.downY);
    if (phase == 1) {
        geLiftHilite(gfx);
        geLiftTextCursor(gfx);
        // An empty selection at the press gives the first motion's new_text_ix a right value to
        // compare with.
        selStart(gfx) = selEnd(gfx) = i1;
        return;
    }
    const int i2 = indexAt(gfx, te, ev.curX, ev.curY);
    if (phase == 2) {
        if (new_text_ix(gfx, i1, i2)) dragUpdate(gfx, te, i1, i2);
        return;
    }
    int first = i1, last = i1;
    if (clickRange(gfx, te, i1, getWordIndices, grGetParagraphIndices, &first, &last)) {
        geLiftHilite(gfx);
        kvtLiftTextCursor(gfx->shell, te);
        first = held(first, te->nchars);
        last = held(last, te->nchars);
        // A trim that leaves nothing falls back to the press index, which places a cursor there
        // instead of a selection.
        if (kvtTrimWordIndices(te, &first, &last) && first == last) first = last = i1;
        // The trim writes through both pointers, so the ends are held again, and last is kept from
        // falling below first so that the length is not negative.
        first = held(first, te->nchars);
        last = std::max(first, held(last, te->nchars));
        if (first == last) {
            geSetCursorPos(gfx, first, first);
        } else {
            // A paragraph's last index may be the text's length: the end is held within it.
            const int end = std::min(last + 1, std::max(te->nchars, first));
            geHiliteText(gfx, te, first, end - first);
            geSetCursorPos(gfx, first, end);
        }
        geDrawTextCursor(gfx, &gfx->textEdit, 0);
    } else if (i1 == i2) {
        geLiftHilite(gfx);
        kvtLiftTextCursor(gfx->shell, te);
        te->cursor = selStart(gfx) = selEnd(gfx) = i1;
        gfx->textX = ev.downX;
        gfx->textY = ev.downY;
        cursorColumn(gfx) = i1 - lineFirst(te, i1);
        geDrawTextCursor(gfx, &gfx->textEdit, 0);
    } else if (ev.curX != ev.prevX || ev.curY != ev.prevY) {
        // When the release point equals the previous one, the selection made by the last motion
        // stands.
        dragUpdate(gfx, te, i1, i2);
    }
    geQuietPokeDialogs(gfx, POKE_ATTRIBUTES, nullptr);
}

void grOStrokeBackward(GFX* gfx, OTextEdit* te, int a, int b) {
    const int n = te->nchars;
    a = held(a, n);
    b = held(b, n);
    int pf = 0, pl = n;
    grGetOParagraphIndices(gfx, te, b, &pf, &pl);
    const int s = selStart(gfx), e = selEnd(gfx);
    // Both ends lie in one paragraph, so the selection follows the characters exactly.
    if (pf <= b && a <= pl) {
        toggleO(gfx, te, b, s);
        toggleO(gfx, te, a, e);
        setOSelection(gfx, te, b, a);
        return;
    }
    int af = 0, al = n;
    grGetOParagraphIndices(gfx, te, a, &af, &al);
    // Across paragraphs the range grows to b's paragraph start and a's paragraph end: in the tests
    // a drag from 11 to 7 gives 5..13.
    const int ns = held(pf, n), ne = held(al, n);
    toggleO(gfx, te, ns, s);
    toggleO(gfx, te, ne, e);
    setOSelection(gfx, te, ns, ne);
}

void grOStrokeForward(GFX* gfx, OTextEdit* te, int a, int b) {
    const int n = te->nchars;
    a = held(a, n);
    b = held(b, n);
    int pf = 0, pl = n;
    grGetOParagraphIndices(gfx, te, a, &pf, &pl);
    const int start = pf == 0 ? 0 : pf + 1;  // the line feed that opens a's paragraph stays out
    const int s = selStart(gfx), e = selEnd(gfx);
    if (b <= pl && pf <= a) {
        toggleO(gfx, te, e, b);
        toggleO(gfx, te, s, a);
        setOSelection(gfx, te, a, b);
        return;
    }
    int last = pl;
    // Each pass asks for the paragraph at the previous one's end, since a line feed belongs to the
    // paragraph it opens. A drag from 7 to 15 steps last through 9, 13 and 18. Without the break,
    // an end that stops advancing would loop forever.
    while (last < b) {
        int f = last, l = n;
        grGetOParagraphIndices(gfx, te, last, &f, &l);
        if (l <= last) break;  // the text ends here
        last = l;
    }
    last = held(last, n);
    if (start != s || last != e) {
        toggleO(gfx, te, e, last);
        toggleO(gfx, te, start, s);
        setOSelection(gfx, te, start, last);
    }
}

void shapeOTextData(GFX* gfx, int phase) {
    beginEditing(gfx);
    OTextEdit* te = outlineEditOf(gfx);
    const GeEvent& ev = gfx->event;
    const int i1 = indexAtO(gfx, te, ev.downX, ev.downY);
    if (phase == 1) {
        geLiftOHilite(gfx);
        kvtLiftTextCursorI(gfx->shell, te);
        selStart(gfx) = selEnd(gfx) = i1;
        return;
    }
    const int i2 = indexAtO(gfx, te, ev.curX, ev.curY);
    if (phase == 2) {
        // No new_text_ix test is needed here: the strokes highlight only the difference, which is
        // empty when the selection has not changed.
        if (i2 < i1)
            grOStrokeBackward(gfx, te, i1, i2);
        else
            grOStrokeForward(gfx, te, i1, i2);
        KvFlush();
        gfx->textX = ev.downX;
        gfx->textY = ev.downY;
        return;
    }
    int first = i1, last = i1;
    if (clickRange(gfx, te, i1, getWordIndicesI, grGetOParagraphIndices, &first, &last)) {
        geLiftOHilite(gfx);
        kvtLiftTextCursorI(gfx->shell, te);
        first = held(first, te->nchars);
        last = held(last, te->nchars);
        if (kvtTrimWordIndicesI(te, &first, &last) && first == last) first = last = i1;
        first = held(first, te->nchars);
        last = std::max(first, held(last, te->nchars));
        if (first == last) {
            geSetOCursorPos(gfx, first, first);
        } else {
            // last is the index of the final selected character, so the end is one past it: "two"
            // at 10..12 gives 13, while a last of 24 in a text of 24 stays 24.
            const int end = std::min(last + 1, std::max(te->nchars, first));
            kvtHiliteTextI(gfx->shell, te, first, end - first);
            geSetOCursorPos(gfx, first, end);
        }
        geDrawOTextCursor(gfx, &gfx->outlineEdit, 0);
    } else if (i1 == i2) {
        setOSelection(gfx, te, i1, i1);
        gfx->textX = ev.downX;
        gfx->textY = ev.downY;
        geDrawOTextCursor(gfx, &gfx->outlineEdit, 0);
    }
    // A release that ends a drag between two indexes takes neither branch above, because phase 2
    // has already set its selection.
    geOutlineUpdateCursorInfo(gfx);
    KvFlush();
    geQuietPokeDialogs(gfx, POKE_ATTRIBUTES, nullptr);
}

void geInstallTextDragRows() {
    geDragRows.text = shapeTextData;
    geDragRows.outlineText = shapeOTextData;
}
