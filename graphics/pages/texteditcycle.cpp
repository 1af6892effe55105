// The life cycle of an edit: a text thing opened into the context's TextEdit, kept in step
// with scrolls and zooms, saved while open, and closed (saved back, an emptied unbounded text
// removed, marks and screen brought up to date, the record released).
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/dispose.h"
#include "core/extents.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/modified.h"
#include "core/textedit.h"
#include "core/texteditrows.h"
#include "core/undolist.h"
#include "edit/edit.h"
#include "kv/textoutline.h"
#include "kv/textredraw.h"
#include "msgids.h"
#include "pages/pages.h"
#include "pages/textediting.h"
#include "render/render.h"

namespace {

// The window point of a document point, for the engine's index search.
KvtPoint windowPointOf(GFX* gfx, int x, int y) {
    // At zoom 2000 with scrollX 100 and winRect.x0 10, document x 150 becomes (150 - 100) * 2 + 10
    // = 110.
    return KvtPoint{toWinX(gfx, x), toWinY(gfx, y)};
}

bool isTextPlaceholder(thing* t) {
    return t && t->type == PLACEHOLDER && t->data &&
           isTextPlaceholderKind(static_cast<PlaceholderData*>(t->data)->kind);
}

// Undo kind 4 with a copy of the page element that holds the text.
void recordTextUndo(GFX* gfx, thing* t) {
    // The index is that of the page element, so a text held by a placeholder is copied with its
    // placeholder. Callers run this before the edit changes anything, so that the copy holds the
    // earlier state.
    const int i = objIndex(gfx, t);
    setUndo(gfx, UNDO_DATA_CHANGE, 1);
    auto* g = gfx->rootGroup ? static_cast<GroupData*>(gfx->rootGroup->data) : nullptr;
    if (g && i >= 0 && i < g->nitems) copyThingToUndoList(gfx, i, g->items[i]);
}

GRect lessOrigin(GFX* gfx, const GRect& r) {
    return GRect{r.x0 - gfx->pageOriginX, r.y0 - gfx->pageOriginY, r.x1 - gfx->pageOriginX,
                 r.y1 - gfx->pageOriginY};
}

// Gives null for an index outside the list, so a negative result of objIndex can be passed
// straight in.
thing* listElement(GFX* gfx, int i) {
    auto* g = gfx->rootGroup ? static_cast<GroupData*>(gfx->rootGroup->data) : nullptr;
    return g && i >= 0 && i < g->nitems ? g->items[i] : nullptr;
}

}  // namespace

// Gives back the text that was opened, which for a text placeholder is its content rather than t.
// A thing that is neither a text placeholder nor a text box comes back unopened, and null means
// there was no text to open.
thing* textEditThing(GFX* gfx, thing* t, int start, int end, int undo) {
    if (!gfx || !t) return nullptr;
    if (isTextPlaceholder(t)) {
        t = tGetTemplateText(gfx, t, 1);
        if (!t) return nullptr;
    }
    if (t->type != TEXTBOX) return t;
    if (undo) recordTextUndo(gfx, t);
    geSetActiveText(gfx, t);
    TextEdit* te = geTextEditOf(gfx);
    tInitTextEdit(gfx, t, te, 1, 0);
    // One negative index is enough to place the cursor by the text point instead. With "abcdef"
    // and a point far to the right, the index found is 6, past the last character.
    if (start < 0 || end < 0) {
        const KvtPoint w = windowPointOf(gfx, gfx->textX, gfx->textY);
        const int i = indexAtPoint(te, &w);
        geSetCursorPos(gfx, i, i);
    } else {
        geSetCursorPos(gfx, start, end);
    }
    geStartTextEdit(gfx, t, te);
    geQuietPokeDialogs(gfx, POKE_ATTRIBUTES, nullptr);
    return t;
}

// Does nothing while an edit is open. Otherwise it opens the text under the point, or a new box
// when there is none, with the cursor at the character nearest by the engine's search.
void initTextEdit(GFX* gfx, const GPoint* point) {
    if (!gfx || !point || gfx->activeText) return;
    thing* t = atText(gfx, point);
    if (t) {
        recordTextUndo(gfx, t);
        geSetActiveText(gfx, t);
    } else {
        const GRect r{gfx->event.downX, gfx->event.downY, gfx->event.curX, gfx->event.curY};
        // The new box is handed over through activeText, so it is read back from there, and null
        // means no box was made. No undo is recorded here: snapshotTextEdit does that when the box
        // joins the page.
        createNewTxtbox(gfx, gfx->tool, &r);
        t = gfx->activeText;
        if (!t) return;
    }
    TextEdit* te = geTextEditOf(gfx);
    tInitTextEdit(gfx, t, te, 1, 0);
    const KvtPoint w = windowPointOf(gfx, point->x, point->y);
    const int i = indexAtPoint(te, &w);
    geSetCursorPos(gfx, i, i);
    geStartTextEdit(gfx, t, te);
    geQuietPokeDialogs(gfx, POKE_ATTRIBUTES, nullptr);
}

// Gives the text if it survives the close, and null when nothing was open or the text was removed.
// Callers must use the result and not a pointer kept from before, which may be freed.
thing* terminateTextEdit(GFX* gfx) {
    if (!gfx) return nullptr;
    thing* t = gfx->activeText;
    if (!t) return nullptr;
    // The outline has its own record, saved only if it holds characters. An emptied text is not
    // removed on this path.
    if (geInOutliner(gfx)) {
        OTextEdit* ote = geOutlineEditOf(gfx);
        if (ote->nchars > 0) snapshotOTextEdit(gfx, ote, t, 1);
        dkvtextI(ote);
        std::memset(&gfx->outlineEdit, 0, sizeof gfx->outlineEdit);
        gfx->activeText = nullptr;
        return t;
    }
    TextEdit* te = geTextEditOf(gfx);
    int fx = 0, fy = 0, fw = 0, fh = 0;
    // The area to redraw is gathered before the snapshot rewrites the extent and before the record
    // is released. Corners are inclusive: x 10 with width 50 ends at 59.
    kvtGetFieldBounder(te, &fx, &fy, &fw, &fh);
    GRect R{fx, fy, fx + fw - 1, fy + fh - 1};
    GRect ext = lessOrigin(gfx, t->extent);
    unionVector(gfx, &R, &ext, &R);

    unsigned short* text = nullptr;
    int n = 0;
    getText(te, &text, &n);
    if (n > 0 || tIsBounded(gfx, t)) {
        snapshotTextEdit(gfx, te, t, 1);
    } else {
        // For a placeholder's text this is the placeholder's index, and the removal then drops its
        // content while the placeholder stays on the page.
        const int i = objIndex(gfx, t);
        // The text stops being the active one before it is freed: the page's extents, measured
        // again by the removal, would otherwise read the freed text as the edited one.
        gfx->activeText = nullptr;
        // These two may still point at the text about to be freed, so they are cleared first.
        if (gfx->lastPrim == t) gfx->lastPrim = nullptr;
        if (gfx->newestPart == t) gfx->newestPart = nullptr;
        if (thing* e = listElement(gfx, i)) {
            // The box is read before the removal, which may free the element.
            GRect old = lessOrigin(gfx, e->box);
            removeFromPaintList(gfx, i);
            unionVector(gfx, &R, &old, &R);
        } else if (!(t->flags & TEMPLATETEXT)) {
            // A box that never reached the page is the edit's alone: freed, not leaked.
            disposeThing(gfx, t, 1);
        }
        t = nullptr;
    }
    std::free(text);
    geLiftHilite(gfx);
    geLiftTextCursor(gfx);
    dkvtext(te);
    // The record lives inside the context, so it is zeroed rather than freed, leaving no pointer
    // to what dkvtext released.
    std::memset(&gfx->textEdit, 0, sizeof gfx->textEdit);
    gfx->textSel[0] = gfx->textSel[1] = gfx->textSel[2] = 0;
    if (gfx->textAttr) {
        gfree(gfx, gfx->textAttr);
        gfx->textAttr = nullptr;
    }

    if (t) {
        thing* p = nullptr;
        int i = -1;
        if (!(t->flags & TEMPLATETEXT)) {
            markPart(gfx, t, 1, 1);
        } else {
            i = objIndex(gfx, t);
            p = listElement(gfx, i);
            // When the page element differs from the text, both are marked. Otherwise p becomes
            // null, which also keeps the prompt branch below from running.
            if (p && p != t) {
                markPart(gfx, p, 1, 1);
                markPart(gfx, t, 1, 0);
            } else {
                p = nullptr;
                markPart(gfx, t, 1, 1);
            }
        }
        // Cleared before the prompt's removal for the same reason as above: removing measures the
        // page again.
        gfx->activeText = nullptr;
        // A prompt has been saved by now, and its content is then dropped from the placeholder, so
        // null is returned.
        if (p && (t->flags & PROMPTTEXT)) {
            GRect old = lessOrigin(gfx, p->box);
            removeFromPaintList(gfx, i);
            t = nullptr;
            unionVector(gfx, &R, &old, &R);
        }
    }
    if (R.x0 != R.x1) rePicture(gfx, 1, &R);
    gfx->stateFlags |= SF_REGISTER_SELECTION;
    return t;
}

int geSuspendTextEdit(GFX* gfx, GPoint* out) {
    if (!gfx) return 0;
    if (!gfx->activeText) {
        if (out) *out = GPoint{gfx->textX, gfx->textY};
        return 0;
    }
    // The cursor is set again before the text point is read, and both come before the close, which
    // zeroes textSel.
    if (geInOutliner(gfx))
        geSetOCursorPos(gfx, gfx->textSel[0], gfx->textSel[1]);
    else
        geSetCursorPos(gfx, gfx->textSel[0], gfx->textSel[1]);
    if (out) *out = GPoint{gfx->textX, gfx->textY};
    terminateTextEdit(gfx);
    return 1;
}

void geRestartTextEdit(GFX* gfx, const GPoint* point) {
    if (!gfx || !point) return;
    initTextEdit(gfx, point);
    thing* t = gfx->activeText;
    if (!t) return;
    if (tIsBounded(gfx, t)) {
        markPrim(gfx, TOOL_FORMATTED_TEXT, 15);
        markPart(gfx, t, 1, 1);
    } else {
        markPrim(gfx, TOOL_TEXT, 15);
        // An empty unbounded box is not on the page yet, so it is not marked.
        if (geTextEditOf(gfx)->nchars > 0) markPart(gfx, t, 1, 1);
    }
}

namespace {

// Moves the open record: shift adds (dx, dy); a zoom scales its position.
int followView(GFX* gfx, bool zoom, int dx, int dy, int ozx, int ozy, int nzx, int nzy, int bdx, int bdy) {
    if (!gfx || !gfx->activeText) return 0;
    if (geInOutliner(gfx)) return 1;  // the outline record follows through the outline code
    TextEdit* te = geTextEditOf(gfx);
    geLiftTextCursor(gfx);
    KvtPoint p{0, 0};
    kvtGetPos(te, &p);
    int width = 0;
    // A wrap width is taken off while the record moves and put back afterwards with the same
    // value; without one, the bounder is updated by bdx and bdy instead.
    const int wrapped = kvtResetFieldWidth(te, &width);
    if (wrapped) kvtRemoveFieldWidth(te);
    kvtTextEditCleared(te);
    if (zoom) {
        // The offset is added after scaling: x 40 going from zoom 1000 to 2000 with dx 10 gives
        // 90.
        p.x = static_cast<int>(static_cast<double>(p.x) * zoomOr1000(nzx) / zoomOr1000(ozx) + dx);
        p.y = static_cast<int>(static_cast<double>(p.y) * zoomOr1000(nzy) / zoomOr1000(ozy) + dy);
    } else {
        p.x += dx;
        p.y += dy;
    }
    setPos(te, &p);
    if (wrapped)
        kvtSetFieldWidth(te, width);
    else
        kvtUpdateBounder(te, bdx, bdy);
    // An error text is freed and the move carries on.
    if (char* err = constructForPrint(te)) freeErrString(err);
    geSetCursorPos(gfx, gfx->textSel[0], gfx->textSel[1]);
    te->redraw = 1;
    return 1;
}

}  // namespace

int geShiftTextEdit(GFX* gfx, int dx, int dy, int bdx, int bdy) {
    if (!gfx || !gfx->activeText) return 0;
    if (dx == 0 && dy == 0) return 1;
    return followView(gfx, false, dx, dy, 0, 0, 0, 0, bdx, bdy);
}

int geZoomTextEdit(GFX* gfx, int ozx, int ozy, int nzx, int nzy, int offx, int offy, int bdx, int bdy) {
    if (!gfx || !gfx->activeText) return 0;
    // The answer 1 says that an edit is open, even when nothing has to move.
    if (offx == 0 && offy == 0 && ozx == nzx && ozy == nzy) return 1;
    return followView(gfx, true, offx, offy, ozx, ozy, nzx, nzy, bdx, bdy);
}

void geSnapshotTextEdit(GFX* gfx, int flag) {
    if (!gfx || !gfx->activeText) return;
    if (geInOutliner(gfx))
        snapshotOTextEdit(gfx, geOutlineEditOf(gfx), gfx->activeText, flag);
    else
        snapshotTextEdit(gfx, geTextEditOf(gfx), gfx->activeText, flag);
}

void updateTextEditBounder(GFX* gfx, thing* t, int winPlace) {
    // Things are matched by id, not by pointer.
    if (!gfx || !t || !gfx->activeText || gfx->activeText->id != t->id) return;
    tInitTextBounder(gfx, t, geTextEditOf(gfx), winPlace);
    geSetCursorPos(gfx, gfx->textSel[0], gfx->textSel[1]);
}

void geInstallTextEditRows() {
    geTextEditRows.end = terminateTextEdit;
    geTextEditRows.begin = initTextEdit;
    geTextEditRows.open = textEditThing;
    geTextEditRows.save = geSnapshotTextEdit;
    geTextEditRows.shift = geShiftTextEdit;
    geTextEditRows.zoom = geZoomTextEdit;
    // Passes winPlace 0, so an unbounded box is placed from its page coordinates without scroll or
    // window origin.
    geTextEditRows.rebound = [](GFX* gfx, thing* t) { tInitTextBounder(gfx, t, geTextEditOf(gfx), 0); };
    geTextEditRows.show = [](GFX* gfx) { geDispTx(gfx, geTextEditOf(gfx)); };
    geTextEditRows.drawNew = tDrawNewText;
    geTextEditRows.eraseColor = [](GFX* gfx, int* index) { return grGetTextEraseColor(gfx, index) ? 1 : 0; };
}
