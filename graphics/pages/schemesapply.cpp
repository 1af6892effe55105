// Colour schemes of a presentation: comparing, copying and loading schemes (recolouring the
// things that follow one is core/recolor.cpp).
#include "pages/schemesapply.h"

#include <cstdio>
#include <cstring>

#include "core/colormaps.h"
#include "core/memory.h"
#include "core/merge.h"
#include "core/ribbon.h"
#include "core/schemes.h"
#include "core/undolist.h"
#include "edit/edit.h"
#include "kv/texts.h"
#include "kv/toolkit.h"
#include "pages/pages.h"
#include "pages/templates.h"
#include "render/render.h"

int ge_compare_scheme(GFX*, const ColorScheme* a, const ColorScheme* b) {
    if (!a || !b) return 1;
    // Words 0..23 are the ten main colours less Color05 and Color10, the accents and Shadow.
    if (std::memcmp(a->slots, b->slots, sizeof a->slots) != 0) return 0;
    if (a->color05 != b->color05 || a->color10 != b->color10) return 0;
    if (a->customCount != b->customCount) return 0;
    int n = geSchemeCustomCount(a);
    if (n != geSchemeCustomCount(b)) return 0;
    if (n && std::memcmp(a->customColors, b->customColors, sizeof(int32_t) * n) != 0) return 0;
    return 1;
}

int grCopyColorScheme(GFX* source, GFX* target) {
    if (!source->tmpl) return 0;
    if (!target->tmpl) grCreateTemplate(target);
    if (!target->tmpl) return 0;
    const ColorScheme& s = source->tmpl->slideMaster.scheme;
    ColorScheme& d = target->tmpl->slideMaster.scheme;
    std::memcpy(d.slots, s.slots, sizeof d.slots);
    d.color05 = s.color05;
    d.color10 = s.color10;
    d.bgFillIndex = s.bgFillIndex;
    d.bgFillStyle = s.bgFillStyle;
    return 0;
}

int grLoadCScheme(GFX* source, GFX* target) {
    if (!source->tmpl) return 0;
    setUndo(target, 0, 1);
    // The source's colours are merged into the target's map and the scheme names the merged
    // entries: copying the maps over would recolour every thing that does not follow the
    // scheme.
    target->stateFlags |= SF_NO_DRAWING;
    if (source != target && source->cmaps && source->ncmaps > 0) mergeCmap(source, target, &source->cmaps[0]);
    target->stateFlags &= ~(SF_NO_DRAWING | SF_REDRAW_PENDING);
    if (!target->tmpl) grCreateTemplate(target);
    if (!target->tmpl) return 0;
    grCopyColorScheme(source, target);
    if (source != target) {
        ColorScheme& s = source->tmpl->slideMaster.scheme;
        ColorScheme& d = target->tmpl->slideMaster.scheme;
        const Cmap* map = source->cmaps && source->ncmaps > 0 ? &source->cmaps[0] : nullptr;
        for (int p = 0; p < SCHEME_FIRST_CUSTOM; ++p) {
            int c = geSchemeSlotColor(&s, p);
            int32_t* w = geSchemeSlotWord(&d, p);
            if (w && map && c >= 0 && c < map->count) *w = mergeColor(source, target, &map->entries[c]);
        }
    }
    loadColormapIntoRibbon(target);
    grSetTemplatePages(target, target->tmpl);
    target->tmpl->slideMaster.flags |= PAGE_OWN_SCHEME;
    if (target->shell) {
        clearPalette(target->shell);
        setPalette(target, 0);
    }
    rePicture(target, 1, &target->clipRect);
    return 0;
}
