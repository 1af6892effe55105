#include "commands/commands.h"
#include "commands/undo.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/object_testing.h"
#include "core/ornmacro.h"
#include "core/registry.h"
#include "core/task.h"
#include "core/task_testing.h"
#include "core/things.h"
#include "edit/edit.h"
#include "gfx.h"

namespace {

struct CmdStatus : TaskFixture {
    int serial = 100;
    void SetUp() override {
        TaskFixture::SetUp();
        g = KvGetGFXfromUID(GrCreateGFX(task, 1));  // the task's own context, found through the task
        ASSERT_EQ(KvGetGFXfromPID(task), g);
        if (!g->rootGroup) onePage(g);
    }
    // The status of command offset at a new menu update (fresh: a new serial first).
    int ask(int offset, bool fresh = true) {
        if (fresh) ++serial;
        return GECmdStatus(0, serial, 0, GEOrnMacroId(0) + offset);
    }
    GroupData* rootData() { return tData<GroupData>(g->rootGroup); }
    thing* addMarked(int type) {
        thing* t = makeThing(g, type, &g->newAttr);
        t->paths = static_cast<Path*>(gloc(g, sizeof(Path)));
        t->npaths = 1;
        t->paths[0] = Path{2, 0, static_cast<GPoint*>(gloc(g, 2 * sizeof(GPoint))), nullptr};
        t->paths[0].pts[0] = GPoint{0, 0};
        t->paths[0].pts[1] = GPoint{100, 100};
        tAddToPaintList(g, t, -1, 1);
        markPart(g, t, 1, 0);
        return t;
    }
};

// The host reads the answers as these numbers.
TEST(CmdStatusCodes, TheStatesKeepTheHostsNumbers) {
    const int states[] = {CMD_ENABLED,   CMD_GREY,     CMD_TICKED, CMD_UNTICKED,
                          CMD_RADIO_OFF, CMD_RADIO_ON, CMD_HIDDEN, CMD_PIXEL_EDITOR_OFF};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(states[k], k);
}

TEST_F(CmdStatus, ZoomRadios) {
    g->zoomX = 330;
    EXPECT_EQ(ask(30), CMD_RADIO_ON);
    EXPECT_EQ(ask(831), CMD_RADIO_OFF);  // 330 is a radio item
    EXPECT_EQ(ask(28), CMD_RADIO_OFF);
    g->zoomX = 600;
    EXPECT_EQ(ask(831), CMD_RADIO_ON);
    g->drawFlags |= DF_FIT_PAGE;
    for (int off : {24, 26, 28, 30, 32, 34}) EXPECT_EQ(ask(off), CMD_RADIO_OFF) << off;
    EXPECT_EQ(ask(142), CMD_RADIO_ON);
    EXPECT_EQ(ask(831), CMD_RADIO_OFF);
}

TEST_F(CmdStatus, PixelEditorItemsAndViews) {
    EXPECT_EQ(ask(10), CMD_PIXEL_EDITOR_OFF);  // pixel editor off
    EXPECT_EQ(ask(12), CMD_HIDDEN);
    g->modeFlags |= MF_PIXEL_EDIT;
    EXPECT_EQ(ask(10), CMD_RADIO_OFF);  // its zoom is not 1400 %
    EXPECT_EQ(ask(262), CMD_GREY);
    g->modeFlags &= ~MF_PIXEL_EDIT;
    g->docKind = DOC_DRAWING;
    for (int off : {670, 672, 674, 676, 678, 680, 682, 684}) EXPECT_EQ(ask(off), CMD_HIDDEN) << off;
    g->docKind = DOC_PRESENTATION;
    g->viewMode = VIEW_SLIDES;
    EXPECT_EQ(ask(670), CMD_RADIO_ON);
    EXPECT_EQ(ask(672), CMD_RADIO_OFF);
    EXPECT_EQ(ask(-5), CMD_ENABLED);   // below offset 0
    EXPECT_EQ(ask(999), CMD_ENABLED);  // listed nowhere
}

TEST_F(CmdStatus, SorterUndoAnswersOneExactlyForKindZero) {
    g->docKind = DOC_PRESENTATION;
    g->viewMode = VIEW_SORTER;
    for (int kind = 0; kind <= UNDO_KIND_LAST; ++kind) {
        g->undoKind = kind;
        EXPECT_EQ(ask(496), kind == 0 ? CMD_GREY : CMD_ENABLED) << kind;
    }
    g->undoKind = 0;
}

TEST_F(CmdStatus, ARepeatedSerialAnswersFromTheOldCounters) {
    addMarked(LINE);
    addMarked(LINE);
    EXPECT_EQ(ask(799), CMD_ENABLED);  // two marked: enabled
    // The marks change behind the counters' back: only a refresh recounts them.
    for (int i = 0; i < rootData()->nitems; ++i) rootData()->items[i]->flags &= ~MARKED;
    EXPECT_EQ(ask(799, false), CMD_ENABLED);  // same serial: the old counts
    EXPECT_EQ(ask(799), CMD_GREY);            // a new one recounts
}

TEST_F(CmdStatus, TheFirstCallRefreshesWhateverItsSerial) {
    addMarked(RECT);
    // A new context's cache serial is -1: even the serial -1 itself refreshes.
    EXPECT_EQ(GECmdStatus(0, -1, 0, GEOrnMacroId(0) + 730), CMD_ENABLED);
    EXPECT_EQ(g->cmdStatusKey, -1);
}

TEST_F(CmdStatus, ARectangleKindEnablesTheRectangleDialog) {
    thing* r = addMarked(RECT);
    static_cast<RectData*>(r->data)->xRad = 50;  // rounded: still the rectangle type
    EXPECT_EQ(ask(730), CMD_ENABLED);
    addMarked(LINE);
    EXPECT_EQ(ask(730), CMD_GREY);
}

}  // namespace
