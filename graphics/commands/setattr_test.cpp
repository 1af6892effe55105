#include "commands/setattr.h"

#include <algorithm>
#include <vector>

#include "core/attr_testing.h"
#include "core/curattr.h"
#include "core/redrawlist.h"
#include "core/setattr.h"
#include "pages/editing_testing.h"
#include "pages/textediting.h"

using SetAttr = AttrDoc;

TEST_F(SetAttr, VerticalAlignmentAloneChangesNothing) {
    thing* r = onPage(box(RECT, 0, 0, 1000, 1000), true);
    const Attr before = r->attr;
    Attr a = request({{AW_vAlign, 2}});
    SetAttrsForOrn(gfx, &a);
    EXPECT_EQ(std::memcmp(&before, &r->attr, sizeof before), 0);
}

TEST_F(SetAttr, PartialSetOnThreeMarkedThingsChangesOnlyItsWordsWithOneUndoAndOneRepaint) {
    thing* r = onPage(box(RECT, 0, 0, 1000, 1000), true);
    thing* e = onPage(box(ELL, 2000, 0, 3000, 500), true);
    thing* l = onPage(withPath(LINE, {{5000, 5000}, {6000, 5000}}), true);
    thing* other = onPage(box(RECT, 9000, 9000, 9500, 9500));
    const Attr rBefore = r->attr, otherBefore = other->attr;
    const GRect lineExtent = l->extent;

    Attr a = request({{AW_fillFg, 7}, {AW_lineWeight, 100}, {AW_shadowType, 1}});
    SetAttrsForOrn(gfx, &a);

    for (thing* t : {r, e, l}) {
        EXPECT_EQ(t->attr.fillFg, 7);
        EXPECT_EQ(t->attr.lineWeight, 100);
        EXPECT_EQ(t->attr.shadowType, 1);
        EXPECT_EQ(t->flags & UNSHOWN, 0u);
    }
    // Every word not in the request is as it was.
    Attr check = r->attr;
    check.fillFg = rBefore.fillFg;
    check.lineWeight = rBefore.lineWeight;
    check.shadowType = rBefore.shadowType;
    EXPECT_EQ(std::memcmp(&check, &rBefore, sizeof check), 0);
    EXPECT_EQ(std::memcmp(&other->attr, &otherBefore, sizeof otherBefore), 0);
    // Extents follow the wider line and the shadow.
    EXPECT_LT(l->extent.y0, lineExtent.y0);
    EXPECT_GT(l->extent.y1, lineExtent.y1);

    const AttrApplyReport& rep = geLastAttrApply();
    EXPECT_EQ(rep.undoKind, 5);
    EXPECT_EQ(rep.undoCopies, 3);
    EXPECT_EQ(rep.changed, 3);
    EXPECT_EQ(rep.repaints, 1);
    EXPECT_LE(rep.area.x0, r->extent.x0);
    EXPECT_GE(rep.area.x1, l->extent.x1);
    EXPECT_GE(rep.area.y1, l->extent.y1);
    EXPECT_EQ(gfx->modeFlags & MF_DEFER_REDRAW, 0u);
    EXPECT_TRUE(gfx->docInfo.flags & DI_MODIFIED);
}

// What the flush finds recorded for erasing.
GRect g_erased{};
int g_erasedCount = 0;

// The repaint covers every changed thing as measured before and after the change, whether the
// thing is measured from its paths (a rectangle, a line with control points and arrowheads now)
// or is a group.
TEST_F(SetAttr, TheRepaintCoversEveryThingAsMeasuredBeforeAndAfter) {
    std::vector<thing*> marked = {
        onPage(box(RECT, 0, 0, 1000, 1000), true),
        onPage(withPath(LINE, {{5000, 5000}, {6000, 5200}}), true),
        onPage(withPath(POLY, {{2000, 3000}, {2500, 3600}, {3000, 3000}}), true),
        onPage(group({box(ELL, 7000, 0, 7600, 400), withPath(LINE, {{7000, 900}, {7400, 1300}})}), true),
    };
    Path& curve = marked[2]->paths[0];
    curve.nctl = 4;
    curve.ctl = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * 4));
    const GPoint ctl[4] = {{1800, 3900}, {2400, 4100}, {2600, 2500}, {3300, 2400}};
    std::memcpy(curve.ctl, ctl, sizeof ctl);
    calcExtents(gfx, marked[2]);
    auto measured = [&]() {
        GRect u{};
        for (size_t i = 0; i < marked.size(); ++i) unionExtents(gfx, marked[i], nullptr, &u, i == 0);
        return u;
    };
    const GRect before = measured();
    const GeRedrawRows rows = geRedrawRows;
    geRedrawRows.flush = [](GFX* g, int) {
        g_erased = g->eraseRect;
        g_erasedCount = g->eraseCount;
    };
    Attr a = request({{AW_lineWeight, 300},
                      {AW_firstSymbol, 2},
                      {AW_finalSymbol, 3},
                      {AW_shadowType, 1},
                      {AW_shadowXOffset, 150},
                      {AW_shadowYOffset, -120}});
    SetAttrsForOrn(gfx, &a);
    geRedrawRows = rows;
    const GRect after = measured();
    EXPECT_GT(after.x1, before.x1);  // the change widened the things
    EXPECT_EQ(g_erasedCount, 8);     // each thing recorded before and after
    EXPECT_EQ(g_erased.x0, std::min(before.x0, after.x0));
    EXPECT_EQ(g_erased.y0, std::min(before.y0, after.y0));
    EXPECT_EQ(g_erased.x1, std::max(before.x1, after.x1));
    EXPECT_EQ(g_erased.y1, std::max(before.y1, after.y1));
}

TEST_F(SetAttr, GroupsTextBoxesAndDefaults) {
    // A marked group without marked children: every child takes the words, not the group.
    thing* a = box(RECT, 0, 0, 100, 100);
    thing* inner = box(ELL, 0, 0, 50, 50);
    thing* b = group({inner});
    thing* g = onPage(group({a, b}), true);
    const Attr gBefore = g->attr;
    Attr fill = request({{AW_fillFg, 9}});
    SetAttrsForOrn(gfx, &fill);
    EXPECT_EQ(a->attr.fillFg, 9);
    EXPECT_EQ(inner->attr.fillFg, 9);
    EXPECT_EQ(std::memcmp(&g->attr, &gBefore, sizeof gBefore), 0);

    // With marked descendants only they change.
    b->flags |= MARKED;
    inner->flags |= MARKED;
    Attr fill2 = request({{AW_fillFg, 10}});
    SetAttrsForOrn(gfx, &fill2);
    EXPECT_EQ(inner->attr.fillFg, 10);
    EXPECT_EQ(a->attr.fillFg, 9);

    // A text box: texts take text and fill words, only the box takes line style and field words.
    thing* tb = textBox(2);
    Attr t = request({{AW_fontSize, 240000},
                      {AW_bold, 1},
                      {AW_fillFg, 3},
                      {AW_lineStyle, 2},
                      {AW_hAlign, 1},
                      {AW_fieldAngle, 900}});
    setCurrentAttribute(gfx, tb, &t);
    // The box is saved through the text engine: its two texts, now of equal sets, are one run.
    const auto* tbd = static_cast<TextBoxData*>(tb->data);
    ASSERT_EQ(tbd->nitems, 1);
    EXPECT_EQ(static_cast<TextData*>(text(tb, 0)->data)->len, 2);
    for (int i = 0; i < tbd->nitems; ++i) {
        const Attr& s = text(tb, i)->attr;
        EXPECT_EQ(s.fontSize, 240000);
        EXPECT_EQ(s.paraLineSpace, 333);
        EXPECT_EQ(s.bold, 1);
        EXPECT_EQ(s.fillFg, 3);
        EXPECT_EQ(s.hAlign, 1);
        EXPECT_NE(s.lineStyle, 2);
        EXPECT_NE(s.fieldAngle, 900);
    }
    EXPECT_EQ(tb->attr.lineStyle, 2);
    EXPECT_EQ(tb->attr.fieldAngle, 900);
    // Saved through the engine, an unbounded box reads its margins back from a record that has
    // no bounder and so no margins.
    EXPECT_EQ(tb->attr.topMargin, 0);

    // Nothing marked, no text edited: the defaults for new things, their bits as they were.
    for (thing* x : {g, a, b, inner}) x->flags &= ~MARKED;
    gfx->markCount = 0;
    gfx->docInfo.flags = 0;
    gfx->newAttr.mask0 &= ~A0_FILL_FG;
    const uint32_t m0 = gfx->newAttr.mask0, m1 = gfx->newAttr.mask1;
    Attr d = request({{AW_fillFg, 11}, {AW_fontSize, 180000}, {AW_lineWeight, 20}});
    SetAttrsForOrn(gfx, &d);
    EXPECT_EQ(gfx->newAttr.fillFg, 11);
    EXPECT_EQ(gfx->newAttr.lineWeight, 20);
    EXPECT_EQ(gfx->newAttr.bottomMargin, 62);
    EXPECT_EQ(gfx->newAttr.mask0, m0);
    EXPECT_EQ(gfx->newAttr.mask1, m1);
    EXPECT_TRUE(gfx->docInfo.flags & DI_MODIFIED);
    EXPECT_EQ(geLastAttrApply().undoKind, -1);
}

TEST_F(SetAttr, MasterPlaceholdersCopyTheirStylesIntoTheMasters) {
    Template* tm = presentation();
    thing* title = textBox(1);
    text(title, 0)->attr.fontSize = 360000;
    thing* ph = placeholder(8, title);
    Attr a = request({{AW_bold, 1}});
    setCurrentAttribute(gfx, ph, &a);
    EXPECT_EQ(tm->titleTextAttr.fontSize, 360000);
    EXPECT_EQ(tm->titleTextAttr.bold, 1);
    EXPECT_EQ(tm->titleBoxAttr.bold, 1);
    EXPECT_TRUE(gfx->optionFlags & OF_MASTERS_CHANGED);

    // A list master of nine texts takes its levels from texts 0, 2, 4, 6 and 8.
    thing* list = textBox(9);
    for (int i = 0; i < 9; ++i) text(list, i)->attr.spaceAbove = 100 + i;
    Attr b = request({{AW_italic, 1}});
    setCurrentAttribute(gfx, placeholder(9, list), &b);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(tm->listLevelAttr[i].spaceAbove, 100 + 2 * i);
    EXPECT_EQ(tm->listBoxAttr.spaceAbove, 100);

    // Fewer than five texts leave the notes master alone.
    gfx->optionFlags = 0;
    Attr c = request({{AW_italic, 1}});
    setCurrentAttribute(gfx, placeholder(11, textBox(4)), &c);
    EXPECT_FALSE(gfx->optionFlags & OF_NOTES_MASTERS_CHANGED);

    // Editing the title master text sets the hand-set bold bit of the title master.
    title->flags |= TEMPLATETEXT | PROMPTTEXT;
    gfx->activeText = title;
    Attr d = request({{AW_bold, 1}});
    setCurrentAttribute(gfx, ph, &d);
    EXPECT_EQ(tm->masterStyleFlags & 0x4, 0x4u);
    EXPECT_EQ(tm->masterStyleFlags & 0x8, 0u);
    EXPECT_TRUE(attrHas(&d, AW_fieldLineSpace));  // the master path reports the line height
}

TEST_F(SetAttr, EditedTextAtAnInsertionPointFeedsTheTypingAttribute) {
    thing* tb = onPage(textBox(1));
    gfx->activeText = tb;
    gfx->textSel[0] = gfx->textSel[1] = 3;
    Attr a = request({{AW_bold, 1}, {AW_lineWeight, 40}});
    SetAttrsForOrn(gfx, &a);
    ASSERT_NE(gfx->textAttr, nullptr);
    EXPECT_EQ(gfx->textAttr->bold, 1);
    EXPECT_FALSE(attrHas(&a, AW_bold));  // not applied to existing characters
    EXPECT_EQ(tb->attr.lineWeight, 40);  // line style goes to the box
    EXPECT_EQ(geLastAttrApply().repaints, 1);
    EXPECT_EQ(geLastAttrApply().undoKind, -1);
}

namespace {

using SelectedText = EditingDoc;

// The selection made by the cursor setter is read from its start to its end, wherever the
// cursor stands on its line.
TEST_F(SelectedText, TheAttributesOfASelectionAreThoseAllItsCharactersShare) {
    open("abc", 0, 1);
    Attr bold = AttrDoc::request({{AW_bold, 1}});
    SetAttrsForOrn(gfx, &bold);  // the first character alone
    Attr out{};
    geSetCursorPos(gfx, 0, 3);
    GetAttrsForOrn(gfx, &out);
    EXPECT_FALSE(attrHas(&out, AW_bold));  // the three disagree
    geSetCursorPos(gfx, 0, 1);
    GetAttrsForOrn(gfx, &out);
    EXPECT_TRUE(attrHas(&out, AW_bold));
    EXPECT_EQ(out.bold, 1);
}

}  // namespace
