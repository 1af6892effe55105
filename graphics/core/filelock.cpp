// Document file locks and notices.
#include "core/filelock.h"

#include <sys/stat.h>

#include "kv/files.h"

// DI_LOCKED in the document flags makes locking and unlocking repeatable: a second lock and an
// unlock without a lock both return 0 before reaching the host. A null readOnly counts as
// writable, so notices are still sent.
int grRegisterFile(GFX* gfx, const char* path, int op, int* readOnly, int ask) {
    uint32_t& flags = gfx->docInfo.flags;
    bool quiet = flags & DI_NONOTICE;
    switch (op) {
        case FILE_LOCK: {
            if (flags & DI_LOCKED) return 0;
            int rc = KFTaskLockFile(path, gfx->pid, readOnly, ask);
            // A refusal leaves DI_LOCKED clear, so a later unlock will not try to release a lock
            // that was not obtained.
            if (rc) return rc;
            if (!quiet && !(readOnly && *readOnly)) FSPokeAll(path, FILE_LOCK);
            flags |= DI_LOCKED;
            return 0;
        }
        case FILE_UNLOCK:
            if (!(flags & DI_LOCKED)) return 0;
            // A read-only holder tells the host so with the last argument and sends no notice,
            // since other tasks saw none when it locked.
            if (readOnly && *readOnly) {
                KFTaskUnlockFile(path, gfx->pid, 1);
            } else {
                KFTaskUnlockFile(path, gfx->pid, 0);
                if (!quiet) FSPokeAll(path, FILE_UNLOCK);
            }
            flags &= ~DI_LOCKED;
            return 0;
        case FILE_MODIFIED:
            if (!quiet && !(readOnly && *readOnly)) FSPokeAll(path, FILE_MODIFIED);
            return 0;
        default:
            return 0;
    }
}

int grLockFile(GFX* gfx, const char* path, int ask, int* readOnly) {
    return grRegisterFile(gfx, path, FILE_LOCK, readOnly, ask);
}

// readOnly is input only here: the address passed on is that of the local copy.
int grUnlockFile(GFX* gfx, const char* path, int readOnly) {
    return grRegisterFile(gfx, path, FILE_UNLOCK, &readOnly, 0);
}

int grModFile(GFX* gfx, const char* path, int readOnly) {
    return grRegisterFile(gfx, path, FILE_MODIFIED, &readOnly, 0);
}

char* gExpandPath(GFX* gfx, const char* path) {
    const DocInfo& d = gfx->docInfo;
    const char* base = (d.flags & DI_NAMED) ? d.name : d.path;
    return KvTaskMergePaths(gfx->pid, base, path);
}

time_t get_last_mod_time(GFX*, const char* path) {
    struct stat sb;
    return path && *path && stat(path, &sb) == 0 ? sb.st_mtime : 0;
}
