#include "pages/paintlist.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/groups.h"
#include "core/memory.h"
#include "core/object_testing.h"
#include "core/things.h"
#include "kvs_masters.h"

namespace {

std::vector<thing*> items(thing* g) {
    const GroupData* d = static_cast<const GroupData*>(g->data);
    return std::vector<thing*>(d->items, d->items + d->nitems);
}

class Masters : public ObjectDoc {
protected:
    void SetUp() override {
        ObjectDoc::SetUp();
        gfx->docKind = DOC_PRESENTATION;
        gfx->viewMode = gfx->loadedView = VIEW_SLIDES;
        gfx->tmpl = static_cast<Template*>(gloc(gfx, sizeof(Template)));
        std::memset(gfx->tmpl, 0, sizeof(Template));
        // The master pages start zeroed, so their roots need the group type and data before
        // placeholders can be added to them.
        for (page* m : {&gfx->tmpl->slideMaster, &gfx->tmpl->notesMaster}) {
            m->root.type = GROUP;
            makeData(gfx, &m->root, GROUP);
        }
        gfx->tmpl->titleRect = GRect{100, 100, 900, 300};
        gfx->tmpl->listRect = GRect{100, 400, 900, 900};
        // Two slides.
        gfx->pages = static_cast<page*>(regloc(gfx, gfx->pages, sizeof(page) * 2));
        std::memset(&gfx->pages[1], 0, sizeof(page));
        gfx->pages[1].root.type = GROUP;
        makeData(gfx, &gfx->pages[1].root, GROUP);
        gfx->pageCount = 2;
        // Set after regloc, which may have moved the page array and left an older pointer to the
        // root dangling.
        gfx->rootGroup = &gfx->pages[0].root;
    }
};

TEST_F(Masters, OnlyOneMasterViewAtATime) {
    gfx->viewMode = VIEW_SLIDE_MASTER;
    page* slides = gfx->pages;
    // The result 1 means pages were swapped, and 0 that nothing changed.
    EXPECT_EQ(grLoadPageInfo(gfx), 1);
    EXPECT_EQ(gfx->pageCount, 1);
    EXPECT_EQ(gfx->pages, &gfx->tmpl->slideMaster);
    EXPECT_EQ(grLoadPageInfo(gfx), 0);  // no nesting: the saved words stay
    EXPECT_EQ(gfx->tmpl->savedPageCount, 2);
    EXPECT_EQ(gfx->tmpl->savedPages, slides);
    EXPECT_EQ(grRestorePageInfo(gfx), 1);
    EXPECT_EQ(gfx->pageCount, 2);
    EXPECT_EQ(gfx->pages, slides);
    EXPECT_EQ(gfx->tmpl->savedPageCount, 0);
    EXPECT_EQ(grRestorePageInfo(gfx), 0);
    gfx->viewMode = VIEW_SLIDES;
    EXPECT_EQ(grLoadPageInfo(gfx), 0);
}

TEST_F(Masters, MovedTitleMasterIsStoredAndEveryPageRebuilt) {
    gfx->viewMode = VIEW_SLIDE_MASTER;
    grLoadPaintlist(gfx);
    EXPECT_EQ(gfx->loadedView, VIEW_SLIDE_MASTER);
    EXPECT_EQ(gfx->rootGroup, &gfx->tmpl->slideMaster.root);
    std::vector<thing*> placed = items(gfx->rootGroup);
    ASSERT_EQ(placed.size(), 2u);
    PlaceholderData* title = static_cast<PlaceholderData*>(placed[0]->data);
    EXPECT_EQ(title->kind, 8);
    EXPECT_EQ(title->slot, 12);
    EXPECT_EQ(title->prect, (GRect{100, 100, 900, 300}));
    EXPECT_EQ(static_cast<PlaceholderData*>(placed[1]->data)->slot, 13);
    EXPECT_EQ(placed[1]->id, 1);

    title->prect = GRect{100, 50, 900, 250};  // the user moves the title master
    // With all sixteen bits set, the rebuild clears 0xF7BC and leaves 0x0843, which shows that
    // only the hand-set style marks go.
    gfx->tmpl->masterStyleFlags = 0xFFFFu;
    gfx->viewMode = VIEW_SLIDES;
    grLoadPaintlist(gfx);
    EXPECT_EQ(gfx->tmpl->titleRect, (GRect{100, 50, 900, 250}));
    EXPECT_EQ(gfx->optionFlags & (OF_MASTERS_CHANGED | OF_NOTES_MASTERS_CHANGED), 0u);
    EXPECT_EQ(gfx->tmpl->masterStyleFlags, 0xFFFFu & ~(0x3Cu | 0x780u | 0xF000u));
    ASSERT_EQ(kvs::mastersCalls().size(), 2u);
    // One call per slide, so the second is for page index 1. Only the title rectangle changed,
    // hence slide masters 1 and notes masters 0.
    EXPECT_EQ(kvs::mastersCalls()[1].pageIndex, 1);
    EXPECT_EQ(kvs::mastersCalls()[1].slideMaster, 1);
    EXPECT_EQ(kvs::mastersCalls()[1].notesMaster, 0);
    EXPECT_EQ(gfx->pageCount, 2);
    EXPECT_EQ(gfx->rootGroup, &gfx->pages[0].root);
    EXPECT_EQ(items(&gfx->tmpl->slideMaster.root).size(), 0u);  // the master's own placeholders left

    grLoadPaintlist(gfx);  // no change of view: nothing
    EXPECT_EQ(kvs::mastersCalls().size(), 2u);
}

}  // namespace
