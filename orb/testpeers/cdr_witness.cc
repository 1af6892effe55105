// CDR checked against omniORB's own cdrMemoryStream: what the project writes omniORB reads
// back to the same values, in both byte orders, and the reverse.
#include <gtest/gtest.h>
#include <omniORB4/CORBA.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "cdr.h"
#include "omni_env.h"

namespace {

// Passes one fixed set of values between the project's cdr class and omniORB's cdrMemoryStream,
// each taking a turn as writer and as reader. Both tests go through the fields in the same order,
// because CDR carries no type tags: the reader has to ask for exactly the types that were written,
// and one wrong size or padding byte shifts whatever follows. Each test runs once per byte order,
// with fresh streams for each run.
struct Values {
    CORBA::Octet octet = 0xe9;
    CORBA::Boolean boolean = 1;
    char ch = static_cast<char>(0xe9);
    CORBA::Short s = -2;
    CORBA::UShort us = 65535;
    CORBA::Long l = -100000;
    // Above 2147483647, so a reader that took these four bytes as signed would see -294967296
    // instead.
    CORBA::ULong ul = 4000000000u;
    CORBA::Float f = 1.5f;
    CORBA::Double d = -2.25e300;
    const char* str = "hello, world";
    std::vector<CORBA::Long> seq{1, -2, 3, 2147483647};
    // struct { short a; double b; string c; }
    CORBA::Short sa = 7;
    CORBA::Double sb = 1e-310;  // subnormal
    const char* sc = "x";
    CORBA::Float finf = std::numeric_limits<float>::infinity();
    // NaN compares unequal even to itself, so the tests check it with isnan and leave its bit
    // pattern unchecked.
    CORBA::Double dnan = std::numeric_limits<double>::quiet_NaN();
};

// Growth callback for the writer; arg is the vector that backs its buffer. The resize keeps the
// bytes written so far but may move them, so the new address has to go back through buffer. The
// result is the new total size, not the increment: 8 becomes 136.
int grow(char** buffer, void* arg) {
    auto* v = static_cast<std::vector<char>*>(arg);
    v->resize(v->size() + 128);
    *buffer = v->data();
    return static_cast<int>(v->size());
}

TEST(CdrWitness, ProjectWritesOmniReads) {
    peer::orb();
    Values x;
    for (int order = 0; order < 2; order++) {
        // The start size is small so that growth takes place: three single bytes, one padding byte
        // and two shorts fill the 8 bytes, leaving no room for the long that follows.
        std::vector<char> buf(8);
        cdr w(buf.data(), 8, grow, &buf);
        w.init_writer(order, 0);
        w.write_octet(x.octet);
        w.write_boolean(x.boolean);
        w.write_char(x.ch);
        w.write_short(x.s);
        w.write_ushort(x.us);
        w.write_long(x.l);
        w.write_ulong(x.ul);
        w.write_float(x.f);
        w.write_double(x.d);
        w.write_string(x.str);
        w.write_ulong(static_cast<CORBA_ULong>(x.seq.size()));
        for (auto v : x.seq) w.write_long(v);
        w.write_short(x.sa);
        w.write_double(x.sb);
        w.write_string(x.sc);
        w.write_float(x.finf);
        w.write_double(x.dnan);

        // The length is what was written, not buf.size(), which also counts the unused tail of the
        // last growth. The address is taken only now because growing may have moved the data.
        cdrMemoryStream in(buf.data(), static_cast<size_t>(w.index()));
        in.setByteSwapFlag(order);
        EXPECT_EQ(in.unmarshalOctet(), x.octet);
        EXPECT_EQ(in.unmarshalBoolean(), x.boolean);
        EXPECT_EQ(static_cast<char>(in.unmarshalChar()), x.ch);
        CORBA::Short s;
        s <<= in;
        EXPECT_EQ(s, x.s);
        CORBA::UShort us;
        us <<= in;
        EXPECT_EQ(us, x.us);
        CORBA::Long l;
        l <<= in;
        EXPECT_EQ(l, x.l);
        CORBA::ULong ul;
        ul <<= in;
        EXPECT_EQ(ul, x.ul);
        CORBA::Float f;
        f <<= in;
        EXPECT_EQ(f, x.f);
        CORBA::Double d;
        d <<= in;
        EXPECT_EQ(d, x.d);
        CORBA::String_var str = in.unmarshalString();
        EXPECT_STREQ(str.in(), x.str);
        CORBA::ULong n;
        n <<= in;
        // A wrong count would put every later read at the wrong offset, so the test stops here
        // instead of going on.
        ASSERT_EQ(n, x.seq.size());
        for (auto v : x.seq) {
            l <<= in;
            EXPECT_EQ(l, v);
        }
        s <<= in;
        EXPECT_EQ(s, x.sa);
        d <<= in;
        // Compares the bits, so a subnormal that was flushed to zero or rounded on the way is
        // noticed.
        EXPECT_EQ(std::memcmp(&d, &x.sb, sizeof d), 0);
        CORBA::String_var sc = in.unmarshalString();
        EXPECT_STREQ(sc.in(), x.sc);
        f <<= in;
        EXPECT_EQ(f, x.finf);
        d <<= in;
        EXPECT_TRUE(std::isnan(d));
    }
}

TEST(CdrWitness, OmniWritesProjectReads) {
    peer::orb();
    Values x;
    for (int order = 0; order < 2; order++) {
        cdrMemoryStream out;
        out.setByteSwapFlag(order);
        out.marshalOctet(x.octet);
        out.marshalBoolean(x.boolean);
        out.marshalChar(x.ch);
        x.s >>= out;
        x.us >>= out;
        x.l >>= out;
        x.ul >>= out;
        x.f >>= out;
        x.d >>= out;
        out.marshalString(x.str);
        // A sequence travels as an unsigned long count followed by its elements; the struct after
        // it has no header, just its members in order.
        CORBA::ULong n = static_cast<CORBA::ULong>(x.seq.size());
        n >>= out;
        for (auto v : x.seq) v >>= out;
        x.sa >>= out;
        x.sb >>= out;
        out.marshalString(x.sc);
        x.finf >>= out;
        x.dnan >>= out;

        cdr r(static_cast<char*>(out.bufPtr()), static_cast<int>(out.bufSize()));
        r.init_reader(order, 0);
        EXPECT_EQ(r.read_octet(), x.octet);
        EXPECT_EQ(r.read_boolean(), x.boolean);
        EXPECT_EQ(r.read_char(), x.ch);
        EXPECT_EQ(r.read_short(), x.s);
        EXPECT_EQ(r.read_ushort(), x.us);
        EXPECT_EQ(r.read_long(), x.l);
        EXPECT_EQ(r.read_ulong(), x.ul);
        EXPECT_EQ(r.read_float(), x.f);
        EXPECT_EQ(r.read_double(), x.d);
        EXPECT_EQ(r.read_string_s(), x.str);
        ASSERT_EQ(r.read_seq_length(4), x.seq.size());
        for (auto v : x.seq) EXPECT_EQ(r.read_long(), v);
        EXPECT_EQ(r.read_short(), x.sa);
        double sb = r.read_double();
        EXPECT_EQ(std::memcmp(&sb, &x.sb, sizeof sb), 0);
        EXPECT_EQ(r.read_string_s(), x.sc);
        EXPECT_EQ(r.read_float(), x.finf);
        EXPECT_TRUE(std::isnan(r.read_double()));
        // Nothing may be left over: the reader has to consume the same padding and string
        // terminators that omniORB wrote.
        EXPECT_EQ(r.remaining(), 0);
    }
}

}  // namespace
