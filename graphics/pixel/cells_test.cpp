#include "pixel/cells.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A view of 4 columns by 3 rows: a colour plane of 4 bytes a row, and a one-bit mask plane of one
// byte a row whose cells start at bit 3.
struct SmallCells {
    uint8_t pixels[12]{};
    uint8_t mask[3]{};
    PixedState px;
    SmallCells() {
        std::memset(&px, 0, sizeof px);
        px.flags = PXF_COLOR;
        px.visCols = 4;
        px.visRows = 3;
        px.pixCells[0] = pixels;
        px.pixCellBytes[0] = sizeof pixels;
        px.pixRowBytes = 4;
        px.maskCells[0] = mask;
        px.maskCellBytes[0] = sizeof mask;
        px.maskRowBytes = 1;
        px.maskBitOff = 3;
    }
};

}  // namespace

TEST(PixelCells, TheViewHoldsItsEdgeCellsAndNoCellPastThem) {
    SmallCells c;
    EXPECT_TRUE(visibleCell(&c.px, 0, 0));
    EXPECT_TRUE(visibleCell(&c.px, 3, 2));
    EXPECT_FALSE(visibleCell(&c.px, 4, 2));
    EXPECT_FALSE(visibleCell(&c.px, 3, 3));
    EXPECT_FALSE(visibleCell(&c.px, -1, 0));
    EXPECT_FALSE(visibleCell(&c.px, 0, -1));
    EXPECT_TRUE(isColor(&c.px));
    c.px.flags = 0;
    EXPECT_FALSE(isColor(&c.px));
    EXPECT_EQ(pitchX(&c.px), 1);  // an unset pitch counts as one pel
    c.px.pitchY = 7;
    EXPECT_EQ(pitchY(&c.px), 7);
}

// The flood's own lookups tested only the end of the buffer, so a column left of the view gave
// the byte before the row, before the buffer itself on row 0; every lookup now refuses it.
TEST(PixelCells, AnEdgeCellIsFoundAndACellOutsideTheBuffersIsNone) {
    SmallCells c;
    EXPECT_EQ(colorCell(&c.px, 0, 0), &c.pixels[0]);
    EXPECT_EQ(colorCell(&c.px, 3, 2), &c.pixels[11]);
    EXPECT_EQ(colorCell(&c.px, 0, 3), nullptr);
    EXPECT_EQ(colorCell(&c.px, -1, 0), nullptr);
    EXPECT_EQ(colorCell(&c.px, -1, 1), nullptr);
    EXPECT_EQ(colorCell(&c.px, 0, -1), nullptr);

    uint8_t bit = 0;
    EXPECT_EQ(bitCell(&c.px, true, 0, 0, &bit), &c.mask[0]);
    EXPECT_EQ(bit, 0x10);
    EXPECT_EQ(bitCell(&c.px, true, 4, 2, &bit), &c.mask[2]);
    EXPECT_EQ(bit, 0x01);
    bit = 0x55;
    EXPECT_EQ(bitCell(&c.px, true, 0, 3, &bit), nullptr);
    EXPECT_EQ(bitCell(&c.px, true, -1, 1, &bit), nullptr);  // bit 2 of the row: the offset, no cell
    EXPECT_EQ(bitCell(&c.px, true, 0, -1, &bit), nullptr);
    EXPECT_EQ(bit, 0x55);

    c.px.pixCells[0] = nullptr;
    EXPECT_EQ(colorCell(&c.px, 0, 0), nullptr);
    EXPECT_EQ(bitCell(&c.px, false, 0, 0, &bit), nullptr);
}
