#include "core/counts.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

#include "core/helpers.h"
#include "core/loop_testing.h"
#include "core/pageextent.h"
#include "core/parttools.h"
#include "core/querytypes.h"
#include "core/treeflags.h"
#include "core/viewport.h"
#include "face/export.h"
#include "kvs_calls.h"
#include "kvs_toolkit.h"
#include "msgids.h"
#include "pixel/pixel.h"

namespace {

struct Counts : LoopFixture {
    // Gives the text of the latest message only. The placeholder makes a missing message show up
    // as a failed comparison instead of a null access.
    std::string status() const {
        const auto c = kvs::lastCallOf<kvs::KvDirectInfoMessageCall>();
        return c ? c->text : std::string("<none>");
    }
    void openWindow() {
        short id = 0;
        ASSERT_EQ(TmCreate(&id, &g->shell, &g->winDesc), 0);
        // Creating the window may itself be recorded; clearing here leaves only the calls the test
        // causes.
        kvs::clearToolkitCalls();
    }
};

// Zoom is in thousandths, 1000 being full size. To the viewport, 3 at 1500 is 4.5 and becomes 4;
// back again, 1 at 3000 is a third and becomes 0, leaving only the scroll of 77. In the last case
// the window's top edge is taken off before scaling: (30 - 10) * 1000 / 500 = 40, where scaling
// first would give 50.
TEST_F(Counts, ViewportConversionsTruncateEachWay) {
    g->scrollX = 500;
    GRect r{1500, 0, 1500, 0};
    vectToVp(g, &r, 99);
    EXPECT_EQ(r.x0, 1000);
    g->scrollX = 0;
    g->zoomX = 1500;
    GRect s{3, 0, 3, 0};
    vectToVp(g, &s, 0);
    EXPECT_EQ(s.x0, 4);
    g->zoomX = 3000;
    g->scrollX = 77;
    GRect w{1, 0, 1, 0};
    vectToWin(g, &w);
    EXPECT_EQ(w.x0, 77);
    g->zoomY = 500;
    g->winRect.y0 = 10;
    GRect v{0, 30, 0, 30};
    vectToWin(g, &v);
    EXPECT_EQ(v.y0, 40);
}

TEST_F(Counts, SizeOfAnEmptyDrawingAndAnEmptyPresentationPage) {
    pages(1);
    GRect r{};
    // An empty page returns 1 and still fills the rectangle, with a box one unit high at the page
    // origin, so callers never get an inverted or unset one.
    EXPECT_EQ(getSizeOfGEPage(g, &r, 0, 0), 1);
    EXPECT_EQ(r.x0, g->pageOriginX);
    EXPECT_EQ(r.y1, g->pageOriginY + 1);
    g->docKind = DOC_PRESENTATION;
    // An empty presentation page counts as its printable area instead. The 1 is subtracted because
    // the right and bottom edges are themselves part of the page.
    EXPECT_EQ(getSizeOfGE(g, &r), 0);
    const PrintInfo& p = g->print;
    EXPECT_EQ(r.x0, p.pageLeft + p.leftMargin);
    EXPECT_EQ(r.x1, p.pageLeft + p.pageWidth - 1 - p.rightMargin);
    EXPECT_EQ(r.y1, p.pageTop + p.pageHeight - 1 - p.bottomMargin);
    g->docKind = DOC_DRAWING;
    add(0, rect(10, 20, 30, 40));
    add(0, rect(50, 5, 60, 45));
    // With content, the size is the box around everything: left 10 comes from the first rectangle,
    // top 5 and right 60 from the second.
    EXPECT_EQ(getSizeOfGE(g, &r), 0);
    EXPECT_EQ(r.x0, 10);
    EXPECT_EQ(r.y0, 5);
    EXPECT_EQ(r.x1, 60);
}

TEST_F(Counts, CountsKindsAndMarks) {
    pages(1);
    thing* a = add(0, rect(0, 0, 1, 1));
    thing* b = add(0, rect(0, 0, 1, 1));
    thing* e = add(0, makeThing(g, ELL, nullptr));
    b->layer = 2;
    int hasParts = -1;
    EXPECT_EQ(countAll(g, &hasParts), 3);
    EXPECT_EQ(hasParts, 0);
    EXPECT_EQ(countInLayer(g, 2), 1);
    a->flags |= MARKED;
    b->flags |= MARKED;
    // Flags and count are set by hand here and must agree, since some of these functions can
    // answer from the count alone.
    g->markCount = 2;
    // Both marked things are rectangles, yet the answer is 0: a kind is given only when a single
    // thing is marked.
    EXPECT_EQ(objKind(g), 0);
    EXPECT_EQ(numOfTypeMarked(g, RECT), 2);
    EXPECT_EQ(noObjs(g, GE_MSG_NOTHING_MARKED_QUIET), 0);
    b->flags &= ~MARKED;
    g->markCount = 1;
    EXPECT_EQ(objKind(g), RECT);
    markSub(g, 1);  // marks e, flags a as taking part
    EXPECT_TRUE(e->flags & MARKED);
    EXPECT_TRUE(a->flags & SUBMARKED);
    markSub(g, 0);
    EXPECT_FALSE(a->flags & MARKED);
    EXPECT_FALSE(e->flags & MARKED);
}

// The zoom is printed in percent with one decimal, so 2500 reads 250.0%. The part about hidden
// objects appears only when there are some, with its own wording for exactly one.
TEST_F(Counts, HiddenCountOnTheStatusLine) {
    openWindow();
    pages(1);
    g->zoomX = 2500;
    EXPECT_EQ(countHidden(g), 0);
    EXPECT_EQ(status(), "?t250.0% zoom.");
    g->zoomX = 1000;
    thing* t = add(0, rect(0, 0, 1, 1));
    t->flags |= HIDDEN;
    EXPECT_EQ(countHidden(g), 1);
    EXPECT_EQ(status(), "?t100.0% zoom: 1 hidden object.");
    add(0, rect(0, 0, 1, 1))->flags |= HIDDEN;
    EXPECT_EQ(countHidden(g), 2);
    EXPECT_EQ(status(), "?t100.0% zoom: 2 hidden objects.");
}

// Each "%d" is printf's text of its number, at the ends of the range too; "%%" is one '%', and a
// "%d" without a value left stays as it is.
TEST(CountTexts, NumbersAreWrittenAsPrintfWritesThem) {
    // The order matters: the cut-off check below starts at the fourth value, INT_MIN.
    const int vals[] = {0, -7, 123456789, INT_MIN, INT_MAX, 1000};
    for (int v : vals) {
        char out[64], want[64];
        grFormatInts(out, sizeof out, "a%db", &v, 1);
        std::snprintf(want, sizeof want, "a%db", v);
        EXPECT_STREQ(out, want);
    }
    char out[64];
    const int two[] = {100, 5};
    grFormatInts(out, sizeof out, "%d.%d%% %d", two, 2);
    EXPECT_STREQ(out, "100.5% %d") << "two values for three numbers";
    // Six bytes hold five characters and the terminator, so -2147483648 is cut after "-2147".
    grFormatInts(out, 6, "%d", vals + 3, 1);
    EXPECT_STREQ(out, "-2147") << "cut to the buffer";
}

TEST_F(Counts, NothingMarkedRefusals) {
    openWindow();
    kvs::setCatalogueText(GE_MSG_NOTHING_MARKED, " Select something first.");
    kvs::setCatalogueText(4000, "Cannot align.");
    // The quiet code refuses with 1 like the other but sends no message. For other codes the
    // general text is appended directly, so the space between the sentences comes from the
    // catalogue text.
    EXPECT_EQ(noObjs(g, GE_MSG_NOTHING_MARKED_QUIET), 1);
    EXPECT_EQ(kvs::countCalls("KvDirectInfoMessage"), 0u);
    EXPECT_EQ(noObjs(g, 4000), 1);
    EXPECT_EQ(status(), "Cannot align. Select something first.");
    // Catalogue texts of any length fit.
    kvs::setCatalogueText(4000, std::string(1024, 'x'));
    EXPECT_EQ(noObjs(g, 4000), 1);
    kvs::setCatalogueText(4001, "%d object %s");
    kvs::setCatalogueText(4002, "%d objects");
    // A count of 1 picks the first text and 3 the second. The "%s" comes out unchanged because
    // only "%d" is filled in, so a catalogue text cannot make the call read an argument that was
    // not passed.
    objStat(g, 1, 4001, 4002, 0);
    EXPECT_EQ(status(), "1 object %s");
    objStat(g, 3, 4001, 4002, 1);
    EXPECT_EQ(status(), "3 objects");
}

TEST_F(Counts, FlagsAndGhostsThroughTrees) {
    thing* grp = makeThing(g, GROUP, nullptr);
    thing* c = rect(0, 0, 1, 1);
    tAddToGroup(g, grp, c, -1);
    // Assigned, not added, so flags set while joining the group do not blur the checks. The ghost
    // flag must go from group and child alike, while the child's mark stays.
    c->flags = MARKED | GHOST;
    grp->flags = GHOST;
    clearGhosts(g, grp);
    // The redraw's own pending marks aside.
    EXPECT_EQ(c->flags & ~(SHOWN | UNSHOWN), static_cast<uint32_t>(MARKED));
    EXPECT_EQ(grp->flags & ~(SHOWN | UNSHOWN), 0u);
    c->flags = MARKED;
    clearFlags(g, grp);
    EXPECT_EQ(c->flags, 0u);
    // An empty tree is accepted and does nothing.
    clearFlags(g, nullptr);
    resizeGroup(g, grp);
    EXPECT_EQ(static_cast<GroupData*>(grp->data)->nitems, 1);
}

TEST_F(Counts, PartsUsedAsTools) {
    g->tool = 3;
    EXPECT_EQ(udoThing(g), nullptr);
    g->tool = 14;
    EXPECT_EQ(udoThing(g), nullptr);
    // The part lives on this test's stack, so the graphic must let go of it before the fixture is
    // torn down; the last two lines do that.
    part p{};
    p.thing = makeThing(g, RECT, nullptr);
    p.thing->flags |= BGOBJ;
    uint16_t name[] = {'S', 't', 'a', 0x263a};
    p.name = name;
    p.nameLength = 4;
    g->parts = &p;
    g->nparts = 1;
    // Tool 14 gave nothing while there were no parts and now gives the first one, so part tools
    // start at 14. With one part, 15 is already past the end.
    EXPECT_EQ(udoThing(g), p.thing);
    int flag = -1;
    g->toolArg = 14;
    char* s = udoInfo(g, &flag);
    ASSERT_NE(s, nullptr);
    // Each 16-bit character is cut to its low byte: 0x263a becomes 0x3a, a colon. The text belongs
    // to the caller, who releases it below.
    EXPECT_STREQ(s, "Sta:");
    EXPECT_EQ(flag, 1);
    gfree(g, s);
    g->toolArg = 15;
    EXPECT_EQ(udoInfo(g, &flag), nullptr);
    EXPECT_EQ(flag, 0);
    g->parts = nullptr;
    g->nparts = 0;
}

TEST_F(Counts, HelpersAndPixelModes) {
    char text[] = "Rounded Rectangle";
    convert_to_lower(g, text);
    EXPECT_STREQ(text, "rounded rectangle");
    EXPECT_EQ(gcd(g, 40, 3), 1);
    EXPECT_EQ(gcd(g, 12, 18), 6);
    EXPECT_EQ(gcd(g, 0, 5), 5);
    EXPECT_EQ(gcd(g, -4, 6), 2);
    thing* hex = makeThing(g, ELL, nullptr);
    // An ellipse thing with six sides counts as code 9, not as 5 or 12: the side count decides as
    // well as the thing's type.
    static_cast<EllData*>(hex->data)->sides = 6;
    EXPECT_EQ(is_of_type(g, 5, hex), 0);
    EXPECT_EQ(is_of_type(g, 9, hex), 1);
    thing* ell2 = makeThing(g, ELL2, nullptr);
    for (int code = 0; code <= 16; ++code) EXPECT_EQ(is_of_type(g, code, ell2), 0) << code;
    EXPECT_EQ(is_of_type(g, 12, hex), 0);
    int zx = 0, zy = 0;
    g->zoomX = 1500;
    // The zoom is handed out to the caller and replaced by 1000; the restoring call needs those
    // same two values back.
    PXinitResolution(g, &zx, &zy);
    EXPECT_EQ(zx, 1500);
    EXPECT_EQ(g->zoomX, 1000);
    PXrestoreResolution(g, zx, zy);
    EXPECT_EQ(g->zoomX, 1500);
    PXpixedOn(g);
    EXPECT_EQ(g->modeFlags & (MF_PIXEL_EDIT | MF_SHAPE_EDIT), MF_PIXEL_EDIT | MF_SHAPE_EDIT);
    PXpixedOff(g);
    EXPECT_FALSE(g->modeFlags & MF_PIXEL_EDIT);
    EXPECT_EQ(amPixelEditor(g), 0);
}

TEST_F(Counts, BadAssertIsExported) {
    const KvExportEntry* e = GEGetExportTable();
    bool found = false;
    for (; e->name; ++e) found = found || std::string(e->name) == "badAssert";
    EXPECT_TRUE(found);
    // Called for real, to show that it returns and does not end the program.
    badAssert();
}

}  // namespace
