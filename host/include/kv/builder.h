/* The host's application builder, as the CORBA client reaches it. */
#ifndef KV_BUILDER_H
#define KV_BUILDER_H

#include "kv/kvdefs.h"

KV_EXTERN_C_BEGIN

/* Runs the method named op of the macro object registered with the builder as (dex, uid).
 * args is 0 or the call's arguments (the CORBA client passes 0: it does not decode a
 * request's arguments). Returns the macro object, or 0 when there is none. */
void* ornCallMethodOnObject(int dex, int uid, const char* op, DataPtr args);

/* The builder's external objects: a macro object that wraps one of the CORBA client's bridge
 * objects. The bridge object kept in a macro object, or 0 when the value is none. */
void* KvCorbaObjectId(DataPtr object);
/* A new macro object wrapping the bridge object ext, carrying the interface-name array
 * names (taken over). The host owns ext from then on. */
DataPtr bldrExtOrnObjectFromExtObj(DataPtr names, void* ext);

KV_EXTERN_C_END

#endif
