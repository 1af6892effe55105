// The CDR coder: alignment, both byte orders, encapsulations, bounded reads, growing buffers, bulk
// arrays, and macro values to and from the wire.
#include "cdr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "kvstandin.h"
#include "test_support.h"

namespace {

// Checks the bytes a cdr writes and the values it reads back, by comparing hex images, positions
// and exception texts. Writer pairs a growing buffer with a coder on it, and most tests write
// through one, then open a second cdr as a reader over just the bytes written. Byte order 0 is
// big-endian and 1 little-endian throughout. Reads must follow the order of the writes, since the
// wire carries no type marks and padding depends on the position reached. The bulk array tests
// take the one-value calls as their reference.
struct Writer {
    grow_buffer g;
    cdr w;
    // g must stay declared before w: members are constructed in declaration order, and w takes
    // both g's data pointer and its address.
    explicit Writer(int order = 0) : g(16), w(g.bytes.data(), 16, grow_buffer::grow, &g) {
        w.init_writer(order, 0);
    }
    // The data pointer is fetched from g at each call, because growing may move the vector's
    // storage. Only the bytes up to the write index count, not the spare room behind them.
    std::string hex() const { return hex_of(g.bytes.data(), w.index()); }
    std::string hex_from(int from) const { return hex_of(g.bytes.data() + from, w.index() - from); }
};

TEST(Cdr, AlignmentIsAbsolute) {
    // A position moves up to the next multiple of the type's size and stays if it is already one:
    // 13 gives 14 for a short and 16 for a long, while 16 stays 16 for a double. A string aligns
    // as its 4-byte length word does, so 5 gives 8.
    struct Case {
        CDR_BASE_TYPE kind;
        int at;
        int expect;
    } cases[] = {{CDR_SHORT, 13, 14}, {CDR_LONG, 13, 16},   {CDR_DOUBLE, 13, 16},
                 {CDR_CHAR, 13, 13},  {CDR_DOUBLE, 16, 16}, {CDR_STRING, 5, 8}};
    for (auto c : cases) {
        Writer w;
        w.w.chk_buf_size(64);
        w.w.set_index(c.at);
        w.w.align_index(c.kind);
        EXPECT_EQ(w.w.index(), c.expect) << c.kind << " at " << c.at;
    }
}

TEST(Cdr, BasicEncodingsBigAndLittleEndian) {
    // One call is run in both byte orders. A string's length counts its terminating zero, so "ab"
    // gives 3 and then 61 62 00, and only the length word is turned round in little-endian. A
    // boolean goes out as 01 even when the value passed is 7.
    struct Case {
        void (*put)(cdr&);
        const char* be;
        const char* le;
    } cases[] = {
        {[](cdr& c) { c.write_float(2.0f); }, "40000000", "00000040"},
        {[](cdr& c) { c.write_float(1.0f); }, "3f800000", "0000803f"},
        {[](cdr& c) { c.write_float(-1.5f); }, "bfc00000", "0000c0bf"},
        {[](cdr& c) { c.write_float(0.0f); }, "00000000", "00000000"},
        {[](cdr& c) { c.write_float(-0.0f); }, "80000000", "00000080"},
        {[](cdr& c) { c.write_double(1.0); }, "3ff0000000000000", "000000000000f03f"},
        {[](cdr& c) { c.write_double(2.0); }, "4000000000000000", "0000000000000040"},
        {[](cdr& c) { c.write_string(""); }, "0000000100", "0100000000"},
        {[](cdr& c) { c.write_string("ab"); }, "00000003616200", "03000000616200"},
        {[](cdr& c) { c.write_short(-2); }, "fffe", "feff"},
        {[](cdr& c) { c.write_long(0x01020304); }, "01020304", "04030201"},
        {[](cdr& c) { c.write_ulong(0xfffffffeu); }, "fffffffe", "feffffff"},
        {[](cdr& c) { c.write_char(static_cast<char>(0xe9)); }, "e9", "e9"},
        {[](cdr& c) { c.write_boolean(7); }, "01", "01"},
    };
    for (auto& c : cases) {
        // Fresh writers for each row start at index 0, so no padding from an earlier row gets into
        // the image.
        Writer be(0), le(1);
        c.put(be.w);
        c.put(le.w);
        EXPECT_EQ(be.hex(), c.be);
        EXPECT_EQ(le.hex(), c.le);
    }
}

TEST(Cdr, SpecialFloatsKeepTheirExactBits) {
    const double ds[] = {std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::denorm_min(),
                         4.9406564584124654e-320,
                         1e308,
                         -3.25};
    for (int order = 0; order < 2; order++) {
        for (double d : ds) {
            Writer w(order);
            w.w.write_double(d);
            cdr r(w.g.bytes.data(), w.w.index());
            r.init_reader(order, 0);
            // Comparing the bit patterns asks for the same 8-byte image, which is stricter than
            // two doubles comparing equal.
            EXPECT_EQ(std::bit_cast<uint64_t>(r.read_double()), std::bit_cast<uint64_t>(d));
        }
        Writer w(order);
        // The double takes bytes 0 to 7 and the two floats 8 to 11 and 12 to 15, so the three
        // reads below meet no padding.
        w.w.write_double(std::numeric_limits<double>::quiet_NaN());
        w.w.write_float(std::numeric_limits<float>::infinity());
        w.w.write_float(std::numeric_limits<float>::denorm_min());
        cdr r(w.g.bytes.data(), w.w.index());
        r.init_reader(order, 0);
        // A NaN is unequal even to itself, so it can only be tested with isnan here.
        EXPECT_TRUE(std::isnan(r.read_double()));
        EXPECT_EQ(r.read_float(), std::numeric_limits<float>::infinity());
        EXPECT_EQ(r.read_float(), std::numeric_limits<float>::denorm_min());
    }
    // Infinity written big-endian is the IEEE image 7F F0 00 ...
    Writer w;
    w.w.write_double(std::numeric_limits<double>::infinity());
    EXPECT_EQ(w.hex(), "7ff0000000000000");
    unsigned char img[8];
    // The static helpers use a fixed layout with the lowest byte first, whatever order a coder
    // has: 1.0 ends in f0 3f.
    cdr::Write8ByteIeee(img, 1.0);
    EXPECT_EQ(hex_of(reinterpret_cast<char*>(img), 8), "000000000000f03f");
    EXPECT_EQ(cdr::Read8ByteIeee(img, 8), 1.0);
}

TEST(Cdr, EncapsulationWrittenAtTwentyEight) {
    Writer w;
    // The buffer starts with 16 bytes, so room for 64 is asked for before the index is put at 28.
    w.w.chk_buf_size(64);
    w.w.set_index(28);
    // A last argument of 1 opens the encapsulation: the length word takes 28 to 31 and the order
    // octet 32, which leaves the index at 33.
    w.w.write_encapsulation(IIOP_BIG_ENDIAN, 1);
    EXPECT_EQ(w.w.index(), 33);
    w.w.write_char(1);
    EXPECT_EQ(w.w.index(), 34);
    w.w.write_string("x");
    // The string's length word is aligned from the order octet at 32: 36.
    CORBA_Long len;
    // This form reads at an address and leaves the write index alone, so the length can be looked
    // at while the encapsulation is still open. The 2 is "x" and its zero.
    w.w.read_long(w.g.bytes.data() + 36, &len);
    EXPECT_EQ(len, 2);
    // A last argument of 0 closes the encapsulation and fills in the length word at 28. It counts
    // from the order octet to the index: the string's length is at 36 to 39 and its text at 40 and
    // 41, so the end is 42 and the length 10.
    w.w.write_encapsulation(IIOP_BIG_ENDIAN, 0);
    w.w.read_long(w.g.bytes.data() + 28, &len);
    EXPECT_EQ(len, 42 - 32);

    Writer small;
    small.w.write_encapsulation(IIOP_BIG_ENDIAN, 1);
    small.w.write_char(1);
    small.w.write_char(0);
    small.w.write_encapsulation(IIOP_BIG_ENDIAN, 0);
    // The length 3 covers the order octet and the two chars, but not the length word itself.
    EXPECT_EQ(small.hex(), "00000003000100");
}

TEST(Cdr, EncapsulationAlignsDoublesFromItsOwnOrigin) {
    // Order octet at 4: a double inside goes to 4 + 8 = 12, not to the absolute 8.
    Writer w;
    // The writer outside is big-endian, and the length word stays in that order (00000010); only
    // what follows the order octet is little-endian.
    w.w.write_encapsulation(IIOP_LITTLE_ENDIAN, 1);
    w.w.write_double(1.0);
    w.w.write_encapsulation(IIOP_LITTLE_ENDIAN, 0);
    EXPECT_EQ(w.hex(),
              "00000010"
              "0100000000000000"
              "000000000000f03f");
    cdr r(w.g.bytes.data(), w.w.index());
    r.init_reader(0, 0);
    // Reading the encapsulation returns its length, 20 - 4 = 16, and switches the reader to the
    // order its octet names.
    EXPECT_EQ(r.read_encapsulation(), 16u);
    EXPECT_EQ(r.byte_order(), 1);
    EXPECT_EQ(r.read_double(), 1.0);
    // Ending it brings back the outer byte order and leaves the index behind the encapsulation, at
    // 4 + 16 = 20.
    r.end_encapsulation();
    EXPECT_EQ(r.byte_order(), 0);
    EXPECT_EQ(r.index(), 20);
}

TEST(Cdr, ReadsAreConfinedToTheEncapsulation) {
    // Length 5 holds the octet and one long; a second long would be behind it.
    auto b = bytes_of(
        "00000005"
        "00"
        "000000"
        "07"
        "00000009");
    cdr r(b.data(), static_cast<int>(b.size()));
    r.init_reader(0, 0);
    r.read_encapsulation();
    // Counted from the order octet at 4, the long is aligned to 8 and would take 8 to 11, but the
    // encapsulation ends at 4 + 5 = 9. The buffer runs on to 13, so it is the inner bound that
    // makes this throw.
    EXPECT_THROW(r.read_long(), kvorb_exception);
    // The end comes from the encapsulation's length, not from how far reading got, so the index
    // reaches 9 even after the failed read.
    r.end_encapsulation();
    EXPECT_EQ(r.index(), 9);
}

TEST(Cdr, ShortAndOversizedBuffersThrow) {
    // Each input is too short for its read: three bytes for a long, a string length of 5 with
    // three bytes behind it, a length of ffffffff, seven bytes for a double, an encapsulation of 8
    // with one byte left, and no bytes at all.
    struct Case {
        const char* hex;
        int what;  // 0 long, 1 string, 2 octets(len), 3 sequence of longs, 4 double, 5 encapsulation
    } cases[] = {{"000000", 0},           {"00000005616200", 1}, {"ffffffff00", 1}, {"0102", 2},
                 {"7fffffff00000001", 3}, {"00000000000000", 4}, {"0000000800", 5}, {"", 0}};
    for (auto& c : cases) {
        auto b = bytes_of(c.hex);
        // data() of an empty vector may or may not be null, so the empty case passes null
        // explicitly, with size 0.
        cdr r(b.empty() ? nullptr : b.data(), static_cast<int>(b.size()));
        r.init_reader(0, 0);
        try {
            switch (c.what) {
                case 0:
                    r.read_long();
                    break;
                case 1:
                    // The string returned is an array the caller owns; the delete[] matters only
                    // if the expected exception does not come.
                    delete[] r.read_string();
                    break;
                case 2:
                    delete[] r.read_octets(3, nullptr);
                    break;
                case 3:
                    // The count read is 0x7fffffff and only 4 bytes follow, so that many 4-byte
                    // elements cannot be there. The throw comes from the length read, before a
                    // caller could allocate for the count.
                    r.read_seq_length(4);
                    break;
                case 4:
                    r.read_double();
                    break;
                case 5:
                    r.read_encapsulation();
                    break;
            }
            ADD_FAILURE() << "no exception for " << c.hex;
        } catch (const kvorb_exception& e) {
            EXPECT_EQ(e.code, 1u);
            EXPECT_NE(std::string(e.text()).find("Exception"), std::string::npos) << e.text();
        }
    }
}

TEST(Cdr, AReserveFunctionGrowsOnceForALargeWrite) {
    struct reserving : grow_buffer {
        int reserves = 0;
        // end is the whole size the buffer must reach, not the amount to add. The resize may move
        // the storage, so the new address goes back through buffer, and the return value is the
        // size now available.
        static int reserve(char** buffer, int end, void* arg) {
            auto* g = static_cast<reserving*>(arg);
            g->reserves++;
            g->bytes.resize(static_cast<size_t>(end), 0);
            *buffer = g->bytes.data();
            return end;
        }
    };
    std::vector<double> v(10000);
    for (size_t i = 0; i < v.size(); i++) v[i] = static_cast<double>(i) * 0.25;
    for (int order : {0, 1}) {
        reserving g;
        // The same &g reaches reserve as its untyped argument and is cast back to reserving there,
        // so it has to point to that type.
        cdr w(g.bytes.data(), 16, grow_buffer::grow, &g);
        w.init_writer(order, 0);
        w.set_reserve(reserving::reserve);
        // One octet puts the index at 1, so the doubles start at 8 after seven pad bytes. The end
        // is 8 + 80000 = 80008, which is the size expected after a single reserve.
        w.write_octet(7);
        w.write_array(v.data(), static_cast<CORBA_ULong>(v.size()));
        EXPECT_EQ(g.reserves, 1);
        EXPECT_EQ(g.grows, 0);
        EXPECT_EQ(w.size(), 8 + 80000);
        // The same writes without a reserve function go through grow alone, and must give
        // identical bytes.
        Writer plain(order);
        plain.w.write_octet(7);
        plain.w.write_array(v.data(), static_cast<CORBA_ULong>(v.size()));
        ASSERT_EQ(w.index(), plain.w.index());
        EXPECT_EQ(std::memcmp(g.bytes.data(), plain.g.bytes.data(), static_cast<size_t>(w.index())), 0);
    }
    // Less room than asked for fails with the coder's memory error; a reader never grows.
    char fixed[8];
    cdr f(
        fixed, 8, [](char**, void*) { return 8; }, nullptr);
    f.init_writer(0, 0);
    // The first double fills the 8 bytes. The second needs 16, so an answer of 12 has to count as
    // failure; fixed really has only 8 bytes.
    f.set_reserve([](char**, int, void*) { return 12; });
    try {
        f.write_double(1.0);
        f.write_double(2.0);
        ADD_FAILURE();
    } catch (const kvorb_exception& e) {
        EXPECT_STREQ(e.text(), "Memory Exception: in cdr alloc_mem_fn");
        EXPECT_EQ(e.code, 1u);
    }
    f.init_reader(0, 8);
    EXPECT_THROW(f.write_double(3.0), kvorb_exception);
}

TEST(Cdr, ReadOctetsTakesTheRest) {
    auto b = bytes_of("0102030405");
    cdr r(b.data(), 5);
    r.init_reader(0, 2);
    int n = 0;
    // A length of -1 means all that is left: from index 2 of 5 that is 3 bytes, reported through
    // n. The caller frees the array.
    unsigned char* o = r.read_octets(-1, &n);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(o[0], 3);
    delete[] o;
    EXPECT_EQ(r.remaining(), 0);
}

TEST(Cdr, GrowingRepeatsUntilTheWriteFits) {
    grow_buffer g(4);
    cdr w(g.bytes.data(), 4, grow_buffer::grow, &g);
    w.init_writer(0, 0);
    std::string big(300, 'x');
    w.write_string(big.c_str());
    // The string needs 4 length bytes, 300 characters and a zero, 305 in all. Starting from 4
    // bytes, that takes three calls of grow.
    EXPECT_EQ(g.grows, 3);
    EXPECT_EQ(w.index(), 305);
    EXPECT_EQ(std::string(g.bytes.data() + 4, 300), big);

    // A grow function that gives no more room fails with the coder's memory error.
    char fixed[4];
    cdr f(
        fixed, 4, [](char**, void*) { return 4; }, nullptr);
    f.init_writer(0, 0);
    // The long fills all 4 bytes, so the octet after it is the first write to need more room.
    f.write_long(1);
    try {
        f.write_octet(1);
        ADD_FAILURE();
    } catch (const kvorb_exception& e) {
        EXPECT_STREQ(e.text(), "Memory Exception: in cdr alloc_mem_fn");
        EXPECT_EQ(e.code, 1u);
    }
    // The failed write leaves the index where it was.
    EXPECT_EQ(f.index(), 4);
}

TEST(Cdr, PositionWritersAndReaders) {
    char buf[8] = {0};
    cdr c(buf, 8);
    c.init_writer(1, 0);
    // The forms that take an address use the coder's byte order and bounds but not its index,
    // which is still 0 at the end of the test.
    c.write_long(buf + 4, 0x0a0b0c0d);
    EXPECT_EQ(hex_of(buf, 8), "000000000d0c0b0a");
    c.msg_len(buf, 36);
    CORBA_Long v = 0;
    c.read_long(buf, &v);
    EXPECT_EQ(v, 36);
    EXPECT_EQ(c.index(), 0);
    // Four bytes from offset 6 would end at 10, past the buffer's 8.
    EXPECT_THROW(c.write_long(buf + 6, 1), kvorb_exception);
}

class CdrValues : public ::testing::Test {
protected:
    void SetUp() override { kvs::reset(); }
};

TEST_F(CdrValues, MacroValuesToTheWire) {
    Writer w;
    DataPtr t = KvMakeIntData(-1), one = KvMakeIntData(1), zero = KvMakeIntData(0);
    // The hex escape ends at z, which is no hex digit, so the string is the byte e9 and then z.
    // Encoding it as a char or an octet takes the first byte only.
    DataPtr e9 = KvMakeStrData(-1, "\xe9z");
    // Both -1 and 1 go out as the boolean 01, and 0 as 00.
    w.w.encode(t, CDR_BOOLEAN);
    w.w.encode(one, CDR_BOOLEAN);
    w.w.encode(zero, CDR_BOOLEAN);
    w.w.encode(e9, CDR_CHAR);
    w.w.encode(e9, CDR_OCTET);
    EXPECT_EQ(w.hex(), "010100e9e9");
    DataPtr f = KvMakeFloatData(2.5), s = KvMakeStrData(-1, "hi");
    w.w.encode(f, CDR_DOUBLE);
    w.w.encode(s, CDR_STRING);
    w.w.encode(one, CDR_SHORT);
    w.w.encode(t, CDR_ULONG);
    w.w.encode(f, CDR_FLOAT);
    // From index 5 the double is padded to 8, the string takes 16 to 22, the short is padded to
    // 24, and the unsigned long to 28. The float follows at 32 without padding, and -1 as an
    // unsigned long is ffffffff.
    EXPECT_EQ(w.hex_from(5),
              "000000"
              "4004000000000000"
              "00000003686900"
              "00"
              "0001"
              "0000"
              "ffffffff"
              "40200000");
    for (DataPtr v : {t, one, zero, e9, f, s}) KvFreeData(v);
}

TEST_F(CdrValues, WireToMacroValues) {
    auto b = bytes_of(
        "ffff"
        "ffff"
        "ffffffff"
        "e9"
        "02"
        "0000"
        "00000003"
        "686900");
    cdr r(b.data(), static_cast<int>(b.size()));
    r.init_reader(0, 0);
    // Initializers in one declaration run from left to right, so the decodes follow the wire
    // order. Reordering the names would read other bytes.
    DataPtr us = r.decode(CDR_USHORT), ss = r.decode(CDR_SHORT), ul = r.decode(CDR_ULONG),
            c = r.decode(CDR_CHAR), bo = r.decode(CDR_BOOLEAN), st = r.decode(CDR_STRING);
    EXPECT_EQ(KvIntFromDataPtr(us), 65535);
    EXPECT_EQ(KvIntFromDataPtr(ss), -1);
    // The same ffff gives 65535 as an unsigned short and -1 as a short, but an unsigned long of
    // ffffffff arrives as -1, since the macro integer is signed.
    EXPECT_EQ(KvIntFromDataPtr(ul), -1);
    // Plain char may be signed, in which case e9 would compare as -23; the cast makes it 233.
    EXPECT_EQ(static_cast<unsigned char>(KvStrPtrFromDataPtr(c)[0]), 0xe9);
    // The wire holds 02 here, and decoding turns it into 1.
    EXPECT_EQ(KvIntFromDataPtr(bo), 1);
    EXPECT_STREQ(KvStrPtrFromDataPtr(st), "hi");
    for (DataPtr v : {us, ss, ul, c, bo, st}) KvFreeData(v);
}

TEST_F(CdrValues, BufferKeepsLongValues) {
    auto b = bytes_of(
        "00"
        "000000"
        "0000002a");
    cdr r(b.data(), static_cast<int>(b.size()));
    r.init_reader(0, 1);
    // Reading starts at index 1, so the long is aligned to 4. The block returned holds it in host
    // form, and the caller releases it with free, not delete.
    void* blk = r.buffer(CDR_LONG);
    CORBA_Long v;
    std::memcpy(&v, blk, 4);
    EXPECT_EQ(v, 42);
    std::free(blk);
}

}  // namespace

namespace {

// The bulk forms must give exactly the bytes, padding and values of one value at a time.
template <class T, class Put, class Get>
void check_bulk_like_single(const std::vector<T>& vals, Put put_one, Get get_one) {
    for (int order = 0; order < 2; order++) {
        // The start offsets vary the padding before the array: for doubles, 0 needs none, 1 needs
        // seven bytes, 3 needs five and 5 needs three.
        for (int start : {0, 1, 3, 5}) {
            Writer one(order), bulk(order);
            for (int i = 0; i < start; i++) {
                one.w.write_octet(9);
                bulk.w.write_octet(9);
            }
            for (T v : vals) put_one(one.w, v);
            bulk.w.write_array(vals.data(), static_cast<CORBA_ULong>(vals.size()));
            // The octet behind the array shows that the bulk form leaves its index where single
            // writes do; one position off would change the image.
            bulk.w.write_octet(7);
            one.w.write_octet(7);
            ASSERT_EQ(bulk.hex(), one.hex()) << "order " << order << " start " << start;

            cdr r(bulk.g.bytes.data(), bulk.w.index());
            r.init_reader(order, start);
            std::vector<T> got(vals.size());
            r.read_array(got.data(), static_cast<CORBA_ULong>(got.size()));
            EXPECT_EQ(r.read_octet(), 7);
            // A second reader takes the same bytes one value at a time, so the bulk read is
            // checked against the single reads as well as the input.
            cdr r1(bulk.g.bytes.data(), bulk.w.index());
            r1.init_reader(order, start);
            for (size_t i = 0; i < vals.size(); i++) {
                T v = get_one(r1);
                // memcmp rather than ==, because a NaN never equals itself and -0.0 equals 0.0.
                EXPECT_EQ(std::memcmp(&v, &got[i], sizeof v), 0) << i;
                EXPECT_EQ(std::memcmp(&v, &vals[i], sizeof v), 0) << i;
            }
        }
    }
}

}  // namespace

TEST(Cdr, BulkArraysMatchOneValueAtATime) {
    check_bulk_like_single<CORBA_Octet>(
        {0, 1, 0x7f, 0x80, 0xff}, [](cdr& c, CORBA_Octet v) { c.write_octet(v); },
        [](cdr& c) { return c.read_octet(); });
    check_bulk_like_single<CORBA_Short>(
        {0, 1, -2, 0x1234, -32768, 32767, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
        [](cdr& c, CORBA_Short v) { c.write_short(v); }, [](cdr& c) { return c.read_short(); });
    check_bulk_like_single<CORBA_UShort>(
        {0, 1, 0xfffe, 0x1234, 3}, [](cdr& c, CORBA_UShort v) { c.write_ushort(v); },
        [](cdr& c) { return c.read_ushort(); });
    std::vector<CORBA_Long> longs;
    // The largest product, 36 * 0x01020304, is about 609 million and stays within 32 bits. The
    // factor has four different bytes, so a wrong byte order shows.
    for (int i = 0; i < 37; i++) longs.push_back(i * 0x01020304 - 77);
    check_bulk_like_single<CORBA_Long>(
        longs, [](cdr& c, CORBA_Long v) { c.write_long(v); }, [](cdr& c) { return c.read_long(); });
    check_bulk_like_single<CORBA_ULong>(
        {0, 0xfffffffeu, 0x01020304u}, [](cdr& c, CORBA_ULong v) { c.write_ulong(v); },
        [](cdr& c) { return c.read_ulong(); });
    check_bulk_like_single<float>(
        {0.0f, -0.0f, 1.5f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::denorm_min()},
        [](cdr& c, float v) { c.write_float(v); }, [](cdr& c) { return c.read_float(); });
    std::vector<double> doubles;
    // The first value is 0.0 * -0.25, which is negative zero, so the sign bit of a zero is covered
    // too.
    for (int i = 0; i < 19; i++) doubles.push_back(i * -0.25);
    doubles.push_back(std::numeric_limits<double>::quiet_NaN());
    doubles.push_back(std::numeric_limits<double>::denorm_min());
    check_bulk_like_single<double>(
        doubles, [](cdr& c, double v) { c.write_double(v); }, [](cdr& c) { return c.read_double(); });
}

TEST(Cdr, BulkReadsAreBoundedByTheBufferAndTheEncapsulation) {
    Writer w;
    const CORBA_Long v[3] = {1, 2, 3};
    w.w.write_octet(0);
    w.w.write_array(v, 3);  // 3 pad bytes, then 12
    {
        // The longs lie at 4 to 15, so cutting the last byte leaves 11 of the 12 they need.
        cdr r(w.g.bytes.data(), w.w.index() - 1);
        r.init_reader(0, 1);
        CORBA_Long out[3] = {-1, -1, -1};
        EXPECT_THROW(r.read_array(out, 3), kvorb_exception);
        // Nothing is stored when the values do not all fit.
        EXPECT_EQ(out[0], -1);
        // The byte count must not be worked out in 32 bits: 0x40000001 * 4 would wrap to 4 and
        // seem to fit.
        EXPECT_THROW(r.read_array(out, 0x40000001u), kvorb_exception);
        EXPECT_THROW(r.read_array(out, 0xffffffffu), kvorb_exception);
    }
    {
        // Inside an encapsulation the end is the encapsulation's, and alignment counts from
        // its order octet.
        Writer e;
        e.w.write_encapsulation(IIOP_BIG_ENDIAN, 1);
        // Counted from the order octet at 4, the two longs go to 8 to 15, and the encapsulation
        // ends at 16.
        e.w.write_array(v, 2);
        e.w.write_encapsulation(IIOP_BIG_ENDIAN, 0);
        // These four octets at 16 to 19 give a third long enough bytes in the buffer, so only the
        // encapsulation's end can stop the read of three.
        e.w.write_octet(0x55);
        e.w.write_octet(0x55);
        e.w.write_octet(0x55);
        e.w.write_octet(0x55);
        cdr r(e.g.bytes.data(), e.w.index());
        r.init_reader(0, 0);
        r.read_encapsulation();
        CORBA_Long out[3] = {0, 0, 0};
        EXPECT_THROW(r.read_array(out, 3), kvorb_exception);
        // Starting over at index 0 also leaves the encapsulation that the failed read was in.
        r.init_reader(0, 0);
        r.read_encapsulation();
        r.read_array(out, 2);
        EXPECT_EQ(out[0], 1);
        EXPECT_EQ(out[1], 2);
    }
    // A writer refuses an array past the message limit before it grows.
    Writer big;
    // 0x20000000 longs are 2^31 bytes, one more than a signed 32-bit int can hold. v has only
    // three elements, so the refusal must also come before any of them are copied.
    EXPECT_THROW(big.w.write_array(v, 0x20000000u), kvorb_exception);
    EXPECT_EQ(big.g.grows, 0);
}

// Sequences of a megabyte and more take another copy; their bytes and values stay the same.
TEST(Cdr, LargeBulkArraysKeepEveryByte) {
    // In the host's own order no bytes are swapped, so the buffer can be compared directly with
    // the doubles in memory.
    const int native = std::endian::native == std::endian::little ? 1 : 0;
    // 131072 + 3 doubles make 1048600 bytes, 24 more than a megabyte.
    std::vector<double> vals((1u << 20) / 8 + 3);
    for (size_t i = 0; i < vals.size(); i++) vals[i] = static_cast<double>(i) * 1.5 - 7;
    const size_t bytes = vals.size() * 8;
    for (int start : {0, 1, 5}) {
        std::vector<char> buf(bytes + 16, 0);
        // With no grow function the buffer has to be large enough from the start; the 16 extra
        // bytes cover the offset and padding, at most 8.
        cdr w(buf.data(), static_cast<int>(buf.size()), nullptr, nullptr);
        w.init_writer(native, start);
        w.write_array(vals.data(), static_cast<CORBA_ULong>(vals.size()));
        // Rounds start up to a multiple of 8: 0 stays 0, while 1 and 5 both give 8.
        const int at = (start + 7) / 8 * 8;
        ASSERT_EQ(w.index(), at + static_cast<int>(bytes));
        EXPECT_EQ(std::memcmp(buf.data() + at, vals.data(), bytes), 0) << start;
        cdr r(buf.data(), w.index());
        r.init_reader(native, start);
        std::vector<double> got(vals.size(), -1);
        r.read_array(got.data(), static_cast<CORBA_ULong>(got.size()));
        EXPECT_EQ(r.index(), w.index());
        EXPECT_EQ(std::memcmp(got.data(), vals.data(), bytes), 0) << start;
    }
}
