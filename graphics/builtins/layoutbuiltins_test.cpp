#include <gtest/gtest.h>

#include <string>

#include "builtins/handlers.h"
#include "builtins/handlers_testing.h"
#include "builtins/layoutnames.h"
#include "commands/undo.h"
#include "core/toolcodes.h"
#include "kv/data.h"
#include "kvs_masters.h"
#include "msgids.h"
#include "pages/pagelist.h"
#include "pages/pages.h"

namespace {

class LayoutBuiltins : public PresentationDoc {
protected:
    page& pg() { return gfx->pages[gfx->curPage]; }
    void kinds(int a, int b, int c, int d) {
        pg().slotKinds[0] = a;
        pg().slotKinds[1] = b;
        pg().slotKinds[2] = c;
        pg().slotKinds[3] = d;
    }
    // [[elements...]] with a string, an integer or null (nullptr) per element.
    struct El {
        const char* s;
        long n;
        bool null;
    };
    static DataPtr layoutArg(std::initializer_list<El> els) {
        DataPtr a = KvMakeArray(0);
        long i = 0;
        for (const El& e : els) {
            if (e.null)
                a = KvAddDataToArray(a, i++, KvMakeNullData());
            else if (e.s)
                a = KvAddStrToArray(a, i++, e.s);
            else
                a = KvAddIntToArray(a, i++, e.n);
        }
        return KvAddArrayToArray(KvMakeArray(0), 0, a);
    }
    std::string err(const char* text) { return KvS(XLT(text)); }
};

TEST_F(LayoutBuiltins, NamesSetTheLayoutAndKindsAndKeepTheRest) {
    kinds(2, 2, 13, 14);
    gfx->tmpl->masterStyleFlags = 0xffffffffu;
    const size_t calls = kvs::mastersCalls().size();
    EXPECT_EQ(run(grSetSlideLayout,
                  layoutArg({{"2 column page", 0, false}, {"text", 0, false}, {"chart", 0, false}})),
              "");
    EXPECT_EQ(pg().layout, 2);
    EXPECT_EQ(pg().slotKinds[0], 1);
    EXPECT_EQ(pg().slotKinds[1], 4);
    EXPECT_EQ(pg().slotKinds[2], 13);
    EXPECT_EQ(pg().slotKinds[3], 14);
    EXPECT_EQ(gfx->undoKind, 34);
    // The twelve override flags, bits 2-5, 7-10 and 12-15, go; the other bits stay.
    EXPECT_EQ(gfx->tmpl->masterStyleFlags, 0xFFFF0843u);
    ASSERT_EQ(kvs::mastersCalls().size(), calls + 1);
    const kvs::MastersCall& c = kvs::mastersCalls().back();
    EXPECT_EQ(c.pageIndex, gfx->curPage);
    EXPECT_EQ(c.slideMaster, 1);
    EXPECT_EQ(c.notesMaster, 0);
}

TEST_F(LayoutBuiltins, UnknownLayoutsAndKindsFallBack) {
    struct Case {
        El layout;
        El kind;
        int wantLayout;
        int wantKind;
    } cases[] = {
        {{"no such page", 0, false}, {"no such kind", 0, false}, 1, 12},
        {{nullptr, 11, false}, {nullptr, 5, false}, 1, 12},
        {{nullptr, -1, false}, {nullptr, 11, false}, 1, 12},
        {{nullptr, 9, false}, {nullptr, 15, false}, 9, 12},
        {{"Blank page", 0, false}, {nullptr, 14, false}, 1, 14},
        {{nullptr, 0, false}, {"numbered list", 0, false}, 0, 14},
        {{nullptr, 3, false}, {nullptr, 0, true}, 3, 2},  // null keeps the kind
    };
    for (const Case& c : cases) {
        kinds(2, 2, 2, 2);
        EXPECT_EQ(run(grSetSlideLayout, layoutArg({c.layout, c.kind})), "");
        EXPECT_EQ(pg().layout, c.wantLayout) << c.wantLayout << " " << c.wantKind;
        EXPECT_EQ(pg().slotKinds[0], c.wantKind) << c.wantLayout << " " << c.wantKind;
    }
}

TEST_F(LayoutBuiltins, BadDataAndWrongModesAreRefused) {
    pg().layout = 4;
    EXPECT_EQ(run(grSetSlideLayout, KvAddArrayToArray(KvMakeArray(0), 0, KvMakeArray(0))),
              err("Bad Layout Data."));
    EXPECT_EQ(run(grSetSlideLayout, ints({2})), err("Bad Layout Data."));
    EXPECT_EQ(run(grSetSlideLayout), err("Bad Layout Data."));
    ASSERT_EQ(run(grSetPresentationMode, ints({VIEW_OUTLINER})), "");
    EXPECT_EQ(run(grSetSlideLayout, layoutArg({{nullptr, 2, false}})), err("Not Supported in this Mode."));
    EXPECT_EQ(run(grLoadTemplateFile), err("Not Supported in this Mode."));
    EXPECT_EQ(pg().layout, 4);
    // The slide sorter sets the current page's layout.
    ASSERT_EQ(run(grSetPresentationMode, ints({VIEW_SORTER})), "");
    EXPECT_EQ(run(grSetSlideLayout, layoutArg({{nullptr, 2, false}})), "");
    EXPECT_EQ(pg().layout, 2);
    ASSERT_EQ(run(grSetPresentationMode, ints({VIEW_SLIDES})), "");
    EXPECT_EQ(run(grLoadTemplateFile, ints({3})), catalogue(GE_MSG_EMPTY_FILE));
}

TEST_F(LayoutBuiltins, ReadingBackLeavesUnnamedKindsUnset) {
    pg().layout = 8;
    kinds(0, 6, 12, 13);
    EXPECT_EQ(run(grGetSlideLayout), "");
    ASSERT_EQ(KvArraySize(result), 5);
    EXPECT_STREQ(KvStrPtrFromArray(result, 0), "4 object page");
    EXPECT_STREQ(KvStrPtrFromArray(result, 1), "other");
    EXPECT_EQ(KvArrayElement(result, 2), nullptr);
    EXPECT_STREQ(KvStrPtrFromArray(result, 3), "none");
    EXPECT_STREQ(KvStrPtrFromArray(result, 4), "table");
    pg().layout = 40;
    EXPECT_EQ(run(grGetSlideLayout), "");
    EXPECT_STREQ(KvStrPtrFromArray(result, 0), "basic page");
    gfx->docKind = DOC_DRAWING;
    EXPECT_EQ(run(grGetSlideLayout), "");
    ASSERT_EQ(KvArraySize(result), 5);
    for (long i = 0; i < 5; ++i) EXPECT_EQ(KvArrayElement(result, i), nullptr);
}

TEST_F(LayoutBuiltins, ATemplateWithoutAPathIsBlank) {
    Template* before = gfx->tmpl;
    gfx->viewMode = VIEW_NOTES;
    EXPECT_EQ(run(grLoadTemplateFile), "");
    EXPECT_NE(gfx->tmpl, nullptr);
    (void)before;
}

// Come to from the slide master, the sorter still sets the layout of a slide, not the master's.
TEST_F(LayoutBuiltins, TheSorterAfterTheMasterSetsASlidesLayout) {
    ASSERT_EQ(run(grSetPresentationMode, ints({VIEW_SLIDE_MASTER})), "");
    const int masterLayout = gfx->tmpl->slideMaster.layout;
    ASSERT_EQ(run(grSetPresentationMode, ints({VIEW_SORTER})), "");
    EXPECT_EQ(run(grSetSlideLayout, layoutArg({{"2 column page", 0, false}})), "");
    EXPECT_EQ(gfx->tmpl->slideMaster.layout, masterLayout);
    ASSERT_EQ(run(grSetPresentationMode, ints({VIEW_SLIDES})), "");
    EXPECT_EQ(pg().layout, 2);
}

}  // namespace
