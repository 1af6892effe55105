// Stand-in file service: access, locks shared by every task with their notices, document
// files, header lines, the revision filter, temporary and backup files, hexadecimal data and
// the external editors.
#include "kv/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "kv/tasks.h"
#include "kvs_files.h"
#include "kvs_messages.h"
#include "kvstandin.h"

namespace {

struct Lock {
    PID writer = 0;
    int readers = 0;
};

struct State {
    std::map<std::string, Lock> locks;
    std::vector<kvs::FileNotice> notices;
    int lockError = 0;
    int backupError = 0;
    int openError = 0;
    int closeError = 0;
    bool tempRefused = false;
    unsigned tempCounter = 0;
    std::vector<kvs::ProcCall> procs;
    std::function<int(const kvs::ProcCall&)> procHandler;
    bool grantWrite = false;
    int lastAsk = -1;
};

State& st() {
    static State s;
    return s;
}

std::string g_backupDir;
const char* const kContainerMarker = "%KVDOC container\n";

void resetFiles() {
    State& s = st();
    s.locks.clear();
    s.notices.clear();
    s.lockError = 0;
    s.tempRefused = false;
    s.backupError = 0;
    s.openError = 0;
    s.closeError = 0;
    s.procs.clear();
    s.procHandler = nullptr;
    s.grantWrite = false;
    s.lastAsk = -1;
    for (const std::string& f : kvs::tempFiles()) unlink(f.c_str());
    if (!g_backupDir.empty())
        if (auto* d = opendir(g_backupDir.c_str())) {
            while (dirent* e = readdir(d))
                if (e->d_name[0] != '.') unlink((g_backupDir + "/" + e->d_name).c_str());
            closedir(d);
        }
}
kvs::OnReset g_reset(resetFiles);

bool isDirectory(const char* path) {
    struct stat sb;
    return path && stat(path, &sb) == 0 && S_ISDIR(sb.st_mode);
}

// Copies a text into a host buffer of KV_PATH_SIZE bytes; false when it does not fit.
bool putPath(char* out, const std::string& s) {
    if (s.size() >= KV_PATH_SIZE) return false;
    std::memcpy(out, s.c_str(), s.size() + 1);
    return true;
}

std::string baseName(const std::string& p) {
    size_t k = p.find_last_of('/');
    return k == std::string::npos ? p : p.substr(k + 1);
}

// The host's temporary folder, and the temporary files beside a target that an atomic write
// holds, for removeTemporaryFiles (which a signal's handler calls: nothing is allocated).
char g_tempDirPath[PATH_MAX] = "";
pid_t g_tempDirOwner = 0;  // a child's exit leaves the folder to its parent
struct HeldFile {
    volatile sig_atomic_t used = 0;
    char path[PATH_MAX];
};
HeldFile g_held[8];
HeldFile g_heldFolders[4];

// A record of getdents64.
struct Dirent64 {
    uint64_t d_ino;
    int64_t d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[256];
};

// Removes the files of an open folder (not its folders), as a signal's handler may.
void removeEntriesAt(int dir) {
    alignas(8) char buf[4096];
    for (;;) {
        const long n = syscall(SYS_getdents64, dir, buf, sizeof buf);
        if (n <= 0) return;
        for (long at = 0; at < n;) {
            const auto* e = reinterpret_cast<const Dirent64*>(buf + at);
            if (e->d_type != DT_DIR) unlinkat(dir, e->d_name, 0);
            at += e->d_reclen;
        }
    }
}
// Empties and removes the folder name in an open folder.
void emptyFolderAt(int dir, const char* name) {
    const int sub = openat(dir, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
    if (sub < 0) return;
    removeEntriesAt(sub);
    close(sub);
    unlinkat(dir, name, AT_REMOVEDIR);
}

bool makeDir(const std::string& d) {
    return mkdir(d.c_str(), 0700) == 0 || errno == EEXIST;
}

std::string g_openRefusal;
std::string g_imageError;

// A stream on an open file; none, the file closed and errno kept, when it cannot be made.
FILE* streamOf(int fd, const char* mode) {
    FILE* f = fdopen(fd, mode);
    if (!f) {
        const int e = errno;
        close(fd);
        errno = e;
    }
    return f;
}

// A directory with no file in it is no document container: it holds not even a segment.
bool emptyDirectory(const char* path) {
    DIR* d = opendir(path);
    if (!d) return false;
    bool empty = true;
    while (dirent* e = readdir(d))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) empty = false;
    closedir(d);
    return empty;
}

// The name of the kernel's file system that holds path (its files are the kernel's views, not
// regular files: /proc, /sys), or none.
const char* kernelFileSystem(const std::string& path) {
    struct statfs f;
    if (statfs(path.c_str(), &f) != 0) return nullptr;
    switch (f.f_type) {
        case PROC_SUPER_MAGIC:
            return "proc";
        case SYSFS_MAGIC:
            return "sysfs";
        case DEBUGFS_MAGIC:
            return "debugfs";
        case TRACEFS_MAGIC:
            return "tracefs";
        case SECURITYFS_MAGIC:
            return "securityfs";
        case CGROUP_SUPER_MAGIC:
            return "cgroup";
        case CGROUP2_SUPER_MAGIC:
            return "cgroup2";
        case DEVPTS_SUPER_MAGIC:
            return "devpts";
        default:
            return nullptr;
    }
}

// The folder a name is made in.
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// The name a write of path makes when path does not exist: path itself, or, when it is a
// symbolic link that names no file (a chain of them), the last name of the chain, taken
// relative to the link's folder as the system takes it.
std::string missingTarget(const std::string& path) {
    std::string name = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st;
        if (lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return name;
        std::string to(PATH_MAX, '\0');
        const ssize_t n = readlink(name.c_str(), to.data(), to.size());
        if (n <= 0) return name;
        to.resize(static_cast<size_t>(n));
        const std::string dir = folderOf(name);
        name = to[0] == '/' || dir == "." ? to : dir + "/" + to;
    }
    return name;
}

}  // namespace

namespace kvs {
const std::vector<FileNotice>& fileNotices() {
    return st().notices;
}
void clearFileNotices() {
    st().notices.clear();
}
PID lockOwner(const std::string& path) {
    auto it = st().locks.find(path);
    return it == st().locks.end() ? 0 : it->second.writer;
}
int lockReaders(const std::string& path) {
    auto it = st().locks.find(path);
    return it == st().locks.end() ? 0 : it->second.readers;
}
void setLockError(int code) {
    st().lockError = code;
}
void setLockGrantsWrite(bool on) {
    st().grantWrite = on;
}
int lastLockAsk() {
    return st().lastAsk;
}
void setTempFileRefused(bool on) {
    st().tempRefused = on;
}
std::string tempDir() {
    static std::string dir;
    if (dir.empty()) {
        const char* base = std::getenv("TMPDIR");
        dir = std::string(base && *base ? base : "/tmp") + "/kvs-" + std::to_string(getpid());
        makeDir(dir);
        // Kept where a signal's handler reads it without allocating; the folder goes with the
        // process, whichever way it ends.
        if (dir.size() < sizeof g_tempDirPath) {
            std::memcpy(g_tempDirPath, dir.c_str(), dir.size() + 1);
            g_tempDirOwner = getpid();
            static const bool once = (std::atexit(removeTemporaryFiles), true);
            (void)once;
        }
    }
    return dir;
}

namespace {

// Takes the first free slot for path; a path that fits none is not held.
template <size_t N>
void holdIn(HeldFile (&slots)[N], const std::string& path) {
    for (auto& slot : slots)
        if (!slot.used && path.size() < sizeof slot.path) {
            std::memcpy(slot.path, path.c_str(), path.size() + 1);
            slot.used = 1;
            return;
        }
}

}  // namespace

void holdTemporaryFile(const std::string& path) {
    holdIn(g_held, path);
}

void holdTemporaryFolder(const std::string& path) {
    if (!g_tempDirOwner) g_tempDirOwner = getpid();
    holdIn(g_heldFolders, path);
}

void releaseTemporaryFile(const std::string& path) {
    for (auto& slot : g_held)
        if (slot.used && path == slot.path) slot.used = 0;
}

void removeTemporaryFiles() {
    for (auto& slot : g_held)
        if (slot.used) {
            unlink(slot.path);
            slot.used = 0;
        }
    if (getpid() != g_tempDirOwner) return;
    for (auto& slot : g_heldFolders)
        if (slot.used) {
            const int dir = open(slot.path, O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
            if (dir >= 0) {
                removeEntriesAt(dir);
                close(dir);
            }
            rmdir(slot.path);
            slot.used = 0;
        }
    if (!g_tempDirPath[0]) return;
    // Only calls a signal's handler may make: the folder's entries read with getdents64.
    const int dir = open(g_tempDirPath, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        emptyFolderAt(dir, "backup");
        removeEntriesAt(dir);
        close(dir);
    }
    rmdir(g_tempDirPath);
}
std::vector<std::string> tempFiles() {
    std::vector<std::string> out;
    std::string dir = tempDir();
    if (auto* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n == "." || n == ".." || n == "backup") continue;
            out.push_back(dir + "/" + n);
        }
        closedir(d);
    }
    return out;
}
void setOpenError(int err) {
    st().openError = err;
}
void setCloseError(int err) {
    st().closeError = err;
}
void setBackupError(int code) {
    st().backupError = code;
}
const std::vector<ProcCall>& procCalls() {
    return st().procs;
}
void setProcHandler(std::function<int(const ProcCall&)> handler) {
    st().procHandler = std::move(handler);
}
}  // namespace kvs

extern "C" {

const char* PellUserBackupDir = "";

int KFTaskLockFile(const char* path, PID task, int* readOnly, int ask) {
    // The stand-in user always answers "open read-only"; the option is kept for the tests.
    State& s = st();
    s.lastAsk = ask;
    if (!path || !*path) return 10252 + ENOENT;
    if (s.lockError) return s.lockError;
    Lock& l = s.locks[path];
    if (s.grantWrite && readOnly && *readOnly && (!l.writer || l.writer == task)) *readOnly = 0;
    if ((readOnly && *readOnly) || (l.writer && l.writer != task)) {
        if (readOnly) *readOnly = 1;
        ++l.readers;
        return 0;
    }
    l.writer = task;
    return 0;
}

int KFTaskUnlockFile(const char* path, PID task, int readOnly) {
    if (!path) return 0;
    auto it = st().locks.find(path);
    if (it == st().locks.end()) return 0;
    Lock& l = it->second;
    if (readOnly) {
        if (l.readers > 0) --l.readers;
    } else if (l.writer == task) {
        l.writer = 0;
    }
    if (!l.writer && !l.readers) st().locks.erase(it);
    return 0;
}

void FSPokeAll(const char* path, int kind) {
    st().notices.push_back(kvs::FileNotice{path ? path : "", kind});
    // Every other task hears of it as file notice 101.
    if (path) kvs::postFileNoticeToOthers(101, kind, path);
}

int KFIsFileOpen(const char* path) {
    if (!path) return 0;
    auto it = st().locks.find(path);
    return it != st().locks.end() && (it->second.writer || it->second.readers > 0) ? 1 : 0;
}

int KFGetAccessInfo(const char* path, int* readOnly, int* group, int* other, int* exists) {
    struct stat sb;
    bool there = path && *path && stat(path, &sb) == 0;
    // Only a name that is not there is a new document: a name that cannot be looked up (a loop
    // of links, a folder that may not be searched) is there, and its open says why not.
    const bool absent = !there && (!path || !*path || errno == ENOENT || errno == ENOTDIR);
    if (exists) *exists = absent ? 0 : 1;
    if (!there) {
        if (group) *group = 0;
        if (other) *other = 0;
        return 0;
    }
    if (readOnly && access(path, W_OK) != 0) *readOnly = 1;
    auto level = [](mode_t m, mode_t r, mode_t w) { return (m & w) ? 2 : (m & r) ? 1 : 0; };
    if (group) *group = level(sb.st_mode, S_IRGRP, S_IWGRP);
    if (other) *other = level(sb.st_mode, S_IROTH, S_IWOTH);
    return 0;
}

FILE* KFTaskfopen(PID, const char* path, const char* mode) {
    if (!path || !mode) {
        errno = EINVAL;
        return nullptr;
    }
    if (st().openError) {
        errno = st().openError;
        return nullptr;
    }
    if (isDirectory(path)) {
        g_openRefusal.clear();
        if (access(path, R_OK) != 0) return nullptr;
        if (emptyDirectory(path)) {
            errno = EISDIR;
            return nullptr;
        }
        return fmemopen(const_cast<char*>(kContainerMarker), std::strlen(kContainerMarker), "r");
    }
    FILE* f = kvs::openRegular(path, mode);
    // A task reads text documents and outlines through here: a UTF-8 byte-order mark, which
    // some editors put first, is stepped over, so the first line read is the text's own.
    if (f && mode[0] == 'r') {
        char mark[3];
        if (std::fread(mark, 1, 3, f) != 3 || std::memcmp(mark, "\xEF\xBB\xBF", 3) != 0) std::rewind(f);
    }
    return f;
}

FILE* KFfopen(const char* path, const char* mode) {
    if (!path || !mode || !*mode) {
        errno = EINVAL;
        return nullptr;
    }
    if (st().openError) {
        errno = st().openError;
        return nullptr;
    }
    const bool plus = std::strchr(mode, '+') != nullptr;
    int flags;
    switch (mode[0]) {
        case 'r':
            if (!plus) return kvs::openRegular(path, mode);
            flags = O_RDWR;
            break;
        case 'w':
            flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
            break;
        case 'a':
            flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
            break;
        default:
            errno = EINVAL;
            return nullptr;
    }
    // Writing never follows a link: a name planted as a link to another file fails (ELOOP).
    const int fd = open(path, flags | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    return streamOf(fd, mode);
}

int KFfclose(const char*, int, FILE* file) {
    const int rc = file ? std::fclose(file) : 0;
    if (file && st().closeError) {
        errno = st().closeError;
        return EOF;
    }
    return rc;
}

int KFileInfoFromHeader(const char* line, KvHeaderInfo* info) {
    // A UTF-8 byte-order mark before the header, as some editors write one, is no part of it.
    if (line && std::strncmp(line, "\xEF\xBB\xBF", 3) == 0) line += 3;
    if (!line || std::strncmp(line, "*START ", 7) != 0) return 23577;
    char type[32] = "";
    int rev = 0;
    if (std::sscanf(line + 7, "%31s VERSION=%d", type, &rev) != 2) return 23577;
    KvHeaderInfo h;
    h.revision = rev;
    h.type = std::strcmp(type, "GRAPHICS") == 0 ? KV_DOC_GRAPHICS
             : std::strcmp(type, "CHART") == 0  ? 202
             : std::strcmp(type, "WORDS") == 0  ? 203
                                                : 0;
    if (info) *info = h;
    return rev < KV_CUR_REVISION ? KV_OLD_REVISION : 0;
}

int FSFilterDocToCurRev(const char* path, char* tempPath) {
    FILE* in = path ? kvs::openRegular(path, "r") : nullptr;
    if (!in) return 0;
    char line[4096];
    KvHeaderInfo h;
    if (!std::fgets(line, sizeof line, in) || KFileInfoFromHeader(line, &h) != KV_OLD_REVISION) {
        std::fclose(in);
        return 0;
    }
    char tmp[KV_PATH_SIZE];
    FILE* out = KvTempFile("flt%%%%%%.gtx", tmp) ? std::fopen(tmp, "w") : nullptr;
    if (!out) {
        std::fclose(in);
        return 0;
    }
    // Older revisions of the stand-in form differ only in their header line.
    char type[32] = "";
    std::sscanf(line + 7, "%31s", type);
    std::fprintf(out, "*START %s VERSION=%d\n", type, KV_CUR_REVISION);
    size_t n;
    char buf[4096];
    bool ok = true;
    while ((n = std::fread(buf, 1, sizeof buf, in)) > 0)
        if (std::fwrite(buf, 1, n, out) != n) ok = false;
    std::fclose(in);
    if (std::fclose(out) != 0) ok = false;
    if (!ok) {
        unlink(tmp);
        return 0;
    }
    std::strcpy(tempPath, tmp);
    return 1;
}

char* KvTaskMergePaths(PID task, const char* base, const char* path) {
    if (!path) return nullptr;
    std::string r;
    if (path[0] == '/' || !base || !std::strchr(base, '/')) {
        r = path;
    } else {
        std::string b = base;
        r = b.substr(0, b.find_last_of('/') + 1) + path;
    }
    if (r.size() >= KV_PATH_SIZE) return nullptr;
    char* out = static_cast<char*>(TaskAlloc(task, r.size() + 1));
    if (out) std::memcpy(out, r.c_str(), r.size() + 1);
    return out;
}

int KvTempFile(const char* pattern, char* path) {
    if (!pattern) pattern = "kv%%%%%%";
    if (!path || std::strchr(pattern, '/')) return 0;
    State& s = st();
    if (s.tempRefused) return 0;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        unsigned n = ++s.tempCounter;
        std::string name = pattern;
        for (size_t i = name.size(); i-- > 0;) {
            if (name[i] != '%') continue;
            name[i] = static_cast<char>('0' + n % 10);
            n /= 10;
        }
        std::string full = kvs::tempDir() + "/" + name;
        if (full.size() >= KV_PATH_SIZE) return 0;
        int fd = open(full.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return 0;
        }
        close(fd);
        std::strcpy(path, full.c_str());
        return 1;
    }
    return 0;
}

int KvDeleteTempfile(const char* path) {
    if (!path) return -1;
    std::string p = path, dir = kvs::tempDir() + "/";
    if (p.compare(0, dir.size(), dir) != 0 || p.find('/', dir.size()) != std::string::npos ||
        p.find("..") != std::string::npos)
        return -1;
    return unlink(path) == 0 ? 0 : -1;
}

static std::string backupDir() {
    if (g_backupDir.empty()) {
        g_backupDir = kvs::tempDir() + "/backup";
        PellUserBackupDir = g_backupDir.c_str();
    }
    return g_backupDir;
}

static std::string backupOf(const char* path) {
    // Only the document's own name is used, so no document name can leave the directory.
    std::string b = baseName(path);
    if (b.empty() || b == "." || b == "..") return "";
    return backupDir() + "/" + b + ".bak";
}

int KvMakeBackupFile(const char* path, char* backup) {
    if (st().backupError) {
        backupDir();
        return st().backupError;
    }
    if (!path || !*path || !backup) return 10252 + ENOENT;
    if (!makeDir(backupDir())) return 10252 + errno;
    std::string b = backupOf(path);
    if (b.empty()) return 10252 + EINVAL;
    if (!putPath(backup, b)) return 10252 + ENAMETOOLONG;
    return 0;
}

int KvRmBackupFile(const char* path) {
    if (!path) return -1;
    std::string b = backupOf(path);
    return !b.empty() && unlink(b.c_str()) == 0 ? 0 : -1;
}

int HEXBufferToFile(PID, const char* path, const char* hex, int length) {
    if (!path || !hex || length < 0 || std::strlen(hex) < 2 * static_cast<size_t>(length)) return 1;
    std::vector<unsigned char> bytes(length);
    auto nib = [](char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                      : -1;
    };
    for (int i = 0; i < length; ++i) {
        int hi = nib(hex[2 * i]), lo = nib(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return 1;
        bytes[i] = static_cast<unsigned char>(hi << 4 | lo);
    }
    FILE* f = std::fopen(path, "wb");
    if (!f) return 1;
    // No bytes make an empty file: fwrite is not given the empty buffer's null pointer.
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok ? 0 : 1;
}

void VfyContext(PID task) {
    kvs::setRunningTask(task);
}

int KCpproc(int app, const char* args) {
    kvs::ProcCall c{app, {}, args ? args : ""};
    // The words of the text as a program would be given them, without a shell.
    bool inWord = false, quoted = false;
    std::string word;
    for (const char* p = args; p && *p; ++p) {
        if (quoted) {
            if (*p == '\'') quoted = false;
            else word += *p;
        } else if (*p == '\'') {
            quoted = inWord = true;
        } else if (*p == '\\' && p[1]) {
            word += *++p;
            inWord = true;
        } else if (*p == ' ' || *p == '\t') {
            if (inWord) c.argv.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += *p;
            inWord = true;
        }
    }
    if (inWord && !quoted) c.argv.push_back(word);
    st().procs.push_back(c);
    if (quoted) return -1;
    return st().procHandler ? st().procHandler(c) : 0;
}

}  // extern "C"

namespace kvs {

std::string notRegularFile(unsigned mode) {
    if (S_ISREG(mode)) return "";
    if (S_ISDIR(mode)) return "it is a directory, not a regular file";
    if (S_ISFIFO(mode)) return "it is a FIFO (a named pipe), not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
    if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
    return "it is not a regular file";
}

FILE* openRegular(const char* path, const char* mode) {
    g_openRefusal.clear();
    if (!path || !mode || mode[0] != 'r') {
        errno = EINVAL;
        return nullptr;
    }
    auto refuse = [](mode_t m) -> FILE* {
        if (S_ISDIR(m)) {
            errno = EISDIR;
            return nullptr;
        }
        g_openRefusal = notRegularFile(m);
        errno = kNotRegularErrno;
        return nullptr;
    };
    // A FIFO would wait for a writer and a device's open may act: neither is opened.
    struct stat sb;
    if (::stat(path, &sb) == 0 && !S_ISREG(sb.st_mode)) return refuse(sb.st_mode);
    const int fd =
        ::open(path, (std::strchr(mode, '+') ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    if (fstat(fd, &sb) != 0) {
        const int e = errno;
        close(fd);
        errno = e;
        return nullptr;
    }
    if (!S_ISREG(sb.st_mode)) {
        close(fd);
        return refuse(sb.st_mode);
    }
    // A regular file never blocks; reading it goes on as usual.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return streamOf(fd, mode);
}

const std::string& openRefusal() {
    return g_openRefusal;
}

const std::string& imageError() {
    return g_imageError;
}

void setImageError(const std::string& why) {
    g_imageError = why;
}

std::string writeTargetProblem(const std::string& path) {
    if (path.empty()) return "no path names the file";
    struct stat st;
    // A symbolic link is written through: the file it names is the target.
    if (::stat(path.c_str(), &st) == 0) {
        if (const std::string why = notRegularFile(st.st_mode); !why.empty()) return why;
        if (const char* fs = kernelFileSystem(path))
            return std::string("it is in the kernel's ") + fs + " file system, not a regular file";
        return "";
    }
    if (errno != ENOENT) return std::strerror(errno);
    // A new file (or the missing file a link names): its folder must be there; no writer
    // makes one.
    const std::string dir = folderOf(missingTarget(path));
    if (::stat(dir.c_str(), &st) != 0) return "the folder " + dir + " does not exist";
    if (!S_ISDIR(st.st_mode)) return dir + " is not a folder";
    if (const char* fs = kernelFileSystem(dir))
        return std::string("it is in the kernel's ") + fs + " file system, not a regular file";
    return "";
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* why) {
    auto failed = [&](const std::string& what) {
        if (why) *why = what;
        return false;
    };
    const std::string problem = writeTargetProblem(path);
    if (!problem.empty()) return failed(problem);
    // A link that names no file yet makes that file; the link stays.
    std::string target = missingTarget(path);
    struct stat st;
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists) {
        // The temporary file goes beside the file a link names, so the rename replaces that.
        char* real = realpath(path.c_str(), nullptr);
        if (!real) return failed(std::strerror(errno));
        target = real;
        std::free(real);
    }
    const size_t slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    // The temporary name stays within a file name's length however long the target's is.
    std::string tmp = dir + "." + base.substr(0, 200) + ".XXXXXX";
    const int fd = mkstemp(tmp.data());
    if (fd < 0) return failed(std::strerror(errno));
    // A signal that ends the process before the rename takes the temporary file with it.
    holdTemporaryFile(tmp);
    struct Release {
        const std::string& tmp;
        ~Release() { releaseTemporaryFile(tmp); }
    } release{tmp};
    mode_t mode;
    if (exists) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    int err = 0;
    for (size_t done = 0; !err && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) err = n < 0 ? errno : EIO;
        if (n > 0) done += static_cast<size_t>(n);
    }
    if (!err && fchmod(fd, mode) != 0) err = errno;
    if (!err && fsync(fd) != 0) err = errno;
    if (close(fd) != 0 && !err) err = errno;
    if (!err && rename(tmp.c_str(), target.c_str()) != 0) err = errno;
    if (err) {
        unlink(tmp.c_str());
        return failed(std::strerror(err));
    }
    return true;
}

}  // namespace kvs
