// Operations on the whole edited image: the nearest colour of the map, the mask kept in step
// with the map, pen colours from attributes, replacing a colour, shifting and inverting the map,
// mono and colour conversion and the soften and edge filters. Each writes the cells back first,
// keeps its undo copy, changes the image and reads the cells again.
#include "pixel/pximage.h"

#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "commands/commands.h"
#include "core/colormaps.h"
#include "core/memory.h"
#include "core/ribbon.h"
#include "core/status.h"
#include "edit/edit.h"
#include "kv/imagefile.h"
#include "kv/toolkit.h"
#include "msgids.h"
#include "pixel/cells.h"
#include "pixel/pixel.h"
#include "pixel/pxtools.h"

namespace {

// The same two bits that modifyColor sets one at a time in the palette attributes. Mono images get
// both at once, because both colours are written to the image together.
constexpr uint32_t kFgBgPresent = 4 | 8;  // attribute mask 0: fill foreground, fill background
// The shift amounts' scale, as single precision holds it.
constexpr double kShiftScale = static_cast<double>(0.255f);

// Rows are padded to an even byte count: a mono row 17 pixels wide needs 3 bytes and takes 4.
int evenUp(int n) {
    return (n + 1) & ~1;
}

// Widened before multiplying, so a large image does not overflow int. A zero or negative dimension
// gives 0, which the callers turn into a 1-byte request so that a null result can only mean
// failure.
size_t planeSize(int rows, int rowBytes) {
    return rows > 0 && rowBytes > 0 ? static_cast<size_t>(rows) * static_cast<size_t>(rowBytes) : 0;
}

// Ink and black count as one darkness per channel, capped at a byte: 200 with black 100 gives 255.
int fold(int ink, int black) {
    return std::min(ink + black, 255);
}

// An index outside the map is judged by entry 0, and with an empty map nothing counts as
// transparent.
bool transparentAt(const Cmap* map, int index) {
    const CmapEntry* e = pxEntryOf(map, index);
    return e && e->transparent;
}

// The mask plane of a colour image, when it holds a bit for every pixel.
bool hasMask(const ImageData* d) {
    // Testing the row bytes as well as the pointer matters: after a conversion to mono, mask still
    // points at the parked colour pixels but maskrowbytes is 0, so they are not taken for a mask.
    return d->mask && d->maskrowbytes >= (d->width + 7) / 8;
}

// The leftmost pixel is the high bit and a set bit means opaque: x = 10 is bit 0x20 of byte 1.
void setMaskBit(uint8_t* mask, int rowBytes, int x, int y, bool opaque) {
    uint8_t& b = mask[static_cast<size_t>(y) * rowBytes + x / 8];
    const auto bit = static_cast<uint8_t>(0x80 >> (x % 8));
    b = static_cast<uint8_t>(opaque ? b | bit : b & ~bit);
}

// The black taken out of c', m', y' again: none when one of them is 0, else half the least.
void recomputeBlack(CmapEntry& e, int c, int m, int y) {
    // The black taken out is added back by fold, so the visible colour survives: 100, 60, 80 gives
    // k = 30 and inks 70, 30, 50, which fold to 100, 60, 80 again.
    const int k = (c == 0 || m == 0 || y == 0) ? 0 : std::min({c, m, y}) / 2;
    e.cyan = static_cast<uint8_t>(std::clamp(c - k, 0, 255));
    e.magenta = static_cast<uint8_t>(std::clamp(m - k, 0, 255));
    e.yellow = static_cast<uint8_t>(std::clamp(y - k, 0, 255));
    e.black = static_cast<uint8_t>(std::clamp(k, 0, 255));
}

// After a whole-image change: the screen image, the cells and the window.
void afterChange(GFX* gfx, PixedState* px, int undoKind) {
    // The caller must have written the cells back and saved the undo copy that undoKind names,
    // since inCells then reads the cells afresh from the changed image.
    PXScaleImage(gfx, px);
    locationBox(gfx, px);
    inCells(gfx, px);
    px->undoKind = undoKind;
    px->flags |= PXF_MODIFIED;
    PXdrawWindow(gfx, 0);
}

void mapChanged(GFX* gfx) {
    clearPalette(gfx->shell);
    setPalette(gfx, 0);
}

}  // namespace

// A negative index also gives entry 0. The result points into the map's own entries, so it lasts
// only as long as they do.
const CmapEntry* pxEntryOf(const Cmap* map, int index) {
    if (!map || !map->entries || map->count <= 0) return nullptr;
    return &map->entries[index >= 0 && index < map->count ? index : 0];
}

// Both sides are compared folded, so the split between ink and black does not matter: cyan 10 with
// black 20 matches an entry of cyan 30 with no black on that channel.
int find_nearest_pixel(GFX*, PixedState*, int C, int M, int Y, int K, const Cmap* map) {
    if (!map || !map->entries) return 0;
    const int c = fold(C, K), m = fold(M, K), y = fold(Y, K);
    int best = -1, bestDistance = 0;
    for (int i = 0; i < map->count; ++i) {
        const CmapEntry& e = map->entries[i];
        if (e.transparent) continue;
        const int d = abs(c - fold(e.cyan, e.black)) + abs(m - fold(e.magenta, e.black)) +
                      abs(y - fold(e.yellow, e.black));
        // The first exact match wins, whereas among inexact ones the test below lets a later entry
        // replace an earlier one at equal distance.
        if (d == 0) return i;
        if (best < 0 || d <= bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best < 0 ? 0 : best;
}

// Rebuilds every mask bit from the transparency of the entry its pixel uses, for when an entry's
// transparency has been edited. Cell edits must go out to the image first, or reading the cells
// again would lose them.
void pxupdate_for_cmap_edit(GFX* gfx, PixedState* px) {
    ImageData* d = pxImage(px);
    if (!d || !isColor(px)) return;
    locationBox(gfx, px);
    outCells(gfx, px);
    const Cmap* map = pxImageCmap(gfx, px);
    // An empty map is left out here, because transparentAt would call every pixel opaque and the
    // whole mask would be set.
    if (hasMask(d) && pxEntryOf(map, 0))
        for (int y = 0; y < d->height; ++y)
            for (int x = 0; x < d->width; ++x)
                setMaskBit(d->mask, d->maskrowbytes, x, y,
                           !transparentAt(map, d->pixels[static_cast<size_t>(y) * d->rowbytes + x]));
    px->flags |= PXF_MODIFIED;
    inCells(gfx, px);
    PXScaleImage(gfx, px);
    PXdrawWindow(gfx, 0);
}

void modifyColor(GFX* gfx, PixedState* px, int setFg, int fg, int setBg, int bg) {
    if (!px || !pxImage(px)) return;
    if (setFg) {
        px->fgColor = fg;
        px->paletteAttr.fillFg = fg;
        px->paletteAttr.mask0 |= 4;
    }
    if (setBg) {
        px->bgColor = bg;
        px->paletteAttr.fillBg = bg;
        px->paletteAttr.mask0 |= 8;
    }
    // On a colour image the two colours only affect later drawing, so the work ends here. On a
    // mono image they are attributes of the image itself, so it has to be rescaled and redrawn.
    if (isColor(px)) return;
    outCells(gfx, px);
    px->image->attr.fillFg = px->fgColor;
    px->image->attr.fillBg = px->bgColor;
    px->image->attr.mask0 |= kFgBgPresent;
    PXScaleImage(gfx, px);
    locationBox(gfx, px);
    inCells(gfx, px);
    // No undo copy was taken, so whatever the undo held before is dropped.
    px->undoKind = PX_UNDO_NONE;
    px->flags |= PXF_MODIFIED | PXF_CELLS_DIRTY;
    PXdrawWindow(gfx, 0);
}

void changeColorAtoB(GFX* gfx, PixedState* px, int a, int b) {
    ImageData* d = pxImage(px);
    if (!d) return;
    outCells(gfx, px);
    update_undo_info(gfx, px);
    // The two colours also become the current foreground and background, even on a mono image,
    // whose pixels stay as they are.
    px->fgColor = a;
    px->bgColor = b;
    if (isColor(px) && d->pixels) {
        const Cmap* map = pxImageCmap(gfx, px);
        const bool ta = transparentAt(map, a), tb = transparentAt(map, b);
        // When neither colour is transparent the mask is left alone, so a replaced pixel keeps the
        // opacity it had. Otherwise each replaced pixel takes the opacity of b.
        const bool touchMask = (ta || tb) && hasMask(d);
        for (int y = 0; y < d->height; ++y) {
            uint8_t* row = d->pixels + static_cast<size_t>(y) * d->rowbytes;
            for (int x = 0; x < d->width; ++x) {
                if (row[x] != a) continue;
                row[x] = static_cast<uint8_t>(b);
                if (touchMask) setMaskBit(d->mask, d->maskrowbytes, x, y, !tb);
            }
        }
    }
    afterChange(gfx, px, PX_UNDO_IMAGE);
}

void colorShift(GFX* gfx, PixedState* px, int s1, int s2, int s3) {
    if (!pxImage(px)) return;
    outCells(gfx, px);
    if (!isColor(px)) return;
    update_undo_info(gfx, px);
    update_undo_cmap(gfx, px);
    // Held to the range whose black a byte holds.
    const auto scaled = [](int s) { return static_cast<int>(std::clamp(s, -1000, 1000) * kShiftScale); };
    // The product is truncated toward zero, and the single-precision scale lies just under 0.255:
    // 100 gives 25, and 1000 gives 254, not 255.
    const int d1 = scaled(s1), d2 = scaled(s2), d3 = scaled(s3);
    if (Cmap* map = pxImageCmap(gfx, px))
        for (int i = 0; map->entries && i < map->count; ++i) {
            CmapEntry& e = map->entries[i];
            if (e.transparent) continue;
            // Inks are turned into light, shifted and turned back: cyan 50 with black 10 folds to
            // 60, which is 195 of red; a shift of 100 adds 25, giving 220, or 35 of cyan.
            const int r = 255 - fold(e.cyan, e.black) + d1, g = 255 - fold(e.magenta, e.black) + d2,
                      b = 255 - fold(e.yellow, e.black) + d3;
            // Too much light stops at no ink, but too little is passed on above 255: red of -254
            // becomes 509. Half of that is 254, which still fits the black byte, and
            // recomputeBlack clamps the rest.
            recomputeBlack(e, r > 255 ? 0 : 255 - r, g > 255 ? 0 : 255 - g, b > 255 ? 0 : 255 - b);
        }
    px->undoKind = PX_UNDO_CMAP;
    gePokeDialogs(gfx, POKE_COLORMAP, nullptr);
    PXScaleImage(gfx, px);
    locationBox(gfx, px);
    inCells(gfx, px);
    px->flags |= PXF_MODIFIED;
    PXdrawWindow(gfx, 0);
    mapChanged(gfx);
    loadColormapIntoRibbon(gfx);
}

// Switches the image between mono and colour in place, reusing the two planes. Going to mono, the
// mask becomes the bits; going to colour, the bits become the mask and the pixels are indexes 0
// and 1. Both undo copies are taken before a plane or the map is touched.
void ConvertImageType(GFX* gfx) {
    PixedState* px = gfx->pixed;
    ImageData* d = pxImage(px);
    if (!d) return;
    outCells(gfx, px);
    px->typeConverted = 1;
    update_undo_info(gfx, px);
    update_undo_cmap(gfx, px);
    if (isColor(px)) {
        // A colour image without a mask is opaque everywhere: its mono image is all ink.
        if (!hasMask(d)) {
            d->maskrowbytes = evenUp((d->width + 7) / 8);
            const size_t n = planeSize(d->height, d->maskrowbytes);
            auto* m = static_cast<uint8_t*>(regloc(gfx, d->mask, n ? n : 1));
            if (!m) return;
            memset(m, 0xff, n);
            d->mask = m;
        }
        // The mask becomes the mono image; the colour pixels stay parked in the mask plane's
        // place, with no row bytes, for the undo.
        d->rowbytes = d->maskrowbytes;
        // Cleared only after rowbytes has taken the value, since the plane about to become the
        // pixels has the mask's row length.
        d->maskrowbytes = 0;
        std::swap(d->pixels, d->mask);
        d->depth = 1;
        px->flags &= ~PXF_COLOR;
        // Puts back the fill style that the other branch saved when it switched to colour and set
        // the style to 0.
        px->fillStyle = px->keptFillStyle;
        if (d->cmap > 0) deleteCMap(gfx, d->cmap);
        d->cmap = 0;
        px->fgColor = 1;
        px->bgColor = 0;
        px->image->attr.fillFg = 1;
        px->image->attr.fillBg = 0;
        px->image->attr.mask0 |= kFgBgPresent;
        px->paletteAttr.fillFg = 1;
        px->paletteAttr.fillBg = 0;
    } else {
        const int monoRowBytes = d->rowbytes;
        const size_t maskBytes = planeSize(d->height, monoRowBytes);
        const int colorRowBytes = evenUp(d->width);
        const size_t pixBytes = planeSize(d->height, colorRowBytes);
        auto* mask = static_cast<uint8_t*>(regloc(gfx, d->mask, maskBytes ? maskBytes : 1));
        if (!mask) return;
        d->mask = mask;
        // The bits must be copied to the mask before the pixel plane is resized and zeroed below,
        // because the loop that sets the colour pixels reads them from there.
        if (d->pixels && maskBytes) memcpy(mask, d->pixels, maskBytes);
        auto* pixels = static_cast<uint8_t*>(regloc(gfx, d->pixels, pixBytes ? pixBytes : 1));
        if (!pixels) return;
        d->pixels = pixels;
        memset(pixels, 0, pixBytes);
        for (int y = 0; y < d->height; ++y)
            for (int x = 0; x < d->width; ++x)
                if (mask[static_cast<size_t>(y) * monoRowBytes + x / 8] & (0x80 >> (x % 8)))
                    pixels[static_cast<size_t>(y) * colorRowBytes + x] = 1;
        px->flags |= PXF_COLOR;
        px->keptFillStyle = px->fillStyle;
        px->fillStyle = 0;
        d->depth = 8;
        d->maskrowbytes = monoRowBytes;
        // The row lengths differ from here on: a mono row 9 pixels wide has 2 bytes and becomes
        // the mask row, while its colour row has 10.
        d->rowbytes = colorRowBytes;
        // The undo planes take the new sizes and contents.
        if (auto* u = static_cast<uint8_t*>(regloc(gfx, px->undoPixels, pixBytes ? pixBytes : 1))) {
            memcpy(u, pixels, pixBytes);
            px->undoPixels = u;
        }
        if (auto* u = static_cast<uint8_t*>(regloc(gfx, px->undoMask, maskBytes ? maskBytes : 1))) {
            memcpy(u, mask, maskBytes);
            px->undoMask = u;
        }
        Cmap made{0, nullptr};
        create_cmap(gfx->pid, reinterpret_cast<KvCmap*>(&made));
        d->cmap = addCmap(gfx, &made);
        if (Cmap* m = pxImageCmap(gfx, px)) copyCmap(gfx, m, &px->undoCmap);
    }
    gePokeDialogs(gfx, POKE_IMAGE_TYPE, nullptr);
    mapChanged(gfx);
    afterChange(gfx, px, PX_UNDO_TYPE);
    textMsg(gfx, nullptr);
    loadColormapIntoRibbon(gfx);
    setPaletteTool(gfx, PX_PAINT_TOOL);
}

void invertImage(GFX* gfx) {
    PixedState* px = gfx->pixed;
    ImageData* d = pxImage(px);
    if (!d) return;
    outCells(gfx, px);
    update_undo_info(gfx, px);
    update_undo_cmap(gfx, px);
    int kind = PX_UNDO_IMAGE;
    if (isColor(px)) {
        // Only the map is inverted and the pixel indexes stay, which is why the undo kind changes
        // to the map's. A mono image has its bits flipped instead.
        if (Cmap* map = pxImageCmap(gfx, px))
            for (int i = 0; map->entries && i < map->count; ++i) {
                CmapEntry& e = map->entries[i];
                if (e.transparent) continue;
                // Cyan 40, magenta 0, yellow 0, black 20 folds to 60, 20, 20 and inverts to 195,
                // 235, 235; recomputeBlack stores that as 98, 138, 138 with black 97.
                recomputeBlack(e, 255 - fold(e.cyan, e.black), 255 - fold(e.magenta, e.black),
                               255 - fold(e.yellow, e.black));
            }
        kind = PX_UNDO_CMAP;
        gePokeDialogs(gfx, POKE_COLORMAP, nullptr);
        mapChanged(gfx);
    } else if (d->pixels) {
        // Every byte, the bits past the width at the row ends included.
        const size_t n = planeSize(d->height, d->rowbytes);
        for (size_t i = 0; i < n; ++i) d->pixels[i] = static_cast<uint8_t>(~d->pixels[i]);
    }
    afterChange(gfx, px, kind);
    loadColormapIntoRibbon(gfx);
}

namespace {

// The soften (edge false) or edge filter over the planes as they were, written into copies.
void neighbourhoodFilter(GFX* gfx, PixedState* px, bool edge) {
    ImageData* d = pxImage(px);
    if (!d || !isColor(px) || !d->pixels) return;
    const int W = d->width, H = d->height;
    // The blocks need two rows and two columns.
    if (W < 2 || H < 2) return;
    outCells(gfx, px);
    update_undo_info(gfx, px);
    const Cmap* map = pxImageCmap(gfx, px);
    const size_t pixBytes = planeSize(H, d->rowbytes);
    // Results go to copies while at() keeps reading the old plane, so a pixel already filtered
    // never feeds its neighbours. The copies also carry over the pixels that the loop skips.
    std::vector<uint8_t> pixels(d->pixels, d->pixels + pixBytes);
    std::vector<uint8_t> mask;
    if (hasMask(d)) mask.assign(d->mask, d->mask + planeSize(H, d->maskrowbytes));
    const auto at = [&](int x, int y) {
        return static_cast<int>(d->pixels[static_cast<size_t>(y) * d->rowbytes + x]);
    };
    for (int y = 0; y < H; ++y) {
        const bool top = y == 0, bottom = y == H - 1;
        for (int x = 0; x < W; ++x) {
            const bool left = x == 0, right = x == W - 1;
            if ((left || right) && !top && !bottom) continue;  // the edge columns of inner rows
            // The block: columns x0..x1 of rows y0..y1, inside the image.
            const int x0 = left ? 0 : (right ? W - 2 : x - 1), x1 = left ? 1 : (right ? W - 1 : x + 1);
            const int y0 = top ? 0 : (bottom ? H - 2 : y - 1), y1 = top ? 1 : (bottom ? H - 1 : y + 1);
            // The block is 3 by 3 inside, 3 by 2 along the top and bottom rows and 2 by 2 at the
            // corners, so the divisor is 9, 6 or 4.
            const int size = (x1 - x0 + 1) * (y1 - y0 + 1);
            int index = at(x, y);
            if (edge) {
                int sum = 0;
                for (int j = y0; j <= y1; ++j)
                    for (int i = x0; i <= x1; ++i) sum += at(i, j);
                // The average is of index numbers, not colours. A flat block of index 5 sums to
                // 45, and 45 / 9 = 5, so the pixel turns to background; a 9 among eight 5s sums to
                // 49, also averages 5, and the 9 stays.
                if (index == sum / size) index = px->bgColor;
            } else {
                int C = 0, M = 0, Y = 0, K = 0;
                for (int j = y0; j <= y1; ++j)
                    for (int i = x0; i <= x1; ++i)
                        if (const CmapEntry* e = pxEntryOf(map, at(i, j))) {
                            C += e->cyan;
                            M += e->magenta;
                            Y += e->yellow;
                            K += e->black;
                        }
                // Each ink is averaged separately, then matched to an existing entry, so the map
                // never grows. Transparent entries add their inks to the sums but are not chosen
                // while the map has an opaque one.
                index = find_nearest_pixel(gfx, px, C / size, M / size, Y / size, K / size, map);
            }
            pixels[static_cast<size_t>(y) * d->rowbytes + x] = static_cast<uint8_t>(index);
            // The mask follows the index just written, so a softened pixel can turn from
            // transparent to opaque.
            if (!mask.empty()) setMaskBit(mask.data(), d->maskrowbytes, x, y, !transparentAt(map, index));
        }
    }
    memcpy(d->pixels, pixels.data(), pixBytes);
    if (!mask.empty()) memcpy(d->mask, mask.data(), mask.size());
    afterChange(gfx, px, PX_UNDO_IMAGE);
    loadColormapIntoRibbon(gfx);
}

}  // namespace

void softenImage(GFX* gfx, PixedState* px) {
    neighbourhoodFilter(gfx, px, false);
}

void PXfindEdge(GFX* gfx) {
    neighbourhoodFilter(gfx, gfx->pixed, true);
}
