#include "commands/modified.h"

#include "commands/undo_testing.h"

using Modified = UndoDoc;

TEST_F(Modified, MarkedOnceAndAutosaveBitOnlyWithAutosave) {
    gr_set_doc_modify_flag(gfx);
    gr_set_doc_modify_flag(gfx);
    EXPECT_TRUE(gfx->docInfo.flags & DI_MODIFIED);
    EXPECT_FALSE(gfx->stateFlags & SF_MODIFIED_SINCE_AUTOSAVE);

    // A save cleared both; the next edit sets them again.
    gfx->docInfo.flags &= ~DI_MODIFIED;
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
    ASSERT_EQ(kvs::countCalls("TmPokeDialogs"), 1u);
    EXPECT_EQ(kvs::lastCall("TmPokeDialogs")->ints, (std::vector<long>{win, POKE_ATTRIBUTES}));
    ASSERT_EQ(kvs::countCalls("TmQuietPokeDialogs"), 1u);
    EXPECT_EQ(kvs::lastCall("TmQuietPokeDialogs")->ints, (std::vector<long>{win, POKE_FILLS}));

    gfx->stateFlags |= SF_NO_DIALOG_NOTICES;
    gePokeDialogs(gfx, POKE_MARKED, nullptr);
    geQuietPokeDialogs(gfx, POKE_ATTRIBUTES, nullptr);
    EXPECT_EQ(kvs::countCalls("TmPokeDialogs"), 1u);
    EXPECT_EQ(kvs::countCalls("TmQuietPokeDialogs"), 1u);

    gfx->stateFlags &= ~SF_NO_DIALOG_NOTICES;
    gePokeDialogs(gfx, POKE_MARKED, nullptr);
    EXPECT_EQ(kvs::lastCall("TmPokeDialogs")->ints[1], POKE_MARKED);

    // Without a window the notice still goes to the host, for no window.
    gfx->shell = nullptr;
    gePokeDialogs(gfx, POKE_TOOL, nullptr);
    EXPECT_EQ(kvs::lastCall("TmPokeDialogs")->ints, (std::vector<long>{0, POKE_TOOL}));
}
