#include "edit/marks.h"

#include <gtest/gtest.h>

#include "edit/pointer.h"
#include "render/drawing_testing.h"

namespace {

class Marks : public DrawDoc {
protected:
    void SetUp() override {
        DrawDoc::SetUp();
        gfx->pickTolerance = 90;
        gfx->dotTolX = gfx->dotTolY = 70;
    }
    thing* rect(int x0, int y0, int x1, int y1) {
        thing* t = boxThing(RECT, x0, y0, x1, y1);
        t->extent = t->box = GRect{x0, y0, x1, y1};
        tAddToGroup(gfx, gfx->rootGroup, t, -1);
        return t;
    }
    static size_t handles() {
        size_t n = 0;
        for (const auto& c : kvs::toolkitCalls()) n += c.name == "KvDrawHandle";
        return n;
    }
};

TEST_F(Marks, SideHandlesFollowTheScreenSizeButHitsTheDocumentSize) {
    if (!window()) GTEST_SKIP() << "no X server";
    thing* t = rect(100, 100, 250, 500);  // 150 wide, 400 high
    kvs::clearToolkitCalls();
    markRect(gfx, t, 0);
    EXPECT_EQ(handles(), 6u);
    gfx->zoomX = gfx->zoomY = 2000;
    kvs::clearToolkitCalls();
    markRect(gfx, t, 0);
    EXPECT_EQ(handles(), 8u);
    int v = 0, p = 0;
    GPoint pt{};
    // Handle offset 35 at this zoom: the top middle is refused, the left middle found.
    EXPECT_EQ(atRectMark(gfx, 175, 65, t, &v, &p, &pt), 0);
    EXPECT_EQ(atRectMark(gfx, 65, 300, t, &v, &p, &pt), 8);
    EXPECT_EQ(pt, (GPoint{65, 300}));
    EXPECT_EQ(atRectMark(gfx, 65, 65, t, &v, &p, &pt), 12);
    EXPECT_EQ(atRectMark(gfx, 285, 535, t, &v, &p, &pt), 3);
}

TEST_F(Marks, HandlesDrawnTwiceLeaveThePixelsAsTheyWere) {
    if (!window()) GTEST_SKIP() << "no X server";
    thing* t = rect(300, 300, 1200, 900);
    const auto before = kvs::windowImage(gfx->shell);
    markPart(gfx, t, 1, 1);
    const auto marked = kvs::windowImage(gfx->shell);
    EXPECT_NE(marked, before);
    // A corner handle lies before and above the box's corner.
    EXPECT_NE(kvs::pixelAt(gfx->shell, kvs::unitsToPixelsX(300) - 2, kvs::unitsToPixelsY(300) - 2),
              before[0]);
    markPart(gfx, t, 1, 1);
    EXPECT_EQ(kvs::windowImage(gfx->shell), before);
    EXPECT_FALSE(t->flags & MARKED);
}

TEST_F(Marks, MarkingCountsByKindAndKeepsTheFirst) {
    thing* a = rect(0, 0, 100, 100);
    thing* b = rect(200, 0, 300, 100);
    markPart(gfx, a, 1, 0);
    markPart(gfx, b, 1, 0);
    EXPECT_EQ(gfx->firstMarked, a);
    EXPECT_EQ(gfx->markCount, 2);
    EXPECT_EQ(gfx->markCounts[MC_RECT], 2);
    EXPECT_EQ(gfx->markCounts[MC_SHAPEABLE], 2);
    EXPECT_TRUE(gfx->optionFlags & 0x2000);
    // A snapshot request is taken by the next toggle: the marks before it go into 0x20.
    markPart(gfx, nullptr, 1, 0);
    markPart(gfx, a, 1, 0);
    EXPECT_TRUE(a->flags & SUBMARKED);
    EXPECT_TRUE(b->flags & SUBMARKED);
    EXPECT_FALSE(a->flags & MARKED);
    EXPECT_TRUE(gfx->optionFlags & 0x4000);
    EXPECT_EQ(gfx->markCount, 1);
    // Pending drawing and locked layers keep a thing out of the selection.
    b->flags |= UNSHOWN;
    markPart(gfx, b, 1, 0);
    EXPECT_TRUE(b->flags & MARKED);
    b->flags &= ~UNSHOWN;
    countMarks(gfx);
    EXPECT_EQ(gfx->markCount, 1);
    EXPECT_EQ(gfx->markCounts[MC_RECT], 1);
}

TEST_F(Marks, PlaceholdersAndInsetFamilies) {
    thing* ph = makeThing(gfx, PLACEHOLDER, nullptr);
    static_cast<PlaceholderData*>(ph->data)->content = boxThing(RECT, 0, 0, 10, 10);
    updateMarkCounts(gfx, ph, 1);
    EXPECT_EQ(gfx->markCounts[MC_PLACEHOLDER], 1);
    EXPECT_EQ(gfx->markCounts[MC_RECT], 1);

    gfx->nembeds = 1;
    gfx->embeds = static_cast<EmbedInfo*>(gloc(gfx, sizeof(EmbedInfo)));
    std::memset(gfx->embeds, 0, sizeof(EmbedInfo));
    thing* in = makeThing(gfx, INSET, nullptr);
    static_cast<InsetData*>(in->data)->iflags = 2 << 6;
    struct {
        int docType, family;
    } cases[] = {{205, MC_FAMILY3}, {150, 0}, {60, MC_FAMILY2}, {212, MC_FAMILY1}};
    for (const auto& c : cases) {
        clearMarkCounter(gfx);
        gfx->embeds[0].inset.docType = c.docType;
        bumpMarkCounts(gfx, in, 1);
        EXPECT_EQ(gfx->markCounts[MC_INSET], 1);
        EXPECT_EQ(gfx->markCounts[MC_EMBEDDED_INSET], 1);
        for (int f : {MC_FAMILY1, MC_FAMILY2, MC_FAMILY3})
            EXPECT_EQ(gfx->markCounts[f], f == c.family ? 1 : 0) << c.docType << " " << f;
    }
    // An embed index beyond the table counts in no family.
    clearMarkCounter(gfx);
    static_cast<InsetData*>(in->data)->index = 3;
    bumpMarkCounts(gfx, in, 1);
    EXPECT_EQ(gfx->markCounts[MC_EMBEDDED_INSET], 1);
    EXPECT_EQ(gfx->markCounts[MC_FAMILY1] + gfx->markCounts[MC_FAMILY2] + gfx->markCounts[MC_FAMILY3], 0);
    bumpMarkCounts(gfx, nullptr, 1);
    updateMarkCounts(gfx, nullptr, 1);
    EXPECT_EQ(gfx->markCount, 0);
}

TEST_F(Marks, AreaSelectionByBand) {
    thing* a = rect(100, 100, 200, 200);
    thing* b = rect(300, 100, 400, 200);
    thing* out = rect(300, 100, 900, 200);
    GeEvent& ev = gfx->event;
    ev.downX = 50;
    ev.downY = 150;
    ev.curX = 450;
    ev.curY = 150;
    grAreaSelect(gfx);
    EXPECT_EQ(gfx->markCount, 0);  // a band of no height
    ev.downY = 450;
    ev.curY = 50;
    grAreaSelect(gfx);
    EXPECT_TRUE(a->flags & MARKED);
    EXPECT_TRUE(b->flags & MARKED);
    EXPECT_FALSE(out->flags & MARKED);
    grAreaSelect(gfx);  // without keep-marks marked things stay marked
    EXPECT_EQ(gfx->markCount, 2);
    ev.flags |= GEV_EXTEND;
    grAreaSelect(gfx);
    EXPECT_EQ(gfx->markCount, 0);
}

TEST_F(Marks, LineEndsTellTheirSides) {
    thing* v = withPath(LINE, {{500, 100}, {500, 900}});
    thing* d = withPath(LINE, {{100, 100}, {900, 900}});
    int vi = -1, pi = 0;
    GPoint pt{};
    EXPECT_EQ(atRectMark(gfx, 500, 900, v, &vi, &pi, &pt), 1);
    EXPECT_EQ(vi, 1);
    EXPECT_EQ(atRectMark(gfx, 500, 100, v, &vi, &pi, &pt), 4);
    EXPECT_EQ(vi, 0);
    EXPECT_EQ(atLineMark(gfx, 900, 900, d, &vi, &pi, &pt), 3);
    EXPECT_EQ(atLineMark(gfx, 100, 100, d, &vi, &pi, &pt), 12);
    EXPECT_EQ(atLineMark(gfx, 500, 500, d, &vi, &pi, &pt), 0);
}

TEST_F(Marks, CoincidingArcEndsArePushedApart) {
    thing* e = boxThing(ELL, 0, 0, 1000, 1000);
    auto* d = static_cast<EllData*>(e->data);
    d->start = d->end = 900;
    GPoint h[2];
    ASSERT_EQ(ellVect(gfx, e, h), 1);
    EXPECT_EQ(h[1].x - h[0].x, 2 * 7);  // half a 14-unit pixel each way
    EXPECT_EQ(h[0].y, h[1].y);
    int v = 0, p = 0;
    GPoint pt{};
    EXPECT_EQ(atEllMark(gfx, h[1].x + 150, h[1].y, e, &v, &p, &pt), 0x800);
    EXPECT_EQ(v, 2);
    EXPECT_EQ(atEllMark(gfx, h[0].x - 150, h[0].y, e, &v, &p, &pt), 0x800);
    EXPECT_EQ(v, 1);
    if (!window()) return;
    kvs::clearToolkitCalls();
    markEll(gfx, e);
    EXPECT_EQ(handles(), 2u);
}

TEST_F(Marks, ClosedPathsDrawEachVertexOnce) {
    if (!window()) GTEST_SKIP() << "no X server";
    thing* closed = withPath(POLY, {{100, 100}, {900, 100}, {900, 900}, {100, 100}});
    thing* open = withPath(POLY, {{100, 100}, {900, 100}, {900, 900}});
    kvs::clearToolkitCalls();
    markPath(gfx, closed);
    EXPECT_EQ(handles(), 3u);
    kvs::clearToolkitCalls();
    markPath(gfx, open);
    EXPECT_EQ(handles(), 3u);
}

TEST_F(Marks, GroupHelpers) {
    thing* outer = makeThing(gfx, GROUP, nullptr);
    thing* inner = makeThing(gfx, GROUP, nullptr);
    thing* leaf = boxThing(RECT, 0, 0, 10, 10);
    tAddToGroup(gfx, inner, leaf, -1);
    tAddToGroup(gfx, outer, inner, -1);
    EXPECT_EQ(getParent(gfx, outer, leaf), inner);
    EXPECT_EQ(getParent(gfx, outer, inner), outer);
    EXPECT_EQ(getParent(gfx, outer, outer), nullptr);
    EXPECT_EQ(getParent(gfx, leaf, inner), nullptr);
    setBranchMarks(gfx, outer, leaf);
    EXPECT_TRUE(inner->flags & MARKED);
    EXPECT_FALSE(outer->flags & MARKED);
    leaf->flags |= MARKED;
    EXPECT_EQ(hasMarkedChildren(gfx, inner), 0);
    clearAllMarks(gfx, outer);
    EXPECT_FALSE(inner->flags & MARKED);
    EXPECT_FALSE(leaf->flags & MARKED);
}

}  // namespace
