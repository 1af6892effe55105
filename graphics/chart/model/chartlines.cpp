// Multi-line texts and small readers shared by the chart's macro forms.
#include "chart/model/chartlines.h"

#include <ctype.h>
#include <string.h>

#include <climits>
#include <string>

#include "core/memory.h"
#include "core/things.h"

namespace chartforms {

char* copyText(GFX* gfx, const char* s) {
    if (!s) s = "";
    // The length includes the NUL, so even an empty text gets a block of one byte. When the
    // allocation fails the result is null, which callers have to expect.
    const size_t n = strlen(s) + 1;
    auto* p = static_cast<char*>(gloc(gfx, n));
    if (p) memcpy(p, s, n);
    return p;
}

char* textFromLines(GFX* gfx, DataPtr value) {
    if (value && KvIsString(value)) return copyText(gfx, KvStrPtrFromDataPtr(value));
    std::string joined;
    if (value && KvIsArray(value)) {
        const long n = KvArraySize(value);
        for (long i = 0; i < n; ++i) {
            // The newline depends on the position, not on the text: an absent line still takes its
            // place, so 'a', absent, 'b' becomes "a\n\nb".
            if (i) joined += '\n';
            DataPtr line = KvArrayElement(value, i);
            const char* s = line ? KvStrPtrFromDataPtr(line) : nullptr;
            if (s) joined += s;
        }
    }
    return copyText(gfx, joined.c_str());
}

DataPtr linesOfText(const char* text) {
    if (!text) text = "";
    long n = 1;
    for (const char* p = text; *p; ++p) n += *p == '\n';
    DataPtr a = KvMakeArray(n);
    long i = 0;
    for (const char* start = text;; ++i) {
        const char* end = strchr(start, '\n');
        const std::string line = end ? std::string(start, end) : std::string(start);
        a = KvAddStrToArray(a, i, line.c_str());
        if (!end) break;
        start = end + 1;
    }
    return a;
}

void replaceText(GFX* gfx, char** slot, char* text) {
    // The old block is freed first, so text must not be that block or point into it.
    gfree(gfx, *slot);
    *slot = text;
}

int32_t intOf(DataPtr v) {
    return grClamp32(v ? KvIntFromDataPtr(v) : 0);
}

DataPtr putValue(DataPtr array, long i, DataPtr v) {
    return v ? KvAddDataToArray(array, i, v) : array;
}

bool readAtoi(std::string_view s, int* out) {
    size_t i = 0;
    while (i < s.size() && isspace(static_cast<unsigned char>(s[i]))) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    int64_t v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        v = v * 10 + (s[i] - '0');
        // One more than INT32_MAX is let through here because -2147483648 is valid; the range
        // check after the sign refuses the positive 2147483648. Stopping inside the loop also
        // keeps a long run of digits from overflowing v. A refusal leaves *out unchanged.
        if (v > static_cast<int64_t>(INT32_MAX) + 1) return false;
    }
    if (negative) v = -v;
    if (v < INT32_MIN || v > INT32_MAX) return false;
    *out = static_cast<int>(v);
    return true;
}

}  // namespace chartforms
