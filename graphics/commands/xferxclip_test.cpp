// Copy, its length and the primary selection read by another X client (xclip) while the
// editor's message loop serves the conversion requests.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "commands/commands.h"
#include "commands/loopeditor_testing.h"
#include "core/object_testing.h"
#include "core/registry.h"
#include "core/xfertargets.h"
#include "kv/toolkit.h"
#include "kvs_files.h"
#include "kvs_selections.h"
#include "pages/pages.h"
#include "xclip_testing.h"
#include "xsellock_testing.h"

namespace {

struct XclipXfer : LoopEditor {
    kvs::XSelectionTestLock xlock;
    void SetUp() override {
        LoopFixture::SetUp();
        openEditor("xclip");
    }
    void TearDown() override {
        closeEditor();
        LoopFixture::TearDown();
    }
    thing* textBox(const std::string& s) {
        thing* t = textOfBytes(g, s);
        thing* b = makeThing(g, TEXTBOX, &g->newAttr);
        addStrToTextBox(g, b, t, -1);
        add(0, b);
        markPart(g, b, 1, 0);
        return b;
    }
    // The editor's loop takes whatever the wait turned into messages.
    void serve() {
        while (kvs::queued(task)) getEvent(g, &g->event);
    }
    kvs::XclipResult xclip(std::vector<std::string> args) {
        return kvs::runXclip(args, [this] { serve(); });
    }
};

TEST_F(XclipXfer, AnotherClientReadsTheCopyAndTheMarkedText) {
    if (!kvs::xSelectionsAvailable() || !kvs::haveXclip()) GTEST_SKIP() << "no X server or xclip";
    textBox("caf\xe9");
    textBox(" cr\xe8me");
    // Tests on the same display may take a selection meanwhile: a lost claim is made again.
    kvs::XclipResult text, targets, primary;
    for (int attempt = 0; attempt < 3; ++attempt) {
        ASSERT_EQ(xCopyMarked(g), 1);
        text = xclip({"-o", "-selection", "clipboard", "-t", "STRING"});
        targets = xclip({"-o", "-selection", "clipboard", "-t", "TARGETS"});
        if (KvIAmSelectionOwner(KvXA_CLIPBOARD, WindowIdFromShellWidget(g->shell))) break;
    }
    ASSERT_TRUE(text.ran);
    EXPECT_EQ(text.out, "caf\xe9 cr\xe8me");  // one byte a character
    EXPECT_EQ(targets.out, "TARGETS\n_KV_GEGE_FILE\n_KV_GE_FILE\nSTRING\nLENGTH\n");

    // Marked, not copied: PRIMARY holds the marked text boxes' text.
    for (int attempt = 0; attempt < 3; ++attempt) {
        g->markCounts[0] = 0;  // claim again
        GEnotifyOnNewMark(g);
        primary = xclip({"-o", "-t", "STRING"});
        if (KvIAmSelectionOwner(KvXA_PRIMARY, WindowIdFromShellWidget(g->shell))) break;
    }
    EXPECT_EQ(primary.out, "caf\xe9 cr\xe8me");
    // The primary selection has no length to give.
    EXPECT_NE(xclip({"-o", "-t", "LENGTH"}).status, 0);
}

TEST_F(XclipXfer, ALengthAskedAfterAFailedConversionIsZero) {
    if (!kvs::xSelectionsAvailable() || !kvs::haveXclip()) GTEST_SKIP() << "no X server or xclip";
    textBox("abcd");
    kvs::XclipResult good, failed;
    for (int attempt = 0; attempt < 3; ++attempt) {
        ASSERT_EQ(xCopyMarked(g), 1);
        good = xclip({"-o", "-selection", "clipboard", "-t", "LENGTH"});
        // The copy's document no longer converts: its length is asked for again.
        char name[GE_XFER_NAME_SIZE];
        ASSERT_NE(ge_name(g, name, static_cast<int>(KvXA_CLIPBOARD)), nullptr);
        {
            std::ofstream out(name, std::ios::trunc);
            out << "not a document\n";
        }
        failed = xclip({"-o", "-selection", "clipboard", "-t", "LENGTH"});
        if (KvIAmSelectionOwner(KvXA_CLIPBOARD, WindowIdFromShellWidget(g->shell))) break;
    }
    ASSERT_TRUE(good.ran && failed.ran);
    EXPECT_EQ(good.status, 0);
    EXPECT_EQ(good.out, "4\n");   // xclip prints an integer in decimal
    EXPECT_EQ(failed.status, 0);  // answered, not refused
    EXPECT_EQ(failed.out, "0\n");
}

TEST_F(XclipXfer, TheExitClipboardKeepsAnsweringForTheEditor) {
    if (!kvs::xSelectionsAvailable() || !kvs::haveXclip()) GTEST_SKIP() << "no X server or xclip";
    textBox("kept");
    kvs::XclipResult r;
    for (int attempt = 0; attempt < 3; ++attempt) {
        ASSERT_EQ(xCopyMarked(g), 1);
        EXPECT_EQ(geExitClipboard(g), 1);
        // The host calls the editor directly now: nothing waits in the task's queue.
        r = kvs::runXclip({"-o", "-selection", "clipboard", "-t", "STRING"}, nullptr);
        if (KvIAmSelectionOwner(KvXA_CLIPBOARD, WindowIdFromShellWidget(g->shell))) break;
    }
    EXPECT_EQ(r.out, "kept");
    EXPECT_EQ(kvs::queued(task), 0u);
    g->docInfo.pasteAtom = 2;
    EXPECT_EQ(geExitClipboard(g), 0);  // not in a paste-only run
    g->docInfo.pasteAtom = 0;
    g->optionFlags |= OF_NO_WINDOW;
    EXPECT_EQ(geExitClipboard(g), 0);
}

}  // namespace
