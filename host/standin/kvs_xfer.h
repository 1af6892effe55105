// Test and host controls of the transfer directories.
#ifndef KVS_XFER_H
#define KVS_XFER_H

#include <cstdint>

#include "kv/xfer.h"

namespace kvs {

// Gives a directory record a handle (the same one again for a record already known). The
// records live as long as the process; their files are removed at reset and at exit.
uint32_t registerXferDir(KvXferDir* dir);
// Makes the directory (0700) when it is missing; true only for a real directory of this user
// that no one else may enter.
bool ensurePrivateDir(const char* path);
// The transfer directory record whose path this is, or none.
const KvXferDir* xferDirOfPath(const char* path);

}  // namespace kvs

#endif
