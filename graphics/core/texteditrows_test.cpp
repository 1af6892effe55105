/*
 * Tests the text edit entries from both sides: with empty rows they must leave the context and the
 * text box alone, and with rows filled in they must pass arguments and answers through. The rows
 * are global, so the fixture saves them, empties them for each test and puts them back afterwards.
 * The second test fills its rows on top of that empty table.
 */
#include "core/texteditrows.h"

#include <gtest/gtest.h>

#include "core/object_testing.h"

namespace {

// Core as a program without the text floor sees it: every row of the text edit empty.
struct NoTextEditor : ObjectDoc {
    void SetUp() override {
        ObjectDoc::SetUp();
        saved = geTextEditRows;
        geTextEditRows = GeTextEditRows{};
    }
    // The restore keeps rows set by one test from reaching later tests in the same program.
    void TearDown() override {
        geTextEditRows = saved;
        ObjectDoc::TearDown();
    }
    GeTextEditRows saved{};
};

TEST_F(NoTextEditor, NoEditIsEndedOpenedOrMovedAndNoTextIsAnswered) {
    thing* box = boxThing(TEXTBOX, 0, 0, 100, 100);
    gfx->activeText = box;
    const GRect was = box->box;
    const uint32_t flags = box->flags;
    const GPoint p{10, 10};
    EXPECT_EQ(geEndTextEdit(gfx), nullptr);
    EXPECT_EQ(geOpenTextEdit(gfx, box, 0, 0, 1), nullptr);
    geBeginTextEdit(gfx, &p);
    geSaveTextEdit(gfx, 1);
    geFollowViewShift(gfx, 5, 5, 5, 5);
    geFollowViewZoom(gfx, GE_ZOOM_ONE, GE_ZOOM_ONE, 2000, 2000, 0, 0, 0, 0);
    geReboundTextEdit(gfx, box);
    geShowTextEdit(gfx);
    geDrawNewText(gfx, box);
    // The active text set by hand is still there, although the end entry was called: clearing it
    // is left to the row.
    EXPECT_EQ(gfx->activeText, box);
    EXPECT_EQ(box->box.x0, was.x0);
    EXPECT_EQ(box->box.x1, was.x1);
    EXPECT_EQ(box->flags, flags);
    EXPECT_EQ(gfx->scrollX, 0);
    EXPECT_EQ(gfx->zoomX, GE_ZOOM_ONE);
}

// Each entry hands its arguments to its row and gives back the row's answer.
thing* g_ended = nullptr;
// Rows are plain function pointers, so the lambdas below cannot capture; they report through these
// globals instead.
int g_calls = 0;
int g_args[9] = {};

TEST_F(NoTextEditor, EachEntryRunsItsRow) {
    thing* box = boxThing(TEXTBOX, 0, 0, 100, 100);
    g_ended = box;
    g_calls = 0;
    geTextEditRows.end = [](GFX*) { return ++g_calls, g_ended; };
    geTextEditRows.begin = [](GFX*, const GPoint* p) { ++g_calls, g_args[0] = p->x, g_args[1] = p->y; };
    geTextEditRows.open = [](GFX*, thing* t, int s, int e, int u) {
        ++g_calls, g_args[0] = s, g_args[1] = e, g_args[2] = u;
        return t;
    };
    geTextEditRows.save = [](GFX*, int flag) { ++g_calls, g_args[0] = flag; };
    geTextEditRows.zoom = [](GFX*, int a, int b, int c, int d, int e, int f, int g, int h) {
        const int v[8] = {a, b, c, d, e, f, g, h};
        for (int i = 0; i < 8; ++i) g_args[i] = v[i];
        return ++g_calls;
    };
    EXPECT_EQ(geEndTextEdit(gfx), box);
    const GPoint p{3, 4};
    geBeginTextEdit(gfx, &p);
    // The rows share g_args, so the values have to be checked before the next entry overwrites
    // them.
    EXPECT_EQ(g_args[0], 3);
    EXPECT_EQ(g_args[1], 4);
    EXPECT_EQ(geOpenTextEdit(gfx, box, 5, 6, 1), box);
    // Folds three arguments into one number: 5 * 100 + 6 * 10 + 1 = 561, so a swapped pair would
    // show.
    EXPECT_EQ(g_args[0] * 100 + g_args[1] * 10 + g_args[2], 561);
    geSaveTextEdit(gfx, 7);
    EXPECT_EQ(g_args[0], 7);
    geFollowViewZoom(gfx, 1, 2, 3, 4, 5, 6, 7, 8);
    // Eight different values in order reveal any two of the many int parameters that change
    // places.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(g_args[i], i + 1);
    // One call for each of the five rows filled above; the others stay empty and are not called.
    EXPECT_EQ(g_calls, 5);
}

}  // namespace
