// The document's file revision and its autosave backup.
#include "core/docfile.h"

#include "kv/clock.h"
#include "kv/files.h"

// Takes the revision from the host's default file information; removing a backup also clears the
// autosaved flag and restarts the autosave time.
DocInfo* geUpdateVersion(GFX*, DocInfo* info) {
    KvFileInfo def;
    KGetDefaultFileInfo(&def);
    info->revision = def.revision;
    return info;
}

void grRemoveBackupFile(GFX* gfx, DocInfo* info) {
    KvRmBackupFile(info->path);
    gfx->stateFlags &= ~SF_AUTOSAVED;
    gfx->lastAutosave = static_cast<int32_t>(KvGetTimeVal());
}
