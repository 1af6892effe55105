// Path attributes for the drawing layer, and small thing services.
#include "core/pathattr.h"

#include <cstring>

#include "core/colormaps.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/status.h"

namespace {

char g_noName[1] = {0};

// A colour of map 0; an index outside the map is no colour rather than a read past its end.
CmapEntry colorOf(GFX* gfx, int index) {
    if (const CmapEntry* e = geCmapEntryAt(gfx, 0, index)) return *e;
    CmapEntry none{};
    none.transparent = 1;
    none.name = g_noName;
    return none;
}

// One fill group of the record (words 0-16 or 17-33).
struct FillWords {
    // References to the record's words, so that setFill can serve both the fill and the line group
    // although their fields have different names.
    CmapEntry& fore;
    CmapEntry& back;
    int32_t& style;
    int32_t& index;
    int32_t& gradient3;
    int32_t& height;
    int32_t& width;
    int32_t& depth;
    int32_t& gradient1;
    int32_t& gradient2;
    uint8_t*& bitmap;
    UDChar*& name;
    Cmap*& cmap;
};

// Sets the group; returns whether it is visible. gradientBit is set in flags for style 6.
bool setFill(GFX* gfx, FillWords w, int fg, int bg, int style, int index, uint32_t* flags,
             uint32_t gradientBit) {
    w.fore = colorOf(gfx, fg);
    w.back = colorOf(gfx, bg);
    // A user fill or gradient that is not in its list draws as no fill.
    if ((style == 1 && (index < 0 || index >= gfx->nfills)) ||
        (style == 6 && (index < 0 || index >= gfx->ngrads))) {
        style = 0;
        index = 0;
    }
    // Likewise a built-in pattern number outside 0..25: it names no pattern of the host's.
    if (style == 0 && (index < 0 || index > 25)) index = 0;
    w.style = style;
    // Built-in patterns are stored one lower: 0, no fill, becomes -1 and 25 becomes 24.
    // gextractAttrFromPathAttr adds the one back.
    w.index = style == 0 ? index - 1 : index;
    if (style == 6) {
        // The index was checked against the gradient count above, where a bad one turned the style
        // into 0.
        const UDGrad& g = gfx->grads[index];
        *flags |= gradientBit;
        w.gradient3 = g.param3;
        w.gradient1 = g.param1;
        w.gradient2 = g.param2;
        // The record's style now tells the gradient's kind: 0, 1 and 2 become 2, 3 and 4, others
        // 6. The bit in flags is what still says that the attribute's style was 6.
        w.style = g.kind == 0 ? 2 : g.kind == 1 ? 3 : g.kind == 2 ? 4 : 6;
    }
    // Takes the attribute's style and index, not the converted words in w. Styles other than 1 get
    // null pointers and zero sizes.
    getFillData(gfx, &w.name, &w.bitmap, &w.height, &w.width, &w.depth, &w.cmap, style, index);
    return isFilled(gfx, style, style == 0 ? index - 1 : index) != 0;
}

int findColor(GFX* gfx, const CmapEntry& e) {
    // The "no colour" stand-in matches by colour alone, so it finds the document's transparent entry.
    const char* name = e.name == g_noName ? nullptr : e.name;
    return getColormapEntry(gfx, gfx, 0, name, e.transparent, e.value, e.cyan, e.magenta, e.yellow, e.black);
}

}  // namespace

void gsetPathAttrFromAttr(GFX* gfx, const Attr* a, PathAttr* pa) {
    // The gradient words are written only for gradients, so they rely on this clearing; it must
    // precede the two setFill calls.
    std::memset(pa, 0, sizeof *pa);
    uint32_t flags = 0;
    bool fillVisible =
        setFill(gfx,
                {pa->fillFore, pa->fillBack, pa->fillStyle, pa->fillIndex, pa->fillGradient3,
                 pa->fillBitmapHeight, pa->fillBitmapWidth, pa->fillBitmapDepth, pa->fillGradient1,
                 pa->fillGradient2, pa->fillBitmap, pa->fillName, pa->fillCmap},
                a->fillFg, a->fillBg, a->fillStyle, a->fillIndex, &flags, PA_FILL_IS_GRADIENT);
    bool lineVisible = setFill(
        gfx,
        {pa->lineFore, pa->lineBack, pa->lineFillStyle, pa->lineFillIndex, pa->lineGradient3,
         pa->lineBitmapHeight, pa->lineBitmapWidth, pa->lineBitmapDepth, pa->lineGradient1, pa->lineGradient2,
         pa->lineBitmap, pa->lineName, pa->lineCmap},
        a->lineFillFg, a->lineFillBg, a->lineFillStyle, a->lineFillIndex, &flags, PA_LINE_IS_GRADIENT);
    pa->lineStyle = a->lineStyle;
    // The record gets the width at the current zoom, not the stored weight.
    pa->lineWidth = rez_line(gfx, a->lineWeight);
    pa->shadowKind = a->shadowType;
    pa->shadowColor = colorOf(gfx, a->shadowColor);
    pa->shadowX = a->shadowXOffset;
    pa->shadowY = a->shadowYOffset;
    int op = a->drawFunction;
    // Only 0, 6 and 15 pass through; another function, such as 5, becomes 3.
    pa->rasterOp = op == 0 || op == 6 || op == 15 ? op : 3;
    if (fillVisible) flags |= PA_FILL_VISIBLE;
    if (lineVisible) flags |= PA_LINE_VISIBLE;
    // A text box boundary drawn in the text erase colour uses the inks as they are.
    if (gfx->optionFlags & OF_TEXT_OUTLINE) {
        flags |= PA_RAW_COLORS;
        // Must follow the setFill calls, which write these colours with their own transparent
        // marks. The shadow colour keeps its mark.
        pa->fillFore.transparent = 0;
        pa->fillBack.transparent = 0;
        pa->lineFore.transparent = 0;
        pa->lineBack.transparent = 0;
    }
    pa->pathFlags = flags;
}

// The way back from gsetPathAttrFromAttr. Colours are looked up again by their values in map 0.
// Attributes not assigned here, such as lineWeight and drawFunction, keep what the caller put in
// them.
void gextractAttrFromPathAttr(GFX* gfx, const PathAttr* pa, Attr* a) {
    a->fillFg = findColor(gfx, pa->fillFore);
    a->fillBg = findColor(gfx, pa->fillBack);
    // A gradient's stored style holds its kind, so the flag has to be tested first to recover
    // style 6.
    a->fillStyle = (pa->pathFlags & PA_FILL_IS_GRADIENT) ? 6 : pa->fillStyle;
    // Pattern 4 was stored as 3 and comes back as 4; a stored -1 returns to 0. Other styles are
    // stored unshifted.
    a->fillIndex = pa->fillIndex + (a->fillStyle == 0 ? 1 : 0);
    a->lineFillFg = findColor(gfx, pa->lineFore);
    a->lineFillBg = findColor(gfx, pa->lineBack);
    a->lineFillStyle = (pa->pathFlags & PA_LINE_IS_GRADIENT) ? 6 : pa->lineFillStyle;
    a->lineFillIndex = pa->lineFillIndex + (a->lineFillStyle == 0 ? 1 : 0);
    a->shadowType = pa->shadowKind;
    a->shadowColor = findColor(gfx, pa->shadowColor);
    a->shadowXOffset = pa->shadowX;
    a->shadowYOffset = pa->shadowY;
    a->lineStyle = pa->lineStyle;
}

void getFillData(GFX* gfx, UDChar** name, uint8_t** bitmap, int* height, int* width, int* depth, Cmap** cmap,
                 int style, int index) {
    *name = nullptr;
    *bitmap = nullptr;
    *height = 0;
    *width = 0;
    *depth = 0;
    *cmap = nullptr;
    // Only user fills have a bitmap. The outputs are already cleared, so every other style and a
    // bad index report none.
    if (style != 1 || index < 0 || index >= gfx->nfills || !gfx->fills) return;
    // The results point into the document's fill list and are not copies; the caller must not free
    // them.
    const UDFill& f = gfx->fills[index];
    *height = f.height;
    *width = f.width;
    *bitmap = f.bitmap;
    *name = f.name;
    // A colour pattern whose map is gone is read as one bit a pixel, which reads fewer bytes.
    Cmap* m = f.cmapIndex > 0 ? geCmapAt(gfx, f.cmapIndex) : nullptr;
    *depth = m ? 8 : 1;
    *cmap = m;
}

// Expects the index already lowered by one, so style 0 with -1 is the only unfilled case.
int isFilled(GFX*, int style, int index0) {
    return style == 0 && index0 < 0 ? 0 : 1;
}

uint32_t packedCMYK(GFX* gfx, int color, int map) {
    // In the packing below the low byte is black, so 255 is full black without cyan, magenta or
    // yellow. It also stands in for a colour outside the map.
    if (gfx->optionFlags & OF_TEXT_OUTLINE) return 255;
    const CmapEntry* e = geCmapEntryAt(gfx, map, color);
    if (!e) return 255;
    // Cyan is the highest byte: 1, 2, 3, 4 pack to 0x01020304. The casts keep the shift by 24 out
    // of signed arithmetic.
    return static_cast<uint32_t>(e->cyan) << 24 | static_cast<uint32_t>(e->magenta) << 16 |
           static_cast<uint32_t>(e->yellow) << 8 | e->black;
}

int rez_line(GFX* gfx, int width) {
    // Widths 0 and 1 are the same at each zoom.
    if (width == 0 || width == 1 || gfx->zoomX == GE_ZOOM_ONE) return width;
    // Scales the part beyond the first unit: width 5 at double zoom gives 4 * 2 = 8, and width 4
    // at half zoom gives 1, as the division truncates. The product is formed in 64 bits so that it
    // cannot overflow an int.
    return static_cast<int>(static_cast<int64_t>(width - 1) * gfx->zoomX / GE_ZOOM_ONE);
}

int hiddenPart(GFX* gfx, thing* t) {
    if (!t) return 0;
    uint32_t flags = t->flags;
    thing* root = gfx->rootGroup;
    // Template text is hidden through its placeholder: the flags of the root group's placeholder
    // whose content is this thing replace the thing's own. Without such a placeholder its own
    // flags count.
    if ((t->flags & TEMPLATETEXT) && root && root->type == GROUP && root->data) {
        auto* g = static_cast<GroupData*>(root->data);
        for (int i = 0; g->items && i < g->nitems; ++i) {
            thing* e = g->items[i];
            if (e && e->type == PLACEHOLDER && e->data &&
                static_cast<PlaceholderData*>(e->data)->content == t) {
                flags = e->flags;
                break;
            }
        }
    }
    return (flags & HIDDEN) ? 1 : 0;
}

int tHidden(GFX* gfx, thing* t) {
    if (!t) return 0;
    // The thing's own state comes first; a shown thing can still be hidden by its layer.
    if (hiddenPart(gfx, t)) return 1;
    // The current page's layers decide, whatever page the thing is on.
    if (!gfx->pages || gfx->curPage < 0 || gfx->curPage >= gfx->pageCount) return 0;
    const page& p = gfx->pages[gfx->curPage];
    // A layer number the page does not have hides nothing.
    if (!p.layers || t->layer < 0 || t->layer >= p.nlayers) return 0;
    return (p.layers[t->layer].flags & LAYER_HIDDEN) ? 1 : 0;
}

// Returns the position of the name in the document's font list, adding it at the end if it is new.
// Existing positions never move, so indices handed out earlier stay valid. Null is treated as the
// empty name.
int GetFontIndex(GFX* gfx, const char* name) {
    if (!name) name = "";
    for (int i = 0; gfx->fonts && i < gfx->nfonts; ++i)
        if (gfx->fonts[i] && std::strcmp(gfx->fonts[i], name) == 0) return i;
    int n = gfx->nfonts;
    gfx->fonts = static_cast<char**>(regloc(gfx, gfx->fonts, sizeof(char*) * (n + 1)));
    size_t len = std::strlen(name) + 1;
    gfx->fonts[n] = static_cast<char*>(gloc(gfx, len));
    std::memcpy(gfx->fonts[n], name, len);
    // Counted only once the entry is filled in.
    gfx->nfonts = n + 1;
    return n;
}

thing* tGetTextTemplate(GFX* gfx, thing* t) {
    thing* root = gfx->rootGroup;
    if (!t || !(t->flags & TEMPLATETEXT) || !root || root->type != GROUP || !root->data) return nullptr;
    auto* g = static_cast<GroupData*>(root->data);
    // The thing's position from objIndex picks the root group's item with the same position; one
    // beyond the group has no template.
    int i = objIndex(gfx, t);
    return i >= 0 && i < g->nitems && g->items ? g->items[i] : nullptr;
}

// Takes over text and frees it after showing it, so it must be a block from the task's allocator,
// not a literal, and the caller must not use it afterwards.
void postSysErr(GFX* gfx, char* text) {
    textMsg(gfx, text);
    gfree(gfx, text);
}
