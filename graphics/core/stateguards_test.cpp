#include "core/stateguards.h"

#include <memory>
#include <string>

#include "core/task_testing.h"
#include "core/transform.h"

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

// The scroll and the page origin come back; the rest of the view stays as the scope left it.
TEST_F(StateGuards, APlacementGuardPutsBackTheScrollAndTheOriginOnly) {
    for (bool unwind : {false, true}) {
        SCOPED_TRACE(unwind ? "unwound" : "left");
        g->scrollX = 10;
        g->scrollY = 20;
        g->pageOriginX = 30;
        g->pageOriginY = 40;
        g->zoomX = g->savedZoomX = 1500;
        under(
            unwind, [&] { return std::make_unique<PlacementGuard>(g); },
            [&] {
                g->scrollX = g->pageOriginX;
                g->scrollY = -5;
                g->pageOriginX = 300;
                g->pageOriginY = 400;
                g->savedZoomX = 2500;
                g->zoomX = 1000;
            });
        EXPECT_EQ(g->scrollX, 10);
        EXPECT_EQ(g->scrollY, 20);
        EXPECT_EQ(g->pageOriginX, 30);
        EXPECT_EQ(g->pageOriginY, 40);
        EXPECT_EQ(g->zoomX, 1000);
        EXPECT_EQ(g->savedZoomX, 2500);
    }
}

// The clip comes back as a rectangle, or through gsetClip, which has the host's clip set anew.
TEST_F(StateGuards, AClipGuardPutsBackTheClipAsARectangleOrThroughTheHost) {
    for (ClipGuard::Restore how : {ClipGuard::kRect, ClipGuard::kHostClip}) {
        for (bool unwind : {false, true}) {
            SCOPED_TRACE(std::string(how == ClipGuard::kRect ? "rectangle" : "host") + (unwind ? ", unwound" : ""));
            g->clipRect = GRect{1, 2, 300, 400};
            g->winRect = GRect{0, 0, 500, 500};
            g->optionFlags &= ~OF_DRAW_CONTEXT;
            under(
                unwind, [&] { return std::make_unique<ClipGuard>(g, how); },
                [&] {
                    g->clipRect = GRect{0, 0, 10, 10};
                    g->winRect = GRect{0, 0, 20, 20};
                });
            EXPECT_TRUE(same(g->clipRect, GRect{1, 2, 300, 400}));
            EXPECT_TRUE(same(g->winRect, GRect{0, 0, 20, 20}));
            EXPECT_EQ((g->optionFlags & OF_DRAW_CONTEXT) != 0, how == ClipGuard::kHostClip);
        }
    }
}

// The pages shown come back whole; the master record's view and the view mode do not.
TEST_F(StateGuards, APageSetGuardPutsBackThePagesShownOnly) {
    Template tm{};
    page master{};
    for (bool unwind : {false, true}) {
        SCOPED_TRACE(unwind ? "unwound" : "left");
        g->tmpl = &tm;
        tm.view = VIEW_SLIDES;
        g->viewMode = VIEW_SLIDES;
        const GfxPageSet pages = *g;
        under(
            unwind, [&] { return std::make_unique<PageSetGuard>(g); },
            [&] {
                g->pageCount = 1;
                g->curPage = g->nextPage = 0;
                g->pages = &master;
                g->pageList = nullptr;
                g->rootGroup = &master.root;
                tm.view = VIEW_SLIDE_MASTER;
                g->viewMode = VIEW_NOTES;
            });
        EXPECT_EQ(g->pageCount, pages.pageCount);
        EXPECT_EQ(g->curPage, pages.curPage);
        EXPECT_EQ(g->nextPage, pages.nextPage);
        EXPECT_EQ(g->pages, pages.pages);
        EXPECT_EQ(g->pageList, pages.pageList);
        EXPECT_EQ(g->rootGroup, pages.rootGroup);
        EXPECT_EQ(tm.view, VIEW_SLIDE_MASTER);
        EXPECT_EQ(g->viewMode, VIEW_NOTES);
        g->tmpl = nullptr;
    }
}

// The words of the pending transform asked for and the draw-flag bits asked for come back; the
// later words and the other bits stay as the scope left them.
TEST_F(StateGuards, ATransformGuardPutsBackTheWordsAndBitsAskedFor) {
    constexpr uint32_t kScale = DF_SCALE_X | DF_SCALE_Y;
    for (bool unwind : {false, true}) {
        SCOPED_TRACE(unwind ? "unwound" : "left");
        for (int k = 0; k < TransformGuard::kWords; ++k) g->xform[k] = k + 1;
        g->drawFlags = uint32_t{DF_SCALE_X} | DF_FIT_PAGE;
        under(
            unwind, [&] { return std::make_unique<TransformGuard>(g, kScale, XF_DEN_Y + 1); },
            [&] {
                for (int k = 0; k < TransformGuard::kWords; ++k) g->xform[k] = -100;
                g->drawFlags = DF_SCALE_Y | DF_SHEAR;
            });
        for (int k = 0; k <= XF_DEN_Y; ++k) EXPECT_EQ(g->xform[k], k + 1) << k;
        for (int k = XF_DEN_Y + 1; k < TransformGuard::kWords; ++k) EXPECT_EQ(g->xform[k], -100) << k;
        EXPECT_EQ(g->drawFlags, uint32_t{DF_SCALE_X | DF_SHEAR});
    }
}

// The bits asked for come back, whether the guard set them, cleared them or left them; the
// word's other bits stay as the scope left them.
TEST_F(StateGuards, AFlagBitsGuardPutsBackItsBitsOnly) {
    constexpr uint32_t kBits = 0x0f0, kBefore = 0x0a5;
    const struct {
        FlagBitsGuard::Change change;
        uint32_t inside;
    } cases[] = {{FlagBitsGuard::kKeep, kBefore}, {FlagBitsGuard::kSet, 0x0f5}, {FlagBitsGuard::kClear, 0x005}};
    for (const auto& c : cases) {
        for (bool unwind : {false, true}) {
            SCOPED_TRACE(std::to_string(c.change) + (unwind ? ", unwound" : ""));
            uint32_t word = kBefore;
            under(
                unwind,
                [&] {
                    auto guard = std::make_unique<FlagBitsGuard>(word, kBits, c.change);
                    EXPECT_EQ(word, c.inside);
                    EXPECT_EQ(guard->saved(), kBefore & kBits);
                    return guard;
                },
                [&] { word ^= 0xfff; });
            EXPECT_EQ(word, (kBefore & kBits) | (~kBefore & 0xfff & ~kBits));
        }
    }
}

// One field comes back, whatever the scope set it to.
TEST_F(StateGuards, AFieldGuardPutsBackItsField) {
    thing text{};
    for (bool unwind : {false, true}) {
        SCOPED_TRACE(unwind ? "unwound" : "left");
        g->activeText = &text;
        g->viewMode = VIEW_SLIDES;
        under(
            unwind, [&] { return std::make_unique<FieldGuard<thing*>>(g->activeText); },
            [&] {
                g->activeText = nullptr;
                g->viewMode = VIEW_OUTLINER;
            });
        EXPECT_EQ(g->activeText, &text);
        EXPECT_EQ(g->viewMode, VIEW_OUTLINER);
        g->activeText = nullptr;
    }
}
