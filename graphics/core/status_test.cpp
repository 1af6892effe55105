/*
 * Checks which text reaches the window's status line, and whether the shown bit is set, for the
 * states a context can be in. Tests set fields of the context directly, call textMsg or statMsg,
 * and read the result back from the recorded toolkit calls. Where the context is given a pointer
 * to a local object, it is cleared before the test ends, since the fixture outlives that object.
 * One test at the end covers the centre of the visible area instead.
 */
#include "core/status.h"

#include <cstring>
#include <string>

#include "core/memory.h"
#include "core/pixedstate.h"
#include "core/task_testing.h"
#include "core/viewport.h"
#include "gfx.h"
#include "msgids.h"

namespace {

struct Status : TaskFixture {
    void SetUp() override {
        TaskFixture::SetUp();
        makeContext();
        openWindow();
    }
    // Null asks textMsg for the mode text, so this covers the whole way to the window and not
    // grModeText alone.
    std::string mode() {
        textMsg(g, nullptr);
        return status();
    }
};

TEST_F(Status, ZoomTextOfADrawing) {
    g->modeFlags = (g->modeFlags | MF_SNAP_GRID) & ~MF_STICKY;
    EXPECT_EQ(mode(), "?t100.0% zoom: GridSnap(GS) On.");
    g->modeFlags |= MF_STICKY;
    EXPECT_EQ(mode(), "?t100.0% zoom: GS and SP On.");
    g->modeFlags &= ~(MF_SNAP_GRID | MF_STICKY);
    g->zoomX = 333;
    EXPECT_EQ(mode(), "?t33.3% zoom.");
    // Showing the mode text clears the bit, which marks only other messages as shown.
    EXPECT_FALSE(g->optionFlags & OF_STATUS_SHOWN);
}

TEST_F(Status, PresentationViews) {
    g->docKind = DOC_PRESENTATION;
    g->modeFlags &= ~(MF_SNAP_GRID | MF_STICKY);
    g->viewMode = VIEW_SORTER;
    EXPECT_EQ(mode(), "?tSlide Sorter (100.0%)");
    g->modeFlags |= MF_SNAP_GRID | MF_STICKY;
    EXPECT_EQ(mode(), "?tSlide Sorter (100.0%): GS and SP On.");
    g->viewMode = VIEW_OUTLINER;
    g->modeFlags &= ~(MF_SNAP_GRID | MF_STICKY);
    EXPECT_EQ(mode(), "?tOutliner.");
    struct {
        int view;
        const char* text;
    } views[] = {{VIEW_NONE, "?t100.0% zoom."},
                 {VIEW_SLIDES, "?t100.0% zoom."},
                 {VIEW_SLIDE_MASTER, "?tSlide Master (100.0%)"},
                 {VIEW_HANDOUTS, "?tHandouts (100.0%)"},
                 {VIEW_OUTLINE_MASTER, "?tOutline Master (100.0%)"},
                 {VIEW_NOTES, "?tNotes Editor (100.0%)"},
                 {VIEW_NOTES_MASTER, "?tNotes Master (100.0%)"},
                 {12, "?t100.0% zoom."}};
    for (auto& v : views) {
        g->viewMode = v.view;
        EXPECT_EQ(mode(), v.text) << v.view;
    }
}

TEST_F(Status, EditingModesComeFirst) {
    g->modeFlags |= MF_SHAPE_EDIT;
    g->editSubMode = 1;
    EXPECT_EQ(mode(), "?tEditing Path: Add Mode.");
    // The ellipse count wins over the sub-mode, which is still 1 here.
    g->markCounts[MC_ELLIPSE] = 1;
    EXPECT_EQ(mode(), "?tEditing Arc");
    g->modeFlags |= MF_CONSTRAIN2;
    EXPECT_EQ(mode(), "?tDrag to move slowly.");
    // Both bits must go, or the active text below would never be looked at.
    g->modeFlags &= ~(MF_CONSTRAIN2 | MF_SHAPE_EDIT);
    thing text{};
    g->activeText = &text;
    EXPECT_EQ(mode(), "?tEditing Text.");
    // With a path, the sub-mode text takes the place of the bare full stop.
    text.npaths = 1;
    g->editSubMode = 2;
    EXPECT_EQ(mode(), "?tEditing Text: Delete Mode.");
    g->activeText = nullptr;
}

TEST_F(Status, CustomTextAndItsRemoval) {
    std::string longText(300, 'c');
    // Allocated with gloc because statMsg with 0 releases it through gfree.
    g->statusText = static_cast<char*>(gloc(g, longText.size() + 1));
    std::memcpy(g->statusText, longText.c_str(), longText.size() + 1);
    // 300 characters are cut to 103, which is STATUS_TEXT_SIZE less the terminator.
    EXPECT_EQ(mode(), std::string(103, 'c'));
    statMsg(g, 0, 0);
    EXPECT_EQ(g->statusText, nullptr);
    EXPECT_EQ(status(), "?t100.0% zoom.");
}

TEST_F(Status, GivenTextsAndCatalogueMessages) {
    textMsg(g, "!Error: AutoSave failed");
    EXPECT_EQ(status(), "!Error: AutoSave failed");
    EXPECT_TRUE(g->optionFlags & OF_STATUS_SHOWN);
    textMsg(g, std::string(500, 'x').c_str());
    EXPECT_EQ(status(), std::string(103, 'x'));
    // Cleared so that the last check shows statMsg setting it, not the textMsg calls before.
    g->optionFlags &= ~OF_STATUS_SHOWN;
    statMsg(g, GE_MSG_ZOOMING, 1);
    const auto c = kvs::lastCallOf<kvs::KvDirectInfoCodeCall>();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->code, GE_MSG_ZOOMING);
    EXPECT_TRUE(g->optionFlags & OF_STATUS_SHOWN);
}

TEST_F(Status, TranslatedZoomTextWithOtherConversionsIsNotUsed) {
    // %s would read a number as a pointer, so the English text is expected instead.
    kvs::setTranslation("?t%d.%d%% zoom", "?t%s zoom %d");
    EXPECT_EQ(mode(), "?t100.0% zoom.");
    // Other wording and punctuation are fine as long as the conversions are %d and %%.
    kvs::setTranslation("?t%d.%d%% zoom", "?tZoom %d,%d %%");
    EXPECT_EQ(mode(), "?tZoom 100,0 %.");
}

TEST_F(Status, PixelEditorText) {
    g->modeFlags |= MF_PIXEL_EDIT;
    PixedState px{};
    px.resolution = 1000;
    g->pixed = &px;
    // The editor's resolution is in whole percent while textMsg splits tenths, so 1000 must arrive
    // from pxGetRez as 10000 to read 1000.0.
    EXPECT_EQ(mode(), "?tEditing Pixels (mono): 1000.0% zoom.");
    EXPECT_TRUE(g->optionFlags & OF_STATUS_SHOWN);
    px.resolution = 250;
    px.flags = PXF_COLOR;
    EXPECT_EQ(mode(), "?tEditing Pixels (color): 250.0% zoom.");
    g->pixed = nullptr;
}

TEST_F(Status, WithoutAWindowNothingIsShown) {
    g->shell = nullptr;
    uint32_t flags = g->optionFlags;
    textMsg(g, "?thello");
    statMsg(g, 5, 1);
    // The return comes before the shown bit is touched, so the flags must match exactly.
    EXPECT_EQ(g->optionFlags, flags);
    EXPECT_EQ(kvs::toolkitCalls().size(), 0u);
}

TEST_F(Status, CentreOfTheVisibleArea) {
    g->winRect = GRect{0, 0, 5500, 5200};
    g->scrollX = 60250;
    g->scrollY = 58500;
    int x = 0, y = 0;
    geGetCenter(g, &x, &y);
    // Scroll plus half the window: 60250 + 5500 / 2 = 63000, and 58500 + 5200 / 2 = 61100.
    EXPECT_EQ(x, 63000);
    EXPECT_EQ(y, 61100);
}

}  // namespace
