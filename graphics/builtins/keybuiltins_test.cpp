/*
 * Runs the key builtins on a text being edited and checks the selection, the cursor, the
 * characters and the bell. A test opens a text, passes a builtin its arguments through run and
 * reads the editing state afterwards. That state carries over from call to call, so a refused call
 * shows as the selection of the call before it.
 */
#include <gtest/gtest.h>

#include <string>

#include "builtins/builtins.h"
#include "builtins/handlers.h"
#include "core/memory.h"
#include "kv/data.h"
#include "kvs_toolkit.h"
#include "pages/editing_testing.h"

namespace {

using Handler = char* (*)(GFX*, DataPtr, DataPtr*);

class KeyBuiltins : public EditingDoc {
protected:
    static DataPtr ints(std::initializer_list<long> v) {
        DataPtr a = KvMakeArray(0);
        long i = 0;
        for (long n : v) a = KvAddIntToArray(a, i++, n);
        return a;
    }
    // Takes over the argument array and frees it with the returned text. It also checks that the
    // builtin left no result; an empty string means it reported no error.
    std::string run(Handler h, DataPtr arg = nullptr) {
        DataPtr result = nullptr;
        char* text = h(gfx, arg, &result);
        if (arg) KvFreeData(arg);
        EXPECT_EQ(result, nullptr);
        std::string s = text ? text : "";
        if (text) gfree(gfx, text);
        return s;
    }
    std::pair<int, int> selection() const { return {gfx->textSel[0], gfx->textSel[1]}; }
};

TEST_F(KeyBuiltins, SelectingCharactersCountsFromOneAndStopsAtTheEnd) {
    ASSERT_NE(open("0123456789"), nullptr);
    EXPECT_EQ(run(grSelectCharacters, ints({1, 5})), "");
    EXPECT_EQ(selection(), std::make_pair(0, 5));
    // Position 3 is index 2, and 2 + 100 is cut to the ten characters there are.
    EXPECT_EQ(run(grSelectCharacters, ints({3, 100})), "");
    EXPECT_EQ(selection(), std::make_pair(2, 10));
    // Position 0 becomes index -1, which is refused, so the earlier selection stays.
    EXPECT_EQ(run(grSelectCharacters, ints({0, 2})), "");
    EXPECT_EQ(selection(), std::make_pair(2, 10));
    // INT32_MIN cannot be lowered by one, so the builtin passes -1 for it and the call is refused
    // in the same way.
    EXPECT_EQ(run(grSelectCharacters, ints({INT32_MIN, INT32_MAX})), "");
    EXPECT_EQ(selection(), std::make_pair(2, 10));
}

TEST_F(KeyBuiltins, AnyArrowCodeOutsideTheFamilyMovesTheCursorRight) {
    ASSERT_NE(open("abc", 1, 1), nullptr);
    EXPECT_EQ(run(grArrowKey, ints({7})), "");
    EXPECT_EQ(te()->cursor, 2);
    EXPECT_EQ(run(grArrowKey, ints({1})), "");
    EXPECT_EQ(te()->cursor, 1);
}

TEST_F(KeyBuiltins, TabIndentsByDefaultAndRingsAtTheDeepestLevel) {
    ASSERT_NE(openList("x", 0), nullptr);
    EXPECT_EQ(run(grTabKey), "");
    EXPECT_EQ(chars(), "\tx");
    EXPECT_EQ(run(grTabKey, KvMakeArray(0)), "");  // no direction given: in
    EXPECT_EQ(chars(), "\t\tx");
    EXPECT_EQ(kvs::countCalls("RingTheBell"), 0u);
    terminateTextEdit(gfx);
    ASSERT_NE(openList("\t\t\t\tx", 5), nullptr);
    // A flag of -1 means the same direction as no argument. Four tabs are the deepest level, so
    // the text stays and the bell rings.
    EXPECT_EQ(run(grTabKey, ints({-1})), "");
    EXPECT_EQ(chars(), "\t\t\t\tx");
    EXPECT_EQ(kvs::countCalls("RingTheBell"), 1u);
}

TEST_F(KeyBuiltins, ReturnWithoutTextMovesTheTextPointUp) {
    gfx->newAttr.fieldLineSpace = 1000;
    gfx->textY = 5000;
    EXPECT_EQ(run(grReturnKey, KvMakeArray(0)), "");
    // A missing argument counts as -1 and moves the point up by one line, 1200 at this line space;
    // the 0 below moves it back down.
    EXPECT_EQ(gfx->textY, 3800);
    EXPECT_EQ(run(grReturnKey, ints({0})), "");
    EXPECT_EQ(gfx->textY, 5000);
    ASSERT_NE(open("ab", 2, 2), nullptr);
    EXPECT_EQ(run(grReturnKey), "");
    EXPECT_EQ(chars(), "ab\n");
}

// Delete takes the selected characters of the text being edited, and only a selection: a cursor
// on a later line (its column differs from its index) deletes nothing of the text.
TEST_F(KeyBuiltins, DeleteTakesTheTextSelectionAndOnlyASelection) {
    ASSERT_NE(open("ab\ncdef", 5, 5), nullptr);
    // Index 5 is column 2 of the second line; the case proves something only while the two numbers
    // differ.
    ASSERT_NE(gfx->textSel[2], gfx->textSel[0]);
    EXPECT_EQ(run(grDelete), "");
    ASSERT_NE(te(), nullptr);
    EXPECT_EQ(chars(), "ab\ncdef");
    EXPECT_EQ(run(grSelectCharacters, ints({1, 2})), "");
    EXPECT_EQ(run(grDelete), "");
    EXPECT_EQ(chars(), "\ncdef");
}

}  // namespace
