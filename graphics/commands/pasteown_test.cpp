// Paste of the editor's own clipboard copy: on the page of the copy the things are centred,
// on another page they keep their places; an import also takes the page origin and scrolls to
// it. One Undo removes exactly what a paste added.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "commands/commands.h"
#include "commands/paste.h"
#include "commands/undo.h"
#include "commands/xfer_testing.h"
#include "core/status.h"
#include "core/viewport.h"
#include "core/xfertargets.h"
#include "pages/pages.h"

namespace {

class PasteOwn : public XferDocTest {
protected:
    GroupData* list() { return tData<GroupData>(gfx->rootGroup); }
    thing* rect(int x0, int y0, int x1, int y1) {
        thing* t = makeThing(gfx, RECT, &gfx->newAttr);
        onePath(gfx, t, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}});
        calcExtents(gfx, t);
        t->id = gfx->nextThingId++;
        return t;
    }
};

TEST_F(PasteOwn, OnThePageOfTheCopyCentredElsewhereKept) {
    marked(rect(100, 100, 300, 200));
    ASSERT_EQ(xCopyMarked(gfx), 1);
    ASSERT_TRUE(KvIAmSelectionOwner(KvXA_CLIPBOARD, windowId));

    xPaste(gfx);
    ASSERT_EQ(list()->nitems, 2);
    int cx = 0, cy = 0;
    geGetCenter(gfx, &cx, &cy);
    const GRect c = list()->items[1]->box;
    EXPECT_EQ(c.x0 + (c.x1 - c.x0) / 2, cx);
    EXPECT_EQ(c.y0 + (c.y1 - c.y0) / 2, cy);
    EXPECT_TRUE(list()->items[1]->flags & MARKED);
    EXPECT_FALSE(list()->items[0]->flags & MARKED);
    EXPECT_EQ(gfx->undoKind, UNDO_APPEND);
    undoLast(gfx);
    EXPECT_EQ(list()->nitems, 1);

    XferDoc.page = gfx->curPage + 1;  // the copy was made on another page
    xPaste(gfx);
    ASSERT_EQ(list()->nitems, 2);
    EXPECT_EQ(list()->items[1]->box, (GRect{100, 100, 300, 200}));
}

TEST_F(PasteOwn, ImportScrollsToThePageOrigin) {
    marked(rect(100, 100, 300, 200));
    ASSERT_EQ(xCopyMarked(gfx), 1);
    gfx->pageOriginX = 0;
    gfx->pageOriginY = 0;
    gfx->scrollX = gfx->scrollY = 777;
    xImport(gfx);
    ASSERT_EQ(list()->nitems, 2);
    EXPECT_EQ(list()->items[1]->box, (GRect{100, 100, 300, 200}));
    EXPECT_EQ(gfx->scrollX, 0);
    EXPECT_EQ(gfx->scrollY, 0);
}

TEST_F(PasteOwn, ImportTakesTheCopiedPagesSize) {
    gfx->print.pageWidth = gfx->print.paperWidth = 22600;
    gfx->print.pageHeight = gfx->print.paperHeight = 31600;
    marked(rect(100, 100, 300, 200));
    ASSERT_EQ(xCopyMarked(gfx), 1);
    gfx->print.pageWidth = gfx->print.paperWidth = 8500;
    gfx->print.pageHeight = gfx->print.paperHeight = 11000;
    xImport(gfx);
    ASSERT_EQ(list()->nitems, 2);
    EXPECT_EQ(gfx->print.pageWidth, 22600);
    EXPECT_EQ(gfx->print.paperHeight, 31600);
}

// The editor's own copy, and a text for the outline, of just the bound paste (the copy's
// document followed by nothing but NULs); one byte more pastes nothing, and the bell and the
// status line say why. The files are sparse.
TEST_F(PasteOwn, AnOwnCopyOrATextOverThePasteBoundRingsTheBellAndSaysWhy) {
    const std::string why = "!The selection is larger than a paste takes (64 MiB): nothing was pasted.";
    auto status = [] {
        const auto c = kvs::lastCallOf<kvs::KvDirectInfoMessageCall>();
        return c ? c->text : std::string("<none>");
    };
    marked(rect(100, 100, 300, 200));
    ASSERT_EQ(xCopyMarked(gfx), 1);
    char name[GE_XFER_NAME_SIZE];
    ASSERT_NE(ge_name(gfx, name, static_cast<int>(KvXA_CLIPBOARD)), nullptr);
    for (const auto size : {std::uintmax_t{geMaxPasteBytes}, std::uintmax_t{geMaxPasteBytes} + 1}) {
        const bool over = size > std::uintmax_t{geMaxPasteBytes};
        SCOPED_TRACE(size);
        std::filesystem::resize_file(name, size);
        kvs::clearToolkitCalls();
        const int before = list()->nitems;
        xPaste(gfx);
        EXPECT_EQ(kvs::countCalls("RingTheBell"), over ? 1u : 0u);
        if (over) {
            EXPECT_EQ(status(), why);
            EXPECT_EQ(list()->nitems, before);
        } else {
            EXPECT_NE(status(), why);
        }
    }
    // A text sent in for the outline, read by the same reader.
    const std::string text = std::string(XferDoc.path) + "/big.txt";
    std::ofstream(text) << "a line\n";
    std::filesystem::resize_file(text, std::uintmax_t{geMaxPasteBytes} + 1);
    XferRequest req;
    std::memset(&req, 0, sizeof req);
    req.target = KvXA_STRING;
    req.dir = KvXferDirHandle(&XferDoc);
    std::strcpy(req.file, "big.txt");
    kvs::clearToolkitCalls();
    textMsg(gfx, nullptr);
    asciiOutlinePaste(gfx, &req);
    EXPECT_EQ(kvs::countCalls("RingTheBell"), 1u);
    EXPECT_EQ(status(), why);
    std::filesystem::remove(text);
}

}  // namespace
