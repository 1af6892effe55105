#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "builtins/handlers.h"
#include "builtins/handlers_testing.h"
#include "builtins/showoptions.h"
#include "kv/data.h"
#include "kvs_files.h"
#include "msgids.h"
#include "pages/pagelist.h"

namespace {

class SlideShow : public HandlerDoc {
protected:
    void pages(int n) {
        while (gfx->pageCount < n) gAppendPage(gfx);
    }
    static DataPtr info(std::initializer_list<long> v) {
        return KvAddArrayToArray(KvMakeArray(0), 0, ints(v));
    }
    std::vector<long> show() const {
        return {gfx->slideShow[0], gfx->slideShow[1], gfx->slideShow[2], gfx->slideShow[3]};
    }
};

// The text holds first and last to the page count n, and sets last to n for all slides; as
// 0-based indexes n is one past the last page, so a show would read past the pages. Both are
// held to n - 1.
TEST_F(SlideShow, FirstAndLastAreHeldToThePages) {
    pages(10);
    gfx->slideShow[0] = 0;
    struct Case {
        std::initializer_list<long> in;
        long first, last;
    } cases[] = {
        {{0, 0, 5, 2}, 5, 5},    // last raised to first
        {{0, 0, 5, 4}, 5, 5},    // also from just before it
        {{0, 0, -3, 4}, 0, 4},   // first at least 0
        {{0, 0, 2, 99}, 2, 9},   // past the end: the last page
        {{0, 0, 99, 99}, 9, 9},  // neither one past the last page
        {{0, -1, 4, 6}, 0, 9},   // all slides
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(grSetSlideShowInfo, info(c.in)), "");
        EXPECT_EQ(gfx->slideShow[1], c.first);
        EXPECT_EQ(gfx->slideShow[2], c.last);
    }
    EXPECT_EQ(pokes(POKE_SLIDE_SHOW), 6u);
    EXPECT_EQ(run(grGetSlideShowInfo), "");
    ASSERT_EQ(KvArraySize(result), 5);
    EXPECT_EQ(KvIntFromArray(result, 0), 0);
    EXPECT_EQ(KvIntFromArray(result, 1), -1);
    EXPECT_EQ(KvIntFromArray(result, 2), 0);
    EXPECT_EQ(KvIntFromArray(result, 3), 9);
    EXPECT_STREQ(KvStrPtrFromArray(result, 4), "wait");
}

TEST_F(SlideShow, EndOptionsByNameOrNumber) {
    pages(3);
    struct Case {
        DataPtr v;
        int want;
    } cases[] = {
        {KvMakeStrData(-1, "exit"), 2}, {KvMakeStrData(-1, "Exit"), 2}, {KvMakeIntData(1), 1},
        {KvMakeIntData(3), 1},          {KvMakeStrData(-1, "wait"), 0}, {KvMakeFloatData(2), 0},
    };
    for (const Case& c : cases) {
        DataPtr a = KvAddIntToArray(KvMakeArray(0), 0, -1);
        a = KvAddDataToArray(a, 4, c.v);
        EXPECT_EQ(run(grSetSlideShowInfo, KvAddArrayToArray(KvMakeArray(0), 0, a)), "");
        EXPECT_EQ(gfx->slideShow[3], c.want);
    }
    EXPECT_EQ(gfx->slideShow[0] & 1, 1);
    const char* names[] = {"wait", "restart", "exit", "wait"};
    for (int i = 0; i < 4; ++i) {
        DataPtr v = createEndOptionForORN(i == 3 ? 7 : i);
        EXPECT_STREQ(KvStrPtrFromDataPtr(v), names[i]);
        KvFreeData(v);
    }
}

TEST_F(SlideShow, TheRunMacroNameIsKeptAndCleared) {
    DataPtr a = KvAddStrToArray(KvMakeArray(0), 0, "show_next\xE9");
    EXPECT_EQ(run(grSetRunMacroInfo, a), "");
    ASSERT_NE(gfx->runMacro, nullptr);
    EXPECT_EQ(gfx->runMacroLength, 10);
    EXPECT_EQ(gfx->runMacro[9], 0xFFE9);
    EXPECT_EQ(run(grGetRunMacroInfo), "");
    EXPECT_STREQ(KvStrPtrFromDataPtr(result), "show_next\xE9");
    EXPECT_EQ(run(grSetRunMacroInfo, KvMakeArray(0)), "");
    EXPECT_EQ(gfx->runMacro, nullptr);
    EXPECT_EQ(run(grGetRunMacroInfo), "");
    EXPECT_EQ(result, nullptr);
}

TEST_F(SlideShow, SavingAShowKeepsTheDocumentsNameTypeAndAccess) {
    char tmpl[] = "/tmp/kvshowXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    std::snprintf(gfx->docInfo.path, sizeof gfx->docInfo.path, "%s/doc.vg", tmpl);
    gfx->docInfo.fileType = 11;
    gfx->docInfo.groupAccess = 0;
    gfx->docInfo.otherAccess = 0;
    const uint32_t flags = gfx->docInfo.flags;
    const std::string show = dir + "/show.vg";
    DataPtr a = KvAddStrToArray(KvMakeArray(0), 0, show.c_str());
    a = KvAddIntToArray(a, 1, 11);
    a = KvAddIntToArray(a, 2, 1);
    a = KvAddIntToArray(a, 3, 2);
    EXPECT_EQ(run(grSaveSlideShow, a), "");
    EXPECT_TRUE(std::filesystem::exists(show));
    EXPECT_EQ(std::string(gfx->docInfo.path), dir + "/doc.vg");
    EXPECT_EQ(gfx->docInfo.groupAccess, 0);
    EXPECT_EQ(gfx->docInfo.flags, flags);
    // A save that fails (here its lock) puts the description back as well. The text leaves the
    // show's type and access in it: the document's own next save would then write its file with
    // the show's type and access.
    kvs::setLockError(GE_MSG_FILE_ERRNO);
    a = KvAddStrToArray(KvMakeArray(0), 0, (dir + "/show2.vg").c_str());
    a = KvAddIntToArray(a, 1, 4);
    a = KvAddIntToArray(a, 2, 2);
    EXPECT_EQ(run(grSaveSlideShow, a), catalogue(GE_MSG_FILE_ERRNO));
    kvs::setLockError(0);
    EXPECT_EQ(gfx->docInfo.fileType, 11);
    EXPECT_EQ(gfx->docInfo.groupAccess, 0);
    EXPECT_EQ(gfx->docInfo.otherAccess, 0);
    EXPECT_EQ(std::string(gfx->docInfo.path), dir + "/doc.vg");
    std::filesystem::remove_all(dir);
}

TEST_F(SlideShow, AShowFilesGroupNeverHasLessAccessThanOthers) {
    struct Case {
        std::initializer_list<long> in;
        int group, other;
    } cases[] = {{{0, 0, 1, 2}, 2, 2}, {{0, 0, 2, 1}, 2, 1}, {{0, 0, 1}, 1, 1}, {{0, 0}, 7, 8}};
    for (const Case& c : cases) {
        int32_t g = 7, o = 8;
        DataPtr a = ints(c.in);
        grSlideShowAccess(a, &g, &o);
        KvFreeData(a);
        EXPECT_EQ(g, c.group);
        EXPECT_EQ(o, c.other);
    }
}

// A point past the int range, with the page origin added, is a point on no button.
TEST_F(SlideShow, AClickFarOffThePageRunsNothing) {
    gfx->pageOriginX = gfx->pageOriginY = 60250;
    for (double v : {1e30, -1e30}) {
        EXPECT_EQ(run(grSlideshowActivateAt, nums({v, v, 1})), "");
        EXPECT_EQ(KvIntFromDataPtr(result), 0);
    }
}

TEST_F(SlideShow, ClicksOtherThanOneOrTwoRunNothing) {
    EXPECT_EQ(run(grSlideshowActivateAt, nums({0.5, 0.5, 3})), "");
    EXPECT_EQ(KvIntFromDataPtr(result), 0);
    EXPECT_EQ(run(grSlideshowActivateAt), "");
    EXPECT_EQ(KvIntFromDataPtr(result), 0);
    EXPECT_EQ(run(grReuseMe), "");
    EXPECT_EQ(result, nullptr);
}

}  // namespace
