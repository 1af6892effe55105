// Flood fill of the connected area of like cells around a cell, four- or eight-way, within the
// visible cells.
#include "pixel/pxflood.h"

#include <stdint.h>
#include <string.h>

#include "core/memory.h"
#include "pixel/pxdraw.h"
#include "pixel/pximage.h"
#include "pixel/pxpen.h"
#include "render/render.h"

namespace {

struct StackEl {
    int32_t col, row;
};

// One stack serves the process; it lives while a fill runs.
StackEl* stack = nullptr;
int nStackEls = 0;
int stackSpace = 0;

constexpr int kStackStep = 512;

bool visible(const PixedState* px, int col, int row) {
    return col >= 0 && row >= 0 && col < px->visCols && row < px->visRows;
}

uint8_t* colorCell(PixedState* px, int col, int row) {
    const int cur = px->curCells & 1;
    const int64_t at = int64_t{row} * px->pixRowBytes + col;
    if (!px->pixCells[cur] || at >= px->pixCellBytes[cur]) return nullptr;
    return px->pixCells[cur] + at;
}

uint8_t* bitCell(PixedState* px, bool maskPlane, int col, int row, uint8_t* bit) {
    const int cur = px->curCells & 1;
    uint8_t* cells = maskPlane ? px->maskCells[cur] : px->pixCells[cur];
    const int rowBytes = maskPlane ? px->maskRowBytes : px->pixRowBytes;
    const int size = maskPlane ? px->maskCellBytes[cur] : px->pixCellBytes[cur];
    const int b = col + (maskPlane ? px->maskBitOff : px->pixBitOff);
    const int64_t at = int64_t{row} * rowBytes + b / 8;
    if (!cells || b < 0 || at >= size) return nullptr;
    *bit = static_cast<uint8_t>(0x80 >> (b % 8));
    return cells + at;
}

// The cell's mask state as the fill keys it: 1 when transparent. An image without a mask
// plane is opaque everywhere.
int maskState(PixedState* px, int col, int row) {
    const ImageData* d = pxImage(px);
    if (!d || !d->mask) return 0;
    uint8_t bit = 0;
    const uint8_t* m = bitCell(px, true, col, row, &bit);
    return m && !(*m & bit) ? 1 : 0;
}

int monoBit(PixedState* px, int col, int row) {
    uint8_t bit = 0;
    const uint8_t* p = bitCell(px, false, col, row, &bit);
    return p && (*p & bit) ? 1 : 0;
}

void copyCells(uint8_t* to, const uint8_t* from, int rowBytes, int rows, int have) {
    if (!to || !from || rowBytes <= 0 || rows <= 0) return;
    const int64_t n = int64_t{rowBytes} * rows;
    memcpy(to, from, static_cast<size_t>(n < have ? n : have));
}

// Pushes the neighbours of a filled cell in their order, leaving out those the pop would drop:
// outside the visible cells or off the key (a cell off the key never comes onto it).
template <typename OnKey>
void pushNeighbours(GFX* gfx, PixedState* px, int x, int y, OnKey onKey) {
    static constexpr int kSteps[8][2] = {{-1, 0},  {1, 0}, {0, 1},  {0, -1},
                                         {-1, -1}, {1, 1}, {-1, 1}, {1, -1}};
    const int n = px->flags & PXF_FLOOD8 ? 8 : 4;
    for (int i = 0; i < n; ++i) {
        const int c = x + kSteps[i][0], r = y + kSteps[i][1];
        if (visible(px, c, r) && onKey(c, r)) px_push(gfx, px, c, r);
    }
}

}  // namespace

void px_init_stack(GFX* gfx, PixedState*) {
    gfree(gfx, stack);
    stack = static_cast<StackEl*>(gloc(gfx, kStackStep * sizeof(StackEl)));
    nStackEls = 0;
    stackSpace = stack ? kStackStep : 0;
}

int px_push(GFX* gfx, PixedState*, int col, int row) {
    if (nStackEls == stackSpace) {
        // Doubling keeps the copying linear in the number of pushes.
        const int64_t room = stackSpace < kStackStep ? kStackStep : int64_t{stackSpace} * 2;
        if (room > INT32_MAX / static_cast<int64_t>(sizeof(StackEl))) return 0;
        auto* grown = static_cast<StackEl*>(regloc(gfx, stack, static_cast<size_t>(room) * sizeof(StackEl)));
        if (!grown) return 0;
        stack = grown;
        stackSpace = static_cast<int>(room);
    }
    stack[nStackEls++] = StackEl{col, row};
    return 1;
}

int px_pop(GFX*, PixedState*, int* col, int* row) {
    if (nStackEls <= 0) return 0;
    const StackEl& e = stack[--nStackEls];
    *col = e.col;
    *row = e.row;
    return 1;
}

void px_free_stack(GFX* gfx, PixedState*) {
    if (stack) gfree(gfx, stack);
    stack = nullptr;
    nStackEls = stackSpace = 0;
}

void doFlood(GFX* gfx, PixedState* px, int col, int row, int) {
    if (!px || !visible(px, col, row)) return;
    gSetHourglass(gfx);
    if (px->flags & PXF_COLOR)
        doColorFlood(gfx, px, col, row);
    else
        doMonoFlood(gfx, px, col, row);
}

void doColorFlood(GFX* gfx, PixedState* px, int col, int row) {
    setPixedColor(gfx, px, px->fgColor);
    const uint8_t* start = colorCell(px, col, row);
    if (!start) return;
    const int s = *start, ms = maskState(px, col, row);
    const int clear = px->flags & PXF_FG_TRANSPARENT ? 1 : 0;
    if (s == px->fgColor && ms == clear) return;
    const int cur = px->curCells & 1;
    copyCells(px->cellUndoPixels, px->pixCells[cur], px->pixRowBytes, px->visRows, px->pixCellBytes[cur]);
    copyCells(px->cellUndoMask, px->maskCells[cur], px->maskRowBytes, px->visRows, px->maskCellBytes[cur]);
    px->undoKind = PX_UNDO_CELLS;
    auto onKey = [&](int c, int r) {
        const uint8_t* p = colorCell(px, c, r);
        return p && *p == s && maskState(px, c, r) == ms;
    };
    px_init_stack(gfx, px);
    px_push(gfx, px, col, row);
    px->flags |= PXF_CELLS_DIRTY;
    const int value = clear ? PX_FN_CLEAR : PX_FN_COPY;
    int x = 0, y = 0;
    while (px_pop(gfx, px, &x, &y)) {
        if (!visible(px, x, y) || !onKey(x, y)) continue;
        pxShowCell(gfx, px, x, y, value, 0);
        *colorCell(px, x, y) = static_cast<uint8_t>(px->fgColor);
        uint8_t bit = 0;
        if (uint8_t* m = bitCell(px, true, x, y, &bit))
            *m = static_cast<uint8_t>(clear ? *m & ~bit : *m | bit);
        pushNeighbours(gfx, px, x, y, onKey);
    }
    px_free_stack(gfx, px);
}

void doMonoFlood(GFX* gfx, PixedState* px, int col, int row) {
    const int cur = px->curCells & 1;
    copyCells(px->cellUndoPixels, px->pixCells[cur], px->pixRowBytes, px->visRows, px->pixCellBytes[cur]);
    px->undoKind = PX_UNDO_CELLS;
    px_init_stack(gfx, px);
    px_push(gfx, px, col, row);
    // The area is inverted.
    const int set = monoBit(px, col, row) ? 0 : 1;
    px->flags |= PXF_CELLS_DIRTY;
    auto onKey = [&](int c, int r) { return monoBit(px, c, r) != set; };
    int x = 0, y = 0;
    while (px_pop(gfx, px, &x, &y)) {
        if (!visible(px, x, y) || !onKey(x, y)) continue;
        pxShowCell(gfx, px, x, y, set ? PX_FN_COPY : PX_FN_CLEAR, 1);
        uint8_t bit = 0;
        if (uint8_t* p = bitCell(px, false, x, y, &bit))
            *p = static_cast<uint8_t>(set ? *p | bit : *p & ~bit);
        pushNeighbours(gfx, px, x, y, onKey);
    }
    px_free_stack(gfx, px);
}
