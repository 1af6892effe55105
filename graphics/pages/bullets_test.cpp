#include <gtest/gtest.h>

#include "pages/text_testing.h"

using Bullets = TextDoc;

namespace {

TextEdit* laidOut(TextEdit* te, const std::vector<uint16_t>& s) {
    insChars(te, s.data(), 0, static_cast<int>(s.size()));
    char* e = constructForPrint(te);
    if (e) freeErrString(e);
    return te;
}

}  // namespace

TEST_F(Bullets, WhichParagraphsNeedABullet) {
    TextBullet b{};
    b.kind = 1;
    b.gfx = gfx;
    struct Case {
        const char* text;
        int index;
        int need;
    } cases[] = {
        {"a\n", 2, 0},     // an empty last paragraph
        {"a\nb", 1, 1},    // one letter after a LF (indexed by the LF before it)
        {"a", 0, 1},       // one paragraph without LF
        {"a\n\nb", 1, 0},  // an empty paragraph inside
        {"ab\ncd", 2, 1},
    };
    for (const Case& c : cases) {
        TextEdit* te = laidOut(record(), wide(c.text));
        EXPECT_EQ(kvtNeedBullet(te, &b, c.index), c.need) << c.text << " at " << c.index;
    }
    // Not laid out, a text has no paragraph end (-1): the first character answers; a LF there
    // would send the empty-paragraph test to the character before the text.
    const struct {
        const char* text;
        int index;
        int need;
    } raw[] = {{"a\nb", 1, 1}, {"ab", 0, 1}, {"\t\ta", 2, 1}, {"\nab", 2, 0}, {"\n", 0, 0}};
    for (const auto& c : raw) {
        TextEdit* te = record();
        const auto s = wide(c.text);
        insChars(te, s.data(), 0, static_cast<int>(s.size()));
        EXPECT_EQ(kvtNeedBullet(te, &b, c.index), c.need) << "not laid out: " << c.text;
    }
    TextEdit* te = laidOut(record(), wide("a"));
    b.kind = 0;
    EXPECT_EQ(kvtNeedBullet(te, &b, 0), 0);
    EXPECT_EQ(kvtNeedBullet(te, nullptr, 0), 0);
}

TEST_F(Bullets, ParagraphIndicesAndCounts) {
    TextEdit* raw = record();
    const auto s = wide("ab\n\t\tcd\nef");
    insChars(raw, s.data(), 0, static_cast<int>(s.size()));
    int a = 7, e = 7;
    grGetParagraphIndices(gfx, raw, 4, &a, &e);  // not laid out
    EXPECT_EQ(a, 0);
    EXPECT_EQ(e, -1);
    TextEdit* te = laidOut(record(), s);
    grGetParagraphIndices(gfx, te, 5, &a, &e);
    EXPECT_EQ(a, 2);  // the LF before
    EXPECT_EQ(e, 7);
    grGetParagraphIndices(gfx, te, 0, &a, &e);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(e, 2);
    grGetParagraphIndices(gfx, te, 500, &a, &e);  // clamped to the text
    EXPECT_EQ(a, 7);
    EXPECT_EQ(e, 10);
    EXPECT_EQ(grGetNumberofBullets(gfx, te, 2, 7), 3);  // a start followed by two TABs
    int last = 0;
    EXPECT_EQ(grGetNumOfParagraphs(gfx, te, 0, 10, 0, &last), 3);
    EXPECT_EQ(last, 10);
    EXPECT_EQ(grGetNumOfParagraphs(gfx, te, 0, 10, 1, &last), 2);   // the level-2 one is deeper
    EXPECT_EQ(grGetNumOfParagraphs(gfx, raw, 0, 10, 0, &last), 1);  // no layout: stops at once
}

TEST_F(Bullets, AWiderKindAndTheSizeFollowTheParagraph) {
    TextBullet b{};
    b.gfx = gfx;
    b.scale = 1000;
    b.character = 'o';
    KvtParagraph para{250, &b, nullptr, 0};
    int x, y, w1, h1, w3, h3;
    b.kind = 1;
    kvtBulletSize(&para, &x, &y, &w1, &h1);
    EXPECT_GT(w1, 100);
    EXPECT_GT(h1, 0);
    b.kind = 3;
    kvtBulletSize(&para, &x, &y, &w3, &h3);
    EXPECT_EQ(w3, w1 + 400);
    EXPECT_EQ(h3, h1);
    b.kind = 0;
    kvtBulletSize(&para, &x, &y, &w1, &h1);
    EXPECT_EQ(w1, 0);
    EXPECT_EQ(h1, 0);
}

TEST_F(Bullets, ParagraphOfATextBoxOverItsThings) {
    thing* box = boxOf({"ab\nc", "de", "f\ngh"});
    thing *s = nullptr, *e = nullptr;
    int si = -1, ei = -1;
    ASSERT_EQ(tGetParaIndices(gfx, box, 5, &s, &e, &si, &ei), 1);
    EXPECT_EQ(s, text(box, 0));
    EXPECT_EQ(si, 2);
    EXPECT_EQ(e, text(box, 2));
    EXPECT_EQ(ei, 7);
    ASSERT_EQ(tGetParaIndices(gfx, box, 0, &s, &e, &si, &ei), 1);
    EXPECT_EQ(s, nullptr);  // no LF before: both 0
    EXPECT_EQ(si, 0);
    EXPECT_EQ(ei, 2);
    ASSERT_EQ(tGetParaIndices(gfx, box, 9, &s, &e, &si, &ei), 1);
    EXPECT_EQ(e, text(box, 2));
    EXPECT_EQ(ei, 10);  // the text's length
    thing* empty = textBox(0);
    EXPECT_EQ(tGetParaIndices(gfx, empty, 0, &s, &e, &si, &ei), 0);
    EXPECT_EQ(tGetParaIndices(gfx, nullptr, 0, &s, &e, &si, &ei), 0);
}
