/*
 * Checks that core copes when no other floor has filled geDocumentRows. The fixture swaps the
 * global table for an empty one before it makes the context and puts the saved rows back
 * afterwards, so other tests are not affected. One test then sets up new documents, the other
 * drives a timed autosave into the empty save row.
 */
#include "core/documentrows.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "core/autosave.h"
#include "core/context.h"
#include "core/task_testing.h"
#include "kv/files.h"
#include "kvs_clock.h"
#include "kvs_files.h"
#include "kvs_messages.h"
#include "msgids.h"

namespace {

// Core as a program without the pages floor and the save command sees it: every row empty.
struct NoDocumentRows : TaskFixture {
    GeDocumentRows saved{};
    void SetUp() override {
        TaskFixture::SetUp();
        saved = geDocumentRows;
        geDocumentRows = GeDocumentRows{};
        makeContext();
    }
    void TearDown() override {
        geDocumentRows = saved;
        TaskFixture::TearDown();
    }
};

// Covers both entry points, initGE and reInitGe: a missing row leaves counts at 0 and pointers
// null, and reInitGe still reports success.
TEST_F(NoDocumentRows, ANewDocumentHasNoPageAndAPresentationNoMasters) {
    initGE(g, 1);
    EXPECT_EQ(g->pageCount, 0);
    EXPECT_EQ(g->pages, nullptr);
    EXPECT_EQ(g->rootGroup, nullptr);
    g->docKind = DOC_PRESENTATION;
    EXPECT_EQ(reInitGe(g), 0);
    EXPECT_EQ(g->pageCount, 0);
    EXPECT_EQ(g->tmpl, nullptr);
}

TEST_F(NoDocumentRows, AnAutosaveHasNothingToWriteWithAndSaysSo) {
    openWindow();  // the status line
    std::snprintf(g->docInfo.path, sizeof g->docInfo.path, "%s", "/tmp/kvnorows.gtx");
    g->autosaveSecs = 60;
    g->optionFlags |= OF_AUTOSAVE;
    g->event.flags = (g->event.flags & ~GEV_MOUSE_STATE) | MOUSE_NONE;
    g->stateFlags |= SF_MODIFIED_SINCE_AUTOSAVE;
    kvs::setClock(1000000);
    ge_start_autosave_timer(g);
    kvs::setCatalogueText(GE_MSG_FILE_ERRNO + ENOSYS, "Function not implemented");
    // With an interval of 60 seconds, 61 seconds after the timer started the autosave is due.
    kvs::setClock(1000000 + 61);
    ASSERT_EQ(ge_autosave(g), 1);
    char backup[KV_PATH_SIZE];
    ASSERT_EQ(KvMakeBackupFile(g->docInfo.path, backup), 0);
    bool shown = false;
    // The expected text carries the backup's path, not the document's, followed by the catalogue
    // text for ENOSYS.
    for (const auto& c : kvs::callsOf<kvs::KvDirectInfoMessageCall>())
        if (c.text == "!Error: AutoSave failed:" + std::string(backup) + ":Function not implemented") shown = true;
    EXPECT_TRUE(shown);
    // As after any failed write: autosave stays on and tries again at the next time-out.
    EXPECT_TRUE(g->optionFlags & OF_AUTOSAVE);
    EXPECT_TRUE(g->stateFlags & SF_MODIFIED_SINCE_AUTOSAVE);
    EXPECT_FALSE(g->stateFlags & SF_AUTOSAVED);
    EXPECT_EQ(kvs::lockOwner(backup), 0);
}

}  // namespace
