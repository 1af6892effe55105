// Message catalogue, translations and the profile.
//
// The catalogue is a text file of lines "id<TAB>text", where "\n" and "\t" in the text stand
// for a newline and a tab; lines starting with '#' are comments. The profile file holds lines
// "code=value" or "key=value". Both are read at start-up from KV_CATALOGUE / KV_PROFILE, or
// the files beside the stand-in's sources.
#include "kv/texts.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <string_view>

#include "kvstandin.h"
#include "standin_internal.h"

#ifndef KVS_DATA_DIR
#define KVS_DATA_DIR "."
#endif

namespace {

struct Texts {
    std::map<int, std::string> catalogue;
    std::map<std::string, std::string> translations;
    std::map<int, std::string> profile;
    std::map<std::string, std::string, std::less<>> profileStr;  // found without copying the key
    bool loaded = false;
};

Texts& tx() {
    static Texts t;
    return t;
}

std::string unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            char c = s[++i];
            out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
        } else {
            out += s[i];
        }
    }
    return out;
}

void ensureLoaded() {
    if (tx().loaded) return;
    tx().loaded = true;
    const char* c = std::getenv("KV_CATALOGUE");
    kvs::loadCatalogue(c ? c : KVS_DATA_DIR "/catalogue.txt");
    const char* p = std::getenv("KV_PROFILE");
    if (p) kvs::loadProfile(p);
}

}  // namespace

namespace kvs {

void loadCatalogue(const std::string& path) {
    tx().loaded = true;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        tx().catalogue[std::atoi(line.substr(0, tab).c_str())] = unescape(line.substr(tab + 1));
    }
}

void setCatalogueText(int id, const std::string& text) {
    ensureLoaded();
    tx().catalogue[id] = text;
}
void setTranslation(const std::string& from, const std::string& to) {
    tx().translations[from] = to;
}
void setProfile(int code, const std::string& value) {
    tx().profile[code] = value;
}
void clearProfile(int code) {
    tx().profile.erase(code);
}
void setProfileStr(const std::string& key, const std::string& value) {
    tx().profileStr[key] = value;
}

void loadProfile(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string k = line.substr(0, eq), v = line.substr(eq + 1);
        if (!k.empty() && k.find_first_not_of("0123456789") == std::string::npos)
            tx().profile[std::atoi(k.c_str())] = v;
        else
            tx().profileStr[k] = v;
    }
}

namespace detail {
void resetTexts() {
    tx() = Texts{};
}
}  // namespace detail

}  // namespace kvs

extern "C" {

const char* XLT(const char* text) {
    if (!text) return "";
    auto it = tx().translations.find(text);
    return it == tx().translations.end() ? text : it->second.c_str();
}

const char* XLT2(const char*, const char* text) {
    return XLT(text);
}

const char* KvS(const char* text) {
    static char out[1025];
    size_t n = 0;
    for (const char* p = text ? text : ""; *p && n < 1024; ++p) {
        out[n++] = *p;
        if (p[0] == '%' && p[1] == '%') ++p;
    }
    out[n] = 0;
    return out;
}

char* StrGet(int id, char* buf) {
    ensureLoaded();
    if (!buf) return buf;
    auto it = tx().catalogue.find(id);
    const std::string& s = it == tx().catalogue.end() ? std::string() : it->second;
    size_t n = s.size() < 1024 ? s.size() : 1024;
    std::memcpy(buf, s.data(), n);
    buf[n] = 0;
    return buf;
}

const char* GetProfileByCode(int code) {
    ensureLoaded();
    auto it = tx().profile.find(code);
    return it == tx().profile.end() ? nullptr : it->second.c_str();
}

const char* GetProfileByStr(const char* key) {
    ensureLoaded();
    if (!key) return nullptr;
    auto it = tx().profileStr.find(std::string_view(key));
    return it == tx().profileStr.end() ? nullptr : it->second.c_str();
}

// 8-bit texts hold one character a byte: the count is the byte count.
int MbCharLen(const char* s) {
    return s ? static_cast<int>(std::strlen(s)) : 0;
}

}  // extern "C"
