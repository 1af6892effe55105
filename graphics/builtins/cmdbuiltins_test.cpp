/*
 * Calls the menu-command handlers directly with small argument arrays and checks what each leaves
 * in the context: marks, thing count, undo kind, mode flags and error text. Where a handler should
 * do nothing, or only part of its refresh, the recorded toolkit calls and Java messages are
 * compared too, since the context alone would not show a needless redraw. The tests set view,
 * document kind and mode bits by hand to steer a handler into one branch, so the order of these
 * assignments and the runs between them matters.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "builtins/builtins.h"
#include "builtins/handlers.h"
#include "builtins/handlers_testing.h"
#include "commands/commands.h"
#include "commands/undo.h"
#include "core/memory.h"
#include "core/merge.h"
#include "core/toolcodes.h"
#include "edit/edit_testing.h"
#include "kv/data.h"
#include "kv/tasks.h"
#include "kv/texts.h"
#include "kvs_filing.h"
#include "kvstandin.h"
#include "msgids.h"

namespace {

class CmdBuiltins : public HandlerDoc {
protected:
    // Runs a handler on arg (freed); its error text, "" for none. No handler stores a result.
    std::string run(Handler h, DataPtr arg = nullptr) {
        // The qualified name is needed: this method hides the base's run, and a bare call would
        // recurse for ever.
        std::string s = HandlerDoc::run(h, arg);
        EXPECT_EQ(result, nullptr);
        return s;
    }
    thing* rect(int x0, int y0, int x1, int y1) { return add(boxThing(RECT, x0, y0, x1, y1)); }
    int things() { return rootData()->nitems; }
};

// The marking table has codes 0 to 6, so 9 falls back to 0, mark all, as does a null argument.
// Code 1 clears the marks in between, so that the second count of 2 proves a fresh marking.
TEST_F(CmdBuiltins, MarkingCodesOutsideTheFamilyMarkAllAndAMissingArrangeCodeGroups) {
    openWindow();
    rect(0, 0, 100, 100);
    rect(200, 0, 300, 100);
    EXPECT_EQ(run(grDoMarking, ints({9})), "");
    EXPECT_EQ(gfx->markCount, 2);
    EXPECT_EQ(run(grDoMarking, ints({1})), "");
    EXPECT_EQ(gfx->markCount, 0);
    EXPECT_EQ(run(grDoMarking, nullptr), "");
    EXPECT_EQ(gfx->markCount, 2);
    // An empty array has no element 0, so the code is 0, group. It works on the two things the
    // previous call left marked.
    EXPECT_EQ(run(grDoArranging, KvMakeArray(0)), "");
    ASSERT_EQ(things(), 1);
    EXPECT_EQ(rootData()->items[0]->type, GROUP);
    EXPECT_EQ(gfx->undoKind, UNDO_GROUP);
}

// Here the fallback is -1 rather than 0, so code 5 or a missing code returns before the handler
// arms or refreshes anything. Code 4 checks its handle before that point as well.
TEST_F(CmdBuiltins, ClipboardCodesOutsideTheFamilyAndAnInsertWithoutAContextDoNothing) {
    openWindow();
    markPart(gfx, rect(0, 0, 100, 100), 1, 0);
    struct Case {
        DataPtr arg;
        std::string error;
    } cases[] = {
        {ints({5}), ""},
        {KvMakeArray(0), ""},
        {nullptr, ""},
        {ints({4}), catalogue(GE_MSG_NO_GRAPHICS_SEGMENT)},
        // A handle that names no context is refused, not taken as an empty source.
        {ints({4, 987654}), catalogue(GE_ERR_NO_SUCH_UID)},
    };
    thinClient();
    for (Case& c : cases) {
        kvs::clearToolkitCalls();
        kvs::clearJavaMessages();
        const size_t pictures = kvs::callsOf<kvs::TmPolylineCall>().size();
        EXPECT_EQ(run(grCutCopyPaste, c.arg), c.error);
        EXPECT_EQ(things(), 1);
        EXPECT_EQ(gfx->markCount, 1);
        EXPECT_EQ(gfx->undoKind, UNDO_NOTHING);
        EXPECT_EQ(kvs::callsOf<kvs::TmPolylineCall>().size(), pictures);
        // Neither redrawn nor refreshed: no picture, no palette, no selection notice.
        EXPECT_EQ(cacheFlushes(), 0u);
        EXPECT_EQ(kvs::countCalls("TmSetPalette"), 0u);
        EXPECT_TRUE(kvs::javaMessages().empty());
    }
}

// A merge that walked the list while appending to it would meet its own copies and go past 4.
TEST_F(CmdBuiltins, AGraphicMergedIntoItselfCopiesWhatItHeldBefore) {
    rect(0, 0, 100, 100);
    rect(200, 0, 300, 100);
    mergeGE(gfx, gfx, 0, 0, 0, 0, 0);
    EXPECT_EQ(things(), 4);
}

TEST_F(CmdBuiltins, DeleteByView) {
    openWindow();
    thing* t = rect(0, 0, 100, 100);
    markPart(gfx, t, 1, 0);
    // The outline view without a text selection deletes nothing.
    gfx->docKind = DOC_PRESENTATION;
    gfx->viewMode = VIEW_OUTLINER;
    EXPECT_EQ(run(grDelete), "");
    EXPECT_EQ(things(), 1);
    EXPECT_EQ(gfx->undoKind, UNDO_NOTHING);
    // As a plain drawing the context is in neither the outline nor the sorter view, so with no
    // text selected the same call now reaches delMarked.
    gfx->docKind = DOC_DRAWING;
    gfx->viewMode = VIEW_NONE;
    EXPECT_EQ(run(grDelete), "");
    EXPECT_EQ(things(), 0);
    EXPECT_EQ(gfx->undoKind, UNDO_DELETE);
    // The pixel editor's undo is its own: the page's undo stays pending.
    gfx->modeFlags |= MF_PIXEL_EDIT;
    EXPECT_EQ(run(grUndo), "");
    EXPECT_EQ(things(), 0);
    gfx->modeFlags &= ~MF_PIXEL_EDIT;
    EXPECT_EQ(run(grUndo), "");
    EXPECT_EQ(things(), 1);
}

TEST_F(CmdBuiltins, DeleteInTheOutlineViewWithoutATextSelectionOnlyUpdatesTheScrollAreaAndThePalette) {
    openWindow();
    markPart(gfx, rect(0, 0, 100, 100), 1, 0);
    gfx->docKind = DOC_PRESENTATION;
    gfx->viewMode = VIEW_OUTLINER;
    // A scroll area that no longer fits the page, so that its update shows.
    gfx->scrollMinX = gfx->scrollMaxX = gfx->scrollMinY = gfx->scrollMaxY = -5;
    thinClient();
    kvs::clearToolkitCalls();
    EXPECT_EQ(run(grDelete), "");
    EXPECT_EQ(things(), 1);
    EXPECT_EQ(gfx->markCount, 1);
    EXPECT_EQ(gfx->undoKind, UNDO_NOTHING);
    EXPECT_NE(gfx->scrollMaxX, -5);
    EXPECT_NE(gfx->scrollMaxY, -5);
    EXPECT_EQ(kvs::countCalls("KvSetHScrollMax"), 1u);
    EXPECT_EQ(kvs::countCalls("KvSetVScrollMax"), 1u);
    EXPECT_EQ(kvs::countCalls("TmSetPalette"), 1u);
    // In the outline branch grDelete never redraws; scroll area and palette are updated in the
    // tail shared by all its branches.
    EXPECT_EQ(cacheFlushes(), 0u);
}

TEST_F(CmdBuiltins, AFilingErrorIsThePathAColonAndTheMessageAndKeepsTheDocument) {
    std::snprintf(gfx->docInfo.path, sizeof gfx->docInfo.path, "%s", "/tmp/owned.gr");
    gfx->docInfo.flags |= DI_CHILD_L;
    kvs::setHostTask(gfx->pid, 5);  // application 105
    EXPECT_EQ(run(grDoFiling, ints({2})), "/tmp/owned.gr:" + catalogue(GE_MSG_OTHER_APPLICATION_DOC));
    EXPECT_FALSE(gfx->modeFlags & (MF_QUIT | MF_DELETE_AT_EXIT));
    // The exits end the editor.
    for (long code : {1L, 4L}) {
        // Cleared before each run, or the flag left by code 1 would satisfy the check for code 4.
        gfx->modeFlags &= ~MF_QUIT;
        EXPECT_EQ(run(grDoFiling, ints({code})), "");
        EXPECT_TRUE(gfx->modeFlags & MF_QUIT);
    }
}

TEST_F(CmdBuiltins, ConstraintsSetTheirModeAndOtherCodesChangeNothing) {
    openWindow();
    struct Case {
        long code;
        int handle;
        uint32_t flags;
    } cases[] = {
        {1, 10, 0}, {2, 5, 0}, {3, 0, MF_CONSTRAIN2}, {4, 0, MF_CONSTRAIN}, {0, 0, 0}, {7, 0, 0},
    };
    for (const Case& c : cases) {
        // Both settings persist in the context: without this reset, code 3 would still see the
        // handle 5 set by code 2.
        gfx->forcedHandle = 0;
        gfx->modeFlags &= ~(MF_CONSTRAIN | MF_CONSTRAIN2);
        // Codes 0 and 7 still run the refresh steps and set the modify flag; the test compares
        // just the handle and the two constraint bits.
        EXPECT_EQ(run(grSetConstraints, ints({c.code})), "");
        EXPECT_EQ(gfx->forcedHandle, c.handle) << c.code;
        EXPECT_EQ(gfx->modeFlags & (MF_CONSTRAIN | MF_CONSTRAIN2), c.flags) << c.code;
    }
    EXPECT_EQ(run(grShear), "");
    EXPECT_EQ(gfx->modeFlags & (MF_ROTATE | MF_SHEAR), MF_ROTATE | MF_SHEAR);
}

// A forced handle stays for the picks that follow until something ends the modes, as undo does.
TEST_F(CmdBuiltins, AForcedHandleLastsUntilTheModesEnd) {
    openWindow();
    for (long code : {1L, 2L}) {
        EXPECT_EQ(run(grSetConstraints, ints({code})), "");
        // Without this check a handle that was never set would pass the comparison with 0 below.
        ASSERT_NE(gfx->forcedHandle, 0) << code;
        EXPECT_EQ(run(grUndo), "");
        EXPECT_EQ(gfx->forcedHandle, 0) << code;
    }
}

TEST_F(CmdBuiltins, ASessionAttachesTheTaskOfAUidToTheTopLevelTask) {
    const PID helper = kvs::newTask(0, false, "helper");
    const PID top = PellTopPidFromPid(PELLpid());
    // The handler takes a uid, not a pid, and maps it back to the task before attaching it.
    EXPECT_EQ(run(grOpenSession, ints({PellUIDPid(helper)})), "");
    EXPECT_EQ(kvs::parasiteOf(top), helper);
    EXPECT_EQ(run(grCloseSession), "");
    EXPECT_EQ(kvs::parasiteOf(top), 0);
    // A uid that names no task attaches none.
    EXPECT_EQ(run(grOpenSession, ints({123})), "");
    EXPECT_EQ(kvs::parasiteOf(top), 0);
    EXPECT_EQ(PellPidFromUID(PellUIDPid(helper)), helper);
    // The handler uses -1 when its argument is missing, so such a call attaches no task either.
    EXPECT_EQ(PellPidFromUID(-1), 0);
}

}  // namespace
