// Loading another document's colour map and appending another presentation's pages, each
// undone and redone to the same document.
#include <string>
#include <vector>

#include "commands/commands.h"
#include "commands/undo.h"
#include "core/cleardoc.h"
#include "core/colormaps.h"
#include "core/context.h"
#include "core/docopen.h"
#include "core/docs_testing.h"
#include "core/groups.h"
#include "core/object_testing.h"
#include "kvs_masters.h"
#include "pages/pages.h"

namespace {

struct MergeDocs : DocFixture {
    GFX* src = nullptr;
    void SetUp() override {
        DocFixture::SetUp();
        src = grMainInit(task, 0, 2);
        ASSERT_NE(src, nullptr);
        for (GFX* c : {g, src}) initGE(c, 1);
    }
    void TearDown() override {
        clearUndoList(g);
        DocFixture::TearDown();
    }
    static void presentation(GFX* c, int pages) {
        c->docKind = DOC_PRESENTATION;
        c->viewMode = VIEW_SLIDES;
        ASSERT_EQ(grCreateTemplate(c), 0);
        while (c->pageCount < pages) gAppendPage(c);
        gLoadPage(c, 0);
    }
    // Rectangles with ids of their own on page p, n of them, placed by tag.
    static void rects(GFX* c, int p, int n, int tag) {
        for (int k = 0; k < n; ++k) {
            thing* r = makeThing(c, RECT, &c->newAttr);
            onePath(c, r, {{tag, k}, {tag + 40, k}, {tag + 40, k + 40}, {tag, k + 40}, {tag, k}});
            r->id = tag + k;
            addToPage(c, &c->pages[p], r, -1);
        }
    }
    static std::string doc(GFX* c) { return convertedText(c); }
    // The rectangles of each page (the masters' placeholders left out).
    static std::vector<int> rectsOn(GFX* c) {
        std::vector<int> v;
        for (int i = 0; i < c->pageCount; ++i) {
            auto* d = static_cast<GroupData*>(c->pages[i].root.data);
            int n = 0;
            for (int k = 0; d && k < d->nitems; ++k) n += d->items[k] && d->items[k]->type == RECT;
            v.push_back(n);
        }
        return v;
    }
};

TEST_F(MergeDocs, TheLoadedColourMapUndoesAndRedoes) {
    for (GFX* c : {g, src}) colormapInit(c);
    src->cmaps[0].entries[2].cyan = 201;
    src->cmaps[0].entries[5].magenta = 17;
    rects(g, 0, 1, 1000);
    const std::string before = doc(g);
    ASSERT_EQ(grLoadCmap(src, g), 0);
    EXPECT_EQ(g->cmaps[0].entries[2].cyan, 201);
    const std::string loaded = doc(g);
    ASSERT_NE(loaded, before);  // the map differs from a new document's now

    undoLast(g);
    EXPECT_EQ(doc(g), before);
    EXPECT_EQ(g->undoKind, UNDO_CMAP_MODIFY);
    undoLast(g);
    EXPECT_EQ(doc(g), loaded);
    undoLast(g);
    EXPECT_EQ(doc(g), before);
}

// The source's two pages come after the destination's own, with their things; the undo takes
// exactly those pages out again and the redo brings them back.
TEST_F(MergeDocs, AnotherPresentationsPagesAreAppendedAndUndone) {
    presentation(g, 1);
    presentation(src, 2);
    rects(g, 0, 1, 1000);
    rects(src, 0, 2, 2000);
    rects(src, 1, 3, 3000);
    const std::string before = doc(g);
    const std::string source = doc(src);
    const int calls = static_cast<int>(kvs::mastersCalls().size());

    ASSERT_EQ(grMergeFiles(src, g), 0);
    ASSERT_EQ(g->pageCount, 3);
    EXPECT_EQ(rectsOn(g), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(doc(src), source);  // the source is left as it was
    EXPECT_EQ(static_cast<int>(kvs::mastersCalls().size()), calls + 2);
    EXPECT_EQ(g->undoKind, UNDO_PAGE_INSERT);
    ASSERT_EQ(g->undoCount, 2);
    EXPECT_EQ(g->undoNodes[0].pos, 1);
    EXPECT_EQ(g->undoNodes[1].pos, 2);
    EXPECT_TRUE(g->docInfo.flags & DI_MODIFIED);
    const std::string merged = doc(g);

    undoLast(g);
    EXPECT_EQ(g->pageCount, 1);
    EXPECT_EQ(doc(g), before);
    undoLast(g);
    EXPECT_EQ(g->pageCount, 3);
    EXPECT_EQ(doc(g), merged);
    undoLast(g);
    EXPECT_EQ(doc(g), before);
}

}  // namespace
