// Fuzz target: the payloads of host messages, dispatched by code through the graphics task's
// message loop.
//
// The input is a few messages, each a code (picked from the codes the loop handles, or any
// other), the header words the host passes with it and the payload bytes; each is posted to a
// fresh graphics task and taken with one turn of the wait and dispatch. The loop must take
// every payload safely, whatever its length or content.
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_input.h"
#include "graphics_fuzzing.h"
#include "kernel.h"
#include "kv/toolkit.h"
#include "kvs_messages.h"
#include "memory.h"
#include "things.h"

namespace {
const int kCodes[] = {GE_MSG_SCKC,  GE_MSG_SCKC2,   GE_MSG_PROF,    GE_MSG_KEYBOARD,
                      GE_MSG_SYNC,  GE_MSG_WINXFER, GE_MSG_MENUBAR, GE_MSG_ASYNC,
                      GE_MSG_SYSEV, GE_MSG_SCROLL,  GE_MSG_POINTER, GE_MSG_DUMMY};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    FuzzTask t;
    GFX* g = t.g;
    FUZZ_ASSERT(g != nullptr);
    kvs::setIdleLimit(0);
    g->winRect = GRect{0, 0, 5500, 5200};
    g->clipRect = g->winRect;
    g->scrollMinX = g->scrollMinY = -100000;
    g->scrollMaxX = g->scrollMaxY = 100000;
    uint8_t setup = in.byte();
    if (setup & 1) {
        short id = 0;
        TmCreate(&id, &g->shell, &g->winDesc);
    }
    if (setup & 2) {
        g->pageCount = 1;
        g->pages = static_cast<page*>(gloc(g, sizeof(page)));
        std::memset(g->pages, 0, sizeof(page));
        g->pages[0].root.type = GROUP;
        makeData(g, &g->pages[0].root, GROUP);
        g->rootGroup = &g->pages[0].root;
    }
    int count = 1 + in.byte() % 6;
    for (int i = 0; i < count && !in.empty(); ++i) {
        kvs::Message m;
        uint8_t c = in.byte();
        m.code = c < 240 ? kCodes[c % (sizeof kCodes / sizeof kCodes[0])] : static_cast<int>(in.i32());
        for (int& w : m.ipc) w = in.i32();
        std::string payload = in.text16();
        m.bytes.assign(payload.begin(), payload.end());
        kvs::postMessage(t.task, m);
        if (g->modeFlags & MF_QUIT) break;
        getEvent(g, &g->event);
    }
    return 0;
}
