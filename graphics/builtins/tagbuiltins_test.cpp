#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builtins/handlers.h"
#include "builtins/handlers_testing.h"
#include "kv/data.h"

namespace {

class TagBuiltins : public HandlerDoc {
protected:
    thing* rect(int x0) { return add(boxThing(RECT, x0, 0, x0 + 100, 100)); }
    // [definition] with the definition [name, then the values given].
    static DataPtr def(const char* name, std::initializer_list<long> flags = {}, DataPtr args = nullptr) {
        DataPtr d = KvAddStrToArray(KvMakeArray(0), 0, name);
        long i = 1;
        for (long f : flags) d = KvAddIntToArray(d, i++, f);
        if (args) d = KvAddDataToArray(d, 4, args);
        return KvAddArrayToArray(KvMakeArray(0), 0, d);
    }
    static DataPtr one(DataPtr v) { return KvAddDataToArray(KvMakeArray(0), 0, v); }
    static void callback(thing* t, int n) {
        t->attr.mask1 |= A1_CALLBACK_INDEX;
        t->attr.callbackIndex = n;
    }
    long number() const { return result && KvIsInt(result) ? KvIntFromDataPtr(result) : -99; }
};

TEST_F(TagBuiltins, ACreatedCallbackTakesItsFlagsAndArgumentsAndReturnsItsNumber) {
    EXPECT_EQ(run(grCreateCallback, def("cb$", {0, 1})), "");
    EXPECT_EQ(number(), 1);
    ASSERT_EQ(gfx->ncallbacks, 1);
    EXPECT_STREQ(gfx->callbacks[0].macro, "cb$");
    EXPECT_EQ(gfx->callbacks[0].cflags, 4u);
    EXPECT_EQ(gfx->callbacks[0].nargs, 0);

    EXPECT_EQ(run(grCreateCallback, def("named$")), "");
    EXPECT_EQ(number(), 2);
    EXPECT_EQ(gfx->callbacks[1].cflags, 0u);

    // One string holding a blank is one argument; an array gives one argument an element.
    EXPECT_EQ(run(grCreateCallback, def("a$", {1, 0, 1}, KvMakeStrData(-1, "two words"))), "");
    ASSERT_EQ(gfx->callbacks[2].nargs, 1);
    EXPECT_STREQ(gfx->callbacks[2].args[0], "two words");
    EXPECT_EQ(gfx->callbacks[2].cflags, 3u);
    EXPECT_EQ(run(grCreateCallback, def("b$", {}, strs({"x", "y"}))), "");
    ASSERT_EQ(gfx->callbacks[3].nargs, 2);
    EXPECT_STREQ(gfx->callbacks[3].args[1], "y");

    // No definition, or an empty one: nothing is stored.
    for (DataPtr bad : {static_cast<DataPtr>(nullptr), one(KvMakeArray(0)), one(KvMakeStrData(-1, "cb$"))}) {
        EXPECT_EQ(run(grCreateCallback, bad), "");
        EXPECT_EQ(result, nullptr);
    }
    EXPECT_EQ(gfx->ncallbacks, 4);

    EXPECT_EQ(run(grGetCallbacks), "");
    ASSERT_EQ(KvArraySize(result), 4);
    DataPtr first = KvArrayElement(result, 0);
    EXPECT_STREQ(KvStrPtrFromArray(first, 0), "cb$");
    EXPECT_EQ(KvIntFromArray(first, 1), 0);
    EXPECT_EQ(KvIntFromArray(first, 2), -1);
    EXPECT_EQ(KvIntFromArray(first, 3), 0);
    EXPECT_EQ(KvArraySize(KvArrayElement(first, 4)), 0);
    EXPECT_STREQ(KvStrPtrFromArray(KvArrayElement(KvArrayElement(result, 3), 4), 0), "x");
}

TEST_F(TagBuiltins, ChangingACallbackByPositionReplacesItsWholeDefinition) {
    run(grCreateCallback, def("old$", {1, 1, 1}, KvMakeStrData(-1, "arg")));
    DataPtr change = KvAddArrayToArray(ints({0}), 1, KvArrayElement(def("new$", {0, 0, 1}), 0));
    EXPECT_EQ(run(grChangeCallback, KvCopyData(change)), "");
    EXPECT_STREQ(gfx->callbacks[0].macro, "new$");
    EXPECT_EQ(gfx->callbacks[0].cflags, 2u);
    EXPECT_EQ(gfx->callbacks[0].nargs, 0);
    // Outside the table, or no definition: nothing changes.
    KvFreeData(change);
    EXPECT_EQ(run(grChangeCallback, KvAddArrayToArray(ints({1}), 1, KvArrayElement(def("x$"), 0))), "");
    EXPECT_EQ(run(grChangeCallback, KvAddArrayToArray(ints({0}), 1, KvMakeArray(0))), "");
    EXPECT_STREQ(gfx->callbacks[0].macro, "new$");
    EXPECT_EQ(run(grGetCallbacks), "");
    EXPECT_EQ(KvArraySize(result), 1);
}

// The Part's case leaves a thing of entry 2 with number 2 after [0] is destroyed in a table of
// two. That number names nothing, and the next entry created takes it: the thing would then run
// a macro it was never given, and with three entries the thing of entry 2 would run entry 3's at
// once. Later numbers therefore move down with their entries.
TEST_F(TagBuiltins, DestroyingACallbackRenumbersLaterThingsSoNoneRunsAnotherEntrysMacro) {
    for (const char* m : {"one$", "two$"}) run(grCreateCallback, def(m, {1}));
    thing* a = rect(0);
    thing* b = rect(200);
    callback(a, 1);
    callback(b, 2);
    EXPECT_EQ(run(grDestroyCallback, ints({0})), "");
    ASSERT_EQ(gfx->ncallbacks, 1);
    EXPECT_EQ(a->attr.callbackIndex, 0);
    EXPECT_TRUE(a->attr.mask1 & A1_CALLBACK_INDEX);
    EXPECT_EQ(b->attr.callbackIndex, 1);
    EXPECT_EQ(run(grCreateCallback, def("new$", {1})), "");
    EXPECT_EQ(number(), 2);
    EXPECT_STREQ(gfx->callbacks[b->attr.callbackIndex - 1].macro, "two$");

    for (const char* m : {"three$", "four$"}) run(grCreateCallback, def(m, {1}));
    thing* c = rect(400);
    thing* d = rect(600);
    callback(c, 3);
    callback(d, 4);
    EXPECT_EQ(run(grDestroyCallback, ints({5})), "");  // outside the table: nothing
    EXPECT_EQ(gfx->ncallbacks, 4);
    EXPECT_EQ(run(grDestroyCallback, ints({1})), "");  // "new$"
    ASSERT_EQ(gfx->ncallbacks, 3);
    EXPECT_STREQ(gfx->callbacks[b->attr.callbackIndex - 1].macro, "two$");
    EXPECT_STREQ(gfx->callbacks[c->attr.callbackIndex - 1].macro, "three$");
    EXPECT_STREQ(gfx->callbacks[d->attr.callbackIndex - 1].macro, "four$");
}

TEST_F(TagBuiltins, TheMarkedThingsShareACallbackNumberOrNone) {
    run(grCreateCallback, def("one$"));
    run(grCreateCallback, def("two$"));
    thing* a = rect(0);
    thing* b = rect(200);
    markPart(gfx, a, 1, 0);
    markPart(gfx, b, 1, 0);
    EXPECT_EQ(run(grGetCallback), "");
    EXPECT_EQ(number(), 0);
    EXPECT_EQ(run(grSetCallback, ints({2})), "");
    EXPECT_EQ(b->attr.callbackIndex, 2);
    EXPECT_TRUE(gfx->docInfo.flags & DI_MODIFIED);
    callback(a, 1);
    EXPECT_EQ(run(grGetCallback), "");
    EXPECT_EQ(result, nullptr);
    markPart(gfx, a, 1, 0);  // unmarked
    EXPECT_EQ(run(grGetCallback), "");
    EXPECT_EQ(number(), 2);
    // A number that names no entry is stored as given and runs nothing; no number changes
    // nothing; 0 takes the callback away.
    for (long n : {3L, -1L}) {
        EXPECT_EQ(run(grSetCallback, ints({n})), "");
        EXPECT_EQ(b->attr.callbackIndex, n);
        EXPECT_TRUE(b->attr.mask1 & A1_CALLBACK_INDEX);
    }
    EXPECT_EQ(run(grSetCallback, KvMakeArray(0)), "");
    EXPECT_EQ(b->attr.callbackIndex, -1);
    EXPECT_EQ(run(grSetCallback, ints({0})), "");
    EXPECT_FALSE(b->attr.mask1 & A1_CALLBACK_INDEX);
    EXPECT_EQ(a->attr.callbackIndex, 1);
}

TEST_F(TagBuiltins, TagsShareEqualEntriesAndAreReadFromTheOnlyMarkedThing) {
    thing* a = rect(0);
    thing* b = rect(200);
    EXPECT_EQ(run(grSetTag, one(KvMakeStrData(-1, "red"))), "");
    EXPECT_EQ(gfx->ntags, 0);  // nothing marked
    markPart(gfx, a, 1, 0);
    EXPECT_EQ(run(grSetTag, one(KvMakeStrData(-1, "red"))), "");
    markPart(gfx, a, 1, 0);
    markPart(gfx, b, 1, 0);
    EXPECT_EQ(run(grSetTag, one(KvMakeStrData(-1, "red"))), "");
    EXPECT_EQ(gfx->ntags, 1);
    EXPECT_EQ(a->attr.tagIndex, 0);
    EXPECT_EQ(b->attr.tagIndex, 0);
    EXPECT_EQ(run(grGetTag), "");
    ASSERT_TRUE(result && KvIsString(result));
    EXPECT_STREQ(KvStrPtrFromDataPtr(result), "red");

    EXPECT_EQ(run(grSetTag, one(strs({"red", "big"}))), "");
    EXPECT_EQ(gfx->ntags, 2);
    EXPECT_EQ(run(grGetTag), "");
    ASSERT_TRUE(result && KvIsArray(result));
    EXPECT_EQ(KvArraySize(result), 2);
    EXPECT_STREQ(KvStrPtrFromArray(result, 1), "big");

    markPart(gfx, a, 1, 0);  // both marked and tagged
    EXPECT_EQ(run(grGetTag), "");
    EXPECT_EQ(result, nullptr);
    // Not a tag: the marked things lose theirs.
    EXPECT_EQ(run(grSetTag, ints({5})), "");
    EXPECT_FALSE(a->attr.mask1 & A1_TAG_INDEX);
    EXPECT_FALSE(b->attr.mask1 & A1_TAG_INDEX);
    EXPECT_EQ(gfx->ntags, 2);
    markPart(gfx, a, 1, 0);
    EXPECT_EQ(run(grGetTag), "");
    EXPECT_EQ(result, nullptr);
}

}  // namespace
