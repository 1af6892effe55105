#include <gtest/gtest.h>

#include <string>

#include "builtins/handlers.h"
#include "core/memory.h"
#include "core/toolcodes.h"
#include "kv/data.h"
#include "kv/textoutline.h"
#include "kv/texts.h"
#include "pages/outline.h"
#include "pages/outline_testing.h"

namespace {

class OutlineEditor : public Outline {
protected:
    void TearDown() override {
        KvFreeData(result);
        dkvtextI(geOutlineEditOf(g));
        Outline::TearDown();
    }
    using Handler = char* (*)(GFX*, DataPtr, DataPtr*);
    std::string run(Handler h, DataPtr arg = nullptr) {
        KvFreeData(result);
        result = nullptr;
        char* text = h(g, arg, &result);
        if (arg) KvFreeData(arg);
        std::string s = text ? text : "";
        if (text) gfree(g, text);
        return s;
    }
    long get(Handler h) {
        EXPECT_EQ(run(h), "");
        return result ? KvIntFromDataPtr(result) : -99;
    }
    static DataPtr on(long v) { return KvAddIntToArray(KvMakeArray(0), 0, v); }
    void slides() {
        build({{"One", {"a", "b"}}, {"Two", {"c"}}});
        open();
    }
    DataPtr result = nullptr;
};

TEST_F(OutlineEditor, OutsideTheOutlinerGettersGiveZeroAndSettersTheModeError) {
    const std::string err = KvS(XLT("Not in Outline Editor Mode."));
    g->docKind = DOC_DRAWING;
    struct Case {
        Handler set;
        Handler get;
    } cases[] = {{grOutlineColor, grOutlineGetColor},
                 {grOutlineFormat, grOutlineGetFormat},
                 {grOutlineTitleState, grOutlineGetTitleState}};
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.set, on(1)), err);
        EXPECT_EQ(get(c.get), 0);
    }
    EXPECT_EQ(run(grOutlineMoveDown), err);
    EXPECT_EQ(run(grOutlineMoveUp), err);
    g->docKind = DOC_PRESENTATION;
    g->viewMode = VIEW_SORTER;
    EXPECT_EQ(run(grOutlineFormat, on(1)), err);
}

TEST_F(OutlineEditor, ColourAndFormatSwitchAndReadBack) {
    slides();
    const std::string text = outlineText();
    EXPECT_EQ(run(grOutlineColor, on(1)), "");
    EXPECT_EQ(get(grOutlineGetColor), -1);
    EXPECT_EQ(outlineText(), text);
    EXPECT_EQ(run(grOutlineColor), "");  // no argument: off
    EXPECT_EQ(get(grOutlineGetColor), 0);
    EXPECT_EQ(outlineText(), text);
    EXPECT_EQ(run(grOutlineFormat, on(1)), "");
    EXPECT_EQ(get(grOutlineGetFormat), -1);
    EXPECT_EQ(run(grOutlineFormat, on(0)), "");
    EXPECT_EQ(get(grOutlineGetFormat), 0);
}

TEST_F(OutlineEditor, TitlesOnlyRebuildsOnlyWhenAPageChanges) {
    slides();
    os()->flags &= ~OL_REBUILD_PAGES;
    EXPECT_EQ(run(grOutlineTitleState, on(0)), "");  // every page already shows its body
    EXPECT_FALSE(os()->flags & OL_REBUILD_PAGES);
    EXPECT_EQ(run(grOutlineTitleState, on(1)), "");
    EXPECT_TRUE(os()->flags & OL_REBUILD_PAGES);
    for (int j = 0; j < g->pageCount; ++j) EXPECT_TRUE(g->pages[j].flags & PAGE_OUTLINE_TITLE);
    EXPECT_EQ(get(grOutlineGetTitleState), -1);
}

}  // namespace
