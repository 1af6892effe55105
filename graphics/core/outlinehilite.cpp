// The highlight and the cursor of the outline view's text record.
#include "core/outlinehilite.h"

#include <algorithm>
#include <cstdlib>

#include "core/textedit.h"
#include "kv/textoutline.h"
#include "kv/textredraw.h"

OutlineState* geOutlineState(GFX* gfx) {
    return gfx && gfx->tmpl ? &gfx->tmpl->outline : nullptr;
}

void geLiftOTextCursor(GFX* gfx) {
    if (!gfx || !gfx->shell) return;
    kvtLiftTextCursorI(gfx->shell, geOutlineEditOf(gfx));
}

// Lifts by repeating the highlight call over the selected range. The selection may run backwards:
// 9 to 4 is passed as start 4, length 5. An empty range or one already lifted is left alone, as
// another call would not be a lift.
void geLiftOHilite(GFX* gfx) {
    if (!gfx) return;
    const int s = gfx->textSel[0], e = gfx->textSel[1];
    if (s == e || (gfx->optionFlags & OF_HIGHLIGHT_LIFTED)) return;
    kvtHiliteTextI(gfx->shell, geOutlineEditOf(gfx), std::min(s, e), std::abs(e - s));
}

namespace {
void hilite(GFX* gfx, int start, int end) {
    OTextEdit* te = geOutlineEditOf(gfx);
    // The old highlight must be lifted before textSel is overwritten below, since its range is
    // read from there.
    geLiftOHilite(gfx);
    geLiftOTextCursor(gfx);
    start = std::clamp(start, 0, te->nchars);
    // Clamping against the already clamped start keeps the length from going negative; an end
    // before the start gives an empty range.
    end = std::clamp(end, start, te->nchars);
    kvtHiliteTextI(gfx->shell, te, start, end - start);
    // The outline cursor takes the range as the cursor setter does: start, end, and the
    // start's column in its line.
    int ws = 0, we = 0, ls = 0, le = 0;
    getWordIndicesI(te, start, &ws, &we, &ls, &le);
    gfx->textSel[0] = start;
    gfx->textSel[1] = end;
    gfx->textSel[2] = std::max(0, start - ls);
    te->cursor = start;
}
}  // namespace

void grOHilitePage(GFX* gfx, int t) {
    OutlineState* os = geOutlineState(gfx);
    if (!os || t < 0 || t >= os->nsegs) return;
    // With kinds title, list, list, title, t = 0 ends at segment 2.
    int last = t;
    while (last + 1 < os->nsegs && os->segs[last + 1].kind != OSEG_TITLE) ++last;
    hilite(gfx, os->segs[t].start, os->segs[last].end);
}

void grOHiliteSegment(GFX* gfx, int k) {
    OutlineState* os = geOutlineState(gfx);
    if (!os || k < 0 || k >= os->nsegs) return;
    hilite(gfx, os->segs[k].start, os->segs[k].end);
}
