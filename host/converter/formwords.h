// What every form of the converter's text (CONVERTER.md) reads and writes with: the reader of a
// document, its words (numbers and string words), and where it stopped for the error text.
#ifndef KV_CONVERTER_FORMWORDS_H
#define KV_CONVERTER_FORMWORDS_H

#include <climits>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "gfx.h"

struct KvExportEntry;

namespace kvs::cvt {

inline const char* const kHeader = "*START GRAPHICS VERSION=210";
inline const char* const kTrailer = "*END GRAPHICS";
inline const char* const kByteOrderMark = "\xEF\xBB\xBF";
// Bounds of what one line or block may ask for, so that a file cannot make the reader allocate
// without end: points of a path, children of a group or an element, nesting, bytes of a string.
enum { MAX_POINTS = 100000, MAX_CHILDREN = 100000, MAX_DEPTH = 64, MAX_BYTES = 1 << 26 };

// The library's exported calls a read makes things and blocks with.
struct Calls {
    thing* (*makeThing)(GFX*, int, const Attr*) = nullptr;
    void (*tAddToPaintList)(GFX*, thing*, int, int) = nullptr;
    void (*tAddToGroup)(GFX*, thing*, thing*, int) = nullptr;
    int (*calcExtents)(GFX*, thing*) = nullptr;
    void* (*gloc)(GFX*, size_t) = nullptr;
    void* (*regloc)(GFX*, void*, size_t) = nullptr;
    void (*disposeThing)(GFX*, thing*, int) = nullptr;
    void (*colormapInit)(GFX*) = nullptr;
    void (*freeCmap)(GFX*, Cmap*) = nullptr;
    void (*gfree)(GFX*, void*) = nullptr;
};
// Binds them all from the export table; false when a table or any call is missing.
bool bindCalls(Calls& c);
// The export table set with kvs::setConverterExports; null when none is (the process's own).
const KvExportEntry* exportTableSet();

// A document being read: its lines and where the reading is.
struct Reader {
    GFX* gfx;
    Calls c;
    std::vector<std::string> lines;
    size_t at = 0;
    int page = -1;  // page being filled; -1 before the first "page" line
    // Whether a "comment" or "hook" line was read: the first one replaces the list the context
    // had (a new document's comments), so the file's list is the document's.
    bool comments = false, hooks = false;
    // The file's font list ("font" lines) as indices of the context's own list: the font words
    // of the attribute sets read are the file's indices. Empty when the file has none: its
    // words are then the context's indices as they stand.
    std::vector<int32_t> fonts = {};
    std::unordered_map<std::string, int32_t> faces = {};  // the context's list by name
    bool attrsRead = false;                               // no "font" line may follow an attribute set
};

// ---- Where the reading stopped, for the error text.

// The start of a line's reading (0-based, the header is line 0).
void startLine(size_t index);
// Why the word noted is refused, when the word alone does not say it.
void noteWhy(const std::string& why);
bool whyNoted();
// The error text of a read that stopped with code at the place noted.
std::string readError(const std::vector<std::string>& lines, int code);

// ---- Reading words.

// The line's next blank-separated word, noted as the one an error names.
bool nextWord(std::istream& in, std::string& w);
// A whole word that is a decimal 32-bit integer; "12x" or "1-2" is refused as a word.
bool readInt(std::istringstream& in, int32_t& v);
// readInt of a value in lo .. hi.
bool readIntIn(std::istringstream& in, int32_t& v, long long lo, long long hi);
// n such words into v.
bool readInts(std::istringstream& in, std::vector<int32_t>& v, size_t n, long long lo = INT32_MIN,
              long long hi = INT32_MAX);
// Whether the line has no word left; a word that is left is the one refused.
bool atLineEnd(std::istringstream& in);
// Text of the form (UTF-8) as the host's bytes. A NUL, a malformed sequence or a character the
// host's encoding lacks refuses the word that holds it.
bool hostText(const std::string& utf8, std::string& host);

// A string word ("=" and hexadecimal bytes, none of them NUL) as its bytes; false for any other
// word, "-" too.
bool stringWordBytes(const std::string& w, std::string& bytes);
// The bytes of lower-case hexadecimal digits; false for an odd count or another character.
bool bytesOf(const std::string& hex, std::string& out);
// A block of the document holding bytes (and a terminator when asked); null for none.
void* blockOf(Reader& r, const std::string& bytes, bool terminate);
// A string word read into a new block of the document ("-" gives null); false on a bad word or
// no memory, code saying which.
bool readStringWord(Reader& r, std::istringstream& in, char*& out, int& code);

// ---- Writing words.

// " N" after what out holds.
void addNum(std::string& out, long long v);
// " W", W the string word of s.
void addWord(std::string& out, const char* s);
std::string hexOf(const void* p, size_t n);
// A string as one word: "-" for none, else "=" and its bytes in hexadecimal.
std::string wordOf(const char* s);

}  // namespace kvs::cvt

#endif
