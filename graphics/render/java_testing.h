// Reading back what the stand-in notifier recorded: a decoder of its byte form (described in
// kvs_javanotify.h) and of the attribute record, written from the message layouts; and a
// document on a thin-client window.
#ifndef GRAPHICS_RENDER_JAVA_TESTING_H
#define GRAPHICS_RENDER_JAVA_TESTING_H

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "kvs_javanotify.h"
#include "render/drawing_testing.h"
#include "render/render.h"

// One decoded value: kind 0 null or empty, 1 integer, 2 float, 3 string, 4 byte string, 5 array.
struct JV {
    int kind = 0;
    int32_t i = 0;
    double f = 0;
    std::string s;  // string or byte string
    std::vector<JV> a;

    bool null() const { return kind == 0; }
    size_t size() const { return a.size(); }
    const JV& operator[](size_t k) const {
        static const JV none;
        return k < a.size() ? a[k] : none;
    }
    std::vector<uint8_t> bytes() const { return std::vector<uint8_t>(s.begin(), s.end()); }
    std::vector<int> ints() const {
        std::vector<int> v;
        for (const JV& e : a) v.push_back(e.i);
        return v;
    }
};

struct JavaReader {
    const std::vector<uint8_t>& b;
    size_t pos = 0;
    bool bad = false;

    uint32_t u32() {
        if (pos + 4 > b.size()) {
            bad = true;
            return 0;
        }
        uint32_t v = 0;
        for (int k = 0; k < 4; ++k) v = v << 8 | b[pos++];
        return v;
    }
    JV value() {
        JV v;
        if (pos >= b.size()) {
            bad = true;
            return v;
        }
        v.kind = b[pos++];
        switch (v.kind) {
            case 0:
                break;
            case 1:
                v.i = static_cast<int32_t>(u32());
                break;
            case 2: {
                const uint64_t hi = u32(), lo = u32();
                const uint64_t bits = hi << 32 | lo;
                std::memcpy(&v.f, &bits, sizeof v.f);
                break;
            }
            case 3:
            case 4: {
                const uint32_t n = u32();
                if (pos + n > b.size()) {
                    bad = true;
                    break;
                }
                v.s.assign(b.begin() + static_cast<long>(pos), b.begin() + static_cast<long>(pos + n));
                pos += n;
                break;
            }
            case 5: {
                const uint32_t n = u32();
                for (uint32_t k = 0; k < n && !bad; ++k) v.a.push_back(value());
                break;
            }
            default:
                bad = true;
        }
        return v;
    }
};

struct JavaMsg {
    int code = 0;
    JV value;
};

// Every message recorded, decoded from its bytes alone.
inline std::vector<JavaMsg> javaSent() {
    std::vector<JavaMsg> out;
    for (const kvs::JavaMessage& m : kvs::javaMessages()) {
        JavaReader r{m.bytes};
        JavaMsg d;
        d.code = static_cast<int32_t>(r.u32());
        d.value = r.value();
        EXPECT_FALSE(r.bad) << "message " << m.code;
        EXPECT_EQ(r.pos, m.bytes.size()) << "message " << m.code;
        EXPECT_EQ(d.code, m.code);
        out.push_back(d);
    }
    return out;
}

inline std::vector<JavaMsg> javaSent(int code) {
    std::vector<JavaMsg> out;
    for (JavaMsg& m : javaSent())
        if (m.code == code) out.push_back(m);
    return out;
}

// An attribute record [F, fields] read field by field in table order. Bitmaps take their size
// from the width and height words sent with them, or, when those were not sent, from the ones
// of the record before (the reader keeps them across records, as the client would).
struct JavaAttrReader {
    int32_t lineW = 0, lineH = 0, fillW = 0, fillH = 0;

    struct Record {
        uint32_t F = 0;
        std::map<uint32_t, uint32_t> fields;
        std::map<uint32_t, std::vector<uint8_t>> bitmaps;
        size_t length = 0;
        bool bad = false;
    };

    Record read(const JV& rec) {
        Record r;
        const std::vector<uint8_t> f = rec[0].bytes(), b = rec[1].bytes();
        r.length = b.size();
        if (f.size() != 4) {
            r.bad = true;
            return r;
        }
        r.F = uint32_t{f[0]} << 24 | f[1] << 16 | f[2] << 8 | f[3];
        size_t pos = 0;
        auto take = [&](int n) {
            uint32_t v = 0;
            for (int k = 0; k < n; ++k) v = pos < b.size() ? v << 8 | b[pos++] : (r.bad = true, v);
            return v;
        };
        for (int bit = 0; bit < 31; ++bit) {
            const uint32_t m = 1u << bit;
            if (!(r.F & m)) continue;
            if (m == 0x10000 || m == 0x4000000) {
                const int64_t w = m == 0x10000 ? lineW : fillW, h = m == 0x10000 ? lineH : fillH;
                const uint32_t entries = take(4);
                const size_t n = 4 * static_cast<size_t>(entries) + static_cast<size_t>(w * h);
                if (pos + n > b.size()) {
                    r.bad = true;
                    break;
                }
                r.fields[m] = entries;
                r.bitmaps[m].assign(b.begin() + static_cast<long>(pos),
                                    b.begin() + static_cast<long>(pos + n));
                pos += n;
                continue;
            }
            const int n = m == 0x1 ? 2 : (m <= 0x20 || m == 0x200 || m == 0x80000 || m == 0x10000000) ? 1 : 4;
            const uint32_t v = take(n);
            r.fields[m] = v;
            if (m == 0x4000) lineW = static_cast<int32_t>(v);
            if (m == 0x8000) lineH = static_cast<int32_t>(v);
            if (m == 0x1000000) fillW = static_cast<int32_t>(v);
            if (m == 0x2000000) fillH = static_cast<int32_t>(v);
        }
        if (pos != b.size()) r.bad = true;
        return r;
    }
};

// A document on a thin-client window (no X window needed: the messages are the output).
class JavaDoc : public DrawDoc {
protected:
    void SetUp() override {
        DrawDoc::SetUp();
        gfx->stateFlags |= SF_JAVA_WINDOW;
        kvs::clearJavaMessages();
    }
};

#endif
