/*
 * Checks the text that starts the dispatching macro, and when a gesture starts it. The fixture
 * attaches a callback to a thing and fills in the event's press and current points; doCallback
 * then builds the text, and the tests read it from the recorded macro tasks. The last test goes
 * through the mouse handlers instead. Units are set to inches before each test, since the printed
 * coordinates depend on them.
 */
#include <gtest/gtest.h>

// Before the X headers, whose macros would clash with its names.
#include "kvs_messages.h"
//
#include <string>
#include <vector>

#include "core/memory.h"
#include "core/mouse.h"
#include "edit/drag_testing.h"
#include "edit/dragmove.h"

namespace {

class ThingCallbacks : public GestureDoc {
protected:
    void SetUp() override {
        GestureDoc::SetUp();
        inches();
    }
    void inches() {
        gfx->unitMils = 1000;
        gfx->unitDecimals = 3;
    }
    // Adds a callback of the flags and arguments (a null entry for nullptr) and names it in t.
    Callback* give(thing* t, uint32_t flags, const char* macro, std::vector<const char*> args = {}) {
        const int n = gfx->ncallbacks;
        // Growing the array may move it, so a pointer returned by an earlier call should not be
        // used after another one.
        gfx->callbacks = static_cast<Callback*>(regloc(gfx, gfx->callbacks, sizeof(Callback) * (n + 1)));
        Callback& cb = gfx->callbacks[n];
        cb.cflags = flags;
        cb.macro = geDupStr(gfx, macro);
        cb.nargs = static_cast<int>(args.size());
        // The extra element keeps the request above zero bytes when there are no arguments.
        cb.args = static_cast<char**>(gloc(gfx, sizeof(char*) * (args.size() + 1)));
        for (size_t i = 0; i < args.size(); ++i) cb.args[i] = args[i] ? geDupStr(gfx, args[i]) : nullptr;
        gfx->ncallbacks = n + 1;
        t->attr.mask1 |= A1_CALLBACK_INDEX;
        // The index counts from 1: doCallback takes entry index - 1 and refuses 0. The mask bit
        // above must be set too, or the index is ignored.
        t->attr.callbackIndex = n + 1;
        return &cb;
    }
    // The press point becomes the start and the current point the end; the text lists the start
    // first.
    void gesture(int x0, int y0, int x1, int y1) {
        gfx->event.downX = x0;
        gfx->event.downY = y0;
        gfx->event.curX = x1;
        gfx->event.curY = y1;
    }
    // Joins macro name and text with a bar, so one comparison covers both.
    static std::string lastText() {
        const auto& m = kvs::newMacroTasks();
        return m.empty() ? "<none>" : m.back().first + "|" + m.back().second;
    }
};

TEST_F(ThingCallbacks, ADragSendsNameGestureIdAndBothPointsInUnits) {
    thing* t = rect(0, 0, 100, 100);
    t->id = 17;
    give(t, 0x1, "mymacro");
    gesture(1000, 2000, 3500, 2000);
    EXPECT_EQ(doCallback(gfx, t, 0), 1);
    EXPECT_EQ(lastText(), "gr_do_callback$|mymacro drag 17 1.000 2.000 3.500 2.000");
    // Centimetres carry two decimals; the page origin is taken off first.
    gfx->unitMils = 394;
    gfx->unitDecimals = 2;
    gfx->pageOriginX = 1000;
    gesture(1000, 2000, 3500, 2000);
    EXPECT_EQ(doCallback(gfx, t, 0), 1);
    // In x, 1000 - 1000 gives 0.00 and (3500 - 1000) / 394 = 6.345 prints as 6.35; y has no origin
    // shift, so 2000 / 394 prints as 5.08.
    EXPECT_EQ(lastText(), "gr_do_callback$|mymacro drag 17 0.00 5.08 6.35 5.08");
}

TEST_F(ThingCallbacks, ArgumentsAreEncodedSoBlanksOnlySeparate) {
    thing* t = rect(0, 0, 100, 100);
    t->id = 3;
    // A blank becomes \_ and a backslash is doubled, so the blanks left in the text separate
    // words. The null argument shows up as two blanks in a row.
    give(t, 0x4, "m", {"x y\\z", nullptr, "two words"});
    gesture(0, 0, 0, 0);
    EXPECT_EQ(doCallback(gfx, t, 1), 1);
    // A null argument is an empty word.
    EXPECT_EQ(lastText(), "gr_do_callback$|m single_click 3 0.000 0.000 0.000 0.000 x\\_y\\\\z  two\\_words");
    // Even null input yields an allocated string, which the caller has to free.
    char* e = encodeCallbackString(gfx, nullptr);
    EXPECT_STREQ(e, "");
    gfree(gfx, e);
}

TEST_F(ThingCallbacks, OnlyTheGesturesTheCallbackAsksForRunIt) {
    thing* t = rect(0, 0, 100, 100);
    // The flag bits do not follow the gesture numbers: single click (1) needs 0x4 and double click
    // (2) needs 0x2. The last two cases set all three bits, so the gesture's range alone refuses
    // them.
    struct Case {
        uint32_t flags;
        int gesture;
        int runs;
    } cases[] = {
        {0x1, 0, 1}, {0x1, 1, 0}, {0x4, 1, 1}, {0x4, 2, 0},
        {0x2, 2, 1}, {0x2, 0, 0}, {0x7, 3, 0}, {0x7, -1, 0},
    };
    Callback* cb = give(t, 0, "m");
    for (const Case& c : cases) {
        cb->cflags = c.flags;
        EXPECT_EQ(doCallback(gfx, t, c.gesture), c.runs) << c.flags << " " << c.gesture;
    }
    // A stale index, index 0 or no index at all runs nothing.
    cb->cflags = 0x7;
    // One callback exists, so 2 is just past the end.
    for (int index : {0, 2, -1}) {
        t->attr.callbackIndex = index;
        EXPECT_EQ(doCallback(gfx, t, 0), 0) << index;
    }
    // The index is valid again, so the cleared mask bit alone stops the run.
    t->attr.callbackIndex = 1;
    t->attr.mask1 &= ~A1_CALLBACK_INDEX;
    EXPECT_EQ(doCallback(gfx, t, 0), 0);
    // Three table cases run; the refused calls must not have started a task.
    EXPECT_EQ(kvs::newMacroTasks().size(), 3u);
}

TEST_F(ThingCallbacks, AnyMacroNameStartsTheCallbackAndThePrecisionIsClamped) {
    thing* t = rect(0, 0, 100, 100);
    Callback* cb = give(t, 0x1, "m");
    gesture(0, 0, 0, 0);
    // The name is sent as stored, an empty one or one with a blank too.
    const struct {
        const char* name;
        const char* text;
    } names[] = {
        {"", "gr_do_callback$| drag 1 0.000 0.000 0.000 0.000"},
        {"two words", "gr_do_callback$|two words drag 1 0.000 0.000 0.000 0.000"},
        {" ", "gr_do_callback$|  drag 1 0.000 0.000 0.000 0.000"},
    };
    for (const auto& n : names) {
        // The callback holds its own copy of the name, so the old one is freed before it is
        // replaced.
        gfree(gfx, cb->macro);
        cb->macro = geDupStr(gfx, n.name);
        EXPECT_EQ(doCallback(gfx, t, 0), 1) << n.name;
        EXPECT_EQ(lastText(), n.text);
    }
    gfree(gfx, cb->macro);
    cb->macro = geDupStr(gfx, "m");
    // Decimals are held between 0 and 9. Unclamped, 500 would overrun the 64 characters a number
    // may take and be cut off, and printf treats a negative precision as if none were given, which
    // prints six decimals.
    gfx->unitDecimals = 500;
    EXPECT_EQ(doCallback(gfx, t, 0), 1);
    EXPECT_EQ(lastText(), "gr_do_callback$|m drag 1 0.000000000 0.000000000 0.000000000 0.000000000");
    gfx->unitDecimals = -4;
    EXPECT_EQ(doCallback(gfx, t, 0), 1);
    EXPECT_EQ(lastText(), "gr_do_callback$|m drag 1 0 0 0 0");
}

TEST_F(ThingCallbacks, ASingleClickCallbackReplacesTheSelectionButNotTheDoubleClick) {
    thing* t = rect(100, 100, 400, 300);
    give(t, 0x4, "clicked");
    down(t, 15, 150, 150);
    up();
    EXPECT_FALSE(t->flags & MARKED);
    ASSERT_EQ(kvs::newMacroTasks().size(), 1u);
    // Finding the prefix at position 0 tests how the text begins and leaves the id and coordinates
    // open.
    EXPECT_EQ(lastText().rfind("gr_do_callback$|clicked single_click ", 0), 0u);
    // A double click goes to the built-in action, which for a rectangle turns on point editing.
    gfx->pickedThing = t;
    // The callback's flags lack the double-click bit, so the task count must stay at one.
    gfx->event.clickFlags |= CLICK_DOUBLE;
    doDoubleClick(gfx);
    EXPECT_EQ(kvs::newMacroTasks().size(), 1u);
}

}  // namespace
