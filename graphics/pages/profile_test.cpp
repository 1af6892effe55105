/*
 * Checks how stored settings reach a drawing context, both while grMainInit makes one and when
 * GEFetchProfile re-reads a single setting by name. Settings are kept by number outside the
 * context, so a test stores its values first and then makes a context to see them. A context made
 * earlier keeps its old values until it is told to re-read.
 */
#include "core/profile.h"

#include "core/task_testing.h"

namespace {

struct Profile : TaskFixture {
    GFX* fresh() { return grMainInit(task, 0, 1); }
};

TEST_F(Profile, PickToleranceIsClampedAndDoubled) {
    // The value is doubled and then held to 3..199: 1 gives 2, raised to 3, and 100 gives 200,
    // lowered to 199. Text that is no number ends at the lower bound.
    struct {
        const char* v;
        int tol;
    } cases[] = {{"1", 3}, {"2", 4}, {"99", 198}, {"100", 199}, {"-5", 3}, {"junk", 3}};
    for (auto& c : cases) {
        kvs::setProfile(5262, c.v);
        EXPECT_EQ(fresh()->pickTolerance, c.tol) << c.v;
    }
    // Absent differs from unreadable: it gives 90 rather than 3.
    kvs::clearProfile(5262);
    EXPECT_EQ(fresh()->pickTolerance, 90);
}

TEST_F(Profile, SwitchesAtStartAreOnOnlyForMinusOne) {
    GFX* a = fresh();
    EXPECT_TRUE(a->modeFlags & MF_TOOL_PALETTE);
    EXPECT_TRUE(a->modeFlags & MF_COLOR_PALETTE);
    EXPECT_TRUE(a->modeFlags & MF_SHADOWS);
    EXPECT_FALSE(a->modeFlags & MF_RULERS);
    EXPECT_EQ(KvGEToolPalOn, 1);
    kvs::setProfile(5361, "1");  // not -1: off at start
    kvs::setProfile(5362, "-1");
    kvs::setProfile(5360, "1");
    GFX* b = fresh();
    EXPECT_FALSE(b->modeFlags & MF_COLOR_PALETTE);
    EXPECT_TRUE(b->modeFlags & MF_RULERS);
    EXPECT_FALSE(b->modeFlags & MF_TOOL_PALETTE);
    EXPECT_EQ(KvGEToolPalOn, 0);
    EXPECT_EQ(KvGEColorPalOn, 0);
    // For 5360 zero counts as on too, unlike the 1 stored above.
    for (const char* v : {"0", "-1"}) {
        kvs::setProfile(5360, v);
        EXPECT_TRUE(fresh()->modeFlags & MF_TOOL_PALETTE) << v;
    }
}

TEST_F(Profile, AutosaveIntervalInSeconds) {
    kvs::setProfile(5196, "5");
    GFX* a = fresh();
    // The setting counts minutes: 5 * 60 = 300.
    EXPECT_EQ(a->autosaveSecs, 300);
    EXPECT_TRUE(a->optionFlags & OF_AUTOSAVE);
    // Too big for 32 bits even before the factor 60; the interval must still come out positive.
    kvs::setProfile(5196, "99999999999");
    EXPECT_GT(fresh()->autosaveSecs, 0);
    kvs::clearProfile(5196);
    GFX* b = fresh();
    EXPECT_EQ(b->autosaveSecs, 0);
    EXPECT_FALSE(b->optionFlags & OF_AUTOSAVE);
}

TEST_F(Profile, PrintSetupChecksMarginsAgainstThePaper) {
    kvs::setProfile(5300, "8.5");
    // 9 is wider than the 8.5 paper, -1 is negative and 1e30 fits no int, so none of them may show
    // up as a distance; 1.25 fits and becomes 1250.
    kvs::setProfile(5304, "9");
    kvs::setProfile(5305, "-1");
    kvs::setProfile(5302, "1.25");
    kvs::setProfile(5306, "0.5");
    kvs::setProfile(5303, "1e30");
    GFX* a = fresh();
    EXPECT_EQ(a->print.paperWidth, 8500);
    EXPECT_EQ(a->print.leftMargin, 500);
    EXPECT_EQ(a->print.rightMargin, 500);
    EXPECT_EQ(a->print.topMargin, 1250);
    EXPECT_EQ(a->print.bottomMargin, 500);
    for (const HdrFtrPage& hp : a->print.hdrFtr) EXPECT_EQ(hp.hDistance, 500);
    EXPECT_EQ(a->pageOriginY, 58000 + 1250);
}

TEST_F(Profile, MainContextAsksForChangesOfItsSettings) {
    grReadProfile(fresh(), 1);
    std::vector<short> want = {5262, 5263, 5264, 5265, 5319, 5318, 5266};
    EXPECT_EQ(kvs::profileInterest(), want);
}

TEST_F(Profile, ReReadAfterAChange) {
    GFX* a = fresh();
    kvs::setProfileName(5264, "GridDotted");
    kvs::setProfileName(5265, "PixToolLock");
    kvs::setProfileName(5262, "PickTol");
    kvs::setProfile(5264, "0");
    a->modeFlags |= MF_GRID;
    ASSERT_TRUE(a->modeFlags & MF_DOTTED_GRID);
    GEFetchProfile(a, "GridDotted");
    EXPECT_FALSE(a->modeFlags & MF_DOTTED_GRID);
    kvs::setProfile(5265, "yes");
    GEFetchProfile(a, "PixToolLock");
    EXPECT_TRUE(a->optionFlags & (OF_LOCK_PIXEL_TOOL | OF_TOOL_STAYS));
    a->tool = 4;
    kvs::setProfile(5265, "0ff");
    GEFetchProfile(a, "PixToolLock");
    EXPECT_FALSE(a->optionFlags & OF_LOCK_PIXEL_TOOL);
    EXPECT_EQ(a->tool, 0);
    kvs::clearProfile(5262);
    // Re-reading an absent setting leaves 42 alone, whereas making a context would give 90.
    a->pickTolerance = 42;
    GEFetchProfile(a, "PickTol");  // absent: unchanged
    GEFetchProfile(a, "NoSuchSetting");
    GEFetchProfile(a, nullptr);
    EXPECT_EQ(a->pickTolerance, 42);
}

TEST_F(Profile, UserName) {
    kvs::setUserName("login");
    EXPECT_STREQ(GEFetchUserName(), "login");
    kvs::setProfile(5205, "Ann");
    EXPECT_STREQ(GEFetchUserName(), "Ann");
}

}  // namespace
