#include "core/stateguards.h"

#include <memory>

#include "core/task_testing.h"

namespace {

struct StateGuards : TaskFixture {
    void SetUp() override {
        TaskFixture::SetUp();
        makeContext();
    }
    // Runs body under a guard made by make, left normally or by a macro abort's unwinding.
    template <class Make, class Body>
    void under(bool unwind, Make make, Body body) {
        try {
            auto guard = make();
            body();
            if (unwind) throw kvs::OrnAbort{1, "stopped", ""};
        } catch (const kvs::OrnAbort&) {
        }
    }
    void changeView() {
        g->zoomX = 3000;
        g->zoomY = 200;
        g->savedZoomX = 11;
        g->scrollX = -50;
        g->scrollY = 9000;
        g->pageOriginX = 77;
        g->dotTolX = 1;
        g->winRect = GRect{1, 2, 3, 4};
        g->visRect = GRect{5, 6, 7, 8};
        g->clipRect = GRect{9, 10, 11, 12};
    }
};

bool same(const GRect& a, const GRect& b) {
    return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}

}  // namespace

// The view comes back whole; what drawing did to the document and the drawing state stays.
TEST_F(StateGuards, AViewGuardPutsBackTheViewAndNothingElse) {
    for (bool unwind : {false, true}) {
        SCOPED_TRACE(unwind ? "unwound" : "left");
        g->zoomX = g->zoomY = 1500;
        g->scrollX = g->scrollY = 400;
        g->pageOriginX = 1200;
        g->winRect = g->visRect = g->clipRect = GRect{0, 0, 6000, 4000};
        const GfxView before = *g;
        under(
            unwind, [&] { return std::make_unique<ViewGuard>(g); },
            [&] {
                changeView();
                g->markCount = 5;
                g->drawAttr.lineStyle = 3;
                g->drawFlags = DF_FIT_PAGE;
            });
        EXPECT_EQ(g->zoomX, before.zoomX);
        EXPECT_EQ(g->zoomY, before.zoomY);
        EXPECT_EQ(g->savedZoomX, before.savedZoomX);
        EXPECT_EQ(g->scrollX, 400);
        EXPECT_EQ(g->scrollY, 400);
        EXPECT_EQ(g->pageOriginX, 1200);
        EXPECT_EQ(g->dotTolX, before.dotTolX);
        EXPECT_TRUE(same(g->winRect, before.winRect));
        EXPECT_TRUE(same(g->visRect, before.visRect));
        EXPECT_TRUE(same(g->clipRect, before.clipRect));
        EXPECT_EQ(g->markCount, 5);
        EXPECT_EQ(g->drawAttr.lineStyle, 3);
        EXPECT_EQ(g->drawFlags, DF_FIT_PAGE);
        g->markCount = 0;
    }
}

// A print job's sheets: the pages shown, the view mode and the master's view and parked pages,
// the device and deferred-drawing bits, the draw flags and the view come back, the clip through
// gsetClip; the job's other flag bits and the drawing sets stay as the job left them.
TEST_F(StateGuards, APrintViewGuardPutsBackWhatPrintingChangesAndNotMore) {
    constexpr uint32_t kDevice = OF_NO_HANDLES, kDefer = MF_DEFER_REDRAW;
    Template tm{};
    page masterPage{};
    for (bool unwind : {false, true}) {
        SCOPED_TRACE(unwind ? "unwound" : "left");
        g->tmpl = &tm;
        tm.view = VIEW_SLIDE_MASTER;
        tm.savedPageCount = 3;
        tm.savedCurPage = 2;
        tm.savedPages = g->pages;
        g->viewMode = VIEW_SLIDES;
        g->optionFlags = (g->optionFlags & ~(kDevice | OF_TEXT_OUTLINE | OF_DRAW_CONTEXT)) | OF_AUTOSAVE;
        g->modeFlags |= kDefer;
        g->drawFlags = 0x2 | 0x8;
        g->zoomX = g->zoomY = 2000;
        g->clipRect = GRect{0, 0, 500, 500};
        g->scrollY = 1234;
        const GfxPageSet pages = *g;
        under(
            unwind, [&] { return std::make_unique<PrintViewGuard>(g, kDevice, kDefer); },
            [&] {
                g->pageCount = 1;
                g->curPage = g->nextPage = 0;
                g->pages = &masterPage;
                g->pageList = nullptr;
                g->rootGroup = &masterPage.root;
                g->viewMode = tm.view = VIEW_NOTES;
                tm.savedPageCount = 0;
                tm.savedPages = nullptr;
                g->optionFlags = (g->optionFlags | kDevice | OF_TEXT_OUTLINE) & ~OF_AUTOSAVE;
                g->modeFlags &= ~kDefer;
                g->drawFlags = 0;
                changeView();
                g->sysAttr.lineWeight = 9;
                g->stateFlags |= SF_NO_DRAWING;
            });
        EXPECT_EQ(g->pageCount, pages.pageCount);
        EXPECT_EQ(g->curPage, pages.curPage);
        EXPECT_EQ(g->pages, pages.pages);
        EXPECT_EQ(g->pageList, pages.pageList);
        EXPECT_EQ(g->rootGroup, pages.rootGroup);
        EXPECT_EQ(g->viewMode, VIEW_SLIDES);
        EXPECT_EQ(tm.view, VIEW_SLIDE_MASTER);
        EXPECT_EQ(tm.savedPageCount, 3);
        EXPECT_EQ(tm.savedCurPage, 2);
        EXPECT_EQ(tm.savedPages, g->pages);
        EXPECT_EQ(g->optionFlags & kDevice, 0u);
        EXPECT_TRUE(g->modeFlags & kDefer);
        EXPECT_EQ(g->drawFlags, 0x2u | 0x8u);
        EXPECT_EQ(g->zoomX, 2000);
        EXPECT_EQ(g->scrollY, 1234);
        EXPECT_TRUE(same(g->clipRect, GRect{0, 0, 500, 500}));
        EXPECT_TRUE(g->optionFlags & OF_DRAW_CONTEXT);  // the host's clip is set anew
        // Not more: bits and sets that other guards of the job own stay as they were left.
        EXPECT_TRUE(g->optionFlags & OF_TEXT_OUTLINE);
        EXPECT_FALSE(g->optionFlags & OF_AUTOSAVE);
        EXPECT_TRUE(g->stateFlags & SF_NO_DRAWING);
        EXPECT_EQ(g->sysAttr.lineWeight, 9);
        g->stateFlags &= ~SF_NO_DRAWING;
        g->tmpl = nullptr;
    }
}

// The system set's words come back; the drawing set the system set was copied into does not.
TEST_F(StateGuards, ASysAttrGuardPutsBackTheSystemSetOnly) {
    for (bool unwind : {false, true}) {
        SCOPED_TRACE(unwind ? "unwound" : "left");
        g->sysAttr.drawFunction = 6;
        g->sysAttr.lineStyle = 0;
        g->sysAttr.lineWeight = 1;
        g->drawAttr.lineStyle = 0;
        under(
            unwind, [&] { return std::make_unique<SysAttrGuard>(g); },
            [&] {
                g->sysAttr.drawFunction = 3;
                g->sysAttr.lineStyle = g->drawAttr.lineStyle = 2;
                g->sysAttr.lineWeight = 7;
            });
        EXPECT_EQ(g->sysAttr.drawFunction, 6);
        EXPECT_EQ(g->sysAttr.lineStyle, 0);
        EXPECT_EQ(g->sysAttr.lineWeight, 1);
        EXPECT_EQ(g->drawAttr.lineStyle, 2);
    }
}

// A snapshot gives back the document, the view and the drawing state, and leaves the render
// path buffer, which drawing may have grown, as it is now.
TEST_F(StateGuards, ASnapshotGivesBackTheWholeContextButThePathBuffer) {
    auto s = std::make_unique<GfxSnapshot>();
    geTakeSnapshot(g, s.get());
    const int32_t marks = g->markCount, style = g->drawAttr.lineStyle, zoom = g->zoomX;
    PathEntry* const buffer = g->scratchPath;
    const int32_t entries = g->scratchPathCount;
    PathEntry grown[2]{};
    g->markCount = marks + 4;
    g->drawAttr.lineStyle = style + 1;
    changeView();
    g->scratchPath = grown;
    g->scratchPathCount = 2;
    gePutSnapshot(g, *s);
    EXPECT_EQ(g->markCount, marks);
    EXPECT_EQ(g->drawAttr.lineStyle, style);
    EXPECT_EQ(g->zoomX, zoom);
    EXPECT_EQ(g->scratchPath, grown);
    EXPECT_EQ(g->scratchPathCount, 2);
    g->scratchPath = buffer;
    g->scratchPathCount = entries;
}
