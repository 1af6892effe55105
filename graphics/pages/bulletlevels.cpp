// Bullet levels of list paragraphs (one leading TAB a level, 0 to 4, restyled with the master's
// level style) and the paragraph numbers and units by which a build reveals a text.
#include <algorithm>

#include "core/memory.h"
#include "core/pathattr.h"
#include "core/textedit.h"
#include "pages/pages.h"

namespace {

// Changes the level of the paragraph at the cursor by adding or removing one TAB and restyling it,
// and groups paragraphs into the units a build shows. Paragraphs are found by character position,
// and a walk asks for the next one at the end of the last. The range of a later paragraph can
// start on the line break before it. A walk must stop when the end no longer moves on, or it would
// never finish.
int charAt(TextEdit* te, int i) {
    return te->chars && i >= 0 && i < te->nchars ? te->chars[i] : 0;
}

void paragraphOf(GFX* gfx, TextEdit* te, int i, int* s, int* e) {
    grGetParagraphIndices(gfx, te, i, s, e);
    if (*e < 0) *e = te->nchars;
}

}  // namespace

int grSetBulletLevel(GFX* gfx, int promote) {
    if (!gfx || !gfx->activeText) return 0;
    if (gfx->viewMode == VIEW_OUTLINER) return tInsertOutlineTab(gfx, promote);
    thing* t = gfx->activeText;
    if (!(t->flags & TEMPLATETEXT)) return 0;
    thing* p = tGetTextTemplate(gfx, t);
    const int kind =
        p && p->type == PLACEHOLDER && p->data ? static_cast<PlaceholderData*>(p->data)->kind : -1;
    if (kind != 2 && kind != 6 && kind != 14) return 0;
    if (gfx->textAttr) {
        gfree(gfx, gfx->textAttr);
        gfx->textAttr = nullptr;
    }
    TextEdit* te = geTextEditOf(gfx);
    const int n = te->nchars;
    int ps = 0, pe = 0, first = 0, old = 0;
    if (n > 0) {
        int i = std::clamp(gfx->textSel[0], 0, n);
        // A cursor on a line break belongs to the paragraph it ends.
        if (gfx->textSel[0] == gfx->textSel[1] && i > 0 && i < n && charAt(te, i) == 10) --i;
        paragraphOf(gfx, te, i, &ps, &pe);
        first = charAt(te, ps) == 10 ? ps + 1 : ps;
        for (int k = first; k < pe && charAt(te, k) == 9; ++k) ++old;
    }
    // The style stops at level 4 but the TABs need not: six TABs promoted give 4, which differs
    // from 6, so a seventh goes in. Four promoted or none demoted give the old level and return,
    // so the deletion below has a TAB to remove.
    const int level = std::clamp(promote ? old + 1 : old - 1, 0, 4);
    if (level == old) return 0;
    // The highlight and cursor are lifted while the screen still matches the text, and drawn again
    // after geDispTx.
    geLiftHilite(gfx);
    geLiftTextCursor(gfx);
    int& s0 = gfx->textSel[0];
    int& s1 = gfx->textSel[1];
    if (promote) {
        const uint16_t tab = 9;
        insChars(te, &tab, first, 1);
        // A cursor at the insertion point moves behind the new TAB, while on deletion one at that
        // point stays. The paragraph's end moves too, so that the restyling covers it exactly.
        if (s0 >= first) ++s0;
        if (s1 >= first) ++s1;
        ++pe;
    } else {
        delChars(te, first, 1);
        if (s0 > first) --s0;
        if (s1 > first) --s1;
        --pe;
    }
    geSetCursorPos(gfx, s0, s1);
    bool owned = false;
    if (Attr* style = geLevelStyle(gfx, p, level, grGetParaIndex(gfx, te, ps), &owned)) {
        Attr copy = *style;
        // The style is freed only if it was handed over, and after the copy is taken. With no
        // style at all the text has still changed, so the result is 1.
        if (owned) gfree(gfx, style);
        geSetCharAttr(gfx, te, ps, pe, &copy);
        geSetParaAttr(gfx, te, ps, pe, &copy, 0);
    }
    geDispTx(gfx, te);
    geDrawTextCursor(gfx, &gfx->textEdit, 0);
    geHiliteText(gfx, te, gfx->textSel[0], gfx->textSel[1] - gfx->textSel[0]);
    return 1;
}

int grGetParaIndex(GFX* gfx, TextEdit* te, int i) {
    if (!te || i <= 0 || te->nchars <= 0 || !te->layout) return 0;
    int count = 0, pos = 0;
    for (;;) {
        int s = 0, e = -1;
        grGetParagraphIndices(gfx, te, pos, &s, &e);
        if (e < 0) return count;
        ++count;
        // With ab, cd and ef on three lines the first paragraph ends at 2, so position 2 gives 1
        // and position 4 gives 2.
        if (e >= i || e >= te->nchars || (pos > 0 && e <= pos)) return count;
        pos = e;
    }
}

int tGetParaLevels(GFX* gfx, thing* t, const BuildSettings* build) {
    if (!gfx || !t || t->type != TEXTBOX) return 1;
    TextEdit te{};
    tInitTextEdit(gfx, t, &te, 1, 0);
    if (char* err = constructForPrint(&te)) freeErrString(err);
    const int count = grGetNumOfParagraphs(gfx, &te, 0, te.nchars, build ? build->rule : 0, nullptr);
    dkvtext(&te);
    return count;
}

void grGetParagraphBounderies(GFX* gfx, TextEdit* te, int n, int depth, int* start, int* end) {
    if (!te || !start || !end) return;
    int s = 0, e = -1;
    // The first paragraph opens unit 1 whatever its depth, and its range remains the answer when
    // unit n is not found.
    paragraphOf(gfx, te, 0, &s, &e);
    *start = s;
    *end = e;
    int unit = 1, unitStart = s;
    while (e < te->nchars) {
        const int from = e;
        paragraphOf(gfx, te, from, &s, &e);
        if (e <= from) break;  // not laid out, or no advance
        if (grGetNumberofBullets(gfx, te, s, e) <= depth) {
            ++unit;
            unitStart = s;
        }
        if (unit > n) break;
        // Set again for each paragraph of unit n, so the end moves on as deeper ones join. For A,
        // TAB B, two TABs C, and D at depth 1, unit 1 ends at 1, then 4, then 8, and unit 2 is 8
        // to 10.
        if (unit == n) {
            *start = unitStart;
            *end = e;
        }
    }
}

void grGetNextParagraph(GFX* gfx, TextEdit* te, int* ps, int* pe, int* deep, int* counter, int depth) {
    if (!te || !ps || !pe || !deep || !counter || *pe >= te->nchars) return;
    int s = 0, e = -1;
    paragraphOf(gfx, te, *pe, &s, &e);
    // Deeper paragraphs are passed over, and deep keeps the end of the last one. In that same
    // text, from an end of 1 at depth 1, deep becomes 8 and the paragraph found is 8 to 10.
    while (e < te->nchars && grGetNumberofBullets(gfx, te, s, e) > depth) {
        *deep = e;
        const int from = e;
        paragraphOf(gfx, te, from, &s, &e);
        if (e <= from) break;
    }
    ++*counter;
    *ps = s;
    *pe = e;
}

int grGetNumOfBulletLevel(GFX* gfx, thing* box) {
    // The walk counts the paragraphs, yet the answer is 2 whatever it counted, as the host
    // has always been given.
    thing *a = nullptr, *b = nullptr;
    int s = 0, e = 0, count = 0;
    for (int index = 0; tGetParaIndices(gfx, box, index, &a, &b, &s, &e) && count < 1 << 20; ++count) {
        if (e <= index) break;
        index = e + 1;
    }
    return 2;
}
