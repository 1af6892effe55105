// The type lists of methods: the constructed types' encodings, the cursor, skipping an encoding,
// and recursive types refused.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ifaceinfo.h"
#include "kvstandin.h"
#include "tc_writer.h"
#include "test_support.h"

namespace {

// Builds type codes with tc_writer, decodes them and compares the flat lists they produce with
// lists written out by hand. Other tests fill a list directly with add_argType, to check the
// cursor and the skipping apart from the encoder. This helper copies by index through arg_type1,
// so it leaves the cursor where it was.
std::vector<int> list_of(bldrkvorbinfo& info) {
    std::vector<int> v;
    for (int i = 0; i < info.argListSize(); i++) v.push_back(info.arg_type1(i));
    return v;
}

// A decoding failure is recorded with the bytes and gives an empty list, so the caller's
// comparison fails as well instead of the exception ending the test.
std::vector<int> encode(const std::function<void(tc_writer&)>& make) {
    tc_writer t;
    make(t);
    std::unique_ptr<TypeCode> tc;
    try {
        tc.reset(t.decode());
    } catch (kvorb_exception& e) {
        ADD_FAILURE() << e.text() << " " << hex_of(t.g.bytes.data(), t.w.index());
        return {};
    }
    // A new object for each type, because the encoder appends to whatever the list already holds.
    bldrkvorbinfo info;
    info.dispatch_arg_list_creation(tc.get());
    return list_of(info);
}

TEST(TypeList, EncodingsOfTheConstructedTypes) {
    using V = std::vector<int>;
    EXPECT_EQ(encode([](tc_writer& t) { t.basic(tk_long); }), V({3}));
    EXPECT_EQ(encode([](tc_writer& t) {
                  t.structure("S", {{"a", [&] { t.basic(tk_long); }}, {"b", [&] { t.basic(tk_string); }}});
              }),
              V({15, 2, 3, 18}));
    // Read as sequence, bound 0, element kind 2, element length 1.
    EXPECT_EQ(encode([](tc_writer& t) { t.sequence([&] { t.basic(tk_short); }, 0); }), V({19, 0, 2, 1}));
    EXPECT_EQ(encode([](tc_writer& t) { t.sequence([&] { t.basic(tk_long); }, 4, tk_array); }),
              V({20, 4, 3, 1}));
    EXPECT_EQ(
        encode([](tc_writer& t) {
            // The struct element is 15 2 3 3, four entries, which gives the closing 4.
            t.sequence(
                [&] {
                    t.structure("P", {{"x", [&] { t.basic(tk_long); }}, {"y", [&] { t.basic(tk_long); }}});
                },
                0);
        }),
        V({19, 0, 15, 2, 3, 3, 4}));
    // The alias adds no entry of its own, so only the double's kind is left.
    EXPECT_EQ(encode([](tc_writer& t) { t.alias("D", [&] { t.basic(tk_double); }); }), V({7}));
    EXPECT_EQ(encode([](tc_writer& t) {
                  t.sequence([&] { t.sequence([&] { t.basic(tk_long); }, 3, tk_array); }, 2, tk_array);
              }),
              V({20, 2, 20, 3, 3, 1, 4}));
    // An alias of a struct encodes exactly like the struct.
    EXPECT_EQ(
        encode([](tc_writer& t) {
            t.alias("A", [&] {
                t.structure("S", {{"a", [&] { t.basic(tk_long); }}, {"b", [&] { t.basic(tk_string); }}});
            });
        }),
        V({15, 2, 3, 18}));
}

TEST(TypeList, CursorReadsPastTheEndAsVoidAndRewindStopsAtZero) {
    bldrkvorbinfo info;
    info.add_argType(3);
    info.add_argType(18);
    EXPECT_EQ(info.next_arg_type(), 3);
    EXPECT_EQ(info.peek_next_ret_type(), 18);
    EXPECT_EQ(info.next_ret_type(), 18);
    // This read finds nothing but still moves the cursor to 3, one past the two entries.
    EXPECT_EQ(info.next_arg_type(), tk_void);
    info.rewind(10);
    EXPECT_EQ(info.cursor(), 0);
    info.rewind(-2);
    EXPECT_EQ(info.cursor(), 2);
    EXPECT_EQ(info.arg_type1(-1), tk_void);
}

TEST(TypeList, SkippingAnEncodingPassesOverItsStructure) {
    bldrkvorbinfo info;
    // The first seven entries are one sequence of a two-member struct, the 4 being its element
    // length. The last 3 is a separate type that the skip must leave unread.
    for (int e : {19, 0, 15, 2, 3, 3, 4, 3}) info.add_argType(e);
    info.skip_encoding();
    EXPECT_EQ(info.cursor(), 7);
    EXPECT_EQ(info.next_arg_type(), 3);
}

TEST(TypeList, RecursiveTypesAreRefused) {
    // struct Node { long v; sequence<Node> kids; }, with the element as an indirection.
    // omniORB's marshalling (see typecode_test.cpp).
    const char* node =
        "0000000f00000094010000001200000049444c3a42616e6b2f4e6f64653a312e"
        "30000000050000004e6f646500000000020000000600000076616c7565000000"
        "03000000050000006b69647300ffffff150000004400000001c7ac9c15000000"
        "49444c3a42616e6b2f4e6f64655365713a312e3000000000080000004e6f6465"
        "53657100130000001000000001000000ffffffff6cffffff00000000";
    std::vector<char> b = bytes_of(node);
    cdr r(b.data(), static_cast<int>(b.size()));
    r.init_reader(0, 0);
    // Built outside the EXPECT_THROW, so the exception expected below can only come from the
    // encoding, not from reading the type code.
    TypeCode t(&r);
    bldrkvorbinfo info;
    // The sequence element leads back to the struct, so each round goes deeper until the depth
    // passes kMaxListDepth.
    EXPECT_THROW(info.dispatch_arg_list_creation(&t), kvorb_exception);
}

}  // namespace
