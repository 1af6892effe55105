/* The thin-client notifier: hands one display message (a code and a macro data value) to the
 * remote client of a thin-client window. The host takes over the value. */
#ifndef KV_JAVANOTIFY_H
#define KV_JAVANOTIFY_H

#include "kv/kvdefs.h"

KV_EXTERN_C_BEGIN

/* context is the caller's graphics context, opaque to the host. */
void KvJavaNotifier(void* context, int code, DataPtr value);

KV_EXTERN_C_END

#endif
