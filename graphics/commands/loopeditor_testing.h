// Editors of the tests that serve transfers from the message loop: the task's main context (as
// the host's requests find it) with one page, an unmapped window, the X server's selections on
// and the converter bound to the library, so that another client can read what it copies.
#ifndef GRAPHICS_COMMANDS_LOOPEDITOR_TESTING_H
#define GRAPHICS_COMMANDS_LOOPEDITOR_TESTING_H

#include "commands/commands.h"
#include "core/loop_testing.h"
#include "core/registry.h"
#include "core/window_testing.h"
#include "edit/edit.h"
#include "kvs_files.h"
#include "kvs_selections.h"
#include "pages/converter_testing.h"

struct LoopEditor : LoopFixture {
    // After LoopFixture::SetUp.
    void openEditor(const char* title) {
        ASSERT_EQ(GrCreateMainGFX(&g), 0);
        ASSERT_EQ(KvGetGFXfromPID(task), g);
        g->winRect = g->clipRect = GRect{0, 0, 5500, 5200};
        kvs::setXSelections(true);
        kvs::setConverterExports(converterCalls());
        pages(1);
        ASSERT_EQ(openUnmappedWindow(g, 5500, 5200, title), 0);
    }
    // Before LoopFixture::TearDown.
    void closeEditor() {
        geDropXferFiles(g, -1);
        kvs::setConverterExports(nullptr);
    }
};

#endif
