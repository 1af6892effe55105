/* Files of the host's file service: access, locks shared by every task with the notices that
 * tell other tasks about them, opening and closing, the header line of a text document, the
 * revision filter, temporary and backup files, and the external editors. */
#ifndef KV_FILES_H
#define KV_FILES_H

#include <stdio.h>

#include "kv/kvdefs.h"

KV_EXTERN_C_BEGIN

/* Room of every path buffer the host fills, terminator included. */
enum { KV_PATH_SIZE = 1026 };

/* Locks a document file for task. The file locked by another task is not an error: the host
 * sets *readOnly to 1 and the caller opens it read-only. ask 1 lets the host ask the user
 * first. 0 or the host's error code. */
int KFTaskLockFile(const char* path, PID task, int* readOnly, int ask);
/* Releases task's lock; readOnly 1 releases only a reader's hold and leaves the writer's. */
int KFTaskUnlockFile(const char* path, PID task, int readOnly);
/* 1 when a task holds the file open (locked for writing or reading), else 0. */
int KFIsFileOpen(const char* path);
/* Tells every other task about a file: 18 locked, 6 unlocked, 4 modified. */
void FSPokeAll(const char* path, int kind);

/* Access of a file. *readOnly comes in as the caller's wish and goes out set when the file
 * cannot be written; group and other are 0 none, 1 read, 2 read and write. 0, or the host's
 * error code. */
int KFGetAccessInfo(const char* path, int* readOnly, int* group, int* other, int* exists);
/* Opens a document file for task (errno set when it fails). A document container opens as a
 * stream of its one marker line, which does not begin with '*'. */
FILE* KFTaskfopen(PID task, const char* path, const char* mode);
int KFfclose(const char* path, int readOnly, FILE* file);
/* Opens a file with an fopen mode (errno set when it fails). A mode that writes ('w', 'a' or
 * '+') refuses a path that is a symbolic link, so nothing is written through one. */
FILE* KFfopen(const char* path, const char* mode);

/* What the host reads from the first line of a text document. */
typedef struct KvHeaderInfo {
    int revision;
    int type; /* KV_DOC_GRAPHICS for a graphics document */
} KvHeaderInfo;
enum { KV_DOC_GRAPHICS = 201, KV_CUR_REVISION = 210, KV_OLD_REVISION = 10409 };
/* 0 for a current header, KV_OLD_REVISION for an older revision that must be filtered first,
 * any other value when the line is no header. */
int KFileInfoFromHeader(const char* line, KvHeaderInfo* info);
/* Filters an older document into a new temporary file whose path goes to tempPath
 * (KV_PATH_SIZE bytes); nonzero on success. */
int FSFilterDocToCurRev(const char* path, char* tempPath);

/* path resolved against the directory of base; a block of task, or none. */
char* KvTaskMergePaths(PID task, const char* base, const char* path);

/* A new temporary file name of the pattern ('%' gives a digit) in the host's temporary
 * directory; the file is made empty so that the name stays unique. Nonzero on success. */
int KvTempFile(const char* pattern, char* path);
/* Removes a temporary file; a path outside the temporary directory is left alone. 0 when
 * removed. */
int KvDeleteTempfile(const char* path);

/* Directory of the backup files. */
extern const char* PellUserBackupDir;
/* The backup file of a document, made in PellUserBackupDir; 0 or the host's error code. */
int KvMakeBackupFile(const char* path, char* backup);
/* Removes the backup file of a document; 0 when there was one. */
int KvRmBackupFile(const char* path);

/* Writes length bytes given as hexadecimal text to a file; 0 when written. */
int HEXBufferToFile(PID task, const char* path, const char* hex, int length);

/* Makes task the running task again after a call that may have switched tasks. */
void VfyContext(PID task);

/* Runs external application app (110 the bitmap editor) with an argument text and waits for
 * it; the program's result, or -1 when it cannot be started (an unclosed quote included). No
 * shell reads the text and nothing in it is expanded: the host splits it into the program's
 * arguments at unquoted blanks; inside single quotes every character, and after a backslash the
 * next one, stays part of its argument. */
int KCpproc(int app, const char* args);

/* Reads a whole file into a new block of task holding its bytes as hexadecimal text (two
 * digits a byte, NUL-terminated); *length is the number of bytes. 0 when read. */
int HEXFileToBuffer(PID task, const char* path, char** hex, int* length);
/* Documents. 0 when path names a usable document file, else the host's error code
 * (KV_INVALID_PATH for an empty path or one that does not fit a path buffer). */
int IsValidPathFilename(const char* path);
enum { KV_INVALID_PATH = 10413 };
/* The file information a new document gets; revision is the current document revision. */
typedef struct KvFileInfo {
    int type;
    int revision;
    int access;
    int reserved[5];
} KvFileInfo;
void KGetDefaultFileInfo(KvFileInfo* info);
/* Refreshes the host's cached preview of the document with this base name. */
void KvUpdatePixCache(const char* baseName);

KV_EXTERN_C_END

#endif
