// The fuzz targets' view of their input: typed values taken off the front of the fuzzer's
// bytes, and a macro value tree built from them. Running out of bytes gives zeros, so any
// input is a valid one.
#ifndef FUZZ_FUZZ_INPUT_H
#define FUZZ_FUZZ_INPUT_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "kv/data.h"

class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : p_(data), n_(size) {}

    bool empty() const { return n_ == 0; }
    size_t left() const { return n_; }
    uint8_t byte() {
        if (!n_) return 0;
        --n_;
        return *p_++;
    }
    uint32_t u32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = v << 8 | byte();
        return v;
    }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    // A text of at most max bytes: a length byte, then that many bytes (NULs kept).
    std::string text(size_t max = 255) {
        size_t len = byte();
        if (len > max) len = max;
        if (len > n_) len = n_;
        std::string s(reinterpret_cast<const char*>(p_), len);
        p_ += len;
        n_ -= len;
        return s;
    }
    // The same with a two-octet length, for texts up to 64 KiB.
    std::string text16() {
        size_t len = static_cast<size_t>(byte()) << 8;
        len |= byte();
        if (len > n_) len = n_;
        std::string s(reinterpret_cast<const char*>(p_), len);
        p_ += len;
        n_ -= len;
        return s;
    }
    // Every byte that is left.
    std::string rest() {
        std::string s(reinterpret_cast<const char*>(p_), n_);
        p_ += n_;
        n_ = 0;
        return s;
    }

    // A macro value: null, an integer, a float, a text or an array of up to 16 values,
    // nested at most depth deep. The caller frees it.
    DataPtr value(int depth = 3) {
        switch (byte() % 6) {
            case 0:
                return KvMakeNullData();
            case 1:
                return KvMakeIntData(static_cast<long>(i32()));
            case 2: {
                uint64_t bits = static_cast<uint64_t>(u32()) << 32 | u32();
                double d;
                std::memcpy(&d, &bits, sizeof d);
                return KvMakeFloatData(d);
            }
            case 3:
            case 4: {
                std::string s = text();
                return KvMakeStrData(static_cast<long>(s.size()), s.c_str());
            }
            default: {
                if (depth <= 0) return KvMakeIntData(byte());
                long count = byte() % 17;
                DataPtr arr = KvMakeArray(count);
                for (long i = 0; i < count; ++i) arr = KvAddDataToArray(arr, i, value(depth - 1));
                return arr;
            }
        }
    }

private:
    const uint8_t* p_;
    size_t n_;
};

// Stops the fuzzer on a broken model check, in the replay build as well.
#define FUZZ_ASSERT(cond)                                                                       \
    do {                                                                                        \
        if (!(cond)) {                                                                          \
            std::fprintf(stderr, "%s:%d: model check failed: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                       \
        }                                                                                       \
    } while (0)

#endif
