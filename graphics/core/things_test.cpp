/*
 * Checks how things are made and how their paths are smoothed, on the gfx of the ObjectDoc
 * fixture. The first tests build things with makeThing and look at the copied attributes and at
 * which types carry a record, asking tData for each record type in turn. The curve tests start
 * from withPath, run addCurveToThing and compare exact control points, which is possible because
 * the offsets are cut to whole numbers in a fixed way.
 */
#include "core/things.h"

#include <vector>

#include "core/object_testing.h"

namespace {

using Things = ObjectDoc;

TEST_F(Things, MakeThingCopiesTheSetAndMakesTypeData) {
    gfx->curLayer = 3;
    thing* bare = makeThing(gfx, RECT, nullptr);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->attr.mask0, 0u);
    EXPECT_EQ(bare->attr.mask1, 0u);
    EXPECT_EQ(bare->type, RECT);
    EXPECT_EQ(bare->layer, 3);
    EXPECT_EQ(bare->flags, 0u);
    EXPECT_EQ(bare->id, 0);
    ASSERT_NE(bare->data, nullptr);
    EXPECT_EQ(static_cast<RectData*>(bare->data)->shape, 0);

    // The mask bit and the value must both arrive, since a word counts as given only when its bit
    // is set.
    bare->attr.mask0 = A0_FONT_SIZE;
    bare->attr.fontSize = 240000;
    thing* copy = makeThing(gfx, ELL2, &bare->attr);  // a thing passes as its attribute set
    EXPECT_EQ(copy->attr.mask0, A0_FONT_SIZE);
    EXPECT_EQ(copy->attr.fontSize, 240000);
    EXPECT_EQ(kvs::blockCount(1) > 0, true);
    EXPECT_EQ(thingDataSize(ELL2), thingDataSize(ELL));
}

TEST_F(Things, TypesWithoutDataGetNone) {
    // The codes 0, 14 and -1 have no case in thingDataSize and must fall to its default like the
    // three named types.
    for (int type : {int{POLY}, int{STROKE}, int{REGION}, 0, 14, -1}) {
        thing* t = makeThing(gfx, type, nullptr);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->data, nullptr) << type;
    }
    // Relies on the codes from TEXTBOX to PLACEHOLDER being consecutive, with POLY and STROKE the
    // only ones among them without a record.
    for (int type = TEXTBOX; type <= PLACEHOLDER; ++type)
        if (type != POLY && type != STROKE) {
            EXPECT_NE(makeThing(gfx, type, nullptr)->data, nullptr) << type;
        }
}

// tData hands a thing's record out only for the types that carry it (ELL2 the ellipse's), so a
// caller asking for another record, or of no thing, gets none.
TEST_F(Things, TypeDataOnlyAsTheRecordOfTheThingsType) {
    // Asks for all nine records at once, so comparing the lists also catches a record handed out
    // for a wrong type.
    auto held = [](const thing* t) {
        return std::vector<bool>{tData<TextBoxData>(t) != nullptr,    tData<ImageData>(t) != nullptr,
                                 tData<TextData>(t) != nullptr,       tData<GroupData>(t) != nullptr,
                                 tData<LineData>(t) != nullptr,       tData<RectData>(t) != nullptr,
                                 tData<EllData>(t) != nullptr,        tData<InsetData>(t) != nullptr,
                                 tData<PlaceholderData>(t) != nullptr};
    };
    const struct {
        int type;
        int record;  // index in held's list, -1 for none
    } cases[] = {{TEXTBOX, 0}, {IMAGE, 1}, {TEXT, 2}, {POLY, -1}, {STROKE, -1},     {GROUP, 3},  {LINE, 4},
                 {RECT, 5},    {ELL, 6},   {ELL2, 6}, {INSET, 7}, {PLACEHOLDER, 8}, {REGION, -1}};
    for (const auto& c : cases) {
        thing* t = makeThing(gfx, c.type, nullptr);
        ASSERT_NE(t, nullptr);
        std::vector<bool> want(9, false);
        if (c.record >= 0) want[c.record] = true;
        EXPECT_EQ(held(t), want) << c.type;
    }
    EXPECT_EQ(held(nullptr), std::vector<bool>(9, false));
}

TEST_F(Things, CurveThroughThreePoints) {
    thing* t = withPath(POLY, {{0, 0}, {100, 0}, {200, 0}});
    addCurveToThing(gfx, t);
    const Path& p = t->paths[0];
    ASSERT_EQ(p.nctl, 4);
    // The middle point's offset is (0 - 200) / 5 = -40, giving 60 and 140. The ends lie three
    // fifths of the way to those: 0 + 36 and 200 - 36.
    EXPECT_EQ(p.ctl[0], (GPoint{36, 0}));
    EXPECT_EQ(p.ctl[1], (GPoint{60, 0}));
    EXPECT_EQ(p.ctl[2], (GPoint{140, 0}));
    EXPECT_EQ(p.ctl[3], (GPoint{164, 0}));
    // Smoothing again replaces the controls.
    addCurveToThing(gfx, t);
    EXPECT_EQ(t->paths[0].nctl, 4);
    removeCurveFromThing(gfx, t);
    EXPECT_EQ(t->paths[0].nctl, 0);
    EXPECT_EQ(t->paths[0].ctl, nullptr);
    removeCurveFromThing(gfx, t);  // nothing left to remove
    // Removing the curve leaves the points themselves in place.
    EXPECT_EQ(t->paths[0].npts, 3);
}

TEST_F(Things, TwoPointsStayStraight) {
    thing* t = withPath(LINE, {{0, 0}, {500, 500}});
    addCurveToThing(gfx, t);
    // Fewer than three points have no interior point to take a direction from.
    EXPECT_EQ(t->paths[0].nctl, 0);
    EXPECT_EQ(t->paths[0].ctl, nullptr);
}

TEST_F(Things, ClosedPathIsSymmetricAtTheClosingPoint) {
    thing* t = withPath(POLY, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}});
    addCurveToThing(gfx, t);
    const Path& p = t->paths[0];
    // Five points, the closing one counted, make 2 * 5 - 2 = 8 controls.
    ASSERT_EQ(p.nctl, 8);
    // d = (P1 - P3) / 5 = (200, -200)
    EXPECT_EQ(p.ctl[0], (GPoint{200, -200}));
    // The same offset with its sign turned, so both controls and the closing point lie on one
    // line.
    EXPECT_EQ(p.ctl[7], (GPoint{-200, 200}));
}

TEST_F(Things, FarPointsDoNotOverflow) {
    // In x, ctl[1] is INT32_MAX, so the first end offset is about -2.58e9, which does not fit 32
    // bits and saturates at INT32_MIN. Four points make six controls.
    thing* t =
        withPath(POLY, {{INT32_MIN, INT32_MAX}, {INT32_MAX, INT32_MIN}, {INT32_MIN, INT32_MAX}, {0, 0}});
    addCurveToThing(gfx, t);  // the sanitizers watch the arithmetic
    EXPECT_EQ(t->paths[0].nctl, 6);
}

}  // namespace
