// The background and master-object builtins: the background fill of the current slide and of
// the slide master (which also pushes it to every slide), and whether the master's objects show.
#include <cstring>
#include <initializer_list>

#include "builtins/handlers.h"
#include "core/args.h"
#include "core/attrarrays.h"
#include "core/memory.h"
#include "core/ribbon.h"
#include "edit/edit.h"
#include "kv/data.h"
#include "kv/toolkit.h"
#include "pages/pages.h"
#include "render/render.h"

namespace {

// Null when there are no pages or curPage is out of range; callers then change nothing. The
// pointer leads into gfx->pages and is good only as long as that array stays where it is.
page* currentPage(GFX* gfx) {
    return gfx->pages && gfx->curPage >= 0 && gfx->curPage < gfx->pageCount ? &gfx->pages[gfx->curPage]
                                                                            : nullptr;
}

bool pixelEditing(const GFX* gfx) {
    return (gfx->modeFlags & MF_PIXEL_EDIT) != 0;
}

void setBit(page* pg, uint32_t bit, bool on) {
    if (on)
        pg->flags |= bit;
    else
        pg->flags &= ~bit;
}

// The background array [fill, noBackground] when its fill is there.
DataPtr backgroundArg(DataPtr arg) {
    // The array sits inside the argument list, as in [[fill, noBackground]]. Null stands for a
    // missing array and a missing fill alike.
    DataPtr bg = grArg(arg, 0);
    return KvIsArray(bg) && grArg(bg, 0) ? bg : nullptr;
}

// The words the fill gives: index and style together, then each colour on its own.
void takeFill(GFX* gfx, DataPtr fill, ColorScheme* s) {
    Attr a;
    // With no mask bits set at the start, attrHas below is true only for words that the array
    // supplied.
    std::memset(&a, 0, sizeof a);
    extractFillAttrFromORNArray(gfx, &a, fill, 0);
    // An index means nothing without its style: 50 is a percentage under style 5 but a pattern
    // number under style 0. Taking one alone would pair it with the old other half.
    if (attrHas(&a, AW_fillIndex) && attrHas(&a, AW_fillStyle)) {
        s->bgFillIndex = a.fillIndex;
        s->bgFillStyle = a.fillStyle;
    }
    if (attrHas(&a, AW_fillFg)) s->color05 = a.fillFg;
    if (attrHas(&a, AW_fillBg)) s->color10 = a.fillBg;
}

void refresh(GFX* gfx, bool clear) {
    loadColormapIntoRibbon(gfx);
    // The palette steps need a shell. While pixels are edited everything here still runs except
    // the redraw of the picture.
    if (gfx->shell) {
        if (clear) clearPalette(gfx->shell);
        setPalette(gfx, 0);
    }
    terminateTextEdit(gfx);
    if (!pixelEditing(gfx)) rePicture(gfx, 1, &gfx->clipRect);
}

// A page's scheme := src, the page holding its own copy of the custom colour list.
void storeScheme(GFX* gfx, ColorScheme* dst, const ColorScheme& src) {
    // Kept before the overwrite below, which would lose the only pointer to the page's old list.
    int32_t* old = dst->customColors;
    ColorScheme copy = src;
    geCopySchemeCustom(gfx, &src, &copy);
    *dst = copy;
    // If the page shared its list with src, freeing it would leave src pointing at released
    // memory.
    if (old != src.customColors) gfree(gfx, old);
}

DataPtr describe(GFX* gfx, const page& pg) {
    Attr a;
    std::memset(&a, 0, sizeof a);
    // The reverse of takeFill: the words are marked as present by hand, since their values come
    // from the scheme and not from an array. The result has the shape [fill, noBackground] that
    // the setters take as their first argument.
    for (int w : {AW_fillIndex, AW_fillStyle, AW_fillFg, AW_fillBg}) attrSetBit(&a, w);
    a.fillIndex = pg.scheme.bgFillIndex;
    a.fillStyle = pg.scheme.bgFillStyle;
    a.fillFg = pg.scheme.color05;
    a.fillBg = pg.scheme.color10;
    DataPtr fill = nullptr;
    createORNFillAttribute(gfx, &a, &fill, 0);
    GrResult r;
    r.addData(fill).addBool(pg.flags & PAGE_NO_BACKGROUND);
    return r.take();
}

}  // namespace

char* grSetDisplaySlideBg(GFX* gfx, DataPtr arg, DataPtr*) {
    DataPtr bg = backgroundArg(arg);
    page* pg = currentPage(gfx);
    if (!bg || !pg) return nullptr;
    // Words the fill leaves out keep the value the page's scheme already has.
    takeFill(gfx, grArg(bg, 0), &pg->scheme);
    // From here on grGetDisplaySlideBg describes this page and not the master, until a change of
    // the master's background clears the flag again.
    pg->flags |= PAGE_OWN_BACKGROUND;
    // The second element is optional: absent it leaves the flag alone, 0 clears it, any other
    // number sets it.
    if (DataPtr none = grArg(bg, 1)) setBit(pg, PAGE_NO_BACKGROUND, grIntOf(none, 0) != 0);
    refresh(gfx, false);
    return nullptr;
}

char* grGetDisplaySlideBg(GFX* gfx, DataPtr, DataPtr* result) {
    page* pg = currentPage(gfx);
    // The page answers for itself if it has its own background or there is no template; otherwise
    // the master does, even when no page is current. With neither, the result is not written.
    const page* from = pg && ((pg->flags & PAGE_OWN_BACKGROUND) || !gfx->tmpl) ? pg
                       : gfx->tmpl                                             ? &gfx->tmpl->slideMaster
                                                                               : nullptr;
    if (from) *result = describe(gfx, *from);
    return nullptr;
}

char* grSetDisplayTemplateBg(GFX* gfx, DataPtr arg, DataPtr*) {
    Template* tm = gfx->tmpl;
    DataPtr bg = backgroundArg(arg);
    if (!tm || !bg) return nullptr;
    page& master = tm->slideMaster;
    takeFill(gfx, grArg(bg, 0), &master.scheme);
    // The slides are touched only when the second element is given; a fill alone changes just the
    // master.
    if (DataPtr none = grArg(bg, 1)) {
        const bool off = grIntOf(none, 0) != 0;
        setBit(&master, PAGE_NO_BACKGROUND, off);
        // Every slide takes the master's background and scheme again.
        for (int i = 0; gfx->pages && i < gfx->pageCount; ++i) {
            page& pg = gfx->pages[i];
            setBit(&pg, PAGE_NO_BACKGROUND, off);
            pg.flags &= ~PAGE_OWN_BACKGROUND;
            // Goes through storeScheme because a plain assignment would make every page share the
            // master's custom colour list.
            storeScheme(gfx, &pg.scheme, master.scheme);
        }
    }
    master.flags |= PAGE_OWN_BACKGROUND;
    refresh(gfx, true);
    return nullptr;
}

char* grGetDisplayTemplateBg(GFX* gfx, DataPtr, DataPtr* result) {
    if (gfx->tmpl)
        *result = describe(gfx, gfx->tmpl->slideMaster);
    else
        *result = KvMakeArray(2);
    return nullptr;
}

char* grSetDisplaySlideObjs(GFX* gfx, DataPtr arg, DataPtr*) {
    page* pg = currentPage(gfx);
    DataPtr show = grArg(arg, 0);
    if (!pg || !show) return nullptr;
    // Any nonzero number shows the objects. No colour changes, so a redraw is enough and the
    // palette is left alone.
    setBit(pg, PAGE_MASTER_SHOWN, grIntOf(show, 0) != 0);
    if (!pixelEditing(gfx)) drawScreen(gfx);
    return nullptr;
}

char* grGetDisplaySlideObjs(GFX* gfx, DataPtr, DataPtr* result) {
    if (page* pg = currentPage(gfx)) *result = GrResult().addBool(pg->flags & PAGE_MASTER_SHOWN).take();
    return nullptr;
}

char* grSetDisplayTemplateObjs(GFX* gfx, DataPtr arg, DataPtr*) {
    DataPtr show = grArg(arg, 0);
    if (!gfx->tmpl || !show) return nullptr;
    const bool on = grIntOf(show, 0) != 0;
    setBit(&gfx->tmpl->slideMaster, PAGE_MASTER_SHOWN, on);
    // Overwrites whatever grSetDisplaySlideObjs chose per slide: with three slides and the second
    // one hidden, a 1 here shows the objects on all three.
    for (int i = 0; gfx->pages && i < gfx->pageCount; ++i) setBit(&gfx->pages[i], PAGE_MASTER_SHOWN, on);
    if (!pixelEditing(gfx)) drawScreen(gfx);
    return nullptr;
}

char* grGetDisplayTemplateObjs(GFX* gfx, DataPtr, DataPtr* result) {
    if (gfx->tmpl)
        *result = GrResult().addBool(gfx->tmpl->slideMaster.flags & PAGE_MASTER_SHOWN).take();
    else
        *result = KvMakeArray(1);
    return nullptr;
}
