// The stand-in thin-client notifier: records each message and keeps its value for tests.
#include "kv/javanotify.h"

#include "kv/data.h"
#include "kvs_javanotify.h"
#include "kvstandin.h"

namespace {

std::vector<kvs::JavaMessage>& messages() {
    static std::vector<kvs::JavaMessage> m;
    return m;
}

void clearAll() {
    for (auto& m : messages()) KvFreeData(m.value);
    messages().clear();
}
kvs::OnReset g_reset(clearAll);

}  // namespace

namespace kvs {

const std::vector<JavaMessage>& javaMessages() {
    return messages();
}
void clearJavaMessages() {
    clearAll();
}

}  // namespace kvs

extern "C" void KvJavaNotifier(void* context, int code, DataPtr value) {
    messages().push_back(kvs::JavaMessage{context, code, value});
}
