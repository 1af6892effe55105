// Weak stand-ins for calls whose own code lands with other areas (see context_pending.h).
#include "context_pending.h"

#include <cstring>

#include "kv/tasks.h"
#include "memory.h"

#define GE_PENDING __attribute__((weak))

GE_PENDING DocInfo* geUpdateVersion(GFX*, DocInfo* doc) {
    // TODO(pending): the host's current default revision (document life cycle)
    return doc;
}

GE_PENDING int gAppendPage(GFX* gfx) {
    // TODO(pending): page defaults, layers and the undo of a page insertion (pages)
    int n = gfx->pageCount;
    auto* pages = static_cast<page*>(regloc(gfx, gfx->pages, sizeof(page) * (n + 1)));
    if (!pages) return -1;
    gfx->pages = pages;
    std::memset(&pages[n], 0, sizeof(page));
    pages[n].root.type = GROUP;
    auto* root = static_cast<GroupData*>(gloc(gfx, sizeof(GroupData)));
    std::memset(root, 0, sizeof *root);
    pages[n].root.data = root;
    gfx->pageCount = n + 1;
    return n;
}

GE_PENDING int grCreateTemplate(GFX*) {
    // TODO(pending): blank presentation masters (masters)
    return 0;
}

GE_PENDING void geAssignPixed(GFX*, PixedState* px, PID task) {
    // TODO(pending): the bitmaps and maps of the pixel editor's state (pixel editor)
    if (px) KvReallocToAnotherTask(px, task);
}
