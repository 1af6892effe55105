#include "commands/selectcmds.h"

#include "commands/undo_testing.h"

namespace {

class Select : public UndoDoc {
protected:
    std::vector<int> markedIds() {
        std::vector<int> v;
        for (int i = 0; i < count(); ++i)
            if (at(i) && (at(i)->flags & MARKED)) v.push_back(at(i)->id);
        return v;
    }
    void mark(std::initializer_list<int> indices) {
        for (int i : indices) markPart(gfx, at(i), 1, 1);
    }
    std::string status() {
        const auto c = kvs::lastCallOf<kvs::KvDirectInfoMessageCall>();
        return c ? c->text : std::string();
    }
};

}  // namespace

TEST_F(Select, AllReverseAndClear) {
    for (int i = 0; i < 3; ++i) add();
    mark({1});
    revMark(gfx);
    EXPECT_EQ(markedIds(), (std::vector<int>{1, 3}));
    revMark(gfx);
    EXPECT_EQ(markedIds(), (std::vector<int>{2}));
    markAll(gfx);
    EXPECT_EQ(markedIds(), (std::vector<int>{1, 2, 3}));
    gfx->statusText = static_cast<char*>(gloc(gfx, 4));
    unMarkAll(gfx);
    EXPECT_TRUE(markedIds().empty());
    EXPECT_EQ(gfx->markCount, 0);
    EXPECT_EQ(gfx->statusText, nullptr);
}

TEST_F(Select, ClearOnAnEmptyListStillResets) {
    rootData()->nitems = 0;
    gfx->markCount = 4;
    gfx->markCounts[3] = 2;
    unMarkAll(gfx);
    EXPECT_EQ(gfx->markCount, 0);
    EXPECT_EQ(gfx->markCounts[3], 0);
    markNext(gfx);
    markPrev(gfx);
    markLast(gfx);
}

TEST_F(Select, PreviousSelectionSwapsAndSwapsBack) {
    for (int i = 0; i < 4; ++i) add();
    at(0)->flags |= SUBMARKED;  // previous selection: 1 and 2
    at(1)->flags |= SUBMARKED;
    mark({2});
    markLast(gfx);
    EXPECT_EQ(markedIds(), (std::vector<int>{1, 2}));
    markLast(gfx);
    EXPECT_EQ(markedIds(), (std::vector<int>{3}));
}

TEST_F(Select, NextAndPrevious) {
    for (int i = 0; i < 4; ++i) add();
    mark({2, 3});
    markNext(gfx);
    EXPECT_EQ(markedIds(), (std::vector<int>{4}));
    markNext(gfx);
    EXPECT_TRUE(markedIds().empty());

    mark({0, 1});
    markPrev(gfx);
    EXPECT_EQ(markedIds(), (std::vector<int>{1}));
    mark({2});
    markNext(gfx);
    EXPECT_EQ(markedIds(), (std::vector<int>{2, 4}));
}

TEST_F(Select, ByKindOfTheCurrentTool) {
    openWindow();
    add(RECT);
    thing* rounded = add(RECT);
    static_cast<RectData*>(rounded->data)->xRad = 20;
    add(ELL);
    add(RECT);

    gfx->tool = 4;
    EXPECT_EQ(markType(gfx), 2);
    EXPECT_EQ(markedIds(), (std::vector<int>{1, 4}));
    EXPECT_EQ(markType(gfx), 0);
    EXPECT_EQ(status(), "?tNothing happens.");

    gfx->tool = 8;
    EXPECT_EQ(markType(gfx), 1);
    EXPECT_EQ(markedIds(), (std::vector<int>{1, 2, 4}));

    for (int tool : {0, 12, 14}) {
        gfx->tool = tool;
        kvs::clearToolkitCalls();
        EXPECT_EQ(markType(gfx), 0);
        EXPECT_EQ(status(), "?tSelect built-in drawing tool.") << tool;
    }
}
