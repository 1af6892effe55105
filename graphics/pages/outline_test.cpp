#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "core/context.h"
#include "core/dispose.h"
#include "core/docs_testing.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/textedit.h"
#include "core/things.h"
#include "kv/textengine.h"
#include "pages/outline.h"
#include "pages/outline_testing.h"
#include "pages/pages.h"

namespace {

TEST_F(Outline, EmptyFirstTitleStartsTheTextWithALineFeed) {
    clearPage(0);
    ph(0, 1, 0, nullptr);
    ph(0, 2, 3, boxOf({"ab", "\n\tcd"}));
    gCreateSegInfo(g, g->pages, g->pageCount);
    ASSERT_EQ(os()->nsegs, 2);
    EXPECT_EQ(os()->segs[0].start, 0);
    EXPECT_EQ(os()->segs[0].end, 1);
    EXPECT_EQ(os()->segs[1].start, 2);
    EXPECT_EQ(os()->segs[1].end, 2 + 6);
    EXPECT_EQ(os()->segs[1].lines, 2);
    std::string all = textOf(os()->text);
    std::erase(all, '|');
    EXPECT_EQ(all, "\n\nab\n\tcd");  // one string per run of equal attributes
    // The pages still own their contents; the segments hold none.
    EXPECT_EQ(os()->segs[1].text, nullptr);
    disposeThing(g, os()->text, 1);
    gResetOutlineInfo(g);
}

TEST_F(Outline, CollapsedSlideGivesOnlyItsTitleAndNoBodyMarkers) {
    clearPage(0);
    ph(0, 1, 0, boxOf({"T"}));
    ph(0, 2, 3, boxOf({"body"}));
    g->pages[0].flags |= PAGE_OUTLINE_TITLE;
    g->viewMode = VIEW_OUTLINER;
    grLoadPagelist(g);
    ASSERT_NE(g->pageList, nullptr);
    ASSERT_EQ(os()->nsegs, 2);
    EXPECT_EQ(os()->segs[1].start, os()->segs[1].end);
    geOutlinePageMarkers(g, g->pages);
    auto* gd = static_cast<GroupData*>(g->pageList->group->data);
    ASSERT_EQ(gd->nitems, 3);  // the text, a slide icon and an expand control
    EXPECT_EQ(geOutlineMarkerSegment(g, gd->items[1]), 0);
    // A marker whose segment index lies outside the segments is not taken.
    static_cast<InsetData*>(gd->items[2]->data)->index = 99;
    EXPECT_EQ(geOutlineMarkerSegment(g, gd->items[2]), -1);
    g->viewMode = VIEW_SLIDES;
    grLoadPagelist(g);
    EXPECT_EQ(g->pageList, nullptr);
}

TEST_F(Outline, PageWithoutPlaceholdersGivesEmptyTitleAndBodyWithThreeMarkers) {
    clearPage(0);
    g->viewMode = VIEW_OUTLINER;
    grLoadPagelist(g);
    ASSERT_EQ(os()->nsegs, 2);
    EXPECT_EQ(os()->segs[0].kind, OSEG_TITLE);
    EXPECT_EQ(os()->segs[1].kind, OSEG_SECOND);
    EXPECT_TRUE(os()->segs[1].flags & OS_NOT_OWN);
    geOutlinePageMarkers(g, g->pages);
    EXPECT_EQ(static_cast<GroupData*>(g->pageList->group->data)->nitems, 4);
    g->viewMode = VIEW_SLIDES;
    grLoadPagelist(g);
}

TEST_F(Outline, DeletingAcrossStringsLeavesTheirEnds) {
    OutlineSeg seg{};
    seg.kind = OSEG_LIST;
    seg.text = boxOf({"ab", "\ncd"});
    EXPECT_EQ(tDeleteChars(g, &seg, 1, 4, 3), 3);
    EXPECT_EQ(textOf(seg.text), "a|d|");
    // Emptying the box disposes it and flags the segment deleted.
    EXPECT_EQ(tDeleteChars(g, &seg, 0, 2, 2), 2);
    EXPECT_EQ(seg.text, nullptr);
    EXPECT_TRUE(seg.flags & OS_DELETED);
}

TEST_F(Outline, DeletingAListsFirstParagraphMakesTheNextFirst) {
    OutlineSeg seg{};
    seg.kind = OSEG_LIST;
    seg.text = boxOf({"ab", "\ncd"});
    EXPECT_EQ(tDeleteChars(g, &seg, 0, 2, 2), 2);
    EXPECT_EQ(textOf(seg.text), "cd|");
    disposeThing(g, seg.text, 1);
}

TEST_F(Outline, StringHelpers) {
    thing* t = strOf("\n\t\tx");
    EXPECT_EQ(tGetTabCount(g, t), 2);
    EXPECT_EQ(delTabFromStr(g, t), 1);
    EXPECT_EQ(tGetTabCount(g, t), 1);
    EXPECT_EQ(addTabToStr(g, t), 1);
    EXPECT_EQ(addTabToStr(g, t), 1);
    EXPECT_EQ(tGetTabCount(g, t), 3);
    EXPECT_EQ(geDeleteNewLine(g, t), 1);
    EXPECT_EQ(geDeleteNewLine(g, t), 0);
    thing* two = strOf("\n\nx");
    EXPECT_EQ(tGetTabCount(g, two), 0);
    EXPECT_EQ(tGetNewLineCount(g, nullptr), 0);
    thing* b = boxOf({"a", "\nb", "\nc"});
    EXPECT_EQ(tGetNewLineCount(g, b), 3);
    disposeThing(g, t, 1);
    disposeThing(g, two, 1);
    disposeThing(g, b, 1);
}

TEST_F(Outline, InsertMergePutsTheSourceFirst) {
    OutlineSeg src{}, dst{};
    src.kind = dst.kind = OSEG_LIST;
    src.text = boxOf({"s1", "\ns2"});
    dst.text = boxOf({"d1"});
    gOInsertMerge(g, &src, &dst);
    EXPECT_EQ(src.text, nullptr);
    EXPECT_EQ(textOf(dst.text), "s1|\ns2|\nd1|");
    EXPECT_TRUE(dst.text->flags & TEMPLATETEXT);
    disposeThing(g, dst.text, 1);
}

TEST_F(Outline, DeletingTheFirstPageMovesKeptThingsToTheNextPage) {
    gAppendPage(g);
    ASSERT_EQ(g->pageCount, 2);
    clearPage(0);
    clearPage(1);
    ph(0, 1, 0, boxOf({"T"}));
    thing* r = makeThing(g, RECT, &g->newAttr);
    addToPage(g, &g->pages[0], r, -1);
    ph(1, 1, 0, boxOf({"U"}));
    gCreateSegs(g, g->pages, g->pageCount);
    EXPECT_EQ(gODeletePage(g, 0), 1);
    ASSERT_EQ(g->pageCount, 1);
    auto* gd = static_cast<GroupData*>(g->pages[0].root.data);
    bool found = false;
    for (int i = 0; i < gd->nitems; ++i) found |= gd->items[i] == r;
    EXPECT_TRUE(found);
    for (int k = 0; k < os()->nsegs; ++k) disposeThing(g, os()->segs[k].text, 1);
    gResetOutlineInfo(g);
}

TEST_F(Outline, SplittingAtTheStartOfASecondStringCopiesTheFirstsLevel) {
    clearPage(0);
    ph(0, 1, 0, boxOf({"T"}));
    ph(0, 2, 3, boxOf({"\t\ta", "\nb"}));
    gCreateSegs(g, g->pages, g->pageCount);
    OutlineSeg& body = os()->segs[1];
    // The segment holds the content for the edit.
    disposeThing(g, body.text, 1);
    body.text = boxOf({"\t\ta", "\nb"});
    body.end = 5;
    int at = -1;
    thing* nt = tSplitOTextBox(g, 1, 3, &at, 1);
    ASSERT_NE(nt, nullptr);
    EXPECT_EQ(at, 1);
    EXPECT_EQ(tGetTabCount(g, nt), 2);
    EXPECT_EQ(body.end, 5 + 3);
    disposeThing(g, nt, 1);
    for (int k = 0; k < os()->nsegs; ++k) disposeThing(g, os()->segs[k].text, 1);
    gResetOutlineInfo(g);
    dkvtextI(geOutlineEditOf(g));
}

TEST_F(Outline, PointSizesAndWrapWidth) {
    clearPage(0);
    ph(0, 1, 0, boxOf({"Title"}));
    ph(0, 1, 3, boxOf({"second"}));
    gCreateSegInfo(g, g->pages, g->pageCount);
    EXPECT_EQ(gOutlinePointSize(g, 2), 440000);
    EXPECT_EQ(gOutlinePointSize(g, 8), 440000);  // a second text takes the title's size
    EXPECT_EQ(gOutlinePointSize(g, 9999), 440000);
    g->winRect = GRect{0, 0, 100, 100};
    g->zoomX = 0;  // counts as 1000
    EXPECT_GE(geOutlineWrapWidth(g), 1);
    g->winRect = GRect{0, 0, 9999, 100};
    EXPECT_EQ(geOutlineWrapWidth(g), 10000 - 2900);
    disposeThing(g, os()->text, 1);
    gResetOutlineInfo(g);
}

TEST_F(Outline, SnapshotShortensTheRunsAndTakesTheModelsAttributes) {
    thing* box = boxOf({"a", "b", "c", "d", "e"});
    OTextEdit te;
    std::memset(&te, 0, sizeof te);
    te.owner = g->pid;
    te.gfx = g;
    const uint16_t s[] = {'x', 'y', 'z'};
    insCharsI(&te, s, 0, 3);
    TextAttrs big{};
    big.size = 900000;
    setTextAttrsI(&te, &big, KVT_SIZE, 2, 1);
    OutlineSnapshot(g, &te, box);
    auto* d = static_cast<TextBoxData*>(box->data);
    ASSERT_EQ(d->nitems, 2);
    EXPECT_EQ(textOf(box), "xy|z|");
    EXPECT_EQ(d->items[1]->attr.fontSize, 900000);  // from the engine
    // Saving takes each text thing's whole attribute set from the model at its run's end.
    for (int end : {2, 3}) ASSERT_NE(gOutlineGetAttr(g, end), nullptr) << end;
    snapshotOTextEdit(g, &te, box, 0);
    ASSERT_EQ(d->nitems, 2);
    const int ends[2] = {2, 3};
    for (int i = 0; i < 2; ++i) {
        const Attr* model = gOutlineGetAttr(g, ends[i]);
        EXPECT_EQ(d->items[i]->attr.fontSize, model->fontSize) << i;
        EXPECT_EQ(std::memcmp(&d->items[i]->attr, model, sizeof(Attr)), 0) << i;
    }
    EXPECT_NE(gOutlineGetAttr(g, 3)->fontSize, 900000);  // so the engine's size is gone
    dkvtextI(&te);
    disposeThing(g, box, 1);
}

// The outline defaults: without the master's colour flag 0x20 every run takes the window's
// foreground pixel as its colour and pixel; with it the runs keep their colours. Either way the
// character words are reset, and a run's size is the title's 44 or the list's 32 points by the
// segment its end lies in.
TEST_F(Outline, DefaultAttributesRecolourRunsOnlyWithoutTheColourFlag) {
    const unsigned title = 0x11223344u, list = 0x55667788u;
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        build({{"Title", {"one", "two"}}});
        open();
        OTextEdit* te = geOutlineEditOf(g);
        ASSERT_EQ(outlineText(), "Title/one/two");
        TextAttrs c{};
        c.bold = 1;
        c.colour = title;
        setTextAttrsI(te, &c, KVT_COLOUR | KVT_BOLD, 0, 5);
        c.colour = list;
        setTextAttrsI(te, &c, KVT_COLOUR | KVT_BOLD, 5, te->nchars - 5);
        if (keep)
            os()->flags |= OL_COLOUR;
        else
            os()->flags &= ~OL_COLOUR;
        geSetOutlineDefAtts(g);
        const unsigned fg = static_cast<unsigned>(KvGetForegroundPixel());
        ASSERT_NE(fg, title);
        ASSERT_NE(fg, list);
        const struct {
            int at;
            unsigned colour;
            int size;
        } cases[] = {{0, title, 440000}, {4, title, 440000}, {6, list, 320000}, {12, list, 320000}};
        for (const auto& k : cases) {
            TextAttrs* runs = nullptr;
            int n = 0;
            getTextAttrsI(te, k.at, 1, &runs, &n);
            ASSERT_EQ(n, 1) << k.at;
            EXPECT_EQ(runs[0].colour, keep ? k.colour : fg) << k.at;
            if (!keep) {
                EXPECT_EQ(runs[0].fgPixel, static_cast<int>(fg)) << k.at;
            }
            EXPECT_EQ(runs[0].bold, 0) << k.at;
            EXPECT_EQ(runs[0].hScale, 10000) << k.at;
            EXPECT_EQ(runs[0].size, k.size) << k.at;
            freeTextAttrs(runs, n);
        }
        close();
    }
}

// The outline twin of the turned frame: a box with field ANGLE 900000 gets seven frame points
// at x >= 0 and y >= 0 from its corner, one of them at x = 0 and one at y = 0.
TEST_F(Outline, ATurnedOutlineBoxHasItsFrameInTheFirstQuadrant) {
    thing* box = boxOf({"Turned"});
    OTextEdit te;
    std::memset(&te, 0, sizeof te);
    te.owner = g->pid;
    te.gfx = g;
    const uint16_t s[] = {'T', 'u', 'r', 'n', 'e', 'd'};
    insCharsI(&te, s, 0, 6);
    auto* d = static_cast<TextBoxData*>(box->data);
    for (const int angle : {0, 900000}) {
        SCOPED_TRACE(angle);
        box->attr.fieldAngle = angle;
        snapshotOTextBounder(g, &te, box);
        ASSERT_EQ(d->xform.npts1, 7);
        int minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
        for (int i = 0; i < 7; ++i) {
            const int x = d->xform.pts1[i].x - box->box.x0, y = d->xform.pts1[i].y - box->box.y0;
            EXPECT_GE(x, 0) << i;
            EXPECT_GE(y, 0) << i;
            minX = std::min(minX, x);
            minY = std::min(minY, y);
            maxX = std::max(maxX, x);
            maxY = std::max(maxY, y);
        }
        EXPECT_EQ(minX, 0);
        EXPECT_EQ(minY, 0);
        // Turned a quarter, the wide line stands upright.
        if (angle) {
            EXPECT_GT(maxY, maxX);
        } else {
            EXPECT_GT(maxX, maxY);
        }
    }
    dkvtextI(&te);
    disposeThing(g, box, 1);
}

// The outline twin of the paragraph query needs only characters, no layout.
TEST_F(Outline, ParagraphIndicesOfTheOutlineText) {
    OTextEdit te;
    std::memset(&te, 0, sizeof te);
    te.owner = g->pid;
    te.gfx = g;
    int start = 7, end = 7;
    grGetOParagraphIndices(g, &te, 0, &start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, -1);
    const uint16_t s[] = {'a', 'b', 10, 'c', 'd', 10, 'e'};
    insCharsI(&te, s, 0, 7);
    grGetOParagraphIndices(g, &te, 1, &start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 2);
    grGetOParagraphIndices(g, &te, 4, &start, &end);
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 5);
    grGetOParagraphIndices(g, &te, 99, &start, &end);  // clamped to the last character
    EXPECT_EQ(start, 5);
    EXPECT_EQ(end, 7);
    dkvtextI(&te);
}

// A paragraph's level is the run of TABs that opens it, after its line feed.
TEST_F(Outline, LevelOfAnOutlineParagraph) {
    OTextEdit te;
    std::memset(&te, 0, sizeof te);
    te.owner = g->pid;
    te.gfx = g;
    int start = 7, end = 7;
    // An empty record: the end below 0 becomes the count.
    EXPECT_EQ(geOGetNumOfTabs(g, &te, 3, &start, &end), 0);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 0);
    EXPECT_EQ(geOGetNumOfTabs(g, nullptr, 0, nullptr, nullptr), 0);
    // \tA \n \t\tb\tc \n \n  (a TAB inside a paragraph is no level)
    const uint16_t s[] = {9, 'A', 10, 9, 9, 'b', 9, 'c', 10, 10};
    insCharsI(&te, s, 0, 10);
    struct Case {
        int index, level, start, end;
    } cases[] = {
        {0, 1, 0, 2},                  // the first paragraph has no line feed: counted from its start
        {1, 1, 0, 2},   {2, 2, 2, 8},  // on a line feed: the paragraph it opens
        {7, 2, 2, 8},                  // from anywhere in the paragraph
        {8, 0, 8, 9},                  // an empty paragraph
        {9, 0, 9, 10},                 // the last character is a line feed: counted from it, nothing follows
        {99, 0, 9, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(geOGetNumOfTabs(g, &te, c.index, &start, &end), c.level);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(end, c.end);
    }
    dkvtextI(&te);
}

// Typing starts where the segment's box style puts it in the placeholder: a list's style for a
// list, the title's for a title and a second text.
TEST_F(Outline, OutlineTextExtentByTheSegmentsBoxStyle) {
    Template* tm = g->tmpl;
    tm->listBoxAttr.hAlign = 2;  // right
    tm->listBoxAttr.fieldLineSpace = 100;
    tm->titleBoxAttr.hAlign = 1;  // centred
    tm->titleBoxAttr.fieldLineSpace = 40;
    thing* p = ph(0, 2, 3, nullptr);  // 1000, 1000, 9000, 3000
    OutlineSeg seg{};
    seg.placeholder = p;
    struct Case {
        int kind, x, y;
    } cases[] = {{OSEG_LIST, 9000, 1100}, {OSEG_TITLE, 5000, 1040}, {OSEG_SECOND, 5000, 1040}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        seg.kind = c.kind;
        int x = -1, y = -1, w = -1;
        grOutlineTextExtent(g, &seg, &x, &y, &w);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(w, 8001);
    }
    // Without a placeholder there is no place to type.
    seg.placeholder = nullptr;
    int x = -1, y = -1, w = -1;
    grOutlineTextExtent(g, &seg, &x, &y, &w);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(w, 0);
    grOutlineTextExtent(g, nullptr, &x, nullptr, nullptr);
    EXPECT_EQ(x, 0);
}

// Leaving the outline parks the document's page array in the master record; pages added
// afterwards move the array, and coming back must not read the old one.
TEST_F(Outline, PagesAddedAfterLeavingTheOutlineAreSeenOnReturn) {
    build({{"One", {"a"}}, {"Two", {"b"}}});
    open();
    g->viewMode = VIEW_SLIDES;  // leaving the view parks the pages
    grLoadPagelist(g);
    dkvtextI(geOutlineEditOf(g));
    std::memset(geOutlineEditOf(g), 0, sizeof(OTextEdit));
    const page* before = g->pages;
    for (int i = 0; i < 40 && g->pages == before; ++i) gAppendPage(g);
    ASSERT_NE(g->pages, before);  // the array moved
    open();
    EXPECT_EQ(g->tmpl->savedPages, g->pages);
    EXPECT_GE(os()->nsegs, 2);
    close();
}

}  // namespace
