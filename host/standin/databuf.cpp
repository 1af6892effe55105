// Macro values read back from the host's byte form (see OrnReadDataFromBuffer in kv/data.h).
// Every length and count is checked against the bytes that remain before anything is made.
#include <cstdint>
#include <cstring>

#include "kv/data.h"

namespace {

struct Reader {
    const unsigned char* p;
    size_t left;
    int depth;
};

bool take(Reader& r, void* out, size_t n) {
    if (r.left < n) return false;
    std::memcpy(out, r.p, n);
    r.p += n;
    r.left -= n;
    return true;
}

bool take32(Reader& r, uint32_t* v) {
    unsigned char b[4];
    if (!take(r, b, 4)) return false;
    *v = uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
    return true;
}

bool take64(Reader& r, uint64_t* v) {
    uint32_t lo = 0, hi = 0;
    if (!take32(r, &lo) || !take32(r, &hi)) return false;
    *v = uint64_t{hi} << 32 | lo;
    return true;
}

// Deep nesting would only come from a hostile buffer; it is refused rather than recursed into.
enum { kMaxDepth = 64 };

DataPtr readValue(Reader& r) {
    unsigned char kind = 0;
    if (!take(r, &kind, 1)) return nullptr;
    switch (kind) {
        case KV_NULL:
            return KvMakeNullData();
        case KV_INT: {
            uint64_t v = 0;
            if (!take64(r, &v)) return nullptr;
            return KvMakeIntData(static_cast<long>(static_cast<int64_t>(v)));
        }
        case KV_FLOAT: {
            uint64_t v = 0;
            if (!take64(r, &v)) return nullptr;
            double d;
            std::memcpy(&d, &v, sizeof d);
            return KvMakeFloatData(d);
        }
        case KV_STRING:
        case KV_BINARY: {
            uint32_t n = 0;
            if (!take32(r, &n) || n > r.left) return nullptr;
            const char* s = reinterpret_cast<const char*>(r.p);
            r.p += n;
            r.left -= n;
            return kind == KV_STRING ? KvMakeStrData(n, s) : KvMakeBinaryData(n, s);
        }
        case KV_ARRAY: {
            uint32_t n = 0;
            // Each element takes at least its kind byte.
            if (!take32(r, &n) || n > r.left || r.depth >= kMaxDepth) return nullptr;
            DataPtr arr = KvMakeArray(0);
            ++r.depth;
            for (uint32_t i = 0; i < n; ++i) {
                DataPtr e = readValue(r);
                if (!e) {
                    KvFreeData(arr);
                    return nullptr;
                }
                // A null element is a missing one.
                if (KvIsNull(e)) {
                    KvFreeData(e);
                    e = nullptr;
                }
                arr = KvAddDataToArray(arr, i, e);
            }
            --r.depth;
            return arr;
        }
        default:
            return nullptr;
    }
}

}  // namespace

extern "C" DataPtr OrnReadDataFromBuffer(PID, const void* buf, long len) {
    if (!buf || len <= 0) return nullptr;
    Reader r{static_cast<const unsigned char*>(buf), static_cast<size_t>(len), 0};
    DataPtr v = readValue(r);
    if (v && r.left != 0) {
        KvFreeData(v);
        return nullptr;
    }
    return v;
}
