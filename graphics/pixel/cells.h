// The pixel editor's cells: the view of the image the editor works in (the visible columns and
// rows of the current buffer pair), the lookups of one cell in the colour plane and in a one-bit
// plane, the colour test and the cell pitches. Every lookup bounds its cell the same way: a
// column or row below zero, or a byte past what the buffer was sized for, is no cell (null).
#ifndef GRAPHICS_PIXEL_CELLS_H
#define GRAPHICS_PIXEL_CELLS_H

#include <stdint.h>

#include <algorithm>

#include "core/pixedstate.h"

inline bool isColor(const PixedState* px) {
    return (px->flags & PXF_COLOR) != 0;
}

// The cell pitch in window pels, never below one.
inline int pitchX(const PixedState* px) {
    return std::max(px->pitchX, 1);
}
inline int pitchY(const PixedState* px) {
    return std::max(px->pitchY, 1);
}

// Whether the cell lies in the view: 0 <= col < visCols and 0 <= row < visRows.
inline bool visibleCell(const PixedState* px, int col, int row) {
    return col >= 0 && row >= 0 && col < px->visCols && row < px->visRows;
}

// The byte of a cell in the colour plane of the current pair, or null.
inline uint8_t* colorCell(PixedState* px, int col, int row) {
    const int cur = px->curCells & 1;
    const int64_t at = int64_t{row} * px->pixRowBytes + col;
    if (!px->pixCells[cur] || col < 0 || row < 0 || at >= px->pixCellBytes[cur]) return nullptr;
    return px->pixCells[cur] + at;
}

// The byte and bit of a cell in a one-bit plane of the current pair (mask or mono pixels), or
// null (bit then unchanged).
inline uint8_t* bitCell(PixedState* px, bool maskPlane, int col, int row, uint8_t* bit) {
    const int cur = px->curCells & 1;
    uint8_t* cells = maskPlane ? px->maskCells[cur] : px->pixCells[cur];
    const int rowBytes = maskPlane ? px->maskRowBytes : px->pixRowBytes;
    const int size = maskPlane ? px->maskCellBytes[cur] : px->pixCellBytes[cur];
    const int b = col + (maskPlane ? px->maskBitOff : px->pixBitOff);
    const int64_t at = int64_t{row} * rowBytes + b / 8;
    if (!cells || col < 0 || row < 0 || b < 0 || at >= size) return nullptr;
    *bit = static_cast<uint8_t>(0x80 >> (b % 8));
    return cells + at;
}

#endif
