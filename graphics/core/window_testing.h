// Windows of the tests that draw: an unmapped window on the stand-in's X server as a context's
// shell.
#ifndef GRAPHICS_CORE_WINDOW_TESTING_H
#define GRAPHICS_CORE_WINDOW_TESTING_H

#include "gfx.h"
#include "kv/toolkit.h"

// An unmapped window of w x h units as the context's shell; TmCreate's result, and the window's
// id in *winId when asked for.
inline int openUnmappedWindow(GFX* gfx, int w, int h, const char* title, short* winId = nullptr) {
    KvWinDesc d{};
    d.flags = KV_WF_UNMAPPED;
    d.w = static_cast<short>(w);
    d.h = static_cast<short>(h);
    d.title = title;
    short id = 0;
    const int rc = TmCreate(&id, &gfx->shell, &d);
    if (winId) *winId = id;
    return rc;
}

#endif
