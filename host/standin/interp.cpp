// Interpreter results and errors. OrnStrAbort unwinds to the stand-in's call entry by
// throwing kvs::OrnAbort, as the real interpreter leaves the builtin.
#include "kv/interp.h"

#include "kv/data.h"
#include "kvs_messages.h"
#include "kvstandin.h"
#include "standin_internal.h"

extern "C" {
DataPtr OrnRetData = nullptr;
char* OrnStrPtrRet = nullptr;
}

namespace {
int g_lastErr = 0;
std::string g_lastErrText;
}  // namespace

namespace kvs {
int lastRetErr() {
    return g_lastErr;
}
void clearRetErr() {
    g_lastErr = 0;
    g_lastErrText.clear();
}
const std::string& lastRetErrText() {
    return g_lastErrText;
}
DataPtr callEntryBuiltin(int (*entry)(DataPtr), int id, DataPtr arg, std::string* error) {
    DataPtr call = KvAddIntToArray(KvMakeArray(0), 0, id);
    call = KvAddDataToArray(call, 1, KvMakeNullData());
    call = KvAddDataToArray(call, 2, arg ? arg : KvMakeNullData());
    try {
        entry(call);
    } catch (const OrnAbort& a) {
        // A raised macro error ends the call; the session goes on.
        if (error) *error = a.text.empty() ? "refused" : a.text;
    }
    KvFreeData(call);
    DataPtr r = OrnRetData;
    OrnRetData = nullptr;
    return r;
}
namespace detail {
void resetInterp() {
    OrnRetData = nullptr;
    OrnStrPtrRet = nullptr;
    g_lastErr = 0;
    g_lastErrText.clear();
}
}  // namespace detail
}  // namespace kvs

extern "C" {

void OrnRetErr(int id) {
    g_lastErr = id;
    g_lastErrText.clear();
    kvs::Reply r;
    r.kind = kvs::Reply::Kind::Error;
    r.code = id;
    kvs::detail::noteReply(std::move(r), nullptr);
}

void OrnRetStrErr(int code, const char* text, const char* detail) {
    g_lastErr = code;
    g_lastErrText = text ? text : "";
    kvs::Reply r;
    r.kind = kvs::Reply::Kind::TextError;
    r.code = code;
    r.text = g_lastErrText;
    r.detail = detail ? detail : "";
    kvs::detail::noteReply(std::move(r), nullptr);
}

void OrnReturnData(DataPtr value) {
    kvs::Reply r;
    r.kind = kvs::Reply::Kind::Value;
    kvs::detail::noteReply(std::move(r), value);
}

void OrnRespond(const char* text) {
    kvs::Reply r;
    r.kind = kvs::Reply::Kind::Text;
    r.text = text ? text : "";
    kvs::detail::noteReply(std::move(r), nullptr);
}

void OrnStrAbort(int code, const char* text, const char* detail) {
    throw kvs::OrnAbort{code, text ? text : "", detail ? detail : ""};
}

}  // extern "C"
