// Test controls of the stand-in thin-client layer: every message is kept, with the value the
// caller handed over and its bytes in the form below, until the next reset or clear; the other
// thin-client calls are recorded with their arguments.
//
// The byte form of a message: its code as 4 bytes, most significant first, then its value.
// A value is one tag byte and a body:
//   0 null (also an empty element): no body
//   1 integer: 4 bytes, two's complement, most significant first
//   2 float: 8 bytes, IEEE 754 double, most significant first
//   3 string, 4 byte string: a 4-byte length, then that many bytes
//   5 array: a 4-byte element count, then each element as a value
#ifndef KVS_JAVANOTIFY_H
#define KVS_JAVANOTIFY_H

#include <cstdint>
#include <string>
#include <vector>

#include "kv/kvdefs.h"

namespace kvs {

struct JavaMessage {
    void* context;
    int code;
    DataPtr value;  // the stand-in's own copy, owned by no task
    std::vector<uint8_t> bytes;
};
const std::vector<JavaMessage>& javaMessages();
// Forgets the messages and the recorded calls.
void clearJavaMessages();

// The byte form of a value (as above, without the code).
std::vector<uint8_t> encodeJavaValue(DataPtr value);

// The other calls of the thin-client layer, in order: KvSetJavaDisplayInfo, JavaXmitMenuBar,
// KvJavaInitOrReloadNotify, JVSetMenuItem, java_gimage (integers and texts as passed; a null
// text is recorded as "(null)").
struct JavaCall {
    std::string name;
    std::vector<long> ints;
    std::vector<std::string> texts;
};
const std::vector<JavaCall>& javaCalls();
// The task KvInTask reports (the running task when 0, the default).
void setJavaInTask(PID task);

}  // namespace kvs

#endif
