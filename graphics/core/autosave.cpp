// Autosave to the host's backup file.
#include "core/autosave.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/args.h"
#include "core/documentrows.h"
#include "core/memory.h"
#include "core/status.h"
#include "kv/clock.h"
#include "kv/files.h"
#include "kv/texts.h"
#include "msgids.h"

namespace {

// "!Error: AutoSave failed:<where>:<catalogue text of code>" on the status line.
void showFailure(GFX* gfx, int code, const char* where) {
    char text[KV_PATH_SIZE + 128];
    // snprintf cuts an over-long path and a null place prints as nothing; the string from
    // grErrorString is released here once textMsg has had it.
    std::snprintf(text, sizeof text, "%s:%s", XLT("!Error: AutoSave failed"), where ? where : "");
    char* s = grErrorString(gfx, code, text);
    textMsg(gfx, s);
    gfree(gfx, s);
}

// The save command writes the document; a program without it has nothing to write with.
int saveDocument(GFX* gfx, DocInfo* doc) {
    // File errors are passed as GE_MSG_FILE_ERRNO plus an errno value, so an unset save hook takes
    // the caller's normal failure path.
    if (!geDocumentRows.saveDocument) return GE_MSG_FILE_ERRNO + ENOSYS;
    return geDocumentRows.saveDocument(gfx, doc, 1, 1);
}

}  // namespace

int ge_need_autosave(GFX* gfx) {
    if (!(gfx->optionFlags & OF_AUTOSAVE)) return 0;
    if (gfx->docInfo.flags & DI_READONLY) return 0;
    if (!(gfx->stateFlags & SF_MODIFIED_SINCE_AUTOSAVE)) return 0;
    if (gfx->autosaveSecs <= 0) return 0;
    uint32_t mouse = gfx->event.flags & GEV_MOUSE_STATE;
    uint32_t edge = (gfx->event.flags >> GEV_EDGE_TIMER_SHIFT) & 0xf;
    // With no mouse activity the edge timer must be at rest too; a mouse-up event qualifies
    // whatever that timer holds.
    return (mouse == MOUSE_NONE && edge == 0) || mouse == MOUSE_UP;
}

int ge_autosave_timer_expired(GFX* gfx) {
    // The comparison is strict: with autosaveSecs 300, 300 elapsed seconds are not enough and 301
    // are.
    return (KvGetTimeVal() - gfx->lastAutosave) > gfx->autosaveSecs;
}

void ge_start_autosave_timer(GFX* gfx) {
    if (ge_need_autosave(gfx)) gfx->lastAutosave = static_cast<int32_t>(KvGetTimeVal());
}

void ge_set_autosave_timer(GFX* gfx, GeEvent* event) {
    if (!ge_need_autosave(gfx)) return;
    // With an interval of 300 s, 200 s elapsed and waitMs 60000, left is 100000 and the wait is
    // 60000. At 290 s elapsed left is 10000 and the wait is raised to 32767, as it is for an
    // overdue, negative left.
    long long left =
        (static_cast<long long>(gfx->autosaveSecs) - (KvGetTimeVal() - gfx->lastAutosave)) * 1000;
    long long t = event->waitMs < left ? event->waitMs : left;
    // Never shorter than the idle wait: the save waits for a quiet spell of that length.
    event->autosaveWaitMs =
        static_cast<int32_t>(t >= GE_MAX_WAIT_MS ? t : static_cast<long long>(GE_MAX_WAIT_MS));
}

void geAutosaveDescriptor(GFX* gfx, const char* backup, DocInfo* out) {
    std::memset(out, 0, sizeof *out);
    std::snprintf(out->path, sizeof out->path, "%s", backup);
    out->flags = DI_WRITE | ((gfx->stateFlags & SF_AUTOSAVED) ? DI_EXISTS : 0u);
}

int ge_autosave(GFX* gfx) {
    if (!ge_need_autosave(gfx) || !ge_autosave_timer_expired(gfx)) return 0;
    char backup[KV_PATH_SIZE] = "";
    int rc = KvMakeBackupFile(gfx->docInfo.path, backup);
    if (rc) {
        // Clearing the option makes ge_need_autosave return 0, so the failure is not repeated at
        // the next idle spell.
        gfx->optionFlags &= ~OF_AUTOSAVE;
        showFailure(gfx, rc, PellUserBackupDir);
    } else {
        DocInfo doc;
        geAutosaveDescriptor(gfx, backup, &doc);
        textMsg(gfx, XLT("?tAutoSaving to backup file..."));
        int ro = 0;
        // When the lock is refused the save is skipped; as after a failed write, the timer and the
        // modified flag stay as they were, so the next call tries again.
        if (KFTaskLockFile(backup, gfx->pid, &ro, 0) == 0) {
            rc = saveDocument(gfx, &doc);
            if (!rc) {
                gfx->lastAutosave = static_cast<int32_t>(KvGetTimeVal());
                textMsg(gfx, XLT("?tAutoSave done"));
                gfx->stateFlags |= SF_AUTOSAVED;
                gfx->stateFlags &= ~SF_MODIFIED_SINCE_AUTOSAVE;
            } else {
                showFailure(gfx, rc, backup);
                textMsg(gfx, nullptr);
            }
            KFTaskUnlockFile(backup, gfx->pid, ro);
        }
    }
    textMsg(gfx, nullptr);
    // 1 means that a save was due and was tried, not that it succeeded.
    return 1;
}
