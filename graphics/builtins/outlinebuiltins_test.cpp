/*
 * Runs the outline builtins on a small presentation opened as an outline and checks what they
 * answer, change and leave alone. The fixture calls a handler as a plain function: run() gives its
 * error text and keeps its result, and get() reads that result as a number. Setters are judged by
 * their getters, by page and outline flags, by the scroll origin or by the pointer type over a
 * control.
 */
#include <gtest/gtest.h>

#include <string>

#include "builtins/handlers.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/toolcodes.h"
#include "edit/pointer.h"
#include "kv/data.h"
#include "kv/textoutline.h"
#include "kv/texts.h"
#include "pages/outline.h"
#include "pages/pages.h"
#include "pages/outline_testing.h"

namespace {

class OutlineEditor : public Outline {
protected:
    // The outline's edit is looked up through g, so it is released before the base class tears
    // down.
    void TearDown() override {
        KvFreeData(result);
        dkvtextI(geOutlineEditOf(g));
        Outline::TearDown();
    }
    using Handler = char* (*)(GFX*, DataPtr, DataPtr*);
    // Takes over arg and frees it after the call, so each call needs a fresh array. The result
    // stays in the fixture until the next run() or TearDown. A handler that returns null gives "",
    // which the tests read as no error.
    std::string run(Handler h, DataPtr arg = nullptr) {
        KvFreeData(result);
        result = nullptr;
        char* text = h(g, arg, &result);
        if (arg) KvFreeData(arg);
        std::string s = text ? text : "";
        if (text) gfree(g, text);
        return s;
    }
    // -99 stands for a handler that set no result, so that this can't pass for the 0 or -1 the
    // tests expect.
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
    // Being a presentation is not enough: in the sorter view the setter still refuses.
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

// Over an expand control the pointer shows whether its slide shows only its title; each control
// stands for a segment, and the second slide's title is not its page's index.
TEST_F(OutlineEditor, TheCursorOverAnExpandControlFollowsItsSlidesTitleState) {
    slides();
    grLoadThinglist(g);
    // Points at the centre of each expand control and lists the handle types found. A control is
    // an INSET with 6 in bits 6 to 8 of iflags, as 0x180 >> 6 is 6. Halving before adding keeps
    // the sum from overflowing.
    auto cursors = [&] {
        std::string s;
        const auto* gd = static_cast<const GroupData*>(g->rootGroup->data);
        for (int i = 0; gd && i < gd->nitems; ++i) {
            const thing* m = gd->items[i];
            if (m->type != INSET || ((static_cast<const InsetData*>(m->data)->iflags >> 6) & 7) != 6) continue;
            g->event.curX = m->extent.x0 / 2 + m->extent.x1 / 2;
            g->event.curY = m->extent.y0 / 2 + m->extent.y1 / 2;
            s += std::to_string(getHandleType(g)) + " ";
        }
        return s;
    };
    EXPECT_EQ(cursors(), "48 48 ");
    EXPECT_EQ(run(grOutlineTitleState, on(1)), "");
    grLoadThinglist(g);
    EXPECT_EQ(cursors(), "32 32 ");
}

// The title state touches the outline's bits, the scroll origin and the drawing only when a
// page's title flag changed; a call that finds every page in the state asked changes nothing.
TEST_F(OutlineEditor, TitleStateWithAndWithoutAChangedPage) {
    const long noArg = -1;
    // The page flags and the state bit are set independently, so they can disagree. In the second
    // row both pages show titles only, the bit is clear and the argument is 1: no page changes, so
    // the bit stays clear and the getter gives 0.
    struct Case {
        const char* name;
        bool titled[2];
        bool stateBefore;
        long arg;
        bool titledAfter;
        bool changed;
        bool stateAfter;
    } cases[] = {
        {"every page shows its body", {false, false}, false, 0, false, false, false},
        {"every page titles only, state bit clear", {true, true}, false, 1, true, false, false},
        {"every page shows its body, state bit set", {false, false}, true, 0, false, false, true},
        {"titles only on", {false, false}, false, 1, true, true, true},
        {"one page differs", {true, false}, false, 1, true, true, true},
        {"no argument turns it off", {true, true}, true, noArg, false, true, false},
    };
    slides();
    ASSERT_EQ(g->pageCount, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int j = 0; j < 2; ++j)
            g->pages[j].flags = c.titled[j] ? (g->pages[j].flags | PAGE_OUTLINE_TITLE)
                                            : (g->pages[j].flags & ~PAGE_OUTLINE_TITLE);
        // A row with a change leaves the rebuild bit set, so it is cleared here to show what this
        // call does.
        os()->flags &= ~(OL_REBUILD_PAGES | 0x1u);
        if (c.stateBefore) os()->flags |= 0x1u;
        const uint32_t before = os()->flags;
        g->scrollX = g->pageOriginX + 777;
        g->scrollY = g->pageOriginY + 555;
        EXPECT_EQ(run(grOutlineTitleState, c.arg == noArg ? nullptr : on(c.arg)), "");
        for (int j = 0; j < 2; ++j)
            EXPECT_EQ((g->pages[j].flags & PAGE_OUTLINE_TITLE) != 0, c.titledAfter) << "page " << j;
        EXPECT_EQ(get(grOutlineGetTitleState), c.stateAfter ? -1 : 0);
        if (c.changed) {
            EXPECT_TRUE(os()->flags & OL_REBUILD_PAGES);
            EXPECT_EQ(g->scrollX, g->pageOriginX);
            EXPECT_EQ(g->scrollY, g->pageOriginY);
        } else {
            EXPECT_EQ(os()->flags, before);
            EXPECT_EQ(g->scrollX, g->pageOriginX + 777);
            EXPECT_EQ(g->scrollY, g->pageOriginY + 555);
        }
    }
}

}  // namespace
namespace {
// Closing the outline's edit keeps its text in the outline and releases the engine's record:
// the leak checker fails this test when the record is only zeroed.
TEST_F(OutlineEditor, ClosingTheOutlineEditReleasesItsRecord) {
    slides();
    const std::string text = outlineText();
    ASSERT_FALSE(text.empty());
    EXPECT_NE(terminateTextEdit(g), nullptr);
    EXPECT_EQ(geOutlineEditOf(g)->nchars, 0);
    EXPECT_EQ(g->activeText, nullptr);
    // The closed edit holds no characters, so setting it up again and finding the same text shows
    // that the outline kept it.
    geInitOutlineTextEdit(g);
    EXPECT_EQ(outlineText(), text);
}
}  // namespace
