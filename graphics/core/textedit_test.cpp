/*
 * Checks the active text kept in the context, first through its setter and getter, then through
 * tIsActive. Both also cover a null context.
 */
#include "core/textedit.h"

#include "core/object_testing.h"
#include "core/things.h"

namespace {

using ActiveText = ObjectDoc;

TEST_F(ActiveText, IsSetAndReadOnTheContext) {
    EXPECT_EQ(geGetActiveText(gfx), nullptr);
    thing* box = makeThing(gfx, TEXTBOX, nullptr);
    geSetActiveText(gfx, box);
    EXPECT_EQ(geGetActiveText(gfx), box);
    geSetActiveText(gfx, nullptr);
    EXPECT_EQ(geGetActiveText(gfx), nullptr);
    EXPECT_EQ(geGetActiveText(nullptr), nullptr);
    geSetActiveText(nullptr, box);  // no context: nothing to set
}

TEST_F(ActiveText, IsFoundThroughItsPlaceholder) {
    thing* content = makeThing(gfx, TEXTBOX, nullptr);
    // The ids are set by hand and differ because tIsActive compares ids, not addresses.
    content->id = 7;
    thing* ph = makeThing(gfx, PLACEHOLDER, nullptr);
    ph->id = 8;
    static_cast<PlaceholderData*>(ph->data)->content = content;
    thing* other = makeThing(gfx, TEXTBOX, nullptr);
    other->id = 9;
    EXPECT_EQ(tIsActive(gfx, content), 0);  // no active text
    geSetActiveText(gfx, content);
    // The placeholder's own id is 8, so this match can only come from its content, whose id is 7.
    EXPECT_EQ(tIsActive(gfx, ph), 1);
    EXPECT_EQ(tIsActive(gfx, content), 1);
    EXPECT_EQ(tIsActive(gfx, other), 0);
    EXPECT_EQ(tIsActive(gfx, nullptr), 0);
    EXPECT_EQ(tIsActive(nullptr, content), 0);
}

}  // namespace
