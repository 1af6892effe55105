// Helpers of the checks against omniORB: running its tools and reading what they print.
#ifndef ORB_PEER_SUPPORT_H
#define ORB_PEER_SUPPORT_H

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

namespace peer {

// Runs a shell command bounded in time and returns what it printed on stdout.
inline std::string run(const std::string& cmd, int seconds = 20) {
    std::string full = "timeout " + std::to_string(seconds) + " " + cmd + " 2>&1";
    std::string out;
    FILE* f = popen(full.c_str(), "r");
    if (!f) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    pclose(f);
    return out;
}

inline std::string trim(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    return s;
}

// What catior -x prints for the first IIOP profile of a reference.
struct catior_view {
    bool ok = false;
    std::string type_id;
    int major = 0, minor = 0;
    std::string host;
    int port = 0;
    std::string key_hex;  // lower-case hex of the key
    std::string raw;
};

inline catior_view catior(const std::string& ref) {
    catior_view v;
    v.raw = run("catior -x " + ref);
    std::smatch m;
    if (std::regex_search(v.raw, m, std::regex("Type ID: \"([^\"]*)\""))) v.type_id = m[1];
    // "1. IIOP 1.2 10.0.0.1 1717 0x616263  (3 bytes)"; an empty key prints as "0x" or nothing.
    if (std::regex_search(v.raw, m,
                          std::regex("IIOP ([0-9]+)\\.([0-9]+) ([^ ]+) ([0-9]+) ?(0x)?([0-9a-fA-F]*)"))) {
        v.major = std::stoi(m[1]);
        v.minor = std::stoi(m[2]);
        v.host = m[3];
        v.port = std::stoi(m[4]);
        v.key_hex = m[6];
        for (auto& c : v.key_hex) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        v.ok = true;
    }
    return v;
}

inline std::string hex(const void* p, size_t n) {
    static const char d[] = "0123456789abcdef";
    std::string s;
    auto* u = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; i++) {
        s += d[u[i] >> 4];
        s += d[u[i] & 15];
    }
    return s;
}

}  // namespace peer

#endif
