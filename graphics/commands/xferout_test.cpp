// Copy, cut and the answers to conversion requests.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <random>

#include "commands/xfer_testing.h"
#include "core/chartrecord.h"
#include "core/cleardoc.h"
#include "core/context.h"
#include "core/dispose.h"
#include "core/docs_testing.h"
#include "kv/data.h"

namespace {

// Adds two builders to the shared transfer fixture. The tests below follow one pattern: mark
// things, run xCopyMarked or xMoveMarked, then look at the written file or send a request. In both
// the copy and the cut, 1 means something was written and 0 that nothing was.
class Xfer : public XferDocTest {
protected:
    thing* rect(int x) { return box(RECT, x, 0, x + 100, 100); }
    // A linked inset of the link table's entry 0.
    thing* linkedInset() {
        gfx->links = static_cast<LinkInfo*>(gloc(gfx, sizeof(LinkInfo)));
        // Fields of the entry that are not set below start out as zero or null.
        std::memset(gfx->links, 0, sizeof(LinkInfo));
        gfx->nlinks = 1;
        LinkInfo& l = gfx->links[0];
        l.path = static_cast<char*>(gloc(gfx, 16));
        std::strcpy(l.path, "/docs/sheet.ws");
        l.inset.docType = 51;
        l.inset.name = static_cast<char*>(gloc(gfx, 8));
        std::strcpy(l.inset.name, "first");
        l.inset.text = static_cast<char*>(gloc(gfx, 8));
        std::strcpy(l.inset.text, "second");
        l.inset.iflags = 1;
        DataPtr v = KvMakeArray(4);
        // The call returns the array to go on with, so v is replaced on each pass. The elements
        // end up as 10, 11, 12, 13.
        for (int i = 0; i < 4; ++i) v = KvAddIntToArray(v, i, 10 + i);
        l.inset.data = v;
        thing* t = box(INSET, 0, 0, 500, 500);
        auto* d = static_cast<InsetData*>(t->data);
        // The bits add up to 64 + 2 + 8 = 74. The scale mode shares the word with the flags and
        // reads back on its own as element 8 of the inset value.
        d->iflags = (1 << 6) | 2 | (1 << 3);  // linked, scale mode 2, bit 3
        d->index = 0;
        // Scales are stored at ten times the value that goes into the inset file: 1500 reads back
        // as 150.0 and 250 as 25.0.
        d->xscale = 1500;
        d->yscale = 250;
        return t;
    }
};

TEST_F(Xfer, AGroupOfOneCopiesAsItsChildAPlaceholderAsItsContentAnEmptyOneNotAtAll) {
    marked(group({rect(0)}));
    marked(placeholder(2, rect(200)));
    marked(placeholder(2, nullptr));
    marked(group({rect(400), rect(600)}));
    ASSERT_EQ(xCopyMarked(gfx), 1);
    const std::string doc = geFile();
    // The group of one and the filled placeholder give one rectangle each, the empty placeholder
    // none, and the last group two: 1 + 1 + 0 + 2 = 4.
    EXPECT_EQ(lines(doc, "rect").size(), 4u) << doc;  // two alone, two in the group of two
    EXPECT_EQ(lines(doc, "group").size(), 1u) << doc;
    // The last field of a group line is its number of children, so the text from the final space
    // onwards must be " 2".
    EXPECT_EQ(lines(doc, "group")[0].substr(lines(doc, "group")[0].rfind(' ')), " 2");
    // The copy claimed the clipboard with the drawing's offer, after the host's notice.
    ASSERT_FALSE(kvs::selectionClaims().empty());
    EXPECT_EQ(kvs::selectionClaims().back().selection, 1);
    EXPECT_EQ(kvs::selectionClaims().back().windowId, windowId);
    ASSERT_FALSE(kvs::xferNotices().empty());
    EXPECT_EQ(kvs::xferNotices().back().first, 6);
    EXPECT_EQ(kvs::xferNotices().back().second[1], 110);
    EXPECT_EQ(XferDoc.page, gfx->curPage);
}

TEST_F(Xfer, SelectedCharactersCopyAsOneTextThingHoldingExactlyThem) {
    // The range is half open: 3 to 7 covers positions 3, 4, 5 and 6.
    thing* b = open("0123456789", 3, 7);
    ASSERT_NE(b, nullptr);
    markPart(gfx, b, 1, 0);
    ASSERT_GT(gfx->markCount, 0);
    ASSERT_EQ(xCopyMarked(gfx), 1);
    // One text box holding one string of exactly the selected characters.
    const std::string doc = geFile();
    EXPECT_EQ(lines(doc, "thing 1").size(), 1u) << doc;
    const auto strings = lines(doc, "chars");
    ASSERT_EQ(strings.size(), 1u) << doc;
    // The line gives the count and then the character codes: four characters, with 51 to 54 being
    // '3' to '6'.
    EXPECT_EQ(strings[0], "chars 4 51 52 53 54");
    EXPECT_EQ(textOf(b), "0123456789");  // the edited text itself keeps everything

    // A cursor without a range copies nothing and leaves the files alone.
    geDropXferFiles(gfx, -1);
    gfx->textSel[0] = gfx->textSel[1] = 4;
    EXPECT_EQ(xCopyMarked(gfx), 0);
    EXPECT_EQ(xMoveMarked(gfx), 0);
    // The files of the first copy were dropped just above, so finding none shows that neither call
    // wrote one. Without the drop, the old file would still be there and hide the difference.
    EXPECT_EQ(geFile(), "<none>");
    EXPECT_EQ(textOf(b), "0123456789");
}

TEST_F(Xfer, OneMarkedInsetWritesBothFilesAndItsValueReadsBack) {
    marked(linkedInset());
    ASSERT_EQ(gfx->markCounts[MC_INSET], 1);
    ASSERT_EQ(xCopyMarked(gfx), 1);
    EXPECT_NE(geFile(), "<none>");
    const std::string bytes = insFile();
    // The file's bytes are parsed back into a value that belongs to this test, which frees it once
    // the elements have been checked.
    DataPtr v = OrnReadDataFromBuffer(gfx->pid, bytes.data(), static_cast<long>(bytes.size()));
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(KvArraySize(v), 13);
    EXPECT_STREQ(KvStrPtrFromArray(v, 0), "linked");
    EXPECT_EQ(KvIntFromArray(v, 1), 51);
    EXPECT_EQ(KvIntFromArray(v, 2), 0);
    EXPECT_STREQ(KvStrPtrFromArray(v, 3), "second");
    EXPECT_STREQ(KvStrPtrFromArray(v, 4), "first");
    // The entry's value was 10, 11, 12, 13. What was written is five long and keeps the positions:
    // 10, empty, 12, 13, empty.
    DataPtr sub = KvArrayElement(v, 5);
    ASSERT_TRUE(KvIsArray(sub));
    EXPECT_EQ(KvArraySize(sub), 5);
    EXPECT_EQ(KvIntFromArray(sub, 0), 10);
    EXPECT_TRUE(KvIsNull(KvArrayElement(sub, 1)));  // element 1 stays empty
    EXPECT_EQ(KvIntFromArray(sub, 2), 12);
    EXPECT_EQ(KvIntFromArray(sub, 3), 13);
    EXPECT_TRUE(KvIsNull(KvArrayElement(sub, 4)));  // the entry's array has only four
    EXPECT_DOUBLE_EQ(KvFloatFromArray(v, 6), 150.0);
    EXPECT_DOUBLE_EQ(KvFloatFromArray(v, 7), 25.0);
    EXPECT_EQ(KvIntFromArray(v, 8), 2);
    EXPECT_EQ(KvIntFromArray(v, 9), 0);
    EXPECT_EQ(KvIntFromArray(v, 10), 1);
    EXPECT_STREQ(KvStrPtrFromArray(v, 11), "/docs/sheet.ws");
    EXPECT_EQ(KvIntFromArray(v, 12), 1);
    KvFreeData(v);

    // A clipboard request for the inset is served from the inset file.
    XferRequest req;
    ASSERT_TRUE(request(1, KvXA_INSET, &req));
    EXPECT_EQ(clipboardXferOut(gfx, &req), 0);
    EXPECT_EQ(lastAnswer(), bytes);
    // The primary selection answers the inset once, with the value rewritten for it.
    registerGEselection(gfx, 0);
    // Selection 0 is the primary one and 1 the clipboard. Each has its own handler, and for a
    // single marked inset both must give the same bytes.
    ASSERT_TRUE(request(0, KvXA_INSET, &req));
    ASSERT_TRUE(isa_valid_xout_type(gfx, static_cast<int>(req.target)));
    EXPECT_EQ(selectionXferOut(gfx, &req), 0);
    EXPECT_EQ(lastAnswer(), bytes);
    // One answer came from the clipboard and one from the primary selection, so neither handler
    // replied twice to a single request.
    EXPECT_EQ(kvs::answers().size(), 2u);
    // With another thing marked beside the inset, the inset target is not answered.
    marked(box(RECT, 0, 0, 100, 100));
    EXPECT_FALSE(isa_valid_xout_type(gfx, static_cast<int>(KvXA_INSET)));
    EXPECT_TRUE(isa_valid_xout_type(gfx, static_cast<int>(KvXA_GE_FILE)));
    // The array was made with KvMakeArray and not with gloc like the rest of the entry. The test
    // frees it itself, after the last request that needs the inset.
    KvFreeData(gfx->links[0].inset.data);
}

TEST_F(Xfer, ClipboardAnswersFollowWhatTheCopyHolds) {
    marked(boxOf({"caf\xe9", " au"}));
    marked(boxOf({" lait"}));
    ASSERT_EQ(xCopyMarked(gfx), 1);
    XferRequest req;
    // Only text boxes: no document for windows of other kinds.
    ASSERT_TRUE(request(1, KvXA_GE_FILE, &req));
    // The handlers return 0 when they answered and 1 when they refused. Plain text can still be
    // had from this copy through the STRING and LENGTH targets.
    EXPECT_EQ(clipboardXferOut(gfx, &req), 1);
    ASSERT_TRUE(request(1, KvXA_LENGTH, &req));
    EXPECT_EQ(clipboardXferOut(gfx, &req), 0);
    // The strings of both boxes are joined with nothing between them: 4 + 3 + 5 = 12 characters,
    // the accented one being a single byte.
    EXPECT_EQ(KvSelectionLength, 12);
    ASSERT_TRUE(request(1, KvXA_STRING, &req));
    EXPECT_EQ(clipboardXferOut(gfx, &req), 0);
    EXPECT_EQ(lastAnswer(), "caf\xe9 au lait");
    ASSERT_TRUE(request(1, KvXA_GEGE_FILE, &req));
    EXPECT_EQ(clipboardXferOut(gfx, &req), 0);
    // This target gets the document file unchanged, even though the same copy was refused for
    // KvXA_GE_FILE.
    EXPECT_EQ(lastAnswer(), geFile());
    ASSERT_TRUE(request(1, KvXA_ORN_TABLE, &req));
    EXPECT_EQ(clipboardXferOut(gfx, &req), 1);

    // The primary selection never tells a length, and serves text boxes' text directly.
    registerGEselection(gfx, 0);
    ASSERT_TRUE(request(0, KvXA_LENGTH, &req));
    EXPECT_EQ(selectionXferOut(gfx, &req), 1);
    ASSERT_TRUE(request(0, KvXA_GE_FILE, &req));
    EXPECT_EQ(selectionXferOut(gfx, &req), 1);
    ASSERT_TRUE(request(0, KvXA_STRING, &req));
    EXPECT_EQ(selectionXferOut(gfx, &req), 0);
    EXPECT_EQ(lastAnswer(), "caf\xe9 au lait");
}

// Random copies of text boxes, each asked for its length and text twice (the second time from
// the conversion kept) and then once more after another copy and back: every answer is the
// boxes' strings in paint order and the count of their characters.
TEST_F(Xfer, ClipboardTextAnswersAreThoseOfTheCopyEveryTime) {
    // The fixed seed gives the same words and box shapes on every run, so a failure can be
    // repeated.
    std::mt19937 rng(82);
    static const char* const words[] = {"a", "bc", "def", " ", "caf\xe9", "xyz!", "\t1"};
    auto word = [&] { return std::string(words[rng() % 7]); };
    XferRequest req;
    // An ASSERT that fails in here leaves only the lambda, and the round that called it carries
    // on.
    auto answers = [&](const std::string& text) {
        for (int again = 0; again < 2; ++again) {
            ASSERT_TRUE(request(1, KvXA_LENGTH, &req));
            EXPECT_EQ(clipboardXferOut(gfx, &req), 0);
            // Every word in the table uses one byte per character, so the byte size of the
            // expected text is also its character count.
            EXPECT_EQ(KvSelectionLength, static_cast<int>(text.size()));
            ASSERT_TRUE(request(1, KvXA_STRING, &req));
            EXPECT_EQ(clipboardXferOut(gfx, &req), 0);
            EXPECT_EQ(lastAnswer(), text);
        }
    };
    std::string first;
    for (int round = 0; round < 8; ++round) {
        // Boxes of earlier rounds stay in the document. Were they still marked, they would be
        // copied again and the answer would hold more than this round's text.
        unMarkAll(gfx);
        std::string text;
        const int boxes = 1 + static_cast<int>(rng() % 4);
        for (int b = 0; b < boxes; ++b) {
            // Three words are drawn even if the box uses fewer. They are initialised in the order
            // written, so the random sequence does not depend on the compiler.
            const std::string w1 = word(), w2 = word(), w3 = word();
            switch (rng() % 3) {
                case 0:
                    marked(boxOf({w1}));
                    text += w1;
                    break;
                case 1:
                    marked(boxOf({w1, w2}));
                    text += w1 + w2;
                    break;
                default:
                    marked(boxOf({w1, w2, w3}));
                    text += w1 + w2 + w3;
                    break;
            }
        }
        ASSERT_EQ(xCopyMarked(gfx), 1);
        answers(text);
        if (round == 0) first = text;
    }
    // The first copy again: its bytes name its own texts, not the last copy's.
    unMarkAll(gfx);
    // The whole first text now sits in one string, however many boxes and strings it was spread
    // over in round 0. The answer must be the same.
    marked(boxOf({first}));
    ASSERT_EQ(xCopyMarked(gfx), 1);
    answers(first);
}

TEST_F(Xfer, ACharacterWhoseLowByteIsZeroDoesNotCutTheText) {
    thing* b = marked(boxOf({"abc"}));
    // Characters are wider than a byte. The low byte of 0x100 is 0, so the middle character of
    // "abc" comes out as a zero byte in the answer.
    static_cast<TextData*>(text(b, 0)->data)->chars[1] = 0x100;
    registerGEselection(gfx, 0);
    XferRequest req;
    ASSERT_TRUE(request(0, KvXA_STRING, &req));
    EXPECT_EQ(selectionXferOut(gfx, &req), 0);
    // The explicit length of 3 is needed because a string built from the literal alone would stop
    // at the zero and compare as "a".
    EXPECT_EQ(lastAnswer(), std::string("a\0c", 3));
}

TEST_F(Xfer, AClipboardDocumentWithOtherThingsIsServedAsAGraphicsFile) {
    marked(rect(0));
    marked(boxOf({"x"}));
    ASSERT_EQ(xCopyMarked(gfx), 1);
    XferRequest req;
    ASSERT_TRUE(request(1, KvXA_GE_FILE, &req));
    // The rectangle makes the difference: a copy of text boxes alone is refused for this target,
    // while the mixed one is answered.
    EXPECT_EQ(clipboardXferOut(gfx, &req), 0);
    EXPECT_EQ(lastAnswer(), geFile());
}

TEST_F(Xfer, AClipboardFileThatDoesNotConvertAnswersLengthZeroAndTheEmptyTextAMissingOneNothing) {
    marked(boxOf({"abc"}));
    ASSERT_EQ(xCopyMarked(gfx), 1);
    char name[GE_XFER_NAME_SIZE];
    ge_name(gfx, name, static_cast<int>(KvXA_CLIPBOARD));
    XferRequest req;
    // Asking once while the file is good leaves a converted text behind. The requests after the
    // rewrite must not be answered from it with 3 and "abc".
    ASSERT_TRUE(request(1, KvXA_LENGTH, &req));
    EXPECT_EQ(clipboardXferOut(gfx, &req), 0);
    EXPECT_EQ(KvSelectionLength, 3);
    ASSERT_TRUE(request(1, KvXA_STRING, &req));
    EXPECT_EQ(clipboardXferOut(gfx, &req), 0);
    EXPECT_EQ(lastAnswer(), "abc");
    {
        // The inner block closes the stream, so the new contents are on disk before the next
        // request opens the file.
        std::ofstream out(name, std::ios::trunc);
        out << "not a document\n";
    }
    const XferTarget targets[] = {KvXA_LENGTH, KvXA_STRING};
    // The file opens but does not convert: each is answered, LENGTH with 0, STRING empty.
    for (XferTarget target : targets) {
        kvs::clearAnswers();
        // A value that is neither the old length 3 nor the expected 0 shows that the handler
        // really sets it.
        KvSelectionLength = 7;
        ASSERT_TRUE(request(1, target, &req));
        EXPECT_EQ(clipboardXferOut(gfx, &req), 0) << target;
        ASSERT_EQ(kvs::answers().size(), 1u) << target;
        EXPECT_EQ(kvs::answers().back().target, target);
        if (target == KvXA_LENGTH)
            EXPECT_EQ(KvSelectionLength, 0);
        else
            EXPECT_EQ(lastAnswer(), "");
    }
    // No file at all: both refused.
    ASSERT_EQ(unlink(name), 0);
    for (XferTarget target : targets) {
        ASSERT_TRUE(request(1, target, &req));
        EXPECT_EQ(clipboardXferOut(gfx, &req), 1) << target;
    }
    // The refused LENGTH request must not bring back the 3 of the earlier conversion.
    EXPECT_EQ(KvSelectionLength, 0);
}

TEST_F(Xfer, ARequestFileMustBeABareNameEndedInItsField) {
    marked(boxOf({"abc"}));
    registerGEselection(gfx, 0);
    XferRequest req;
    // The list covers names with a slash, the two directory names and the empty name. The request
    // is made afresh on each pass because the pass overwrites its file field.
    for (const char* bad : {"../escape", ".", "..", "sub/name", ""}) {
        ASSERT_TRUE(request(0, KvXA_STRING, &req));
        std::strcpy(req.file, bad);
        EXPECT_EQ(selectionXferOut(gfx, &req), 1) << bad;
    }
    ASSERT_TRUE(request(0, KvXA_STRING, &req));
    // With the whole field filled there is no terminating zero left, so the name has no end inside
    // the field.
    std::memset(req.file, 'a', sizeof req.file);
    EXPECT_EQ(selectionXferOut(gfx, &req), 1);
    ASSERT_TRUE(request(0, KvXA_STRING, &req));
    // Here the file name stays as request() set it and only the directory is wrong.
    req.dir = 0xdead;
    EXPECT_EQ(selectionXferOut(gfx, &req), 1);
}

// The files stay while the document lives, a lost selection included (they live until the next
// copy overwrites them). Freeing the document removes them: kept as they are, they would hold
// its contents on disk for ever.
TEST_F(Xfer, TransferFilesArePrivateAPlantedLinkFailsTheCopyAndFreeingTheDocumentRemovesThem) {
    marked(rect(0));
    ASSERT_EQ(xCopyMarked(gfx), 1);
    char name[GE_XFER_NAME_SIZE];
    ge_name(gfx, name, static_cast<int>(KvXA_CLIPBOARD));
    struct stat sb;
    ASSERT_EQ(stat(name, &sb), 0);
    // The mask keeps just the permission bits. The file may be read and written by its owner
    // alone, and the directory entered by its owner alone.
    EXPECT_EQ(sb.st_mode & 0777, 0600u);
    ASSERT_EQ(stat(XferDoc.path, &sb), 0);
    EXPECT_EQ(sb.st_mode & 0777, 0700u);

    geDropXferFiles(gfx, -1);  // what freeing the document does
    EXPECT_NE(stat(name, &sb), 0);

    const std::string victim = std::string(XferDoc.path) + "-victim";
    { std::ofstream(victim) << "keep"; }
    // symlink() fails if the name already exists, so this works only because the files were
    // dropped first. The link points to a file outside the transfer directory.
    ASSERT_EQ(symlink(victim.c_str(), name), 0);
    // The copy fails instead of writing through the link, and the file behind it keeps its text.
    EXPECT_EQ(xCopyMarked(gfx), 0);
    EXPECT_EQ(fileText(victim), "keep");
    unlink(name);
    unlink(victim.c_str());
}

TEST_F(Xfer, NamesOfTheTransferFilesAreBounded) {
    // XferDoc is shared state that outlives this test body, so its path is saved here and put back
    // at the end. Only EXPECT checks stand in between, so a failed check does not skip the
    // restore.
    char saved[sizeof XferDoc.path];
    std::memcpy(saved, XferDoc.path, sizeof saved);
    char buf[GE_XFER_NAME_SIZE];
    std::strcpy(XferDoc.path, "/x");
    EXPECT_STREQ(ge_name(gfx, buf, 1), "/x/zzGExfer1");
    EXPECT_STREQ(ins_name(gfx, buf, 1), "/x/zzGEINSxfer1");
    // The path now fills its field up to the terminating zero. Adding the file name would overrun
    // the name buffer, and both functions return null instead of a shortened name.
    std::memset(XferDoc.path, 'd', sizeof XferDoc.path - 1);
    XferDoc.path[0] = '/';
    XferDoc.path[sizeof XferDoc.path - 1] = 0;
    EXPECT_EQ(ge_name(gfx, buf, 1), nullptr);
    EXPECT_EQ(ins_name(gfx, buf, 1), nullptr);
    marked(rect(0));
    EXPECT_EQ(xCopyMarked(gfx), 0);  // a name that does not fit fails the copy
    std::memcpy(XferDoc.path, saved, sizeof saved);
}

TEST_F(Xfer, CutDeletesOnlyAfterTheCopyWasWritten) {
    thing* a = marked(rect(0));
    onPage(rect(300));
    ASSERT_EQ(xMoveMarked(gfx), 1);
    // The unmarked rectangle at 300 stays out of the copy and is the one item left on the page.
    EXPECT_EQ(lines(geFile(), "rect").size(), 1u);
    ASSERT_EQ(tData<GroupData>(gfx->rootGroup)->nitems, 1);
    // Only the pointer values are compared. The cut has deleted a, so it must not be dereferenced.
    EXPECT_NE(tData<GroupData>(gfx->rootGroup)->items[0], a);
    EXPECT_EQ(gfx->markCount, 0);
    EXPECT_EQ(xMoveMarked(gfx), 0);  // nothing marked
    EXPECT_EQ(tData<GroupData>(gfx->rootGroup)->nitems, 1);
}

TEST_F(Xfer, OutlineRunsOfOneRoleShareABoxAndANewlineStartsANewOne) {
    thing* copy = boxOf({"Title", "one", "two", "\nthree", "four"});
    text(copy, 0)->flags |= OROLE_TITLE;
    // The first string is the title and the other four are list text. That gives three boxes: the
    // change of role ends "Title", "one" and "two" join, and the newline before "three" opens the
    // last box, which "four" joins.
    for (int i = 1; i < 5; ++i) text(copy, i)->flags |= OROLE_LIST;
    auto* scratch = static_cast<GFX*>(std::calloc(1, sizeof(GFX)));
    qInitGEtype(gfx, scratch, 1);
    geOutlineRunsToBoxes(gfx, scratch, copy);
    GroupData* g = tData<GroupData>(scratch->rootGroup);
    ASSERT_EQ(g->nitems, 3);
    EXPECT_EQ(textOf(g->items[0]), "Title");
    EXPECT_EQ(textOf(g->items[1]), "onetwo");
    EXPECT_EQ(textOf(g->items[2]), "\nthreefour");
    EXPECT_TRUE(g->items[1]->flags & OROLE_LIST);
    // The conversion leaves its source with the caller, so copy is disposed of here. For the
    // scratch document, clearGE releases the contents before free() releases the structure itself.
    disposeThing(gfx, copy, 1);
    clearGE(scratch);
    std::free(scratch);

    thing* s = text(boxOf({"x"}), 0);
    s->flags |= OROLE_SECOND;
    // The last argument picks the role to test for. A string flagged OROLE_SECOND matches 1 and
    // neither 0 nor 3.
    EXPECT_EQ(gCheckForSameFlag(gfx, s, 1), 1);
    EXPECT_EQ(gCheckForSameFlag(gfx, s, 0), 0);
    EXPECT_EQ(gCheckForSameFlag(gfx, s, 3), 0);
}

TEST_F(Xfer, AChartPartCopiedOutLosesItsRolesAndClipMasks) {
    thing* inner = rect(0);
    inner->flags |= CHARTPART | CHAXIS | CHBODY;
    // The mask is built in three levels, the mask, its path list and the points, each allocated on
    // its own.
    inner->clip = static_cast<ClipMask*>(gloc(gfx, sizeof(ClipMask)));
    inner->clip->npaths = 1;
    inner->clip->paths = static_cast<Path*>(gloc(gfx, sizeof(Path)));
    std::memset(inner->clip->paths, 0, sizeof(Path));
    inner->clip->paths[0].npts = 1;
    inner->clip->paths[0].pts = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint)));
    thing* g = group({inner, rect(200)});
    g->flags |= CHARTPART;
    g->chart = 1;
    // The call gets the group while the mask sits on a child, so it has to reach the group's
    // items. A null thing is accepted too.
    clearChartClip(gfx, g);
    EXPECT_EQ(inner->clip, nullptr);
    clearChartClip(gfx, nullptr);
    disposeThing(gfx, g, 1);
}

}  // namespace

namespace {

// A four-page presentation shown in the slide sorter. There the root group is that of the page
// list, so marking one of its items marks a slide.
struct SorterCut : DocFixture {
    void SetUp() override {
        DocFixture::SetUp();
        initGE(g, 1);
        g->docKind = DOC_PRESENTATION;
        grCreateTemplate(g);
        while (g->pageCount < 4) gAppendPage(g);
        for (int i = 0; i < g->pageCount; ++i) {
            thing* t = makeThing(g, RECT, &g->newAttr);
            t->id = 100 + i;
            // The width tells the pages apart: page index 0 gets 100, index 1 gets 200, up to 400
            // for index 3. The first point is repeated to close the outline.
            onePath(g, t, {{0, 0}, {100 * (i + 1), 0}, {100 * (i + 1), 100}, {0, 100}, {0, 0}});
            addToPage(g, &g->pages[i], t, -1);
        }
        g->viewMode = VIEW_SORTER;
        g->winRect = g->visRect = g->clipRect = GRect{0, 0, 20000, 6000};
        // The page list is made after the pages exist and have their contents, and its group then
        // takes the place of the root group.
        g->pageList = gCreatePagelist(g, nullptr);
        g->rootGroup = g->pageList->group;
        KvWinDesc d{};
        d.flags = KV_WF_UNMAPPED;
        d.w = 20000;
        d.h = 6000;
        short id = 0;
        ASSERT_EQ(TmCreate(&id, &g->shell, &d), 0);
    }
    void TearDown() override {
        // The files are dropped through g, so this has to come before the base class takes its
        // document down.
        geDropXferFiles(g, -1);
        DocFixture::TearDown();
    }
};

TEST_F(SorterCut, CutCopiesTheMarkedSlidesAsPagesThenDeletesThem) {
    auto* th = static_cast<GroupData*>(g->rootGroup->data);
    ASSERT_EQ(th->nitems, 4);
    markPart(g, th->items[1], 1, 0);
    markPart(g, th->items[3], 1, 0);
    // Calls made while setting up and marking are forgotten, so the count at the end covers the
    // cut alone.
    kvs::clearToolkitCalls();
    ASSERT_EQ(xMoveMarked(g), 1);
    EXPECT_EQ(g->pageCount, 2);
    // The flag that holds drawing back must be off again after the cut, or later redraws would be
    // held back too.
    EXPECT_FALSE(g->stateFlags & SF_NO_DRAWING);
    char name[GE_XFER_NAME_SIZE];
    std::ifstream in(ge_name(g, name, static_cast<int>(KvXA_CLIPBOARD)));
    std::string doc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The two slides, each a page holding its own things, in page order.
    std::vector<std::string> rects;
    std::istringstream lines(doc);
    int pagesSeen = 0;
    for (std::string l; std::getline(lines, l);) {
        if (l == "page") ++pagesSeen;
        // The search from position 5 finds the space after the first field, and what follows it is
        // kept. A line "rect X 0 0 200 100" gives "0 0 200 100".
        if (l.rfind("rect ", 0) == 0) rects.push_back(l.substr(l.find(' ', 5) + 1));
    }
    EXPECT_EQ(pagesSeen, 2) << doc;
    // Items 1 and 3 were marked, so the widths are 100 * 2 = 200 and 100 * 4 = 400.
    EXPECT_EQ(rects, (std::vector<std::string>{"0 0 200 100", "0 0 400 100"})) << doc;
    // Deleted without drawing, then the window is redrawn once.
    EXPECT_EQ(kvs::countCalls("TmFillRect"), 1u);
}

}  // namespace
