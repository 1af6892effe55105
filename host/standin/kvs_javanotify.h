// Test controls of the stand-in thin-client notifier: every message is kept, with the value
// the caller handed over, until the next reset or clear.
#ifndef KVS_JAVANOTIFY_H
#define KVS_JAVANOTIFY_H

#include <vector>

#include "kv/kvdefs.h"

namespace kvs {

struct JavaMessage {
    void* context;
    int code;
    DataPtr value;  // owned by the stand-in
};
const std::vector<JavaMessage>& javaMessages();
void clearJavaMessages();

}  // namespace kvs

#endif
