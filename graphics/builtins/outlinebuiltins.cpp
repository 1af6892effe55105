// The builtins of the outline view: its display settings (colour, formatting, titles only)
// and moving the selected outline paragraphs up or down.
#include <algorithm>
#include <cstring>

#include "builtins/handlers.h"
#include "commands/commands.h"
#include "core/args.h"
#include "core/stateguards.h"
#include "core/textedit.h"
#include "core/toolcodes.h"
#include "edit/edit.h"
#include "kv/data.h"
#include "kv/textoutline.h"
#include "msgids.h"
#include "pages/pages.h"
#include "render/render.h"

namespace {

// Shares the flags word with the OL_ bits declared elsewhere, so its value must not collide with
// theirs.
enum : uint32_t { OL_TITLES_ONLY = 0x1 };

// Null unless a presentation is in the outline view and has its template. The setters and moves
// turn null into an error text, while the getters report 0.
OutlineState* outlineOf(GFX* gfx) {
    if (gfx->docKind != DOC_PRESENTATION || gfx->viewMode != VIEW_OUTLINER || !gfx->tmpl) return nullptr;
    return &gfx->tmpl->outline;
}

char* notInOutliner(GFX* gfx) {
    return grTextError(gfx, "Not in Outline Editor Mode.");
}

// "on": an array whose element 0 is present and non-zero.
bool onArg(DataPtr arg) {
    return grArgFlag(arg, 0, false);
}

// -1 stands for true. Outside the outline view the answer is 0, not an error.
DataPtr flagOf(GFX* gfx, uint32_t bit) {
    OutlineState* os = outlineOf(gfx);
    return KvMakeIntData(os && (os->flags & bit) ? -1 : 0);
}

// Runs f with drawing held off, the flag put back as it was.
template <class F>
void withoutDrawing(GFX* gfx, F f) {
    const FlagBitsGuard noDraw(gfx->stateFlags, SF_NO_DRAWING, FlagBitsGuard::kSet);
    f();
}

void settled(GFX* gfx) {
    drawScreen(gfx);
    gePokeDialogs(gfx, POKE_VIEW_SETTINGS, nullptr);
    geJavaOutlineInfo(gfx);
}

// Common path of both moves. What step returns is not looked at: the page list is updated and the
// screen drawn in either case. Drawing is held off during the update, so the result appears in one
// go.
char* move(GFX* gfx, int (*step)(GFX*)) {
    if (!outlineOf(gfx)) return notInOutliner(gfx);
    step(gfx);
    withoutDrawing(gfx, [&] { grUpdatePagelist(gfx); });
    drawScreen(gfx);
    return nullptr;
}

}  // namespace

char* grOutlineColor(GFX* gfx, DataPtr arg, DataPtr*) {
    OutlineState* os = outlineOf(gfx);
    if (!os) return notInOutliner(gfx);
    const bool on = onArg(arg);
    // Leaves early when nothing changes, so the text is not reloaded for nothing.
    if (((os->flags & OL_COLOUR) != 0) == on) return nullptr;
    os->flags = on ? (os->flags | OL_COLOUR) : (os->flags & ~OL_COLOUR);
    OTextEdit* te = geOutlineEditOf(gfx);
    thing* box = os->text;
    // Kept aside because the edit record is zeroed below.
    const int cursor = te->cursor;
    if (box) {
        // Saves the edited text into the thing before the record is dropped; without this the
        // reload would lose what was typed. Which routine does it depends on the formatting flag,
        // which this builtin leaves alone.
        if (os->flags & OL_DEFAULT_FORMAT)
            snapshotOTextEdit(gfx, te, box, 0);
        else
            OutlineSnapshot(gfx, te, box);
        geLiftOTextCursor(gfx);
        // The edit record is loaded again from the text, in colour or without it.
        dkvtextI(te);
        // The record is reused in place, so te stays valid; it must be zeroed after dkvtextI and
        // before it is set up again.
        std::memset(te, 0, sizeof *te);
        // The last argument is the reverse of on: 1 asks for the text without colour.
        tInitOTextAttrs(gfx, box, te, on ? 0 : 1);
        // The zoom went with the zeroed record and has to be set again before the bounds are made.
        kvtSetZoomI(te, gfx->zoomX, gfx->zoomY);
        tInitOTextBounder(gfx, box, te, 1);
    }
    if (os->flags & OL_DEFAULT_FORMAT) geSetOutlineDefAtts(gfx);
    grOResetLineSpace(gfx, te);
    os->flags |= OL_MOVE_MARKERS;
    geOutlineSetMarkerPos(gfx);
    // The reloaded text may be shorter: a cursor at 40 in a text of 35 characters goes to 35.
    // Without a text nothing was reloaded and the cursor stays.
    te->cursor = box ? std::min(cursor, te->nchars) : cursor;
    settled(gfx);
    return nullptr;
}

char* grOutlineGetColor(GFX* gfx, DataPtr, DataPtr* result) {
    *result = flagOf(gfx, OL_COLOUR);
    return nullptr;
}

char* grOutlineFormat(GFX* gfx, DataPtr arg, DataPtr*) {
    OutlineState* os = outlineOf(gfx);
    if (!os) return notInOutliner(gfx);
    const bool on = onArg(arg);
    if (((os->flags & OL_DEFAULT_FORMAT) != 0) == on) return nullptr;
    os->flags = on ? (os->flags | OL_DEFAULT_FORMAT) : (os->flags & ~OL_DEFAULT_FORMAT);
    // The scroll bars are set up with drawing held off; settled then draws the screen once.
    withoutDrawing(gfx, [&] { newScrollBars(gfx, 1, 1); });
    settled(gfx);
    return nullptr;
}

char* grOutlineGetFormat(GFX* gfx, DataPtr, DataPtr* result) {
    *result = flagOf(gfx, OL_DEFAULT_FORMAT);
    return nullptr;
}

char* grOutlineTitleState(GFX* gfx, DataPtr arg, DataPtr*) {
    OutlineState* os = outlineOf(gfx);
    if (!os) return notInOutliner(gfx);
    const bool on = onArg(arg);
    bool changed = false;
    // Pages are compared one by one, so a mixed document is brought into line: with one page on
    // and one off, switching on touches just the second.
    for (int j = 0; gfx->pages && j < gfx->pageCount; ++j) {
        page& pg = gfx->pages[j];
        if (((pg.flags & PAGE_OUTLINE_TITLE) != 0) == on) continue;
        pg.flags = on ? (pg.flags | PAGE_OUTLINE_TITLE) : (pg.flags & ~PAGE_OUTLINE_TITLE);
        changed = true;
    }
    if (!changed) return nullptr;
    // The titles-only state follows the pages it was given to: the getter reads it back, and
    // nothing else sets it.
    os->flags = on ? (os->flags | OL_TITLES_ONLY) : (os->flags & ~OL_TITLES_ONLY);
    // Set before the scroll bars and the drawing below.
    os->flags |= OL_REBUILD_PAGES;
    withoutDrawing(gfx, [&] {
        // Goes back to the page origin. The scroll bars cannot take a negative position, so an
        // origin of -50 scrolls to -50 but puts the bar at 0.
        gfx->scrollX = gfx->pageOriginX;
        gfx->scrollY = gfx->pageOriginY;
        gfx->winDesc.hScroll = geSetHScrollPos(gfx, std::max(gfx->pageOriginX, 0));
        gfx->winDesc.vScroll = geSetVScrollPos(gfx, std::max(gfx->pageOriginY, 0));
        newScrollBars(gfx, 1, 1);
    });
    drawScreen(gfx);
    return nullptr;
}

char* grOutlineGetTitleState(GFX* gfx, DataPtr, DataPtr* result) {
    *result = flagOf(gfx, OL_TITLES_ONLY);
    return nullptr;
}

char* grOutlineMoveDown(GFX* gfx, DataPtr, DataPtr*) {
    return move(gfx, geOutlineTextMoveDown);
}

char* grOutlineMoveUp(GFX* gfx, DataPtr, DataPtr*) {
    return move(gfx, geOutlineTextMoveUp);
}
