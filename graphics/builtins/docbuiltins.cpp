// The document builtins: the modified bit, the file name with its access and file type, the
// document information, the page setup of printing, saving under the document's own name or a
// copy under another, ending the current edit, and marking the next paste as an import.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "builtins/builtins.h"
#include "builtins/handlers.h"
#include "commands/commands.h"
#include "core/args.h"
#include "core/filelock.h"
#include "core/kernel.h"
#include "core/memory.h"
#include "core/printset.h"
#include "core/textedit.h"
#include "core/toolcodes.h"
#include "edit/edit.h"
#include "kv/converter.h"
#include "kv/data.h"
#include "kv/files.h"
#include "kv/mailhost.h"
#include "msgids.h"
#include "pages/pages.h"
#include "pixel/pixel.h"
#include "render/render.h"

namespace {

// Longest path a macro may give (the host's path buffers hold it with its terminator) and the
// longest document name the description holds.
constexpr size_t kMaxPath = KV_PATH_SIZE - 1;
constexpr size_t kMaxName = DOC_NAME_SIZE - 1;

char* tooLong(GFX* gfx) {
    return grTextError(gfx, "The path or name is too long.");
}

// The two bits of flag word B that mirror the file type.
constexpr uint32_t kTypeBits = OF_SAVE_FORMAT_19 | OF_SAVE_FORMAT_20;

void setTypeBits(GFX* gfx, int type) {
    uint32_t bits;
    switch (type) {
        case 1:
            bits = OF_SAVE_FORMAT_20;
            break;
        case 11:
            bits = 0;
            break;
        case 15:
            bits = OF_SAVE_FORMAT_19 | OF_SAVE_FORMAT_20;
            break;
        case 16:
            bits = OF_SAVE_FORMAT_19;
            break;
        default:
            return;
    }
    gfx->optionFlags = (gfx->optionFlags & ~kTypeBits) | bits;
}

int typeFromBits(GFX* gfx) {
    const bool b19 = gfx->optionFlags & OF_SAVE_FORMAT_19, b20 = gfx->optionFlags & OF_SAVE_FORMAT_20;
    if (b19 && b20) return 15;
    if (b19) return 16;
    if (b20) return 1;
    return 11;
}

bool pixelModified(GFX* gfx) {
    return (gfx->modeFlags & MF_PIXEL_EDIT) && pxGetModified(gfx, gfx->pixed);
}

// Puts a kept description back; the saved text buffer stays the context's own.
void restore(GFX* gfx, const DocInfo& copy) {
    DocInfo& d = gfx->docInfo;
    char* text = d.text;
    const int32_t length = d.textLength;
    d = copy;
    d.text = text;
    d.textLength = length;
}

// The access-denied code of the host, for an access check that failed without saying why.
int accessDenied() {
    errno = EACCES;
    const int code = ErrnoErr();
    errno = 0;
    return code;
}

// Thousandths of an inch from a macro's inch text, cut toward zero as the decimal text gives
// them: "1.001" is 1001 although its binary product is 1000.99999..., and "8.5009" is 8500.
// false for a value outside the int range.
bool thousandths(const char* text, int32_t* out) {
    const double product = std::atof(text) * 1000.0;
    const double nearest = std::round(product);
    const double scaled = std::fabs(product - nearest) <= 1e-9 * std::fmax(1.0, std::fabs(nearest))
                              ? nearest
                              : std::trunc(product);
    if (!(scaled >= INT32_MIN && scaled <= INT32_MAX)) return false;
    *out = static_cast<int32_t>(scaled);
    return true;
}

}  // namespace

char* grGetModified(GFX* gfx, DataPtr, DataPtr* result) {
    const bool modified = pixelModified(gfx) || (gfx->docInfo.flags & DI_MODIFIED);
    *result = GrResult().addBool(modified).take();
    return nullptr;
}

char* grHitModify(GFX* gfx, DataPtr arg, DataPtr*) {
    if (grArgFlag(arg, 0, true))
        gfx->docInfo.flags |= DI_MODIFIED;
    else
        gfx->docInfo.flags &= ~DI_MODIFIED;
    return nullptr;
}

char* grDocStr(GFX* gfx, DataPtr, DataPtr* result) {
    *result = GrResult().addStr(gfx->docInfo.path).take();
    return nullptr;
}

char* grGetDocInfo(GFX* gfx, DataPtr, DataPtr* result) {
    const DocInfo& d = gfx->docInfo;
    GrResult r;
    r.addStr(d.path).add(0).addBool(d.flags & (DI_EXISTS | DI_CHILD_L)).add(typeFromBits(gfx));
    r.add(d.groupAccess).add(d.otherAccess).addBool(!(d.flags & DI_READONLY)).add(d.revision);
    r.addBool(d.flags & DI_IMPORT);
    *result = r.take();
    return nullptr;
}

char* grGetGraphInfo(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}

char* grGetSetUp(GFX* gfx, DataPtr, DataPtr* result) {
    const PrintInfo* p = grGetPrint(gfx);
    char height[64], width[64];
    std::snprintf(height, sizeof height, "%.3f", p->paperHeight / 1000.0);
    std::snprintf(width, sizeof width, "%.3f", p->paperWidth / 1000.0);
    *result = GrResult().addStr(height).addStr(width).addBool(p->printFlags & PF_LANDSCAPE).take();
    return nullptr;
}

char* grPutSetup(GFX* gfx, DataPtr arg, DataPtr*) {
    PrintInfo* p = grGetPrint(gfx);
    int32_t v;
    if (const char* h = grArgString(arg, 0, nullptr); h && thousandths(h, &v)) p->paperHeight = v;
    if (const char* w = grArgString(arg, 1, nullptr); w && thousandths(w, &v)) p->paperWidth = v;
    if (grArg(arg, 2)) {
        if (grArgInt(arg, 2, 0) & 1)
            p->printFlags |= PF_LANDSCAPE;
        else
            p->printFlags &= ~PF_LANDSCAPE;
    }
    gr_set_doc_modify_flag(gfx);
    return nullptr;
}

char* grWriteTheFile(GFX* gfx, DataPtr, DataPtr*) {
    geSnapshotTextEdit(gfx, 1);
    DocInfo& d = gfx->docInfo;
    d.fileType = 11;
    d.flags |= DI_WRITE;
    const int rc = GCpellock(gfx, &d, 1, 0) & 0xffff;
    return rc ? grErrorString(gfx, rc, d.path) : nullptr;
}

char* grWriteLocal(GFX* gfx, DataPtr arg, DataPtr*) {
    const char* name = grArgString(arg, 0, nullptr);
    if (!name) return grErrorString(gfx, GE_MSG_NO_FILE_NAME, "");
    if (std::strlen(name) > kMaxPath || std::strlen(name) >= sizeof DocInfo::path) return tooLong(gfx);
    int readOnly = 0;
    if (int rc = KFTaskLockFile(name, gfx->pid, &readOnly, 0)) return grErrorString(gfx, rc, name);
    geSnapshotTextEdit(gfx, 1);
    DocInfo copy{};
    copy.groupAccess = 2;
    copy.otherAccess = 2;
    std::snprintf(copy.path, sizeof copy.path, "%s", name);
    copy.fileType = 11;
    copy.flags = DI_WRITE;
    const int rc = GCpellock(gfx, &copy, 1, 0) & 0xffff;
    KFTaskUnlockFile(name, gfx->pid, readOnly);
    if (copy.text) gfree(gfx, copy.text);
    return rc ? grErrorString(gfx, rc, name) : nullptr;
}

char* grRename(GFX* gfx, DataPtr arg, DataPtr*) {
    const char* path = grArgString(arg, 0, "");
    const char* name = grArgString(arg, 6, nullptr);
    // Refused before anything changes: a cut path would name another file.
    if (std::strlen(path) > kMaxPath || (name && std::strlen(name) > kMaxName)) return tooLong(gfx);
    DocInfo& d = gfx->docInfo;
    DocInfo copy;
    gCopyFileData(gfx, &d, &copy);
    struct FreeCopy {
        GFX* gfx;
        DocInfo& copy;
        ~FreeCopy() {
            if (copy.text) gfree(gfx, copy.text);
        }
    } freeCopy{gfx, copy};

    const int retitle = grArgFlag(arg, 1, true) ? 1 : 0;
    const bool explicitAccess = grArg(arg, 5) != nullptr;
    const bool wantReadOnly = grArgFlag(arg, 5, false);
    int readOnly;
    if (name) {
        d.flags |= DI_NAMED;
        std::snprintf(d.name, sizeof d.name, "%s", name);
        readOnly = 1;
    } else {
        readOnly = wantReadOnly ? 1 : 0;
    }
    d.flags = readOnly ? d.flags | DI_READONLY : d.flags & ~DI_READONLY;

    if (int rc = grRenameGraphic(gfx, path, retitle, readOnly)) {
        char* text = grErrorString(gfx, rc, d.path);
        restore(gfx, copy);
        return text;
    }
    int ro = readOnly, group = 0, other = 0, exists = 0;
    const int access = KFGetAccessInfo(d.path, &ro, &group, &other, &exists);
    if (access || (explicitAccess && ro != readOnly)) {
        char* text = grErrorString(gfx, access ? access : accessDenied(), d.path);
        restore(gfx, copy);
        return text;
    }
    d.flags = (d.flags & ~(DI_READONLY | DI_EXISTS)) | (ro ? DI_READONLY : 0u) | (exists ? DI_EXISTS : 0u);
    d.groupAccess = group;
    d.otherAccess = other;

    if (needs_registration(gfx, &copy, &d)) {
        grUnlockFile(gfx, copy.path, (copy.flags & DI_READONLY) ? 1 : 0);
        if (d.flags & DI_EXISTS) {
            int lockedRo = (d.flags & DI_READONLY) ? 1 : 0;
            const int before = lockedRo;
            if (int rc = grLockFile(gfx, d.path, explicitAccess ? 0 : 1, &lockedRo)) {
                char* text = grErrorString(gfx, rc, d.path);
                restore(gfx, copy);
                if (d.flags & DI_LOCKED) {
                    d.flags &= ~DI_LOCKED;
                    int oldRo = (d.flags & DI_READONLY) ? 1 : 0;
                    const int was = oldRo;
                    grLockFile(gfx, d.path, 1, &oldRo);
                    if (oldRo != was) {
                        d.flags &= ~DI_LOCKOPT;
                        d.flags = oldRo ? d.flags | DI_READONLY : d.flags & ~DI_READONLY;
                    }
                }
                grUpdateTitle(gfx);
                return text;
            }
            if (lockedRo != before) {
                d.flags = lockedRo ? d.flags | DI_READONLY : d.flags & ~DI_READONLY;
                grUpdateTitle(gfx);
            }
        }
    }

    if (DataPtr t = grArg(arg, 2)) {
        const int type = grIntOf(t, d.fileType);
        if (type != d.fileType) {
            d.fileType = type;
            setTypeBits(gfx, type);
            d.flags |= DI_MODIFIED;
        }
    }
    if (grArg(arg, 3)) {
        int group3 = grArgInt(arg, 3, 0);
        const int other3 = grArgInt(arg, 4, group3);
        if (group3 < other3) group3 = other3;
        if (group3 != d.groupAccess) {
            d.groupAccess = group3;
            d.flags |= DI_MODIFIED;
        }
        if (other3 != d.otherAccess) {
            d.otherAccess = other3;
            d.flags |= DI_MODIFIED;
        }
    }
    if (gfx->optionFlags & OF_AUTOSAVE) grRemoveBackupFile(gfx, &copy);
    return nullptr;
}

char* grEndEdits(GFX* gfx, DataPtr arg, DataPtr*) {
    const int keep = grArgFlag(arg, 0, false) ? 1 : 0;
    char* error = nullptr;
    if (gfx->modeFlags & MF_PIXEL_EDIT) {
        PXshutDown(gfx, gfx->pixed, keep);
        if (gfx->docKind == DOC_IMAGE) {
            if (gfx->docInfo.flags & DI_MODIFIED) {
                if (int rc = noExitSave(gfx, 1)) error = grErrorString(gfx, rc, gfx->docInfo.path);
            }
            // The task was opened for this image: it ends with the edit, saved or not.
            gfx->modeFlags |= MF_QUIT;
            grQueueDummy(gfx);
        }
    } else if (gfx->modeFlags & MF_SHAPE_EDIT) {
        markPart(gfx, nullptr, 1, 1);
        markPrim(gfx, TOOL_SELECTION, 0);
        unMarkAll(gfx);
        gfx->modeFlags &= ~MF_SHAPE_EDIT;
    } else if (geGetActiveText(gfx)) {
        markPrim(gfx, TOOL_SELECTION, 0);
    }
    geJavaSelectionChange(gfx);
    return error;
}

char* grNextPasteisImport(GFX* gfx, DataPtr, DataPtr*) {
    gfx->docInfo.flags |= DI_IMPORT;
    return nullptr;
}
