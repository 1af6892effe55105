// The outline view's twins of text editing: cursor, selection and its highlight, moves by
// arrows and jumps that scroll only vertically, the line check, display and the edit start.
// They work on the outline record and read its characters from its character records.
#include <algorithm>
#include <cstdlib>

#include "commands/commands.h"
#include "core/memory.h"
#include "core/pathattr.h"
#include "core/textedit.h"
#include "edit/edit.h"
#include "kv/textredraw.h"
#include "pages/outline.h"
#include "pages/pages.h"
#include "render/render.h"

namespace {

int ocharAt(OTextEdit* te, int i) {
    if (!te->chars || i < 0 || i >= te->nchars || !te->chars[i]) return 0;
    return static_cast<const uint16_t*>(te->chars[i])[1];
}

int ocount(OTextEdit* te) {
    return std::max(te->nchars, 0);
}

void dropPendingAttrs(GFX* gfx) {
    if (gfx->textAttr) {
        gfree(gfx, gfx->textAttr);
        gfx->textAttr = nullptr;
    }
}

// A move's end: the cursor set when it moved, drawn, the outline's cursor information kept
// (arrows only), the view following vertically, the palette and the dialogs told.
void finishOMove(GFX* gfx, int from, int to, bool cursorInfo) {
    const bool moved = to != from;
    if (moved) geSetOCursorPos(gfx, to, to);
    geDrawOTextCursor(gfx, &gfx->outlineEdit, 0);
    if (moved) {
        if (cursorInfo) geOutlineUpdateCursorInfo(gfx);
        int dx = 0, dy = 0;
        grGetTextScroll(gfx, gfx->activeText, &dx, &dy);
        if (dy) vpCtl(gfx, 0, dy);
    }
    setPalette(gfx, 0);
    geQuietPokeDialogs(gfx, 10204, nullptr);
}

}  // namespace

void geGetOCursorPos(GFX* gfx, OTextEdit* te, int pos, GPoint* out) {
    if (!out) return;
    *out = GPoint{0, 0};
    if (!gfx || !te) return;
    KvtPoint w{0, 0};
    pointAtIndexI(te, pos, &w);
    out->x = toDocX(gfx, w.x);
    out->y = toDocY(gfx, w.y);
}

void geSetOCursorPos(GFX* gfx, int index, int end) {
    OTextEdit* te = geOutlineEditOf(gfx);
    const int n = ocount(te);
    // Indices from builtins and paste reach the engine only within the text.
    index = std::clamp(index, 0, n);
    end = std::clamp(end, 0, n);
    te->cursor = index;
    gfx->textSel[0] = index;
    gfx->textSel[1] = end;
    int ws = 0, we = 0, ls = 0, le = 0;
    getWordIndicesI(te, index, &ws, &we, &ls, &le);
    gfx->textSel[2] = index - ls;
    GPoint p{};
    geGetOCursorPos(gfx, te, index, &p);
    gfx->textX = p.x;
    gfx->textY = p.y;
}

void geDrawOTextCursor(GFX* gfx, TextEditRec* rec, int mode) {
    if (!gfx || !gfx->shell || !rec) return;
    auto* te = reinterpret_cast<OTextEdit*>(rec);
    kvtDrawTextCursorI(gfx->shell, te, mode, te->cursor, (te->stateFlags & 0x2) ? 1 : 0);
}

void geLiftOTextCursor(GFX* gfx) {
    if (!gfx || !gfx->shell) return;
    kvtLiftTextCursorI(gfx->shell, geOutlineEditOf(gfx));
}

void geLiftOHilite(GFX* gfx) {
    if (!gfx) return;
    const int s = gfx->textSel[0], e = gfx->textSel[1];
    if (s == e || (gfx->optionFlags & OF_HIGHLIGHT_LIFTED)) return;
    kvtHiliteTextI(gfx->shell, geOutlineEditOf(gfx), std::min(s, e), std::abs(e - s));
}

int gCheckOutlineScroll(GFX* gfx, int index) {
    OTextEdit* te = geOutlineEditOf(gfx);
    const int64_t y =
        (int64_t{kvtGetOffsetI(te, index)} - gfx->winRect.y0) * 1000 / zoomOr1000(gfx->zoomY) + gfx->scrollY;
    const int64_t h = static_cast<int64_t>(gfx->winRect.y1 - gfx->winRect.y0) * 1000 / zoomOr1000(gfx->zoomY);
    if (y < gfx->scrollY || y > gfx->scrollY + h) {
        // vpCtl moves the origin by minus the shift: the line comes to the top edge.
        vpCtl(gfx, 0, static_cast<int>(gfx->scrollY - y));
        return 0;
    }
    return 1;
}

int geSelectOChars(GFX* gfx, int start, int count) {
    if (!gfx || !gfx->activeText) return 0;
    if (start < 0 || count < 0) return 0;
    OTextEdit* te = geOutlineEditOf(gfx);
    const int n = ocount(te);
    start = std::min(start, n);
    // The count is held to the text so that the engine is never asked past its end.
    const int end = static_cast<int>(std::min<int64_t>(int64_t{start} + count, n));
    geLiftOHilite(gfx);
    geLiftOTextCursor(gfx);
    geSetOCursorPos(gfx, start, end);
    // A scroll redraws the text with its cursor and highlight.
    if (gCheckOutlineScroll(gfx, start)) {
        geDrawOTextCursor(gfx, &gfx->outlineEdit, 0);
        kvtHiliteTextI(gfx->shell, te, start, end - start);
    }
    setPalette(gfx, 0);
    gePokeDialogs(gfx, 10204, nullptr);
    return 1;
}

int geMoveOTextCursor(GFX* gfx, int direction) {
    if (!gfx || !gfx->activeText) return 0;
    OTextEdit* te = geOutlineEditOf(gfx);
    dropPendingAttrs(gfx);
    geLiftOHilite(gfx);
    const int n = ocount(te), cur = std::clamp(te->cursor, 0, n);
    int ws = 0, we = 0, ls = 0, le = 0;
    getWordIndicesI(te, cur, &ws, &we, &ls, &le);
    const int col = gfx->textSel[2];
    int to = cur;
    switch (direction) {
        case TM_DOWN:
            if (le + 1 < n) to = kvtGetDownCharIndexI(te, ls, col);
            break;
        case TM_UP:
            if (ls >= 1) to = kvtGetUpCharIndexI(te, ls, col);
            break;
        case TM_LEFT:
            if (cur >= 1) {
                to = cur - 1;
                while (ocharAt(te, to) == 9 && to >= 1) --to;
            }
            break;
        default:
            if (cur < n) {
                to = cur + 1;
                while (to < n && ocharAt(te, to) == 9) ++to;
            }
            break;
    }
    finishOMove(gfx, cur, std::clamp(to, 0, n), true);
    return 1;
}

void geOTextJump(GFX* gfx, int code) {
    if (!gfx || !gfx->activeText) return;
    OTextEdit* te = geOutlineEditOf(gfx);
    dropPendingAttrs(gfx);
    geLiftOHilite(gfx);
    const int n = ocount(te), cur = std::clamp(te->cursor, 0, n);
    int ws = 0, we = 0, ls = 0, le = 0;
    int to = cur;
    switch (code) {
        case 0:
        case 2:
            getLineIndicesI(te, cur, &ls, &le);
            to = code == 0 ? ls : le;
            break;
        case 1:
            if (cur >= 1) to = cur - 1;
            break;
        case 3:
        case 4:
            getWordIndicesI(te, cur, &ws, &we, &ls, &le);
            to = code == 3 ? ws : we + 1;
            break;
        case 6:
        case 7: {
            int ps = 0, pe = -1;
            grGetOParagraphIndices(gfx, te, cur, &ps, &pe);
            if (pe < 0) pe = n;
            // Codes 6 and 7 always move, so the cursor is set even where it already stands.
            finishOMove(gfx, -1, std::clamp(code == 6 ? ps : pe, 0, n), false);
            return;
        }
        default:
            if (cur < n) to = cur + 1;
            break;
    }
    finishOMove(gfx, cur, std::clamp(to, 0, n), false);
}

void geDispOTx(GFX* gfx, OTextEdit* te) {
    if (!gfx || !te || !gfx->shell) return;
    const GRect& c = gfx->clipRect;
    KvtRect r{c.x0, c.y0, std::abs(c.x1 - c.x0 + 1), std::abs(c.y1 - c.y0 + 1)};
    if (char* err = dispTxI(gfx->shell, te, &r)) postSysErr(gfx, err);
}

void geDrawOText(GFX* gfx, OTextEdit* te) {
    if (!gfx || !te) return;
    kvtSetZoomI(te, gfx->zoomX, gfx->zoomY);
    geDispOTx(gfx, te);
    const int s = gfx->textSel[0], e = gfx->textSel[1];
    if (s != e) kvtHiliteTextI(gfx->shell, te, std::min(s, e), std::abs(e - s));
    geDrawOTextCursor(gfx, reinterpret_cast<TextEditRec*>(te), 0);
}

void geStartOTextEdit(GFX* gfx, thing* t, OTextEdit* te) {
    if (!gfx || !te) return;
    int index = 0;
    CmapEntry* e = grGetTextEraseColor(gfx, &index);
    kvtStartEditI(te, 0, 0, e ? index : 0);
    gJavaClearForText(gfx, t);
}
