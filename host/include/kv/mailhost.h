/* Host calls the mail builtins use: user preferences, interpreter system variables, the
 * host's error code of errno, and directory listings. */
#ifndef KV_MAILHOST_H
#define KV_MAILHOST_H

#include "kv/kvdefs.h"

KV_EXTERN_C_BEGIN

/* A user preference by name; 0 when unset. The host keeps the text. */
const char* UPbyName(const char* name);
/* The text of an interpreter system variable such as "CURFLDR!"; 0 when unset. */
const char* OrnGetSysVar(const char* name);
/* The host's error code for the current errno (the macro error raised for a failed file
 * operation). */
int ErrnoErr(void);
/* The names in a directory, sorted by byte value, as a null-ended list; 0 when the directory
 * cannot be read. Free it with KvListFilesFreer. */
char** KvListFilesInDir(const char* dir);
void KvListFilesFreer(char** list);

KV_EXTERN_C_END

#endif
