// Macro values as bytes for transfer files: a four-byte mark, then each value as a tag byte
// ('n' missing, 'i', 'f', 's', 'b', 'a') and its contents in the host's byte order.
#include <cstdlib>
#include <cstring>
#include <string>

#include "kv/data.h"
#include "kv/tasks.h"

namespace {

// Exactly four characters with no terminator, so sizeof kMark is the number of bytes written and
// compared.
constexpr char kMark[4] = {'K', 'V', 'D', '1'};
constexpr int kMaxDepth = 32;
constexpr uint32_t kMaxElements = 1u << 20;

// Appends v to out and calls itself for array elements. A null pointer, a null value, an unknown
// type and anything nested deeper than kMaxDepth become 'n', so each call writes at least a tag
// byte. The integer 5 takes nine bytes: 'i' and eight of contents.
void putValue(std::string& out, DataPtr v, int depth) {
    auto put = [&](const void* p, size_t n) { out.append(static_cast<const char*>(p), n); };
    if (!v || KvIsNull(v) || depth > kMaxDepth) {
        out += 'n';
    } else if (KvIsInt(v)) {
        out += 'i';
        int64_t n = KvIntFromDataPtr(v);
        put(&n, sizeof n);
    } else if (KvIsFloat(v)) {
        out += 'f';
        double d = KvFloatFromDataPtr(v);
        put(&d, sizeof d);
    } else if (KvIsString(v) || KvIsBinary(v)) {
        out += KvIsString(v) ? 's' : 'b';
        // The length goes ahead of the bytes because no terminator is written.
        uint32_t n = static_cast<uint32_t>(KvStrLenFromDataPtr(v));
        put(&n, sizeof n);
        put(KvStrPtrFromDataPtr(v), n);
    } else if (KvIsArray(v)) {
        out += 'a';
        uint32_t n = static_cast<uint32_t>(KvArraySize(v));
        put(&n, sizeof n);
        for (uint32_t i = 0; i < n; ++i) putValue(out, KvArrayElement(v, i), depth + 1);
    } else {
        out += 'n';
    }
}

// Bytes from a file: every length is checked against what is left before it is used.
bool getValue(const char*& p, const char* end, int depth, DataPtr* out) {
    *out = nullptr;
    // The depth limit bounds the recursion that nested arrays in the input can cause.
    if (depth > kMaxDepth || p >= end) return false;
    char tag = *p++;
    auto left = [&] { return static_cast<size_t>(end - p); };
    auto take = [&](void* to, size_t n) {
        if (left() < n) return false;
        std::memcpy(to, p, n);
        p += n;
        return true;
    };
    switch (tag) {
        case 'n':
            return true;
        case 'i': {
            int64_t n;
            if (!take(&n, sizeof n)) return false;
            *out = KvMakeIntData(static_cast<long>(n));
            return true;
        }
        case 'f': {
            double d;
            if (!take(&d, sizeof d)) return false;
            *out = KvMakeFloatData(d);
            return true;
        }
        case 's':
        case 'b': {
            uint32_t n;
            if (!take(&n, sizeof n) || left() < n) return false;
            *out = tag == 's' ? KvMakeStrData(n, p) : KvMakeBinaryData(n, p);
            p += n;
            return true;
        }
        case 'a': {
            uint32_t n;
            // An element takes at least its tag byte, so a count above the bytes left cannot be
            // met. It is refused before KvMakeArray is asked for that many.
            if (!take(&n, sizeof n) || n > kMaxElements || n > left()) return false;
            DataPtr a = KvMakeArray(n);
            for (uint32_t i = 0; i < n; ++i) {
                DataPtr e;
                if (!getValue(p, end, depth + 1, &e)) {
                    KvFreeData(a);
                    return false;
                }
                // Missing elements are not added, but the index still advances, so later elements
                // keep their positions. The array pointer is taken anew from each add.
                if (e) a = KvAddDataToArray(a, i, e);
            }
            *out = a;
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

extern "C" {

int OrnWriteDataToBuf(DataPtr v, char** buf, long* length) {
    if (!buf || !length) return -1;
    *buf = nullptr;
    *length = 0;
    // Even a null v gives five bytes, the mark and 'n', so malloc is never asked for zero.
    std::string out(kMark, sizeof kMark);
    putValue(out, v, 0);
    auto* b = static_cast<char*>(std::malloc(out.size()));
    if (!b) return -1;
    std::memcpy(b, out.data(), out.size());
    *buf = b;
    *length = static_cast<long>(out.size());
    return 0;
}

// Pairs with the malloc in OrnWriteDataToBuf.
void OrnDestroyDataBuf(char* buf) {
    std::free(buf);
}

DataPtr OrnReadDataFromBuffer(PID task, const char* buf, long length) {
    // The length is tested first so that memcmp has four bytes to read.
    if (!buf || length < static_cast<long>(sizeof kMark) || std::memcmp(buf, kMark, sizeof kMark) != 0)
        return nullptr;
    const char* p = buf + sizeof kMark;
    DataPtr v;
    // The value must end exactly at the end of the buffer; bytes left over make the whole buffer
    // refused.
    if (!getValue(p, buf + length, 0, &v) || p != buf + length) {
        KvFreeData(v);
        return nullptr;
    }
    // The result must belong to the given task. A value with another owner is copied for the task
    // and the first one freed. With task 0 the value is returned as it was made.
    if (v && task && KvDataOwner(v) != task) {
        DataPtr c = KvTaskCopyData(task, v);
        KvFreeData(v);
        v = c;
    }
    return v;
}

}  // extern "C"
