// The font families a document may choose from: the display's core fonts by family, with the
// document's own font names, so that a document keeps offering a font the display lacks.
#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "kv/toolkit.h"
#include "xconn.h"

namespace {

// The family field of a core font name "-foundry-family-weight-..."; empty for an alias.
std::string familyOf(const char* xlfd) {
    if (!xlfd || xlfd[0] != '-') return {};
    const char* start = std::strchr(xlfd + 1, '-');
    if (!start) return {};
    ++start;
    const char* end = std::strchr(start, '-');
    return end ? std::string(start, end) : std::string();
}

}  // namespace

extern "C" char** kvListFontFamilies(char** names, int count, int* resultCount) {
    if (resultCount) *resultCount = 0;
    std::set<std::string> families;
    for (int i = 0; names && i < count; ++i)
        if (names[i] && names[i][0]) families.insert(names[i]);
    if (kvs::xAvailable()) {
        int n = 0;
        // The request counts names in 16 bits.
        char** fonts = XListFonts(kvs::xDisplay(), "-*-*-*-*-*-*-*-*-*-*-*-*-*-*", 65535, &n);
        for (int i = 0; fonts && i < n; ++i) {
            std::string f = familyOf(fonts[i]);
            if (!f.empty()) families.insert(f);
        }
        if (fonts) XFreeFontNames(fonts);
    }
    if (families.empty()) return nullptr;
    auto** out = static_cast<char**>(std::malloc(families.size() * sizeof(char*)));
    if (!out) return nullptr;
    int k = 0;
    for (const std::string& f : families) {
        out[k] = static_cast<char*>(std::malloc(f.size() + 1));
        if (!out[k]) break;
        std::memcpy(out[k], f.c_str(), f.size() + 1);
        ++k;
    }
    if (k == 0) {
        std::free(out);
        return nullptr;
    }
    if (resultCount) *resultCount = k;
    return out;
}
