// Paste of graphics documents and pages through the converter: data that arrives for a target,
// centred and uncentred places, one undo step, pages after the last marked slide, merges into
// a placeholder, and the move-and-scale words that fit a box into another.
#include <gtest/gtest.h>

#include <string>

#include "commands/commands.h"
#include "commands/paste.h"
#include "commands/paste_testing.h"
#include "commands/undo.h"
#include "core/context.h"
#include "core/docs_testing.h"
#include "core/extents.h"
#include "core/groups.h"
#include "core/object_testing.h"
#include "core/status.h"
#include "core/things.h"
#include "core/transform.h"
#include "core/viewport.h"
#include "core/viewswitch.h"
#include "kv/converter.h"
#include "kvs_toolkit.h"
#include "pages/pages.h"

namespace {

// Wraps body lines in the header and end line that the converter reads; without them the text
// stands for an unreadable document.
std::string doc(const std::string& body) {
    return "*START GRAPHICS VERSION=210\n" + body + "*END GRAPHICS\n";
}

// A context with a window of known size, so that the centre used by centred pastes is defined.
struct PasteDoc : DocFixture {
    void SetUp() override {
        DocFixture::SetUp();
        initGE(g, 1);
        g->winRect = GRect{0, 0, 8000, 6000};
        g->visRect = g->clipRect = g->winRect;
    }
    void TearDown() override {
        // The undo list is emptied while the context still exists, and the scratch contexts go
        // last.
        clearUndoList(g);
        DocFixture::TearDown();
        for (GFX* s : scratches) std::free(s);
    }
    GroupData* list() { return tData<GroupData>(g->rootGroup); }
    // Takes the whole route of arriving data: a file in the paste directory, an encoded request,
    // then doXferIn. A nonzero place asks for centring.
    void arrive(const std::string& bytes, XferTarget target, int place) {
        XferRequest r = requestWith(bytes, target);
        unsigned char msg[XFER_REQUEST_SIZE];
        KvXferRequestEncode(&r, msg);
        doXferIn(g, msg, place);
    }
    GFX* convert(const std::string& text) {
        auto* s = static_cast<GFX*>(std::calloc(1, sizeof(GFX)));
        // Stored before the conversion, so TearDown frees the block even when the expectation
        // fails.
        scratches.push_back(s);
        EXPECT_EQ(cvtForXferIn(g, s, text.data(), static_cast<long>(text.size()), 0), 1);
        return s;
    }
    std::vector<GFX*> scratches;
};

TEST_F(PasteDoc, ArrivingDocumentKeepsOrCentresItsPlacesAndUndoesInOneStep) {
    const std::string d = doc("rect 1 100 100 300 200\nrect 2 500 500 700 600\n");
    arrive(d, KvXA_GE_FILE, 0);
    ASSERT_EQ(list()->nitems, 2);
    EXPECT_EQ(list()->items[0]->box, (GRect{100, 100, 300, 200}));
    EXPECT_TRUE(list()->items[1]->flags & MARKED);
    EXPECT_EQ(g->undoKind, UNDO_APPEND);
    undoLast(g);
    EXPECT_EQ(list()->nitems, 0);

    // The two boxes together span 100,100 to 700,600, so they are centred as one 600 by 500 block
    // and keep their distance from each other.
    arrive(d, KvXA_GEGE_FILE, 1);
    ASSERT_EQ(list()->nitems, 2);
    int cx = 0, cy = 0;
    geGetCenter(g, &cx, &cy);
    const GRect a = list()->items[0]->box, b = list()->items[1]->box;
    EXPECT_EQ(a.x0 + (b.x1 - a.x0) / 2, cx);
    EXPECT_EQ(a.y0 + (b.y1 - a.y0) / 2, cy);
}

TEST_F(PasteDoc, RefusedOrUnreadableDataRingsAndKeepsTheLastStep) {
    // A known earlier step and a cleared modified flag make it visible if a refused paste touches
    // either.
    setUndo(g, UNDO_DELETE, 0);
    g->docInfo.flags &= ~DI_MODIFIED;
    kvs::clearToolkitCalls();
    arrive("x", 12345, 1);  // a target no paste takes
    XferRequest missing = requestWith("x", KvXA_GE_FILE);
    // The data was written under another name, so the request now points at a file that does not
    // exist.
    std::strcpy(missing.file, "gone");
    unsigned char msg[XFER_REQUEST_SIZE];
    KvXferRequestEncode(&missing, msg);
    doXferIn(g, msg, 1);
    arrive("not a document", KvXA_GE_FILE, 1);
    arrive("x", 0, 1);  // refused by the owner: nothing, not even the bell
    // The count runs over all four arrivals since clearToolkitCalls, so one extra ring from any of
    // them fails here.
    EXPECT_EQ(kvs::countCalls("RingTheBell"), 2u);
    EXPECT_EQ(list()->nitems, 0);
    EXPECT_EQ(g->undoKind, UNDO_DELETE);
    EXPECT_FALSE(g->docInfo.flags & DI_MODIFIED);
}

TEST_F(PasteDoc, PagesGoAfterTheLastMarkedSlideInOrder) {
    g->docKind = DOC_PRESENTATION;
    ASSERT_EQ(grCreateTemplate(g), 0);
    while (g->pageCount < 5) gAppendPage(g);
    grSwitchPresentationMode(g, VIEW_SORTER);
    grLoadPagelist(g);
    ASSERT_NE(g->pageList, nullptr);
    // The sorter's thumbnails must be the root, because both the place of the paste and the final
    // marks are read from them.
    g->rootGroup = g->pageList->group;
    clearUndoList(g);
    list()->items[1]->flags |= MARKED;
    EXPECT_EQ(get_pindex_for_paste(g), 1);

    XferRequest r = requestWith(
        doc("rect 1 10 10 20 20\npage\nrect 2 30 30 40 40\npage\nrect 3 50 50 60 60\n"), KvXA_GE_PAGE_FILE);
    // Slide 1 of five is marked, so the three pages take indexes 2 to 4 and the old pages 2 to 4
    // move to 5 to 7.
    slidePaste(g, &r, 0);
    ASSERT_EQ(g->pageCount, 8);
    for (int k = 0; k < 3; ++k) {
        auto* pg = static_cast<GroupData*>(g->pages[2 + k].root.data);
        ASSERT_GE(pg->nitems, 1) << k;
        // The left edges 10, 30 and 50 identify the source pages and so prove their order. The
        // last item is checked because a page may hold other things before it.
        EXPECT_EQ(pg->items[pg->nitems - 1]->box.x0, 10 + 20 * k) << k;
    }
    EXPECT_EQ(g->undoKind, UNDO_PAGE_INSERT);
    for (int i = 0; i < list()->nitems; ++i)
        EXPECT_EQ((list()->items[i]->flags & MARKED) != 0, i >= 2 && i <= 4) << i;

    // With no slide marked the pages go to the end.
    for (int i = 0; i < list()->nitems; ++i) list()->items[i]->flags &= ~MARKED;
    // There are eight pages now, so the last index is 7.
    EXPECT_EQ(get_pindex_for_paste(g), 7);
}

// Two placeholders share slot 2, so the test shows that the search stops at the first match and
// leaves the later one empty.
TEST_F(PasteDoc, MergeIntoThePlaceholderNumberedTwoFitsTheFirstOnly) {
    g->docKind = DOC_PRESENTATION;
    thing* ph[3];
    const int slots[3] = {1, 2, 2};
    for (int i = 0; i < 3; ++i) {
        ph[i] = makeThing(g, PLACEHOLDER, &g->newAttr);
        auto* d = static_cast<PlaceholderData*>(ph[i]->data);
        d->slot = slots[i];
        d->kind = 0;
        // Edges are inclusive, so each box is 1000 wide and 2000 high; the one at index 1 runs
        // from 1000 to 1999 and has its centre near 1499, 999.
        ph[i]->box = GRect{1000 * i, 0, 1000 * i + 999, 1999};
        tAddToPaintList(g, ph[i], -1, 1);
    }
    GFX* other = convert(doc("rect 1 0 0 199 99\n"));
    xGFX(g, other, 2);
    auto content = [&](int i) { return static_cast<PlaceholderData*>(ph[i]->data)->content; };
    EXPECT_EQ(content(0), nullptr);
    EXPECT_EQ(content(2), nullptr);
    ASSERT_NE(content(1), nullptr);
    // 200 by 100 into 1000 by 2000: scaled by 5 and centred on the placeholder.
    const GRect b = content(1)->box;
    // Width allows a factor of 5 and height one of 20, and the smaller is used to keep the
    // proportions. Scaling the edge distance 199 by 5 gives 995, which the tolerance of 5 accepts
    // against 999.
    EXPECT_NEAR(b.x1 - b.x0, 999, 5);
    EXPECT_NEAR(b.y1 - b.y0, 499, 5);
    EXPECT_NEAR((b.x0 + b.x1) / 2, 1499, 3);
    EXPECT_NEAR((b.y0 + b.y1) / 2, 999, 3);
    EXPECT_EQ(g->undoKind, UNDO_DATA_CHANGE);
}

}  // namespace
