#include "pixel/pxflood.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "pixel/pximage.h"
// Last: it includes Xlib.
#include "pixel/pxdraw_testing.h"

namespace {

struct PxFlood : PixelView {
    PixedState* enter(int w, int h, bool color = true, int fill = 0, int pitch = 10) {
        if (!PixelView::enter(w, h, color, fill)) return nullptr;
        atPitch(pitch);
        px->fgColor = PXT_BLACK;
        px->bgColor = PXT_WHITE;
        return px;
    }
    int cur() const { return px->curCells & 1; }
    uint8_t& pix(int c, int r) { return px->pixCells[cur()][r * px->pixRowBytes + c]; }
    bool maskBit(const uint8_t* cells, int c, int r) const {
        const int b = c + px->maskBitOff;
        return cells[r * px->maskRowBytes + b / 8] & (0x80 >> (b % 8));
    }
    void setMask(int c, int r, bool on) {
        const int b = c + px->maskBitOff;
        uint8_t& m = px->maskCells[cur()][r * px->maskRowBytes + b / 8];
        m = static_cast<uint8_t>(on ? m | (0x80 >> (b % 8)) : m & ~(0x80 >> (b % 8)));
    }
    bool bit(const uint8_t* cells, int c, int r) const {
        const int b = c + px->pixBitOff;
        return cells[r * px->pixRowBytes + b / 8] & (0x80 >> (b % 8));
    }
    void setBit(int c, int r, bool on) {
        const int b = c + px->pixBitOff;
        uint8_t& m = px->pixCells[cur()][r * px->pixRowBytes + b / 8];
        m = static_cast<uint8_t>(on ? m | (0x80 >> (b % 8)) : m & ~(0x80 >> (b % 8)));
    }
    int count(int v) {
        int n = 0;
        for (int r = 0; r < px->visRows; ++r)
            for (int c = 0; c < px->visCols; ++c) n += pix(c, r) == v;
        return n;
    }
    std::vector<uint8_t> pixBytes() const {
        const uint8_t* p = px->pixCells[cur()];
        return {p, p + px->pixRowBytes * px->visRows};
    }
    std::vector<uint8_t> maskBytes() const {
        const uint8_t* p = px->maskCells[cur()];
        return {p, p + px->maskRowBytes * px->visRows};
    }
};

// A diagonal of colour 5 fills one cell four-way and the whole line eight-way.
TEST_F(PxFlood, DiagonalFourAndEightWay) {
    ASSERT_TRUE(enter(16, 16));
    for (const auto& [eight, filled] : std::vector<std::pair<bool, int>>{{false, 1}, {true, 10}}) {
        for (int i = 0; i < 16; ++i)
            for (int j = 0; j < 16; ++j) pix(i, j) = 0;
        for (int i = 0; i < 10; ++i) pix(i, i) = 5;
        px->flags = eight ? px->flags | PXF_FLOOD8 : px->flags & ~PXF_FLOOD8;
        doFlood(g, px, 3, 3, 0);
        EXPECT_EQ(count(PXT_BLACK), filled) << eight;
        EXPECT_EQ(pix(3, 3), PXT_BLACK);
        EXPECT_EQ(px->undoKind, 1);
    }
}

// Transparent and opaque cells of one index do not join; a transparent foreground writes the
// index and clears the mask; the same fill again does nothing and takes no undo; a click outside
// the cells does nothing.
TEST_F(PxFlood, MaskStateAndRefill) {
    ASSERT_TRUE(enter(16, 16, true, 5));
    for (int r = 0; r < 16; ++r)
        for (int c = 8; c < 16; ++c) setMask(c, r, false);
    doFlood(g, px, 2, 2, 0);
    EXPECT_EQ(count(PXT_BLACK), 8 * 16);
    EXPECT_EQ(pix(8, 0), 5);

    px->fgColor = PXT_CLEAR;
    doFlood(g, px, 10, 3, 0);
    EXPECT_EQ(count(PXT_CLEAR), 8 * 16);
    EXPECT_FALSE(maskBit(px->maskCells[cur()], 10, 3));
    EXPECT_EQ(pix(2, 2), PXT_BLACK);
    // Refilling the area: its index and mask state are the foreground's.
    px->undoKind = 0;
    const auto before = pixBytes();
    kvs::clearToolkitCalls();
    doFlood(g, px, 10, 3, 0);
    EXPECT_EQ(px->undoKind, 0);
    EXPECT_EQ(pixBytes(), before);
    EXPECT_TRUE(fills().empty());
    doFlood(g, px, -1, 0, 0);
    doFlood(g, px, 0, px->visRows, 0);
    EXPECT_EQ(px->undoKind, 0);
}

// An opaque area of the transparent colour's index filled with that colour: only the mask
// changes, every cell once, and the fill then finds nothing to do.
TEST_F(PxFlood, OnlyTheMaskStateChanges) {
    ASSERT_TRUE(enter(64, 48, true, PXT_CLEAR, 2));
    px->fgColor = PXT_CLEAR;
    setMask(5, 5, false);  // one cell already transparent: not of the area
    doFlood(g, px, 0, 0, 0);
    EXPECT_EQ(px->undoKind, 1);
    for (int r = 0; r < px->visRows; ++r)
        for (int c = 0; c < px->visCols; ++c) {
            EXPECT_EQ(pix(c, r), PXT_CLEAR);
            EXPECT_FALSE(maskBit(px->maskCells[cur()], c, r)) << c << "," << r;
        }
    EXPECT_TRUE(maskBit(px->cellUndoMask, 0, 0));
    EXPECT_FALSE(maskBit(px->cellUndoMask, 5, 5));
    px->undoKind = 0;
    doFlood(g, px, 0, 0, 0);
    EXPECT_EQ(px->undoKind, 0);
}

// A mono fill inverts its area, always at least the clicked cell.
TEST_F(PxFlood, MonoInverts) {
    ASSERT_TRUE(enter(16, 16, false));
    for (int r = 0; r < 16; ++r) setBit(7, r, true);  // a wall
    doFlood(g, px, 2, 2, 0);
    for (int r = 0; r < 16; ++r) {
        for (int c = 0; c < 16; ++c) EXPECT_EQ(bit(px->pixCells[cur()], c, r), c <= 7) << c << "," << r;
    }
    doFlood(g, px, 3, 3, 0);  // the set area, wall and all, clears
    for (int c = 0; c < 16; ++c) EXPECT_FALSE(bit(px->pixCells[cur()], c, 0)) << c;
    setBit(5, 5, true);
    doFlood(g, px, 5, 5, 0);
    EXPECT_FALSE(bit(px->pixCells[cur()], 5, 5));
}

// The fill stops at the visible cells though the area goes on in the image, and an area of
// thousands of cells is filled whole.
TEST_F(PxFlood, StopsAtTheVisibleCells) {
    ASSERT_TRUE(enter(400, 300, true, 0, 2));
    ASSERT_LT(px->visCols, 400);
    ASSERT_GT(px->visCols * px->visRows, 4 * 512);
    doFlood(g, px, 0, 0, 0);
    EXPECT_EQ(count(PXT_BLACK), px->visCols * px->visRows);
    outCells(g, px);
    EXPECT_EQ(data()->pixels[px->originCol + px->visCols], 0);
    EXPECT_EQ(data()->pixels[px->originCol + px->visCols - 1], PXT_BLACK);
}

// On random images, four- and eight-way, the fill equals one written from the definition: the
// cells reached through like cells (same index and mask state, or same bit) take the fill, no
// other changes, and the undo buffers hold the cells as they were.
TEST_F(PxFlood, MatchesTheDefinition) {
    std::mt19937 rng(71);
    // The last rounds: a larger image, mostly one key, so that the rows hold long runs.
    for (int round = 0; round < 30; ++round) {
        const bool color = round % 3 != 2, eight = round % 2, large = round >= 24;
        SCOPED_TRACE(round);
        if (g->pixed) PXshutDown(g, g->pixed, 0);
        ASSERT_TRUE(large ? enter(300, 200, color, 0, 2) : enter(40, 30, color, 0, round < 12 ? 10 : 3));
        const int nc = px->visCols, nr = px->visRows;
        for (int r = 0; r < nr; ++r)
            for (int c = 0; c < nc; ++c) {
                const unsigned odd = large ? rng() % 16 : 1;  // large: one cell in 16 off the key
                if (color) {
                    pix(c, r) = static_cast<uint8_t>(odd ? rng() % 3 : 0);
                    setMask(c, r, odd ? rng() % 4 != 0 : true);
                } else {
                    setBit(c, r, odd ? rng() % 2 : 0);
                }
            }
        px->flags = eight ? px->flags | PXF_FLOOD8 : px->flags & ~PXF_FLOOD8;
        px->fgColor = static_cast<int>(rng() % 5);
        int sc = static_cast<int>(rng() % nc), sr = static_cast<int>(rng() % nr);
        if (large) {
            if (color) {
                pix(sc, sr) = 0;
                setMask(sc, sr, true);
            } else {
                setBit(sc, sr, 0);
            }
        }
        const auto pix0 = pixBytes();
        const auto mask0 = color ? maskBytes() : std::vector<uint8_t>{};
        auto key = [&](int c, int r) {
            return color ? pix0[r * px->pixRowBytes + c] * 2 + !maskBit(mask0.data(), c, r)
                         : bit(pix0.data(), c, r);
        };
        // The reference: a breadth-first walk of the area.
        std::vector<char> in(static_cast<size_t>(nc * nr), 0);
        std::vector<std::pair<int, int>> todo{{sc, sr}};
        in[sr * nc + sc] = 1;
        for (size_t i = 0; i < todo.size(); ++i) {
            const auto [c, r] = todo[i];
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) {
                    if ((dr == 0) == (dc == 0) && !(eight && dr && dc)) continue;
                    const int x = c + dc, y = r + dr;
                    if (x < 0 || y < 0 || x >= nc || y >= nr || in[y * nc + x] || key(x, y) != key(sc, sr))
                        continue;
                    in[y * nc + x] = 1;
                    todo.emplace_back(x, y);
                }
        }
        const bool clear = color && pxImageCmap(g, px)->entries[px->fgColor].transparent;
        const bool noop = color && pix0[sr * px->pixRowBytes + sc] == px->fgColor &&
                          !maskBit(mask0.data(), sc, sr) == clear;
        px->undoKind = 0;
        doFlood(g, px, sc, sr, 0);
        const int startBit = color ? 0 : bit(pix0.data(), sc, sr);
        for (int r = 0; r < nr; ++r)
            for (int c = 0; c < nc; ++c) {
                const bool filled = in[r * nc + c] && !noop;
                if (color) {
                    EXPECT_EQ(pix(c, r), filled ? px->fgColor : pix0[r * px->pixRowBytes + c])
                        << c << "," << r;
                    EXPECT_EQ(maskBit(px->maskCells[cur()], c, r),
                              filled ? !clear : maskBit(mask0.data(), c, r));
                } else {
                    EXPECT_EQ(bit(px->pixCells[cur()], c, r), filled ? !startBit : bit(pix0.data(), c, r))
                        << c << "," << r;
                }
            }
        EXPECT_EQ(px->undoKind, noop ? 0 : 1);
        if (!noop) {
            EXPECT_EQ(std::vector<uint8_t>(px->cellUndoPixels, px->cellUndoPixels + pix0.size()), pix0);
            if (color) {
                EXPECT_EQ(std::vector<uint8_t>(px->cellUndoMask, px->cellUndoMask + mask0.size()), mask0);
            }
        }
    }
}

}  // namespace
