/* Common types of the host interface. Every host call is declared with C linkage so any
 * host that keeps these declarations can load the libraries. */
#ifndef KV_KVDEFS_H
#define KV_KVDEFS_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define KV_EXTERN_C_BEGIN extern "C" {
#define KV_EXTERN_C_END }
#else
#define KV_EXTERN_C_BEGIN
#define KV_EXTERN_C_END
#endif

KV_EXTERN_C_BEGIN

/* A task id. 0 is "no task". */
typedef int PID;

/* The host's macro data value; opaque to the libraries. */
typedef struct data_any data_any;
typedef data_any* DataPtr;

/* One pair of an export table: the function's own name and its address. */
typedef struct KvExportEntry {
    const char* name;
    void* func;
} KvExportEntry;

KV_EXTERN_C_END

#endif
