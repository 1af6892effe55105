/* The host's clock. */
#ifndef KV_CLOCK_H
#define KV_CLOCK_H

#include "kv/kvdefs.h"

KV_EXTERN_C_BEGIN

/* Seconds since the epoch. */
long KvGetTimeVal(void);
/* The current date and time as a text, such as "Mon Dec 21 16:00:15 2026"; the host keeps it. */
const char* KvGetTimeStr(void);

KV_EXTERN_C_END

#endif
