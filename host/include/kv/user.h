/* The user the host runs for. */
#ifndef KV_USER_H
#define KV_USER_H

#include "kv/kvdefs.h"

KV_EXTERN_C_BEGIN

/* The login name of the user as a new string value (free it with KvFreeData). */
DataPtr KvfUserName(void);

KV_EXTERN_C_END

#endif
