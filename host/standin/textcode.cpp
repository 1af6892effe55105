// The host's text encoding, Windows-1252, and its UTF-8 edge (kvs_textcode.h).
#include "kvs_textcode.h"

namespace kvs {

namespace {

// 0x80-0x9F; 0 marks the five undefined bytes, which map to the C1 control of the same number.
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

// Bytes outside 0x80-0x9F equal their code points, so only those 32 go through the table. An
// undefined byte such as 0x81 yields U+0081, so no byte fails and unicodeToHostChar can reverse
// each one.
char32_t hostCharToUnicode(unsigned char c) {
    if (c < 0x80 || c >= 0xA0) return c;
    char16_t u = kHigh[c - 0x80];
    return u ? u : c;
}

// Inverse of hostCharToUnicode; on false, out is left unwritten.
bool unicodeToHostChar(char32_t u, unsigned char& out) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
        out = static_cast<unsigned char>(u);
        return true;
    }
    for (int i = 0; i < 32; ++i) {
        // A zero entry matches only its own C1 control: U+0081 gives 0x81, but U+0080 is refused
        // because byte 0x80 belongs to U+20AC.
        if (kHigh[i] ? kHigh[i] == u : u == static_cast<char32_t>(0x80 + i)) {
            out = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    }
    return false;
}

// Needs at < n, since the lead byte is read before any bounds check. On failure len still counts
// the bytes accepted so far, at least 1, and u may hold a partial value.
bool decodeUtf8(const char* s, size_t n, size_t at, char32_t& u, size_t& len) {
    const auto b0 = static_cast<unsigned char>(s[at]);
    len = 1;
    if (b0 < 0x80) {
        u = b0;
        return true;
    }
    size_t need;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        need = 1, u = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        need = 2, u = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        need = 3, u = b0 & 0x07, min = 0x10000;
    } else {
        return false;
    }
    for (size_t i = 1; i <= need; ++i) {
        if (at + i >= n) return false;
        const auto b = static_cast<unsigned char>(s[at + i]);
        if ((b & 0xC0) != 0x80) return false;
        u = (u << 6) | (b & 0x3F);
        len = i + 1;
    }
    // The minimum rejects overlong forms: C0 AF decodes to 0x2F, below the 0x80 a two-byte form
    // must reach.
    return u >= min && u <= 0x10FFFF && !(u >= 0xD800 && u <= 0xDFFF);
}

// Does not check u: surrogates and values past U+10FFFF are the caller's to exclude. U+20AC
// becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t u) {
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (u >> 18));
        out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

// Stops at the first character that is malformed or has no host byte. Then badAt is the byte
// offset where that character starts, and out keeps the text converted before it; on success badAt
// is not written.
bool utf8ToHost(std::string_view utf8, std::string& out, size_t& badAt) {
    out.clear();
    for (size_t at = 0; at < utf8.size();) {
        char32_t u;
        size_t len;
        unsigned char c;
        if (!decodeUtf8(utf8.data(), utf8.size(), at, u, len) || !unicodeToHostChar(u, c)) {
            badAt = at;
            return false;
        }
        out += static_cast<char>(c);
        at += len;
    }
    return true;
}

std::string hostToUtf8(std::string_view host) {
    std::string out;
    // Only a lower bound: a host byte can grow to three, as 0x80 does.
    out.reserve(host.size());
    for (char c : host) appendUtf8(out, hostCharToUnicode(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace kvs
