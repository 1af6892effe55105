#include <gtest/gtest.h>

#include "builtins/handlers.h"
#include "builtins/handlers_testing.h"
#include "core/groups.h"
#include "core/things.h"
#include "core/toolcodes.h"
#include "edit/edit.h"
#include "kv/data.h"
#include "pages/pagelist.h"
#include "pages/templates.h"
#include "pages/textthings.h"

namespace {

class BuildBuiltins : public HandlerDoc {
protected:
    void SetUp() override {
        HandlerDoc::SetUp();
        gfx->docKind = DOC_PRESENTATION;
        grCreateTemplate(gfx);
        gfx->viewMode = VIEW_SLIDES;
        while (gfx->pageCount < 3) gAppendPage(gfx);
    }
    thing* ph(int j, int slot) {
        thing* t = makeThing(gfx, PLACEHOLDER, &gfx->newAttr);
        auto* d = static_cast<PlaceholderData*>(t->data);
        d->kind = 2;
        d->slot = slot;
        d->prect = GRect{1000, 1000 * (slot + 1), 9000, 1000 * (slot + 1) + 800};
        // One paragraph: one build step.
        d->content = makeThing(gfx, TEXTBOX, &gfx->newAttr);
        addStrToTextBox(gfx, d->content, textOfBytes(gfx, "point"), -1);
        t->box = d->prect;
        addToPage(gfx, &gfx->pages[j], t, -1);
        return t;
    }
    // [[-, on, v1, v2, v3], whole, page]
    static DataPtr setArgs(long v1, long whole, long pg) {
        DataPtr info = KvAddIntToArray(KvMakeArray(0), 1, -1);
        info = KvAddIntToArray(info, 2, v1);
        DataPtr a = KvAddArrayToArray(KvMakeArray(0), 0, info);
        a = KvAddIntToArray(a, 1, whole);
        return KvAddIntToArray(a, 2, pg);
    }
    // Build value 1 of element 0 of the result, -1 when it is unset.
    long value1() {
        DataPtr info = KvArrayElement(result, 0);
        DataPtr v = info ? KvArrayElement(info, 2) : nullptr;
        return v ? KvIntFromDataPtr(v) : -1;
    }
    static DataPtr getArgs(long whole, long pg, long step = -99) {
        DataPtr a = KvAddIntToArray(KvMakeArray(0), 0, whole);
        a = KvAddIntToArray(a, 1, pg);
        return step == -99 ? a : KvAddIntToArray(a, 2, step);
    }
};

TEST_F(BuildBuiltins, AWholeSlideBuildsEveryPlaceholderInOrder) {
    thing* a = ph(0, 0);
    thing* b = ph(0, 3);
    EXPECT_EQ(run(grSetBuildInfo, setArgs(7, 1, 0)), "");  // page 0 is page 1
    page& pg = gfx->pages[0];
    EXPECT_TRUE(pg.flags & PAGE_BUILDS);
    EXPECT_EQ(pg.buildSettings.rule, 7);
    for (thing* t : {a, b}) {
        auto* d = static_cast<PlaceholderData*>(t->data);
        ASSERT_NE(d->build, nullptr);
        EXPECT_TRUE(d->pflags & 0x4);
        EXPECT_EQ(d->build->rule, 7);
    }
    EXPECT_EQ(static_cast<PlaceholderData*>(b->data)->build->sequence, 1);
    EXPECT_EQ(run(grGetNumOfBuildObjs, ints({1})), "");
    EXPECT_EQ(KvIntFromDataPtr(result), 2);
    // Whole: the page's record, build values 1-3 since the slide has one setting.
    EXPECT_EQ(run(grGetBuildInfo, getArgs(1, 0)), "");
    ASSERT_EQ(KvArraySize(result), 1);
    EXPECT_EQ(value1(), 7);
    // Step 0 reads step 1.
    static_cast<PlaceholderData*>(a->data)->build->rule = 11;
    EXPECT_EQ(run(grGetBuildInfo, getArgs(0, 1, 0)), "");
    EXPECT_EQ(value1(), 11);
}

TEST_F(BuildBuiltins, PagesAreClampedAndAnUnbuiltPageReadsItsDefaults) {
    gfx->pages[2].buildSettings.rule = 5;
    gfx->pages[0].buildSettings.rule = 4;
    EXPECT_EQ(run(grGetBuildInfo, getArgs(1, 99)), "");
    ASSERT_EQ(KvArraySize(result), 1);
    EXPECT_EQ(value1(), -1);  // not one setting for the slide: values 1-3 unset
    gfx->pages[2].flags |= PAGE_BUILDS;
    EXPECT_EQ(run(grGetBuildInfo, getArgs(1, 99)), "");
    EXPECT_EQ(value1(), 5);
    gfx->pages[0].flags |= PAGE_BUILDS;
    EXPECT_EQ(run(grGetBuildInfo, getArgs(1, 0)), "");
    EXPECT_EQ(value1(), 4);
    EXPECT_EQ(run(grGetBuildInfo, getArgs(0, 1)), "");  // nothing marked: the page, not full
    EXPECT_EQ(value1(), -1);
    EXPECT_EQ(run(grGetNumOfBuildLevels, ints({2})), "");
    EXPECT_EQ(KvIntFromDataPtr(result), 0);
    ph(1, 0);
    ph(1, 3);
    EXPECT_EQ(run(grSetBuildInfo, setArgs(1, 1, 2)), "");
    EXPECT_EQ(run(grGetNumOfBuildLevels, ints({2})), "");
    EXPECT_EQ(KvIntFromDataPtr(result), 2);
}

TEST_F(BuildBuiltins, TheMarkedPlaceholderAloneGetsOrLosesItsBuild) {
    thing* a = ph(0, 3);
    markPart(gfx, a, 1, 0);
    ASSERT_EQ(gfx->markCounts[MC_PLACEHOLDER], 1);
    EXPECT_EQ(run(grSetBuildInfo, setArgs(9, 0, 1)), "");
    auto* d = static_cast<PlaceholderData*>(a->data);
    ASSERT_NE(d->build, nullptr);
    EXPECT_TRUE(d->pflags & 0x4);
    EXPECT_EQ(d->build->rule, 9);
    EXPECT_EQ(run(grGetBuildInfo, getArgs(0, 1)), "");
    EXPECT_EQ(value1(), 9);
    EXPECT_EQ(run(grSetBuildInfo, ints({5, 0})), "");  // not a build array: the build goes
    EXPECT_EQ(d->build, nullptr);
    EXPECT_FALSE(d->pflags & 0x4);
}

}  // namespace
