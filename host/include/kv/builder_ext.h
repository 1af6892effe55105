/* The builder's external objects, as the CORBA client reaches them: a macro object that
 * wraps one of the library's bridge objects. */
#ifndef KV_BUILDER_EXT_H
#define KV_BUILDER_EXT_H

#include "kv/kvdefs.h"

KV_EXTERN_C_BEGIN

/* The bridge object kept in a macro object, or 0 when the value is none. */
void* KvCorbaObjectId(DataPtr object);
/* A new macro object wrapping the bridge object ext, carrying the interface-name array
 * names (taken over). The host owns ext from then on. */
DataPtr bldrExtOrnObjectFromExtObj(DataPtr names, void* ext);

KV_EXTERN_C_END

#endif
