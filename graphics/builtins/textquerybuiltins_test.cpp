#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builtins/handlers.h"
#include "kv/data.h"
#include "pages/editing_testing.h"
#include "pages/schemesapply.h"

namespace {

class TextQueryBuiltins : public EditingDoc {
protected:
    void TearDown() override {
        KvFreeData(result);
        EditingDoc::TearDown();
    }
    void run(char* (*h)(GFX*, DataPtr, DataPtr*), DataPtr arg = nullptr) {
        KvFreeData(result);
        result = nullptr;
        EXPECT_EQ(h(gfx, arg, &result), nullptr);
        KvFreeData(arg);
    }
    std::vector<long> ints() const {
        std::vector<long> v;
        for (long i = 0; result && i < KvArraySize(result); ++i) v.push_back(KvIntFromArray(result, i));
        return v;
    }
    std::vector<std::string> strings() const {
        std::vector<std::string> v;
        for (long i = 0; result && i < KvArraySize(result); ++i) v.push_back(KvStrPtrFromArray(result, i));
        return v;
    }
    DataPtr result = nullptr;
};

TEST_F(TextQueryBuiltins, RangesAreOneBasedAndWordsSpanTheSelectionsEnds) {
    open("one two three", 4, 4);
    run(grGetTextRange);
    EXPECT_EQ(ints(), (std::vector<long>{5, 1}));
    run(grGetTextWordRange);
    EXPECT_EQ(ints(), (std::vector<long>{5, 3}));  // "two"
    // Characters 2 to 9 selected as a macro selects them.
    DataPtr select = KvAddIntToArray(KvAddIntToArray(KvMakeArray(0), 0, 2), 1, 8);
    run(grSelectCharacters, select);
    run(grGetTextRange);
    EXPECT_EQ(ints(), (std::vector<long>{2, 9}));
    run(grGetTextWordRange);
    EXPECT_EQ(ints(), (std::vector<long>{1, 13}));  // "one" to "three"
}

TEST_F(TextQueryBuiltins, TheLinesOfTheTextAreItsStringsAndAnEmptyTextHasNone) {
    open("ab\ncd", 0, 0);
    run(grGetTextStrings);
    const auto lines = strings();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(0, 2), "ab");
    EXPECT_EQ(lines[1], "cd");

    terminateTextEdit(gfx);
    open("", 0, 0);
    run(grGetTextStrings);
    EXPECT_EQ(result, nullptr);
}

TEST_F(TextQueryBuiltins, WithoutAnActiveTextOrInPixelModeThereIsNoResult) {
    for (bool pixel : {false, true}) {
        if (pixel) {
            open("abc", 1, 1);
            gfx->modeFlags |= MF_PIXEL_EDIT;
        }
        for (auto h : {grGetTextStrings, grGetTextRange, grGetTextWordRange}) {
            run(h);
            EXPECT_EQ(result, nullptr) << pixel;
        }
    }
    gfx->modeFlags &= ~MF_PIXEL_EDIT;
}

TEST_F(TextQueryBuiltins, ASchemeColourIsAddedToTheCustomColoursOnlyForAPositiveIndex) {
    presentation();
    ColorScheme* s = getColorScheme(gfx);
    ASSERT_NE(s, nullptr);
    for (long bad : {0L, -3L}) {
        DataPtr a = KvAddIntToArray(KvMakeArray(0), 0, bad);
        run(grAddCustomColorScheme, a);
        EXPECT_EQ(s->customCount, 0);
    }
    run(grAddCustomColorScheme, nullptr);
    EXPECT_EQ(s->customCount, 0);
    run(grAddCustomColorScheme, KvAddIntToArray(KvMakeArray(0), 0, 3));
    ASSERT_EQ(s->customCount, 1);
    EXPECT_EQ(s->customColors[0], 3);
    run(grAddCustomColorScheme, KvAddIntToArray(KvMakeArray(0), 0, 3));
    EXPECT_EQ(s->customCount, 1);
}

}  // namespace
