// The pixel editing mode: handing an image thing to it, entering it, leaving it with the edit
// kept or abandoned, saving while staying in it and going back to the image as it was.
#include "pixel/pixed.h"

#include <stdio.h>
#include <string.h>

#include "commands/commands.h"
#include "core/colormaps.h"
#include "core/copy.h"
#include "core/dispose.h"
#include "core/extents.h"
#include "core/groups.h"
#include "core/layers.h"
#include "core/memory.h"
#include "core/ornmacro.h"
#include "core/palettes.h"
#include "core/ribbon.h"
#include "core/status.h"
#include "edit/edit.h"
#include "kv/files.h"
#include "kv/images.h"
#include "kv/interact.h"
#include "kv/messages.h"
#include "kv/pointer.h"
#include "kv/tasks.h"
#include "kv/texts.h"
#include "kv/toolkit.h"
#include "msgids.h"
#include "pixel/pixel.h"
#include "pixel/pxtools.h"
#include "render/render.h"

namespace {

// The first built-in brush; the editor starts with it shifted one column right.
constexpr uint8_t kFirstBrush[5] = {0x00, 0x00, 0x20, 0x00, 0x00};

// Macro offsets of the palette tasks: the colour and the mono palette.
constexpr int kColorPaletteMacro = 324;
constexpr int kMonoPaletteMacro = 326;

constexpr uint32_t kThinClient = 0x800;   // third flag word
constexpr uint32_t kFgBgPresent = 4 | 8;  // attribute mask 0: fill foreground, fill background

// A child of the root group by its index. A missing group or an index outside it gives null, so
// the result of objIndex needs no test of its own here.
thing* rootChild(GFX* gfx, int i) {
    auto* g = tData<GroupData>(gfx->rootGroup);
    return g && i >= 0 && i < g->nitems ? g->items[i] : nullptr;
}

// The refusals of entering, tested before anything is recorded or unmarked.
bool canEnter(GFX* gfx, thing* image) {
    // An image with a zero side is refused, and so is a second entry while gfx->pixed is set;
    // PXshutDownRow clears that pointer at its end.
    const auto* d = tData<ImageData>(image);
    return KvIsMain(gfx->shell) && d && d->width != 0 && d->height != 0 && !gfx->pixed;
}

// Copies n bytes into the block at old, resized by regloc, so a repeated run passes its earlier
// block back in. A size of 0 still asks for one byte, and a null source or a failed allocation
// copies nothing.
void* copyBlock(GFX* gfx, void* old, const void* src, size_t n) {
    auto* p = static_cast<uint8_t*>(regloc(gfx, old, n ? n : 1));
    if (p && src && n) memcpy(p, src, n);
    return p;
}

// The size is worked out in size_t, so a large plane does not overflow an int. A zero or negative
// side gives 0, since a negative one cast to size_t would turn into a huge size.
size_t planeBytes(int rows, int rowBytes) {
    return rows > 0 && rowBytes > 0 ? static_cast<size_t>(rows) * static_cast<size_t>(rowBytes) : 0;
}

// Each slot is set to null once its picture is freed, so a second call finds nothing to free. This
// matters because PXScaleImage and PXshutDownRow both come through here for the same image.
void freeCachedImages(GFX* gfx, ImageData* d) {
    for (void*& j : d->javaimages) {
        if (j) free_java_image(j);
        j = nullptr;
    }
    for (void*& s : d->sysimages) {
        if (s) free_sys_image(s, gfx->pid);
        s = nullptr;
    }
}

// The palette runs as a separate task and gets the window id as decimal text; 16 characters hold a
// 32-bit id with its sign. An index of 0, which init_pixed_data returns for a one-bit image,
// selects the mono macro.
void startPalette(GFX* gfx, int cmapIndex) {
    PID self = PELLpid();
    char id[16];
    snprintf(id, sizeof id, "%d", WindowIdFromShellWidget(gfx->shell));
    const int macro = GEOrnMacroId(cmapIndex ? kColorPaletteMacro : kMonoPaletteMacro);
    OrnbNewTask(OrnSymbolNameFromId(macro, OrnLanguage), id);
    VfyContext(self);
}

}  // namespace

// Points into the context's own table, so writing through the result changes the image's live
// colours. Null stands for no image, no table or an index outside it, and callers that copy a map
// test for that.
Cmap* pxImageCmap(GFX* gfx, PixedState* px) {
    const ImageData* d = pxImage(px);
    return d && gfx->cmaps && d->cmap >= 0 && d->cmap < gfx->ncmaps ? &gfx->cmaps[d->cmap] : nullptr;
}

void editImageRow(GFX* gfx) {
    auto* g = tData<GroupData>(gfx->rootGroup);
    // The first image that is marked and may be moved wins; further marked images are ignored. The
    // message appears when the loop runs out without a match.
    for (int i = 0; g && i < g->nitems; ++i) {
        thing* t = g->items[i];
        if (t && (t->flags & MARKED) && !tNotMovable(gfx, t) && t->type == IMAGE) {
            subEditImage(gfx, t);
            return;
        }
    }
    statMsg(gfx, 23581, 1);
}

void subEditImageRow(GFX* gfx, thing* t) {
    if (!t || t->type != IMAGE) return;
    geExitClipboard(gfx);
    const auto* d = tData<ImageData>(t);
    // Both refusals leave by the same path and clear the shape-edit bit, but the thin client gets
    // no error text.
    if ((gfx->stateFlags & kThinClient) || (d && d->ps)) {
        if (!(gfx->stateFlags & kThinClient)) textMsg(gfx, XLT("!Error: can't pixel edit PostScript image."));
        gfx->modeFlags &= ~MF_SHAPE_EDIT;
        textMsg(gfx, nullptr);
        return;
    }
    // A refused entry leaves no undo record and the marks as they were.
    if (!canEnter(gfx, t)) return;
    setUndo(gfx, 4, 0);
    // The undo copy has to come before initPixed, which overwrites the image's fill colours and
    // attribute mask.
    const int index = objIndex(gfx, t);
    copyThingToUndoList(gfx, index, rootChild(gfx, index));
    noMarks(gfx, 1, 1);
    gSetHourglass(gfx);
    initPixed(gfx, t);
}

void initPixed(GFX* gfx, thing* image) {
    if (!canEnter(gfx, image)) return;
    auto* px = static_cast<PixedState*>(gloc(gfx, sizeof(PixedState)));
    if (!px) return;
    // init_pixed_data passes the brush, undo and outline pointers to regloc and drops any earlier
    // backup. On this first run those fields must be null; on its later run after a crop they hold
    // the blocks from before.
    memset(px, 0, sizeof *px);
    gfx->pixed = px;
    // This must run before PXpixedOn: the zoom is saved only while the pixel-edit bit is still
    // clear.
    const int cmapIndex = init_pixed_data(gfx, px, image);
    PXpixedOn(gfx);
    PXScaleImage(gfx, px);
    // The layout sets the visible columns and rows, from which initCells then sizes both cell
    // buffers.
    calcSubWindows(gfx, px);
    initCells(gfx, px);
    startPalette(gfx, cmapIndex);

    KvResetRibbonMode(gfx->shell, 1);
    loadColormapIntoRibbon(gfx);
    KvResetRibbonPosition(gfx->shell);
    setPalette(gfx, 0);
    TmPixedPalette(gfx->shell);
    setPaletteTool(gfx, PX_PAINT_TOOL);
    setStroke(gfx, 0, 0, nullptr);
    if (amPixelEditor(gfx)) {
        setPixedClip(gfx, 0, 0, 0, 0);
        PXdrawWindow(gfx, 0);
    }
    if (gfx->modeFlags & MF_RULERS) KvDestroyRulers(gfx->shell);
    gePokeDialogs(gfx, POKE_PIXED_STARTED, nullptr);
    textMsg(gfx, nullptr);
    KvInactivePageBar(gfx->shell);
    KvInactiveButtonBar(gfx->shell);
}

// Fills the state from the image, both on entry and again after a cropping save, when the image
// has a new size. It returns the colour map index of a colour image and 0 for a one-bit image,
// which initPixed uses to choose the palette.
int init_pixed_data(GFX* gfx, PixedState* px, thing* image) {
    auto* d = tData<ImageData>(image);
    short wm = 0, hm = 0;
    TmInq(WindowIdFromShellWidget(gfx->shell), nullptr, nullptr, &wm, &hm, nullptr, nullptr, nullptr,
          nullptr);
    PXmilToPel(gfx, wm, hm, &px->winW, &px->winH);
    PXmilToPel(gfx, 50, 50, &px->gapX, &px->gapY);

    px->flags |= PXF_MAGNIFIED;
    // Percent and pitch have to agree, 100 percent to one pel of pitch: 1000 goes with the pitch
    // of 10 set below. pxSetRez steps by the difference, so asking for 1200 percent gives a step
    // of 2 and a pitch of 12.
    px->resolution = 1000;
    // A second run after a cropping save keeps the zoom from before the mode.
    if (!(gfx->modeFlags & MF_PIXEL_EDIT)) PXinitResolution(gfx, &px->savedZoomX, &px->savedZoomY);
    px->pitchX = px->pitchY = 10;

    pxDropBackup(gfx, px);
    // The backup is taken before the fill colours below are overwritten, so restore_original_image
    // can bring the first ones back from it.
    px->backup = tCopy(gfx, image, 1, 0, 1, 1);
    px->image = image;

    px->imageW = d->width;
    px->imageH = d->height;
    PXmilToPel(gfx, 300, 300, &px->marginX, &px->marginY);
    px->cropFirstRow = 0;
    px->cropFirstCol = 0;
    // The last row and column are inclusive: an image 20 rows high starts with crop rows 0 to 19,
    // the whole image.
    px->cropLastRow = d->height - 1;
    px->cropLastCol = d->width - 1;

    const bool color = d->depth > 1;
    px->flags = color ? px->flags | PXF_COLOR : px->flags & ~PXF_COLOR;
    px->backupColor = color ? 1 : 0;
    int result = 0;
    if (color) {
        px->fgColor = 1;
        px->bgColor = 0;
        result = d->cmap;
    } else {
        px->fgColor = image->attr.fillFg;
        px->bgColor = image->attr.fillBg;
    }
    image->attr.fillFg = px->fgColor;
    image->attr.fillBg = px->bgColor;
    image->attr.mask0 |= kFgBgPresent;

    // The palette's attributes start from the context's attributes for new things, with the fill
    // pair replaced by the editor's current colours.
    px->paletteAttr = gfx->newAttr;
    px->paletteAttr.fillFg = px->fgColor;
    px->paletteAttr.fillBg = px->bgColor;

    px->toolState = PX_STATE_FREEHAND;
    px->drawAttr.lineStyle = 0;
    px->drawAttr.pathFlags |= 0x4;

    px->brushWidth = 8;
    px->brushHeight = 5;
    px->brush = static_cast<uint8_t*>(regloc(gfx, px->brush, sizeof kFirstBrush));
    for (size_t i = 0; i < sizeof kFirstBrush; ++i) px->brush[i] = static_cast<uint8_t>(kFirstBrush[i] >> 1);

    px->fillStyle = 1;
    px->keptFillStyle = 1;
    px->flags &= ~(PXF_FLOOD8 | PXF_COLOR_PICK);
    px->sprayDensity = 0x84;

    px->paneScrollX = px->paneScrollY = 0;
    px->visCols = px->visRows = 0;
    px->originCol = px->originRow = 0;
    px->typeConverted = 0;
    px->cropPending = 0;
    px->flags &= ~(PXF_CELLS_DIRTY | PXF_MODIFIED);
    px->flags |= PXF_IMAGE_STALE;
    px->undoKind = 0;

    // The undo planes cover the whole image, not just the visible cells, so their size follows the
    // image's height and row bytes and must be renewed when a crop changes them.
    px->undoPixels =
        static_cast<uint8_t*>(copyBlock(gfx, px->undoPixels, d->pixels, planeBytes(d->height, d->rowbytes)));
    if (color) {
        px->undoMask = static_cast<uint8_t*>(
            copyBlock(gfx, px->undoMask, d->mask, d->mask ? planeBytes(d->height, d->maskrowbytes) : 0));
        if (Cmap* m = pxImageCmap(gfx, px)) {
            copyCmap(gfx, m, &px->backupCmap);
            copyCmap(gfx, m, &px->undoCmap);
        }
    }

    int w = d->width, h = d->height, wu = 0, hu = 0;
    conv_i_p32(&w, &h, &wu, &hu, 2);
    px->outline.pts = static_cast<GPoint*>(regloc(gfx, px->outline.pts, 5 * sizeof(GPoint)));
    px->outline.npts = 5;
    px->outline.nctl = 0;
    px->outline.ctl = nullptr;
    // A closed rectangle: the fifth point repeats the first. PXScaleImage draws the image into
    // this outline, so it is rebuilt here when the size changes.
    const GPoint corners[5] = {{0, 0}, {wu, 0}, {wu, hu}, {0, hu}, {0, 0}};
    memcpy(px->outline.pts, corners, sizeof corners);
    return result;
}

// Renews the window system's picture after the pixels or colours have changed. The cached pictures
// go first, since they were made from the earlier contents.
void PXScaleImage(GFX* gfx, PixedState* px) {
    ImageData* d = pxImage(px);
    if (!d) return;
    freeCachedImages(gfx, d);
    // The casts rely on layout: the fields of ImageData from height onwards must match
    // KvImageBody, and Cmap must match KvColorMap. Reordering either one breaks this call without
    // a compile error.
    KvScaleImage(gfx->shell, gfx->pid, reinterpret_cast<KvImageBody*>(&d->height),
                 reinterpret_cast<const KvColorMap*>(pxImageCmap(gfx, px)), &px->outline, GE_ZOOM_ONE, GE_ZOOM_ONE);
}

void updateImage(GFX* gfx, thing* t) {
    if (t) subScaleImage(gfx, t);
}

// Puts the image back to its backup by moving the backup's planes into it, not by copying them.
// Afterwards the backup has no planes, so a further restore needs a fresh backup first, which
// pxRestart makes.
void restore_original_image(GFX* gfx, PixedState* px) {
    ImageData* d = pxImage(px);
    auto* b = tData<ImageData>(px->backup);
    if (!d || !b) return;
    // Depth and row sizes describe how the planes are laid out, so they have to return together
    // with them.
    d->depth = b->depth;
    d->rowbytes = b->rowbytes;
    d->maskrowbytes = b->maskrowbytes;

    px->fgColor = px->backup->attr.fillFg;
    px->bgColor = px->backup->attr.fillBg;
    px->image->attr.fillFg = px->fgColor;
    px->image->attr.fillBg = px->bgColor;
    px->paletteAttr.fillFg = px->fgColor;
    px->paletteAttr.fillBg = px->bgColor;

    gfree(gfx, d->pixels);
    gfree(gfx, d->mask);
    d->pixels = b->pixels;
    d->mask = b->mask;
    // The image owns these planes now; clearing the backup's pointers keeps them from being freed
    // with the backup.
    b->pixels = nullptr;
    b->mask = nullptr;

    const bool nowColor = px->flags & PXF_COLOR;
    // After a depth conversion three cases remain. Colour before and now: the saved entries are
    // copied back. One-bit before, colour now: the added map is deleted and the depth is 1 again.
    // Colour before, one-bit now: the saved map is added to the table and the image gets its new
    // index.
    if (px->typeConverted) {
        if (px->backupColor && nowColor) {
            if (Cmap* m = pxImageCmap(gfx, px)) copyCmap(gfx, &px->backupCmap, m);
        } else if (nowColor) {
            if (d->cmap > 0) deleteCMap(gfx, d->cmap);
            px->flags &= ~PXF_COLOR;
            d->cmap = 0;
            d->depth = 1;
        } else if (px->backupColor) {
            d->cmap = addCmap(gfx, &px->backupCmap);
            // The map has been handed to addCmap, so the state lets go of its entries.
            px->backupCmap.count = 0;
            px->backupCmap.entries = nullptr;
            px->flags |= PXF_COLOR;
            d->depth = 8;
        }
        px->typeConverted = 0;
    } else if (nowColor) {
        // Nothing converted: the image takes its backed-up entries, the state the edited ones.
        if (Cmap* m = pxImageCmap(gfx, px)) {
            // A swap leaves each entry array with exactly one owner; a plain assignment would lose
            // one array and share the other.
            Cmap t = *m;
            *m = px->backupCmap;
            px->backupCmap = t;
        }
    }
}

// Makes the image as it stands the new starting point after a save: a later abandon or restart
// returns to this state, not to the one at entry.
void update_orig_thing(GFX* gfx, PixedState* px) {
    pxDropBackup(gfx, px);
    px->backup = tCopy(gfx, px->image, 1, 0, 1, 1);
    update_undo_info(gfx, px);
    update_undo_cmap(gfx, px);
    if (px->flags & PXF_COLOR)
        if (Cmap* m = pxImageCmap(gfx, px)) copyCmap(gfx, m, &px->backupCmap);
}

// Leaves the mode, with keep zero meaning that the edit is abandoned. Both paths run through the
// same code below: abandoning first restores the image and clears the dirty, modified, crop and
// conversion marks, so that the later steps which test them find no old edit to apply.
void PXshutDownRow(GFX* gfx, PixedState* px, int keep) {
    if (!px || !(gfx->modeFlags & MF_PIXEL_EDIT)) return;
    if (!keep) {
        terminateRegionMode(gfx, px, 0);
        restore_original_image(gfx, px);
        px->flags &= ~(PXF_MODIFIED | PXF_CELLS_DIRTY);
        px->cropPending = 0;
        if (amPixelEditor(gfx)) gfx->docInfo.flags &= ~DI_MODIFIED;
    }
    // A region that floats is placed even when nothing else dirtied the cells: one grabbed and
    // never dragged would otherwise keep the window system's pictures of it past the mode.
    terminateRegionMode(gfx, px, 1);
    if (px->flags & PXF_CELLS_DIRTY) outCells(gfx, px);
    // The crop comes after the cells are written back, so that it works on the finished pixels.
    if (px->cropPending) doCrop(gfx, px);
    if (px->typeConverted && px->image) {
        if (px->flags & PXF_COLOR) {
            px->image->attr.fillFg = 1;
            px->image->attr.fillBg = 0;
        } else {
            px->image->attr.fillFg = px->fgColor;
            px->image->attr.fillBg = px->bgColor;
        }
    }
    PXpixedOff(gfx);
    gfx->zoomX = px->savedZoomX;
    gfx->zoomY = px->savedZoomY;

    // This releases what the state owns, but the state itself must live on: its flags and its
    // image are still read below, and the block is freed only at the end.
    pxFreeOwned(gfx, px);

    if (px->flags & PXF_MODIFIED) gfx->docInfo.flags |= DI_MODIFIED;

    // An image document stays in its pixel editor window, so the palettes, scroll bars and picture
    // of the drawing are brought back just for other kinds of document.
    if (!amPixelEditor(gfx)) {
        void* shell = gfx->shell;
        gePokeDialogs(gfx, POKE_PIXED_CLOSED, nullptr);
        pxResetScrollBar(gfx);
        newScrollBars(gfx, 0, 1);
        KvResetRibbonMode(shell, 0);
        loadColormapIntoRibbon(gfx);
        KvResetRibbonPosition(shell);
        TmGEPalette(shell);
        TmRedrawListbox(shell);
        if (gfx->modeFlags & MF_RULERS) grToggleRulers(gfx);
        KvactivePageBar(shell);
        KvactiveButtonBar(shell);
        if (ImageData* d = pxImage(px)) freeCachedImages(gfx, d);
        markPart(gfx, nullptr, 1, 1);
        markPrim(gfx, 0, 0);
        unMarkAll(gfx);
        gsetClip(gfx, &gfx->winRect);
        gsetWin(gfx, 0);
        rePicture(gfx, 1, &gfx->winRect);
        clearPalette(shell);
        setPalette(gfx, 0);
    }
    gfree(gfx, px);
    gfx->pixed = nullptr;
    textMsg(gfx, nullptr);
}

// Saves without leaving the mode. outCells sets the modified flag, so edits that exist only in the
// cells also reach the update below.
void PXsaveEditRow(GFX* gfx, PixedState* px) {
    if (!px || !(gfx->modeFlags & MF_PIXEL_EDIT)) return;
    if (px->flags & PXF_CELLS_DIRTY) {
        terminateRegionMode(gfx, px, 1);
        locationBox(gfx, px);
        outCells(gfx, px);
    }
    if (px->flags & PXF_MODIFIED) {
        updateImage(gfx, px->image);
        gfx->docInfo.flags |= DI_MODIFIED;
    }
    // The mark is remembered because init_pixed_data clears it before the last use.
    const bool cropped = px->cropPending;
    if (cropped) doCrop(gfx, px);
    // The new backup is taken after the crop, so that its planes and size match the image being
    // edited.
    update_orig_thing(gfx, px);
    if (cropped) {
        init_pixed_data(gfx, px, px->image);
        // init_pixed_data has set the visible columns and rows to 0; the layout must be worked out
        // again before inCells, or the buffers would hold no cells.
        calcSubWindows(gfx, px);
    }
    inCells(gfx, px);
    PXdrawWindow(gfx, 0);
    px->flags &= ~PXF_MODIFIED;
    px->typeConverted = 0;
    px->cropPending = 0;
}

// Works for image documents alone. The restore empties the old backup, so a new one is copied from
// the restored image at once, and the saved colour maps are renewed with it.
void pxRestart(GFX* gfx, PixedState* px) {
    if (!px || !(gfx->modeFlags & MF_PIXEL_EDIT) || !amPixelEditor(gfx)) return;
    restore_original_image(gfx, px);
    pxDropBackup(gfx, px);
    px->backup = tCopy(gfx, px->image, 1, 0, 1, 1);
    if (px->flags & PXF_COLOR)
        if (Cmap* m = pxImageCmap(gfx, px)) {
            copyCmap(gfx, m, &px->backupCmap);
            copyCmap(gfx, m, &px->undoCmap);
        }
    calcSubWindows(gfx, px);
    PXScaleImage(gfx, px);
    // Cells are read afresh from the restored image, which overwrites edits not yet written back
    // and clears their dirty flag.
    inCells(gfx, px);
    PXdrawWindow(gfx, 0);
    clearPalette(gfx->shell);
    setPalette(gfx, 0);
    loadColormapIntoRibbon(gfx);
    textMsg(gfx, nullptr);
}

// Undoes the fixed range from 0 that setThumb gives the bars. The length counts both ends: a
// minimum of -100 and a maximum of 400 give 501, starting at -100.
void pxResetScrollBar(GFX* gfx) {
    KvSetHScrollMax(gfx->shell, gfx->scrollMaxX - gfx->scrollMinX + 1, gfx->scrollMinX);
    KvSetVScrollMax(gfx->shell, gfx->scrollMaxY - gfx->scrollMinY + 1, gfx->scrollMinY);
}

// The answer depends on the macro's distance from the base id alone. Ids below the base and
// offsets 43 and 271 give 0, offset 128 gives 2, and the others give 1.
int PXCmdStatus(int, int, int, int, int macroId) {
    const int base = GEOrnMacroId(0);
    if (macroId < base) return 0;
    const int offset = macroId - base;
    if (offset == 43 || offset == 271) return 0;
    return offset == 128 ? 2 : 1;
}

// Fits the image's frame to a changed pixel size, so that a pixel keeps its size on the page. The
// first corner stays put; an unchanged size, a zero old side or fewer than four points leaves the
// frame alone.
void afterPixed(GFX* gfx, thing* image, int oldWidth, int oldHeight) {
    auto* d = tData<ImageData>(image);
    if (!d || (d->width == oldWidth && d->height == oldHeight)) return;
    if (oldWidth == 0 || oldHeight == 0 || d->xform.npts1 < 4 || !d->xform.pts1) return;
    GPoint* p = d->xform.pts1;
    const auto scale = [](int v, int n, int o) { return static_cast<int>(static_cast<int64_t>(v) * n / o); };
    // With corners (0,0), (200,0), (200,80) and a width cut from 100 to 50, u becomes (100,0) and
    // v stays (0,80), so the corners end at (100,0), (100,80) and (0,80). The products are taken
    // in 64 bits before dividing.
    const GPoint u{scale(p[1].x - p[0].x, d->width, oldWidth), scale(p[1].y - p[0].y, d->height, oldHeight)};
    const GPoint v{scale(p[2].x - p[1].x, d->width, oldWidth), scale(p[2].y - p[1].y, d->height, oldHeight)};
    p[1] = GPoint{p[0].x + u.x, p[0].y + u.y};
    p[2] = GPoint{p[1].x + v.x, p[1].y + v.y};
    p[3] = GPoint{p[0].x + v.x, p[0].y + v.y};
    calcExtents(gfx, image);
}

void PXdoPixedHelp() {}

GE_EXPORT void PXpellock() {}

// Runs while the library is being loaded, through the constant in install.cpp, so it should do no
// more than store function pointers and must not need a context.
void geInstallPixelEditorRows() {
    GePixelEditorRows& r = gePixelEditorRows;
    r.editImage = editImageRow;
    r.subEditImage = subEditImageRow;
    r.shutDown = PXshutDownRow;
    r.saveEdit = PXsaveEditRow;
    r.selectTool = PXselectToolRow;
    r.mouseAct = PXmouseActRow;
    r.squarify = pxSquarifyRow;
    r.drawWindow = PXdrawWindowRow;
    r.drawDamagedWindow = PXdrawDamagedWindowRow;
    r.doThumb = PXdoThumbRow;
    r.doSize = PXdoSizeRow;
}
