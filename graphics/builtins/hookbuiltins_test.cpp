/*
 * Runs the hook, structured-comment and session-parent handlers through HandlerDoc::run and checks
 * both what they return and what they leave in the document's tables. Each run frees its argument
 * and drops the previous result, so text() and texts() speak only for the latest call. A refusal
 * shows as a non-empty return from run, while a missing value shows as a null result with an empty
 * return.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builtins/handlers.h"
#include "builtins/handlers_testing.h"
#include "kv/data.h"
#include "kvs_filing.h"
#include "msgids.h"

namespace {

// Reads the kept result back as plain strings, so that a null result and an empty string, which
// the handlers use for different cases, compare as different.
class HookBuiltins : public HandlerDoc {
protected:
    // The result as a text; "<null>" for none.
    std::string text() const {
        if (!result) return "<null>";
        return KvIsString(result) ? KvStrPtrFromDataPtr(result) : "<not a string>";
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> v;
        for (long i = 0; result && KvIsArray(result) && i < KvArraySize(result); ++i)
            v.push_back(KvStrPtrFromArray(result, i));
        return v;
    }
    // Empties the comment table so a test can count from zero. The strings go before the array
    // that points to them. Pointer and count are reset together because append() hands the pointer
    // to regloc and writes at the index given by the count.
    void noComments() {
        for (int i = 0; i < gfx->ncomments; ++i) {
            gfree(gfx, gfx->comments[i].key);
            gfree(gfx, gfx->comments[i].value);
        }
        gfree(gfx, gfx->comments);
        gfx->comments = nullptr;
        gfx->ncomments = 0;
    }
};

TEST_F(HookBuiltins, AHookWithoutANameIsTheDefaultOneAndClearingKeepsItsEntry) {
    EXPECT_EQ(run(grSetHook, strs({"on_open"})), "");
    EXPECT_TRUE(gfx->docInfo.flags & DI_MODIFIED);
    // A null argument, an empty array and the explicit name must all reach the same entry.
    for (DataPtr name : {DataPtr(nullptr), strs({}), strs({"DEFAULT"})}) {
        EXPECT_EQ(run(grGetHook, name), "");
        EXPECT_EQ(text(), "on_open");
    }
    EXPECT_EQ(run(grSetHook, strs({"on_close", "closing"})), "");
    EXPECT_EQ(run(grSetHook, strs({"on_open2"})), "");  // the same "DEFAULT" entry
    ASSERT_EQ(gfx->nhooks, 2);
    EXPECT_EQ(run(grGetHook, strs({"closing"})), "");
    EXPECT_EQ(text(), "on_close");
    EXPECT_EQ(run(grGetHook, nullptr), "");
    EXPECT_EQ(text(), "on_open2");
    EXPECT_EQ(run(grGetHook, strs({"missing"})), "");
    EXPECT_EQ(text(), "<null>");

    // [] clears the value of "DEFAULT"; the entry stays and can be given a value again.
    EXPECT_EQ(run(grSetHook, strs({})), "");
    EXPECT_EQ(run(grGetHook, strs({})), "");
    EXPECT_EQ(text(), "<null>");
    ASSERT_EQ(gfx->nhooks, 2);
    EXPECT_STREQ(gfx->hooks[0].key, "DEFAULT");
    // Entry 0 is still there with a null value, which grGetHook reports by leaving the result
    // unset, just as for an unknown name.
    EXPECT_EQ(gfx->hooks[0].value, nullptr);
    EXPECT_EQ(run(grSetHook, strs({"again"})), "");
    EXPECT_EQ(gfx->nhooks, 2);
    EXPECT_EQ(run(grGetHook, nullptr), "");
    EXPECT_EQ(text(), "again");
}

TEST_F(HookBuiltins, CommentsAreReadByKeyAndListedInOrder) {
    noComments();
    // No comments at all: a key that is not there gives null, the list null.
    EXPECT_EQ(run(grGetStructuredComment, strs({"Title"})), "");
    EXPECT_EQ(text(), "<null>");
    EXPECT_EQ(run(grGetStructuredComments), "");
    EXPECT_EQ(result, nullptr);

    // Cleared first, so that the flag seen below can only come from the set call.
    gfx->docInfo.flags &= ~DI_MODIFIED;
    EXPECT_EQ(run(grSetStructuredComment, strs({"Title", "Q3 report"})), "");
    // A comment change is saved with the document, so it marks it modified.
    EXPECT_TRUE(gfx->docInfo.flags & DI_MODIFIED);
    // Element 1 is the integer 12, not a string, so stringOf() gives null and the handler stores
    // "" in its place.
    DataPtr numeric = KvAddIntToArray(KvAddStrToArray(KvMakeArray(0), 0, "Pages"), 1, 12);
    EXPECT_EQ(run(grSetStructuredComment, numeric), "");
    EXPECT_EQ(run(grGetStructuredComments), "");
    EXPECT_EQ(texts(), (std::vector<std::string>{"Title", "Pages"}));
    EXPECT_EQ(run(grGetStructuredComment, strs({"Pages"})), "");
    EXPECT_EQ(text(), "");  // a numeric value stores the empty string
    EXPECT_EQ(run(grGetStructuredComment, strs({"Author"})), "");
    EXPECT_EQ(text(), "");  // other comments exist: a missing key reads as ""

    // Setting a key again replaces its value in place.
    EXPECT_EQ(run(grSetStructuredComment, strs({"Title", "Q4 report"})), "");
    EXPECT_EQ(gfx->ncomments, 2);
    EXPECT_EQ(run(grGetStructuredComment, strs({"Title"})), "");
    EXPECT_EQ(text(), "Q4 report");
}

TEST_F(HookBuiltins, ACommentWithoutAKeyIsRefused) {
    const std::string refused = catalogue(GE_MSG_NO_COMMENT_KEY);
    ASSERT_FALSE(refused.empty());
    const int before = gfx->ncomments;
    EXPECT_EQ(run(grGetStructuredComment, nullptr), refused);
    EXPECT_EQ(run(grGetStructuredComment, strs({})), refused);
    EXPECT_EQ(run(grSetStructuredComment, strs({})), refused);
    // An integer key counts as no key: 3 is not converted to "3".
    EXPECT_EQ(run(grSetStructuredComment, ints({3, 4})), refused);
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(gfx->ncomments, before);
}

TEST_F(HookBuiltins, TextsOverTheLimitAreRefusedAndChangeNothing) {
    noComments();
    // The limit is inclusive: 1024 characters are stored, 1025 are refused.
    const std::string limit(1024, 'k'), over(1025, 'k');
    EXPECT_EQ(run(grSetStructuredComment, strs({limit.c_str(), limit.c_str()})), "");
    EXPECT_EQ(run(grSetHook, strs({limit.c_str(), limit.c_str()})), "");
    EXPECT_EQ(gfx->ncomments, 1);
    EXPECT_EQ(gfx->nhooks, 1);
    // The order differs by handler: a comment takes key then value, a hook takes value then name.
    struct Case {
        Handler h;
        const char *first, *second;
    };
    // The cases pairing limit with over aim at entries that already exist, so they would overwrite
    // a stored value, not add an entry, if the length check came after the lookup.
    for (const Case& c :
         {Case{grSetStructuredComment, over.c_str(), "v"}, Case{grSetStructuredComment, "k", over.c_str()},
          Case{grSetStructuredComment, limit.c_str(), over.c_str()}, Case{grSetHook, over.c_str(), "h"},
          Case{grSetHook, "v", over.c_str()}, Case{grSetHook, over.c_str(), limit.c_str()}}) {
        EXPECT_NE(run(c.h, strs({c.first, c.second})), "");
    }
    EXPECT_EQ(gfx->ncomments, 1);
    EXPECT_EQ(gfx->nhooks, 1);
    EXPECT_EQ(std::string(gfx->comments[0].value), limit);
    EXPECT_EQ(std::string(gfx->hooks[0].value), limit);
}

TEST_F(HookBuiltins, SessionParentIsTheUidOfTheHostTaskAboveTheTopLevelTask) {
    const PID host = kvs::newTask(), top = kvs::newTask(), child = kvs::newTask(top);
    kvs::setRunningTask(child);
    // Without a host task the host reports uid 0, which is still a uid.
    EXPECT_EQ(run(grGetSessionParent), "");
    ASSERT_NE(result, nullptr);
    // The handler leaves out only negative uids, so 0 arrives as an integer result and not as
    // null.
    EXPECT_EQ(KvIntFromDataPtr(result), 0);
    kvs::setHostTask(top, host);
    EXPECT_EQ(run(grGetSessionParent), "");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(KvIntFromDataPtr(result), PellUIDPid(host));
    // Only the top-level task's host counts.
    kvs::setHostTask(top, 0);
    // The handler climbs from child to top before asking for a host, so a host set on child is
    // passed over.
    kvs::setHostTask(child, host);
    EXPECT_EQ(run(grGetSessionParent), "");
    EXPECT_EQ(KvIntFromDataPtr(result), 0);
    // The running task is set through kvs, not through the document, so it is moved off child
    // here.
    kvs::setRunningTask(1);
}

}  // namespace
