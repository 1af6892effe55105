// Helpers shared by the ORB's unit tests: a growing writer over a vector and hex dumps.
#ifndef ORB_TEST_SUPPORT_H
#define ORB_TEST_SUPPORT_H

#include <string>
#include <vector>

#include "cdr.h"

// Gives a coder a vector that grows on demand, and turns bytes into hex text and back. Growing may
// move the bytes, so grow hands back the new address along with the size.
struct grow_buffer {
    std::vector<char> bytes;
    int grows = 0;
    explicit grow_buffer(size_t n = 16) : bytes(n, 0) {}
    static int grow(char** buffer, void* arg) {
        auto* g = static_cast<grow_buffer*>(arg);
        g->grows++;
        g->bytes.resize(g->bytes.size() + 128, 0);
        *buffer = g->bytes.data();
        return static_cast<int>(g->bytes.size());
    }
};

inline std::string hex_of(const char* p, int n) {
    static const char d[] = "0123456789abcdef";
    std::string s;
    for (int i = 0; i < n; i++) {
        // Where char is signed, a byte such as 0xaf would otherwise give a negative index; here it
        // yields 10 and 15, "af".
        auto c = static_cast<unsigned char>(p[i]);
        s += d[c >> 4];
        s += d[c & 15];
    }
    return s;
}

inline std::vector<char> bytes_of(const std::string& hex) {
    std::vector<char> v;
    // An odd last digit is dropped.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        v.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return v;
}

#endif
