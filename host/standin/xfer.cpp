// The transfer record's byte form, the target atoms and the transfer directories: XferDoc, in
// which the editor keeps the data of its copies, and the ones that requests name by handle.
#include "kv/xfer.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kvs_files.h"
#include "kvs_xfer.h"
#include "kvstandin.h"

extern "C" {

// Host atoms. PRIMARY and STRING keep their X11 numbers; the others are the host's own, turned
// into atoms of the X server only where a selection meets it.
XferTarget KvXA_PRIMARY = 1;
XferTarget KvXA_CLIPBOARD = 1001;
XferTarget KvXA_GE_PAGE_FILE = 1002;
XferTarget KvXA_INSET = 1003;
XferTarget KvXA_GEGE_FILE = 1004;
XferTarget KvXA_GE_FILE = 1005;
XferTarget KvXA_LENGTH = 1006;
XferTarget KvXA_ORN_TABLE = 1007;

KvXferDir XferDoc;

}  // extern "C"

namespace {

void put32(unsigned char* at, uint32_t v) {
    std::memcpy(at, &v, sizeof v);
}
uint32_t get32(const unsigned char* at) {
    uint32_t v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

// Handle n names entry n - 1; XferDoc is always handle 1. Kept for the whole process: the
// exit handler still walks it.
std::vector<KvXferDir*>& dirs() {
    static auto* d = new std::vector<KvXferDir*>{&XferDoc};
    return *d;
}

std::string defaultXferPath() {
    const char* tmp = std::getenv("TMPDIR");
    std::string base = tmp && *tmp == '/' ? tmp : "/tmp";
    return base + "/kvxfer-" + std::to_string(geteuid()) + "-" + std::to_string(getpid());
}

// Removes the files left in a transfer directory (none of them are the user's).
void emptyDir(const char* path, bool removeDir) {
    if (!path[0]) return;
    if (DIR* d = opendir(path)) {
        while (dirent* e = readdir(d)) {
            if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, "..")) continue;
            std::string p = std::string(path) + "/" + e->d_name;
            unlink(p.c_str());
        }
        closedir(d);
    }
    if (removeDir) rmdir(path);
}

void removeAtExit() {
    for (KvXferDir* d : dirs()) emptyDir(d->path, true);
}

// The path is fixed when the process starts; the directory itself is made on first use.
struct InitXferDoc {
    InitXferDoc() {
        std::snprintf(XferDoc.path, sizeof XferDoc.path, "%s", defaultXferPath().c_str());
        std::atexit(removeAtExit);
    }
} g_init;

void resetXfer() {
    for (KvXferDir* d : dirs()) emptyDir(d->path, false);
    XferDoc.viewMode = 0;
    XferDoc.page = 0;
}
kvs::OnReset g_reset(resetXfer);

}  // namespace

namespace kvs {

uint32_t registerXferDir(KvXferDir* dir) {
    if (uint32_t h = KvXferDirHandle(dir)) return h;
    dirs().push_back(dir);
    return static_cast<uint32_t>(dirs().size());
}

bool ensurePrivateDir(const char* path) {
    if (!path || path[0] != '/') return false;
    struct stat sb;
    if (lstat(path, &sb) != 0) {
        if (mkdir(path, 0700) != 0) return false;
        kvs::holdTemporaryFolder(path);
        if (lstat(path, &sb) != 0) return false;
    }
    // Someone else's directory, or one others can write or read, is not used: a planted
    // directory or link would let them read or redirect what is written there.
    return S_ISDIR(sb.st_mode) && sb.st_uid == geteuid() && (sb.st_mode & 077) == 0;
}

const KvXferDir* xferDirOfPath(const char* path) {
    if (!path || !path[0]) return nullptr;
    for (KvXferDir* d : dirs())
        if (!std::strcmp(d->path, path)) return d;
    return nullptr;
}

}  // namespace kvs

extern "C" {

void KvXferRequestEncode(const XferRequest* req, unsigned char* bytes) {
    if (!req || !bytes) return;
    std::memset(bytes, 0, XFER_REQUEST_SIZE);
    put32(bytes + XFER_OFF_KIND, static_cast<uint32_t>(req->kind));
    put32(bytes + XFER_OFF_TARGET, req->target);
    put32(bytes + XFER_OFF_DIR, req->dir);
    std::memcpy(bytes + XFER_OFF_FILE, req->file, XFER_FILE_SIZE);
    put32(bytes + XFER_OFF_BIN, static_cast<uint32_t>(req->bin));
    put32(bytes + XFER_OFF_SPARE, static_cast<uint32_t>(req->spare));
}

void KvXferRequestDecode(const unsigned char* bytes, XferRequest* req) {
    if (!req) return;
    std::memset(req, 0, sizeof *req);
    if (!bytes) return;
    req->kind = static_cast<int32_t>(get32(bytes + XFER_OFF_KIND));
    req->target = get32(bytes + XFER_OFF_TARGET);
    req->dir = get32(bytes + XFER_OFF_DIR);
    std::memcpy(req->file, bytes + XFER_OFF_FILE, XFER_FILE_SIZE);
    req->bin = static_cast<int32_t>(get32(bytes + XFER_OFF_BIN));
    req->spare = static_cast<int32_t>(get32(bytes + XFER_OFF_SPARE));
}

uint32_t KvXferDirHandle(const KvXferDir* dir) {
    auto& d = dirs();
    for (size_t i = 0; i < d.size(); ++i)
        if (d[i] == dir) return static_cast<uint32_t>(i + 1);
    return 0;
}

KvXferDir* KvXferDirFromHandle(uint32_t handle) {
    auto& d = dirs();
    return handle >= 1 && handle <= d.size() ? d[handle - 1] : nullptr;
}

}  // extern "C"
