#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include "commands/commands.h"
#include "commands/undo.h"
#include "core/cleardoc.h"
#include "core/context.h"
#include "core/docopen.h"
#include "core/docs_testing.h"
#include "core/everykind_testing.h"
#include "core/memory.h"
#include "core/textedit.h"
#include "kv/converter.h"
#include "kv/files.h"
#include "kv/texts.h"
#include "kvs_files.h"
#include "kvs_filing.h"
#include "kvs_toolkit.h"
#include "msgids.h"
#include "pages/pages.h"
#include "pages/textediting.h"
#include "pages/textthings.h"
#include "render/render.h"

namespace {

const char* const kDoc = "*START GRAPHICS VERSION=210\npage\nrect 1 1000 1000 3000 2000\n*END GRAPHICS\n";

struct Filing : DocFixture {
    std::string path;
    void SetUp() override {
        DocFixture::SetUp();
        path = file("doc.vg", kDoc);
    }
    void open(uint32_t flags = 0) {
        setPath(path, flags);
        ASSERT_EQ(GEOpenDoc(g, &g->docInfo, 0), 0);
    }
    int rects() { return topCount(); }
    void pendingUndo() {
        setUndo(g, UNDO_APPEND, 1);
        incrementUndoCounter(g);
    }
};

TEST_F(Filing, PreviewNames) {
    struct {
        const char* path;
        int type;
        const char* base;
    } cases[] = {{"/d/a.vg", 11, "a"}, {"a.vg", 11, "a"},       {".vg", 11, ".vg"},
                 {"/d/b.im", 4, "b"},  {"/d/b.im", 11, "b.im"}, {"plain", 11, "plain"}};
    for (auto& c : cases) {
        std::snprintf(g->docInfo.path, sizeof g->docInfo.path, "%s", c.path);
        g->docInfo.fileType = c.type;
        geCheckPixmapcache(g);
        EXPECT_EQ(kvs::pixCacheUpdates().back(), c.base) << c.path;
    }
}

TEST_F(Filing, TitleIconAndRevisionComments) {
    openWindow();
    std::snprintf(g->docInfo.path, sizeof g->docInfo.path, "nodir.vg");
    g->docInfo.flags = DI_READONLY;
    grUpdateTitle(g);
    char marker[1026];
    EXPECT_EQ(kvs::titles().back().title, std::string(StrGet(GE_MSG_READ_ONLY_MARKER, marker)) + "nodir.vg");
    EXPECT_EQ(kvs::titles().back().iconName, "nodir.vg");
    std::snprintf(g->docInfo.name, sizeof g->docInfo.name, "Named");
    g->docInfo.flags = DI_NAMED;
    grUpdateTitle(g);
    EXPECT_EQ(kvs::titles().back().title, "Named");
    EXPECT_EQ(kvs::titles().back().iconName, "Named");

    gfree(g, g->comments);  // the context's own comments are left to the task's memory
    g->comments = static_cast<StrPair*>(gloc(g, 2 * sizeof(StrPair)));
    g->comments[0] = StrPair{geDupStr(g, "Revisor"), geDupStr(g, "someone")};
    g->comments[1] = StrPair{geDupStr(g, "Other"), geDupStr(g, "kept")};
    g->ncomments = 2;
    kvs::setUserName("");
    geUpdateComments(g);
    EXPECT_STREQ(g->comments[0].value, "???");
    EXPECT_STREQ(g->comments[1].value, "kept");
    kvs::setDefaultRevision(321);
    DocInfo d{};
    geUpdateVersion(g, &d);
    EXPECT_EQ(d.revision, 321);
}

TEST_F(Filing, AReadOnlyDocumentTheLockFindsWritableLosesReadOnlyBeforeTheWrite) {
    openWindow();
    setPath(path, DI_READONLY | DI_MODIFIED);
    kvs::setLockGrantsWrite(true);
    pendingUndo();
    ASSERT_EQ(noExitSave(g, 1), 0);
    EXPECT_FALSE(g->docInfo.flags & DI_READONLY);
    EXPECT_EQ(kvs::titles().back().title, path);
    EXPECT_EQ(kvs::lockOwner(path), task);
    EXPECT_EQ(g->docInfo.flags & (DI_MODIFIED | DI_CONVERTER | DI_EXISTS), DI_CONVERTER | DI_EXISTS);
    EXPECT_EQ(kvs::pixCacheUpdates().back(), "doc");
    EXPECT_EQ(g->undoKind, 0);
    EXPECT_EQ(g->undoCount, 0);
}

TEST_F(Filing, AutosaveWritesTheBackupUnlockedAndKeepsModified) {
    open();
    g->docInfo.flags |= DI_MODIFIED;
    DocInfo b{};
    std::snprintf(b.path, sizeof b.path, "%s/backup.vg", dir.c_str());
    ASSERT_EQ(gr_save_doc(g, &b, 1, 1), 0);
    EXPECT_TRUE(std::filesystem::exists(b.path));
    EXPECT_EQ(kvs::lockOwner(b.path), 0);
    EXPECT_TRUE(g->docInfo.flags & DI_MODIFIED);
    EXPECT_TRUE(kvs::pixCacheUpdates().empty());
}

TEST_F(Filing, AFailedSaveKeepsTheUndoAndTheModifiedState) {
    open();
    g->docInfo.flags |= DI_MODIFIED;
    pendingUndo();
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);  // nothing can be written there
    EXPECT_EQ(noExitSave(g, 1), KV_CVT_WRITE);
    EXPECT_EQ(g->undoKind, UNDO_APPEND);
    EXPECT_EQ(g->undoCount, 1);
    EXPECT_TRUE(g->docInfo.flags & DI_MODIFIED);
}

// A save writes a temporary file beside the document and renames it over the old one: a write
// error half way (the file size limit, as a full disk would give) leaves the old file and no
// temporary one; the save that then works replaces the file.
TEST_F(Filing, ASaveThatFailsToWriteLeavesTheOldFile) {
    open();
    thing* r = makeThing(g, RECT, &g->newAttr);
    ASSERT_NE(r, nullptr);
    tAddToPaintList(g, r, -1, 0);
    g->docInfo.flags |= DI_MODIFIED;
    auto listing = [&] {
        std::string names;
        for (auto& e : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
            names += e.path().filename().string() + " ";
        return names;
    };
    const std::string before = listing();
    struct rlimit was;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
    struct rlimit small = was;
    small.rlim_cur = 40;
    signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int rc = noExitSave(g, 1);
    setrlimit(RLIMIT_FSIZE, &was);
    signal(SIGXFSZ, SIG_DFL);
    EXPECT_EQ(rc, KV_CVT_WRITE);
    EXPECT_EQ(kvs::converterError(), "cannot write " + path + ": File too large");
    EXPECT_EQ(read(path), kDoc);
    EXPECT_EQ(listing(), before);
    EXPECT_TRUE(g->docInfo.flags & DI_MODIFIED);
    ASSERT_EQ(noExitSave(g, 1), 0);
    EXPECT_EQ(kvs::converterError(), "");
    EXPECT_NE(read(path), kDoc);
    EXPECT_EQ(listing(), before);
}

TEST_F(Filing, DeleteIsRefusedForTheDocumentOfApplication105) {
    open(DI_CHILD_L);
    const PID host = 5;  // the stand-in's application ids are 100 + the task
    kvs::setHostTask(task, host);
    EXPECT_EQ(deleteDoc(g), GE_MSG_OTHER_APPLICATION_DOC);
    EXPECT_FALSE(g->modeFlags & (MF_QUIT | MF_DELETE_AT_EXIT));
    kvs::setHostTask(task, 6);
    EXPECT_EQ(deleteDoc(g), 0);
    EXPECT_EQ(g->modeFlags & (MF_QUIT | MF_DELETE_AT_EXIT), MF_QUIT | MF_DELETE_AT_EXIT);
    EXPECT_EQ(kvs::lockOwner(path), 0);
}

// Without the -L mark the document is the editor's own, whichever application hosts it.
TEST_F(Filing, ADocumentNotOpenedWithLDeletesUnderApplication105) {
    open();
    kvs::setHostTask(task, 5);
    EXPECT_EQ(deleteDoc(g), 0);
    EXPECT_EQ(g->modeFlags & (MF_QUIT | MF_DELETE_AT_EXIT), MF_QUIT | MF_DELETE_AT_EXIT);
}

// With autosave on, a save leaves no autosave due until the next change.
TEST_F(Filing, ASaveLeavesNoAutosaveDue) {
    open();
    g->optionFlags |= OF_AUTOSAVE;
    gr_set_doc_modify_flag(g);
    ASSERT_TRUE(g->stateFlags & SF_MODIFIED_SINCE_AUTOSAVE);
    ASSERT_EQ(noExitSave(g, 1), 0);
    EXPECT_FALSE(g->stateFlags & SF_MODIFIED_SINCE_AUTOSAVE);
    gr_set_doc_modify_flag(g);
    EXPECT_TRUE(g->stateFlags & SF_MODIFIED_SINCE_AUTOSAVE);
}

TEST_F(Filing, RevertClearsUndoAndModifiedAndKeepsTheRulers) {
    open();
    g->modeFlags |= MF_RULERS;
    g->docInfo.flags |= DI_MODIFIED | DI_CONVERTER | DI_IMPORT;
    g->optionFlags |= OF_AUTOSAVE;
    pendingUndo();
    ASSERT_EQ(noExitNoSave(g), 0);
    EXPECT_EQ(g->undoKind, 0);
    EXPECT_EQ(g->docInfo.flags & (DI_MODIFIED | DI_CONVERTER | DI_IMPORT), 0u);
    EXPECT_TRUE(g->modeFlags & MF_RULERS);
    EXPECT_FALSE(g->modeFlags & MF_QUIT);
    EXPECT_EQ(rects(), 1);
    EXPECT_EQ(kvs::parasiteKills().size(), 1u);
}

// The document is read before anything is given up: a revert that cannot read it changes
// nothing, the backup included, and the editor goes on.
TEST_F(Filing, AFailedRevertLeavesDocumentBackupAndEditorAsTheyWere) {
    open();
    g->optionFlags |= OF_AUTOSAVE;
    char backup[KV_PATH_SIZE];
    ASSERT_EQ(KvMakeBackupFile(path.c_str(), backup), 0);
    std::ofstream(backup) << kDoc;
    pendingUndo();
    std::ofstream(path) << "*START GRAPHICS VERSION=210\nrect 1 2\n*END GRAPHICS\n";
    EXPECT_EQ(noExitNoSave(g), KV_CVT_BAD_TEXT);
    EXPECT_EQ(rects(), 1);
    EXPECT_EQ(g->undoKind, UNDO_APPEND);
    EXPECT_TRUE(std::filesystem::exists(backup));
    EXPECT_FALSE(g->modeFlags & MF_QUIT);
    EXPECT_EQ(kvs::lockOwner(path), task);
}

TEST_F(Filing, RenameChecksThePathAndTakesItsAccess) {
    open();
    const DocInfo before = g->docInfo;
    const std::string tooLong(DOC_NAME_SIZE, 'x');  // fits the host's buffer, not the field
    EXPECT_EQ(grRenameGraphic(g, tooLong.c_str(), 1, 0), KV_INVALID_PATH);
    EXPECT_EQ(grRenameGraphic(g, "", 1, 0), KV_INVALID_PATH);
    EXPECT_EQ(std::memcmp(&before, &g->docInfo, sizeof before), 0);
    const std::string other = dir + "/new.vg";
    ASSERT_EQ(grRenameGraphic(g, other.c_str(), 0, 0), 0);
    EXPECT_STREQ(g->docInfo.path, other.c_str());
    EXPECT_FALSE(g->docInfo.flags & DI_EXISTS);
    ASSERT_EQ(grRenameGraphic(g, path.c_str(), 0, 0), 0);
    EXPECT_TRUE(g->docInfo.flags & DI_EXISTS);
}

// A presentation saved while a placeholder's text is edited: the edit ends for the write and
// starts again on the same content with the same selection, the placeholder marked.
TEST_F(Filing, APresentationSaveDuringPlaceholderTextEditingResumesIt) {
    open();
    g->docKind = DOC_PRESENTATION;
    g->viewMode = VIEW_SLIDES;
    ASSERT_EQ(grCreateTemplate(g), 0);
    thing* box = makeThing(g, TEXTBOX, &g->newAttr);
    auto* bd = static_cast<TextBoxData*>(box->data);
    bd->nitems = 1;
    bd->items = static_cast<thing**>(gloc(g, sizeof(thing*)));
    bd->items[0] = makeThing(g, TEXT, &g->newAttr);
    auto* td = static_cast<TextData*>(bd->items[0]->data);
    const char16_t text[] = u"Agenda";
    td->len = 6;
    td->chars = static_cast<uint16_t*>(gloc(g, sizeof(uint16_t) * 7));
    for (int i = 0; i <= 6; ++i) td->chars[i] = text[i];
    box->box = GRect{1000, 1000, 1000, 1000};
    box->flags |= TEMPLATETEXT;
    thing* ph = makeThing(g, PLACEHOLDER, &g->newAttr);
    auto* pd = static_cast<PlaceholderData*>(ph->data);
    pd->kind = 2;
    pd->content = box;
    ph->box = GRect{500, 500, 6000, 4000};
    tAddToPaintList(g, ph, -1, 0);
    ASSERT_EQ(textEditThing(g, box, 2, 5, 0), box);
    ASSERT_EQ(geGetActiveText(g), box);
    g->docInfo.flags |= DI_MODIFIED;
    pendingUndo();

    // A save that fails resumes the edit too, and leaves the step the user can undo.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    EXPECT_EQ(noExitSave(g, 1), KV_CVT_WRITE);
    EXPECT_EQ(geGetActiveText(g), box);
    EXPECT_EQ(g->undoKind, UNDO_APPEND);
    EXPECT_TRUE(g->docInfo.flags & DI_MODIFIED);
    std::filesystem::remove(path);

    ASSERT_EQ(noExitSave(g, 1), 0);
    EXPECT_NE(read(path).find("chars 6 65 103 101 110 100 97"), std::string::npos) << read(path);
    EXPECT_EQ(geGetActiveText(g), box);
    EXPECT_EQ(g->textSel[0], 2);
    EXPECT_EQ(g->textSel[1], 5);
    EXPECT_TRUE(ph->flags & MARKED);
    EXPECT_FALSE(box->flags & MARKED);
    EXPECT_EQ(g->markCount, 1);
    // Saved: nothing to undo and not modified, while the edit goes on.
    EXPECT_EQ(g->undoKind, UNDO_NOTHING);
    EXPECT_EQ(g->docInfo.flags & (DI_MODIFIED | DI_CONVERTER), DI_CONVERTER);
}

// Saved by the save command, closed and opened again by another editor, a document with every
// kind of thing is the same document.
struct FilingRoundTrip : EveryKindDoc {};

TEST_F(FilingRoundTrip, SaveCloseAndReopenGiveTheSameDocument) {
    const std::string path = dir + "/every.gtx";
    setPath(path);
    ASSERT_EQ(GEOpenDoc(g, &g->docInfo, 0), 0);
    build();
    g->docInfo.flags |= DI_MODIFIED;
    const std::string before = save();

    ASSERT_EQ(noExitSave(g, 1), 0);
    EXPECT_EQ(kvs::lockOwner(path), task);
    ASSERT_EQ(exitSave(g), 0);
    EXPECT_TRUE(g->modeFlags & MF_QUIT);
    EXPECT_EQ(kvs::lockOwner(path), 0);

    g = grMainInit(task, 0, 2);  // another editor of the same task
    ASSERT_NE(g, nullptr);
    setPath(path);
    ASSERT_EQ(GEOpenDoc(g, &g->docInfo, 0), 0);
    EXPECT_EQ(save(), before);
    EXPECT_EQ(topCount(), 12);
    EXPECT_EQ(kvs::lockOwner(path), task);
}

// A document's things take the line words the form documents, not those of the context's system
// set, which the page border, margins and print grid are drawn with (a width of 27 while they
// draw) and which a context not yet given a document holds empty: a document read or saved after
// drawing, or while the set is changed, is the one read or saved before.
TEST_F(Filing, TheSystemSetChangesNoReadOrSave) {
    path = file("aids.vg",
                "*START GRAPHICS VERSION=210\npage\nrect 1 60000 59000 61000 59500\nline 2 60000 59000 60900 "
                "59900\nfill 300 4 0\nellipse 3 60000 59000 60500 59500\n*END GRAPHICS\n");
    auto reopen = [this] {
        clearGE(g);
        open();
        return kvs::describeAttributes(g) + convertedText(g);
    };
    open();
    const std::string before = reopen();
    EXPECT_EQ(top(0)->attr.lineWeight, 1);
    EXPECT_EQ(top(0)->attr.lineFillIndex, 1000);
    g->modeFlags |= MF_GRID | MF_PAGE_GRID | MF_GUIDES;
    g->gridMils = 500;
    const GRect all{-32000, -32000, 32000, 32000};
    drawBackground(g, &all);
    drawForeground(g, &all);
    EXPECT_EQ(reopen(), before);
    g->sysAttr.drawFunction = 15, g->sysAttr.lineStyle = 1, g->sysAttr.lineWeight = 27;
    EXPECT_EQ(reopen(), before);
}

}  // namespace
