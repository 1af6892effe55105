/* Compiled macro modules as the interpreter reads them.
 *
 * A module is one exported data object named ORN_BIN_<name> whose first member is the
 * header below; every other part of the module (code, lists, records, names, values) lies
 * inside the same object, so a reader can bound every pointer by the object's extent.
 * Pointer words are native pointers. Integer words keep their widths. Value records are
 * byte layouts: little-endian, encoded byte by byte, starting on a 4-byte boundary:
 *
 *   kind 2  string   u16 kind, then the characters up to a NUL (padding after it)
 *   kind 1  real     u16 kind, u16 0, IEEE-754 double at offset 4
 *   kind 19 integer  u16 kind, u16 0, u32 at offset 4 holding 4n + 3
 *   kind 8  array    u16 kind, u16 0, u32 count at offset 4, then count native pointers
 *                    to value records (at offset 8 on a 64-bit build)
 */
#ifndef KV_ORNMODULE_H
#define KV_ORNMODULE_H

#include "kv/kvdefs.h"

KV_EXTERN_C_BEGIN

enum { ORN_VAL_REAL = 1, ORN_VAL_STRING = 2, ORN_VAL_ARRAY = 8, ORN_VAL_INT = 19 };

/* Largest code array of any module, in bytes. */
enum { ORN_MAX_CODE_BYTES = 107720, ORN_HASH_MOD = 1009 };

typedef struct OrnModuleHeader {
    const void* code;           /* 0: first code word */
    const void* codeLast;       /* 1: code + code bytes - 4 */
    const void* const* vars;    /* 2: module variables (OrnVarRecord*), null-ended */
    const void* const* macros;  /* 3: macros (OrnMacroRecord*), null-ended, sorted */
    const void* const* refs;    /* 4: references (OrnRefRecord*), null-ended */
    const void* const* consts;  /* 5: null, value record + 1 per constant, null */
    const void* const* ivars;   /* 6: instance variables (OrnVarRecord*) */
    const void* const* globals; /* 7: shared globals (OrnVarRecord*) */
    const char* locals;         /* 8: pairs of name and type text, ended by "" */
    const void* formats;        /* 9: kind-8 value record of format descriptors */
    const char* name;           /* 10: module name */
    const char* sourcePath;     /* 11: "<build dir>pgms/<folder>/<name>.ors" */
    uint32_t zero[3];           /* 12-14 */
    uint32_t constWords;        /* 15: constants + 1 */
} OrnModuleHeader;

typedef struct OrnVarRecord {
    uint32_t zero;
    uint32_t hash;
    const char* name;
    const char* type; /* format name, "[" + format name, or null */
} OrnVarRecord;

typedef struct OrnMacroRecord {
    const void* code; /* first code word of the macro, inside the module's code */
    uint32_t line;
    uint32_t hash;
    const char* name;
} OrnMacroRecord;

typedef struct OrnRefRecord {
    uint32_t zero[3];
    const char* name;
    const char* owner; /* owning module of a shared global, or null */
} OrnRefRecord;

/* Hash of a stored name: h = (2h + c) mod 1009 over its bytes, a leading '!' or '?' left out. */
static inline uint32_t OrnNameHash(const char* name) {
    uint32_t h = 0;
    if (!name) return 0;
    if (*name == '!' || *name == '?') ++name;
    for (const unsigned char* p = (const unsigned char*)name; *p; ++p) h = (2 * h + *p) % ORN_HASH_MOD;
    return h;
}

/* The stored word of an integer constant n. */
static inline uint32_t OrnIntWord(int32_t n) {
    return (uint32_t)n * 4u + 3u;
}
/* The integer of a stored word, the sign kept. */
static inline int32_t OrnIntFromWord(uint32_t w) {
    return (int32_t)(w >> 2) | (int32_t)((w & 0x80000000u) ? 0xC0000000u : 0u);
}

KV_EXTERN_C_END

#endif
