/*
 * Checks how lerp matches points, spaces its steps, orders the group and refuses bad input. The
 * fixture puts marked polylines on the page, runs lerp and reads the blend back from the last
 * entry of the page's list. Tests that run several blends set the list's count to zero in between,
 * so that each starts from an empty page.
 */
#include <gtest/gtest.h>

#include <vector>

#include "edit/drag_testing.h"

namespace {

class Blend : public GestureDoc {
protected:
    // A polyline of n points; point i at (x(i), 0).
    thing* poly(int n, int (*x)(int)) {
        thing* t = makeThing(gfx, POLY, nullptr);
        t->paths = static_cast<Path*>(gloc(gfx, sizeof(Path)));
        t->npaths = 1;
        // With n of 0 the path keeps a null point array, which lerp counts as a shape without
        // points.
        t->paths[0] = Path{n, 0, n ? static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * n)) : nullptr, nullptr};
        for (int i = 0; i < n; ++i) t->paths[0].pts[i] = GPoint{x(i), 0};
        // The shape must be on the page and marked beforehand, because lerp looks it up in the
        // list and then switches its mark off.
        return marked(add(t));
    }
    // The last entry may be an ordinary shape when lerp refused, so callers check the type before
    // reading group data.
    thing* group() {
        GroupData* r = rootData();
        return r->nitems ? r->items[r->nitems - 1] : nullptr;
    }
    // With one step halfway, 0 points on one side and Q's point k at 1000 k on the other, the
    // blend's point i lies at 500 times the Q point matched to slot i.
    std::vector<int> slots(int n, int m) {
        thing* p = poly(n, [](int) { return 0; });
        thing* q = poly(m, [](int k) { return 1000 * k; });
        lerp(gfx, 1, p, q);
        std::vector<int> out;
        thing* g = group();
        // An empty result makes the caller's comparison fail instead of reading a group that was
        // not built.
        if (!g || g->type != GROUP) return out;
        const Path& b = tData<GroupData>(g)->items[1]->paths[0];
        for (int i = 0; i < b.npts; ++i) out.push_back(b.pts[i].x / 500);
        return out;
    }
};

TEST_F(Blend, PointsAreSpreadOverTheSlots) {
    EXPECT_EQ(slots(12, 4), (std::vector<int>{0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3}));
    rootData()->nitems = 0;
    // The ratio is 2.5 and the fraction left over is carried on, so the points take 2, 3, 2 and 3
    // slots.
    EXPECT_EQ(slots(10, 4), (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 3, 3, 3}));
    rootData()->nitems = 0;
    // 1, 1, 2, 1, 1, 1 slots, and the eighth takes the last point.
    EXPECT_EQ(slots(8, 6), (std::vector<int>{0, 1, 2, 2, 3, 4, 5, 5}));
}

TEST_F(Blend, StepsLieOnTheLinesBetweenEqualShapes) {
    thing* a = poly(5, [](int i) { return 100 * i; });
    // The odd offset gives fractions: for point 0 the steps fall at 250.25, 500.5 and 750.75 and
    // are cut to 250, 500 and 750, where rounding would give 751 for the last.
    thing* b = poly(5, [](int i) { return 100 * i + 1001; });
    const int before = rootData()->nitems;
    lerp(gfx, 3, a, b);
    // Two shapes leave the list and one group enters it.
    EXPECT_EQ(rootData()->nitems, before - 1);
    thing* g = group();
    ASSERT_EQ(g->type, GROUP);
    ASSERT_EQ(tData<GroupData>(g)->nitems, 5);
    // With equal point counts the first argument stays first.
    EXPECT_EQ(tData<GroupData>(g)->items[0], a);
    EXPECT_EQ(tData<GroupData>(g)->items[4], b);
    EXPECT_EQ(tData<GroupData>(g)->reserved, 0);
    for (int j = 1; j <= 3; ++j) {
        const Path& p = tData<GroupData>(g)->items[j]->paths[0];
        ASSERT_EQ(p.npts, 5);
        EXPECT_EQ(p.nctl, 0);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(p.pts[i].x, static_cast<int>((1 - j / 4.0) * (100 * i) + j / 4.0 * (100 * i + 1001)));
    }
    EXPECT_TRUE(g->flags & MARKED);
    EXPECT_FALSE(a->flags & MARKED);
    EXPECT_EQ(gfx->markCount, 1);
}

TEST_F(Blend, TheShapeWithMorePointsComesFirstAndLendsItsAttributes) {
    thing* a = poly(3, [](int i) { return i; });
    thing* b = poly(6, [](int i) { return i; });
    b->attr.mask0 |= A0_LINE_WEIGHT;
    b->attr.lineWeight = 77;
    lerp(gfx, 2, a, b);
    thing* g = group();
    ASSERT_EQ(g->type, GROUP);
    EXPECT_EQ(tData<GroupData>(g)->items[0], b);
    EXPECT_EQ(tData<GroupData>(g)->items[3], a);
    EXPECT_EQ(tData<GroupData>(g)->items[1]->attr.lineWeight, 77);
    EXPECT_NE(tData<GroupData>(g)->items[1]->id, tData<GroupData>(g)->items[2]->id);

    rootData()->nitems = 0;
    thing* c = poly(2, [](int i) { return i; });
    thing* d = poly(2, [](int i) { return i; });
    // Zero steps is valid and groups just the two shapes.
    lerp(gfx, 0, c, d);
    ASSERT_EQ(group()->type, GROUP);
    EXPECT_EQ(tData<GroupData>(group())->nitems, 2);
}

TEST_F(Blend, TextBoxesImagesGroupsAndBadInputMakeNoBlend) {
    thing* a = poly(4, [](int i) { return i; });
    thing* text = marked(add(makeThing(gfx, TEXTBOX, nullptr)));
    lerp(gfx, 2, a, text);
    EXPECT_EQ(rootData()->nitems, 2);
    EXPECT_EQ(rootData()->items[0], a);

    thing* b = poly(4, [](int i) { return i; });
    // -1 is what a missing argument arrives as; 1 << 30 is far above the limit of 10000.
    for (int steps : {-1, 1 << 30}) {
        kvs::clearToolkitCalls();
        lerp(gfx, steps, a, b);
        EXPECT_EQ(rootData()->nitems, 3) << steps;
        EXPECT_FALSE(lastStatus().empty()) << steps;
    }

    // A shape without points is refused with the page as it was.
    thing* empty = poly(0, [](int i) { return i; });
    kvs::clearToolkitCalls();
    lerp(gfx, 2, a, empty);
    EXPECT_EQ(rootData()->nitems, 4);
    EXPECT_EQ(lastStatus(), "!Can't blend a shape without points.");
    // The marks go off before the points are counted, so a refusal at that stage has to put them
    // back.
    EXPECT_TRUE(a->flags & MARKED);

    // A shape that is not on the page drops nothing else.
    thing* stray = makeThing(gfx, POLY, nullptr);
    // Two points rule out the refusal for a shape without points, so the page lookup is what stops
    // this blend.
    onePath(gfx, stray, {{0, 0}, {5, 5}});
    lerp(gfx, 2, a, stray);
    EXPECT_EQ(rootData()->nitems, 4);
    EXPECT_EQ(rootData()->items[3], empty);
}

}  // namespace
