/*
 * Runs the colour scheme builtins against the slide document that SlideDoc provides and checks
 * both what they return and what they leave in the slides, the master and the defaults for new
 * things. Each call goes through run, which gives the error text, empty on success, and leaves the
 * handler's value in result until the next call. Some tests depend on call order, because a lookup
 * by place reads the table that the preceding grGetUniqueColors built. The tests set scheme slots,
 * custom colours and page flags directly where they need a known starting state.
 */
#include <gtest/gtest.h>

#include <string>

#include "builtins/slides_testing.h"
#include "core/schemes.h"
#include "msgids.h"

namespace {

class SchemeBuiltins : public SlideDoc {
protected:
    // A title placeholder that follows the scheme, its fill present in colour fg.
    thing* title(int fg) {
        thing* t = makeThing(gfx, PLACEHOLDER, nullptr);
        static_cast<PlaceholderData*>(t->data)->kind = 1;
        t->flags |= SCHEMECOLOR;
        t->attr.fillFg = fg;
        attrSetBit(&t->attr, AW_fillFg);
        tAddToGroup(gfx, gfx->rootGroup, t, -1);
        return t;
    }
    // The name of a colour entry result.
    std::string name() { return result && KvArraySize(result) == 7 ? KvStrFromArray(result, 6) : "<none>"; }
};

TEST_F(SchemeBuiltins, SlideSchemeGivingOnlyColor01RecoloursItsThings) {
    // The fill starts as slot 0's own colour, so when that slot becomes 40 the thing has to move
    // to 40 with it.
    thing* t = title(slide().scheme.slots[0]);
    // This is a copy by value taken before the call; slots 1 to 23 and the new-thing defaults are
    // compared with it afterwards.
    ColorScheme before = slide().scheme;
    EXPECT_EQ(run(grSetSlideCScheme, arr({arr({str(colorName(40))})})), "");
    EXPECT_TRUE(slide().flags & PAGE_OWN_SCHEME);
    EXPECT_EQ(slide().scheme.slots[0], 40);
    for (int i = 1; i < 24; ++i) EXPECT_EQ(slide().scheme.slots[i], before.slots[i]) << i;
    EXPECT_EQ(t->attr.fillFg, 40);
    // New things take Color04, Color09, Color03, Color08 and Shadow.
    EXPECT_EQ(gfx->newAttr.fillFg, before.slots[6]);
    EXPECT_EQ(gfx->newAttr.fillBg, before.slots[7]);
    EXPECT_EQ(gfx->newAttr.lineFillFg, before.slots[4]);
    EXPECT_EQ(gfx->newAttr.lineFillBg, before.slots[5]);
    // If slots 4 and 5 held the same colour, the two line checks above would also pass with
    // foreground and background swapped.
    ASSERT_NE(before.slots[5], before.slots[4]);
    EXPECT_EQ(gfx->newAttr.shadowColor, before.slots[23]);
    run(grGetSlideCScheme);
    EXPECT_STREQ(KvStrFromArray(result, 0), colorName(40));
    // The slide got a scheme of its own, so the master's slot 0 must still hold 1.
    EXPECT_EQ(master().scheme.slots[0], 1);
}

TEST_F(SchemeBuiltins, TemplateSchemeRemovesEverySlidesOwn) {
    // Both slides begin with a scheme of their own, and slide 1 also has a custom colour, so the
    // template call has something to remove from each.
    for (int i = 0; i < 2; ++i) slide(i).flags |= PAGE_OWN_SCHEME;
    slide(1).scheme.customColors = static_cast<int32_t*>(gloc(gfx, sizeof(int32_t)));
    slide(1).scheme.customColors[0] = 3;
    slide(1).scheme.customCount = 1;
    EXPECT_EQ(run(grSetTemplateCScheme, arr({arr({str(colorName(45))})})), "");
    EXPECT_EQ(master().scheme.slots[0], 45);
    EXPECT_TRUE(master().flags & PAGE_OWN_SCHEME);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(slide(i).flags & PAGE_OWN_SCHEME) << i;
        // Dropping the flag is not enough: the slots stored in the slide must also equal the
        // master's.
        EXPECT_EQ(std::memcmp(slide(i).scheme.slots, master().scheme.slots, sizeof master().scheme.slots), 0);
        EXPECT_EQ(slide(i).scheme.customCount, 0);
    }
    run(grGetTemplateCScheme);
    EXPECT_STREQ(KvStrFromArray(result, 0), colorName(45));
    // The slide master's scheme is in effect while a master view is open.
    master().flags &= ~PAGE_OWN_SCHEME;
    // A saved page count above zero is what marks the master view as open; savedPages only borrows
    // slide 1's address, and both are put back at the end.
    gfx->tmpl->savedPageCount = 1;
    gfx->tmpl->savedPages = &slide(1);
    run(grSetSlideCScheme, arr({arr({str(colorName(46))})}));
    EXPECT_EQ(master().scheme.slots[0], 46);
    // Slide 0 keeps 45 from the template call, which shows that the 46 went to the master alone.
    EXPECT_EQ(slide(0).scheme.slots[0], 45);
    gfx->tmpl->savedPageCount = 0;
    gfx->tmpl->savedPages = nullptr;
}

TEST_F(SchemeBuiltins, ColorByMapIndex) {
    page& s = slide();
    s.flags |= PAGE_OWN_SCHEME;
    s.scheme.customColors = static_cast<int32_t*>(gloc(gfx, sizeof(int32_t)));
    s.scheme.customColors[0] = 47;
    s.scheme.customCount = 1;
    // The three cases are a colour found in a scheme slot, one found nowhere, and one found among
    // the custom colours.
    struct Case {
        long index;
        std::string name;
        int entry;
    } cases[] = {
        {s.scheme.slots[0], catalogue(SCHEME_NAME_FIRST), s.scheme.slots[0]},
        {5, catalogue(SCHEME_NAME_NONE), 0},  // in no slot: colour 0
        {47, "Custom01", 47},
    };
    for (const Case& c : cases) {
        // With two arguments the first is an index into the colour map, not a place in the table
        // of distinct colours.
        EXPECT_EQ(run(grGetColorScheme, ints({c.index, 0})), "");
        EXPECT_EQ(name(), c.name) << c.index;
        EXPECT_EQ(KvIntFromArray(result, 0), gfx->cmaps[0].entries[c.entry].cyan);
    }
    // Index 47 was accepted above, so 48 tests the first value past the upper limit and -1 the
    // first below zero.
    EXPECT_EQ(run(grGetColorScheme, ints({48, 0})), "Invalid Index");
    EXPECT_EQ(run(grGetColorScheme, ints({-1, 0})), "Invalid Index");
    EXPECT_EQ(run(grGetColorScheme, KvMakeArray(0)), "Invalid Index");
    EXPECT_EQ(result, nullptr);
}

TEST_F(SchemeBuiltins, ColorByPlaceAfterTheDistinctColours) {
    // Every main colour and Shadow repeats an accent (slot k takes Accent k + 1's colour), so
    // the accents-first table holds only the accents.
    ColorScheme& s = master().scheme;
    for (int slot : {0, 1, 2, 3, 5, 6, 7, 8, 10})
        *geSchemeSlotWord(&s, slot) = *geSchemeSlotWord(&s, SCHEME_FIRST_ACCENT + slot);
    // The argument 1 asks for accents first; with the repeats made above, 15 distinct colours
    // remain, at places 0 to 14.
    EXPECT_EQ(run(grGetUniqueColors, ints({1})), "");
    EXPECT_EQ(ints(), std::vector<long>{15});
    // With one argument the number is a place in the table just built, so place 2 is the third
    // accent.
    run(grGetColorScheme, ints({2}));
    EXPECT_EQ(name(), catalogue(static_cast<int>(SCHEME_NAME_FIRST) + SCHEME_FIRST_ACCENT + 2));  // Accent03
    const int accent3 = *geSchemeSlotWord(&s, SCHEME_FIRST_ACCENT + 2);
    EXPECT_EQ(KvIntFromArray(result, 0), gfx->cmaps[0].entries[accent3].cyan);
    EXPECT_EQ(KvStrFromArray(result, 6), name());
    // Past the table: no colour, entry 0.
    run(grGetColorScheme, ints({15}));
    EXPECT_EQ(name(), catalogue(SCHEME_NAME_NONE));
    // Main colours first: the same place is Color03.
    run(grGetUniqueColors, KvMakeArray(0));
    // The table was rebuilt by the call above with an empty argument array, so the same 2 now
    // finds a main colour.
    run(grGetColorScheme, ints({2}));
    EXPECT_EQ(name(), catalogue(SCHEME_NAME_FIRST + 2));
}

TEST_F(SchemeBuiltins, NoSchemeInADrawing) {
    gfx->docKind = DOC_DRAWING;
    EXPECT_EQ(run(grGetColorScheme, ints({1, 0})), "Invalid color scheme");
    EXPECT_EQ(run(grGetUniqueColors, ints({0})), "Invalid color scheme");
    EXPECT_EQ(result, nullptr);
    // Without a template the getter and the setter both return no error, and the getter gives no
    // result, unlike the scheme errors above.
    gfx->tmpl = nullptr;
    EXPECT_EQ(run(grGetTemplateCScheme), "");
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(run(grSetTemplateCScheme, arr({arr({str(colorName(3))})})), "");
}

}  // namespace
