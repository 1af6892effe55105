// The requesting side of selections against xclip as the owner: the first offered target of
// the caller's list, data large enough to come INCR, refusal of a target not offered, and no
// word with the server while X selections are off.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "kv/xfer.h"
#include "kvs_getselection.h"
#include "kvs_selections.h"
#include "kvstandin.h"
#include "xclip_testing.h"
#include "xclipowner_testing.h"
#include "xsellock_testing.h"

namespace {

std::string fileOf(const XferRequest& req) {
    const KvXferDir* dir = KvXferDirFromHandle(req.dir);
    if (!dir) return "<no directory>";
    std::ifstream in(std::string(dir->path) + "/" + req.file, std::ios::binary);
    std::ostringstream os;
    os << in.rdbuf();
    return os.str();
}

class GetSelection : public ::testing::Test {
protected:
    void SetUp() override {
        kvs::reset();
        kvs::setXSelections(true);
        if (!kvs::xSelectionsAvailable() || !kvs::haveXclip()) GTEST_SKIP() << "no X server or xclip";
    }
    void TearDown() override { kvs::reset(); }
    kvs::XSelectionTestLock xlock_;
};

TEST_F(GetSelection, TakesTheFirstOfferedTargetAndLargeDataComesWhole) {
    // Above xclip's largest single property, so that it sends the data INCR.
    std::string big;
    for (int i = 0; big.size() < 6000000; ++i) big += "line " + std::to_string(i) + "\n";
    XclipOwner owner(big, 2);
    ASSERT_TRUE(owner.ready());
    XferRequest req{};
    const XferTarget want[] = {KvXA_GE_FILE, KvXA_ORN_TABLE, KvXA_STRING, 0};
    ASSERT_EQ(KvGetSelection(1, 0, want, &req), 1);
    EXPECT_EQ(req.target, static_cast<XferTarget>(KvXA_STRING));
    EXPECT_EQ(req.bin, 1);
    EXPECT_EQ(fileOf(req), big);
}

TEST_F(GetSelection, DataUpToThePasteBoundComesWholeAndMoreIsRefusedWithItsReason) {
    kvs::setSelectionTimeout(120000);  // the size, not the time, is what is tested
    const XferTarget text[] = {KvXA_STRING, 0};
    {
        const std::string under(kvs::kMaxPasteBytes, 'u');
        XclipOwner owner(under, 2);
        ASSERT_TRUE(owner.ready());
        XferRequest req{};
        ASSERT_EQ(KvGetSelection(1, 0, text, &req), 1);
        EXPECT_TRUE(fileOf(req) == under) << fileOf(req).size() << " bytes";
    }
    {
        XclipOwner owner(std::string(size_t{kvs::kMaxPasteBytes} + 1, 'o'), 2);
        ASSERT_TRUE(owner.ready());
        XferRequest req{};
        errno = 0;
        EXPECT_EQ(KvGetSelection(1, 0, text, &req), 0);
        EXPECT_EQ(errno, EFBIG);
        EXPECT_EQ(req.target, 0u);
        EXPECT_EQ(req.file[0], '\0');
    }
}

TEST_F(GetSelection, NothingOfferedOrNoOwnerGivesNothing) {
    XclipOwner owner("abc", 1);
    ASSERT_TRUE(owner.ready());
    XferRequest req{};
    const XferTarget want[] = {KvXA_GE_FILE, KvXA_INSET, 0};
    EXPECT_EQ(KvGetSelection(1, 0, want, &req), 0);
    EXPECT_EQ(req.target, 0u);
    XferRequest none{};
    const XferTarget text[] = {KvXA_STRING, 0};
    EXPECT_EQ(KvGetSelection(7, 0, text, &none), 0);  // no such bin
}

TEST_F(GetSelection, WithXSelectionsOffAPasteLeavesTheOwnerAlone) {
    // xclip answers two requests (TARGETS, then the data) and ends: a paste that asked the
    // server while the selections were off would leave nothing for the one after.
    XclipOwner owner("abc", 2);
    ASSERT_TRUE(owner.ready());
    const XferTarget text[] = {KvXA_STRING, 0};
    kvs::setXSelections(false);
    XferRequest off{};
    EXPECT_EQ(KvGetSelection(1, 0, text, &off), 0);
    EXPECT_EQ(off.target, 0u);
    EXPECT_EQ(off.file[0], '\0');
    kvs::setXSelections(true);
    XferRequest on{};
    ASSERT_EQ(KvGetSelection(1, 0, text, &on), 1);
    EXPECT_EQ(fileOf(on), "abc");
}

}  // namespace
