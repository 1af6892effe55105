/* Document containers of the host's document service: a container holds named segments. An
 * open container is a directory whose segments are files; segment names are formed as
 * "<directory>/<name>" with the directory FSOpenDocument gives. */
#ifndef KV_DOCS_H
#define KV_DOCS_H

#include "kv/kvdefs.h"

KV_EXTERN_C_BEGIN

/* An open segment; opaque. */
typedef struct KvFileObj KvFileObj;

/* Opens a container: mode 1 read and write, 2 read-only. The directory of its segments goes to
 * dir (1026 bytes). 0 or the host's error code. */
int FSOpenDocument(const char* path, int mode, char* dir);
/* Closes a container opened with FSOpenDocument; flag -1 keeps what was written. */
int FSClsDoc(const char* dir, int flag);

/* 1 when the container holds the segment. */
int TestForFileObject(const char* dir, const char* name);
/* Opens a segment with a stdio mode ("r", "w"); none when it cannot be opened. */
KvFileObj* OpenFileObjFmode(const char* dir, const char* name, const char* mode);
int CloseFileObject(KvFileObj* seg);
/* Removes a segment; 0 when removed. Refused in a container opened read-only. */
int DeleteFileObject(const char* dir, const char* name);

/* Positioning as fseek (whence SEEK_SET, SEEK_CUR, SEEK_END): 0 or -1. */
int DocSegSeek(KvFileObj* seg, long offset, int whence);
long FSftell(KvFileObj* seg);
/* Bytes read or written, fewer at the end or on an error. flag is the caller's tag. */
long DocSegRead(KvFileObj* seg, void* buf, long n, int flag);
long DocSegWrite(KvFileObj* seg, const void* buf, long n, int flag);
/* One line with its line feed, at most size - 1 bytes; none at the end. */
char* FSfgets(char* buf, int size, KvFileObj* seg);

/* Writes a NUL-terminated string to a segment; the bytes written, or -1. */
long FSfputs(const char* text, KvFileObj* seg);
/* Copies segment srcName of srcDir to dstName of dstDir (names as for OpenFileObjFmode),
 * replacing it; 0 when copied. */
int FSCopyFileObject(const char* dstDir, const char* dstName, const char* srcDir, const char* srcName);

/* The whole segment from its start into a block of the calling task with a NUL after it; the
 * length read goes to *length. None when the length cannot be told, is above 64 MiB, or the
 * block cannot be had. Free it with PELLpid_free. */
void* KvReadFileObjIntoBuf(KvFileObj* seg, long* length);

KV_EXTERN_C_END

#endif
