// Test controls of the stand-in's external CORBA objects.
#ifndef KVS_CORBAOBJ_H
#define KVS_CORBAOBJ_H

#include <vector>

#include "kv/kvdefs.h"

namespace kvs {

// The macro objects made so far, in order, and the bridge object each wraps.
struct CorbaObjectRecord {
    long handle;
    void* ext;
};
const std::vector<CorbaObjectRecord>& corbaObjects();
// Hands every wrapped bridge object to fn (to delete them) and forgets them.
void releaseCorbaObjects(void (*fn)(void* ext));

}  // namespace kvs

#endif
