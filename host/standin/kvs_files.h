// Test controls of the stand-in's files, locks, containers, temporary and backup files, the
// external editors and the converter.
#ifndef KVS_FILES_H
#define KVS_FILES_H

#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "kv/kvdefs.h"

namespace kvs {

// Why the host will not write the file at path ("" when it will): every writer of the host
// writes a regular file, new or old (a symbolic link names its target), and never replaces a
// directory, a device, a FIFO or a socket, nor makes a missing folder.
std::string writeTargetProblem(const std::string& path);
// Writes bytes as the file at path, atomically: a temporary file beside it, flushed to the
// disk, renamed over the old file, which keeps its permissions (a new file gets those a new
// file of the process gets). On any failure nothing is left changed and *why says why.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* why);

// Why a file of this mode is not a regular file, as the host says it ("it is a FIFO (a named
// pipe), not a regular file"), or "" for a regular file.
std::string notRegularFile(unsigned mode);
// Opens a file the host reads (or reads and writes, "r+") without ever blocking: a FIFO, a
// socket or a device is refused before it is opened, and again after (the name may have been
// replaced between), with errno kNotRegularErrno and the reason kept for openRefusal(). Any
// other failure leaves the system's errno.
FILE* openRegular(const char* path, const char* mode);
constexpr int kNotRegularErrno = ENOTSUP;  // the host does not read such a file
// Why the last open of the file layer refused a file that is not a regular one ("" when the
// last open refused none): the text its errno kNotRegularErrno stands for.
const std::string& openRefusal();
// Why the last image file read was refused ("" when it was read): which part of the header or
// the pixels is wrong.
const std::string& imageError();
void setImageError(const std::string& why);

// One FSPokeAll.
struct FileNotice {
    std::string path;
    int kind;
};
const std::vector<FileNotice>& fileNotices();
void clearFileNotices();

// The writer holding the lock on a path (0 none), and the number of readers' holds.
PID lockOwner(const std::string& path);
int lockReaders(const std::string& path);
// The next locks fail with code (0: they succeed again).
void setLockError(int code);
// A lock asked for read-only is granted for writing when no other task writes the file (the
// file became writable); off at reset.
void setLockGrantsWrite(bool on);
// The option of the last lock asked for (-1: none since the reset).
int lastLockAsk();

// The next document-file and file opens (KFTaskfopen, KFfopen) fail with errno err (0: they
// open again).
void setOpenError(int err);
// The next file closes (KFfclose) close the file and then fail with errno err, as a close that
// could not write its last bytes does (0: they succeed again).
void setCloseError(int err);
// Temporary files: while on, KvTempFile makes none and fails.
void setTempFileRefused(bool on);

// The host's temporary directory (made on first use) and the files in it now.
std::string tempDir();
// Removes the host's temporary directory with what it holds, and the temporary files held
// below; at the process's exit, and by the handler of a signal that ends it (it allocates
// nothing and makes only the calls such a handler may).
void removeTemporaryFiles();
// A temporary file outside that directory (an atomic write's beside its target) that
// removeTemporaryFiles removes until it is released; at most 8 are held at once.
void holdTemporaryFile(const std::string& path);
void releaseTemporaryFile(const std::string& path);
// A folder of the host's own made outside it (the transfer folder), emptied and removed the same
// way; at most 4.
void holdTemporaryFolder(const std::string& path);
std::vector<std::string> tempFiles();
// Backup files: the next KvMakeBackupFile fails with code (0: it succeeds again).
void setBackupError(int code);

// External applications: every KCpproc with its argument text and the arguments the host split
// it into; handler runs in place of the program and gives its result (none set: 0).
struct ProcCall {
    int app;
    std::vector<std::string> argv;
    std::string text;
};
const std::vector<ProcCall>& procCalls();
void setProcHandler(std::function<int(const ProcCall&)> handler);

// Containers: a length FSftell reports at the end of every segment from now on, to show what
// the library does with a bad length (negative: the real length again).
void setSegmentLengthOverride(long length);
// Containers open now.
int openContainers();

// The export table the converter builds documents through. kvmain sets it from the loaded
// library; when none is set the converter looks up GEGetExportTable in the process.
void setConverterExports(const KvExportEntry* table);
// The page a document read from now on opens at (0-based), as a host reopens a document at the
// page last shown; -1 (after reset) keeps the page the document names. A page past the last
// opens at the first.
void setConverterStartPage(int index);
// The pages, things (with their boxes and extents) and parts of a context, one line each, as
// the host's own dump shows them.
std::string describeDocument(const void* gfx);
// The attribute set of each thing of the current page, one line each in paint order, by type
// without ids (a paste renumbers things) and with the font words by font name.
std::string describeAttributes(const void* gfx);
// Writes a context's document in the converter's text form to path, as a save does (through
// GCpellock with the write flag: atomically, the old file untouched on a failure); 0, or the
// converter's code.
int writeDocument(const void* gfx, const std::string& path);
// The text of the last conversion's error ("line 3: the text form does not allow \"x\""), empty
// when the last conversion worked. The converter's codes stay as they are; this says why.
const std::string& converterError();
// Length of the last framed text the converter was given (GCpellock mode 0), -1 before any.
long lastFramedLength();

}  // namespace kvs

#endif
