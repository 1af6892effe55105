/*
 * Checks where geCreateTxt places a string and how tGetTextRect sizes a box's text, each with a
 * working layout and with a forced layout error.
 */
#include <gtest/gtest.h>

#include "pages/text_testing.h"

using Strings = TextDoc;

TEST_F(Strings, AStringEndsTwentyUnitsLeftOfThePoint) {
    const auto s = wide("Label");
    const int pt[2] = {100, 50};
    TextEdit* te = record();
    ASSERT_EQ(geCreateTxt(gfx, pt, s.data(), static_cast<int>(s.size()), &gfx->newAttr, te, 0), nullptr);
    KvtRect b{};
    ASSERT_EQ(geGetTextBounder(te, 0, -1, &b), nullptr);
    KvtPoint p;
    kvtGetPos(te, &p);
    // The right edge is the point's 100 less 20, whatever the width of the text.
    EXPECT_EQ(p.x + b.x + b.w, 80);
    EXPECT_EQ(p.y + b.y, 50);
    kvs::setConstructForPrintError("no layout");
    TextEdit* bad = record();
    // A failed layout hands the error to the caller, who frees it; the record has already been
    // released.
    char* e = geCreateTxt(gfx, pt, s.data(), static_cast<int>(s.size()), &gfx->newAttr, bad, 0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(bad->engine, nullptr);  // released
    freeErrString(e);
    kvs::setConstructForPrintError("");
}

TEST_F(Strings, TheTextRectangleIsUnzoomed) {
    thing* box = boxOf({"measure me"}, 1000, 1000);
    GRect r1{}, r2{};
    tGetTextRect(gfx, box, &r1);
    gfx->zoomX = gfx->zoomY = 2000;
    tGetTextRect(gfx, box, &r2);
    EXPECT_EQ(r1.x0, 1000);
    EXPECT_GT(r1.x1, r1.x0);
    // Laid out twice as wide at zoom 2000, the same document width within a glyph's rounding.
    EXPECT_NEAR(r2.x1 - r2.x0, r1.x1 - r1.x0, 40);
    kvs::setConstructForPrintError("no layout");
    tGetTextRect(gfx, box, &r2);
    // Without a layout the width stays 0, so only the box's offset separates the edges.
    EXPECT_EQ(r2.x1, r2.x0 + static_cast<TextBoxData*>(box->data)->offx);
    kvs::setConstructForPrintError("");
}
