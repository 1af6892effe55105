// The handlers' argument readers, error texts and result arrays.
#include "core/args.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/memory.h"
#include "kv/data.h"
#include "kv/texts.h"

namespace {

// Values that fit pass unchanged. 3000000000 becomes INT_MAX under Clamp and def under Default.
int held(long long n, int def, GrRange range) {
    if (n >= INT_MIN && n <= INT_MAX) return static_cast<int>(n);
    if (range == GrRange::Default) return def;
    return n < 0 ? INT_MIN : INT_MAX;
}

// A double already rounded or truncated to a whole number (or not finite).
int heldDouble(double d, int def, GrRange range) {
    // NaN must be caught first: it fails every comparison below, so under Clamp it would come out
    // as INT_MAX.
    if (std::isnan(d)) return def;
    // Callers truncate or round before this test, so 2147483647.5 truncated still fits instead of
    // counting as out of range. Infinities fail the test and go on to the range rule.
    if (d >= static_cast<double>(INT_MIN) && d <= static_cast<double>(INT_MAX)) return static_cast<int>(d);
    if (range == GrRange::Default) return def;
    return d < 0 ? INT_MIN : INT_MAX;
}

// Callers may pass a stack buffer, since the text is copied into a block from gloc. Null text is
// copied as an empty string; the result is null when gloc gives none.
char* copyText(GFX* gfx, const char* text) {
    const size_t n = std::strlen(text ? text : "") + 1;
    auto* s = static_cast<char*>(gloc(gfx, n));
    if (s) std::memcpy(s, text ? text : "", n);
    return s;
}

}  // namespace

DataPtr grArg(DataPtr arg, long i) {
    if (!arg || !KvIsArray(arg) || i < 0 || i >= KvArraySize(arg)) return nullptr;
    DataPtr e = KvArrayElement(arg, i);
    return e && !KvIsNull(e) ? e : nullptr;
}

int grIntFromDouble(double d, int def, GrRange range) {
    return heldDouble(std::trunc(d), def, range);
}

int grRoundToInt(double d, int def, GrRange range) {
    return heldDouble(std::round(d), def, range);
}

int grIntOf(DataPtr v, int def, GrRange range) {
    if (!v) return def;
    if (KvIsInt(v)) return held(KvIntFromDataPtr(v), def, range);
    if (KvIsFloat(v)) return grIntFromDouble(KvFloatFromDataPtr(v), def, range);
    if (KvIsString(v)) {
        // As the host reads a text as a number, but past the range of long it is held, not UB.
        const char* s = KvStrPtrFromDataPtr(v);
        if (!s) return def;
        // Reading stops at the first non-digit, so "12abc" gives 12 and "abc" gives 0, not def.
        // Past the range of long long, strtoll returns its nearest limit, which held then treats
        // as out of range.
        const long long n = std::strtoll(s, nullptr, 10);
        return held(n, def, range);
    }
    return def;
}

bool grArgFlag(DataPtr arg, long i, bool def) {
    DataPtr e = grArg(arg, i);
    if (!e || !(KvIsNumber(e) || KvIsString(e))) return def;
    if (KvIsFloat(e)) {
        const double d = KvFloatFromDataPtr(e);
        // 0.5 truncates to false and an infinity is true. A NaN that is present is false, whatever
        // def says.
        return !std::isnan(d) && std::trunc(d) != 0;
    }
    // Clamping keeps a large value true: 4294967296 becomes INT_MAX, where keeping its low 32 bits
    // would give 0.
    return grIntOf(e, 0) != 0;
}

int grArgInt(DataPtr arg, long i, int def, GrRange range) {
    return grIntOf(grArg(arg, i), def, range);
}

double grArgFloat(DataPtr arg, long i, double def) {
    DataPtr e = grArg(arg, i);
    // A text takes def here, even "12", which grArgInt would read as 12.
    if (!e || !(KvIsInt(e) || KvIsFloat(e))) return def;
    return KvFloatFromDataPtr(e);
}

const char* grArgString(DataPtr arg, long i, const char* def) {
    DataPtr e = grArg(arg, i);
    if (!e || !KvIsString(e)) return def;
    const char* s = KvStrPtrFromDataPtr(e);
    return s ? s : def;
}

char* grCatalogueError(GFX* gfx, int msgId) {
    char text[1025];
    StrGet(msgId, text);
    return copyText(gfx, text);
}

char* grTextError(GFX* gfx, const char* text) {
    return copyText(gfx, KvS(XLT(text)));
}

char* grTextError2(GFX* gfx, const char* comment, const char* text) {
    return copyText(gfx, KvS(XLT2(comment, text)));
}

char* grErrorString(GFX* gfx, int code, const char* text) {
    char cat[1025];
    StrGet(code, cat);
    // Room for the text, the colon, the catalogue text and the final null: "ab" and "xyz" need 7.
    size_t n = std::strlen(text ? text : "") + 1 + std::strlen(cat) + 1;
    auto* s = static_cast<char*>(gloc(gfx, n));
    if (s) std::snprintf(s, n, "%s:%s", text ? text : "", cat);
    return s;
}

DataPtr grIntArray(std::initializer_list<long> values) {
    DataPtr a = KvMakeArray(static_cast<long>(values.size()));
    long i = 0;
    for (long v : values) a = KvAddIntToArray(a, i++, v);
    return a;
}

GrResult::GrResult() : array_(KvMakeArray(0)) {}

GrResult::~GrResult() {
    if (array_) KvFreeData(array_);
}

GrResult& GrResult::add(long n) {
    array_ = KvAddIntToArray(array_, n_++, n);
    return *this;
}

GrResult& GrResult::addFloat(double d) {
    array_ = KvAddFloatToArray(array_, n_++, d);
    return *this;
}

GrResult& GrResult::addStr(const char* text) {
    array_ = KvAddStrToArray(array_, n_++, text ? text : "");
    return *this;
}

GrResult& GrResult::addData(DataPtr value) {
    if (value) array_ = KvAddDataToArray(array_, n_, value);
    // The index advances even for a null value, so later elements keep their places: after
    // add(1).addData(nullptr), the next add fills index 2.
    ++n_;
    return *this;
}

// Clearing array_ keeps the destructor from freeing what the caller now owns. Take last: a later
// add would pass a null array, and a second take returns null.
DataPtr GrResult::take() {
    DataPtr a = array_;
    array_ = nullptr;
    return a;
}
