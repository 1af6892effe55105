// The interactive window's wait for input on the X server of the tests.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "kv/data.h"
#include "kv/interp.h"
#include "kv/messages.h"
#include "kv/toolkit.h"
#include "kvs_messages.h"
#include "kvs_xinput.h"
#include "kvstandin.h"

// After the stand-in's headers: Xlib's macros (None, Cursor) would clash with their names.
#include "xconn.h"

namespace {

unsigned long g_window = 0;
bool g_armed = false;

// The builtin entry the window's title asks: the first call once armed puts an expose of the
// window into Xlib's queue, as a reply read while the task was busy brings the events with it.
int exposingEntry(DataPtr) {
    if (g_armed && g_window) {
        g_armed = false;
        XEvent e{};
        e.xexpose.type = Expose;
        e.xexpose.display = kvs::xDisplay();
        e.xexpose.window = g_window;
        e.xexpose.width = 10;
        e.xexpose.height = 10;
        XPutBackEvent(kvs::xDisplay(), &e);
    }
    return 0;
}

const KvExportEntry kExports[] = {{"OrnbGraphicFuncs", reinterpret_cast<void*>(&exposingEntry)},
                                  {nullptr, nullptr}};

struct WindowInput : ::testing::Test {
    void SetUp() override {
        kvs::reset();
        if (!kvs::xAvailable()) GTEST_SKIP() << "no X server";
    }
    void TearDown() override {
        kvs::setInteractiveTask(0);
        kvs::setWindowInputExports(nullptr);
        g_window = 0;
        g_armed = false;
        kvs::reset();
    }
};

TEST_F(WindowInput, AnEventXlibReadWhileTheTaskWasBusyIsTakenWithoutWaiting) {
    const PID task = PELLpid();
    kvs::setInteractiveTask(task);
    kvs::setWindowInputExports(kExports);
    KvWinDesc desc{};
    desc.w = 300;
    desc.h = 300;
    desc.title = "xinput wait";
    short id = 0;
    void* shell = nullptr;
    ASSERT_EQ(TmCreate(&id, &shell, &desc), 0);
    // The window's first exposures and whatever else the server sends as it maps it.
    void* payload = nullptr;
    int b, code, ref, a;
    while (kvs::waitForWindowInput(task, 300)) KvTimedGetMessage(0, &payload, &b, &code, &ref, &a);
    // The X window is the one the wait watches: found as the expose's window by its title.
    Display* d = kvs::xDisplay();
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n);
    for (unsigned i = 0; i < n && !g_window; ++i) {
        char* name = nullptr;
        if (XFetchName(d, children[i], &name) && name) {
            if (std::string(name).rfind("xinput wait", 0) == 0) g_window = children[i];
            XFree(name);
        }
    }
    if (children) XFree(children);
    ASSERT_NE(g_window, 0u);

    g_armed = true;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(kvs::waitForWindowInput(task, 5000));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_FALSE(g_armed);
    EXPECT_EQ(kvs::queued(task), 1u);
    TmTerm(id);
}

}  // namespace
