#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>

#include "kv/docs.h"
#include "kv/messages.h"
#include "kv/xfer.h"
#include "kvs_messages.h"
#include "kvs_selections.h"
#include "kvstandin.h"
#include "xclip_testing.h"
#include "xsellock_testing.h"

// After the stand-in's headers: Xlib's macros (None, Cursor) would clash with their names.
#include <X11/Xatom.h>

#include "xconn.h"

namespace {

struct Selections : ::testing::Test {
    kvs::XSelectionTestLock xlock;
    void SetUp() override { kvs::reset(); }
    void TearDown() override { kvs::reset(); }

    // Takes the next transfer message of the running task, if one is waiting.
    bool take(XferRequest* req) {
        void* payload = nullptr;
        int b, code = 0, ref, a;
        if (KvTimedGetMessage(0, &payload, &b, &code, &ref, &a) != 0 || code != 184 || !payload) return false;
        KvXferRequestDecode(static_cast<unsigned char*>(payload), req);
        return true;
    }
    // Writes text into the request's file, as an owner answering it does.
    static void answer(XferRequest& req, const std::string& text) {
        KvXferDir* dir = KvXferDirFromHandle(req.dir);
        ASSERT_NE(dir, nullptr);
        std::string name = std::string(dir->path) + "/" + req.file;
        KvFileObj* f = OpenFileObjFmode(dir->path, name.c_str(), "w");
        ASSERT_NE(f, nullptr);
        DocSegWrite(f, text.data(), static_cast<long>(text.size()), 0);
        CloseFileObject(f);
        KvDoneConvert(&req);
    }
};

const XferTarget kOffer[] = {KvXA_GEGE_FILE, KvXA_STRING, KvXA_LENGTH, 0};

TEST_F(Selections, ARequestReachesTheOwnerAsARecordAndIsAnsweredOnce) {
    EXPECT_EQ(KvRegisterSelectionAndConverters(1, 0, kOffer), 1);
    ASSERT_EQ(kvs::selectionClaims().size(), 1u);
    EXPECT_EQ(kvs::selectionClaims()[0].offer,
              (std::vector<XferTarget>{KvXA_GEGE_FILE, KvXA_STRING, KvXA_LENGTH}));
    EXPECT_TRUE(KvIAmSelectionOwner(KvXA_CLIPBOARD, 0));
    EXPECT_FALSE(KvIAmSelectionOwner(KvXA_PRIMARY, 0));

    ASSERT_TRUE(kvs::requestSelection(1, KvXA_STRING));
    XferRequest req;
    ASSERT_TRUE(take(&req));
    EXPECT_EQ(req.kind, XFER_KIND_CONVERT);
    EXPECT_EQ(req.target, static_cast<XferTarget>(KvXA_STRING));
    EXPECT_EQ(req.bin, 1);
    EXPECT_EQ(std::strchr(req.file, '/'), nullptr);  // a bare name in the record's directory
    answer(req, "caf\xe9");
    KvDoneConvert(&req);  // already ended: nothing more is sent
    ASSERT_EQ(kvs::answers().size(), 1u);
    EXPECT_EQ(kvs::answers()[0].bytes, "caf\xe9");

    ASSERT_TRUE(kvs::requestSelection(1, KvXA_LENGTH));
    ASSERT_TRUE(take(&req));
    KvSelectionLength = 42;
    KvDoneConvert(&req);
    int32_t n = 0;
    ASSERT_EQ(kvs::answers().back().bytes.size(), sizeof n);
    std::memcpy(&n, kvs::answers().back().bytes.data(), sizeof n);
    EXPECT_EQ(n, 42);

    ASSERT_TRUE(kvs::requestSelection(1, KvXA_GEGE_FILE));
    ASSERT_TRUE(take(&req));
    req.target = 0;
    KvDoneConvert(&req);
    EXPECT_EQ(kvs::answers().back().target, 0u);
}

TEST_F(Selections, ALostClaimIsToldToItsOwnerWithItsBin) {
    KvRegisterSelectionAndConverters(0, 0, kOffer);
    kvs::loseSelection(0);
    XferRequest req;
    ASSERT_TRUE(take(&req));
    EXPECT_EQ(req.kind, XFER_KIND_LOST);
    EXPECT_EQ(req.bin, 0);
    EXPECT_FALSE(KvIAmSelectionOwner(KvXA_PRIMARY, 0));
    EXPECT_FALSE(kvs::requestSelection(0, KvXA_STRING));
}

TEST_F(Selections, AServingTaskIsAskedToEndOnceItsSelectionIsTakenOrItsTimeIsUp) {
    kvs::setIdleLimit(0);
    auto next = [] {
        void* payload = nullptr;
        int b, code = 0, ref, a;
        return KvTimedGetMessage(0, &payload, &b, &code, &ref, &a) == 0 ? code : -1;
    };
    KvRegisterSelectionAndConverters(1, 0, kOffer);
    kvs::serveSelection(PELLpid(), 1, 0);
    EXPECT_EQ(next(), -1);
    EXPECT_EQ(kvs::serveEnd(), kvs::ServeEnd::Serving);
    // The owner hears of the loss first; its next wait asks it to end.
    kvs::loseSelection(1);
    EXPECT_EQ(next(), 184);
    EXPECT_EQ(next(), 203);
    EXPECT_EQ(kvs::serveEnd(), kvs::ServeEnd::Lost);
    EXPECT_EQ(next(), -1);

    KvRegisterSelectionAndConverters(0, 0, kOffer);
    const auto start = std::chrono::steady_clock::now();
    kvs::serveSelection(PELLpid(), 0, 0.05);
    int code = -1;
    while (code == -1 && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) code = next();
    EXPECT_EQ(code, 203);
    EXPECT_EQ(kvs::serveEnd(), kvs::ServeEnd::TimedOut);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
}

TEST_F(Selections, ARequestFileReplacedByALinkIsNotSent) {
    KvRegisterSelectionAndConverters(1, 0, kOffer);
    ASSERT_TRUE(kvs::requestSelection(1, KvXA_STRING));
    XferRequest req;
    ASSERT_TRUE(take(&req));
    KvXferDir* dir = KvXferDirFromHandle(req.dir);
    ASSERT_NE(dir, nullptr);
    std::string name = std::string(dir->path) + "/" + req.file;
    // Opening makes the private directory; then a link takes the file's place.
    CloseFileObject(OpenFileObjFmode(dir->path, name.c_str(), "w"));
    unlink(name.c_str());
    ASSERT_EQ(symlink("/etc/hostname", name.c_str()), 0);
    EXPECT_EQ(OpenFileObjFmode(dir->path, name.c_str(), "w"), nullptr);
    EXPECT_FALSE(TestForFileObject(dir->path, name.c_str()));
    KvDoneConvert(&req);
    EXPECT_EQ(kvs::answers().back().target, 0u);
    struct stat sb;
    ASSERT_EQ(stat(dir->path, &sb), 0);
    EXPECT_EQ(sb.st_mode & 0777, 0700u);
}

TEST_F(Selections, ARequestorThatWentAwayCostsTheOwnerNothing) {
    kvs::setXSelections(true);
    if (!kvs::xSelectionsAvailable()) GTEST_SKIP() << "no X server";
    ASSERT_EQ(KvRegisterSelectionAndConverters(1, 0, kOffer), 1);
    // Another client asks for the clipboard as text and is gone before the answer.
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    const Window w = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 1, 1, 0, 0, 0);
    XConvertSelection(other, XInternAtom(other, "CLIPBOARD", False), XA_STRING,
                      XInternAtom(other, "KV_ASKED", False), w, CurrentTime);
    XFlush(other);
    XferRequest req{};
    for (int i = 0; i < 200 && !take(&req); ++i) kvs::pollSelections(10);
    ASSERT_EQ(req.kind, XFER_KIND_CONVERT);
    XCloseDisplay(other);
    // The answer goes to a window that is no more: the server's errors end nothing, and the host's
    // connection goes on serving.
    answer(req, "too late");
    XSync(kvs::xDisplay(), False);
    EXPECT_EQ(kvs::answers().back().target, static_cast<XferTarget>(KvXA_STRING));
    EXPECT_TRUE(KvIAmSelectionOwner(KvXA_CLIPBOARD, 0));
}

TEST_F(Selections, XclipReadsTheOfferAndTheAnsweredText) {
    kvs::setXSelections(true);
    if (!kvs::xSelectionsAvailable() || !kvs::haveXclip()) GTEST_SKIP() << "no X server or xclip";
    auto serve = [&] {
        XferRequest req;
        while (take(&req)) {
            if (req.kind == XFER_KIND_CONVERT) answer(req, "caf\xe9 au lait");
        }
    };
    kvs::XclipResult t, s;
    // Tests on the same display may take the clipboard meanwhile: a lost claim is made again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        ASSERT_EQ(KvRegisterSelectionAndConverters(1, 0, kOffer), 1);
        t = kvs::runXclip({"-o", "-selection", "clipboard", "-t", "TARGETS"}, serve);
        s = kvs::runXclip({"-o", "-selection", "clipboard", "-t", "STRING"}, serve);
        if (KvIAmSelectionOwner(KvXA_CLIPBOARD, 0)) break;
    }
    ASSERT_TRUE(t.ran);
    EXPECT_EQ(t.out, "TARGETS\n_KV_GEGE_FILE\nSTRING\nLENGTH\n");
    ASSERT_TRUE(s.ran);
    EXPECT_EQ(s.out, "caf\xe9 au lait");

    // Another client takes the clipboard: the owner is told.
    kvs::runXclip({"-i", "-selection", "clipboard"}, nullptr, "theirs");
    XferRequest lost{};
    for (int i = 0; i < 200 && !take(&lost); ++i) kvs::pollSelections(10);
    EXPECT_EQ(lost.kind, XFER_KIND_LOST);
    EXPECT_EQ(lost.bin, 1);
    KvRegisterSelectionAndConverters(1, 0, kOffer);  // and the background xclip ends
}

}  // namespace
