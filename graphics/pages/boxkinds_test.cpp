#include "pages/boxkinds.h"

#include <gtest/gtest.h>

#include "core/kinds.h"

namespace {

// A kind left without a drawing or transform row would silently not be drawn or not follow a
// drag: every type but the text string (drawn by its text box) has both once the library is in.
TEST(KindRows, EveryDrawnKindHasItsDrawingAndTransform) {
    for (int type = TEXTBOX; type <= REGION; ++type) {
        const GeKindRow* row = geKindRow(type);
        ASSERT_NE(row, nullptr);
        EXPECT_NE(row->draw, nullptr) << type;
        EXPECT_EQ(row->scale != nullptr, type != TEXT) << type;
        EXPECT_EQ(row->fit != nullptr, type == TEXTBOX) << type;
    }
    EXPECT_EQ(geKindRows[TEXTBOX].draw, drawBoxText);
    EXPECT_EQ(geKindRows[INSET].draw, drawInset);
    EXPECT_EQ(geKindRows[PLACEHOLDER].draw, drawTemplate);
}

}  // namespace
