/*
 * Checks, on things made by the AttrDoc fixture, that a font size or a line space derives the
 * spacings and margins that go with it, and that a whole set reaches a group and its child.
 */
#include "core/setattr.h"

#include "core/attr_testing.h"
#include "core/curattr.h"

using SetAttr = AttrDoc;

TEST_F(SetAttr, FontSizeDerivesLineSpaceAndMarginsAndAGivenLineSpaceOverridesThem) {
    struct Case {
        std::initializer_list<std::pair<int, int32_t>> words;
        int para, field, left, right, top, bottom;
    } cases[] = {
        {{{AW_fontSize, 180000}}, 250, 250, 125, 125, 250, 62},
        {{{AW_fontSize, 180000}, {AW_fieldLineSpace, 300}}, 300, 300, 150, 150, 300, 75},
        // A given paragraph line space replaces the derived one; given margins replace theirs.
        {{{AW_fontSize, 180000}, {AW_paraLineSpace, 400}, {AW_leftMargin, 7}}, 400, 250, 7, 125, 250, 62},
    };
    for (const Case& c : cases) {
        // A fresh box for each case keeps one case's words out of the next.
        thing* r = box(RECT, 0, 0, 1000, 1000);
        Attr a = request(c.words);
        setCurrentAttribute(gfx, r, &a);
        const Attr& s = r->attr;
        EXPECT_EQ(s.fontSize, 180000);
        EXPECT_EQ(s.paraLineSpace, c.para);
        EXPECT_EQ(s.fieldLineSpace, c.field);
        EXPECT_EQ(s.leftMargin, c.left);
        EXPECT_EQ(s.rightMargin, c.right);
        EXPECT_EQ(s.topMargin, c.top);
        EXPECT_EQ(s.bottomMargin, c.bottom);
    }
    EXPECT_EQ(geLineHeightOfSize(240000), 333);
    // 2147483647 * 1000 / 720000 is about 2982616.18, and adding a half before truncating still
    // leaves 2982616.
    EXPECT_EQ(geLineHeightOfSize(INT32_MAX), 2982616);  // no overflow on a huge size
}

TEST_F(SetAttr, SetAttributeOnThingCopiesTheWholeSetDown) {
    thing* child = box(RECT, 0, 0, 10, 10);
    thing* g = group({child});
    Attr a = request({{AW_fillFg, 4}});
    setAttributeOnThing(gfx, g, &a);
    // A byte comparison covers the presence words as well as the values.
    EXPECT_EQ(std::memcmp(&child->attr, &a, sizeof a), 0);
    EXPECT_EQ(std::memcmp(&g->attr, &a, sizeof a), 0);
    // A null thing is ignored.
    setAttributeOnThing(gfx, nullptr, &a);
}
