// User preferences, system variables, errno codes and directory listings.
#include "kv/mailhost.h"

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "kvs_mailhost.h"
#include "kvstandin.h"

namespace {
struct State {
    std::map<std::string, std::string> prefs, sysVars;
};
// Built on the first call, so static initialisers in other files can use it whatever order they
// run in.
State& st() {
    static State s;
    return s;
}
void resetMailHost() {
    st() = State{};
}
kvs::OnReset g_reset(resetMailHost);

// Null for a null or unset name, while a name set to "" gives a non-null empty string. The pointer
// is into the map's own string: it holds only until that name is set again or cleared, or the
// state is reset.
const char* lookup(const std::map<std::string, std::string>& m, const char* k) {
    if (!k) return nullptr;
    auto it = m.find(k);
    return it == m.end() ? nullptr : it->second.c_str();
}
}  // namespace

namespace kvs {
void setUserPref(const std::string& name, const std::string& value) {
    st().prefs[name] = value;
}
void clearUserPref(const std::string& name) {
    st().prefs.erase(name);
}
void setSysVar(const std::string& name, const std::string& value) {
    st().sysVars[name] = value;
}
void clearSysVar(const std::string& name) {
    st().sysVars.erase(name);
}
}  // namespace kvs

extern "C" {

const char* UPbyName(const char* name) {
    return lookup(st().prefs, name);
}
const char* OrnGetSysVar(const char* name) {
    return lookup(st().sysVars, name);
}
// Reads errno as it is now, so call it before anything else can change it; ENOENT (2) gives
// kErrnoBase + 2.
int ErrnoErr(void) {
    return kvs::kErrnoBase + errno;
}

char** KvListFilesInDir(const char* dir) {
    if (!dir) return nullptr;
    DIR* d = opendir(dir);
    if (!d) return nullptr;
    // Copied at once, since a later readdir may overwrite the entry.
    std::vector<std::string> names;
    while (dirent* e = readdir(d)) names.push_back(e->d_name);
    closedir(d);
    std::sort(names.begin(), names.end());
    // The extra zeroed slot ends the list: 3 names take 4 pointers, and KvListFilesFreer stops at
    // the null.
    auto** list = static_cast<char**>(std::calloc(names.size() + 1, sizeof(char*)));
    if (!list) return nullptr;
    for (size_t i = 0; i < names.size(); ++i) list[i] = strdup(names[i].c_str());
    return list;
}

void KvListFilesFreer(char** list) {
    if (!list) return;
    for (char** p = list; *p; ++p) std::free(*p);
    std::free(list);
}

}  // extern "C"
