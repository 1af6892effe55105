#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#include "builtins/builtins.h"
#include "builtins/handlers.h"
#include "builtins/handlers_testing.h"
#include "core/options.h"
#include "core/printset.h"
#include "core/toolcodes.h"
#include "kv/data.h"
#include "kv/files.h"
#include "kvs_files.h"
#include "msgids.h"

namespace {

namespace fs = std::filesystem;

class DocBuiltins : public FolderDoc {
protected:
    DocBuiltins() : FolderDoc("doc") {}
    std::string file(const char* name, bool make) {
        return make ? fileWith(name, "x\n") : (dir / name).string();
    }
    void setPath(const std::string& p) {
        std::snprintf(gfx->docInfo.path, sizeof gfx->docInfo.path, "%s", p.c_str());
    }
    // [path, retitle, type, group, other, read-only, name]; an empty optional slot stays missing.
    static DataPtr rename(const std::string& path, std::initializer_list<std::pair<long, long>> ints,
                          const char* name = nullptr) {
        DataPtr a = KvMakeArray(0);
        a = KvAddStrToArray(a, 0, path.c_str());
        for (auto [i, v] : ints) a = KvAddIntToArray(a, i, v);
        if (name) a = KvAddStrToArray(a, 6, name);
        return a;
    }
};

TEST_F(DocBuiltins, RenameTakesAccessTypeAndNameAndLocksOnlyAFileThatExists) {
    const std::string there = file("there.gr", true), absent = file("absent.gr", false);
    // A name makes the document read-only whatever element 5 asks; no file, no lock.
    EXPECT_EQ(run(grRename, rename(absent, {{1, 0}, {5, 0}}, "Report")), "");
    EXPECT_STREQ(gfx->docInfo.path, absent.c_str());
    EXPECT_STREQ(gfx->docInfo.name, "Report");
    EXPECT_TRUE(gfx->docInfo.flags & DI_READONLY);
    EXPECT_TRUE(gfx->docInfo.flags & DI_NAMED);
    EXPECT_FALSE(gfx->docInfo.flags & (DI_EXISTS | DI_LOCKED));
    EXPECT_EQ(kvs::lockOwner(absent), 0);

    // Group access below the other access is raised to it; each change marks the document.
    gfx->docInfo.flags &= ~DI_MODIFIED;
    EXPECT_EQ(run(grRename, rename(there, {{1, 0}, {2, 15}, {3, 1}, {4, 2}})), "");
    EXPECT_EQ(gfx->docInfo.groupAccess, 2);
    EXPECT_EQ(gfx->docInfo.otherAccess, 2);
    EXPECT_EQ(gfx->docInfo.fileType, 15);
    EXPECT_TRUE(gfx->docInfo.flags & DI_MODIFIED);
    EXPECT_FALSE(gfx->docInfo.flags & DI_READONLY);
    EXPECT_TRUE(gfx->docInfo.flags & (DI_EXISTS | DI_LOCKED));
    EXPECT_EQ(kvs::lockOwner(there), gfx->pid);
    EXPECT_EQ(kvs::lastLockAsk(), 1);  // no access given: a file in use may open read-only
    run(grGetDocInfo);
    EXPECT_EQ(KvIntFromArray(result, 3), 15);

    // Renaming away releases the old lock.
    EXPECT_EQ(run(grRename, rename(absent, {{1, 0}, {2, 11}})), "");
    EXPECT_EQ(kvs::lockOwner(there), 0);
    // Access given: the lock takes it as asked.
    EXPECT_EQ(run(grRename, rename(there, {{1, 0}, {5, 0}})), "");
    EXPECT_EQ(kvs::lockOwner(there), gfx->pid);
    EXPECT_EQ(kvs::lastLockAsk(), 0);
}

TEST_F(DocBuiltins, ARefusedRenameRestoresTheDescription) {
    const std::string old = file("old.gr", true);
    setPath(old);
    gfx->docInfo.groupAccess = 1;
    const std::string longPath = "/" + std::string(1100, 'a');
    struct Case {
        DataPtr arg;
        std::string error;
    } cases[] = {
        {rename(longPath, {{3, 2}}), "The path or name is too long."},
        {rename(old, {{3, 2}}, std::string(1025, 'n').c_str()), "The path or name is too long."},
        // The converter's check of the path itself, with the old path as prefix.
        {rename("", {{3, 2}}), old + ":" + catalogue(KV_INVALID_PATH)},
    };
    for (Case& c : cases) {
        EXPECT_EQ(run(grRename, c.arg), c.error);
        EXPECT_STREQ(gfx->docInfo.path, old.c_str());
        EXPECT_STREQ(gfx->docInfo.name, "");
        EXPECT_EQ(gfx->docInfo.groupAccess, 1);
        EXPECT_FALSE(gfx->docInfo.flags & (DI_READONLY | DI_NAMED));
    }
    // A lock the host refuses names the new path and leaves the old description.
    const std::string other = file("other.gr", true);
    kvs::setLockError(GE_MSG_FILE_ERRNO + EACCES);
    EXPECT_EQ(run(grRename, rename(other, {})), other + ":" + catalogue(GE_MSG_FILE_ERRNO + EACCES));
    kvs::setLockError(0);
    EXPECT_STREQ(gfx->docInfo.path, old.c_str());
}

TEST_F(DocBuiltins, DocInfoReadsTheTypeFromTheMirrorBits) {
    const std::string absent = file("x.gr", false), there = file("there.gr", true);
    // The type goes in through the rename, which sets the mirror bits the info reads back.
    for (int type : {1, 16, 15, 11}) {
        ASSERT_EQ(run(grRename, rename(absent, {{1, 0}, {2, type}})), "") << type;
        run(grGetDocInfo);
        ASSERT_EQ(KvArraySize(result), 9);
        EXPECT_STREQ(KvStrPtrFromArray(result, 0), absent.c_str());
        EXPECT_EQ(KvIntFromArray(result, 2), 0);  // no file there
        EXPECT_EQ(KvIntFromArray(result, 3), type);
        EXPECT_EQ(KvIntFromArray(result, 6), -1);  // writable
        EXPECT_EQ(KvIntFromArray(result, 8), 0);
    }
    ASSERT_EQ(run(grRename, rename(there, {{1, 0}})), "");
    run(grGetDocInfo);
    EXPECT_EQ(KvIntFromArray(result, 2), -1);  // the file exists
    run(grNextPasteisImport);
    ASSERT_EQ(run(grRename, rename(absent, {{1, 0}, {5, 1}})), "");
    run(grGetDocInfo);
    EXPECT_EQ(KvIntFromArray(result, 2), 0);
    EXPECT_EQ(KvIntFromArray(result, 6), 0);
    EXPECT_EQ(KvIntFromArray(result, 8), -1);
    run(grDocStr);
    EXPECT_STREQ(KvStrPtrFromArray(result, 0), absent.c_str());
    // A child edit started with -L reports its file as there, as one that exists.
    char prog[] = "gr", opt[] = "-L";
    char* argv[] = {prog, opt};
    grParseArgs(gfx, 2, argv);
    run(grGetDocInfo);
    EXPECT_EQ(KvIntFromArray(result, 2), -1);
}

TEST_F(DocBuiltins, ModifiedBitIsSetClearedAndRead) {
    EXPECT_EQ(run(grHitModify, ints({0})), "");
    run(grGetModified);
    EXPECT_EQ(ints(), std::vector<long>{0});
    run(grHitModify);
    run(grGetModified);
    EXPECT_EQ(ints(), std::vector<long>{-1});
}

// The text multiplies by 1000 and truncates, which turns "1.001" into 1000 (the double is just
// below 1001): a plainly wrong size. The thousandths are taken as the text gives them.
TEST_F(DocBuiltins, PageSetupTakesThousandthsAsTheTextGivesThem) {
    PrintInfo* p = grGetPrint(gfx);
    struct Case {
        const char* text;
        int32_t stored;
    } cases[] = {{"8.5", 8500}, {"8.5009", 8500}, {"1.001", 1001},
                 {"0.29", 290}, {"11", 11000},    {"1e20", 11000}};
    for (const Case& c : cases) {
        p->paperHeight = 11000;
        run(grPutSetup, strs({c.text, "8.5"}));
        EXPECT_EQ(p->paperHeight, c.stored) << c.text;
        EXPECT_EQ(p->paperWidth, 8500);
    }
    gfx->docInfo.flags &= ~DI_MODIFIED;
    p->paperWidth = 8267;
    run(grPutSetup, [] {
        DataPtr a = KvMakeArray(0);
        a = KvAddIntToArray(a, 2, 1);
        return a;
    }());
    EXPECT_EQ(p->paperWidth, 8267);  // missing elements stay
    EXPECT_TRUE(p->printFlags & PF_LANDSCAPE);
    EXPECT_TRUE(gfx->docInfo.flags & DI_MODIFIED);
    run(grGetSetUp);
    ASSERT_EQ(KvArraySize(result), 3);
    EXPECT_STREQ(KvStrPtrFromArray(result, 0), "11.000");
    EXPECT_STREQ(KvStrPtrFromArray(result, 1), "8.267");
    EXPECT_EQ(KvIntFromArray(result, 2), -1);
    // Only bit 0 of element 2 sets the flag: 2 clears it.
    run(grPutSetup, [] {
        DataPtr a = KvMakeArray(0);
        a = KvAddIntToArray(a, 2, 2);
        return a;
    }());
    EXPECT_FALSE(p->printFlags & PF_LANDSCAPE);
}

TEST_F(DocBuiltins, SavingACopyLeavesTheDescriptionAndUnlocks) {
    const std::string own = file("own.gr", false), copy = file("copy.gr", false);
    setPath(own);
    gfx->docInfo.flags |= DI_MODIFIED;
    EXPECT_EQ(run(grWriteLocal), ":" + catalogue(GE_MSG_NO_FILE_NAME));
    EXPECT_EQ(run(grWriteLocal, strs({copy.c_str()})), "");
    EXPECT_TRUE(fs::exists(copy));
    EXPECT_FALSE(fs::exists(own));
    EXPECT_STREQ(gfx->docInfo.path, own.c_str());
    EXPECT_STREQ(gfx->docInfo.name, "");
    EXPECT_TRUE(gfx->docInfo.flags & DI_MODIFIED);
    EXPECT_EQ(kvs::lockOwner(copy), 0);
    EXPECT_EQ(kvs::lastLockAsk(), 0);
    const std::string nowhere = (dir / "no" / "such.gr").string();
    EXPECT_EQ(run(grWriteLocal, strs({nowhere.c_str()})).rfind(nowhere + ":", 0), 0u);
    // The document's own save writes its path as a graphics file.
    EXPECT_EQ(run(grWriteTheFile), "");
    EXPECT_TRUE(fs::exists(own));
    EXPECT_EQ(gfx->docInfo.fileType, 11);
}

TEST_F(DocBuiltins, EndingEditsWithoutAnEditChangesNothing) {
    gfx->tool = TOOL_RECTANGLE;
    const uint32_t mode = gfx->modeFlags;
    EXPECT_EQ(run(grEndEdits), "");
    EXPECT_EQ(gfx->tool, TOOL_RECTANGLE);
    EXPECT_EQ(gfx->modeFlags, mode);
    // A shape edit ends with the pointer tool.
    gfx->modeFlags |= MF_SHAPE_EDIT;
    EXPECT_EQ(run(grEndEdits, ints({1})), "");
    EXPECT_EQ(gfx->tool, TOOL_SELECTION);
    EXPECT_FALSE(gfx->modeFlags & MF_SHAPE_EDIT);
    EXPECT_FALSE(gfx->modeFlags & MF_QUIT);
}

}  // namespace
