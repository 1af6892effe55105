#include "core/scratchdoc.h"

#include <cstdio>
#include <utility>

#include "core/docs_testing.h"
#include "kvstandin.h"

namespace {

const char* const kDoc =
    "*START GRAPHICS VERSION=210\n"
    "page\n"
    "rect 1 1000 1000 3000 2000\n"
    "ellipse 2 4000 1000 6000 2500\n"
    "*END GRAPHICS\n";

struct ScratchDocs : DocFixture {
    DocInfo doc{};
    std::string path;
    void SetUp() override {
        DocFixture::SetUp();
        path = file("a.gtx", kDoc);
        std::snprintf(doc.path, sizeof doc.path, "%s", path.c_str());
    }
};

}  // namespace

// A scratch document is a zeroed context in its task's memory, opened read-only without keeping
// a lock; its owner frees the document and every block read into it, on a macro abort's
// unwinding as well.
TEST_F(ScratchDocs, TheOwnerFreesTheDocumentAndWhatWasReadAlsoOnUnwinding) {
    const size_t before = kvs::blockCount(task);
    {
        ScratchDoc s(task);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->pid, task);
        EXPECT_EQ(KvOwnerOfThisMemory(s.get()), task);
        EXPECT_EQ(s->pages, nullptr);
        EXPECT_EQ(s->cmaps, nullptr);
        ASSERT_EQ(geOpenScratchReadOnly(s.get(), doc), 0);
        EXPECT_EQ(s->pageCount, 1);
        EXPECT_EQ(s->uid, -1);
        EXPECT_EQ(s->docInfo.flags & (DI_READONLY | DI_NONOTICE), DI_READONLY | DI_NONOTICE);
        EXPECT_FALSE(s->docInfo.flags & DI_LOCKED);
        EXPECT_EQ(kvs::lockOwner(path), 0);
        EXPECT_GT(kvs::blockCount(task), before);
    }
    EXPECT_EQ(kvs::blockCount(task), before);

    bool unwound = false;
    try {
        ScratchDoc s(task);
        ASSERT_EQ(geOpenScratchReadOnly(s.get(), doc), 0);
        throw kvs::OrnAbort{1, "stopped", ""};
    } catch (const kvs::OrnAbort&) {
        unwound = true;
    }
    EXPECT_TRUE(unwound);
    EXPECT_EQ(kvs::blockCount(task), before);
}

// An owner moved from holds nothing and frees nothing; a reset frees at once; a missing file is
// the open's code with nothing left behind.
TEST_F(ScratchDocs, MovesHandTheDocumentOverAndAFailedOpenLeavesNothing) {
    const size_t before = kvs::blockCount(task);
    ScratchDoc a(task);
    ASSERT_EQ(geOpenScratchReadOnly(a.get(), doc), 0);
    GFX* held = a.get();
    ScratchDoc b = std::move(a);
    EXPECT_FALSE(a);
    EXPECT_EQ(b.get(), held);
    ScratchDoc c;
    EXPECT_FALSE(c);
    c = std::move(b);
    EXPECT_EQ(c.get(), held);
    EXPECT_EQ(c->pageCount, 1);
    c.reset();
    EXPECT_FALSE(c);
    EXPECT_EQ(kvs::blockCount(task), before);

    DocInfo missing{};
    std::snprintf(missing.path, sizeof missing.path, "%s/none.gtx", dir.c_str());
    {
        ScratchDoc s(task);
        EXPECT_NE(geOpenScratchReadOnly(s.get(), missing), 0);
        EXPECT_EQ(kvs::lockOwner(missing.path), 0);
    }
    EXPECT_EQ(kvs::blockCount(task), before);
}
