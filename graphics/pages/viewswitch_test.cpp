/*
 * Drives the view switch through grSwitchPresentationMode on a presentation of three pages and
 * checks both the context's fields and the calls recorded by the toolkit. The fixture turns rulers
 * and palettes on, so hiding and showing them can be counted as toggles. Other cases cover the
 * lent handouts style, a view out of range, a drawing without a template, and tool selection by
 * itself.
 */
#include "pages/viewswitch.h"

#include <cstring>

#include "core/memory.h"
#include "core/task_testing.h"
#include "edit/edit.h"

namespace {

struct ViewSwitch : TaskFixture {
    Template* tm = nullptr;
    void SetUp() override {
        TaskFixture::SetUp();
        makeContext();
        openWindow();
        g->modeFlags |= MF_RULERS | MF_TOOL_PALETTE | MF_COLOR_PALETTE;
        // The template is zeroed, so savedPageCount starts at 0 and a switch to the slides saves
        // the page info.
        tm = static_cast<Template*>(gloc(g, sizeof(Template)));
        std::memset(tm, 0, sizeof(Template));
        g->tmpl = tm;
        g->docKind = DOC_PRESENTATION;
        g->viewMode = VIEW_SLIDES;
        g->pageCount = 3;
        g->curPage = 1;
        // The two colours differ so that a test can tell from newAttr.fillFg whether the notes
        // style (77) or the document's own (5) is in use.
        tm->notesLevelAttr[0].fillFg = 77;
        g->newAttr.fillFg = 5;
    }
    // Dereferences the last recorded call, so a button must have been set since the log was
    // cleared.
    long button() { return kvs::lastCallOf<kvs::KvSetButtonBarButtonCall>()->button; }
};

TEST_F(ViewSwitch, SorterAndBackToSlides) {
    // Starts away from 1000, so the check below proves that the switch set the zoom.
    g->zoomX = g->zoomY = 400;
    grSwitchPresentationMode(g, VIEW_SORTER);
    EXPECT_EQ(g->viewMode, VIEW_SORTER);
    EXPECT_EQ(tm->view, VIEW_SORTER);
    EXPECT_EQ(g->zoomX, 1000);
    EXPECT_EQ(g->zoomY, 1000);
    EXPECT_EQ(g->scrollX, g->pageOriginX);
    EXPECT_EQ(g->scrollY, g->pageOriginY);
    EXPECT_EQ(button(), 1);
    EXPECT_EQ(kvs::countCalls("KvTogglePalette"), 1u);
    EXPECT_EQ(kvs::countCalls("KvToggleGErulers"), 1u);
    EXPECT_TRUE(g->optionFlags & OF_NO_TOOL_PALETTE);
    EXPECT_FALSE(g->drawFlags & DF_FIT_PAGE);
    EXPECT_FALSE(g->optionFlags & OF_PAGE_LOADING);
    const auto bar = kvs::lastCallOf<kvs::KvModifyPageBarCall>();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->page, 2);
    EXPECT_EQ(bar->count, 3);

    // Clears the log so that the single toggles expected on the way back are not added to those of
    // the way out.
    kvs::clearToolkitCalls();
    grSwitchPresentationMode(g, VIEW_SLIDES);
    EXPECT_EQ(button(), 0);
    EXPECT_EQ(kvs::countCalls("KvTogglePalette"), 1u);
    EXPECT_EQ(kvs::countCalls("KvToggleGErulers"), 1u);
    EXPECT_FALSE(g->optionFlags & (OF_NO_TOOL_PALETTE | OF_NO_RULERS));
    EXPECT_TRUE(g->drawFlags & DF_FIT_PAGE);
}

TEST_F(ViewSwitch, HandoutsLendTheNotesStyleUntilTheNextSwitch) {
    grSwitchPresentationMode(g, VIEW_HANDOUTS);
    EXPECT_EQ(button(), -1);
    EXPECT_EQ(g->newAttr.fillFg, 77);
    ASSERT_NE(g->savedNewAttr, nullptr);
    grSwitchPresentationMode(g, VIEW_HANDOUTS);  // a second visit keeps the first saved copy
    grSwitchPresentationMode(g, VIEW_SLIDES);
    EXPECT_EQ(g->newAttr.fillFg, 5);
    EXPECT_EQ(g->savedNewAttr, nullptr);
}

TEST_F(ViewSwitch, InvalidViewOnlyReleasesTheButtonAndTheSavedStyle) {
    grSwitchPresentationMode(g, VIEW_HANDOUTS);
    kvs::clearToolkitCalls();
    grSwitchPresentationMode(g, 9);
    // The whole log is compared: an invalid view makes one toolkit call, and viewMode keeps the
    // handouts.
    EXPECT_EQ(kvs::callNames(), std::vector<std::string>{"KvSetButtonBarButton"});
    EXPECT_EQ(button(), -1);
    EXPECT_EQ(g->viewMode, VIEW_HANDOUTS);
    EXPECT_EQ(g->newAttr.fillFg, 5);
}

TEST_F(ViewSwitch, ADrawingIgnoresEverySwitch) {
    g->tmpl = nullptr;
    g->viewMode = VIEW_NONE;
    grSwitchPresentationMode(g, VIEW_SORTER);
    EXPECT_EQ(g->viewMode, VIEW_NONE);
    EXPECT_TRUE(kvs::toolkitCalls().empty());
}

TEST_F(ViewSwitch, SelectingAToolEndsTheModeFirst) {
    g->modeFlags |= MF_ROTATE;
    g->tool = 5;
    grSelectTool(g, 3);
    EXPECT_FALSE(g->modeFlags & MF_ROTATE);
    EXPECT_EQ(g->tool, 3);
}

}  // namespace
