// Flood fill of the connected area of like cells around a cell, four- or eight-way, within the
// visible cells.
#include "pixel/pxflood.h"

#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <bit>
#include <initializer_list>

#include "core/memory.h"
#include "kv/messages.h"
#include "pixel/cells.h"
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
        if (visibleCell(px, c, r) && onKey(c, r)) px_push(gfx, px, c, r);
    }
}


// ---- The scanline fill --------------------------------------------------------------------
// The area is filled a row span at a time: a span is filled as soon as it is found, so that it
// no longer matches the key, and is kept on the work stack (its two ends, column and row) until
// the rows above and below it have been searched for the spans that touch it. The cells filled,
// their drawing and the undo copy are those of the cell-by-cell walk; only the order differs.

uint64_t load8(const uint8_t* p) {
    uint64_t w;
    memcpy(&w, p, 8);
    return w;
}

// Eight bytes as one word, the first byte highest: bit 63 is the leftmost cell.
uint64_t loadBits(const uint8_t* p) {
    return __builtin_bswap64(load8(p));
}

void storeBits(uint8_t* p, uint64_t w) {
    w = __builtin_bswap64(w);
    memcpy(p, &w, 8);
}

int bitAt(const uint8_t* row, int64_t b) {
    return row[b >> 3] >> (7 - (b & 7)) & 1;
}

// How many bits from bit b on (rightwards, at most n) equal want; row holds rowBytes bytes.
int64_t bitRunRight(const uint8_t* row, int64_t rowBytes, int64_t b, int64_t n, int want) {
    int64_t k = 0;
    while (k < n && ((b + k) >> 3) + 8 <= rowBytes) {
        const int64_t at = b + k;
        const uint64_t w = loadBits(row + (at >> 3)) << (at & 7);
        const int64_t room = 64 - (at & 7);
        const int64_t run = std::countl_zero(want ? ~w : w);
        if (run < room) return std::min(n, k + run);
        k += room;
    }
    for (; k < n; ++k)
        if (bitAt(row, b + k) != want) return k;
    return n;
}

// How many bits from bit b down (leftwards, at most n) equal want.
int64_t bitRunLeft(const uint8_t* row, int64_t b, int64_t n, int want) {
    int64_t k = 0;
    while (k < n && ((b - k) >> 3) >= 7) {
        const int64_t at = b - k;
        const uint64_t w = loadBits(row + (at >> 3) - 7) >> (7 - (at & 7));
        const int64_t room = 57 + (at & 7);
        const uint64_t x = want ? ~w : w;
        const int64_t run = x ? std::countr_zero(x) : 64;
        if (run < room) return std::min(n, k + run);
        k += room;
    }
    for (; k < n; ++k)
        if (bitAt(row, b - k) != want) return k;
    return n;
}

// Sets (on) or clears bits b .. b + n - 1; row holds rowBytes bytes.
void bitFill(uint8_t* row, int64_t rowBytes, int64_t b, int64_t n, bool on) {
    if (n <= 56 && (b >> 3) + 8 <= rowBytes) {
        // One word: the n bits below the top (b & 7).
        const uint64_t bits = (~uint64_t{0} << (64 - n)) >> (b & 7);
        uint8_t* p = row + (b >> 3);
        const uint64_t w = loadBits(p);
        storeBits(p, on ? w | bits : w & ~bits);
        return;
    }
    while (n > 0 && (b & 7) != 0) {
        const uint8_t bit = static_cast<uint8_t>(0x80 >> (b & 7));
        row[b >> 3] = static_cast<uint8_t>(on ? row[b >> 3] | bit : row[b >> 3] & ~bit);
        ++b, --n;
    }
    if (n >= 8) {
        memset(row + (b >> 3), on ? 0xff : 0, static_cast<size_t>(n >> 3));
        b += n & ~int64_t{7};
        n &= 7;
    }
    for (; n > 0; ++b, --n) {
        const uint8_t bit = static_cast<uint8_t>(0x80 >> (b & 7));
        row[b >> 3] = static_cast<uint8_t>(on ? row[b >> 3] | bit : row[b >> 3] & ~bit);
    }
}

constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;

// How many bytes from p[c] on (at most n) are v; p holds rowBytes bytes.
int64_t byteRunRight(const uint8_t* p, int64_t rowBytes, int64_t c, int64_t n, uint8_t v) {
    const uint64_t all = kOnes * v;
    int64_t k = 0;
    while (k < n && c + k + 8 <= rowBytes) {
        const uint64_t x = load8(p + c + k) ^ all;
        if (x) return std::min(n, k + std::countr_zero(x) / 8);  // the lowest address is the low byte
        k += 8;
    }
    while (k < n && p[c + k] == v) ++k;
    return std::min(n, k);
}

// How many bytes from p[c] down (at most n) are v.
int64_t byteRunLeft(const uint8_t* p, int64_t c, int64_t n, uint8_t v) {
    const uint64_t all = kOnes * v;
    int64_t k = 0;
    while (k < n && c - k - 7 >= 0) {
        const uint64_t x = load8(p + c - k - 7) ^ all;
        if (x) return std::min(n, k + std::countl_zero(x) / 8);
        k += 8;
    }
    while (k < n && p[c - k] == v) ++k;
    return std::min(n, k);
}

// The first of bytes p[c] .. p[c + n - 1] that is v, or -1; p holds rowBytes bytes.
int64_t byteFind(const uint8_t* p, int64_t rowBytes, int64_t c, int64_t n, uint8_t v) {
    const uint64_t all = kOnes * v;
    int64_t k = 0;
    while (k < n && c + k + 8 <= rowBytes) {
        const uint64_t x = load8(p + c + k) ^ all;
        // The lowest zero byte of x is marked exactly (borrows run only upwards).
        const uint64_t zero = (x - kOnes) & ~x & kHighs;
        if (zero) {
            const int64_t at = k + std::countr_zero(zero) / 8;
            return at < n ? c + at : -1;
        }
        k += 8;
    }
    for (; k < n; ++k)
        if (p[c + k] == v) return c + k;
    return -1;
}

// The cells of a colour image as the fill keys them: colour index s and mask state ms.
struct ColorArea {
    uint8_t* pix;
    int64_t pixRow;
    uint8_t* mask;  // the mask cells, or null: then nothing is written there
    int64_t maskRow;
    int64_t maskOff;
    bool keyMask;  // the image has a mask plane: the key includes the mask state
    uint8_t s;
    int opaque;  // the key's mask bit: 1 for ms = 0
    uint8_t fill;
    bool clear;
    // Per visible row, 1 while all its mask bits are the key's (or null): such a row is keyed by
    // its colours alone, and a fill that leaves the bits as they are need not write them.
    uint8_t* even;

    uint8_t* pixOf(int64_t r) const { return pix + r * pixRow; }
    uint8_t* maskOf(int64_t r) const { return mask + r * maskRow; }
    bool maskKeyed(int64_t r) const { return keyMask && !(even && even[r]); }
    bool match(int64_t r, int64_t c) const {
        return pixOf(r)[c] == s && (!maskKeyed(r) || bitAt(maskOf(r), c + maskOff) == opaque);
    }
    // The last matching cell of the run from the matching cell c rightwards, at most hi.
    int64_t runRight(int64_t r, int64_t c, int64_t hi) const {
        int64_t k = byteRunRight(pixOf(r), pixRow, c, hi - c + 1, s);
        if (maskKeyed(r)) k = bitRunRight(maskOf(r), maskRow, c + maskOff, k, opaque);
        return c + k - 1;
    }
    int64_t runLeft(int64_t r, int64_t c, int64_t lo) const {
        int64_t k = byteRunLeft(pixOf(r), c, c - lo + 1, s);
        if (maskKeyed(r)) k = bitRunLeft(maskOf(r), c + maskOff, k, opaque);
        return c - k + 1;
    }
    int64_t find(int64_t r, int64_t c, int64_t hi) const {
        const bool keyed = maskKeyed(r);
        while (c <= hi) {
            const int64_t x = byteFind(pixOf(r), pixRow, c, hi - c + 1, s);
            if (x < 0) return -1;
            if (!keyed || bitAt(maskOf(r), x + maskOff) == opaque) return x;
            c = x + 1;
        }
        return -1;
    }
    void fillSpan(int64_t r, int64_t a, int64_t b) const {
        uint8_t* p = pixOf(r);
        const int64_t n = b - a + 1;
        if (n < 8) {
            for (int64_t c = a; c <= b; ++c) p[c] = fill;  // short spans, the most in a busy image
        } else if (n <= 256) {
            // Words, the last one ending at b (overlapping the one before).
            const uint64_t w = kOnes * fill;
            for (int64_t k = 0; k + 8 <= n; k += 8) memcpy(p + a + k, &w, 8);
            memcpy(p + b - 7, &w, 8);
        } else {
            memset(p + a, fill, static_cast<size_t>(n));
        }
        if (!mask) return;
        const int bit = clear ? 0 : 1;
        if (even && even[r]) {
            if (bit == opaque) return;  // the bits are the fill's already
            even[r] = 0;
        }
        bitFill(maskOf(r), maskRow, a + maskOff, b - a + 1, bit != 0);
    }
};

// The cells of a mono image as the fill keys them: the start cell's bit.
struct MonoArea {
    uint8_t* pix;
    int64_t pixRow;
    int64_t off;
    int bit;

    uint8_t* rowOf(int64_t r) const { return pix + r * pixRow; }
    bool match(int64_t r, int64_t c) const { return bitAt(rowOf(r), c + off) == bit; }
    int64_t runRight(int64_t r, int64_t c, int64_t hi) const {
        return c + bitRunRight(rowOf(r), pixRow, c + off, hi - c + 1, bit) - 1;
    }
    int64_t runLeft(int64_t r, int64_t c, int64_t lo) const {
        return c - bitRunLeft(rowOf(r), c + off, c - lo + 1, bit) + 1;
    }
    int64_t find(int64_t r, int64_t c, int64_t hi) const {
        if (c > hi) return -1;
        const int64_t k = bitRunRight(rowOf(r), pixRow, c + off, hi - c + 1, !bit);
        return c + k <= hi ? c + k : -1;
    }
    void fillSpan(int64_t r, int64_t a, int64_t b) const { bitFill(rowOf(r), pixRow, a + off, b - a + 1, !bit); }
};

// Whether the current cell buffers hold every visible cell: the scanline fill reads rows
// directly. Anything else goes cell by cell, each cell checked.
bool coversVisible(const PixedState* px, bool bits, bool maskPlane) {
    const int cur = px->curCells & 1;
    const uint8_t* cells = maskPlane ? px->maskCells[cur] : px->pixCells[cur];
    const int64_t rowBytes = maskPlane ? px->maskRowBytes : px->pixRowBytes;
    const int64_t size = maskPlane ? px->maskCellBytes[cur] : px->pixCellBytes[cur];
    const int64_t off = maskPlane ? px->maskBitOff : px->pixBitOff;
    if (!cells || rowBytes <= 0 || px->visCols <= 0 || px->visRows <= 0) return false;
    const int64_t need = bits ? (off + px->visCols + 7) / 8 : px->visCols;
    return (!bits || off >= 0) && need <= rowBytes && rowBytes * px->visRows <= size;
}

// Keeps an entry on the work stack (px_push, inlined while there is room).
bool keep(GFX* gfx, PixedState* px, int col, int row);

// The fill of the area of (col, row): spans filled and drawn, their ends kept on the work stack
// until the rows above and below them have been searched for the spans that touch them.
template <typename Area>
void scanlineFill(GFX* gfx, PixedState* px, const Area& area, int col, int row, int value, int mono) {
    const bool eight = px->flags & PXF_FLOOD8;
    const int64_t lastCol = px->visCols - 1, lastRow = px->visRows - 1;
    // The cell pane is drawn only from the main task, as pxFill tests; elsewhere nothing is
    // drawn and the cells are not walked for it.
    const bool draw = gfx->shell && KvIsMain(gfx->shell);
    const int base = nStackEls;
    auto fill = [&](int64_t r, int64_t a, int64_t b) {
        area.fillSpan(r, a, b);
        if (draw)
            for (int64_t c = a; c <= b; ++c) pxShowCell(gfx, px, static_cast<int>(c), static_cast<int>(r), value, mono);
        // A span that cannot be kept is filled without its neighbours, as a cell the stack
        // cannot take is left out.
        const int at = nStackEls;
        if (!keep(gfx, px, static_cast<int>(a), static_cast<int>(b)) || !keep(gfx, px, static_cast<int>(r), 0))
            nStackEls = at;
    };
    if (!area.match(row, col)) return;
    fill(row, area.runLeft(row, col, 0), area.runRight(row, col, lastCol));
    while (nStackEls >= base + 2) {
        nStackEls -= 2;
        const int64_t a = stack[nStackEls].col, b = stack[nStackEls].row, r = stack[nStackEls + 1].col;
        const int64_t lo = eight && a > 0 ? a - 1 : a, hi = eight && b < lastCol ? b + 1 : b;
        for (const int64_t ny : {r - 1, r + 1}) {
            if (ny < 0 || ny > lastRow) continue;
            for (int64_t x = lo; x <= hi;) {
                x = area.find(ny, x, hi);
                if (x < 0) break;
                // A match after lo has a cell before it that was searched and does not match.
                const int64_t start = x == lo ? area.runLeft(ny, x, 0) : x;
                const int64_t end = area.runRight(ny, x, lastCol);
                fill(ny, start, end);
                x = end + 1;
            }
        }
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

namespace {
bool keep(GFX* gfx, PixedState* px, int col, int row) {
    if (nStackEls < stackSpace) {
        stack[nStackEls++] = StackEl{col, row};
        return true;
    }
    return px_push(gfx, px, col, row) != 0;
}
}  // namespace

void px_free_stack(GFX* gfx, PixedState*) {
    if (stack) gfree(gfx, stack);
    stack = nullptr;
    nStackEls = stackSpace = 0;
}

void doFlood(GFX* gfx, PixedState* px, int col, int row, int) {
    if (!px || !visibleCell(px, col, row)) return;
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
    const int value = clear ? PX_FN_CLEAR : PX_FN_COPY;
    const ImageData* d = pxImage(px);
    const bool keyMask = d && d->mask;
    const bool hasMask = px->maskCells[cur] != nullptr;
    if (coversVisible(px, false, false) && (!hasMask || coversVisible(px, true, true))) {
        const int opaque = ms ? 0 : 1;
        uint8_t* even = nullptr;
        if (hasMask) {
            // Without the block every row is keyed bit by bit, as well.
            even = static_cast<uint8_t*>(gloc(gfx, static_cast<size_t>(px->visRows)));
            for (int r = 0; even && r < px->visRows; ++r)
                even[r] = bitRunRight(px->maskCells[cur] + int64_t{r} * px->maskRowBytes, px->maskRowBytes,
                                      px->maskBitOff, px->visCols, opaque) == px->visCols;
        }
        const ColorArea area{px->pixCells[cur], px->pixRowBytes, px->maskCells[cur], px->maskRowBytes,
                             px->maskBitOff, keyMask && hasMask, static_cast<uint8_t>(s), opaque,
                             static_cast<uint8_t>(px->fgColor), clear != 0, even};
        px_init_stack(gfx, px);
        px->flags |= PXF_CELLS_DIRTY;
        scanlineFill(gfx, px, area, col, row, value, 0);
        px_free_stack(gfx, px);
        if (even) gfree(gfx, even);
        return;
    }
    auto onKey = [&](int c, int r) {
        const uint8_t* p = colorCell(px, c, r);
        return p && *p == s && maskState(px, c, r) == ms;
    };
    px_init_stack(gfx, px);
    px_push(gfx, px, col, row);
    px->flags |= PXF_CELLS_DIRTY;
    int x = 0, y = 0;
    while (px_pop(gfx, px, &x, &y)) {
        if (!visibleCell(px, x, y) || !onKey(x, y)) continue;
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
    // The area is inverted.
    const int set = monoBit(px, col, row) ? 0 : 1;
    px->flags |= PXF_CELLS_DIRTY;
    if (coversVisible(px, true, false)) {
        const MonoArea area{px->pixCells[cur], px->pixRowBytes, px->pixBitOff, 1 - set};
        scanlineFill(gfx, px, area, col, row, set ? PX_FN_COPY : PX_FN_CLEAR, 1);
        px_free_stack(gfx, px);
        return;
    }
    px_push(gfx, px, col, row);
    auto onKey = [&](int c, int r) { return monoBit(px, c, r) != set; };
    int x = 0, y = 0;
    while (px_pop(gfx, px, &x, &y)) {
        if (!visibleCell(px, x, y) || !onKey(x, y)) continue;
        pxShowCell(gfx, px, x, y, set ? PX_FN_COPY : PX_FN_CLEAR, 1);
        uint8_t bit = 0;
        if (uint8_t* p = bitCell(px, false, x, y, &bit))
            *p = static_cast<uint8_t>(set ? *p | bit : *p & ~bit);
        pushNeighbours(gfx, px, x, y, onKey);
    }
    px_free_stack(gfx, px);
}
