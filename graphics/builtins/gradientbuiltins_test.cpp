/*
 * Runs the gradient and fill handlers directly on a test document and checks both the value read
 * back through the builtins and the document's own lists. The HandlerDoc fixture supplies the
 * context, the argument makers and run, whose returned text is empty on success and whose value is
 * left in result. Most cases create gradients first, then change or delete them by index, so the
 * order of the calls within a test matters.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "builtins/handlers_testing.h"
#include "kv/data.h"
#include "msgids.h"

namespace {

class GradientBuiltins : public HandlerDoc {
protected:
    // The gradient at index as [name, kind, p3, p1, p2], name first.
    std::pair<std::string, std::vector<long>> gradient(int index) {
        run(grGetGradient, ints({index}));
        // A null result is how the handler reports an index out of range; it becomes a name that
        // the tests can compare.
        if (!result) return {"<none>", {}};
        std::vector<long> words;
        // Element 0 is the name, so the four numbers start at 1: kind, param3, param1, param2.
        for (long i = 1; i < 5; ++i) words.push_back(KvIntFromArray(result, i));
        return {KvStrFromArray(result, 0), words};
    }
    int count() { return gfx->ngrads; }
};

TEST_F(GradientBuiltins, CreateReadsBackInTheArraysOrder) {
    // The numbers all differ, so a swap of two parameters on the way in or out would be seen: 900
    // must land in param3, 3 in param1 and 7 in param2.
    EXPECT_EQ(run(grCreateGradient, arr({str("sunset"), str("radial"), num(900), num(3), num(7)})), "");
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(gfx->grads[0].param3, 900);
    EXPECT_EQ(gfx->grads[0].param1, 3);
    auto [name, words] = gradient(count() - 1);
    EXPECT_EQ(name, "sunset");
    EXPECT_EQ(words, (std::vector<long>{1, 900, 3, 7}));
    run(grGetNumGradients);
    EXPECT_EQ(KvIntFromDataPtr(result), 1);

    // An existing name fails and leaves the list.
    EXPECT_EQ(run(grCreateGradient, arr({str("sunset")})), "Fill Not Found");
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(run(grCreateGradient, num(4)), catalogue(GE_MSG_NOT_AN_ARRAY));
    // An empty array: a generated name, linear, zeros.
    EXPECT_EQ(run(grCreateGradient, KvMakeArray(0)), "");
    ASSERT_EQ(count(), 2);
    std::tie(name, words) = gradient(1);
    // "grad" and three digits make seven characters; the digits themselves are left open.
    EXPECT_EQ(name.size(), 7u);
    EXPECT_EQ(name.substr(0, 4), "grad");
    EXPECT_EQ(name.find_first_not_of("0123456789", 4), std::string::npos);
    EXPECT_EQ(words, (std::vector<long>{0, 0, 0, 0}));
    // Out of range: null.
    for (int bad : {-1, 2}) EXPECT_EQ(gradient(bad).first, "<none>") << bad;
}

TEST_F(GradientBuiltins, KindsByNumberAndName) {
    struct Case {
        DataPtr kind;
        long want;
    } cases[] = {{num(9), 3}, {num(-4), 0}, {num(2), 2}, {str("bilinear"), 3}, {str("spiral"), 0}};
    for (const Case& c : cases) {
        // The previous round's gradient goes first, because creating a second "g" would fail on
        // the existing name.
        if (gfx->ngrads) run(grDeleteGradient, ints({0}));
        ASSERT_EQ(run(grCreateGradient, arr({str("g"), c.kind})), "");
        EXPECT_EQ(gfx->grads[0].kind, c.want) << c.want;
    }
}

TEST_F(GradientBuiltins, ChangeGivesOnlyTheWordsPresent) {
    run(grCreateGradient, arr({str("sunset"), str("radial"), num(900), num(3), num(7)}));
    // Only element 2, param3, is given. Kind 1 and the parameters 3 and 7 must survive, so the
    // words go from 1, 900, 3, 7 to 1, 45, 3, 7.
    EXPECT_EQ(run(grChangeGradient, arr({num(0), arr({nullptr, nullptr, num(45)})})), "");
    auto [name, words] = gradient(0);
    EXPECT_EQ(words, (std::vector<long>{1, 45, 3, 7}));
    EXPECT_EQ(name.substr(0, 4), "grad");  // the missing name counts as empty
    run(grChangeGradient, arr({num(0), arr({str("dawn"), num(9)})}));
    std::tie(name, words) = gradient(0);
    EXPECT_EQ(name, "dawn");
    EXPECT_EQ(words[0], 3);
    run(grChangeGradient, arr({num(0), arr({str("dawn"), str("spiral")})}));
    EXPECT_EQ(gradient(0).second[0], 0);

    // With one gradient, index 1 is just past the end, and that error comes even though the second
    // argument is a proper array.
    EXPECT_EQ(run(grChangeGradient, arr({num(1), arr({})})), "Fill Not Found");
    EXPECT_EQ(run(grChangeGradient, ints({0})), catalogue(GE_MSG_NOT_AN_ARRAY));
    EXPECT_EQ(run(grChangeGradient, arr({num(0), num(5)})), catalogue(GE_MSG_NOT_AN_ARRAY));
    // The refused calls above must have left the gradient as it was.
    EXPECT_EQ(gradient(0).first, "dawn");
}

TEST_F(GradientBuiltins, DeleteInRangeOnly) {
    run(grCreateGradient, arr({str("a")}));
    run(grCreateGradient, arr({str("b")}));
    // -1 and 2 lie on either side of the valid 0 and 1.
    for (int bad : {-1, 2}) run(grDeleteGradient, ints({bad}));
    EXPECT_EQ(count(), 2);
    run(grDeleteGradient, ints({0}));
    ASSERT_EQ(count(), 1);
    // The later gradient moves down to index 0, so an index held across a deletion no longer names
    // the same gradient.
    EXPECT_EQ(gradient(0).first, "b");
}

TEST_F(GradientBuiltins, FillStyleAndPatternByName) {
    // The list is put in by hand, zeroed, so fill 0 has cmapIndex 0 and is a pattern.
    gfx->fills = static_cast<UDFill*>(gloc(gfx, 2 * sizeof(UDFill)));
    std::memset(gfx->fills, 0, 2 * sizeof(UDFill));
    gfx->nfills = 2;
    gfx->fills[1].cmapIndex = 1;
    struct Case {
        long index;
        const char* style;
    } cases[] = {{0, "pattern"}, {1, "texture"}, {-5, ""}, {2, ""}};
    for (const Case& c : cases) {
        run(grGetFillStyle, ints({c.index}));
        ASSERT_EQ(KvArraySize(result), 1);
        EXPECT_STREQ(KvStrFromArray(result, 0), c.style) << c.index;
    }
    // No fill of that name, or no name: nothing happens and nothing fails.
    EXPECT_EQ(run(grEditPattern, arr({str("nowhere")})), "");
    // A number in place of the name counts as no name.
    EXPECT_EQ(run(grEditPattern, ints({1})), "");
    // Takes the hand-made list out again, count and pointer both, so that nothing later in the
    // context's life reads the freed block.
    gfx->nfills = 0;
    gfree(gfx, gfx->fills);
    gfx->fills = nullptr;
}

}  // namespace
