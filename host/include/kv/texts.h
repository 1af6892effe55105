/* Translated texts, the message catalogue and the profile. */
#ifndef KV_TEXTS_H
#define KV_TEXTS_H

#include "kv/kvdefs.h"

KV_EXTERN_C_BEGIN

/* Translation of a text; the host keeps the result. */
const char* XLT(const char* text);
const char* XLT2(const char* comment, const char* text);
/* The host's one-argument message form of a text, as dialogs and macro errors show it: the
 * text with each "%%" read as one "%" and nothing else interpreted, cut at 1024 bytes. The host
 * keeps the result until the next call. */
const char* KvS(const char* text);
/* Copies catalogue text id into buf (1025 bytes); returns buf. Unknown ids give "". */
char* StrGet(int id, char* buf);

/* A profile value by numeric code or by key; 0 when not set. The host keeps the text. */
const char* GetProfileByCode(int code);
const char* GetProfileByStr(const char* key);

/* Number of characters of a NUL-terminated 8-bit text; 0 for none. */
int MbCharLen(const char* s);

KV_EXTERN_C_END

#endif
