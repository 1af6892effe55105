// The build order of a slide: the list a layout makes, placeholders added, moved and
// removed, and a thing looked up in the page's list.
#include "pages/buildlist.h"

#include <vector>

#include "core/context.h"
#include "core/copy.h"
#include "core/docs_testing.h"
#include "core/groups.h"
#include "core/things.h"

namespace {

struct BuildListTest : DocFixture {
    void SetUp() override {
        DocFixture::SetUp();
        initGE(g, 1);
        pg = &g->pages[0];
    }
    page* pg = nullptr;
    // A placeholder of kind with build step s (or none), added to the page.
    thing* ph(int s, int kind = 1, bool builds = true) {
        thing* t = makeThing(g, PLACEHOLDER, &g->newAttr);
        auto* d = static_cast<PlaceholderData*>(t->data);
        d->kind = kind;
        if (s >= 0) {
            d->build = gNewBuildInfo(g);
            d->build->sequence = s;
        }
        if (builds) d->pflags |= 0x4;
        tAddToPaintList(g, t, -1, 0);
        return t;
    }
    int step(thing* t) const { return static_cast<PlaceholderData*>(t->data)->build->sequence; }
    std::vector<thing*> list() const {
        return std::vector<thing*>(pg->buildList, pg->buildList + pg->buildCount);
    }
};

}  // namespace

TEST_F(BuildListTest, LayoutPlaceholderCounts) {
    const int expect[] = {2, 2, 3, 3, 4, 4, 4, 4, 5, 0, 0};
    for (int l = 0; l <= 10; ++l) {
        pg->layout = l;
        EXPECT_EQ(grCountTemplateObjects(g, pg), expect[l]) << l;
    }
}

TEST_F(BuildListTest, GeneratingTheBuildList) {
    pg->layout = 9;
    thing* a = ph(1);
    grGenerateBuildList(g, pg);
    EXPECT_EQ(pg->buildCount, 0);
    EXPECT_EQ(pg->buildList, nullptr);

    pg->layout = 0;  // two placeholders: step 7 becomes 1
    static_cast<PlaceholderData*>(a->data)->build->sequence = 7;
    grGenerateBuildList(g, pg);
    EXPECT_EQ(step(a), 1);
    EXPECT_EQ(list(), (std::vector<thing*>{nullptr, a}));

    pg->layout = 8;  // five placeholders: step 5 is kept and the list has six entries
    static_cast<PlaceholderData*>(a->data)->build->sequence = 5;
    thing* off = ph(0, 1, false);  // takes no part in builds
    grGenerateBuildList(g, pg);
    EXPECT_EQ(step(a), 5);
    EXPECT_EQ(pg->buildCount, 6);
    EXPECT_EQ(pg->buildList[5], a);
    int index = -1;
    EXPECT_EQ(gCheckInBuildList(g, pg, off, &index), 1);  // found in the page's own list
    EXPECT_EQ(index, 1);
    EXPECT_EQ(gCheckInBuildList(g, pg, nullptr, &index), 0);
    EXPECT_EQ(index, 0);
    grClearBuildList(g, pg);
    EXPECT_EQ(pg->buildCount, 0);
    EXPECT_EQ(step(a), 5);
}

TEST_F(BuildListTest, AddingRearrangingAndDeleting) {
    pg->layout = 4;  // four placeholders
    thing* a = ph(3);
    grAddToBuildList(g, pg, a);
    EXPECT_EQ(list(), (std::vector<thing*>{nullptr, nullptr, nullptr, a}));
    thing* b = ph(2);
    grAddToBuildList(g, pg, b);
    EXPECT_EQ(list(), (std::vector<thing*>{nullptr, nullptr, b, a}));
    thing* c = ph(0);
    grAddToBuildList(g, pg, c);
    thing* d = ph(0);
    grAddToBuildList(g, pg, d);  // slot 0 taken: d takes it, c moves to the end
    EXPECT_EQ(list(), (std::vector<thing*>{d, nullptr, b, a, c}));
    EXPECT_EQ(step(c), 4);
    EXPECT_EQ(step(d), 0);

    grDeleteFromBuildList(g, pg, nullptr);
    thing* e = ph(-5);  // no build record: nothing happens
    grAddToBuildList(g, pg, e);
    EXPECT_EQ(pg->buildCount, 5);

    // Deleting slot 1 of four: slots 2 and 3 move to 1 and 2.
    grClearBuildList(g, pg);
    static_cast<PlaceholderData*>(c->data)->build->sequence = 1;
    static_cast<PlaceholderData*>(d->data)->build->sequence = 0;
    grGenerateBuildList(g, pg);
    ASSERT_EQ(list(), (std::vector<thing*>{d, c, b, a}));
    grDeleteFromBuildList(g, pg, c);
    EXPECT_EQ(list(), (std::vector<thing*>{d, b, a}));
    EXPECT_EQ(step(b), 1);
    EXPECT_EQ(step(a), 2);

    // Rearranging: a (slot 2) asks for step 0 and changes places with d.
    static_cast<PlaceholderData*>(a->data)->build->sequence = 0;
    grReArrangeBuildList(g, pg, a, 2);
    EXPECT_EQ(list(), (std::vector<thing*>{a, b, d}));
    EXPECT_EQ(step(d), 2);
    static_cast<PlaceholderData*>(b->data)->build->sequence = 9;  // past the end: the last slot
    grReArrangeBuildList(g, pg, b, 1);
    EXPECT_EQ(list(), (std::vector<thing*>{a, d, b}));
    EXPECT_EQ(step(b), 2);
    grReArrangeBuildList(g, pg, b, 77);  // a slot outside the list is left alone
    EXPECT_EQ(list(), (std::vector<thing*>{a, d, b}));
}
