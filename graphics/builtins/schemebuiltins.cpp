// The colour scheme builtins: the schemes of the current slide and of the slide master, single
// scheme colours described by colour-map index or by place among the scheme's distinct
// colours, and the count of those distinct colours.
#include <cstdio>
#include <string>

#include "builtins/handlers.h"
#include "core/args.h"
#include "core/colormaps.h"
#include "core/memory.h"
#include "core/ribbon.h"
#include "core/schemes.h"
#include "edit/edit.h"
#include "kv/data.h"
#include "kv/texts.h"
#include "kv/toolkit.h"
#include "msgids.h"
#include "pages/pages.h"
#include "pixel/pixel.h"
#include "render/render.h"

namespace {

// Words of ColorScheme::slots in the record's order.
enum {
    SLOT_COLOR03 = 4,
    SLOT_COLOR08 = 5,
    SLOT_COLOR04 = 6,
    SLOT_COLOR09 = 7,
    SLOT_SHADOW = 23,
};

// While this holds, the slides are kept in tmpl->savedPages and gfx->pages is not the slide list.
bool masterViewOpen(const GFX* gfx) {
    return gfx->tmpl && gfx->tmpl->savedPageCount > 0;
}

// Null without pages or with curPage out of range; the callers then change nothing and raise no
// error.
page* currentPage(GFX* gfx) {
    return gfx->pages && gfx->curPage >= 0 && gfx->curPage < gfx->pageCount ? &gfx->pages[gfx->curPage]
                                                                            : nullptr;
}

// New things take their colours from the scheme.
void defaultsFrom(GFX* gfx, const ColorScheme& s) {
    Attr& a = gfx->newAttr;
    a.fillFg = s.slots[SLOT_COLOR04];
    a.fillBg = s.slots[SLOT_COLOR09];
    a.lineFillFg = s.slots[SLOT_COLOR03];
    a.lineFillBg = s.slots[SLOT_COLOR08];
    a.shadowColor = s.slots[SLOT_SHADOW];
}

// The palette is reset only when there is a shell, but the ribbon and the picture are brought up
// to date either way.
void refresh(GFX* gfx) {
    loadColormapIntoRibbon(gfx);
    if (gfx->shell) {
        clearPalette(gfx->shell);
        setPalette(gfx, 0);
    }
    rePicture(gfx, 1, &gfx->clipRect);
}

// A page's scheme := src, the page holding its own copy of the custom colour list.
void storeScheme(GFX* gfx, ColorScheme* dst, const ColorScheme& src) {
    // Noted first, because the assignment to dst overwrites the only pointer to the old list.
    int32_t* old = dst->customColors;
    ColorScheme copy = src;
    // Until this call copy shares src's list; without it the page and src would both hold the same
    // memory.
    geCopySchemeCustom(gfx, &src, &copy);
    *dst = copy;
    // If the page was sharing src's list, freeing it would leave src with a dangling pointer.
    if (old != src.customColors) gfree(gfx, old);
}

// n counts from 0 but the name from 1, with two digits at least: n = 0 ends in 01, n = 11 in 12.
std::string customName(int n) {
    char buf[1100];
    std::snprintf(buf, sizeof buf, "%s%02d", XLT2("Short Custom Color Prefix", "Custom"), n + 1);
    return buf;
}

std::string catalogueText(int id) {
    char buf[1025];
    StrGet(id, buf);
    return buf;
}

// [cyan, magenta, yellow, black, transparent, value, name] of an entry.
DataPtr describe(const CmapEntry& e, const std::string& name) {
    GrResult r;
    r.add(e.cyan).add(e.magenta).add(e.yellow).add(e.black);
    r.add(e.transparent ? 1 : 0).add(static_cast<long>(e.value)).addStr(name.c_str());
    return r.take();
}

}  // namespace

// Gives the master the new scheme and then every slide a copy of it, including slides that had a
// scheme of their own. Without a template nothing happens.
char* grSetTemplateCScheme(GFX* gfx, DataPtr arg, DataPtr*) {
    Template* tm = gfx->tmpl;
    if (!tm) return nullptr;
    page& master = tm->slideMaster;
    // Kept because checkTemplateAttrs runs after the master already holds the new scheme and needs
    // the previous one as well.
    const ColorScheme old = master.scheme;
    // Starts from the present scheme, so whatever the reader leaves alone keeps its value.
    ColorScheme fresh = master.scheme;
    extractCSchemeFromORN(gfx, arg, &fresh);
    defaultsFrom(gfx, fresh);
    master.flags |= PAGE_OWN_SCHEME;
    master.scheme = fresh;
    checkTemplateAttrs(gfx, &old);
    // Picks the list that holds the slides: with the master view open and 4 pages saved, those 4
    // are changed and the pages on show are not.
    const bool saved = tm->savedPageCount > 0;
    page* pages = saved ? tm->savedPages : gfx->pages;
    const int n = saved ? tm->savedPageCount : gfx->pageCount;
    for (int i = 0; pages && i < n; ++i) {
        // Called while the page still holds its old scheme, as in grSetSlideCScheme; storeScheme
        // must stay after it.
        grApplyPageColorScheme(gfx, &master.scheme, &pages[i]);
        // The page follows the master again from here on.
        pages[i].flags &= ~PAGE_OWN_SCHEME;
        storeScheme(gfx, &pages[i].scheme, master.scheme);
    }
    grSetHdrFtrTemplateScheme(gfx, gfx->print.hdrFtr, &master.scheme);
    refresh(gfx);
    return nullptr;
}

char* grSetSlideCScheme(GFX* gfx, DataPtr arg, DataPtr* result) {
    // With the master view open there is no current slide to change, so the request goes to the
    // master and through it to all slides.
    if (masterViewOpen(gfx)) return grSetTemplateCScheme(gfx, arg, result);
    page* pg = currentPage(gfx);
    if (!pg) return nullptr;
    ColorScheme fresh = pg->scheme;
    extractCSchemeFromORN(gfx, arg, &fresh);
    defaultsFrom(gfx, fresh);
    grApplyPageColorScheme(gfx, &fresh, pg);
    pg->flags |= PAGE_OWN_SCHEME;
    // The custom list is the page's own and stays so: the reader leaves it alone.
    pg->scheme = fresh;
    refresh(gfx);
    return nullptr;
}

char* grGetSlideCScheme(GFX* gfx, DataPtr, DataPtr* result) {
    // The same choice as in grSetSlideCScheme, so what is read is what a set would change. With
    // neither a master view nor a current page, result is left as it was.
    if (masterViewOpen(gfx)) {
        *result = createCShemeForORN(gfx, &gfx->tmpl->slideMaster.scheme);
    } else if (page* pg = currentPage(gfx)) {
        *result = createCShemeForORN(gfx, &pg->scheme);
    }
    return nullptr;
}

char* grGetTemplateCScheme(GFX* gfx, DataPtr, DataPtr* result) {
    if (gfx->tmpl) *result = createCShemeForORN(gfx, &gfx->tmpl->slideMaster.scheme);
    return nullptr;
}

// The second element chooses what index means: 0 makes it a colour-map index, anything else, or no
// element, a place among the scheme's distinct colours. In the pixel editor it is ignored and
// index is looked up in the colour map.
char* grGetColorScheme(GFX* gfx, DataPtr arg, DataPtr* result) {
    if (!grArg(arg, 0)) return grTextError(gfx, "Invalid Index");
    const int index = grArgInt(arg, 0, -1);
    const int mode = grArgInt(arg, 1, 1);
    if (gfx->modeFlags & MF_PIXEL_EDIT) {
        // Stays 0, the map used for schemes below, unless the image has colour information.
        int map = 0;
        if (pxGetColinfo(gfx, gfx->pixed)) get_cmap_id(gfx, &map);
        const CmapEntry* e = geCmapEntryAt(gfx, map, index);
        if (!e) return grTextError(gfx, "Invalid Index");
        *result = describe(*e, e->name);
        return nullptr;
    }
    ColorScheme* scheme = getColorScheme(gfx);
    if (!scheme) return grTextError(gfx, "Invalid color scheme");
    // With mode 0 a colour that has a scheme or custom name is described by its own entry.
    int entry = index;
    std::string name;
    if (mode == 0) {
        if (!geCmapEntryAt(gfx, 0, index)) return grTextError(gfx, "Invalid Index");
        const int id = getSchemeNameFromColorIndex(gfx, scheme, index);
        int custom = 0;
        if (id != SCHEME_NAME_NONE) {
            name = catalogueText(id);
        } else if (getCustomSchemeFromColorIndex(gfx, scheme, index, &custom, 0)) {
            name = customName(custom);
        } else {
            name = catalogueText(SCHEME_NAME_NONE);
            // A colour outside the scheme is no error: index 7 without a name gives the values of
            // entry 0 under the text for no name.
            entry = 0;
        }
    } else {
        // color starts at -1, so a lookup that leaves it unset counts as no colour below.
        int color = -1, count = 0, isMap = 0, custom = 0;
        const int id = get_scheme_info(gfx, 0, scheme, index, &color, &count, &isMap, &custom);
        if (id == SCHEME_NAME_CUSTOM) {
            name = customName(custom);
            entry = color;
        } else if (id == SCHEME_NAME_NONE || color < 0) {
            name = catalogueText(SCHEME_NAME_NONE);
            entry = 0;
        } else {
            name = catalogueText(id);
            entry = color;
        }
    }
    // Both modes end here, and this catches an entry the map doesn't have.
    const CmapEntry* e = geCmapEntryAt(gfx, 0, entry);
    if (!e) return grTextError(gfx, "Invalid Index");
    *result = describe(*e, name);
    return nullptr;
}

char* grGetUniqueColors(GFX* gfx, DataPtr arg, DataPtr* result) {
    ColorScheme* scheme = getColorScheme(gfx);
    if (!scheme) return grTextError(gfx, "Invalid color scheme");
    // The marks and their count are written into the document's palette attributes, so this query
    // changes state; only the local count is returned.
    PaletteAttr& pa = gfx->paletteAttr;
    int count = 0;
    unique_colors_from_scheme(gfx, scheme, &pa.schemeCount, &pa.schemeMarks, &count,
                              grArgInt(arg, 0, 0) != 0 ? 1 : 0);
    *result = GrResult().add(count).take();
    return nullptr;
}
