// The host's text encoding. The libraries hold text as bytes, one character each; the host's
// encoding for those bytes is Windows-1252: Latin-1 in 0x00-0x7F and 0xA0-0xFF, and in 0x80-0x9F
// the typographic characters an editor's user types ("€", "—", curly quotes). Files and
// terminals speak UTF-8; the converter and the toolkit translate at the edge with these calls.
#ifndef KVS_TEXTCODE_H
#define KVS_TEXTCODE_H

#include <cstddef>
#include <string>
#include <string_view>

namespace kvs {

// The Unicode code point of one host byte. The five bytes Windows-1252 leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 controls of the same number, so every byte has one.
char32_t hostCharToUnicode(unsigned char c);
// The host byte of a code point; false when the encoding has none for it.
bool unicodeToHostChar(char32_t u, unsigned char& out);

// One UTF-8 sequence at s[at..n): its code point and length. False for a malformed, overlong or
// surrogate sequence or one cut short by the end; the length is then that of the bad part (>= 1).
bool decodeUtf8(const char* s, size_t n, size_t at, char32_t& u, size_t& len);
// Appends the UTF-8 form of a code point.
void appendUtf8(std::string& out, char32_t u);

// UTF-8 text to host bytes. On a malformed sequence, or a character the host encoding lacks,
// returns false with badAt the byte offset of the first one; out then holds what came before.
bool utf8ToHost(std::string_view utf8, std::string& out, size_t& badAt);
// Host bytes to UTF-8; never fails.
std::string hostToUtf8(std::string_view host);

}  // namespace kvs

#endif
