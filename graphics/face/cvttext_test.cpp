/*
 * Calls the converter's text functions on a live document: a text box made from a string, a
 * laid-out box split into one box a line, and a text inserted into a box. The fixture binds the
 * export table to the host converter for the length of a test. The first test passes one CvtState
 * through its calls, which keeps the last box made.
 */
#include <gtest/gtest.h>

#include "face/export.h"
#include "kv/converter.h"
#include "kvs_cvttext.h"
#include "pages/text_testing.h"

// The host converter's calls back bind through the library's export table.
class ConverterText : public TextDoc {
protected:
    void SetUp() override {
        TextDoc::SetUp();
        kvs::setConverterTextExports(GEGetExportTable());
    }
    void TearDown() override {
        kvs::setConverterTextExports(nullptr);
        TextDoc::TearDown();
    }
};

TEST_F(ConverterText, TextBoxesFromStringsAndTheLengthHeldToTheString) {
    CvtState st{};
    st.sizeFactor = 12;
    st.angleFactor = 1;
    Attr a = gfx->newAttr;
    a.fontSize = 10000;
    const int pt[2] = {1000, 2000};
    thing* box = CvtAttrText(gfx, &st, pt, &a, 5, "Hello", 0, 0);
    ASSERT_NE(box, nullptr);
    // The attribute's 10000 times the sizeFactor of 12 gives 120000.
    EXPECT_EQ(text(box, 0)->attr.fontSize, 120000);  // 12-point text
    EXPECT_EQ(textOf(box), "Hello");
    EXPECT_EQ(st.last, box);
    EXPECT_TRUE(inPaintList(gfx, box));
    // A length beyond the string is held to it; a negative one means all of it.
    Attr b = gfx->newAttr;
    // The seventh argument is 1 here and 0 above. With 0 the box joins the paint list; with 1 it
    // stays out, so the test disposes of it itself.
    thing* longer = CvtAttrText(gfx, &st, pt, &b, 4000, "abc", 1, 0);
    ASSERT_NE(longer, nullptr);
    EXPECT_EQ(textOf(longer), "abc");
    EXPECT_FALSE(inPaintList(gfx, longer));
    Attr c = gfx->newAttr;
    thing* all = CvtAttrText(gfx, &st, pt, &c, -1, "wxyz", 1, 0);
    EXPECT_EQ(textOf(all), "wxyz");
    // No text box from nothing.
    EXPECT_EQ(CvtAttrText(gfx, &st, pt, &c, 0, "abc", 1, 0), nullptr);
    EXPECT_EQ(CvtAttrText(gfx, &st, pt, &c, 3, "", 1, 0), nullptr);
    EXPECT_EQ(CvtAttrText(gfx, &st, pt, &c, 3, nullptr, 1, 0), nullptr);
    st.sizeFactor = 1;
    // CvtText returns a status and not a box: 0 when a text was made, 1 when the length is 0.
    EXPECT_EQ(CvtText(gfx, &st, pt, 1, 120000, 1, 0, 0, 0, 3, "abc"), 0);
    EXPECT_EQ(CvtText(gfx, &st, pt, 1, 120000, 1, 0, 0, 0, 0, "abc"), 1);
    disposeThing(gfx, longer, 1);
    disposeThing(gfx, all, 1);
}

TEST_F(ConverterText, LaidOutLinesBecomeOneBoxEach) {
    thing* box = boxOf({"first\n\nthird"}, 1000, 2000);
    box->attr.paraLineSpace = 200;
    thing* g = cvtInsertNewLines(gfx, box);
    ASSERT_NE(g, box);
    ASSERT_EQ(g->type, GROUP);
    auto* gd = static_cast<GroupData*>(g->data);
    ASSERT_EQ(gd->nitems, 3);
    EXPECT_EQ(textOf(gd->items[0]), "first");
    EXPECT_EQ(textOf(gd->items[1]), "\n");
    EXPECT_EQ(textOf(gd->items[2]), "third");
    // Positions are compared as box.y0 + offy, so an offset inside a box cannot hide a wrong step.
    // With a spacing of 200 the sums are y0, y0 + 200 and y0 + 400.
    const int y0 = gd->items[0]->box.y0 + static_cast<TextBoxData*>(gd->items[0]->data)->offy;
    for (int i = 0; i < 3; ++i) {
        auto* d = static_cast<TextBoxData*>(gd->items[i]->data);
        EXPECT_EQ(gd->items[i]->box.y0 + d->offy, y0 + 200 * i);  // one LINE_SPACE apart
    }
    disposeThing(gfx, g, 1);
    thing* one = boxOf({"single"});
    EXPECT_EQ(cvtInsertNewLines(gfx, one), one);
    // With an error set, even a box of two lines comes back as the same pointer and not as a
    // group.
    kvs::setConstructForPrintError("layout failed");
    thing* two = boxOf({"a\nb"});
    EXPECT_EQ(cvtInsertNewLines(gfx, two), two);  // left as it was
    kvs::setConstructForPrintError("");
}

TEST_F(ConverterText, InsertedTextThingsAndTextInfo) {
    thing* box = boxOf({"a", "b"});
    thing* t = makeThing(gfx, TEXT, &gfx->newAttr);
    addStrToTextBox(gfx, box, t, 2);  // at the count: appended
    EXPECT_EQ(nitems(box), 3);
    EXPECT_EQ(text(box, 2), t);
    thing* u = makeThing(gfx, TEXT, &gfx->newAttr);
    addStrToTextBox(gfx, box, u, 4);  // count + 1: nothing
    EXPECT_EQ(nitems(box), 3);
    // The refused call left u outside the box, so the same thing can still go in at 0, ahead of
    // the three texts there.
    addStrToTextBox(gfx, box, u, 0);
    EXPECT_EQ(text(box, 0), u);
    EXPECT_EQ(nitems(box), 4);
    int corner[2], off[2];
    EXPECT_EQ(getTextInfo(gfx, box, corner, off), 1);
    EXPECT_GT(corner[0], box->box.x0);
    EXPECT_GT(off[1], 0);  // the text lies above its first baseline
}
