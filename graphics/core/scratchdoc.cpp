// Scratch documents: made, opened read-only and freed in one place.
#include "core/scratchdoc.h"

#include <cstring>

#include "core/cleardoc.h"
#include "core/docopen.h"
#include "core/filelock.h"
#include "kv/tasks.h"

GFX* geNewScratchContext(PID task) {
    auto* g = static_cast<GFX*>(TaskAlloc(task, sizeof(GFX)));
    if (!g) return nullptr;
    std::memset(static_cast<void*>(g), 0, sizeof(GFX));
    g->pid = task;
    return g;
}

void geFreeScratchDoc(GFX* scratch) {
    if (!scratch) return;
    clearGE(scratch);
    // The block goes back to the task whose memory it is.
    TaskFree(KvOwnerOfThisMemory(scratch), scratch);
}

int geOpenScratchReadOnly(GFX* scratch, const DocInfo& doc) {
    scratch->uid = -1;
    scratch->docInfo = doc;
    scratch->docInfo.flags |= DI_READONLY | DI_NONOTICE;
    const int rc = GEOpenDoc(scratch, &scratch->docInfo, 0);
    if (scratch->docInfo.flags & DI_LOCKED) grUnlockFile(scratch, scratch->docInfo.path, 1);
    return rc;
}
