// The outline view's twins of text editing: cursor, selection and its highlight, moves by
// arrows and jumps that scroll only vertically, the line check, display, the edit start, typing
// and the delete keys, and the refresh after a change. They work on the outline record and read
// its characters from its character records; every change is carried into the slides.
#include <algorithm>
#include <cstdlib>

#include "core/groups.h"
#include "core/memory.h"
#include "core/modified.h"
#include "core/pathattr.h"
#include "core/stateguards.h"
#include "core/textedit.h"
#include "edit/edit.h"
#include "kv/textredraw.h"
#include "msgids.h"
#include "pages/outline.h"
#include "pages/pages.h"
#include "pages/textthings.h"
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
    geQuietPokeDialogs(gfx, POKE_ATTRIBUTES, nullptr);
}

void insertOOne(OTextEdit* te, uint16_t c) {
    insCharsI(te, &c, te->cursor, 1);
}

// A word of the engine's that a layout rewrites: the baseline of the last line moves whenever
// the lines break differently or their count changes.
int layoutWord(OTextEdit* te) {
    return kvtGetOffsetI(te, std::max(ocount(te) - 1, 0));
}

bool rebuildPages(GFX* gfx) {
    OutlineState* os = geOutlineState(gfx);
    return os && (os->flags & OL_REBUILD_PAGES);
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

int gCheckOutlineScroll(GFX* gfx, int index) {
    OTextEdit* te = geOutlineEditOf(gfx);
    const int64_t y =
        (int64_t{kvtGetOffsetI(te, index)} - gfx->winRect.y0) * GE_ZOOM_ONE / zoomOr1000(gfx->zoomY) +
        gfx->scrollY;
    const int64_t h =
        static_cast<int64_t>(gfx->winRect.y1 - gfx->winRect.y0) * GE_ZOOM_ONE / zoomOr1000(gfx->zoomY);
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
    // As in the plain text: the selection ends at the text's end, the engine gets the count.
    const int end = static_cast<int>(std::min<int64_t>(int64_t{start} + count, n));
    geLiftOHilite(gfx);
    geLiftOTextCursor(gfx);
    geSetOCursorPos(gfx, start, end);
    // A scroll redraws the text with its cursor and highlight.
    if (gCheckOutlineScroll(gfx, start)) {
        geDrawOTextCursor(gfx, &gfx->outlineEdit, 0);
        kvtHiliteTextI(gfx->shell, te, start, count);
    }
    setPalette(gfx, 0);
    gePokeDialogs(gfx, POKE_ATTRIBUTES, nullptr);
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

void geApplyOTypeAttr(GFX* gfx) {
    if (!gfx || !gfx->textAttr) return;
    Attr* a = gfx->textAttr;
    OTextEdit* te = geOutlineEditOf(gfx);
    TextAttrs ta;
    unsigned mask = 0;
    geSetTextStrAttrs(gfx, a, &ta, &mask, 0, 0, gfx->pid);
    // As in the plain text, every word goes to the character just typed.
    if (gfx->textSel[0] >= 0 && gfx->textSel[0] < ocount(te)) setTextAttrsI(te, &ta, mask, gfx->textSel[0], 1);
    geFreeTextAttrsCopies(gfx, &ta);
    Attr size{};
    size.fontSize = a->fontSize;
    attrSetBit(&size, AW_fontSize);
    geSetOParaAttr(gfx, te, gfx->textSel[0], gfx->textSel[1], &size, 0, 0);
    dropPendingAttrs(gfx);
}

void gReInitOutlineInfo(GFX* gfx) {
    if (!gfx) return;
    bool wasOff = false;
    {
        const FlagBitsGuard noDraw(gfx->stateFlags, SF_NO_DRAWING, FlagBitsGuard::kSet);
        wasOff = noDraw.saved() != 0;
        grRestorePageInfo(gfx);
        // The scroll bars rebuild the outline only in a main window; the outline must follow
        // its pages in every window.
        grUpdatePagelist(gfx);
        newScrollBars(gfx, 0, 1);
        grRestorePageInfo(gfx);
    }
    if (!wasOff) drawScreen(gfx);
}

void geUpdateOutline(GFX* gfx, int cursor, int, int apply) {
    if (!gfx) return;
    OTextEdit* te = geOutlineEditOf(gfx);
    if (apply) geApplyOTypeAttr(gfx);
    const int before = layoutWord(te);
    kvtSetZoomI(te, gfx->zoomX, gfx->zoomY);
    if (char* err = constructForPrintI(te)) freeErrString(err);
    if (gfx->activeText) snapshotOTextBounder(gfx, te, gfx->activeText);
    geSetOCursorPos(gfx, cursor, cursor);
    int dx = 0, dy = 0;
    grGetTextScroll(gfx, gfx->activeText, &dx, &dy);
    if (dy) vpCtl(gfx, 0, dy);
    OutlineState* os = geOutlineState(gfx);
    if (os && layoutWord(te) != before) os->flags |= OL_MOVE_MARKERS;
    if (os && (os->flags & OL_REBUILD_PAGES))
        gReInitOutlineInfo(gfx);
    else if (os && (os->flags & OL_MOVE_MARKERS))
        grOutlinePageDraw(gfx);
    else if (!dy && !(gfx->stateFlags & SF_NO_DRAWING))
        geDispOTx(gfx, te);
}

void insertOTextChar(GFX* gfx, int ch) {
    if (!gfx) return;
    ch &= 0xffff;
    OTextEdit* te = geOutlineEditOf(gfx);
    gfx->docInfo.flags |= DI_MODIFIED;
    const int n = ocount(te);
    const int ss = std::clamp(std::min(gfx->textSel[0], gfx->textSel[1]), 0, n),
              se = std::clamp(std::max(gfx->textSel[0], gfx->textSel[1]), 0, n);
    const bool sel = ss != se;
    int s = 0, e = 0;
    te->cursor = std::clamp(te->cursor, 0, n);
    if (sel) {
        // The character goes in first, at the selection start; the selection, one further on,
        // is deleted after it. A line break at the selection start stays.
        geLiftOHilite(gfx);
        s = ss + 1;
        e = se;
        te->cursor = ss;
        if (ocharAt(te, ss) == 10) {
            ++s;
            te->cursor = ss + 1;
        }
    }
    if (ch == 9) {
        const int cur = te->cursor;
        if (cur != 0 && ocharAt(te, cur - 1) != 10) {
            int level = 1;
            for (int i = cur - 1; i >= 0 && ocharAt(te, i) == 9; --i) ++level;
            if (level == 1 || level > 4) ch = 0;
        }
    }
    if (ch) {
        insertOOne(te, static_cast<uint16_t>(ch));
        grOutlineInsertChars(gfx, static_cast<uint16_t>(ch), te->cursor - 1);
    } else if (sel) {
        // Nothing went in: the selection has not moved.
        --s;
        --e;
    }
    if (sel && e >= s) {
        gfx->textSel[0] = gfx->textSel[1] = s;
        geODelChars(gfx, &s, &e, 0);
        s = std::clamp(s, 0, ocount(te));
        gfx->textSel[0] = gfx->textSel[1] = s;
        te->cursor = s;
        geOutlineUpdateCursorInfo(gfx);
    }
    if (rebuildPages(gfx))
        gReInitOutlineInfo(gfx);
    else
        geUpdateOutline(gfx, te->cursor, te->cursor, 1);
}

int geODelChars(GFX* gfx, int* start, int* end, int undo) {
    if (!gfx || !start || !end) return 0;
    OTextEdit* te = geOutlineEditOf(gfx);
    geLiftOHilite(gfx);
    const int n = ocount(te);
    if (n <= 0 || *start < 0 || *end < 0) return 0;
    // Indices from builtins and paste stay inside the text.
    *start = std::min(*start, n - 1);
    *end = std::min(*end, n - 1);
    if (*end < *start) return 0;
    int s = *start, e = *end;
    if (s > 0 && ocharAt(te, s) == 9)
        while (s > 0 && ocharAt(te, s) == 9) --s;
    if (e + 1 < n && (ocharAt(te, e) == 9 || (ocharAt(te, e) == 10 && ocharAt(te, e + 1) == 9)))
        while (e + 1 < n && ocharAt(te, e + 1) == 9) ++e;
    *start = s;
    *end = e;
    const int count = e - s + 1;
    bool merge = false;
    for (int i = s; i <= e; ++i)
        if (ocharAt(te, i) == 10) merge = true;
    Attr all{};
    int firstStart = 0, mergedEnd = 0;
    if (merge) {
        all.mask0 = all.mask1 = 0xffffffffu;
        int fe = -1;
        grGetOParagraphIndices(gfx, te, s > 0 && ocharAt(te, s) == 10 ? s - 1 : s, &firstStart, &fe);
        if (fe < 0) fe = n;
        geGetOCharAttr(gfx, te, firstStart, fe, &all);
        int ls = 0, le = -1;
        grGetOParagraphIndices(gfx, te, e, &ls, &le);
        if (le < 0) le = n;
        mergedEnd = le - count;
    }
    const int done = delCharsI(te, s, count);
    if (!done) return 0;
    if (merge) {
        geSetOCharAttr(gfx, te, firstStart, mergedEnd, &all);
        geSetOParaAttr(gfx, te, firstStart, mergedEnd, &all, 1, 0);
    }
    gOutlineDelete(gfx, te, s, count, undo);
    return done;
}

void deleteOTextChars(GFX* gfx, int start, int end) {
    if (!gfx) return;
    gfx->docInfo.flags |= DI_MODIFIED;
    if (geODelChars(gfx, &start, &end, 1)) {
        if (rebuildPages(gfx))
            gReInitOutlineInfo(gfx);
        else
            geUpdateOutline(gfx, start, end, 0);
    }
    geQuietPokeDialogs(gfx, POKE_ATTRIBUTES, nullptr);
}

void geDeleteOTextKey(GFX* gfx, int kind) {
    if (!gfx || !gfx->activeText) return;
    dropPendingAttrs(gfx);
    OTextEdit* te = geOutlineEditOf(gfx);
    const int n = ocount(te), cur = std::clamp(te->cursor, 0, n);
    const int ss = std::min(gfx->textSel[0], gfx->textSel[1]),
              se = std::max(gfx->textSel[0], gfx->textSel[1]);
    int ws = 0, we = -1, ls = 0, le = -1;
    getWordIndicesI(te, cur, &ws, &we, &ls, &le);
    switch (kind) {
        case 0: {
            if (le < cur) return;
            int e = le;
            if (n > 0 && ocharAt(te, le) == 10 && le > ls) e = le - 1;
            deleteOTextChars(gfx, cur, e);
            return;
        }
        case 1: {
            int a = 0, b = -1;
            getLineIndicesI(te, cur, &a, &b);
            deleteOTextChars(gfx, a, b);
            return;
        }
        case 2:
            // Both ends count: the selection and the character after it, where Backspace
            // (kind 4) takes the selection alone.
            if (ss != se)
                deleteOTextChars(gfx, ss, se);
            else
                deleteOTextChars(gfx, cur, cur);
            return;
        case 3:
            if (we > le) return;
            deleteOTextChars(gfx, ws, we);
            return;
        case 4:
            if (ss < 0) return;
            if (cur > 0 && ss == se)
                deleteOTextChars(gfx, cur - 1, cur - 1);
            else if (ss != se)
                deleteOTextChars(gfx, ss, se - 1);
            return;
        default:
            return;
    }
}
