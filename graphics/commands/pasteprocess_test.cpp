// A graphics document copied by an editor in another process: a forked child runs its own
// editor, copies a marked rectangle to the clipboard and serves the requests from its message
// loop; the test's editor pastes it through the X server with the same things. The child is
// forked before this process opens any X connection (ctest runs each test in its own process).
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "commands/commands.h"
#include "commands/undo.h"
#include "core/export.h"
#include "core/loop_testing.h"
#include "core/object_testing.h"
#include "core/registry.h"
#include "kv/toolkit.h"
#include "kvs_files.h"
#include "kvs_selections.h"
#include "xsellock_testing.h"
#include "pages/pages.h"

namespace {

struct Editor : LoopFixture {
    void TestBody() override {}
    void start() {
        SetUp();
        ASSERT_EQ(GrCreateMainGFX(&g), 0);
        g->winRect = g->clipRect = GRect{0, 0, 5500, 5200};
        kvs::setXSelections(true);
        kvs::setConverterExports(GEGetExportTable());
        pages(1);
        KvWinDesc d{};
        d.flags = KV_WF_UNMAPPED;
        d.w = 5500;
        d.h = 5200;
        d.title = "editor";
        short id = 0;
        ASSERT_EQ(TmCreate(&id, &g->shell, &d), 0);
    }
    void stop() {
        geDropXferFiles(g, -1);
        kvs::setConverterExports(nullptr);
        TearDown();
    }
    GroupData* list() { return static_cast<GroupData*>(g->rootGroup->data); }
};

// The copying editor: copies, says so on the pipe, and serves until the pipe closes.
[[noreturn]] void copyingEditor(int ready, int done) {
    // A transfer directory of its own: the other editor's start empties the one it inherits.
    const std::string own = std::string(XferDoc.path) + "-copier";
    std::snprintf(XferDoc.path, sizeof XferDoc.path, "%s", own.c_str());
    Editor e;
    e.start();
    thing* r = e.add(0, e.rect(100, 100, 400, 300));
    r->id = e.g->nextThingId++;
    markPart(e.g, r, 1, 0);
    const char ok = xCopyMarked(e.g) == 1 ? 'y' : 'n';
    (void)!write(ready, &ok, 1);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    pollfd p{done, POLLIN, 0};
    while (std::chrono::steady_clock::now() < end && poll(&p, 1, 0) == 0) {
        kvs::pollSelections(20);
        while (kvs::queued(e.task)) getEvent(e.g, &e.g->event);
    }
    e.stop();
    rmdir(own.c_str());
    _exit(0);
}

TEST(PasteProcess, ADocumentCopiedInAnotherProcessPastesWithTheSameThings) {
    const kvs::XSelectionTestLock xlock;
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        close(done[1]);
        copyingEditor(ready[1], done[0]);
    }
    close(ready[1]);
    close(done[0]);
    pollfd p{ready[0], POLLIN, 0};
    char ok = 0;
    const bool copied = poll(&p, 1, 20000) == 1 && read(ready[0], &ok, 1) == 1 && ok == 'y';

    Editor e;
    e.start();
    if (copied) {
        xImport(e.g);  // uncentred: the copied places stay
        ASSERT_EQ(e.list()->nitems, 1);
        thing* t = e.list()->items[0];
        EXPECT_EQ(t->type, RECT);
        EXPECT_EQ(t->box, (GRect{100, 100, 400, 300}));
        EXPECT_EQ(e.g->undoKind, UNDO_APPEND);
        undoLast(e.g);
        EXPECT_EQ(e.list()->nitems, 0);
        clearUndoList(e.g);
    }
    e.stop();
    close(done[1]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(copied);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
