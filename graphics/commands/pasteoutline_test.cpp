// Paste into the outline view: plain text typed in, a newline starting a new outline line, and
// a document holding one text box put in at the cursor; neither leaves a step to undo.
#include <gtest/gtest.h>

#include <algorithm>

#include "commands/commands.h"
#include "commands/paste.h"
#include "commands/paste_testing.h"
#include "commands/undo.h"
#include "core/registry.h"
#include "pages/outline_testing.h"

namespace {

struct PasteOutline : Outline {
    void SetUp() override {
        Outline::SetUp();
        build({{"A", {"a1"}}, {"B", {"b1"}}});
        open();
    }
    void TearDown() override {
        close();
        clearUndoList(g);
        Outline::TearDown();
    }
    void cursorAt(int pos) {
        g->textSel[0] = g->textSel[1] = pos;
        geSetOCursorPos(g, pos, pos);
    }
    static long lines(const std::string& s) { return std::count(s.begin(), s.end(), '/'); }
};

TEST_F(PasteOutline, TextIsTypedAndANewlineStartsALine) {
    const std::string before = outlineText();
    cursorAt(4);  // after "a1"
    setUndo(g, UNDO_DELETE, 0);
    XferRequest r = requestWith("x\ty\nz");
    asciiOutlinePaste(g, &r);
    const std::string after = outlineText();
    EXPECT_EQ(lines(after), lines(before) + 1);
    EXPECT_NE(after.find("a1x y/z"), std::string::npos) << after;
    EXPECT_EQ(g->undoKind, UNDO_NOTHING);
}

TEST_F(PasteOutline, ASingleTextBoxGoesInAtTheCursor) {
    GFX* keep = g;
    GFX* src = grMainInit(task, 0, 1);
    initGE(src, 1);
    g = keep;
    thing* b = makeThing(src, TEXTBOX, &src->newAttr);
    g = src;
    addStrToTextBox(src, b, strOf("new"), -1);
    g = keep;
    addToPage(src, &src->pages[src->curPage], b, -1);
    cursorAt(4);
    OutlineMergeGE(g, src);
    EXPECT_NE(outlineText().find("a1new"), std::string::npos) << outlineText();
    EXPECT_EQ(g->undoKind, UNDO_NOTHING);
}

}  // namespace
