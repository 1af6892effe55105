// Fixture of the paste tests that go through the window's selections.
#ifndef GRAPHICS_COMMANDS_PASTEWINDOW_TESTING_H
#define GRAPHICS_COMMANDS_PASTEWINDOW_TESTING_H

#include "commands/undo.h"
#include "kv/toolkit.h"
#include "pages/editing_testing.h"

// The text editing document with a window of its own, as pastes through the window's
// selections need; its undo steps are cleared at the end.
class PasteWindowDoc : public EditingDoc {
protected:
    void SetUp() override {
        EditingDoc::SetUp();
        short id = 0;
        ASSERT_EQ(TmCreate(&id, &gfx->shell, &gfx->winDesc), 0);
    }
    void TearDown() override {
        clearUndoList(gfx);
        EditingDoc::TearDown();
    }
    GroupData* list() { return tData<GroupData>(gfx->rootGroup); }
};

#endif
