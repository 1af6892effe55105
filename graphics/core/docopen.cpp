// Document open. The library does not parse documents: it decides what kind of file it has,
// takes the lock and hands the text to the host's converter.
#include "core/docopen.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/chartentries.h"
#include "core/cleardoc.h"
#include "core/context.h"
#include "core/filelock.h"
#include "core/hdrftrimport.h"
#include "core/kernel.h"
#include "core/memory.h"
#include "core/merge.h"
#include "core/transform.h"
#include "kv/converter.h"
#include "kv/docs.h"
#include "kv/files.h"
#include "kv/tasks.h"
#include "kv/texts.h"
#include "msgids.h"

namespace {

// Opens a document by deciding from its first bytes how to read it. GEOpenDoc asks for the access
// rights, takes the lock, reads one line and branches: a leading '*' leads to openTextDoc,
// anything else to openContainer, which frames one segment as text for the converter. A text
// document of an older revision is first filtered into a temporary copy, which is read and then
// deleted. The descriptor carries path, flags and revision through these steps, and its read-only
// flag must be settled before the open, which takes its mode from it. bitmapReader shares the
// opening and filtering but takes no lock.
const char kFrameStart[] = "*START GRAPHICS VERSION=210\n";  // 28 characters
const char kFrameEnd[] = "\n*END GRAPHICS\n";                // 15 characters

int readOnlyOf(const DocInfo* doc) {
    return (doc->flags & DI_READONLY) ? 1 : 0;
}

void takeReadOnly(DocInfo* doc, int ro) {
    if (ro)
        doc->flags |= DI_READONLY;
    else
        doc->flags &= ~DI_READONLY;
}

void toEnd(FILE* f) {
    std::fseek(f, 0, SEEK_END);
}

// A text document's header line: 0 and type 201, or the code to report.
int checkHeader(const char* line, KvHeaderInfo* info) {
    int rc = KFileInfoFromHeader(line, info);
    if (rc) return rc;
    return info->type == KV_DOC_GRAPHICS ? 0 : GE_MSG_NOT_GRAPHICS;
}

// Reads the filtered copy of an older document; the copy is removed in every case.
int openFiltered(GFX* gfx, DocInfo* doc, const char* tmp, int arg) {
    FILE* t = std::fopen(tmp, "r");
    if (!t) {
        // errno is read before the copy is deleted, because the deletion may change it.
        int rc = GE_MSG_FILE_ERRNO + errno;
        KvDeleteTempfile(tmp);
        return rc;
    }
    char line[GE_HEADER_LINE];
    KvHeaderInfo info{};
    // The header line is consumed here, so GEOpenFile starts at the line after it.
    int rc = std::fgets(line, sizeof line, t) ? checkHeader(line, &info) : GE_MSG_NOT_GRAPHICS;
    if (rc == 0) rc = GEOpenFile(gfx, doc, t, arg);
    std::fclose(t);
    KvDeleteTempfile(tmp);
    return rc;
}

// The caller has already read the header line, so GEOpenFile gets the stream just behind it. Only
// KV_OLD_REVISION leads on to the filter, and f is closed on every route before this returns.
int openTextDoc(GFX* gfx, DocInfo* doc, FILE* f, const char* line, int arg) {
    KvHeaderInfo info{};
    int hrc = KFileInfoFromHeader(line, &info);
    if (hrc == 0) {
        int rc = info.type == KV_DOC_GRAPHICS ? GEOpenFile(gfx, doc, f, arg) : GE_MSG_NOT_GRAPHICS;
        toEnd(f);
        KFfclose(doc->path, readOnlyOf(doc), f);
        doc->revision = info.revision;
        return rc;
    }
    toEnd(f);
    KFfclose(doc->path, readOnlyOf(doc), f);
    if (hrc != KV_OLD_REVISION) return GE_MSG_NOT_GRAPHICS;
    doc->revision = info.revision;
    char tmp[KV_PATH_SIZE] = "";
    if (!geFilterDocToCurRev(gfx, doc->path, tmp)) {
        // A failed filter may still have named its copy, so a non-empty name is deleted here;
        // after a success openFiltered does that.
        if (tmp[0]) KvDeleteTempfile(tmp);
        return GE_MSG_NOT_GRAPHICS;
    }
    return openFiltered(gfx, doc, tmp, arg);
}

// Reads one segment of an open container into the framed text and converts it.
int convertSegment(GFX* gfx, DocInfo* doc, const char* dir, const char* seg) {
    KvFileObj* f = OpenFileObjFmode(dir, seg, "r");
    if (!f) return GE_MSG_EMPTY_FILE;
    long length = -1;
    if (DocSegSeek(f, 0, SEEK_END) == 0) length = FSftell(f);
    // The length comes from the container: it must fit the block before it sizes one.
    if (length < 0 || length > GE_MAX_SEGMENT || DocSegSeek(f, 0, SEEK_SET) != 0) {
        CloseFileObject(f);
        return GE_MSG_EMPTY_FILE;
    }
    size_t n = static_cast<size_t>(length);
    // Frame and terminator need 28 + 15 + 1 bytes around the segment: 100 bytes of segment give a
    // block of 144, a text length of 143 and the zero at index 143.
    auto* text = static_cast<char*>(gloc(gfx, n + 44));
    if (!text) {
        CloseFileObject(f);
        return GE_MSG_EMPTY_FILE;
    }
    std::memcpy(text, kFrameStart, 28);
    // An empty segment skips the read, so got equals length at 0 and the bare frame of 43
    // characters is converted.
    long got = n ? DocSegRead(f, text + 28, length, -1) : 0;
    CloseFileObject(f);
    if (got != length) {  // truncated or unreadable: never convert a part of it
        gfree(gfx, text);
        return GE_MSG_EMPTY_FILE;
    }
    std::memcpy(text + 28 + n, kFrameEnd, 15);
    text[n + 43] = 0;
    doc->textLength = static_cast<int32_t>(n + 43);
    doc->text = text;
    int c = GCpellock(gfx, doc, 0, 0);
    gfree(gfx, text);
    // The descriptor only borrowed the block, so pointer and length are reset once it is freed.
    doc->text = nullptr;
    doc->textLength = 0;
    if (c) return GE_MSG_FILE_ERRNO + c;
    doc->revision = KV_CUR_REVISION;
    // Runs while the container is still open; openContainer closes dir after this function
    // returns.
    geOpenRev2HdrFtr(gfx, dir, readOnlyOf(doc));
    return 0;
}

int openContainer(GFX* gfx, DocInfo* doc, FILE* f) {
    toEnd(f);
    KFfclose(doc->path, readOnlyOf(doc), f);
    char dir[KV_PATH_SIZE] = "";
    if (FSOpenDocument(doc->path, readOnlyOf(doc) ? 2 : 1, dir)) return GE_MSG_NOT_GRAPHICS;
    char gc[KV_PATH_SIZE], bc[KV_PATH_SIZE];
    int rc;
    // Segment names are bounded: a name that does not fit names no segment.
    bool gcOk = std::snprintf(gc, sizeof gc, "%s/1.gc", dir) < static_cast<int>(sizeof gc);
    bool bcOk = std::snprintf(bc, sizeof bc, "%s/1.bc", dir) < static_cast<int>(sizeof bc);
    // The 1.gc segment wins when both are present; 1.bc is looked for only without it.
    if (gcOk && TestForFileObject(dir, gc))
        rc = convertSegment(gfx, doc, dir, gc);
    else if (bcOk && TestForFileObject(dir, bc))
        rc = convertSegment(gfx, doc, dir, bc);
    else
        rc = GE_MSG_NO_GRAPHICS_SEGMENT;
    FSClsDoc(dir, -1);
    return rc;
}

}  // namespace

FILE* geOpenFilename(GFX* gfx, DocInfo* doc, int* err) {
    FILE* f = KFTaskfopen(gfx->pid, doc->path, readOnlyOf(doc) ? "r" : "r+");
    *err = f ? 0 : GE_MSG_FILE_ERRNO + errno;
    return f;
}

int GEOpenDoc(GFX* gfx, DocInfo* doc, int arg) {
    int ro = readOnlyOf(doc), group = 0, other = 0, exists = 0;
    KFGetAccessInfo(doc->path, &ro, &group, &other, &exists);
    if (!exists && ro) return GE_MSG_NO_FILE_READ_ONLY;
    takeReadOnly(doc, ro);
    doc->groupAccess = group;
    doc->otherAccess = other;
    if (exists)
        doc->flags |= DI_EXISTS;
    else
        doc->flags &= ~DI_EXISTS;

    // A new document ends here, before any lock is taken. DI_CREATE is cleared even when the
    // request is refused because the file exists, so opening the same descriptor again loads that
    // file.
    if ((doc->flags & DI_CREATE) || !exists) {
        bool refused = exists && (doc->flags & DI_CREATE);
        doc->flags &= ~DI_CREATE;
        return refused ? GE_MSG_NEW_FILE_EXISTS : reInitGe(gfx);
    }

    printsetupInit(gfx);
    // The lock call gets ro by address and may change it, so the flag is set again before
    // geOpenFilename picks "r" or "r+" from it.
    int rc = grLockFile(gfx, doc->path, (doc->flags & DI_LOCKOPT) ? 0 : 1, &ro);
    if (rc) return rc;
    takeReadOnly(doc, ro);

    FILE* f = geOpenFilename(gfx, doc, &rc);
    if (f) {
        char line[GE_HEADER_LINE];
        if (!std::fgets(line, sizeof line, f) || !line[0]) {
            toEnd(f);
            KFfclose(doc->path, ro, f);
            rc = GE_MSG_EMPTY_FILE;
        } else if (line[0] == '*') {
            rc = openTextDoc(gfx, doc, f, line, arg);
        } else {
            rc = openContainer(gfx, doc, f);
        }
    }
    if (!rc) {
        gfx->dropperAttr = gfx->newAttr;
        gfx->drawAttr = gfx->newAttr;
        gRedrawCharts(gfx);
    } else {
        // Every failure after the lock releases it, an open error included.
        grUnlockFile(gfx, doc->path, readOnlyOf(doc));
    }
    return rc;
}

// Nonzero means success here, unlike the 0 of the open calls.
int geFilterDocToCurRev(GFX* gfx, const char* path, char* tempPath) {
    PID task = PELLpid();
    (void)gfx;
    int rc = FSFilterDocToCurRev(path, tempPath);
    VfyContext(task);
    return rc;
}

int bitmapReader(GFX* gfx, KvImageRecord* record, DocInfo* doc) {
    int err = 0;
    FILE* f = geOpenFilename(gfx, doc, &err);
    if (!f) return err;
    char tmp[KV_PATH_SIZE] = "";
    const char* file = doc->path;
    int c = std::fgetc(f);
    // Only a leading '*' is checked for an older revision; other files, an empty one included, go
    // to the image converter as they are.
    if (c == '*') {
        std::ungetc(c, f);
        char line[GE_HEADER_LINE] = "";
        KvHeaderInfo info{};
        int hrc = std::fgets(line, sizeof line, f) ? KFileInfoFromHeader(line, &info) : GE_MSG_NOT_GRAPHICS;
        toEnd(f);
        KFfclose(doc->path, 1, f);
        if (hrc == KV_OLD_REVISION) {
            doc->revision = info.revision;
            if (geFilterDocToCurRev(gfx, doc->path, tmp)) {
                file = tmp;
            } else {
                err = KV_OLD_REVISION;
            }
        }
    } else {
        toEnd(f);
        KFfclose(doc->path, 1, f);
    }
    // Reads the filtered copy if one was made, otherwise the document itself; the copy can be
    // deleted only after this.
    if (!err) err = KvIMtoXImage(file, file, record);
    if (tmp[0]) KvDeleteTempfile(tmp);
    if (!err) doc->revision = record->revision;
    return err;
}

int geConvertDoc(GFX* gfx, DocInfo* doc, int mode, int arg) {
    return GCpellock(gfx, doc, mode, arg);
}
