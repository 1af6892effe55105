/*
 * Posts transfer messages to a test task and lets getEvent carry them through the loop to
 * doWinXfer, then checks the context. A lost selection is tried with an active text, where the
 * range collapses, and without one, where the marks go. The last test looks only at the message
 * table.
 */
#include "commands/xfermessage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/dispose.h"
#include "core/loop_testing.h"
#include "core/mouse.h"
#include "core/task.h"
#include "core/window_testing.h"
#include "kv/data.h"
#include "kv/interp.h"
#include "kv/toolkit.h"
#include "kvs_calls.h"
#include "kvs_toolkit.h"
#include "msgids.h"

namespace {

using TransferMessage = LoopFixture;

TEST_F(TransferMessage, LostPrimarySelectionCollapsesTheTextSelection) {
    thing* text = makeThing(g, TEXTBOX, nullptr);
    g->activeText = text;
    g->textSel[0] = 2;
    g->textSel[1] = 5;
    g->textSel[2] = 5;
    std::vector<uint8_t> msg(1048, 0);
    // Sets the low byte of a zeroed little-endian word, so the kind reads as 3, a lost selection.
    // The word at 1040 tells clipboard from primary.
    msg[0] = 3;
    msg[1040] = 1;  // the clipboard: nothing changes
    kvs::postMessage(task, GE_MSG_WINXFER, msg);
    EXPECT_EQ(getEvent(g, &g->event), MOUSE_NONE);
    EXPECT_EQ(g->textSel[1], 5);
    EXPECT_FALSE(g->stateFlags & SF_SELECTION_CHANGED);

    msg[1040] = 0;
    kvs::postMessage(task, GE_MSG_WINXFER, msg);
    getEvent(g, &g->event);
    // The range 2..5 collapses to its start, and the selection words follow.
    EXPECT_EQ(g->textSel[1], 2);
    EXPECT_EQ(g->textSel[2], 2);
    EXPECT_EQ(g->selectionWords[0], 2);
    EXPECT_EQ(g->selectionWords[1], 2);
    // The loss is told to the dialogs once, and the flag that carried it is spent.
    ASSERT_TRUE(kvs::lastCallOf<kvs::TmPokeDialogsCall>());
    EXPECT_EQ(kvs::lastCallOf<kvs::TmPokeDialogsCall>()->code, POKE_UNMARKED);
    EXPECT_FALSE(g->stateFlags & SF_SELECTION_CHANGED);
    EXPECT_EQ(kvs::taken(task).back().disposal, kvs::Disposal::Copied);
    // Cleared before the text is disposed of, so the context does not keep a pointer to it.
    g->activeText = nullptr;
    disposeThing(g, text, 0);
}

TEST_F(TransferMessage, LostPrimarySelectionWithoutTextDropsTheMarksAndShapeEdit) {
    // No text is active here, so the loss takes the unMarkAll branch.
    g->markCount = 2;
    g->modeFlags |= MF_SHAPE_EDIT;
    std::vector<uint8_t> msg(1048, 0);
    msg[0] = 3;
    kvs::postMessage(task, GE_MSG_WINXFER, msg);
    getEvent(g, &g->event);
    EXPECT_EQ(g->markCount, 0);
    EXPECT_FALSE(g->modeFlags & MF_SHAPE_EDIT);
    // A short transfer message is read as a whole record padded with zeros (kind 0).
    kvs::postMessage(task, GE_MSG_WINXFER, {1});
    EXPECT_EQ(getEvent(g, &g->event), MOUSE_NONE);
}

TEST_F(TransferMessage, TheLoadedLibraryHasTheseRows) {
    EXPECT_EQ(geMessageRows[GE_MSG_WINXFER], doWinXfer);
}

}  // namespace
