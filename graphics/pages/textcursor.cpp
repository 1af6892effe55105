// The text cursor, the selection and its highlight, moves by arrows and jumps, keeping the
// cursor in view, and redrawing the edited text. Indices and points of the engine are window
// units at the record's zoom; the context keeps the text point in document units.
#include <algorithm>
#include <cstdlib>

#include "core/layers.h"
#include "core/memory.h"
#include "core/modified.h"
#include "core/textedit.h"
#include "edit/edit.h"
#include "msgids.h"
#include "pages/pages.h"
#include "render/render.h"

namespace {

// Whether p lies on the box or within 50 units around it.
bool nearBox(const GRect& b, const GPoint* p) {
    const int64_t x0 = std::min(b.x0, b.x1) - 50LL, x1 = std::max(b.x0, b.x1) + 50LL;
    const int64_t y0 = std::min(b.y0, b.y1) - 50LL, y1 = std::max(b.y0, b.y1) + 50LL;
    return p->x >= x0 && p->x <= x1 && p->y >= y0 && p->y <= y1;
}

TextEdit* activeRecord(GFX* gfx) {
    return geTextEditOf(gfx);
}

int charAt(TextEdit* te, int i) {
    return te->chars && i >= 0 && i < te->nchars ? te->chars[i] : 0;
}

// Line breaks and bullet TABs at the start of the line from ls on.
int leadingBreaks(TextEdit* te, int ls, int le) {
    int c = 0;
    for (int i = ls; i <= le && i < te->nchars && (te->chars[i] == 10 || te->chars[i] == 9); ++i) ++c;
    return c;
}

void dropPendingAttrs(GFX* gfx) {
    if (gfx->textAttr) {
        gfree(gfx, gfx->textAttr);
        gfx->textAttr = nullptr;
    }
}

// The active text as a cursor move starts from it, pending attributes dropped and the highlight
// lifted: the cursor (held to the text) with its word and its line, so that every move reads
// its start alike.
struct CursorStart {
    TextEdit* te;
    int n, cur, ws, we, ls, le;
};

CursorStart startCursorMove(GFX* gfx) {
    CursorStart s{activeRecord(gfx), 0, 0, 0, 0, 0, 0};
    dropPendingAttrs(gfx);
    geLiftHilite(gfx);
    s.n = s.te->nchars;
    s.cur = std::clamp(s.te->cursor, 0, std::max(s.n, 0));
    getWordIndices(s.te, s.cur, &s.ws, &s.we, &s.ls, &s.le);
    return s;
}

// Steps 7 to 9 of a move: the cursor set when it moved, drawn, the view following it, the
// palette and the dialogs told.
void finishMove(GFX* gfx, TextEdit* te, int from, int to) {
    const bool moved = to != from;
    if (moved) geSetCursorPos(gfx, to, to);
    geDrawTextCursor(gfx, &gfx->textEdit, 0);
    if (moved) {
        int dx = 0, dy = 0;
        grGetTextScroll(gfx, gfx->activeText, &dx, &dy);
        if (dx || dy) vpCtl(gfx, dx, dy);
    }
    (void)te;
    setPalette(gfx, 0);
    geQuietPokeDialogs(gfx, POKE_ATTRIBUTES, nullptr);
}

}  // namespace

void geGetCursorPos(GFX* gfx, TextEdit* te, int pos, GPoint* out) {
    if (!out) return;
    *out = GPoint{0, 0};
    if (!gfx || !te) return;
    KvtPoint w{0, 0};
    pointAtIndex(te, pos, &w);
    out->x = toDocX(gfx, w.x);
    out->y = toDocY(gfx, w.y);
}

void geSetCursorPos(GFX* gfx, int index, int end) {
    TextEdit* te = activeRecord(gfx);
    const int n = te->nchars;
    // Indices from builtins and paste reach the engine only within the text.
    index = std::clamp(index, 0, std::max(n, 0));
    end = std::clamp(end, 0, std::max(n, 0));
    te->cursor = index;
    gfx->textSel[0] = index;
    gfx->textSel[1] = end;
    int ws = 0, we = 0, ls = 0, le = 0;
    getWordIndices(te, index, &ws, &we, &ls, &le);
    gfx->textSel[2] = index - ls;
    GPoint p{};
    geGetCursorPos(gfx, te, index, &p);
    gfx->textX = p.x;
    gfx->textY = p.y;
}

int tTextAtPos(GFX* gfx, const GPoint* p, thing* t) {
    if (!t || !p || t->type != TEXTBOX || tNotMovable(gfx, t)) return 0;
    return nearBox(t->box, p) ? 1 : 0;
}

int tTempAtPos(GFX* gfx, const GPoint* p, thing* t) {
    if (!t || !p || t->type != PLACEHOLDER || tNotMovable(gfx, t)) return 0;
    return nearBox(t->box, p) ? 1 : 0;
}

void geDrawTextCursor(GFX* gfx, TextEditRec* rec, int mode) {
    if (!gfx || !gfx->shell || !rec) return;
    auto* te = reinterpret_cast<TextEdit*>(rec);
    kvtDrawTextCursor(gfx->shell, te, mode, te->cursor, te->anchor, (te->stateFlags & 0x2) ? 1 : 0);
}

void geLiftTextCursor(GFX* gfx) {
    if (!gfx || !gfx->shell) return;
    kvtLiftTextCursor(gfx->shell, activeRecord(gfx));
}

void geHiliteText(GFX* gfx, TextEdit* te, int start, int count) {
    if (!gfx || !te) return;
    kvtHiliteText(gfx->shell, te, start, count);
}

void geLiftHilite(GFX* gfx) {
    if (!gfx) return;
    const int s = gfx->textSel[0], e = gfx->textSel[1];
    if (s == e || (gfx->optionFlags & OF_HIGHLIGHT_LIFTED)) return;
    geHiliteText(gfx, activeRecord(gfx), std::min(s, e), std::abs(e - s));
}

int geSelectChars(GFX* gfx, int start, int count) {
    if (!gfx) return 0;
    if (geInOutliner(gfx)) return geSelectOChars(gfx, start, count);
    if (!gfx->activeText) return 0;
    if (start < 0 || count < 0) return 0;
    TextEdit* te = activeRecord(gfx);
    const int n = std::max(te->nchars, 0);
    // The selection ends at the text's end; the engine is asked for the whole count and holds
    // the highlight to the text itself.
    const int end = static_cast<int>(std::min<int64_t>(int64_t{start} + count, n));
    geLiftHilite(gfx);
    geLiftTextCursor(gfx);
    geSetCursorPos(gfx, start, end);
    geDrawTextCursor(gfx, &gfx->textEdit, 0);
    geHiliteText(gfx, te, start, count);
    setPalette(gfx, 0);
    gePokeDialogs(gfx, POKE_ATTRIBUTES, nullptr);
    return 1;
}

void grGetTextScroll(GFX* gfx, thing* t, int* dx, int* dy) {
    *dx = *dy = 0;
    if (!gfx || !t) return;
    const GPoint p{gfx->textX, gfx->textY};
    if (tIsBounded(gfx, t) && !tTextAtPos(gfx, &p, t)) return;
    const int64_t w =
        static_cast<int64_t>(gfx->winRect.x1 - gfx->winRect.x0) * GE_ZOOM_ONE / zoomOr1000(gfx->zoomX);
    const int64_t h =
        static_cast<int64_t>(gfx->winRect.y1 - gfx->winRect.y0) * GE_ZOOM_ONE / zoomOr1000(gfx->zoomY);
    auto shift = [](int64_t pv, int64_t sv, int64_t span) -> int64_t {
        if (span <= 0) return 0;
        int64_t d = 0;
        if (pv > sv + span) {
            d = -(span / 2);
            while (pv + d > sv + span) d -= span;
        } else if (pv < sv) {
            d = span / 2;
            while (pv + d < sv) d += span;
        }
        return d;
    };
    *dx = static_cast<int>(shift(p.x, gfx->scrollX, w));
    *dy = static_cast<int>(shift(p.y, gfx->scrollY, h));
}

int geMoveTextCursor(GFX* gfx, int direction) {
    if (!gfx) return 0;
    if (geInOutliner(gfx)) return geMoveOTextCursor(gfx, direction);
    if (!gfx->activeText) return 0;
    auto [te, n, cur, ws, we, ls, le] = startCursorMove(gfx);
    const int col = gfx->textSel[2];
    int to = cur;
    switch (direction) {
        case TM_DOWN:
            if (le + 1 < n) {
                const int c1 = leadingBreaks(te, ls, le);
                int ns = 0, ne = 0;
                getWordIndices(te, le + 2, &ws, &we, &ns, &ne);
                const int c2 = leadingBreaks(te, ns, ne);
                to = std::min(ns + col + c2 - c1, ne + 1);
            }
            break;
        case TM_UP:
            if (ls >= 1) {
                const int c1 = leadingBreaks(te, ls, le);
                int ps = 0, pe = 0;
                getWordIndices(te, ls - 1, &ws, &we, &ps, &pe);
                const int c2 = leadingBreaks(te, ps, pe);
                to = std::min(ps + col + c2 - c1, pe + 1);
            }
            break;
        case TM_LEFT:
            if (cur >= 1) {
                to = cur - 1;
                while (charAt(te, to) == 9 && to >= 1) --to;
            }
            break;
        default:
            if (cur < n) {
                to = cur + 1;
                while (to < n && charAt(te, to) == 9) ++to;
            }
            break;
    }
    to = std::clamp(to, 0, std::max(n, 0));
    finishMove(gfx, te, cur, to);
    return 1;
}

void geTextJump(GFX* gfx, int code) {
    if (!gfx) return;
    if (geInOutliner(gfx)) {
        geOTextJump(gfx, code);
        return;
    }
    if (!gfx->activeText) return;
    auto [te, n, cur, ws, we, ls, le] = startCursorMove(gfx);
    int to = cur;
    switch (code) {
        case 0:
            to = ls;
            break;
        case 1:
            if (cur >= 1) to = cur - 1;
            break;
        case 2:
            to = le;
            break;
        case 3:
            to = ws;
            break;
        case 4:
            to = we + 1;
            break;
        case 6:
        case 7: {
            int ps = 0, pe = -1;
            grGetParagraphIndices(gfx, te, cur, &ps, &pe);
            if (pe < 0) pe = n;
            to = code == 6 ? ps : pe;
            // Codes 6 and 7 always move, so the cursor is set even where it already stands.
            finishMove(gfx, te, -1, std::clamp(to, 0, std::max(n, 0)));
            return;
        }
        default:
            if (cur < n) to = cur + 1;
            break;
    }
    to = std::clamp(to, 0, std::max(n, 0));
    finishMove(gfx, te, cur, to);
}

void tDrawNewText(GFX* gfx, thing* t) {
    if (!gfx || !t || !gfx->activeText || gfx->activeText->id != t->id) return;
    drawTextBounder(gfx, t, 1);
    if (geInOutliner(gfx)) {
        if (!(gfx->tmpl && (gfx->tmpl->outline.flags & 0x80))) geDrawOText(gfx, geOutlineEditOf(gfx));
        return;
    }
    TextEdit* te = activeRecord(gfx);
    kvtSetZoom(te, gfx->zoomX, gfx->zoomY);
    te->stateFlags |= 0x10;
    geDispTx(gfx, te);
    te->stateFlags &= ~0x10u;
    const int s = gfx->textSel[0], e = gfx->textSel[1];
    if (s != e) geHiliteText(gfx, te, std::min(s, e), std::abs(e - s));
    geDrawTextCursor(gfx, &gfx->textEdit, 0);
}
