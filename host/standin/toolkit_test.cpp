/*
 * Checks that calls made through the kv headers leave the traces the kvs helpers read back:
 * windows, recorded calls, profile geometry and started tasks. The tests make a toolkit call, then
 * compare what the kvs side holds with the arguments they passed. That state outlives a single
 * call, so the fixture resets it before and after each test, and no test depends on what another
 * one left.
 */
#include "kv/toolkit.h"

#include <gtest/gtest.h>

#include "kv/tasks.h"
#include "kvs_calls.h"
#include "kvs_toolkit.h"
#include "kvstandin.h"

namespace {

struct Toolkit : ::testing::Test {
    void SetUp() override { kvs::reset(); }
    void TearDown() override { kvs::reset(); }
};

TEST_F(Toolkit, WindowsAreRecordedAndClosed) {
    KvWinDesc d{};
    d.w = 6000;
    d.title = "T";
    d.iconName = "I";
    short id = 0;
    void* shell = nullptr;
    ASSERT_EQ(TmCreate(&id, &shell, &d), 0);
    EXPECT_EQ(WindowIdFromShellWidget(shell), id);
    EXPECT_EQ(kvs::lastWindow()->title, "T");
    // The title is kept as a string of its own; the stored description drops the caller's pointer
    // instead of holding on to it.
    EXPECT_EQ(kvs::lastWindow()->desc.title, nullptr);
    short w = 0;
    EXPECT_EQ(TmInq(id, nullptr, nullptr, &w, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(w, 6000);
    KvDirectInfoMessage(id, "?thi");
    EXPECT_EQ(kvs::window(id)->status, "?thi");
    EXPECT_EQ(TmTerm(id), 0);
    EXPECT_EQ(TmTerm(id), -1);
    EXPECT_EQ(kvs::openWindowCount(), 0u);
    // The forced result comes back as is, and the failed attempt still counts as a call: two by
    // now, though one window was opened.
    kvs::setCreateResult(5);
    EXPECT_EQ(TmCreate(&id, &shell, &d), 5);
    EXPECT_EQ(kvs::countCalls("TmCreate"), 2u);
    kvs::reset();
    EXPECT_TRUE(kvs::toolkitCalls().empty());
    EXPECT_EQ(WindowIdFromShellWidget(shell), 0);
}

TEST_F(Toolkit, RecordedCallsReadByTheirFields) {
    TmPokeDialogs(nullptr, 42, "arg");
    char* names[] = {const_cast<char*>("red"), const_cast<char*>("blue")};
    char* icons[] = {const_cast<char*>("r"), const_cast<char*>("b")};
    unsigned colors[] = {1, 2}, colors2[] = {3, 4};
    KvLoadPaletteColormap(nullptr, 2, names, icons, colors, colors2, 1);
    const auto poke = kvs::lastCallOf<kvs::TmPokeDialogsCall>();
    ASSERT_TRUE(poke);
    EXPECT_EQ(poke->code, 42);
    EXPECT_EQ(poke->arg, "arg");
    // The lists after the fixed fields come apart by the count.
    const auto palette = kvs::lastCallOf<kvs::KvLoadPaletteColormapCall>();
    ASSERT_TRUE(palette);
    EXPECT_EQ(palette->colors, (std::vector<long>{1, 2}));
    EXPECT_EQ(palette->colors2, (std::vector<long>{3, 4}));
    EXPECT_EQ(palette->names, (std::vector<std::string>{"red", "blue"}));
    EXPECT_EQ(palette->icons, (std::vector<std::string>{"r", "b"}));
    // Another call, or a record too short for the fields, reads as none.
    EXPECT_FALSE(kvs::readCall<kvs::TmQuietPokeDialogsCall>(kvs::toolkitCalls()[0]));
    // Two values are fewer than the call has fields, so the name matches but the read must still
    // fail.
    kvs::recordToolkitCall("TmPolyline", {1, 2});
    EXPECT_FALSE(kvs::lastCallOf<kvs::TmPolylineCall>());
    EXPECT_FALSE(kvs::lastCallOf<kvs::KvDrawHandleCall>());
}

TEST_F(Toolkit, ProfileGeometryReadsWhatItCan) {
    int x = -1, y = -1, w = -1, h = -1;
    getProfileSizePos(5366, &x, &y, &w, &h);
    EXPECT_EQ(x + y + w + h, 0);
    // Comma and blank both separate numbers; reading stops at the word that is no number, and the
    // height, never reached, comes back as 0.
    kvs::setProfile(5366, "10, 20 300 junk");
    getProfileSizePos(5366, &x, &y, &w, &h);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 0);
}

TEST_F(Toolkit, NewMacroTasksAndExitRecord) {
    PID t = TaskStartNewTaskWithArgs(315, "3 GR_TOOL_BOX_DLG@");
    EXPECT_TRUE(kvs::taskAlive(t));
    ASSERT_EQ(kvs::startedTasks().size(), 1u);
    EXPECT_EQ(kvs::startedTasks()[0].args, "3 GR_TOOL_BOX_DLG@");
    // Not freed in this test, so the exit record has to show one block of 16 bytes left behind.
    TaskAlloc(t, 16);
    int code = kvs::runTask(
        t, [](int, char**) -> int { PELLexit(9); }, 0, nullptr);
    EXPECT_EQ(code, 9);
    EXPECT_EQ(kvs::lastExit().task, t);
    EXPECT_EQ(kvs::lastExit().blocksLeft, 1u);
    EXPECT_EQ(kvs::lastExit().bytesLeft, 16u);
    EXPECT_FALSE(kvs::taskAlive(t));
}

}  // namespace
