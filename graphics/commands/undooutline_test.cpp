#include <cstring>
#include <utility>

#include "commands/commands.h"
#include "commands/undo.h"
#include "core/memory.h"
#include "pages/outline_testing.h"

namespace {

struct UndoOutline : Outline {
    // A pending step of kind with one node: segment, character position and text.
    void step(int kind, int seg, int at, const std::string& text) {
        setUndo(g, kind, 0);
        const int i = createUndoNode(g);
        UndoNode& u = g->undoNodes[i];
        u.pos = seg;
        u.pos2 = at;
        u.textLength = static_cast<int>(text.size());
        auto* t = static_cast<uint16_t*>(gloc(g, 2 * (text.size() + 1)));
        for (size_t k = 0; k <= text.size(); ++k)
            t[k] = k < text.size() ? static_cast<unsigned char>(text[k]) : 0;
        u.savedText = t;
    }
    // A further node of the pending step: text to put back (saved) or a count to take out.
    void node(int seg, int at, const std::string& saved, int take = 0) {
        const int i = createUndoNode(g);
        UndoNode& u = g->undoNodes[i];
        u.pos = seg;
        u.pos2 = at;
        u.textLength = saved.empty() ? take : static_cast<int>(saved.size());
        if (saved.empty()) return;
        auto* t = static_cast<uint16_t*>(gloc(g, 2 * (saved.size() + 1)));
        for (size_t k = 0; k <= saved.size(); ++k)
            t[k] = k < saved.size() ? static_cast<unsigned char>(saved[k]) : 0;
        u.savedText = t;
    }
};

TEST_F(UndoOutline, DeletedTextComesBackAndGoesAgain) {
    build({{"Title", {"one"}}});
    open();
    const std::string before = outlineText();
    const int end0 = os()->segs[0].end, start1 = os()->segs[1].start;
    step(UNDO_DELETE, 0, 0, "New ");
    undoLast(g);
    EXPECT_EQ(outlineText(), "New " + before);
    EXPECT_EQ(os()->segs[0].end, end0 + 4);
    EXPECT_EQ(os()->segs[1].start, start1 + 4);
    EXPECT_EQ(g->undoKind, UNDO_INSERT);
    undoLast(g);
    EXPECT_EQ(outlineText(), before);
    EXPECT_EQ(os()->segs[1].start, start1);
    EXPECT_EQ(g->undoKind, UNDO_DELETE);
    close();
}

// A replacement is two nodes: the second's text goes back in, then the first's range comes
// out; the nodes change places, so undoing again replaces the text the other way. A step of
// another node count changes nothing.
TEST_F(UndoOutline, ReplacedTextSwapsBackAndForthOnlyInATwoNodeStep) {
    build({{"Title", {"one"}}});
    open();
    const std::string before = outlineText();
    ASSERT_EQ(before.substr(0, 5), "Title");
    setUndo(g, UNDO_DATA_CHANGE, 0);
    node(0, 0, "", 3);
    node(0, 3, "New");
    undoLast(g);
    EXPECT_EQ(outlineText(), "New" + before.substr(3));
    EXPECT_EQ(g->undoKind, UNDO_DATA_CHANGE);
    undoLast(g);
    EXPECT_EQ(outlineText(), before);

    node(0, 0, "Odd");
    ASSERT_EQ(g->undoCount, 3);
    undoLast(g);
    EXPECT_EQ(outlineText(), before);
    close();
}

// Positions are checked against the outline: a segment, a character position or a length
// past it leaves the text alone.
TEST_F(UndoOutline, NodesOutsideTheOutlineAreSkipped) {
    build({{"Title", {"one"}}});
    open();
    const std::string before = outlineText();
    const int n = static_cast<int>(before.size());
    for (auto [seg, at, len] : {std::tuple{99, 0, 1}, {0, n + 5, 1}, {0, n - 1, 5}, {0, -1, 1}}) {
        step(UNDO_INSERT, seg, at, std::string(static_cast<size_t>(len), 'x'));
        undoLast(g);
        EXPECT_EQ(outlineText(), before) << seg << " " << at << " " << len;
        EXPECT_EQ(g->undoKind, UNDO_DELETE);
    }
    close();
}

// Text put back into a list takes the attributes of its paragraph's level; a paragraph deeper
// than the last level takes the last level's.
TEST_F(UndoOutline, TextPutBackIntoAListTakesItsLevelsAttributes) {
    build({{"Title", {"a", "\t\tbc", "\t\t\t\t\t\tde"}}});
    for (int level : {2, 4}) {
        g->tmpl->listLevelAttr[level].fontSize = 100000 * level;
        attrSetBit(&g->tmpl->listLevelAttr[level], AW_fontSize);
    }
    open();
    ASSERT_EQ(os()->segs[1].kind, OSEG_LIST);
    for (auto [ch, size] : {std::pair{'b', 200000}, {'d', 400000}}) {
        SCOPED_TRACE(ch);
        const std::string before = outlineText();
        const int at = static_cast<int>(before.find(ch));
        step(UNDO_DELETE, 1, at, "XY");
        undoLast(g);
        EXPECT_EQ(outlineText(), before.substr(0, at) + "XY" + before.substr(at));
        Attr got;
        std::memset(&got, 0, sizeof got);
        geGetOCharAttr(g, geOutlineEditOf(g), at, at + 1, &got);
        EXPECT_EQ(got.fontSize, size);
    }
    close();
}

}  // namespace
