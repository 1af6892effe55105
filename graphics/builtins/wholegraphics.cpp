// The builtins of whole graphics contexts: made, freed, handed over, attached and found, read
// from files and texts and written to them.
#include "builtins/wholegraphics.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "builtins/builtins.h"
#include "chart/chart.h"
#include "commands/commands.h"
#include "core/args.h"
#include "core/cleardoc.h"
#include "core/context.h"
#include "core/docopen.h"
#include "core/filelock.h"
#include "core/memory.h"
#include "core/registry.h"
#include "core/stateguards.h"
#include "core/task.h"
#include "kv/data.h"
#include "kv/files.h"
#include "kv/interp.h"
#include "kv/tasks.h"
#include "kv/texts.h"
#include "msgids.h"
#include "pages/pages.h"

namespace {

// A document text's header of another kind of document: the error is 1, no catalogue id.
constexpr int kOtherDocumentType = 1;
// The file type a read gives the description while it reads: 0 a graphics document, 4 an
// image. The description is put back once the read is done.
constexpr int kGraphicsFileType = 0;
constexpr int kImageFileType = 4;
// Path buffers hold up to 1,025 characters and the terminator.
constexpr size_t kPathChars = KV_PATH_SIZE - 1;

// The text and detail of a raise outlive it: the interpreter reads them after the builtin is
// left, and the raise does not return.
std::string& raisedText() {
    static std::string* text = new std::string;
    return *text;
}
std::string& raisedDetail() {
    static std::string* text = new std::string;
    return *text;
}

// Raises the catalogue text of msgId under code, with the detail (none for none).
[[noreturn]] void raiseMsg(int msgId, int code = GE_ERR_BUILTIN_TEXT, const char* detail = nullptr) {
    char text[KV_PATH_SIZE];
    StrGet(msgId, text);
    raisedText() = text;
    raisedDetail() = detail ? detail : "";
    OrnStrAbort(code, raisedText().c_str(), detail ? raisedDetail().c_str() : nullptr);
}

bool present(DataPtr v) {
    return v && !KvIsNull(v);
}

// Element i of the call value, none when missing or the null value.
DataPtr element(DataPtr call, long i) {
    return grArg(call, i);
}

// The call value is an array of at least n elements.
bool hasElements(DataPtr call, long n) {
    return call && KvIsArray(call) && KvArraySize(call) >= n;
}

// The task a task uid names, the calling task's top-level task for none; 0 when no running task
// has the uid.
PID taskOf(DataPtr uid) {
    if (!present(uid)) return PellTopPidFromPid(PELLpid());
    return PellPidFromUID(grIntOf(uid, 0, GrRange::Default));
}

// The context a handle names; a message id raised when there is none.
GFX* resolve(DataPtr handle, int code = GE_ERR_BUILTIN_TEXT, bool codeIsId = false) {
    GFX* gfx = nullptr;
    int err = extractGraphicFromDataPtr(handle, &gfx);
    if (!err && !gfx) err = GE_ERR_BAD_SLOT;
    if (err) raiseMsg(err, codeIsId ? err : code);
    return gfx;
}

// A read-only value: on unless present and zero.
int readOnlyOf(DataPtr v) {
    return present(v) && grIntOf(v, 1) == 0 ? 0 : 1;
}

void setReadOnly(GFX* gfx, int readOnly) {
    DocInfo& d = gfx->docInfo;
    d.flags = readOnly ? d.flags | DI_READONLY : d.flags & ~DI_READONLY;
}

// The description as it was before a read or a save under another name: put back whole. A
// text buffer the context got meanwhile is released.
struct KeptDescription {
    GFX* gfx;
    DocInfo copy;
    explicit KeptDescription(GFX* g) : gfx(g) { gCopyFileData(g, &g->docInfo, &copy); }
    void restore() {
        char* now = gfx->docInfo.text;
        char* before = copy.text;
        gfx->docInfo = copy;
        copy.text = nullptr;
        if (now && now != before) gfree(gfx, now);
    }
    ~KeptDescription() {
        if (copy.text) gfree(gfx, copy.text);
    }
    KeptDescription(const KeptDescription&) = delete;
    KeptDescription& operator=(const KeptDescription&) = delete;
};

// A temporary file of the host, removed when it goes.
struct TempFile {
    char path[KV_PATH_SIZE] = "";
    ~TempFile() { remove(); }
    // The raise does not return: a file is removed before it.
    void remove() {
        if (path[0]) KvDeleteTempfile(path);
        path[0] = 0;
    }
    // Makes it from the pattern (none: the host's own) and writes the bytes as one block: 0,
    // GE_ERR_NO_TEMP_FILE, or GE_MSG_FILE_ERRNO + errno of the write or the close.
    int write(const char* pattern, const char* bytes, size_t n) {
        if (!KvTempFile(pattern, path)) {
            path[0] = 0;
            return GE_ERR_NO_TEMP_FILE;
        }
        FILE* f = std::fopen(path, "w+");
        if (!f) return GE_ERR_NO_TEMP_FILE;
        errno = 0;
        if (std::fwrite(bytes, n, 1, f) != 1) {
            const int err = errno;
            std::fclose(f);
            return GE_MSG_FILE_ERRNO + err;
        }
        if (std::fclose(f) != 0) return GE_MSG_FILE_ERRNO + errno;
        return 0;
    }
};

// Reads a file of the library's own making (a temporary image, a converted document) into the
// context under the file's name for the time of the read only: kind and type from image, the
// read-only bit from readOnly. The description is put back whatever happens, the file type
// read kept, and the file's lock released. 0 or the message id of the rename or the read.
int readTemporary(GFX* gfx, const char* path, int image, int readOnly, int passThrough) {
    KeptDescription kept(gfx);
    int rc = grRenameGraphic(gfx, path, 0, 1);
    if (rc) {
        kept.restore();
        return rc;
    }
    clearGE(gfx);
    gfx->docKind = image ? DOC_IMAGE : DOC_DRAWING;
    DocInfo& d = gfx->docInfo;
    d.fileType = image ? kImageFileType : kGraphicsFileType;
    setReadOnly(gfx, readOnly);
    // The context's own lock stays on its own file; the read takes one of its own.
    d.flags &= ~DI_LOCKED;
    rc = grReadFile(gfx, 0, passThrough);
    if (d.flags & DI_LOCKED) grUnlockFile(gfx, path, (d.flags & DI_READONLY) ? 1 : 0);
    // Only the name and access go back: the content read keeps its file type.
    const int32_t type = d.fileType;
    kept.restore();
    if (!rc) d.fileType = type;
    return rc;
}

// Copies a file name into a path buffer; false when it does not fit.
bool pathFrom(const char* name, char (&path)[KV_PATH_SIZE]) {
    const size_t n = std::strlen(name);
    if (n > kPathChars) return false;
    std::memcpy(path, name, n + 1);
    return true;
}

}  // namespace

int OrnbCreateGraphic(DataPtr call) {
    OrnRetData = nullptr;
    PID owner;
    if (call && KvIsArray(call) && KvArraySize(call) >= 1 && present(KvArrayElement(call, 0)))
        owner = taskOf(KvArrayElement(call, 0));
    else
        owner = PellTopPidFromPid(PELLpid());
    // A uid of no running task would make a context that no task owns or ever frees.
    if (!owner) raiseMsg(GE_ERR_NOT_A_HOST_TASK);
    GFX* gfx = nullptr;
    if (int err = GrCreateSecondaryGFX(owner, &gfx)) raiseMsg(err);
    if (int err = reInitGe(gfx)) {
        GrFreeGFXbyUID(gfx->uid);
        raiseMsg(err);
    }
    OrnRetData = KvMakeGFXData(gfx);
    return 0;
}

int OrnbDestroyGraphic(DataPtr call) {
    OrnRetData = nullptr;
    if (!hasElements(call, 1)) raiseMsg(GE_ERR_NO_BUILTIN_CALL);
    if (!present(element(call, 0))) raiseMsg(GE_ERR_BUILTIN_TEXT);
    GFX* gfx = resolve(element(call, 0));
    int err = isDeletableGFX(gfx) ? GrFreeGFXbyUID(gfx->uid) : GE_ERR_NO_SUCH_UID;
    if (err) raiseMsg(err);
    return 0;
}

int OrnbAssignGraphic(DataPtr call) {
    OrnRetData = nullptr;
    if (!hasElements(call, 2)) raiseMsg(GE_ERR_NO_BUILTIN_CALL);
    const PID target = taskOf(element(call, 1));
    GFX* gfx = resolve(element(call, 0));
    // Memory handed to no running task would be freed by none.
    if (!target) raiseMsg(GE_ERR_NOT_A_HOST_TASK);
    if (grGetGraphicPid(gfx) != target) assignGE(gfx, target);
    return 0;
}

int OrnbLoadGraphic(DataPtr call) {
    OrnRetData = nullptr;
    if (!hasElements(call, 2)) raiseMsg(GE_ERR_NO_BUILTIN_CALL);
    if (!present(element(call, 0))) raiseMsg(GE_ERR_BUILTIN_TEXT);
    GFX* gfx = resolve(element(call, 0));
    const PID target = taskOf(element(call, 1));
    if (!target || KvIsGraphicsTask(target)) raiseMsg(GE_ERR_NOT_A_HOST_TASK);
    KvSetTaskData(target, reinterpret_cast<void*>(static_cast<intptr_t>(gfx->uid)), KvFreeGFXbyPID,
                  KvGetPIDfromGFX);
    return 0;
}

int OrnbGetGraphic(DataPtr call) {
    OrnRetData = nullptr;
    if (!hasElements(call, 1)) raiseMsg(GE_ERR_NO_BUILTIN_CALL);
    const PID task = taskOf(element(call, 0));
    GFX* gfx = task ? KvGetGFXfromPID(task) : nullptr;
    OrnRetData = gfx ? KvMakeGFXData(gfx) : nullptr;
    return 0;
}

int OrnbReadRasterBuffer(DataPtr handle, DataPtr text, DataPtr readOnlyValue) {
    if (!text || !KvIsString(text)) return GE_ERR_NO_IMAGE_TEXT;
    GFX* gfx = nullptr;
    if (int err = extractGraphicFromDataPtr(handle, &gfx)) return err;
    if (!gfx) return GE_ERR_BAD_SLOT;
    const char* bytes = KvStrPtrFromDataPtr(text);
    const int readOnly = readOnlyOf(readOnlyValue);
    TempFile tmp;
    if (int err = tmp.write("rd%%%%%%%.im", bytes ? bytes : "", bytes ? std::strlen(bytes) : 0)) return err;
    return readTemporary(gfx, tmp.path, 1, readOnly, 0);
}

int OrnbReadRasterFile(DataPtr handle, DataPtr name, DataPtr readOnlyValue) {
    if (!name || !KvIsString(name)) return GE_ERR_BAD_FILE_NAME;
    char path[KV_PATH_SIZE];
    if (!pathFrom(KvStrPtrFromDataPtr(name), path)) return GE_ERR_BAD_FILE_NAME;
    GFX* gfx = nullptr;
    if (int err = extractGraphicFromDataPtr(handle, &gfx)) return err;
    if (!gfx) return GE_ERR_BAD_SLOT;
    const int explicitAccess = present(readOnlyValue) ? 1 : 0;
    const int readOnly = explicitAccess ? readOnlyOf(readOnlyValue) : 1;
    return grReadGEorPXFile(gfx, path, explicitAccess, readOnly, 0, nullptr, 0, 0, 1);
}

int OrnbReadRasterInfo(DataPtr call, DataPtr bufferFlag) {
    OrnRetData = nullptr;
    if (!hasElements(call, 2)) raiseMsg(GE_ERR_NO_BUILTIN_CALL);
    const bool buffer = present(bufferFlag) && grIntOf(bufferFlag, 0) != 0;
    const int err = buffer ? OrnbReadRasterBuffer(element(call, 0), element(call, 1), element(call, 2))
                           : OrnbReadRasterFile(element(call, 0), element(call, 1), element(call, 2));
    if (err) raiseMsg(err);
    return 0;
}

int grReadGEorPXFile(GFX* gfx, const char* path, int explicitAccess, int readOnly, int passThrough,
                     const char* name, int callerValueSet, int callerValue, int image) {
    int ro = readOnly, group = 0, other = 0, exists = 0;
    int err = KFGetAccessInfo(path, &ro, &group, &other, &exists);
    if (!err && !exists) err = GE_MSG_NO_FILE_READ_ONLY;
    if (!err && explicitAccess && ro != readOnly) err = GE_MSG_ACCESS_CHANGED;
    if (err) raiseMsg(err, err, path);

    KeptDescription kept(gfx);
    DocInfo& d = gfx->docInfo;
    // A file the context already holds locked keeps that lock through the read.
    const bool ownLock = (d.flags & DI_LOCKED) && std::strcmp(d.path, path) == 0;
    err = grRenameGraphic(gfx, path, 0, 1);
    if (err) {
        kept.restore();
        raiseMsg(err, err, path);
    }
    const uint32_t mask = DI_READONLY | DI_EXISTS | DI_LOCKED;
    d.flags = (d.flags & ~mask) | (ro ? DI_READONLY : 0u) | DI_EXISTS | (ownLock ? DI_LOCKED : 0u);
    if (!ownLock) {
        err = grLockFile(gfx, path, explicitAccess ? 0 : 1, &ro);
        if (err) {
            kept.restore();
            raiseMsg(err, err, path);
        }
        setReadOnly(gfx, ro);
    }
    // The content goes only once the file is known to be there and held: a refused file loses
    // nothing.
    clearGE(gfx);
    gfx->docKind = image ? DOC_IMAGE : DOC_DRAWING;
    d.fileType = image ? kImageFileType : kGraphicsFileType;
    const int rc = grReadFile(gfx, 0, passThrough);
    if (!ownLock) grUnlockFile(gfx, path, ro);
    kept.restore();
    if (rc) return rc;

    d.flags = explicitAccess ? d.flags | DI_LOCKOPT : d.flags & ~DI_LOCKOPT;
    setReadOnly(gfx, ro);
    d.flags = callerValueSet ? d.flags | DI_IMPORT : d.flags & ~DI_IMPORT;
    d.readOptions = callerValue;
    if (name && *name) {
        std::snprintf(d.name, sizeof d.name, "%s", name);
        d.flags |= DI_NAMED;
    } else {
        d.name[0] = 0;
        d.flags &= ~DI_NAMED;
    }
    return 0;
}

int OrnbReadGraphicFile(DataPtr call) {
    OrnRetData = nullptr;
    if (!hasElements(call, 2)) raiseMsg(GE_ERR_NO_BUILTIN_CALL, GE_ERR_NO_BUILTIN_CALL);
    GFX* gfx = resolve(element(call, 0), GE_ERR_BUILTIN_TEXT, true);
    DataPtr file = element(call, 1);
    char path[KV_PATH_SIZE];
    if (!file || !KvIsString(file) || !pathFrom(KvStrPtrFromDataPtr(file), path))
        raiseMsg(GE_ERR_BAD_FILE_NAME, GE_ERR_BAD_FILE_NAME);
    const int explicitAccess = element(call, 2) ? 1 : 0;
    const int readOnly = explicitAccess ? readOnlyOf(element(call, 2)) : 1;
    const int passThrough = grArgInt(call, 3, 0);  // for the converter, as it is
    const char* name = grArgString(call, 4, nullptr);
    // A name cut to the description's field would be another name.
    if (name && std::strlen(name) >= sizeof gfx->docInfo.name)
        raiseMsg(GE_ERR_BAD_FILE_NAME, GE_ERR_BAD_FILE_NAME);
    const int callerValueSet = element(call, 5) ? 1 : 0;
    const int callerValue = callerValueSet ? grArgInt(call, 5, 0) : 0;
    const int rc = grReadGEorPXFile(gfx, path, explicitAccess, readOnly, passThrough, name, callerValueSet,
                                    callerValue, 0);
    if (rc) raiseMsg(rc);
    return 0;
}

int OrnbReadGraphicBuffer(DataPtr call) {
    OrnRetData = nullptr;
    if (!hasElements(call, 2)) raiseMsg(GE_ERR_NO_BUILTIN_CALL);
    DataPtr textValue = element(call, 1);
    if (!textValue || !KvIsString(textValue)) raiseMsg(GE_ERR_NO_IMAGE_TEXT);
    GFX* gfx = resolve(element(call, 0));
    const char* text = KvStrPtrFromDataPtr(textValue);
    if (!text) text = "";
    const size_t length = std::strlen(text);
    const int readOnly = readOnlyOf(element(call, 2));
    const int passThrough = grArgInt(call, 3, 0);  // for the converter, as it is

    // The text is looked at before the document goes: a refused text leaves it as it was.
    if (text[0] != '*') raiseMsg(GE_MSG_NOT_GRAPHICS);
    char line[GE_HEADER_LINE];
    const size_t lineLength = std::strcspn(text, "\n");
    if (lineLength >= sizeof line) raiseMsg(GE_MSG_NOT_GRAPHICS);
    std::memcpy(line, text, lineLength);
    line[lineLength] = 0;
    KvHeaderInfo info{};
    const int header = KFileInfoFromHeader(line, &info);
    int rc = 0;
    if (header == 0) {
        if (info.type != KV_DOC_GRAPHICS) raiseMsg(kOtherDocumentType);
        if (length > static_cast<size_t>(INT32_MAX)) raiseMsg(GE_MSG_NOT_GRAPHICS);
        clearGE(gfx);
        DocInfo doc{};
        doc.text = const_cast<char*>(text);  // read only
        doc.textLength = static_cast<int32_t>(length);
        // Read only for the read, as the caller asked; the document's own setting after it.
        const FlagBitsGuard before(gfx->docInfo.flags, DI_READONLY);
        setReadOnly(gfx, readOnly);
        rc = grReadBuffer(gfx, &doc, passThrough);
    } else if (header == KV_OLD_REVISION) {
        // An older revision goes through a file of its own and the host's filter.
        TempFile tmp, converted;
        // A file that cannot be made or written is raised by its code alone. Nothing has
        // changed yet, here or when the text is not converted.
        if (tmp.write(nullptr, text, length)) {
            tmp.remove();
            OrnStrAbort(GE_ERR_BUILTIN_TEXT, nullptr, nullptr);
        }
        if (!geFilterDocToCurRev(gfx, tmp.path, converted.path)) {
            converted.path[0] = 0;
            tmp.remove();
            raiseMsg(KV_OLD_REVISION);
        }
        rc = readTemporary(gfx, converted.path, 0, readOnly, passThrough);
        tmp.remove();
        converted.remove();
    } else {
        raiseMsg(GE_MSG_NOT_GRAPHICS);
    }
    if (rc) {
        // A read that failed part way leaves no half document.
        clearGE(gfx);
        raiseMsg(rc);
    }
    gfx->dropperAttr = gfx->newAttr;
    gfx->drawAttr = gfx->newAttr;
    gRedrawCharts(gfx);
    return 0;
}

int OrnbWriteGraphicBuffer(DataPtr call) {
    OrnRetData = nullptr;
    if (!hasElements(call, 1)) raiseMsg(GE_ERR_NO_BUILTIN_CALL);
    GFX* gfx = resolve(element(call, 0));
    DocInfo& d = gfx->docInfo;
    if (d.text) gfree(gfx, d.text);
    d.text = nullptr;
    d.textLength = 0;
    const uint32_t before = d.flags & DI_READONLY;
    d.flags &= ~DI_READONLY;
    const int rc = noExitSave(gfx, 0);
    d.flags = (d.flags & ~DI_READONLY) | before;
    if (!rc) OrnRetData = KvMakeStrData(d.textLength, d.text ? d.text : "");
    if (d.text) gfree(gfx, d.text);
    d.text = nullptr;
    d.textLength = 0;
    if (rc) raiseMsg(rc);
    return 0;
}

int OrnbWriteGraphicFile(DataPtr call) {
    OrnRetData = nullptr;
    if (!hasElements(call, 2)) raiseMsg(GE_ERR_NO_BUILTIN_CALL);
    DataPtr file = element(call, 1);
    char path[KV_PATH_SIZE];
    if (!file || !KvIsString(file) || !pathFrom(KvStrPtrFromDataPtr(file), path))
        raiseMsg(GE_ERR_BAD_FILE_NAME);
    GFX* gfx = resolve(element(call, 0));
    KeptDescription kept(gfx);
    int rc = grRenameGraphic(gfx, path, 0, 0);
    if (rc) {
        kept.restore();
        raiseMsg(rc);
    }
    DocInfo& d = gfx->docInfo;
    // The context's own lock is on its own file; the copy is locked for its save.
    d.flags &= ~DI_LOCKED;
    int ro = 0;
    rc = grLockFile(gfx, path, 0, &ro);
    if (!rc) {
        rc = noExitSave(gfx, 1);
        grUnlockFile(gfx, path, ro);
    }
    kept.restore();
    if (rc) raiseMsg(rc);
    return 0;
}
