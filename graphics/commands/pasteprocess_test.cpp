// A copy made by an editor in another process: a forked child runs its own editor, copies
// marked things (a rectangle, text boxes, an inset) to the clipboard and serves the requests
// from its message loop; the test's editor pastes them through the X server with the same
// things. The child is forked before this process opens any X connection (ctest runs each test
// in its own process).
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "commands/commands.h"
#include "commands/loopeditor_testing.h"
#include "commands/undo.h"
#include "core/object_testing.h"
#include "core/registry.h"
#include "kv/toolkit.h"
#include "kvs_callbyname.h"
#include "kvs_files.h"
#include "kvs_selections.h"
#include "pages/pages.h"
#include "xsellock_testing.h"

namespace {

struct Editor : LoopEditor {
    void TestBody() override {}
    void start() {
        SetUp();
        openEditor("editor");
    }
    void stop() {
        closeEditor();
        TearDown();
    }
    GroupData* list() { return tData<GroupData>(g->rootGroup); }
    thing* textBox(const char* text, int x, int y) {
        thing* b = makeThing(g, TEXTBOX, &g->newAttr);
        thing* s = makeThing(g, TEXT, &g->newAttr);
        auto* d = static_cast<TextData*>(s->data);
        d->len = static_cast<int>(std::strlen(text));
        d->chars = static_cast<uint16_t*>(gloc(g, 2 * (d->len + 1)));
        for (int i = 0; i <= d->len; ++i) d->chars[i] = static_cast<unsigned char>(text[i]);
        addStrToTextBox(g, b, s, -1);
        b->box = GRect{x, y, x + 900, y + 300};
        return add(0, b);
    }
    // A linked inset of a new entry of the link table.
    thing* linkedInset() {
        g->links = static_cast<LinkInfo*>(gloc(g, sizeof(LinkInfo)));
        std::memset(g->links, 0, sizeof(LinkInfo));
        g->nlinks = 1;
        g->links[0].path = static_cast<char*>(gloc(g, 16));
        std::strcpy(g->links[0].path, "/docs/sheet.ws");
        g->links[0].inset.docType = 3;
        thing* t = makeThing(g, INSET, &g->newAttr);
        auto* d = static_cast<InsetData*>(t->data);
        d->iflags = (1u << 6) | 1;  // linked, clip to fit
        d->index = 0;
        d->xscale = d->yscale = 1000;
        t->box = GRect{200, 200, 800, 700};
        return add(0, t);
    }
};

// What the copying editor marks and copies.
enum class Copied { Rectangle, TextBoxes, Inset };

// The copying editor: copies, says so on the pipe, and serves until the pipe closes.
[[noreturn]] void copyingEditor(int ready, int done, Copied what) {
    // A transfer directory of its own: the other editor's start empties the one it inherits.
    const std::string own = std::string(XferDoc.path) + "-copier";
    std::snprintf(XferDoc.path, sizeof XferDoc.path, "%s", own.c_str());
    Editor e;
    e.start();
    std::vector<thing*> copied;
    if (what == Copied::Rectangle) copied.push_back(e.add(0, e.rect(100, 100, 400, 300)));
    if (what == Copied::TextBoxes) copied = {e.textBox("first", 100, 100), e.textBox("caf\xe9", 100, 600)};
    if (what == Copied::Inset) copied.push_back(e.linkedInset());
    for (thing* t : copied) {
        t->id = e.g->nextThingId++;
        markPart(e.g, t, 1, 0);
    }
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

// Forks the copying editor, imports its copy into an editor of this process and checks it;
// one Undo then takes the paste away.
void pasteFromAnotherProcess(Copied what, const std::function<void(Editor&)>& check) {
    const kvs::XSelectionTestLock xlock;
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        close(done[1]);
        copyingEditor(ready[1], done[0], what);
    }
    close(ready[1]);
    close(done[0]);
    pollfd p{ready[0], POLLIN, 0};
    char ok = 0;
    const bool copied = poll(&p, 1, 20000) == 1 && read(ready[0], &ok, 1) == 1 && ok == 'y';

    Editor e;
    e.start();
    // The inset macro loads a linked document, whose file is not here.
    kvs::setMacroHook([](const kvs::MacroCall& c, DataPtr* result) {
        if (c.name != "gr_ins$") return 0;
        *result = KvAddIntToArray(KvAddIntToArray(KvMakeArray(0), 1, 1), 2, 0);
        return 0;
    });
    if (copied) {
        xImport(e.g);  // uncentred: the copied places stay
        check(e);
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

TEST(PasteProcess, ADocumentCopiedInAnotherProcessPastesWithTheSameThings) {
    pasteFromAnotherProcess(Copied::Rectangle, [](Editor& e) {
        ASSERT_EQ(e.list()->nitems, 1);
        thing* t = e.list()->items[0];
        EXPECT_EQ(t->type, RECT);
        EXPECT_EQ(t->box, (GRect{100, 100, 400, 300}));
    });
}

TEST(PasteProcess, TextBoxesCopiedInAnotherProcessPasteWithTheirText) {
    pasteFromAnotherProcess(Copied::TextBoxes, [](Editor& e) {
        ASSERT_EQ(e.list()->nitems, 2);
        std::vector<std::string> texts;
        for (int i = 0; i < 2; ++i) {
            thing* b = e.list()->items[i];
            ASSERT_EQ(b->type, TEXTBOX);
            auto* d = static_cast<TextBoxData*>(b->data);
            ASSERT_EQ(d->nitems, 1);
            auto* td = static_cast<TextData*>(d->items[0]->data);
            std::string s;
            for (int k = 0; k < td->len; ++k) s += static_cast<char>(td->chars[k]);
            texts.push_back(s);
        }
        EXPECT_EQ(texts, (std::vector<std::string>{"first", "caf\xe9"}));
    });
}

TEST(PasteProcess, AnInsetCopiedInAnotherProcessPastesAsAnInset) {
    pasteFromAnotherProcess(Copied::Inset, [](Editor& e) {
        ASSERT_EQ(e.list()->nitems, 1);
        thing* t = e.list()->items[0];
        ASSERT_EQ(t->type, INSET);
        const auto* d = static_cast<const InsetData*>(t->data);
        EXPECT_EQ((d->iflags >> 6) & 7, 1u);
        // Made from the inset value, which carries no place: not the document's copy at its
        // old place.
        EXPECT_NE(t->box, (GRect{200, 200, 800, 700}));
        EXPECT_EQ(d->iflags & 3, 1u);
        ASSERT_EQ(e.g->nlinks, 1);
        EXPECT_STREQ(e.g->links[d->index].path, "/docs/sheet.ws");
    });
}

}  // namespace
