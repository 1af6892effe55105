// Fuzz target: object references, as "IOR:" text and in binary form.
//
// The whole input is tried both ways: as the text of a stringified reference (up to its first
// NUL), and as the binary reference itself (order octet first). Each is checked against a
// reader of our own written here from the encoding rules: both must accept the same inputs and
// find the same fields, and a reference that was read must give itself back through its
// stringified form.
#include "ior.h"


#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "kvstandin.h"

namespace {

struct Fields {
    std::string type_id;
    bool has_host = false;
    std::string host;
    unsigned port = 0;
    std::string key;
    uint32_t profile_id = 0;
    int major = 1, minor = 0;
    size_t end = 0;  // where reading stopped
};

// The model reader: a byte order, a position and a limit, and the origin that alignment is
// counted from inside an encapsulation.
struct Model {
    const std::vector<uint8_t>& b;
    size_t pos, limit, origin = 0;
    int order;

    bool align(size_t n) {
        size_t off = (pos - origin) % n;
        if (off) pos += n - off;
        return pos <= limit;
    }
    bool u32(uint32_t& v) {
        if (!align(4) || limit - pos < 4) return false;
        const uint8_t* p = &b[pos];
        v = order ? (uint32_t)p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24
                  : (uint32_t)p[0] << 24 | p[1] << 16 | p[2] << 8 | p[3];
        pos += 4;
        return true;
    }
    bool u16(unsigned& v) {
        if (!align(2) || limit - pos < 2) return false;
        v = order ? b[pos] | b[pos + 1] << 8 : b[pos] << 8 | b[pos + 1];
        pos += 2;
        return true;
    }
    bool octet(int& v) {
        if (pos >= limit) return false;
        v = static_cast<signed char>(b[pos++]);
        return true;
    }
    bool str(std::string& s) {
        uint32_t len;
        if (!u32(len) || len > limit - pos) return false;
        size_t n = 0;
        while (n < len && b[pos + n]) ++n;
        s.assign(reinterpret_cast<const char*>(&b[pos]), n);
        pos += len;
        return true;
    }
};

// The binary reference at pos (the order octet at 0 counts for alignment).
std::optional<Fields> modelBinary(const std::vector<uint8_t>& bytes, size_t pos, int order) {
    Model m{bytes, pos, bytes.size(), 0, order};
    Fields f;
    uint32_t count;
    if (!m.str(f.type_id) || !m.u32(count)) return std::nullopt;
    if (count > (m.limit - m.pos) / 8 || count < 1) return std::nullopt;
    uint32_t first_tag = 0;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t tag, len;
        if (!m.u32(tag)) return std::nullopt;
        if (i == 0) first_tag = tag;
        if (!m.u32(len) || len < 1 || len > m.limit - m.pos) return std::nullopt;
        Model in{bytes, m.pos + 1, m.pos + len, m.pos, bytes[m.pos] ? 1 : 0};
        if (tag == 0 && !f.has_host) {
            uint32_t key_len;
            if (!in.octet(f.major) || !in.octet(f.minor) || !in.str(f.host) || !in.u16(f.port) ||
                !in.u32(key_len) || key_len > in.limit - in.pos)
                return std::nullopt;
            f.key.assign(reinterpret_cast<const char*>(&bytes[in.pos]), key_len);
            f.has_host = true;
            f.profile_id = tag;
        }
        m.pos += len;
    }
    if (!f.has_host) f.profile_id = first_tag;
    f.end = m.pos;
    return f;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Fields> modelText(const std::string& text) {
    if (text.size() < 4) return std::nullopt;  // the prefix is skipped, not compared
    std::string d = text.substr(4);
    if (d.size() % 2 || d.size() < 2) return std::nullopt;
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < d.size(); i += 2) {
        int hi = hexDigit(d[i]), lo = hexDigit(d[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes.push_back(static_cast<uint8_t>(hi << 4 | lo));
    }
    return modelBinary(bytes, 1, bytes[0] ? 1 : 0);
}

Fields fieldsOf(const ior& r) {
    Fields f;
    f.type_id = r.typeId() ? r.typeId() : "";
    f.has_host = r.host() != nullptr;
    f.host = r.host() ? r.host() : "";
    f.port = r.port();
    f.key.assign(reinterpret_cast<const char*>(r.objectKey()), r.objectKeyLen());
    f.profile_id = r.profileId();
    f.major = r.major_version();
    f.minor = r.minor_version();
    return f;
}

void same(const Fields& a, const Fields& b) {
    FUZZ_ASSERT(a.type_id == b.type_id);
    FUZZ_ASSERT(a.has_host == b.has_host);
    FUZZ_ASSERT(a.profile_id == b.profile_id);
    if (!a.has_host) return;  // without an IIOP profile only the id and tag are known
    FUZZ_ASSERT(a.host == b.host);
    FUZZ_ASSERT(a.port == b.port);
    FUZZ_ASSERT(a.key == b.key);
    FUZZ_ASSERT(a.major == b.major);
    FUZZ_ASSERT(a.minor == b.minor);
}

// A reference read back from its own stringified form has the same fields.
void roundTrip(const ior& r) {
    if (!r.host()) return;  // written back it would become an IIOP profile of that tag
    std::string text = r.toString();
    ior again(text.c_str(), IOR_STRING);
    same(fieldsOf(r), fieldsOf(again));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kvs::reset();
    std::string all(reinterpret_cast<const char*>(data), size);
    std::string text = all.substr(0, all.find('\0'));

    std::optional<Fields> want = modelText(text);
    try {
        ior r(text.c_str(), IOR_STRING);
        FUZZ_ASSERT(want.has_value());
        same(fieldsOf(r), *want);
        roundTrip(r);
    } catch (const kvorb_exception&) {
        FUZZ_ASSERT(!want.has_value());
    }

    if (size >= 1) {
        std::vector<uint8_t> bytes(data, data + size);
        std::vector<char> buf(data, data + size);
        int order = data[0] ? 1 : 0;
        want = modelBinary(bytes, 1, order);
        cdr reader(buf.data(), static_cast<int>(buf.size()));
        reader.init_reader(order, 1);
        try {
            ior r(&reader, IOR_BINARY);
            FUZZ_ASSERT(want.has_value());
            same(fieldsOf(r), *want);
            FUZZ_ASSERT(static_cast<size_t>(reader.index()) == want->end);
            roundTrip(r);
            // The same bytes as a forward target answer for the reference.
            cdr again(buf.data(), static_cast<int>(buf.size()));
            again.init_reader(order, 1);
            r.forwardedTo(&again);
            same(fieldsOf(r), *want);
            r.app_terminated();
        } catch (const kvorb_exception&) {
            FUZZ_ASSERT(!want.has_value());
        }
    }
    return 0;
}
