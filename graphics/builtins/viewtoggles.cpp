// The builtins of what the window shows and where: the view options (palettes, rulers, grid,
// snapping, guides), page-wise scrolling by the screen keys, a full redraw, and the resizes,
// exposures and scroll-bar actions that the thin client reports.
#include <algorithm>
#include <cstdint>

#include "builtins/functable.h"
#include "builtins/handlers.h"
#include "commands/commands.h"
#include "core/args.h"
#include "core/kernel.h"
#include "core/mouse.h"
#include "core/palettes.h"
#include "core/printset.h"
#include "core/ribbon.h"
#include "core/status.h"
#include "core/textedit.h"
#include "core/things.h"
#include "core/window.h"
#include "edit/edit.h"
#include "kv/data.h"
#include "kv/pointer.h"
#include "kv/textredraw.h"
#include "msgids.h"
#include "pages/pages.h"
#include "pixel/pixel.h"
#include "render/render.h"

namespace {

bool pixelEditing(GFX* gfx) {
    return (gfx->modeFlags & MF_PIXEL_EDIT) != 0;
}

void toggle(GFX* gfx, uint32_t bit) {
    gfx->modeFlags ^= bit;
}

// A window length in document units at the zoom (tenths of a percent).
int64_t docUnits(int64_t pixels, int zoom) {
    // Multiplies before dividing so that little is lost, in 64 bits so that the product fits: 800
    // pixels at 200 percent are 800 * 1000 / 2000 = 400 units. A zoom of zero or less counts as
    // 100 percent.
    return pixels * GE_ZOOM_ONE / (zoom > 0 ? zoom : GE_ZOOM_ONE);
}

// The bottom of the things of the current list: the thumbnail grid in the sorter, the
// outline's text boxes in the outline view.
int32_t listBottom(GFX* gfx) {
    // Starting from the page origin means that an empty list, or one lying wholly above it, yields
    // the origin itself.
    int32_t bottom = gfx->pageOriginY;
    GroupData* g = tData<GroupData>(gfx->rootGroup);
    for (int i = 0; g && g->items && i < g->nitems; ++i)
        if (thing* t = g->items[i]) bottom = std::max(bottom, t->extent.y1);
    return bottom;
}

// The new origin of a sheet move (6 next, 7 previous) over the printable area cut into sheets;
// false when there is none to move to.
bool sheetOrigin(GFX* gfx, int key, int64_t* nx, int64_t* ny) {
    // Without print information there are no sheets, and the caller then leaves the view where it
    // is.
    const PrintInfo* pi = grGetPrint(gfx);
    if (!pi) return false;
    const int64_t ox = gfx->scrollX, oy = gfx->scrollY;
    // The printable area runs from (sx, sy) to (ex, ey), while a sheet step is the paper less its
    // margins. Everything is widened to 64 bits before adding, so large page settings can't
    // overflow.
    const int64_t sx = static_cast<int64_t>(pi->pageLeft) + pi->leftMargin;
    const int64_t sy = static_cast<int64_t>(pi->pageTop) + pi->topMargin;
    const int64_t ex = static_cast<int64_t>(pi->pageLeft) + pi->pageWidth - pi->rightMargin;
    const int64_t ey = static_cast<int64_t>(pi->pageTop) + pi->pageHeight - pi->bottomMargin;
    const int64_t sw = static_cast<int64_t>(pi->paperWidth) - pi->leftMargin - pi->rightMargin;
    const int64_t sh = static_cast<int64_t>(pi->paperHeight) - pi->topMargin - pi->bottomMargin;
    // Margins that fill the paper leave no sheet to step by.
    if (sw <= 0 || sh <= 0) return false;
    // The column and row of the sheet that holds the origin. With sx = 250, sw = 8000 and ox =
    // 9000, i is 8750 / 8000 = 1. The division cuts toward zero, so an origin slightly before the
    // area still counts as sheet 0.
    const int64_t i = (ox - sx) / sw, j = (oy - sy) / sh;
    if (key == 6) {
        // Moving right lands on a sheet boundary even when the view stood between two: from ox =
        // 9000 in the example above, the next origin is 250 + 2 * 8000 = 16250.
        if (ox + sw < ex) {
            *nx = sx + (i + 1) * sw;
            *ny = sy + j * sh;
        } else if (sy + sh < ey) {
            *nx = sx < ox - sw ? sx : sx + i * sw;
            *ny = sy + (j + 1) * sh;
        } else {
            return false;
        }
    } else {
        if (sx < ox - sw) {
            *nx = sx + (i - 1) * sw;
            *ny = sy + j * sh;
        } else if (sy <= oy - sh) {
            *nx = ox + sw < ex ? ox + (ex - sx) : sx + i * sw;
            *ny = sy + (j - 1) * sh;
        } else {
            return false;
        }
    }
    return true;
}

// Scrolls so that the origin becomes (nx, ny).
void scrollTo(GFX* gfx, int64_t nx, int64_t ny) {
    // vpCtl is given old minus new, so moving the origin from 0 to 500 passes -500. The difference
    // is held to 32 bits, and a move of nothing makes no call.
    const int32_t dx = grClamp32(gfx->scrollX - nx), dy = grClamp32(gfx->scrollY - ny);
    if (dx || dy) vpCtl(gfx, dx, dy);
}

}  // namespace

// Flips one view option by its number and then does what that option needs to show. The flag
// changes first, because the calls after it are to work with the new state.
char* grToggleControls(GFX* gfx, DataPtr arg, DataPtr* result) {
    *result = nullptr;
    switch (grArgInt(arg, 0, -1)) {
        case 0:
            toggle(gfx, MF_TOOL_PALETTE);
            grTogglePalette(gfx);
            loadColormapIntoRibbon(gfx);
            setPalette(gfx, 2);
            break;
        case 1:
            toggle(gfx, MF_COLOR_PALETTE);
            grToggleColorpal(gfx);
            setPalette(gfx, 2);
            loadColormapIntoRibbon(gfx);
            break;
        // In the pixel editor this returns before the flag flips, so neither the dialogs nor the
        // client are told of a change.
        case 2:
            // The pixel editor has no rulers.
            if (pixelEditing(gfx)) return nullptr;
            toggle(gfx, MF_RULERS);
            grToggleRulers(gfx);
            // A fitted page is fitted again once the rulers have been switched, before the scroll
            // bars and the screen are renewed.
            if (gfx->drawFlags & DF_FIT_PAGE) grZoomToFit(gfx, 0, 0);
            geModifyWin(gfx);
            newScrollBars(gfx, 0, 0);
            drawScreen(gfx);
            break;
        case 3:
            toggle(gfx, MF_GRID);
            rePicture(gfx, 1, &gfx->clipRect);
            break;
        // Options 4, 5 and 6 affect how strokes are handled and not what is drawn, so they reset
        // the stroke handler and skip the repaint.
        case 4:
            toggle(gfx, MF_PROFILE_5365);
            gfx->event.readOutShown = 0;
            resetStrokeHandler(gfx);
            break;
        case 5:
            toggle(gfx, MF_SNAP_GRID);
            resetStrokeHandler(gfx);
            break;
        case 6:
            toggle(gfx, MF_STICKY);
            resetStrokeHandler(gfx);
            break;
        case 7:
            toggle(gfx, MF_PAGE_GRID);
            rePicture(gfx, 1, &gfx->clipRect);
            break;
        case 8:
            toggle(gfx, MF_SHADOWS);
            rePicture(gfx, 1, &gfx->clipRect);
            break;
        case 9:
            toggle(gfx, MF_GUIDES);
            // Runs only when the guides have just been switched on, and before the repaint that
            // shows them.
            if (gfx->modeFlags & MF_GUIDES) gr_init_guides(gfx);
            rePicture(gfx, 1, &gfx->clipRect);
            break;
        // An unknown number, or the -1 that stands in for an absent argument, changes nothing and
        // skips the notifications below.
        default:
            return nullptr;
    }
    // Every option that was really switched ends here, so the client's view preferences and the
    // open dialogs match the new flags.
    gePackageViewPrefsForJava(gfx);
    gePokeDialogs(gfx, POKE_VIEW_SETTINGS, nullptr);
    textMsg(gfx, nullptr);
    return nullptr;
}

// Keys 0 to 3 move one window down, left, up and right; 4 goes to the start, 5 to the end, and 6
// and 7 go to the next and previous sheet. The refresh at the end runs for any key, even one that
// moved nothing.
char* grScreenKey(GFX* gfx, DataPtr arg, DataPtr* result) {
    *result = nullptr;
    const int key = grArgInt(arg, 0, -1);
    const bool outline = gePresentationView(gfx, VIEW_OUTLINER);
    const bool sorter = gePresentationView(gfx, VIEW_SORTER);
    // The window size is needed in document units because the origin is kept in them: 1000 pixels
    // at 200 percent scroll by 500.
    const int64_t W = docUnits(static_cast<int64_t>(gfx->winRect.x1) - gfx->winRect.x0, gfx->zoomX);
    const int64_t H = docUnits(static_cast<int64_t>(gfx->winRect.y1) - gfx->winRect.y0, gfx->zoomY);
    const int64_t ox = gfx->scrollX, oy = gfx->scrollY;
    switch (key) {
        case 0:
            scrollTo(gfx, ox, oy + H);
            break;
        case 2:
            scrollTo(gfx, ox, oy - H);
            break;
        case 1:
            // The outline does not scroll sideways, so keys 1 and 3 leave it in place.
            if (!outline) scrollTo(gfx, ox - W, oy);
            break;
        case 3:
            if (!outline) scrollTo(gfx, ox + W, oy);
            break;
        case 4:
            // The outline's cursor test that follows reads gfx->scrollY afresh, since oy still
            // holds the position from before this move.
            scrollTo(gfx, gfx->pageOriginX, gfx->pageOriginY);
            // The window now starts at the outline's first character.
            if (outline && (gfx->textY < gfx->scrollY || gfx->textY > gfx->scrollY + H))
                geSetOCursorPos(gfx, 0, 0);
            break;
        case 5:
            if (sorter || outline) {
                // Puts the last item at the bottom of the window: a list ending at 5000 in a
                // window 2000 high scrolls to 3000. A list shorter than the window stays at the
                // page origin.
                const int64_t y = std::max<int64_t>(listBottom(gfx) - H, gfx->pageOriginY);
                scrollTo(gfx, sorter ? gfx->pageOriginX : ox, y);
                // The largest coordinates ask for the far end of the outline, as 0, 0 ask for its
                // start in key 4.
                if (outline) geSetOCursorPos(gfx, INT32_MAX, INT32_MAX);
            } else if (const PrintInfo* pi = grGetPrint(gfx)) {
                // Places the window's lower right corner on that of the printable area, by taking
                // the window's size from the area's far edges.
                scrollTo(gfx, static_cast<int64_t>(pi->pageLeft) + pi->pageWidth - pi->rightMargin - W,
                         static_cast<int64_t>(pi->pageTop) + pi->pageHeight - pi->bottomMargin - H);
            }
            break;
        case 6:
        case 7:
            if (sorter || outline) {
                // These views have no sheets, so 6 and 7 move by one window, as keys 0 and 2 do.
                scrollTo(gfx, ox, key == 6 ? oy + H : oy - H);
            } else {
                int64_t nx = ox, ny = oy;
                // nx and ny are used only when sheetOrigin reports a sheet to move to; otherwise
                // the view stays.
                if (sheetOrigin(gfx, key, &nx, &ny)) scrollTo(gfx, nx, ny);
            }
            break;
        default:
            break;
    }
    // Done after the scrolling, so that the window description, the scroll bars and the screen
    // show the final origin.
    geModifyWin(gfx);
    newScrollBars(gfx, 1, 1);
    drawScreen(gfx);
    return nullptr;
}

// The pixel editor draws its own window, so a full redraw goes to it and not to rePicture.
char* grRegen(GFX* gfx, DataPtr, DataPtr* result) {
    *result = nullptr;
    if (pixelEditing(gfx))
        PXdrawWindow(gfx, 1);
    else
        rePicture(gfx, 1, &gfx->clipRect);
    return nullptr;
}

char* grJvResize(GFX* gfx, DataPtr arg, DataPtr* result) {
    *result = nullptr;
    int w = grArgInt(arg, 0, 0), h = grArgInt(arg, 1, 0);
    conv_i_p32(&w, &h, &w, &h, 0);
    // The new size has to be in place before doSysConfig runs, as that call gets null in place of
    // a host message.
    gfx->winRect.x1 = w;
    gfx->winRect.y1 = h;
    // What the client last reported, for the window-size queries of a thin-client task.
    gfx->javaWinW = w;
    gfx->javaWinH = h;
    gfx->stateFlags &= ~SF_JAVA_ATTRS;
    // Then as the host's configure message: the pixel editor's panes, or the scroll bars and the
    // fit-to-page zoom.
    doSysConfig(gfx, nullptr);
    return nullptr;
}

// Repaints the rectangle the client reports as x, y, width and height. It is turned into two
// corners first, and each corner is converted on its own.
char* grJvExpose(GFX* gfx, DataPtr arg, DataPtr* result) {
    *result = nullptr;
    const int x = grArgInt(arg, 0, 0), y = grArgInt(arg, 1, 0);
    int x0 = x, y0 = y;
    // Added in 64 bits and then clamped: x = 2147483000 with a width of 1000 would overflow an int
    // and is held at 2147483647.
    int x1 = grClamp32(static_cast<int64_t>(x) + grArgInt(arg, 2, 0));
    int y1 = grClamp32(static_cast<int64_t>(y) + grArgInt(arg, 3, 0));
    conv_i_p32(&x0, &y0, &x0, &y0, 0);
    conv_i_p32(&x1, &y1, &x1, &y1, 0);
    if (pixelEditing(gfx)) {
        PXdrawDamagedWindow(gfx, gfx->pixed, x0, y0, x1, y1);
    } else {
        // An open text editor is told that its area was cleared before the picture is drawn again;
        // the outline has its own editor and its own call.
        if (geGetActiveText(gfx)) {
            if (gePresentationView(gfx, VIEW_OUTLINER))
                kvtTextEditClearedI(geOutlineEditOf(gfx));
            else
                kvtTextEditCleared(geTextEditOf(gfx));
        }
        const GRect r{x0, y0, x1, y1};
        gsetClip(gfx, &r);
        rePicture(gfx, 1, &r);
        // Gives the whole window back as the clip. Without this, later drawing would stay confined
        // to the exposed rectangle.
        gsetClip(gfx, &gfx->winRect);
    }
    // Comes after all the drawing, for either editor, so that the flush covers what was just
    // painted.
    gJavaFlushDisplayCache(gfx);
    gfx->stateFlags |= SF_EXPOSED;
    return nullptr;
}

char* grClientScroll(GFX* gfx, DataPtr arg, DataPtr* result, GrFuncId id) {
    *result = nullptr;
    // Keeps k at zero or above and within the two groups of five, which the arithmetic below
    // relies on.
    if (id < GR_CLIENT_SCROLL_FIRST || id > GR_CLIENT_SCROLL_LAST) return nullptr;
    // 7316-7320 scroll across (actions 1 to 5), 7321-7325 down; a move to a value takes the position.
    const int k = id - GR_CLIENT_SCROLL_FIRST;
    // The remainder picks the action within a group of five: id 7323 gives k = 7, 7 % 5 = 2 and
    // action 3, while id 7320 gives k = 4 and action 5, the move to a value.
    const int code = k % SCROLL_TO_VALUE + SCROLL_LINE_ON;
    const int position = code == SCROLL_TO_VALUE ? grArgInt(arg, 0, 0) : 0;
    // One axis moves per call. The other gets code 0, which is no action since the codes start at
    // 1, and position 0.
    const int hCode = k < 5 ? code : 0, vCode = k < 5 ? 0 : code;
    const int hPos = k < 5 ? position : 0, vPos = k < 5 ? 0 : position;
    if (pixelEditing(gfx))
        PXdoThumb(gfx, hCode, hPos, vCode, vPos);
    else
        doThumb(gfx, hCode, hPos, vCode, vPos);
    return nullptr;
}
