// The stand-in's macro calls by name: recorded, and answered as the tests set.
#include <cstdarg>
#include <map>

#include "kv/data.h"
#include "kv/interp.h"
#include "kvs_callbyname.h"
#include "kvstandin.h"

namespace {

struct Answer {
    int status;
    std::string text;
};
std::map<std::string, Answer>& answers() {
    static std::map<std::string, Answer> a;
    return a;
}
std::vector<std::string>& called() {
    static std::vector<std::string> c;
    return c;
}
std::vector<kvs::MacroCall>& calls() {
    static std::vector<kvs::MacroCall> c;
    return c;
}
std::function<int(const kvs::MacroCall&, DataPtr*)>& hook() {
    static std::function<int(const kvs::MacroCall&, DataPtr*)> h;
    return h;
}
void resetCalls() {
    answers().clear();
    called().clear();
    calls().clear();
    hook() = nullptr;
}
kvs::OnReset g_reset(resetCalls);

}  // namespace

namespace kvs {
void setMacroByName(const std::string& name, int status, const std::string& text) {
    answers()[name] = Answer{status, text};
}
const std::vector<std::string>& macrosCalledByName() {
    return called();
}
const std::vector<MacroCall>& macroCalls() {
    return calls();
}
void setMacroHook(std::function<int(const MacroCall&, DataPtr*)> h) {
    hook() = std::move(h);
}
}  // namespace kvs

extern "C" int OrnCallByName(const char* name, DataPtr* result, int argc, ...) {
    if (result) *result = nullptr;
    if (!name) return -1;
    called().push_back(name);
    kvs::MacroCall call{name, argc, {}};
    va_list ap;
    va_start(ap, argc);
    for (int i = 0; i < argc && i < 16; ++i) call.args.push_back(va_arg(ap, void*));
    va_end(ap);
    calls().push_back(call);
    if (hook()) return hook()(call, result);
    auto it = answers().find(name);
    if (it == answers().end()) return 0;
    if (it->second.status == 0 && result) *result = KvMakeStrData(-1, it->second.text.c_str());
    return it->second.status;
}
