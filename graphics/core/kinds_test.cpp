#include "core/kinds.h"

#include "core/extents.h"
#include "core/object_testing.h"

namespace {

using Kinds = ObjectDoc;

// A kind whose floor filled no row (a program of the lower floors only) keeps the boxes it
// holds, as a text string does.
TEST_F(Kinds, AnEmptyRowLeavesTheBoxesAsTheyAre) {
    const GeKindRow saved = geKindRows[TEXTBOX];
    geKindRows[TEXTBOX] = GeKindRow{};
    thing* t = makeThing(gfx, TEXTBOX, nullptr);
    t->box = GRect{100, 200, 300, 400};
    t->extent = GRect{90, 190, 310, 410};
    EXPECT_EQ(calcExtents(gfx, t), 1);
    EXPECT_EQ(t->box, (GRect{100, 200, 300, 400}));
    EXPECT_EQ(t->extent, (GRect{90, 190, 310, 410}));
    geKindRows[TEXTBOX] = saved;
}

TEST_F(Kinds, CodesThatAreNoTypeHaveNoRow) {
    for (int code : {-1, 0, 14, 15, 1000}) EXPECT_EQ(geKindRow(code), nullptr) << code;
    for (int type = TEXTBOX; type <= REGION; ++type) EXPECT_EQ(geKindRow(type), &geKindRows[type]);
}

}  // namespace
