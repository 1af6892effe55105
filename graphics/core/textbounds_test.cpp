/*
 * Pins tIsBounded to text boxes that have paths: one without paths and a rectangle both answer 0.
 */
#include "core/textbounds.h"

#include <gtest/gtest.h>

#include "core/object_testing.h"
#include "core/things.h"

namespace {

using TextBounds = ObjectDoc;

TEST_F(TextBounds, ATextBoxWithPathsIsBounded) {
    thing* tb = makeThing(gfx, TEXTBOX, nullptr);
    EXPECT_EQ(tIsBounded(gfx, tb), 0);
    EXPECT_EQ(tIsBounded(gfx, boxThing(TEXTBOX, 0, 0, 10, 10)), 1);
    EXPECT_EQ(tIsBounded(gfx, boxThing(RECT, 0, 0, 10, 10)), 0);
}

}  // namespace
