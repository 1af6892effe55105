// Interpreter results and errors. OrnStrAbort unwinds to the stand-in's call entry by
// throwing kvs::OrnAbort, as the real interpreter leaves the builtin.
#include "kv/interp.h"
#include "kvstandin.h"
#include "standin_internal.h"

extern "C" {
DataPtr OrnRetData = nullptr;
char* OrnStrPtrRet = nullptr;
}

namespace {
int g_lastErr = 0;
}

namespace kvs {
int lastRetErr() { return g_lastErr; }
void clearRetErr() { g_lastErr = 0; }
namespace detail {
void resetInterp() {
    OrnRetData = nullptr;
    OrnStrPtrRet = nullptr;
    g_lastErr = 0;
}
}  // namespace detail
}  // namespace kvs

extern "C" {

void OrnRetErr(int id) { g_lastErr = id; }

void OrnRetStrErr(int code, const char*, const char*) { g_lastErr = code; }

void OrnStrAbort(int code, const char* text, const char* detail) {
    throw kvs::OrnAbort{code, text ? text : "", detail ? detail : ""};
}

}  // extern "C"
