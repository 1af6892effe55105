// The tool palette; the colour palette and ribbon are core/ribbon.cpp. The context keeps its
// palette words in PaletteAttr, in the order of the host's record, and hands a copy in the
// host's form to the palette window and the thin client whenever the tool, the parts or the
// selection's attributes change.
#include "edit/palette.h"

#include "core/curattr.h"
#include "core/memory.h"
#include "core/mouse.h"
#include "core/schemenames.h"
#include "edit/edit.h"
#include "kv/messages.h"
#include "render/render.h"

namespace {

constexpr uint32_t kNoToolkitPalette = 0x10000;  // window option: no palette of the toolkit

// Words 0 to 31 have their bits in mask0 and the following ones in mask1, so word 35 is bit 3 of
// mask1. word must be below 64.
bool has(const Attr* a, int word) {
    return word < 32 ? (a->mask0 >> word) & 1u : (a->mask1 >> (word - 32)) & 1u;
}

// Fill choice of a style and value; any other style leaves the word as it was.
void fillCode(GFX* gfx, int style, int value, int32_t* word) {
    switch (style) {
        case 0:
            *word = value;
            break;
        case 1:
        case 6:
            *word = 29;
            break;
        case 2:
            *word = 26;
            break;
        case 3:
            *word = 27;
            break;
        case 4:
            *word = 28;
            break;
        case 5:
            *word = ge_percent_ix(gfx, value);
            break;
        default:
            break;
    }
}

}  // namespace

int ge_percent_ix(GFX*, int value) {
    // The bounds lie halfway between steps of 125 and must stay in rising order, as the first one
    // above the value wins: 62 gives pattern 1 and 63 gives 13. Being halves, they are never equal
    // to a whole value. From 938 up the loop finds nothing and the result is 5.
    static const struct {
        double below;
        int pattern;
    } steps[] = {{62.5, 1},  {187.5, 13}, {312.5, 2}, {437.5, 11},
                 {562.5, 3}, {687.5, 22}, {812.5, 4}, {937.5, 14}};
    for (const auto& s : steps)
        if (value < s.below) return s.pattern;
    return 5;
}

// The record borrows the part names from the context, so it must not be used after paletParts has
// run again and freed them.
KvPaletteRecord gePaletteRecord(GFX* gfx) {
    const PaletteAttr& p = gfx->paletteAttr;
    KvPaletteRecord r{};
    r.scheme = p.schemeWords[PAL_SCHEME];
    r.tool = p.schemeWords[PAL_TOOL];
    // The addresses must stand in the order of the settings indexes, since the loop pairs them by
    // position: settings[2], the line width, goes to r.lineWidth. The same holds for the colours
    // below.
    int* words[PAL_SETTINGS] = {&r.fill,       &r.lineFill, &r.lineWidth, &r.lineStyle,
                                &r.startArrow, &r.endArrow, &r.lineStyle2};
    for (int i = 0; i < PAL_SETTINGS; ++i) *words[i] = p.settings[i];
    r.parts = p.paletteParts;
    int* colors[PAL_COLORS] = {&r.fillFore, &r.fillBack, &r.lineFore, &r.lineBack, &r.shadowColor};
    for (int i = 0; i < PAL_COLORS; ++i) *colors[i] = p.colors[i];
    return r;
}

void createPaletAttr(GFX* gfx, PaletteAttr* rec, const Attr* a) {
    // While pixels are edited the colours are looked up without a scheme.
    ColorScheme* scheme = (gfx->modeFlags & MF_PIXEL_EDIT) ? nullptr : getColorScheme(gfx);
    int32_t* w = rec->settings;  // words 2 to 8
    // Word 4: the line-width slot.
    if (!has(a, AW_lineWeight)) {
        w[PAL_LINE_WIDTH] = -1;
    } else {
        const int lw = a->lineWeight;
        // Slots 0 and 1 are the widths 0 and 1 themselves, 2 to 4 the context's three preset
        // widths, and 5 is any other width. With presets 28, 42 and 56, a width of 42 gives slot 3
        // and 70 gives slot 5.
        w[PAL_LINE_WIDTH] = lw == 0                    ? 0
                            : lw == 1                  ? 1
                            : lw == gfx->lineWidths[0] ? 2
                            : lw == gfx->lineWidths[1] ? 3
                            : lw == gfx->lineWidths[2] ? 4
                                                       : 5;
    }
    w[PAL_LINE_STYLE] = has(a, AW_lineStyle) ? a->lineStyle : -1;
    // A fill needs both its style and its value; with either missing, no choice is shown.
    if (has(a, AW_fillStyle) && has(a, AW_fillIndex))
        fillCode(gfx, a->fillStyle, a->fillIndex, &w[PAL_FILL]);
    else
        w[PAL_FILL] = -1;
    if (has(a, AW_lineFillStyle) && has(a, AW_lineFillIndex))
        fillCode(gfx, a->lineFillStyle, a->lineFillIndex, &w[PAL_LINE_FILL]);
    else
        w[PAL_LINE_FILL] = -1;
    w[PAL_START_ARROW] = has(a, AW_firstSymbol) ? a->firstSymbol : -1;
    w[PAL_END_ARROW] = has(a, AW_finalSymbol) ? a->finalSymbol : -1;
    w[PAL_JOIN_SYMBOL] = has(a, AW_joinSymbol) ? a->joinSymbol : -1;
    // Listed in the order of rec->colors, because the loop stores by position.
    const struct {
        int word;
        int32_t value;
    } colors[PAL_COLORS] = {{AW_fillFg, a->fillFg},
                            {AW_fillBg, a->fillBg},
                            {AW_lineFillFg, a->lineFillFg},
                            {AW_lineFillBg, a->lineFillBg},
                            {AW_shadowColor, a->shadowColor}};
    for (int i = 0; i < PAL_COLORS; ++i)
        rec->colors[i] = has(a, colors[i].word) ? getIndexFromColorIndex(gfx, scheme, colors[i].value) : -1;
}

void paletParts(GFX* gfx) {
    PaletteAttr& p = gfx->paletteAttr;
    if (p.paletteParts) {
        for (int i = 0; p.paletteParts[i]; ++i) gfree(gfx, p.paletteParts[i]);
        gfree(gfx, p.paletteParts);
        // Cleared before the new list is allocated, so that a failed allocation leaves no pointer
        // to freed names.
        p.paletteParts = nullptr;
    }
    const int n = gfx->parts && gfx->nparts > 0 ? gfx->nparts : 0;
    // One entry more than the parts, for the null that ends the list; the loop above finds the end
    // by it. Without parts the list holds just that null.
    char** names = static_cast<char**>(gloc(gfx, sizeof(char*) * (static_cast<size_t>(n) + 1)));
    if (!names) return;
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        const part& pt = gfx->parts[i];
        // The length comes from the document: a negative one, or no name, gives an empty name.
        const int len = pt.name && pt.nameLength > 0 ? pt.nameLength : 0;
        char* s = static_cast<char*>(gloc(gfx, static_cast<size_t>(len) + 1));
        // Out of memory, the list is cut short but still ended properly, with the names copied so
        // far.
        if (!s) break;
        // Keeps the low byte of each character, so 0x141 becomes 0x41, 'A'.
        for (int k = 0; k < len; ++k) s[k] = static_cast<char>(pt.name[k] & 0xff);
        s[len] = 0;
        names[kept++] = s;
    }
    names[kept] = nullptr;
    p.paletteParts = names;
}

void gSetPalette(GFX* gfx, const KvPaletteRecord* rec, int partsChanged, int toolChanged, int attrsChanged) {
    if (!(gfx->winDesc.flags & kNoToolkitPalette)) {
        TmSetPalette(gfx->shell, rec, partsChanged);
        if (getHandleType(gfx)) geSetPointerCursor(gfx);
    }
    // Outside the test above, so the thin client is told even when the window has no toolkit
    // palette.
    gJavaSetPalette(gfx, rec, partsChanged, toolChanged, attrsChanged);
}

// Mode 0 refreshes the selection's words and keeps the part names, mode 1 rebuilds the names and
// sends the other words as they stand, and other modes do both. A window that is not the main one
// does nothing at all.
void editSetPalette(GFX* gfx, int mode) {
    if (!KvIsMain(gfx->shell)) return;
    if (mode != 0) paletParts(gfx);
    if (mode == 1) {
        KvPaletteRecord r = gePaletteRecord(gfx);
        gSetPalette(gfx, &r, 1, 1, 1);
        return;
    }
    if (gfx->modeFlags & MF_PIXEL_EDIT) {
        // The pixel editor supplies the words from its own state instead of the selection's
        // attributes.
        pxPaletAttr(gfx, gfx->pixed);
    } else {
        Attr a{};
        GetAttrsForOrn(gfx, &a);
        createPaletAttr(gfx, &gfx->paletteAttr, &a);
    }
    // Taken after the words are refreshed, since the record is a copy and would otherwise carry
    // the old ones.
    KvPaletteRecord r = gePaletteRecord(gfx);
    gSetPalette(gfx, &r, mode != 0, 1, 1);
}

void setPaletteTool(GFX* gfx, int tool) {
    KvPaletteRecord host{};
    // If the host cannot give its record, the context's tool word stays unchanged too, so the two
    // do not drift apart.
    if (TmGetPalette(gfx->shell, &host) != 0) return;
    // Changes the tool alone in the host's own record, which leaves its fills, lines and colours
    // as shown.
    host.tool = tool;
    gfx->paletteAttr.schemeWords[PAL_TOOL] = tool;
    gSetPalette(gfx, &host, 0, 1, 0);
}

void getCurrentTool(GFX* gfx, int* out) {
    KvPaletteRecord host{};
    *out = TmGetPalette(gfx->shell, &host) == 0 ? host.tool : -1;
}
