/*
 * Opens documents of several forms with GEOpenDoc and checks the return code together with what
 * the open leaves behind: pages, lock, flags, temporary copies, open containers and blocks. A test
 * writes its input with file() or container(), names it with setPath and opens it into the
 * fixture's context g. A test that opens a second document after a successful load first releases
 * the lock, calls clearGE and zeroes the flags, so that nothing of the first open reaches the
 * second.
 */
#include "core/docopen.h"

#include <cerrno>

#include "core/cleardoc.h"
#include "core/docs_testing.h"
#include "core/filelock.h"
#include "core/memory.h"
#include "core/printset.h"
#include "kv/converter.h"
#include "kv/files.h"
#include "msgids.h"

namespace {
// The second number of a group line counts its children, so the line and the poly belong to the
// group and the first page has two top things, not four. The second page has one.
const char* const kBody =
    "page\n"
    "rect 1 1000 1000 3000 2000\n"
    "group 2 2\n"
    "line 3 0 0 500 500\n"
    "poly 4 3 0 0 100 200 300 0\n"
    "page\n"
    "ellipse 5 4000 1000 6000 2500\n";
std::string textDoc(int version = 210, const char* type = "GRAPHICS") {
    return std::string("*START ") + type + " VERSION=" + std::to_string(version) + "\n" + kBody +
           "*END GRAPHICS\n";
}
}  // namespace

using OpenTest = DocFixture;

TEST_F(OpenTest, MissingFileReadOnlyIs10254AndWithoutAnEmptyDocument) {
    setPath(dir + "/none.gtx", DI_READONLY);
    EXPECT_EQ(GEOpenDoc(g, &g->docInfo, 0), GE_MSG_NO_FILE_READ_ONLY);
    EXPECT_EQ(g->pageCount, 0);
    setPath(dir + "/none.gtx");
    EXPECT_EQ(GEOpenDoc(g, &g->docInfo, 0), 0);
    // A writable open of a missing path succeeds with one empty page. Nothing is on disk yet, so
    // DI_EXISTS stays clear and no lock is held.
    EXPECT_EQ(g->pageCount, 1);
    EXPECT_EQ(topCount(), 0);
    EXPECT_FALSE(g->docInfo.flags & DI_EXISTS);
    EXPECT_EQ(kvs::lockOwner(dir + "/none.gtx"), 0);
}

TEST_F(OpenTest, CreateOnAnExistingFileIs10269AndUnlocked) {
    std::string p = file("a.gtx", textDoc());
    setPath(p, DI_CREATE);
    EXPECT_EQ(GEOpenDoc(g, &g->docInfo, 0), GE_MSG_NEW_FILE_EXISTS);
    // The failed open still updates the flags to match what it found: the create request is
    // dropped and the file is known to exist.
    EXPECT_FALSE(g->docInfo.flags & DI_CREATE);
    EXPECT_TRUE(g->docInfo.flags & DI_EXISTS);
    EXPECT_EQ(kvs::lockOwner(p), 0);
    EXPECT_EQ(g->pageCount, 0);  // the context is left as it was
}

TEST_F(OpenTest, FailuresAfterTheLockUnlock) {
    struct Case {
        const char* name;
        std::string text;
        int code;
    } cases[] = {
        {"empty", "", GE_MSG_EMPTY_FILE},
        {"chart", textDoc(210, "CHART"), GE_MSG_NOT_GRAPHICS},
        {"nohdr", "*this is no header\n", GE_MSG_NOT_GRAPHICS},
        // A text document gives the converter's own code.
        {"bad", "*START GRAPHICS VERSION=210\nrect 1 2\n*END GRAPHICS\n", KV_CVT_BAD_TEXT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string p = file(c.name, c.text);
        setPath(p);
        // Opens of earlier cases leave notices too; without this the count of two below would not
        // belong to this open alone.
        kvs::clearFileNotices();
        EXPECT_EQ(GEOpenDoc(g, &g->docInfo, 0), c.code);
        EXPECT_EQ(kvs::lockOwner(p), 0);
        // The flag has to fall together with the lock itself, or a later unlock would act on a
        // hold that is gone.
        EXPECT_FALSE(g->docInfo.flags & DI_LOCKED);
        ASSERT_EQ(kvs::fileNotices().size(), 2u);
        EXPECT_EQ(kvs::fileNotices()[0].kind, 18);
        EXPECT_EQ(kvs::fileNotices()[1].kind, 6);
        clearGE(g);
    }
}

TEST_F(OpenTest, AnOpenErrorAfterTheLockUnlocks) {
    std::string p = file("a.gtx", textDoc());
    setPath(p);
    // The file is sound and only the open call is made to fail, which puts the error after the
    // lock is taken. The system's number is added to the base code.
    kvs::setOpenError(EACCES);
    EXPECT_EQ(GEOpenDoc(g, &g->docInfo, 0), GE_MSG_FILE_ERRNO + EACCES);
    EXPECT_EQ(kvs::lockOwner(p), 0);
    EXPECT_FALSE(g->docInfo.flags & DI_LOCKED);
}

TEST_F(OpenTest, TextDocumentIsConvertedAndStaysLocked) {
    std::string p = file("a.gtx", textDoc());
    setPath(p);
    ASSERT_EQ(GEOpenDoc(g, &g->docInfo, 0), 0);
    EXPECT_EQ(g->docInfo.revision, 210);
    EXPECT_EQ(kvs::lockOwner(p), task);
    ASSERT_EQ(g->pageCount, 2);
    ASSERT_EQ(topCount(0), 2);
    EXPECT_EQ(topCount(1), 1);
    thing* r = top(0);
    EXPECT_EQ(r->type, RECT);
    EXPECT_EQ(r->box.x0, 1000);
    EXPECT_EQ(r->box.y1, 2000);
    EXPECT_EQ(top(1)->type, GROUP);
    // After loading, the current group is the first page's root, although the second page was read
    // last.
    EXPECT_EQ(g->rootGroup, &g->pages[0].root);
    // The root's box spans its children: the rectangle reaches x 3000 and the group only 500, so
    // the right edge is 3000.
    EXPECT_EQ(g->pages[0].root.box.x1, 3000);
}

TEST_F(OpenTest, OlderRevisionIsFilteredAndTheCopyRemoved) {
    std::string p = file("old.gtx", textDoc(200));
    setPath(p);
    ASSERT_EQ(GEOpenDoc(g, &g->docInfo, 0), 0);
    EXPECT_EQ(g->docInfo.revision, 200);
    EXPECT_EQ(topCount(0), 2);
    // The older revision goes through a filtered temporary copy, which must be gone after a
    // successful open as well.
    EXPECT_TRUE(kvs::tempFiles().empty());
}

TEST_F(OpenTest, ContainerReadsTheBcSegmentFramed) {
    std::string body = kBody;
    std::string c = container("doc.d", {{"1.bc", body}});
    setPath(c);
    ASSERT_EQ(GEOpenDoc(g, &g->docInfo, 0), 0);
    // The segment holds the bare body without *START and *END lines. The framed text is 43 bytes
    // longer than the body, and the revision then reads 210.
    EXPECT_EQ(kvs::lastFramedLength(), static_cast<long>(body.size()) + 43);
    EXPECT_EQ(g->docInfo.revision, 210);
    // The text read from the segment is only a step of the conversion, so the document keeps
    // neither the pointer nor a length.
    EXPECT_EQ(g->docInfo.text, nullptr);
    EXPECT_EQ(g->docInfo.textLength, 0);
    EXPECT_EQ(topCount(0), 2);
    EXPECT_EQ(kvs::openContainers(), 0);
}

TEST_F(OpenTest, ContainerErrors) {
    std::string none = container("none.d", {{"other", "x"}});
    setPath(none);
    EXPECT_EQ(GEOpenDoc(g, &g->docInfo, 0), GE_MSG_NO_GRAPHICS_SEGMENT);
    EXPECT_EQ(kvs::lockOwner(none), 0);
    EXPECT_EQ(kvs::openContainers(), 0);

    std::string bad = container("bad.d", {{"1.gc", "rect 1 2 3\n"}});
    setPath(bad);
    // A converter failure inside a container is added to the file error base, while a plain text
    // file returns KV_CVT_BAD_TEXT unchanged.
    EXPECT_EQ(GEOpenDoc(g, &g->docInfo, 0), GE_MSG_FILE_ERRNO + 5);  // converter code 5
    EXPECT_EQ(kvs::lockOwner(bad), 0);
    EXPECT_EQ(g->docInfo.text, nullptr);
    clearGE(g);
}

TEST_F(OpenTest, SegmentLengthIsCheckedBeforeItSizesABlock) {
    std::string body = kBody;
    std::string c = container("len.d", {{"1.gc", body}});
    size_t blocks = kvs::blockCount(task);
    // The lengths are one past the limit, 100 more than the segment really holds, and the largest
    // 32-bit signed value. All must be refused with the same code and leave the task's block count
    // as it was.
    for (long length : {long(GE_MAX_SEGMENT) + 1, long(body.size()) + 100, long(0x7fffffff)}) {
        SCOPED_TRACE(length);
        kvs::setSegmentLengthOverride(length);
        setPath(c);
        EXPECT_EQ(GEOpenDoc(g, &g->docInfo, 0), GE_MSG_EMPTY_FILE);
        EXPECT_EQ(kvs::lockOwner(c), 0);
        EXPECT_EQ(kvs::blockCount(task), blocks);
    }
}

TEST_F(OpenTest, SaveAndOpenAgainIsUnchanged) {
    std::string text = textDoc();
    std::string p = file("a.gtx", text);
    setPath(p);
    ASSERT_EQ(GEOpenDoc(g, &g->docInfo, 0), 0);
    DocInfo out{};
    std::snprintf(out.path, sizeof out.path, "%s/b.gtx", dir.c_str());
    out.flags = DI_WRITE;
    ASSERT_EQ(geConvertDoc(g, &out, 1, 0), 0);
    EXPECT_EQ(read(out.path), text);
    // The context is used again, so the first file's lock, contents and flags all go before the
    // next path is set.
    grUnlockFile(g, p.c_str(), 0);
    clearGE(g);
    g->docInfo.flags = 0;
    setPath(out.path);
    ASSERT_EQ(GEOpenDoc(g, &g->docInfo, 0), 0);
    // With no path or write flag the converted text comes back in memory, and the caller frees it
    // with gfree.
    DocInfo again{};
    ASSERT_EQ(geConvertDoc(g, &again, 1, 0), 0);
    EXPECT_EQ(std::string(again.text, again.textLength), text);
    gfree(g, again.text);
}

TEST_F(OpenTest, ShapeWindowAndFillLinesComeBackUnchanged) {
    const std::string text =
        "*START GRAPHICS VERSION=210\n"
        "window 0 0 21599 30599\n"
        "paper 22600 31600\n"
        "page\n"
        "fill 250 7 2\n"
        "rect 1 1000 1000 3000 2000 shape 61 2700\n"
        "rect 2 0 0 10 10 shape 78 14400 -5400 2147483647 -2147483648 1 2 3 4\n"
        "fill none\n"
        "rect 3 0 0 5 5 shape 0 0 9\n"
        "rect 4 0 0 5 5\n"
        "*END GRAPHICS\n";
    std::string p = file("s.gtx", text);
    setPath(p);
    ASSERT_EQ(GEOpenDoc(g, &g->docInfo, 0), 0);
    // One window line sets both the document's window and the saved one.
    EXPECT_EQ(g->docWinRect.x1, 21599);
    EXPECT_EQ(g->savedWinRect.y1, 30599);
    EXPECT_EQ(grGetPrint(g)->pageWidth, 22600);
    EXPECT_EQ(grGetPrint(g)->paperHeight, 31600);
    auto* two = static_cast<RectData*>(top(1)->data);
    EXPECT_EQ(two->shape, 78);
    // The numbers after the shape number fill adjust in order, eight at most here: -5400 is the
    // second, the smallest 32-bit integer the fourth and 4 the eighth.
    EXPECT_EQ(two->adjust[1], -5400);
    EXPECT_EQ(two->adjust[3], INT32_MIN);
    EXPECT_EQ(two->adjust[7], 4);
    // A fill line applies to the rectangles after it until the next fill line: the first two take
    // 250 7 2, and those after "fill none" have style 0 and foreground 1.
    EXPECT_EQ(top(0)->attr.fillStyle, 5);
    EXPECT_EQ(top(0)->attr.fillIndex, 250);
    EXPECT_EQ(top(0)->attr.fillFg, 7);
    EXPECT_EQ(top(3)->attr.fillStyle, 0);
    EXPECT_EQ(top(3)->attr.fillFg, 1);
    DocInfo again{};
    ASSERT_EQ(geConvertDoc(g, &again, 1, 0), 0);
    EXPECT_EQ(std::string(again.text, again.textLength), text);
    gfree(g, again.text);
}

TEST_F(OpenTest, BadShapeWindowAndFillWordsRefuseTheDocument) {
    // Each line fails in one way: a number out of range, a word that is no number, too few or too
    // many values, an unknown word, or a shape on an ellipse. Nine adjust values are one more than
    // the eight accepted above, and 2147483648 is one more than a 32-bit integer holds.
    const char* const lines[] = {
        "rect 1 0 0 5 5 shape 204",
        "rect 1 0 0 5 5 shape -1",
        "rect 1 0 0 5 5 shape x",
        "rect 1 0 0 5 5 shape",
        "rect 1 0 0 5 5 shape 5 1 2 3 4 5 6 7 8 9",
        "rect 1 0 0 5 5 shape 5 1 x",
        "rect 1 0 0 5 5 shape 5 2147483648",
        "rect 1 0 0 5 5 form 5",
        "ellipse 1 0 0 5 5 shape 5",
        "window 0 0 10",
        "window 0 0 10 10 10",
        "paper 22600",
        "paper 0 31600",
        "paper 22600 -5",
        "paper 22600 31600 1",
        "fill 1001 7 2",
        "fill 250 7 9999",
        "fill 250 -1 2",
        "fill 250 7",
    };
    for (const char* l : lines) {
        SCOPED_TRACE(l);
        std::string p =
            file("bad.gtx", std::string("*START GRAPHICS VERSION=210\npage\n") + l + "\n*END GRAPHICS\n");
        setPath(p);
        EXPECT_EQ(GEOpenDoc(g, &g->docInfo, 0), KV_CVT_BAD_TEXT);
        EXPECT_EQ(kvs::lockOwner(p), 0);
        clearGE(g);
    }
}

TEST_F(OpenTest, BitmapReaderReadsImagesAndRefusesText) {
    // A P4 row is padded to whole bytes, so 9 pixels take 2 bytes and two rows take 4. The length
    // is given because the data ends in a zero byte, which a plain C string would lose.
    std::string pbm = file("a.pbm", std::string("P4\n9 2\n") + std::string("\xff\x80\x01\x00", 4));
    DocInfo d{};
    std::snprintf(d.path, sizeof d.path, "%s", pbm.c_str());
    d.flags = DI_READONLY;
    KvImageRecord rec{};
    rec.task = task;
    rec.one = 1;
    ASSERT_EQ(bitmapReader(g, &rec, &d), 0);
    EXPECT_EQ(rec.image.width, 9);
    EXPECT_EQ(rec.image.depth, 1);
    EXPECT_EQ(d.revision, rec.revision);
    gfree(g, rec.image.data);
    std::string txt = file("t.gtx", textDoc(200));
    std::snprintf(d.path, sizeof d.path, "%s", txt.c_str());
    KvImageRecord r2{};
    r2.task = task;
    // The refused text has the older revision, so the check below also covers a filtered copy left
    // behind by a failure.
    EXPECT_NE(bitmapReader(g, &r2, &d), 0);
    EXPECT_TRUE(kvs::tempFiles().empty());
}

TEST_F(OpenTest, OlderHeadersOfAContainerAreReadAndKeptWhenReadOnly) {
    const std::string pfa =
        "printFormatRev 1\npageType 2\nlMargin 0\nrMargin 0\ntMargin 0\nbMargin 0\nhDistance 250\n"
        "fDistance 250\nrevBars 0\ndAtt 0\nmControl 0\nHlineCount 1\nFlineCount 0\nHleftText 0 0\nTitle\n\n";
    std::string c = container("hf.d", {{"1.gc", kBody}, {"1.pfa", pfa}});
    setPath(c, DI_READONLY);
    ASSERT_EQ(GEOpenDoc(g, &g->docInfo, 0), 0);
    ASSERT_EQ(g->print.hdrFtr[HF_BASE].hLineCount, 1);
    EXPECT_STREQ(g->print.hdrFtr[HF_BASE].hLines[0].text, "Title");
    EXPECT_TRUE(std::filesystem::exists(c + "/1.pfa"));
    // The last argument is 1 because the hold was taken read-only; a writable open is released
    // with 0, as in the save test.
    grUnlockFile(g, c.c_str(), 1);
    clearGE(g);
    g->docInfo.flags = 0;
    setPath(c);
    ASSERT_EQ(GEOpenDoc(g, &g->docInfo, 0), 0);
    EXPECT_FALSE(std::filesystem::exists(c + "/1.pfa"));  // read through to its end: taken in
    EXPECT_TRUE(std::filesystem::exists(c + "/1.gc"));
}
