#include "core/window.h"

#include <cstring>
#include <string>

#include "core/kernel.h"
#include "core/options.h"
#include "core/ornmacro.h"
#include "core/task_testing.h"
#include "core/transform.h"
#include "gfx.h"

namespace {

struct Window : TaskFixture {
    void SetUp() override {
        TaskFixture::SetUp();
        makeContext();
        g->stateFlags |= SF_MAIN;
    }
    const kvs::WindowRec* created() { return kvs::lastWindow(); }
};

// The prefix goes into the title only, and the icon name is the part after the last slash. After
// creation the context's description holds null text pointers, while the recorded window still has
// the text.
TEST_F(Window, ReadOnlyTitleAndIconName) {
    grCopyDocField(g->docInfo.path, sizeof g->docInfo.path, "/home/ann/plan.gr");
    g->docInfo.flags |= DI_READONLY;
    ge_create_window(g, 1);
    ASSERT_NE(created(), nullptr);
    EXPECT_EQ(created()->title, "(Read Only) /home/ann/plan.gr");
    EXPECT_EQ(created()->iconName, "plan.gr");
    EXPECT_EQ(g->winDesc.title, nullptr);
    EXPECT_EQ(g->winDesc.iconName, nullptr);
    EXPECT_EQ(g->winDesc.w, -1);
}

TEST_F(Window, GivenNameAndPathWithoutSeparator) {
    char title[WINDOW_TITLE_SIZE], icon[WINDOW_TITLE_SIZE];
    grCopyDocField(g->docInfo.path, sizeof g->docInfo.path, "plan.gr");
    grWindowTitle(g, title, icon, sizeof title);
    EXPECT_STREQ(title, "plan.gr");
    EXPECT_STREQ(icon, "plan.gr");
    // With DI_NAMED set, the given name replaces the path in both strings.
    grCopyDocField(g->docInfo.name, sizeof g->docInfo.name, "Budget");
    g->docInfo.flags |= DI_NAMED;
    grWindowTitle(g, title, icon, sizeof title);
    EXPECT_STREQ(title, "Budget");
    EXPECT_STREQ(icon, "Budget");
}

TEST_F(Window, LongestTitlesFitOrAreCut) {
    std::string path(1024, 'p');
    grCopyDocField(g->docInfo.path, sizeof g->docInfo.path, path.c_str());
    g->docInfo.flags |= DI_READONLY;
    char title[WINDOW_TITLE_SIZE], icon[WINDOW_TITLE_SIZE];
    grWindowTitle(g, title, icon, sizeof title);
    EXPECT_EQ(std::string(title), "(Read Only) " + path);
    // The 12-character prefix and 1024-character path fitted; 2000 + 1024 do not, so the title
    // fills the buffer up to its terminator.
    kvs::setTranslation("(Read Only) ", std::string(2000, 'r'));
    grWindowTitle(g, title, icon, sizeof title);
    EXPECT_EQ(std::strlen(title), sizeof title - 1);
    // A descriptor whose path lost its terminator is still read within the field.
    std::memset(g->docInfo.path, 'q', sizeof g->docInfo.path);
    // Filling pad as well means that a read running on into it finds no zero there and shows up as
    // a longer icon name.
    std::memset(g->docInfo.pad, 'q', sizeof g->docInfo.pad);
    grWindowTitle(g, title, icon, sizeof title);
    EXPECT_EQ(std::strlen(icon), 1024u);
}

TEST_F(Window, GeometryFromTheProfileOrTheDocument) {
    // The four numbers are x, y, width and height. A width of 0 becomes 7500 and a height of 3000
    // becomes 5200.
    kvs::setProfile(5366, "10 20 0 3000");
    ge_create_window(g, 0);
    const KvWinDesc& d = created()->desc;
    EXPECT_EQ(d.x, 10);
    EXPECT_EQ(d.y, 20);
    EXPECT_EQ(d.w, 7500);
    EXPECT_EQ(d.h, 5200);
    EXPECT_EQ(g->winRect.x1, 7500);

    GFX* b = g = grMainInit(task, 0, 2);
    // The corners are inclusive and may be reversed: 9000 to 3000 gives a width of 6001, 0 to 6999
    // a height of 7000.
    b->docWinRect = GRect{9000, 0, 3000, 6999};
    ge_create_window(b, 1);
    EXPECT_EQ(created()->desc.w, 6001);
    EXPECT_EQ(created()->desc.h, 7000);
}

TEST_F(Window, DescriptionRecordAndScrollMaxima) {
    kvs::setProfile(5366, "0 0 6000 6000");
    g->modeFlags |= MF_RULERS;
    g->modeFlags &= ~MF_TOOL_PALETTE;
    g->pageCount = 4;
    g->curPage = 2;
    ge_create_window(g, 0);
    const KvWinDesc& d = created()->desc;
    EXPECT_EQ(d.hScrollMax, 6001);
    EXPECT_EQ(d.kind, 2);
    EXPECT_EQ(d.menuBar, 2);
    EXPECT_EQ(d.minW, 5500);
    EXPECT_EQ(d.mask28, 0xdfff);
    EXPECT_EQ(d.gridSize, 250);
    // curPage counts from 0 in the context and from 1 in the description.
    EXPECT_EQ(d.curPage, 3);
    EXPECT_EQ(d.pageCount, 4);
    EXPECT_EQ(d.appId, KvAppidFromPid(task));
    EXPECT_TRUE(d.flags & KV_WF_RULERS);
    EXPECT_TRUE(d.flags & KV_WF_COLORPAL);
    EXPECT_FALSE(d.flags & (KV_WF_TOOLPAL | KV_WF_UNMAPPED | KV_WF_IMAGE));
    EXPECT_EQ(d.flags & 0x3, 1);

    // A fresh context drops the flags set above. At zoom 100, a tenth of full size, a width of
    // 13000 spans 130000 units, yet the expected maximum is 128000.
    g = grMainInit(task, 0, 2);
    kvs::setProfile(5366, "0 0 13000 6000");
    g->zoomX = 100;
    ge_create_window(g, 0);
    EXPECT_EQ(created()->desc.hScrollMax, 128000);
}

TEST_F(Window, UnmappedWindowIsAnnouncedAndGetsNoToolBox) {
    g->optionFlags |= OF_UNMAPPED;
    ge_create_window(g, 0);
    std::vector<std::string> names = kvs::callNames();
    // A name that was not called gives names.size(), so a missing announcement fails the order
    // check too.
    auto pos = [&](const char* n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    EXPECT_LT(pos("KvAddNoMapWindow"), pos("TmCreate"));
    EXPECT_TRUE(created()->desc.flags & KV_WF_UNMAPPED);
    grStartPopupPalette(g);
    EXPECT_TRUE(kvs::startedTasks().empty());
}

TEST_F(Window, ToolBoxTaskOfAMappedWindow) {
    ge_create_window(g, 0);
    grStartPopupPalette(g);
    ASSERT_EQ(kvs::startedTasks().size(), 1u);
    // The task's arguments are the window's id, a space and the macro name, so the window must
    // exist first.
    EXPECT_EQ(kvs::startedTasks()[0].args, std::to_string(created()->id) + " GR_TOOL_BOX_DLG@");
    EXPECT_EQ(kvs::startedTasks()[0].macroId, GEOrnMacroId(315));
}

TEST_F(Window, ThinClientMainTask) {
    kvs::setJavaBased(task, true);
    ge_create_window(g, 0);
    EXPECT_TRUE(g->stateFlags & SF_JAVA_WINDOW);
    EXPECT_TRUE(created()->desc.flags & KV_WF_UNMAPPED);
    grStartPopupPalette(g);
    EXPECT_TRUE(kvs::startedTasks().empty());
}

TEST_F(Window, NoWindowAndPasteOnlyRuns) {
    g->optionFlags |= OF_NO_WINDOW;
    ge_create_window(g, 0);
    EXPECT_EQ(kvs::countCalls("TmCreate"), 0u);
    // The geometry is still worked out when no window is created.
    EXPECT_EQ(g->winRect.x1, 7500);

    g = grMainInit(task, 0, 2);
    // A nonzero paste atom makes this a paste-only run: the size goes into docInfo instead of a
    // window.
    g->docInfo.pasteAtom = 6;
    ge_create_window(g, 0);
    EXPECT_EQ(kvs::countCalls("TmCreate"), 0u);
    EXPECT_EQ(g->docInfo.winW, 7500);
    EXPECT_EQ(g->docInfo.winH, 5500);
}

TEST_F(Window, ImageWindowPreparesThePixelPalette) {
    g->docKind = DOC_IMAGE;
    ge_create_window(g, 1);
    EXPECT_TRUE(created()->desc.flags & KV_WF_IMAGE);
    // Setting and unsetting must balance, one call each per window.
    EXPECT_EQ(kvs::countCalls("KvSetPixedPalette"), 1u);
    EXPECT_EQ(kvs::countCalls("KvUnsetPixedPalette"), 1u);
}

}  // namespace
