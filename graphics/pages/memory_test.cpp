#include "core/memory.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/chart_testing.h"
#include "core/context.h"
#include "core/registry.h"
#include "core/things.h"
#include "core/undolist.h"
#include "gfx.h"
#include "kv/data.h"
#include "kv/tasks.h"
#include "kvs_images.h"
#include "kvstandin.h"

namespace {

struct Memory : ::testing::Test {
    PID a = 0, b = 0;
    GFX* g = nullptr;
    void SetUp() override {
        kvs::reset();
        grResetRegistry();
        a = kvs::newTask(0, true);
        b = kvs::newTask(0, true);
        ASSERT_EQ(GrCreateSecondaryGFX(a, &g), 0);
    }
    void TearDown() override {
        kvs::reset();
        grResetRegistry();
    }
    template <class T>
    T* block(size_t n = 1) {
        auto* p = static_cast<T*>(gloc(g, sizeof(T) * n));
        std::memset(static_cast<void*>(p), 0, sizeof(T) * n);
        return p;
    }
    char* str(const char* s) {
        char* p = block<char>(std::strlen(s) + 1);
        std::strcpy(p, s);
        return p;
    }
    thing* leaf(int type) {
        thing* t = block<thing>();
        t->type = type;
        t->npaths = 1;
        t->paths = block<Path>();
        t->paths->npts = 2;
        t->paths->pts = block<GPoint>(2);
        return t;
    }
};

TEST_F(Memory, GlocBelongsToTheContextsTask) {
    void* p = gloc(g, 10);
    EXPECT_EQ(KvOwnerOfThisMemory(p), a);
    void* q = regloc(g, nullptr, 20);
    EXPECT_EQ(KvOwnerOfThisMemory(q), a);
    gfree(g, p);
    gfree(g, q);
    gfree(g, nullptr);
    EXPECT_EQ(KvOwnerOfThisMemory(p), 0);
}

TEST_F(Memory, ReglocAdoptsOwnerlessBlocksAndCopiesForeignOnes) {
    char* loose = static_cast<char*>(TaskAlloc(0, 4));
    std::strcpy(loose, "abc");
    size_t before = kvs::blockCount(a);
    // Adopted, not copied: the task gains the one block and no copy is left behind.
    char* adopted = static_cast<char*>(regloc(g, loose, 400));
    EXPECT_EQ(kvs::blockCount(a), before + 1);
    EXPECT_STREQ(adopted, "abc");
    EXPECT_EQ(KvOwnerOfThisMemory(adopted), a);
    char* loose2 = static_cast<char*>(TaskAlloc(0, 16));
    char* kept = static_cast<char*>(regloc(g, loose2, 8));  // adopted where it lies, resized
    EXPECT_EQ(kept, loose2);
    EXPECT_EQ(KvOwnerOfThisMemory(kept), a);
    EXPECT_EQ(KvSizeOfThisMemory(kept), 8u);

    char* foreign = static_cast<char*>(TaskAlloc(b, 4));
    std::strcpy(foreign, "xyz");
    char* mine = static_cast<char*>(regloc(g, foreign, 8));
    ASSERT_NE(mine, foreign);
    EXPECT_STREQ(mine, "xyz");
    EXPECT_EQ(KvOwnerOfThisMemory(mine), a);
    EXPECT_EQ(KvOwnerOfThisMemory(foreign), b);  // left to its owner, unchanged
    EXPECT_STREQ(foreign, "xyz");
    EXPECT_EQ(KvSizeOfThisMemory(foreign), 4u);
}

// A foreign block that cannot grow leaves nothing behind: the copy made for the context is
// freed, the foreign block stays its owner's, and the answer is null.
TEST_F(Memory, AFailedReglocOfAForeignBlockFreesItsCopy) {
    char* foreign = static_cast<char*>(TaskAlloc(b, 4));
    std::strcpy(foreign, "xyz");
    const size_t mine = kvs::blockCount(a), theirs = kvs::blockCount(b);
    kvs::refuseBlocksOver(1000);  // the copy (4 bytes) is made; growing it to 4000 fails
    EXPECT_EQ(regloc(g, foreign, 4000), nullptr);
    kvs::refuseBlocksOver(0);
    EXPECT_EQ(kvs::blockCount(a), mine);
    EXPECT_EQ(kvs::blockCount(b), theirs);
    EXPECT_EQ(KvOwnerOfThisMemory(foreign), b);
    EXPECT_STREQ(foreign, "xyz");
}

TEST_F(Memory, GfreeLeavesForeignBlocksAndFreesOwnerlessOnes) {
    void* foreign = TaskAlloc(b, 8);
    gfree(g, foreign);
    EXPECT_EQ(KvOwnerOfThisMemory(foreign), b);
    void* loose = TaskAlloc(0, 8);
    EXPECT_EQ(KvSizeOfThisMemory(loose), 8u);
    gfree(g, loose);
    EXPECT_EQ(KvSizeOfThisMemory(loose), 0u);  // no longer a block of the host
}

TEST_F(Memory, HandOverMovesEveryBlockOfTheDocumentAndNothingIsFreedTwice) {
    initGE(g, 1);
    // A nested group holding an image with host images and a text thing.
    thing* img = leaf(IMAGE);
    auto* id = block<ImageData>();
    id->xform.npts1 = 4;
    id->xform.pts1 = block<GPoint>(4);
    id->pixels = block<uint8_t>(64);
    id->mask = block<uint8_t>(8);
    id->ps = str("%!PS");
    id->sysimages[0] = kvs::makeSysImage();
    id->javaimages[1] = kvs::makeJavaImage();
    img->data = id;
    thing* txt = leaf(TEXT);
    auto* td = block<TextData>();
    td->len = 2;
    td->chars = block<uint16_t>(2);
    txt->data = td;
    thing* inner = leaf(GROUP);
    auto* gd = block<GroupData>();
    gd->nitems = 2;
    gd->items = block<thing*>(2);
    gd->items[0] = img;
    gd->items[1] = txt;
    inner->data = gd;
    thing* rect = leaf(RECT);
    auto* rd = block<RectData>();
    rd->textbox = leaf(TEXTBOX);
    rect->data = rd;
    rect->clip = block<ClipMask>();
    rect->clip->npaths = 1;
    rect->clip->paths = block<Path>();
    rect->clip->paths->pts = block<GPoint>(3);
    auto* root = static_cast<GroupData*>(g->pages[0].root.data);
    root->nitems = 2;
    root->items = block<thing*>(2);
    root->items[0] = inner;
    root->items[1] = rect;
    // The page's default layer gives way to the fixture's own.
    for (int i = 0; i < g->pages[0].nlayers; ++i) gfree(g, g->pages[0].layers[i].name);
    gfree(g, g->pages[0].layers);
    g->pages[0].nlayers = 1;
    g->pages[0].layers = block<layer>();
    g->pages[0].layers[0].name = block<uint16_t>(4);
    // Tables of the context.
    // Two more fonts after any the defaults brought.
    g->fonts = static_cast<char**>(regloc(g, g->fonts, sizeof(char*) * (g->nfonts + 2)));
    g->fonts[g->nfonts++] = str("Serif");
    g->fonts[g->nfonts++] = str("Sans");
    if (g->ncmaps == 0) {  // the document's map, unless the defaults gave it one
        g->ncmaps = 1;
        g->cmaps = block<Cmap>();
        g->cmaps[0].count = 2;
        g->cmaps[0].entries = block<CmapEntry>(2);
        g->cmaps[0].entries[0].name = str("Black");
        g->cmaps[0].entries[1].name = str("White");
    }
    g->nlinks = 1;
    g->links = block<LinkInfo>();
    g->links[0].path = str("/tmp/linked");
    g->links[0].inset.text = str("inset");
    g->links[0].inset.data = KvTaskCopyData(a, KvMakeIntData(5));
    g->ncallbacks = 1;
    g->callbacks = block<Callback>();
    g->callbacks[0].macro = str("m");
    g->callbacks[0].nargs = 1;
    g->callbacks[0].args = block<char*>();
    g->callbacks[0].args[0] = str("arg");
    g->nhooks = 1;
    g->hooks = block<StrPair>();
    g->hooks[0].key = str("open");
    g->hooks[0].value = str("onOpen");
    g->statusText = str("status");
    HdrFtrPage& hf = g->print.hdrFtr[HF_FIRST];
    hf.fLineCount = 1;
    hf.fLines = block<HdrFtrString>(HDRFTR_LINE_STRINGS);
    hf.fLines[0].text = str("left");
    hf.fLines[2].text = str("#p");
    g->docKind = DOC_PRESENTATION;
    printsetupInit(g);  // the three presentation print records
    ASSERT_NE(g->notesPrint, nullptr);

    size_t blocks = kvs::blockCount(a), bytes = kvs::bytesOwned(a);
    ASSERT_GT(blocks, 40u);
    assignGE(g, b);
    EXPECT_EQ(g->pid, b);
    EXPECT_EQ(kvs::blockCount(a), 0u) << "blocks left with the old task";
    EXPECT_EQ(kvs::bytesOwned(b), bytes);
    EXPECT_EQ(kvs::liveImages(), 0u);      // the old task's host images are released...
    EXPECT_EQ(id->sysimages[0], nullptr);  // ...and their fields emptied
    EXPECT_EQ(id->javaimages[1], nullptr);
    EXPECT_EQ(KvDataOwner(g->links[0].inset.data), b);
    EXPECT_EQ(KvIntFromDataPtr(g->links[0].inset.data), 5);
    EXPECT_EQ(KvGetPIDfromGFX(g->uid), b);  // the registry reports the new owner

    kvs::endTask(a);  // the old task ends: nothing of the document goes with it
    EXPECT_EQ(kvs::bytesOwned(b), bytes);
    EXPECT_STREQ(g->fonts[g->nfonts - 1], "Sans");
    KvFreeData(g->links[0].inset.data);
    g->links[0].inset.data = nullptr;
    kvs::endTask(b);  // frees each block once (the sanitizer checks)
}

TEST_F(Memory, HandOverMovesChartsAndTheUndoListWithEveryBlockTheyOwn) {
    initGE(g, 1);
    clearUndoList(g);  // the first page's insertion; the fixture writes the list itself
    size_t base = kvs::blockCount(a);
    charttest::addChart(g);
    BgChart* second = charttest::addChart(g);
    second->sheetOrientation = 0;  // the headings read the other way
    std::swap(second->sheet->firstHeadings, second->sheet->secondHeadings);
    // An undo node holding a taken rectangle with a text box and a saved page with a thing.
    thing* saved = leaf(RECT);
    auto* rd = block<RectData>();
    rd->textbox = leaf(TEXTBOX);
    saved->data = rd;
    page* pg = block<page>();
    pg->root.type = GROUP;
    auto* gd = block<GroupData>();
    gd->nitems = 1;
    gd->items = block<thing*>(1);
    gd->items[0] = leaf(LINE);
    pg->root.data = gd;
    pg->nlayers = 1;
    pg->layers = block<layer>();
    pg->layers[0].name = block<uint16_t>(2);
    charttest::fillUndo(g, saved, pg);
    ASSERT_GT(kvs::blockCount(a) - base, 150u);

    size_t blocks = kvs::blockCount(a), bytes = kvs::bytesOwned(a);
    assignGE(g, b);
    EXPECT_EQ(kvs::blockCount(a), 0u) << "blocks left with the old task";
    EXPECT_EQ(kvs::blockCount(b), blocks);
    EXPECT_EQ(kvs::bytesOwned(b), bytes);
    kvs::endTask(a);
    EXPECT_STREQ(g->charts[1].sheet->parts[1]->element.children[2]->children[0]->string, "B2");
    EXPECT_STREQ(g->charts[0].yAxes[0].TIK_LABELS[2], "Q3");
    kvs::endTask(b);  // frees each block once (the sanitizer checks)
}

TEST_F(Memory, HandOverToTheOwnerChangesNothing) {
    initGE(g, 1);
    size_t blocks = kvs::blockCount(a);
    assignGE(g, a);
    EXPECT_EQ(kvs::blockCount(a), blocks);
    EXPECT_EQ(g->pid, a);
}

TEST_F(Memory, FreeingAContextReleasesItAndItsRegistrySlot) {
    initGE(g, 1);
    int uid = g->uid;
    EXPECT_EQ(grFreeGraphic(g), 0);
    EXPECT_EQ(GrNumGFX(), 0);
    EXPECT_EQ(KvGetGFXfromUID(uid), nullptr);
    EXPECT_EQ(kvs::blockCount(a), 0u);
}

TEST_F(Memory, NestedGroupIsHandedOverDepthFirst) {
    thing* t1 = leaf(LINE);
    thing* t2 = leaf(POLY);
    thing* grp = leaf(GROUP);
    auto* gd = block<GroupData>();
    gd->nitems = 2;
    gd->items = block<thing*>(2);
    gd->items[0] = t1;
    gd->items[1] = t2;
    grp->data = gd;
    kvs::clearHandOvers();
    geAssignThing(g, grp, b);
    const auto& log = kvs::handOvers();
    auto pos = [&](const void* p) {
        for (size_t i = 0; i < log.size(); ++i)
            if (log[i] == p) return static_cast<long>(i);
        return -1L;
    };
    for (thing* c : {t1, t2}) {
        EXPECT_GE(pos(c->paths->pts), 0);
        EXPECT_LT(pos(c->paths->pts), pos(c->paths));  // a path's points before the path array
        EXPECT_LT(pos(c->paths), pos(c));
        EXPECT_LT(pos(c), pos(gd->items));  // children before the child array
    }
    EXPECT_LT(pos(gd->items), pos(gd));  // the array before the group's data block
    EXPECT_LT(pos(gd), pos(grp));        // and the data block before the group thing
    EXPECT_EQ(log.back(), grp);
    EXPECT_EQ(KvOwnerOfThisMemory(t2->paths->pts), b);
    geAssignThing(g, nullptr, b);  // none is ignored
}

}  // namespace
