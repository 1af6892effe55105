// The stand-in's macro calls by name: recorded, and answered as the tests set.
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
void resetCalls() {
    answers().clear();
    called().clear();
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
}  // namespace kvs

extern "C" int OrnCallByName(const char* name, DataPtr* result, DataPtr) {
    if (result) *result = nullptr;
    if (!name) return -1;
    called().push_back(name);
    auto it = answers().find(name);
    if (it == answers().end()) return 0;
    if (it->second.status == 0 && result) *result = KvMakeStrData(-1, it->second.text.c_str());
    return it->second.status;
}
