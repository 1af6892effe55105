/*
 * These tests put attributes on a range of a text record and read them back, to pin down how
 * values change on the way in and out. Most build a box from strings, load it into a record with
 * tInitTextEdit, apply a small Attr and compare what geGetCharAttr or the engine reports. The rest
 * check field margins, line heights taken over the runs, and scratch records with their failure
 * path. Expected numbers follow from the rounding and offsets in the setters.
 */
#include <gtest/gtest.h>

#include "core/textedit.h"
#include "edit/edit.h"
#include "pages/pages.h"
#include "pages/text_testing.h"
#include "render/render.h"

using EditAttrs = TextDoc;

namespace {

// Builds a zeroed Attr holding just the words listed, each with its presence bit. The same form
// serves to set values and to ask for them; when asking, the value given is only a starting one.
Attr only(std::initializer_list<std::pair<int, int>> words) {
    Attr a;
    std::memset(&a, 0, sizeof a);
    for (auto [w, v] : words) {
        *attrWord(&a, w) = v;
        attrSetBit(&a, w);
    }
    return a;
}

}  // namespace

TEST_F(EditAttrs, AFillPatternIsStoredLessOneAndReadsBack) {
    thing* box = boxOf({"hello"});
    TextEdit* te = record();
    tInitTextEdit(gfx, box, te, 1, 0);
    // Style 0 is the case in which the index is stored less one, so 5 must be 4 in the engine and
    // 5 again when read.
    Attr a = only({{AW_fillStyle, 0}, {AW_fillIndex, 5}});
    geSetCharAttr(gfx, te, 0, 5, &a);
    TextAttrs* runs = nullptr;
    int n = 0;
    getTextAttrs(te, 0, -1, &runs, &n);
    ASSERT_GE(n, 1);
    ASSERT_NE(runs[0].fill, nullptr);
    EXPECT_EQ(static_cast<PathAttr*>(runs[0].fill)->fillIndex, 4);
    freeTextAttrs(runs, n);
    Attr back = only({{AW_fillIndex, 0}});
    geGetCharAttr(gfx, te, 0, 5, &back);
    EXPECT_EQ(back.fillIndex, 5);
    EXPECT_TRUE(attrHas(&back, AW_fillIndex));
}

// The engine keeps what it is given; reading back keeps the ruling's two bits and the strike bit,
// both in a range's attributes and in the text things a snapshot makes.
TEST_F(EditAttrs, OnlyTheRulingsTwoBitsAndTheStrikeBitReadBack) {
    thing* box = boxOf({"hello"});
    TextEdit* te = record();
    tInitTextEdit(gfx, box, te, 1, 0);
    // 6 is binary 110; its two low bits are 10, hence the 2 expected below.
    Attr a = only({{AW_ruling, 6}, {AW_strikeThru, 1}});
    geSetCharAttr(gfx, te, 0, 5, &a);
    Attr back = only({{AW_ruling, 0}, {AW_strikeThru, 0}});
    geGetCharAttr(gfx, te, 0, 5, &back);
    EXPECT_EQ(back.ruling, 2);
    EXPECT_EQ(back.strikeThru, 1);
    snapshotTextEdit(gfx, te, box, 0);
    ASSERT_NE(text(box, 0), nullptr);
    EXPECT_EQ(text(box, 0)->attr.ruling, 2);
    EXPECT_EQ(text(box, 0)->attr.strikeThru, 1);
}

TEST_F(EditAttrs, ReadBackClearsWordsThatDifferAcrossTheRange) {
    thing* box = boxOf({"abc", "def"});
    text(box, 0)->attr.fontSize = 120000;
    text(box, 1)->attr.fontSize = 140000;
    text(box, 1)->attr.bold = 0;
    TextEdit* te = record();
    tInitTextEdit(gfx, box, te, 1, 0);
    Attr a = only({{AW_fontSize, 0}, {AW_bold, 0}, {AW_bullet, 0}, {AW_bulletChar, 0}});
    // Positions 1 to 5 cover "bc" and "de", so both sizes are met and the size word loses its bit,
    // while bold agrees and keeps it.
    geGetCharAttr(gfx, te, 1, 5, &a);
    EXPECT_FALSE(attrHas(&a, AW_fontSize));
    EXPECT_TRUE(attrHas(&a, AW_bold));
    // The bullet character read back is the document's default.
    EXPECT_EQ(a.bulletChar, gfx->newAttr.bulletChar);
    Attr one = only({{AW_fontSize, 0}});
    // Position 4 lies in the second text alone, so its size comes back whole.
    geGetCharAttr(gfx, te, 4, 5, &one);
    EXPECT_EQ(one.fontSize, 140000);
    // Setting character words on a range.
    Attr set = only({{AW_bold, 1}, {AW_fontIndex, 99}});  // a face outside the list: font 0
    geSetCharAttr(gfx, te, 0, 2, &set);
    Attr r = only({{AW_bold, 0}, {AW_fontIndex, 0}});
    geGetCharAttr(gfx, te, 0, 2, &r);
    EXPECT_EQ(r.bold, 1);
    EXPECT_EQ(r.fontIndex, 0);
}

TEST_F(EditAttrs, ParagraphWordsAndTheDerivedLineSpace) {
    thing* box = boxOf({"one\ntwo"});
    TextEdit* te = record();
    tInitTextEdit(gfx, box, te, 1, 0);
    char* e = constructForPrint(te);
    ASSERT_EQ(e, nullptr);
    // The font size serves only to derive the line space, as geSetParaAttr sets no character size:
    // 240000 * 1000 / 720000 is 333.3, stored as 333.
    Attr a = only({{AW_fontSize, 240000}, {AW_bullet, 1}, {AW_leftIndent2, 300}});
    geSetParaAttr(gfx, te, 3, 3, &a, 1);  // a cursor before the first paragraph's LF
    EXPECT_TRUE(attrHas(&a, AW_paraLineSpace));
    EXPECT_EQ(a.paraLineSpace, 333);
    Attr first = only({{AW_bullet, 0}, {AW_leftIndent2, 0}, {AW_paraLineSpace, 0}});
    geGetCharAttr(gfx, te, 1, 1, &first);
    EXPECT_EQ(first.bullet, 1);
    EXPECT_EQ(first.leftIndent2, 300);
    EXPECT_EQ(first.paraLineSpace, 333);
    Attr second = only({{AW_bullet, 0}});
    // Position 6 is the last letter of "two", outside the paragraph that was changed.
    geGetCharAttr(gfx, te, 6, 6, &second);
    EXPECT_EQ(second.bullet, 0);  // the next paragraph is left alone
}

TEST_F(EditAttrs, FieldLineSpaceSetsTheMarginsOfABoundedRecord) {
    Attr a = only({{AW_fieldLineSpace, 250}});
    TextEdit* te = record();
    // A new record starts zeroed, and without a bounder the margins would all become 0.
    te->bounder = 1;
    geSetFieldAttr(gfx, te, &a);
    EXPECT_EQ(te->lineHeight, 250);
    EXPECT_EQ(te->marginLeft, 125);
    EXPECT_EQ(te->marginRight, 125);
    EXPECT_EQ(te->marginTop, 250);
    EXPECT_EQ(te->marginBottom, 62);
    // Two ways to get no margins: the flag despite a bounder, and no bounder despite a clear flag.
    for (auto [flags, bounder] : {std::pair<unsigned, int>{1u, 1}, {0u, 0}}) {
        TextEdit* t = record();
        t->flags = flags;
        t->bounder = bounder;
        geSetFieldAttr(gfx, t, &a);
        EXPECT_EQ(t->marginLeft + t->marginRight + t->marginTop + t->marginBottom, 0);
    }
    Attr al = only({{AW_hAlign, 2}, {AW_fieldAngle, 900}});
    geSetFieldAttr(gfx, te, &al);
    EXPECT_EQ(kvtGetAlignment(te), 2);
    KvtFieldTransform ft;
    kvtGetFieldTransform(te, &ft);
    EXPECT_EQ(ft.words[12], 900);
}

TEST_F(EditAttrs, LineHeightsOfTheRuns) {
    thing* box = boxOf({"a", "b", "c"});
    const int spaces[] = {250, 0, 250};
    for (int i = 0; i < 3; ++i) text(box, i)->attr.paraLineSpace = spaces[i];
    text(box, 1)->attr.bold = 1;  // keeps the runs apart
    TextEdit* te = record();
    tInitTextEdit(gfx, box, te, 1, 0);
    TextEdit* edited = geTextEditOf(gfx);
    edited->lineHeight = 250;
    // The middle run's 0 does not count as a difference here; the edited record's line height is
    // 250 as well.
    EXPECT_EQ(geGetLineHeight(gfx, te), 250);
    EXPECT_EQ(geGetMaxLineHeight(gfx, te), 250);
    text(box, 2)->attr.paraLineSpace = 300;
    // The first record was loaded with the old spacing, so the change needs a new one. Now 250 and
    // 300 disagree: the common height is 0 and the largest 300.
    TextEdit* t2 = record();
    tInitTextEdit(gfx, box, t2, 1, 0);
    EXPECT_EQ(geGetLineHeight(gfx, t2), 0);
    EXPECT_EQ(geGetMaxLineHeight(gfx, t2), 300);
    // The edited record belongs to gfx, not to this test's records, so its height is put back.
    edited->lineHeight = 0;
}

TEST_F(EditAttrs, ScratchTextRecordsAndTheirErrors) {
    thing* box = boxOf({"x"});
    const int pt[2] = {500, 600};
    TextEdit* te = geCreateTx(gfx, box, pt);
    ASSERT_NE(te, nullptr);
    KvtPoint p;
    kvtGetPos(te, &p);
    EXPECT_EQ(p.x, 500);
    // The record comes from gloc, so it is released by hand in this order and is not in the
    // fixture's lists.
    dkvtext(te);
    gfree(gfx, te);
    // Makes the construction fail, to reach the path where geCreateTx posts the error and returns
    // null.
    kvs::setConstructForPrintError("no room");
    EXPECT_EQ(geCreateTx(gfx, box, pt), nullptr);
    kvs::setConstructForPrintError("");
}
