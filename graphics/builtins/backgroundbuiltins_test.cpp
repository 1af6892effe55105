#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "builtins/slides_testing.h"
#include "pages/textediting.h"

namespace {

class BackgroundBuiltins : public SlideDoc {
protected:
    // [[fill, noBackground]]; a null value leaves its element missing.
    static DataPtr background(DataPtr fill, DataPtr none = nullptr) { return arr({arr({fill, none})}); }
    // The fill's type name and the no-background flag of a background result.
    std::pair<std::string, long> shown() {
        if (!result || KvArraySize(result) != 2) return {"<none>", 0};
        DataPtr fill = KvArrayElement(result, 0);
        const char* type = fill ? KvStrFromArray(fill, 0) : nullptr;
        return {type ? type : "", KvIntFromArray(result, 1)};
    }
};

TEST_F(BackgroundBuiltins, SlideBackgroundFromAPatternOnly) {
    page& s = slide();
    s.flags |= PAGE_NO_BACKGROUND;
    const int fg = s.scheme.color05, bg = s.scheme.color10;
    EXPECT_EQ(run(grSetDisplaySlideBg, background(arr({str("built-in 3")}))), "");
    EXPECT_TRUE(s.flags & PAGE_OWN_BACKGROUND);
    EXPECT_TRUE(s.flags & PAGE_NO_BACKGROUND);
    EXPECT_EQ(s.scheme.bgFillIndex, 3);
    EXPECT_EQ(s.scheme.bgFillStyle, 0);
    EXPECT_EQ(s.scheme.color05, fg);
    EXPECT_EQ(s.scheme.color10, bg);
    run(grGetDisplaySlideBg);
    EXPECT_EQ(shown(), (std::pair<std::string, long>{"built-in 3", -1}));

    // Colours given alone change Color05 and Color10 and keep the pattern.
    run(grSetDisplaySlideBg, background(arr({nullptr, str(colorName(7)), str(colorName(8))}), num(0)));
    EXPECT_EQ(s.scheme.color05, 7);
    EXPECT_EQ(s.scheme.color10, 8);
    EXPECT_EQ(s.scheme.bgFillIndex, 3);
    EXPECT_FALSE(s.flags & PAGE_NO_BACKGROUND);
    // [[fill, -1]]: no background shows although the slide has its own.
    run(grSetDisplaySlideBg, background(arr({str("built-in 4")}), num(-1)));
    EXPECT_TRUE(s.flags & PAGE_NO_BACKGROUND);
    EXPECT_TRUE(s.flags & PAGE_OWN_BACKGROUND);
}

// Text is erased in the scheme's background Color10 while the page that draws the background
// draws one: the master for a slide without its own, else the slide itself.
TEST_F(BackgroundBuiltins, TheEraseColourFollowsThePageThatDrawsTheBackground) {
    EXPECT_EQ(run(grSetDisplayTemplateBg,
                  background(arr({str("built-in 3"), str(colorName(7)), str(colorName(8))}), num(0))),
              "");
    int index = -1;
    EXPECT_NE(grGetTextEraseColor(gfx, &index), nullptr);
    EXPECT_EQ(index, 8);
    EXPECT_EQ(run(grSetDisplaySlideBg, background(arr({str("built-in 3")}), num(-1))), "");
    EXPECT_EQ(grGetTextEraseColor(gfx, &index), nullptr);
}

TEST_F(BackgroundBuiltins, MalformedBackgroundsChangeNothing) {
    const uint32_t flags = slide().flags;
    for (DataPtr arg :
         {static_cast<DataPtr>(nullptr), KvMakeArray(0), arr({num(3)}), background(nullptr, num(-1))})
        EXPECT_EQ(run(grSetDisplaySlideBg, arg), "");
    EXPECT_EQ(slide().flags, flags);
}

TEST_F(BackgroundBuiltins, SlidesWithoutTheirOwnShowTheMasters) {
    master().scheme.bgFillIndex = 9;
    master().scheme.bgFillStyle = 0;
    slide().scheme.bgFillIndex = 2;
    run(grGetDisplaySlideBg);
    EXPECT_EQ(shown().first, "built-in 9");
    run(grGetDisplayTemplateBg);
    EXPECT_EQ(shown().first, "built-in 9");
    slide().flags |= PAGE_OWN_BACKGROUND;
    run(grGetDisplaySlideBg);
    EXPECT_EQ(shown().first, "built-in 2");
}

TEST_F(BackgroundBuiltins, MasterBackgroundResetsEverySlide) {
    openWindow();
    for (int i = 0; i < 2; ++i) slide(i).flags |= PAGE_OWN_BACKGROUND | PAGE_NO_BACKGROUND | PAGE_OWN_SCHEME;
    // Without the second element only the master changes.
    run(grSetDisplayTemplateBg, background(arr({str("built-in 5")})));
    EXPECT_EQ(master().scheme.bgFillIndex, 5);
    EXPECT_TRUE(master().flags & PAGE_OWN_BACKGROUND);
    EXPECT_TRUE(slide(1).flags & PAGE_OWN_BACKGROUND);
    EXPECT_EQ(slide(1).scheme.bgFillIndex, 0);

    EXPECT_EQ(run(grSetDisplayTemplateBg, background(arr({str("built-in 6")}), num(0))), "");
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(slide(i).flags & (PAGE_OWN_BACKGROUND | PAGE_NO_BACKGROUND)) << i;
        EXPECT_EQ(slide(i).scheme.bgFillIndex, 6);
        EXPECT_EQ(std::memcmp(slide(i).scheme.slots, master().scheme.slots, sizeof master().scheme.slots), 0);
    }
    EXPECT_NE(kvs::lastCall("clearPalette"), nullptr);
    // Without a template: nothing, and an unset pair.
    gfx->tmpl = nullptr;
    EXPECT_EQ(run(grSetDisplayTemplateBg, background(arr({str("built-in 1")}), num(-1))), "");
    run(grGetDisplayTemplateBg);
    ASSERT_EQ(KvArraySize(result), 2);
    EXPECT_EQ(KvArrayElement(result, 0), nullptr);
}

TEST_F(BackgroundBuiltins, MasterObjects) {
    slide().flags |= PAGE_MASTER_SHOWN;
    run(grSetDisplaySlideObjs);
    EXPECT_TRUE(slide().flags & PAGE_MASTER_SHOWN);
    run(grSetDisplaySlideObjs, ints({0}));
    run(grGetDisplaySlideObjs);
    EXPECT_EQ(ints(), std::vector<long>{0});
    run(grSetDisplayTemplateObjs, ints({1}));
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(slide(i).flags & PAGE_MASTER_SHOWN) << i;
    run(grGetDisplayTemplateObjs);
    EXPECT_EQ(ints(), std::vector<long>{-1});
    // A drawing without a template: one unset element.
    gfx->tmpl = nullptr;
    gfx->docKind = DOC_DRAWING;
    run(grGetDisplayTemplateObjs);
    ASSERT_EQ(KvArraySize(result), 1);
    EXPECT_EQ(KvArrayElement(result, 0), nullptr);
}

}  // namespace
