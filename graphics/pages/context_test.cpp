/*
 * Checks the values a graphics context holds when it is made and after initGE and reInitGe, and
 * how its comments and access levels are derived from the surroundings. Each test runs in a
 * fixture that resets the kvs toolkit and the registry and makes a new task the running one;
 * contexts are then created for that task. Settings outside the context, such as KvMetric, the
 * clock, the profile and the file creation mask, steer the results, so a test sets them before the
 * call that reads them. The expected defaults are exact numbers and must change together with the
 * code that sets them.
 */
#include "core/context.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/memory.h"
#include "core/registry.h"
#include "kv/toolkit.h"
#include "kvs_clock.h"
#include "kvs_toolkit.h"
#include "kvstandin.h"

namespace {

struct Context : ::testing::Test {
    PID task = 0;
    void SetUp() override {
        // The resets come first, so the task is created in the cleared state and not wiped by it.
        kvs::reset();
        grResetRegistry();
        task = kvs::newTask(0, true);
        kvs::setRunningTask(task);
    }
    void TearDown() override {
        kvs::reset();
        grResetRegistry();
    }
    GFX* make() {
        GFX* g = nullptr;
        // EXPECT, because an ASSERT cannot be used in a function that returns a value. A failed
        // creation is recorded and the caller gets whatever g then holds, null if it was not set.
        EXPECT_EQ(GrCreateSecondaryGFX(task, &g), 0);
        return g;
    }
};

TEST_F(Context, NewContextHoldsTheDefaults) {
    GFX* g = make();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->dotMilsX, 40);
    EXPECT_EQ(g->dotMilsY, 40);
    EXPECT_EQ(g->dotDivX, 3);
    EXPECT_EQ(g->dotDivY, 3);
    EXPECT_EQ(g->dotWholeX, 14);
    EXPECT_EQ(g->dotTolX, 70);
    EXPECT_EQ(g->dotTolY, 70);
    EXPECT_EQ(g->pickTolerance, 90);
    EXPECT_EQ(g->dragEchoLimit, 5);
    EXPECT_EQ(g->smoothPasses, 1);
    const int widths[4] = {28, 42, 56, 70};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g->lineWidths[i], widths[i]);
    EXPECT_EQ(g->winRect.x0, 0);
    EXPECT_EQ(g->winRect.y0, 0);
    EXPECT_EQ(g->winRect.x1, 5500);
    EXPECT_EQ(g->winRect.y1, 5200);
    // The origin is the page's edge plus its margin: 59750 + 500 = 60250 across.
    EXPECT_EQ(g->pageOriginX, 60250);
    EXPECT_EQ(g->pageOriginY, 58500);
    EXPECT_EQ(g->zoomX, 1000);
    EXPECT_EQ(g->zoomY, 1000);
    EXPECT_STREQ(g->unitName, "in.");
    EXPECT_EQ(g->unitMils, 1000);
    EXPECT_EQ(g->unitDecimals, 3);
    EXPECT_EQ(g->gridMils, 250);
    EXPECT_EQ(g->milsPerInch, 1000);
    EXPECT_EQ(g->print.pageWidth, 8500);
    EXPECT_EQ(g->print.pageHeight, 11000);
    EXPECT_EQ(g->print.pageLeft, 59750);
    EXPECT_EQ(g->print.pageTop, 58000);
    EXPECT_EQ(g->print.leftMargin, 500);
    EXPECT_EQ(g->print.printerLanguage, 1);
    EXPECT_EQ(g->scrollX, 60250);
    EXPECT_EQ(g->scrollMaxY, 58500);
    EXPECT_EQ(g->textX, 2750 + 60250);  // the window's centre in page units
    EXPECT_EQ(g->textY, 2600 + 58500);
    EXPECT_EQ(g->event.downX, g->textX);
    // Two four-bit values of 15 fill the low byte: 15 * 16 + 15 = 255.
    EXPECT_EQ(g->event.flags & 0xff, 0xffu);  // mouse state and previous state 15
    EXPECT_EQ(g->event.scrollStep, 750);
    EXPECT_EQ(g->event.waitMs, 32767);
    EXPECT_EQ(g->event.autosaveWaitMs, 32767);
    EXPECT_EQ(g->event.strokeMoves, 1);
    EXPECT_EQ(g->winDesc.kind, 2);
    EXPECT_EQ(g->winDesc.menuBar, 2);
    EXPECT_EQ(g->docInfo.fileType, 11);
    EXPECT_EQ(g->cmdStatusKey, -1);
    EXPECT_EQ(g->transDefaults[2], -1);
    EXPECT_EQ(g->transDefaults[3], 1);
    EXPECT_EQ(g->layoutDefaults[4], -1);
    EXPECT_EQ(g->layoutDefaults[7], 1);
    EXPECT_EQ(g->layoutDefaults[10], 50);
    EXPECT_EQ(g->slideShow[0], 3);
    ASSERT_NE(g->scratchPath, nullptr);
    EXPECT_EQ(g->scratchPathCount, 1);
    EXPECT_EQ(g->scratchPath->path.npts, 0);
    // The path is empty but already has room for 256 points. The check is a lower bound, so a
    // larger block passes too.
    EXPECT_GE(KvSizeOfThisMemory(g->scratchPath->path.pts), 256 * sizeof(GPoint));
    EXPECT_EQ(g->docKind, DOC_DRAWING);
    EXPECT_EQ(g->viewMode, VIEW_NONE);
}

TEST_F(Context, MetricContextThenTheDocumentsPrintSettings) {
    // KvMetric is global, so it is switched on only around the call under test and put back before
    // any check can end the test early.
    KvMetric = 1;
    GFX* g = make();
    KvMetric = 0;
    EXPECT_TRUE(g->modeFlags & MF_METRIC);
    EXPECT_STREQ(g->unitName, "cm");
    // One centimetre is 393.7 mils, rounded up to 394.
    EXPECT_EQ(g->unitMils, 394);
    EXPECT_EQ(g->unitDecimals, 2);
    EXPECT_EQ(g->gridMils, 394);
    // The page is the print settings record's own metric default (A4, 1 cm margins), both
    // when the context is made and once its document has print settings.
    EXPECT_EQ(g->print.pageWidth, 8267);
    // A4 is 210 by 297 mm, or 8267.7 by 11692.9 mils; the expected sizes are cut down to whole
    // mils, not rounded.
    EXPECT_EQ(g->print.pageHeight, 11692);
    EXPECT_EQ(g->print.topMargin, 394);
    EXPECT_EQ(g->pageOriginY, 58394);
    KvMetric = 1;
    initGE(g, 1);
    KvMetric = 0;
    EXPECT_EQ(g->print.pageWidth, 8267);
    EXPECT_EQ(g->print.pageHeight, 11692);
    EXPECT_EQ(g->print.leftMargin, 394);
    // The origin follows the metric margin: 59750 + 394 = 60144, and 58000 + 394 = 58394 down the
    // page.
    EXPECT_EQ(g->pageOriginX, 60144);
    EXPECT_EQ(g->pageOriginY, 58394);
}

TEST_F(Context, InitGEGivesOnePageAndTheAttributeDefaults) {
    GFX* g = make();
    initGE(g, 1);
    EXPECT_EQ(g->pageCount, 1);
    EXPECT_EQ(g->curPage, 0);
    EXPECT_EQ(g->nextPage, 0);
    ASSERT_NE(g->pages, nullptr);
    // The root group lies inside the page record, so this pointer holds only as long as the pages
    // block stays where it is.
    EXPECT_EQ(g->rootGroup, &g->pages[0].root);
    EXPECT_EQ(g->paletteAttr.loadedPage[1], 1);
    EXPECT_EQ(g->slideShow[2], -1);  // the page count before the reset, less one
    EXPECT_EQ(g->newAttr.fillFg, 1);
    EXPECT_EQ(g->newAttr.fillBg, 0);
    EXPECT_EQ(g->newAttr.lineFillFg, 1);
    EXPECT_EQ(g->newAttr.lineFillBg, 2);
    EXPECT_EQ(g->newAttr.drawFunction, 3);
    EXPECT_EQ(g->newAttr.shadowColor, 6);
    // A byte comparison, so the other two must match newAttr in every field.
    EXPECT_EQ(std::memcmp(&g->dropperAttr, &g->newAttr, sizeof(Attr)), 0);
    EXPECT_EQ(std::memcmp(&g->drawAttr, &g->newAttr, sizeof(Attr)), 0);
    EXPECT_EQ(g->pageOriginX, 60250);

    GFX* empty = make();
    initGE(empty, 0);
    EXPECT_EQ(empty->pageCount, 0);
    EXPECT_EQ(empty->rootGroup, nullptr);
}

TEST_F(Context, CommentsNameTheUserAndTheTime) {
    // Time 0 is the Unix epoch; the date expected below is its UTC form.
    kvs::setClock(0);
    kvs::setProfile(5205, "ann");
    GFX* g = make();
    commentInit(g);
    ASSERT_EQ(g->ncomments, 4);
    const char* keys[4] = {"Creator", "Creation Date", "Revisor", "Last Modified"};
    for (int i = 0; i < 4; ++i) EXPECT_STREQ(g->comments[i].key, keys[i]);
    EXPECT_STREQ(g->comments[0].value, "ann");
    EXPECT_STREQ(g->comments[1].value, "Thu Jan 01 00:00:00 1970");
    EXPECT_STREQ(g->comments[2].value, "ann");
    EXPECT_NE(g->comments[0].value, g->comments[2].value);  // each string its own copy
    EXPECT_EQ(KvOwnerOfThisMemory(g->comments[3].value), task);

    // Taken after the first commentInit, so the second must release as many blocks as it
    // allocates. Counting blocks keeps the differing string lengths out of it.
    size_t before = kvs::blockCount(task);
    kvs::setProfile(5205, "");
    kvs::setUserName("");
    commentInit(g);  // again: the old strings are released, not lost
    EXPECT_EQ(kvs::blockCount(task), before);
    EXPECT_STREQ(g->comments[0].value, "???");
    EXPECT_STREQ(g->comments[2].value, "???");
}

TEST_F(Context, AccessFromTheFileCreationMask) {
    GFX* g = make();
    // The mask names the permissions taken away. 027 takes write from the group, leaving read (1),
    // and everything from others (0); a mask of 0 leaves write (2).
    struct {
        mode_t mask;
        int group, other;
    } cases[] = {{022, 1, 1}, {0, 2, 2}, {077, 0, 0}, {027, 1, 0}};
    // umask can only be read by setting it, hence the call with 0. The mask belongs to the whole
    // process and is restored after the loop, which uses EXPECT so that the restore is reached.
    mode_t saved = umask(0);
    for (auto& c : cases) {
        SCOPED_TRACE(c.mask);
        umask(c.mask);
        GESetAccess(g);
        EXPECT_EQ(g->docInfo.groupAccess, c.group);
        EXPECT_EQ(g->docInfo.otherAccess, c.other);
        EXPECT_EQ(umask(c.mask), c.mask);  // the mask is left as it was
    }
    umask(saved);
}

TEST_F(Context, AccessFromAFilesModeBits) {
    DocInfo doc{};
    // Starting from 2 shows that the zeros below were written by the call.
    doc.groupAccess = doc.otherAccess = 2;
    GEGetAccess(&doc, "/nonexistent/kv-no-such-file");
    EXPECT_EQ(doc.groupAccess, 0);
    EXPECT_EQ(doc.otherAccess, 0);
    // A writable array, as mkstemp replaces the X characters in place.
    char path[] = "/tmp/kvaccessXXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    // chmod sets the bits exactly, whatever the creation mask.
    chmod(path, 0640);
    GEGetAccess(&doc, path);
    EXPECT_EQ(doc.groupAccess, 1);
    EXPECT_EQ(doc.otherAccess, 0);
    // Others have write without read here, and that alone gives 2.
    chmod(path, 0662);
    GEGetAccess(&doc, path);
    EXPECT_EQ(doc.groupAccess, 2);
    EXPECT_EQ(doc.otherAccess, 2);
    std::remove(path);
    EXPECT_EQ(GEGetAccess(&doc, nullptr), &doc);
    EXPECT_EQ(doc.groupAccess, 0);
}

TEST_F(Context, ReInitGeEmptiesTheDocument) {
    GFX* g = make();
    initGE(g, 1);
    EXPECT_EQ(reInitGe(g), 0);
    EXPECT_EQ(g->pageCount, 1);
    EXPECT_EQ(g->curPage, 0);
    // The test does not call commentInit itself, so the comments must come from the calls above.
    EXPECT_EQ(g->ncomments, 4);
}

}  // namespace
