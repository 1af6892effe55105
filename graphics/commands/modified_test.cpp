/*
 * Checks how an edit marks the document as modified and how dialog notices reach the host. The kvs
 * recorder keeps the host calls, so the tests compare running counts and the last call of each
 * kind. Bits in optionFlags and stateFlags switch the behaviour between steps.
 */
#include "core/modified.h"

#include "commands/undo_testing.h"

using Modified = UndoDoc;

TEST_F(Modified, MarkedOnceAndAutosaveBitOnlyWithAutosave) {
    gr_set_doc_modify_flag(gfx);
    gr_set_doc_modify_flag(gfx);
    EXPECT_TRUE(gfx->docInfo.flags & DI_MODIFIED);
    EXPECT_FALSE(gfx->stateFlags & SF_MODIFIED_SINCE_AUTOSAVE);

    // A save cleared both; the next edit sets them again.
    gfx->docInfo.flags &= ~DI_MODIFIED;
    // The autosave bit was not set by the earlier calls because this option was off.
    gfx->optionFlags |= OF_AUTOSAVE;
    gr_set_doc_modify_flag(gfx);
    EXPECT_TRUE(gfx->docInfo.flags & DI_MODIFIED);
    EXPECT_TRUE(gfx->stateFlags & SF_MODIFIED_SINCE_AUTOSAVE);
}

TEST_F(Modified, NoticesReachTheHostUnlessSilenced) {
    openWindow();
    long win = WindowIdFromShellWidget(gfx->shell);
    gePokeDialogs(gfx, POKE_ATTRIBUTES, nullptr);
    geQuietPokeDialogs(gfx, POKE_FILLS, nullptr);
    // The counts show that plain and quiet notices take separate host calls: one of each, not two
    // of either.
    ASSERT_EQ(kvs::countCalls("TmPokeDialogs"), 1u);
    const auto poke = kvs::lastCallOf<kvs::TmPokeDialogsCall>();
    EXPECT_EQ(poke->window, win);
    EXPECT_EQ(poke->code, POKE_ATTRIBUTES);
    ASSERT_EQ(kvs::countCalls("TmQuietPokeDialogs"), 1u);
    const auto quiet = kvs::lastCallOf<kvs::TmQuietPokeDialogsCall>();
    EXPECT_EQ(quiet->window, win);
    EXPECT_EQ(quiet->code, POKE_FILLS);

    gfx->stateFlags |= SF_NO_DIALOG_NOTICES;
    gePokeDialogs(gfx, POKE_MARKED, nullptr);
    geQuietPokeDialogs(gfx, POKE_ATTRIBUTES, nullptr);
    // Counts are cumulative, so staying at 1 means the silenced notices were dropped.
    EXPECT_EQ(kvs::countCalls("TmPokeDialogs"), 1u);
    EXPECT_EQ(kvs::countCalls("TmQuietPokeDialogs"), 1u);

    gfx->stateFlags &= ~SF_NO_DIALOG_NOTICES;
    gePokeDialogs(gfx, POKE_MARKED, nullptr);
    EXPECT_EQ(kvs::lastCallOf<kvs::TmPokeDialogsCall>()->code, POKE_MARKED);

    // Without a window the notice still goes to the host, for no window.
    gfx->shell = nullptr;
    gePokeDialogs(gfx, POKE_TOOL, nullptr);
    const auto windowless = kvs::lastCallOf<kvs::TmPokeDialogsCall>();
    EXPECT_EQ(windowless->window, 0);
    EXPECT_EQ(windowless->code, POKE_TOOL);
}
