// Stand-in document containers: a container is a directory and each of its segments a file in
// it. Segment names must name a file directly inside the container's directory.
#include "kv/docs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "kv/files.h"
#include "kv/tasks.h"
#include "kvs_files.h"
#include "kvs_xfer.h"
#include "kvstandin.h"

struct KvFileObj {
    FILE* f;
    bool atEnd;
};

namespace {
std::map<std::string, int> g_open;  // directory -> mode of the open container
long g_lengthOverride = -1;

void resetDocs() {
    g_open.clear();
    g_lengthOverride = -1;
}
kvs::OnReset g_reset(resetDocs);

// The open container's mode for a segment name, or 0 when the name is not a plain file name
// directly inside an open container's directory.
int segmentMode(const char* dir, const char* name) {
    if (!dir || !name) return 0;
    auto it = g_open.find(dir);
    // A transfer directory is always open for reading and writing, once it is private.
    const bool xfer = it == g_open.end() && kvs::xferDirOfPath(dir);
    if (it == g_open.end() && !xfer) return 0;
    size_t n = std::strlen(dir);
    if (std::strncmp(name, dir, n) != 0 || name[n] != '/') return 0;
    const char* leaf = name + n + 1;
    if (!*leaf || std::strchr(leaf, '/') || !std::strcmp(leaf, ".") || !std::strcmp(leaf, "..")) return 0;
    if (xfer) return kvs::ensurePrivateDir(dir) ? 1 : 0;
    return it->second;
}

// A segment is a regular file: a FIFO or a device planted under a segment's name is neither
// waited on nor written. Transfer files hold document contents: only the user may read them,
// and a link planted under a transfer file's name is not followed.
FILE* openSegment(const char* name, const char* mode, bool privateFile) {
    bool writes = std::strpbrk(mode, "wa+") != nullptr;
    int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (privateFile ? O_NOFOLLOW : 0);
    if (std::strchr(mode, '+'))
        flags |= O_RDWR;
    else
        flags |= writes ? O_WRONLY : O_RDONLY;
    struct stat sb;
    if (stat(name, &sb) == 0 && !S_ISREG(sb.st_mode)) {
        errno = S_ISDIR(sb.st_mode) ? EISDIR : kvs::kNotRegularErrno;
        return nullptr;
    }
    // Truncated only once it is known to be a regular file.
    if (mode[0] == 'w' || mode[0] == 'a') flags |= O_CREAT;
    if (mode[0] == 'a') flags |= O_APPEND;
    int fd = open(name, flags, privateFile ? 0600 : 0666);
    if (fd < 0) return nullptr;
    if (fstat(fd, &sb) != 0 || !S_ISREG(sb.st_mode)) {
        close(fd);
        errno = kvs::kNotRegularErrno;
        return nullptr;
    }
    if (mode[0] == 'w' && ftruncate(fd, 0) != 0) {
        const int e = errno;
        close(fd);
        errno = e;
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FILE* f = fdopen(fd, mode);
    if (!f) close(fd);
    return f;
}
}  // namespace

namespace kvs {
void setSegmentLengthOverride(long length) {
    g_lengthOverride = length;
}
int openContainers() {
    return static_cast<int>(g_open.size());
}
}  // namespace kvs

extern "C" {

int FSOpenDocument(const char* path, int mode, char* dir) {
    struct stat sb;
    if (!path || !dir || (mode != 1 && mode != 2)) return 10252 + EINVAL;
    if (stat(path, &sb) != 0) return 10252 + errno;
    if (!S_ISDIR(sb.st_mode)) return 10252 + ENOTDIR;
    std::string d = path;
    while (d.size() > 1 && d.back() == '/') d.pop_back();
    if (d.size() >= KV_PATH_SIZE - 8) return 10252 + ENAMETOOLONG;
    std::strcpy(dir, d.c_str());
    g_open[d] = mode;
    return 0;
}

int FSClsDoc(const char* dir, int) {
    if (dir) g_open.erase(dir);
    return 0;
}

int TestForFileObject(const char* dir, const char* name) {
    struct stat sb;
    if (!segmentMode(dir, name)) return 0;
    int rc = kvs::xferDirOfPath(dir) ? lstat(name, &sb) : stat(name, &sb);
    return rc == 0 && S_ISREG(sb.st_mode) ? 1 : 0;
}

KvFileObj* OpenFileObjFmode(const char* dir, const char* name, const char* mode) {
    int m = segmentMode(dir, name);
    if (!m || !mode) return nullptr;
    bool writes = std::strpbrk(mode, "wa+") != nullptr;
    if (writes && m == 2) return nullptr;
    FILE* f = openSegment(name, mode, kvs::xferDirOfPath(dir));
    if (!f) return nullptr;
    return new KvFileObj{f, false};
}

int CloseFileObject(KvFileObj* seg) {
    if (!seg) return -1;
    int rc = std::fclose(seg->f);
    delete seg;
    return rc;
}

int DeleteFileObject(const char* dir, const char* name) {
    if (segmentMode(dir, name) != 1) return -1;
    return unlink(name) == 0 ? 0 : -1;
}

int DocSegSeek(KvFileObj* seg, long offset, int whence) {
    if (!seg) return -1;
    int rc = std::fseek(seg->f, offset, whence);
    seg->atEnd = rc == 0 && whence == SEEK_END && offset == 0;
    return rc;
}

long FSftell(KvFileObj* seg) {
    if (!seg) return -1;
    if (seg->atEnd && g_lengthOverride >= 0) return g_lengthOverride;
    return std::ftell(seg->f);
}

long DocSegRead(KvFileObj* seg, void* buf, long n, int) {
    if (!seg || !buf || n < 0) return -1;
    return static_cast<long>(std::fread(buf, 1, static_cast<size_t>(n), seg->f));
}

long DocSegWrite(KvFileObj* seg, const void* buf, long n, int) {
    if (!seg || !buf || n < 0) return -1;
    return static_cast<long>(std::fwrite(buf, 1, static_cast<size_t>(n), seg->f));
}

char* FSfgets(char* buf, int size, KvFileObj* seg) {
    if (!seg || !buf || size <= 1) return nullptr;
    return std::fgets(buf, size, seg->f);
}

long FSfputs(const char* text, KvFileObj* seg) {
    if (!seg || !text) return -1;
    size_t n = std::strlen(text);
    return std::fwrite(text, 1, n, seg->f) == n ? static_cast<long>(n) : -1;
}

int FSCopyFileObject(const char* dstDir, const char* dstName, const char* srcDir, const char* srcName) {
    KvFileObj* in = OpenFileObjFmode(srcDir, srcName, "r");
    if (!in) return -1;
    KvFileObj* out = OpenFileObjFmode(dstDir, dstName, "w");
    if (!out) {
        CloseFileObject(in);
        return -1;
    }
    char buf[65536];
    bool ok = true;
    size_t n;
    while (ok && (n = std::fread(buf, 1, sizeof buf, in->f)) > 0) ok = std::fwrite(buf, 1, n, out->f) == n;
    ok = ok && !std::ferror(in->f);
    CloseFileObject(in);
    if (CloseFileObject(out) != 0) ok = false;
    return ok ? 0 : -1;
}

}  // extern "C"

extern "C" void* KvReadFileObjIntoBuf(KvFileObj* seg, long* length) {
    if (length) *length = 0;
    if (!seg || DocSegSeek(seg, 0, SEEK_END) != 0) return nullptr;
    const long n = FSftell(seg);
    // A length the host cannot tell, or one no transfer has, is not read.
    if (n < 0 || n > (64L << 20) || DocSegSeek(seg, 0, SEEK_SET) != 0) return nullptr;
    auto* block = static_cast<char*>(PELLpid_alloc(static_cast<size_t>(n) + 1));
    if (!block) return nullptr;
    const long got = n > 0 ? DocSegRead(seg, block, n, -1) : 0;
    block[got > 0 ? got : 0] = 0;
    if (length) *length = got > 0 ? got : 0;
    return block;
}
