// The words of the converter's text form (CONVERTER.md) and the error text of a read: each word
// read is noted, with its line, so that a refused document says where and what was refused.
#include "formwords.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cvtexports.h"
#include "kv/converter.h"
#include "kvs_textcode.h"

namespace kvs::cvt {

namespace {

// Where the reader is, for the error text: the line being read (0-based, the header is line
// 0), the last word taken from it, and whether the line ended where a word was due. A text
// that the form refuses for its encoding says why in g_why.
size_t g_line = 0;
std::string g_word;
bool g_ended = false;
std::string g_why;

// The blank-separated word of text that holds byte at.
std::string wordAround(const std::string& text, size_t at) {
    // The search back starts at the byte itself, so for "ab cd" and byte 3 it finds the blank at 2
    // and the word starts at 3, giving "cd".
    size_t b = text.rfind(' ', at);
    b = b == std::string::npos ? 0 : b + 1;
    const size_t e = text.find(' ', at);
    return text.substr(b, e == std::string::npos ? std::string::npos : e - b);
}

// A word for the error text: at most 40 characters, bytes that are not printable UTF-8 as \xNN.
std::string printable(const std::string& w) {
    std::string out;
    size_t shown = 0;
    // shown counts characters or escapes, not bytes, so the cut never falls inside a multi-byte
    // character.
    for (size_t i = 0; i < w.size(); ++shown) {
        if (shown == 40) {
            out += "...";
            break;
        }
        char32_t u = 0;
        size_t len = 0;
        // Control characters are escaped too, U+0080 to U+009F among them, so they cannot garble
        // the message.
        if (kvs::decodeUtf8(w.data(), w.size(), i, u, len) && u >= 0x20 && u != 0x7f &&
            (u < 0x80 || u >= 0xa0)) {
            out.append(w, i, len);
            i += len;
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned char>(w[i]));
            out += buf;
            // Only one byte is passed over, so decoding resumes at the very next one and a valid
            // character after a stray byte still shows as itself.
            ++i;
        }
    }
    return out;
}

// Lower case only, as hexOf writes it; "4A" is refused.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

// Must run before each line is read: a word or reason left from an earlier line would otherwise
// turn up in this line's error.
void startLine(size_t index) {
    g_line = index;
    g_word.clear();
    g_ended = false;
    g_why.clear();
}

void noteWhy(const std::string& why) {
    g_why = why;
}

bool whyNoted() {
    return !g_why.empty();
}

// The order of the tests decides the message. The two tests on the line count come first because
// lines[g_line] below needs a valid index; readBody sets the index to the line count when it finds
// no trailer. After that, a noted reason outranks an ended line, which outranks a plain refused
// word.
std::string readError(const std::vector<std::string>& lines, int code) {
    if (lines.empty()) return std::string("line 1: the text is empty: its first line is \"") + kHeader + "\"";
    if (g_line >= lines.size())
        return "line " + std::to_string(lines.size()) + ": the text ends without its closing line \"" +
               kTrailer + "\"";
    const std::string at = "line " + std::to_string(g_line + 1) + ": ";
    if (code == KV_CVT_NO_MEMORY) return at + "out of memory";
    const std::string& l = lines[g_line];
    const std::string first = l.substr(0, l.find(' '));
    if (!g_why.empty()) return at + "the text form does not allow \"" + printable(g_word) + "\": " + g_why;
    if (g_ended && first.empty()) return at + "the text form does not allow an empty line here";
    if (g_ended) return at + "the \"" + printable(first) + "\" line ends before its last word";
    return at + "the text form does not allow \"" + printable(g_word.empty() ? first : g_word) + "\"";
}

bool nextWord(std::istream& in, std::string& w) {
    if (in >> w) {
        g_word = w;
        g_ended = false;
        return true;
    }
    // g_word keeps the word before; readError looks at g_ended first, so it is not blamed.
    g_ended = true;
    return false;
}

bool readInt(std::istringstream& in, int32_t& v) {
    std::string w;
    if (!nextWord(in, w)) return false;
    // strtoll sets errno on overflow but never clears it, so an old error would refuse a good
    // number. The end test refuses a word such as "12x", where parsing stops at the x.
    errno = 0;
    char* end = nullptr;
    const long long x = std::strtoll(w.c_str(), &end, 10);
    if (end != w.c_str() + w.size() || errno || x < INT32_MIN || x > INT32_MAX) return false;
    v = static_cast<int32_t>(x);
    return true;
}

bool readIntIn(std::istringstream& in, int32_t& v, long long lo, long long hi) {
    // A number outside lo to hi has already been stored in v when this returns false.
    return readInt(in, v) && v >= lo && v <= hi;
}

bool readInts(std::istringstream& in, std::vector<int32_t>& v, size_t n, long long lo, long long hi) {
    v.resize(n);
    for (int32_t& x : v)
        if (!readIntIn(in, x, lo, hi)) return false;
    return true;
}

bool atLineEnd(std::istringstream& in) {
    std::string extra;
    // Trailing blanks are accepted; a further word is noted as the refused one.
    if (!(in >> extra)) return true;
    g_word = extra;
    g_ended = false;
    return false;
}

bool hostText(const std::string& utf8, std::string& host) {
    size_t bad = utf8.find('\0');
    if (bad != std::string::npos) {
        g_why = "it holds a NUL byte";
    } else if (!kvs::utf8ToHost(utf8, host, bad)) {
        char32_t u = 0;
        size_t len = 0;
        // The byte at bad starts a well-formed character, so the encoding is what lacks it;
        // otherwise the bytes themselves are malformed.
        if (kvs::decodeUtf8(utf8.data(), utf8.size(), bad, u, len)) {
            char buf[48];
            std::snprintf(buf, sizeof buf, "the host's encoding has no U+%04X", static_cast<unsigned>(u));
            g_why = buf;
        } else {
            g_why = "it is not UTF-8";
        }
    } else {
        return true;
    }
    g_word = wordAround(utf8, bad);
    g_ended = false;
    return false;
}

// "=4142" gives "AB" and "=" alone the empty string. A NUL byte is refused because the result is
// used as a C string, which it would cut short.
bool stringWordBytes(const std::string& w, std::string& bytes) {
    return !w.empty() && w[0] == '=' && bytesOf(w.substr(1), bytes) && bytes.find('\0') == std::string::npos;
}

bool bytesOf(const std::string& hex, std::string& out) {
    if (hex.size() % 2) return false;
    out.clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        int a = hexDigit(hex[i]), b = hexDigit(hex[i + 1]);
        if (a < 0 || b < 0) return false;
        // "4a" gives 4 * 16 + 10 = 74, the letter J.
        out += static_cast<char>(a * 16 + b);
    }
    return true;
}

// Null means either no bytes to keep or no memory, so a caller that does not terminate must check
// for empty bytes itself. With terminate, null can only mean no memory.
void* blockOf(Reader& r, const std::string& bytes, bool terminate) {
    if (bytes.empty() && !terminate) return nullptr;
    auto* b = static_cast<char*>(r.c.gloc(r.gfx, bytes.size() + (terminate ? 1 : 0)));
    if (!b) return nullptr;
    std::memcpy(b, bytes.data(), bytes.size());
    if (terminate) b[bytes.size()] = 0;
    return b;
}

// code has meaning only when this returns false: a "-" succeeds with out null and code still
// KV_CVT_BAD_TEXT, and a stored string leaves KV_CVT_NO_MEMORY there.
bool readStringWord(Reader& r, std::istringstream& in, char*& out, int& code) {
    std::string w, bytes;
    out = nullptr;
    code = KV_CVT_BAD_TEXT;
    if (!nextWord(in, w)) return false;
    if (w == "-") return true;
    if (!stringWordBytes(w, bytes) || bytes.size() > MAX_BYTES) return false;
    code = KV_CVT_NO_MEMORY;
    out = static_cast<char*>(blockOf(r, bytes, true));
    return out != nullptr;
}

// Built in two steps: GCC 12 misreads the one-expression form.
void addNum(std::string& out, long long v) {
    out += ' ';
    out += std::to_string(v);
}

void addWord(std::string& out, const char* s) {
    out += ' ';
    out += wordOf(s);
}

std::string hexOf(const void* p, size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string s;
    s.reserve(2 * n);
    // Unsigned bytes keep the shift from giving a negative index for values above 127.
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) {
        s += digits[b[i] >> 4];
        s += digits[b[i] & 15];
    }
    return s;
}

// Null and empty stay distinct, "-" and "=", so readStringWord restores each as it was.
std::string wordOf(const char* s) {
    if (!s) return "-";
    std::string w = "=";
    w += hexOf(s, std::strlen(s));
    return w;
}

}  // namespace kvs::cvt

namespace kvs {

bool formTextToHost(const std::string& utf8, std::string& host) {
    return cvt::hostText(utf8, host);
}

// g_why is left alone, so a reason already noted for the line is still reported, now with this
// word.
void noteRefusedWord(const std::string& word, bool ended) {
    cvt::g_word = word;
    cvt::g_ended = ended;
}

}  // namespace kvs
