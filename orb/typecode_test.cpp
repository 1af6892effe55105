// TypeCodes decoded (parameters, indirections, recursion, byte orders, bad input, nesting) and
// any values.
#include "typecode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace {

// omniORB 4.2's marshalling of the TypeCodes of orb/testpeers/ir/bank.idl into a big-endian
// stream: the kind words are big-endian and every encapsulation is little-endian, omniORB's
// own order on x86. The padding bytes are whatever its buffer held.
const char* const kPoint =
    "0000000f00000044010000001300000049444c3a42616e6b2f506f696e743a31"
    "2e30000006000000506f696e7400000002000000020000007800000603000000"
    "020000007900000003000000";
// Sends one alias type for both members, the second time as an indirection, so it exercises the
// copying of repeated types.
const char* const kPair =
    "0000000f00000078010000001200000049444c3a42616e6b2f506169723a312e"
    "3000000005000000506169720000000002000000020000006100000615000000"
    "2c00000001c7ac9c1300000049444c3a42616e6b2f4d6f6e65793a312e30009c"
    "060000004d6f6e6579000000030000000200000062000000ffffffffc0ffffff";
// Holds a struct that contains itself through a sequence, the one case here where an indirection
// leads to a type still being decoded.
const char* const kNode =
    "0000000f00000094010000001200000049444c3a42616e6b2f4e6f64653a312e"
    "30000000050000004e6f646500000000020000000600000076616c7565000000"
    "03000000050000006b69647300ffffff150000004400000001c7ac9c15000000"
    "49444c3a42616e6b2f4e6f64655365713a312e3000000000080000004e6f6465"
    "53657100130000001000000001000000ffffffff6cffffff00000000";
const char* const kShape =
    "0000000f0000013c010000001300000049444c3a42616e6b2f53686170653a31"
    "2e30000006000000536861706500646504000000070000006f726967696e0000"
    "0f0000004400000001c7ac9c1300000049444c3a42616e6b2f506f696e743a31"
    "2e30009c06000000506f696e74000000020000000200000078006c7503000000"
    "0200000079000000030000000700000076616c75657300001500000040000000"
    "01c7ac9c1500000049444c3a42616e6b2f4c6f6e675365713a312e3000000000"
    "080000004c6f6e6753657100130000000c000000010000000300000000000000"
    "08000000636f726e65727300150000003c00000001c7ac9c1400000049444c3a"
    "42616e6b2f547269706c653a312e300007000000547269706c65006714000000"
    "0c000000010000000300000003000000060000006c6162656c00000012000000"
    "00000000";
const char* const kColor =
    "0000001100000049010100001300000049444c3a42616e6b2f436f6c6f723a31"
    "2e30000006000000436f6c6f7200006703000000040000007265640006000000"
    "677265656e00000005000000626c756500";
const char* const kChoice =
    "000000100000005c010000001400000049444c3a42616e6b2f43686f6963653a"
    "312e30000700000043686f696365006703000000ffffffff0200000001000000"
    "040000006e756d000300000002000000050000007465787400c7ac9c12000000"
    "00000000";
const char* const kRefused =
    "0000001600000050010000001500000049444c3a42616e6b2f52656675736564"
    "3a312e3000000000080000005265667573656400020000000700000072656173"
    "6f6e00000300000004000000776879001200000000000000";
const char* const kAccount =
    "0000000e0000002c010000001500000049444c3a42616e6b2f4163636f756e74"
    "3a312e3000000000080000004163636f756e7400";
const char* const kPointSeq =
    "000000150000008c010000001600000049444c3a42616e6b2f506f696e745365"
    "713a312e3000000009000000506f696e74536571000000001300000054000000"
    "010000000f00000044000000010000001300000049444c3a42616e6b2f506f69"
    "6e743a312e30009c06000000506f696e74006465020000000200000078006967"
    "0300000002000000790000000300000000000000";
const char* const kTriple =
    "000000150000003c010000001400000049444c3a42616e6b2f547269706c653a"
    "312e300007000000547269706c65006e140000000c0000000100000003000000"
    "03000000";

// Keeps a decoded hex dump and a reader over it together, so that the bytes live as long as the
// coder that points into them.
struct reader_over {
    // Must stay declared before c: members are initialised in declaration order, and c is
    // constructed from the data pointer and size of bytes.
    std::vector<char> bytes;
    cdr c;
    // Order 0 reads big-endian, matching the outer stream of the captured constants; 1 would read
    // little-endian. An encapsulation states its own order, so this one governs only what lies
    // outside.
    explicit reader_over(const std::string& hex, int order = 0)
        : bytes(bytes_of(hex)), c(bytes.data(), static_cast<int>(bytes.size())) {
        c.init_reader(order, 0);
    }
};

TEST(TypeCode, BasicKindIsFourBytesWithoutParameters) {
    reader_over r("00000003");
    TypeCode t(&r.c);
    EXPECT_EQ(t.kind(), tk_long);
    EXPECT_EQ(t.param_count(), 0);
    // A basic kind has no parameter encapsulation, so decoding must consume the kind word and
    // nothing more.
    EXPECT_EQ(r.c.index(), 4);
    EXPECT_EQ(t.parameter(0), nullptr);
}

// A struct's parameters are its name, then a name and a TypeCode for each member: 1 + 2 * 2 = 5
// here. Member i therefore has its name at 1 + 2i and its type at 2 + 2i. The repository id is
// read from the wire but is not a parameter.
TEST(TypeCode, StructOfTwoMembersHasFiveParameters) {
    reader_over r(kPoint);
    TypeCode t(&r.c);
    ASSERT_EQ(t.kind(), tk_struct);
    EXPECT_EQ(t.param_count(), 5);
    EXPECT_STREQ(t.string_param(0), "Point");
    EXPECT_STREQ(t.string_param(1), "x");
    EXPECT_EQ(t.type_param(2)->kind(), tk_long);
    EXPECT_STREQ(t.string_param(3), "y");
    EXPECT_EQ(t.type_param(4)->kind(), tk_long);
    // Indexes just outside both ends, -1 and param_count(), must give null rather than reach into
    // the list.
    EXPECT_EQ(t.parameter(-1), nullptr);
    EXPECT_EQ(t.parameter(5), nullptr);
    // Consuming exactly the whole buffer shows that the reader left the encapsulation at its end,
    // where a following value would start.
    EXPECT_EQ(r.c.index(), static_cast<int>(r.bytes.size()));
}

TEST(TypeCode, RepeatedTypeSentAsIndirectionDecodesAsACopy) {
    reader_over r(kPair);
    TypeCode t(&r.c);
    ASSERT_EQ(t.param_count(), 5);
    TypeCode* a = t.type_param(2);
    TypeCode* b = t.type_param(4);
    ASSERT_EQ(a->kind(), tk_alias);
    ASSERT_EQ(b->kind(), tk_alias);
    // The alias was complete when the indirection to it was met, so it is not an enclosing type
    // and must be a real node with parameters of its own.
    EXPECT_FALSE(b->is_recursive_ref());
    EXPECT_STREQ(b->string_param(0), "Money");
    EXPECT_EQ(b->type_param(1)->kind(), tk_long);
    // Each parameter owns its TypeCode. If both members shared one node, destroying the struct
    // would free it twice.
    EXPECT_NE(a, b);
}

// The walk is struct, member type at 4, alias target at 1, sequence element at 0, which leads back
// to the struct. The element is a reference node without ownership; an owning copy would recurse
// without end, and an owning pointer would make t delete itself.
TEST(TypeCode, RecursiveBySequenceRefersBackToTheEnclosingStruct) {
    reader_over r(kNode);
    TypeCode t(&r.c);
    ASSERT_EQ(t.kind(), tk_struct);
    ASSERT_EQ(t.param_count(), 5);
    TypeCode* kids = t.type_param(4);
    ASSERT_EQ(kids->kind(), tk_alias);
    TypeCode* seq = kids->type_param(1);
    ASSERT_EQ(seq->kind(), tk_sequence);
    TypeCode* elem = seq->type_param(0);
    EXPECT_TRUE(elem->is_recursive_ref());
    // kind() and param_count() on a reference node forward to the enclosing TypeCode, so these
    // answers hold only while t is alive.
    EXPECT_EQ(elem->kind(), tk_struct);
    EXPECT_STREQ(elem->string_param(0), "Node");
    EXPECT_EQ(elem->param_count(), 5);
    EXPECT_EQ(r.c.index(), static_cast<int>(r.bytes.size()));
}

TEST(TypeCode, NestedStructsSequencesAndArraysDecode) {
    reader_over r(kShape);
    TypeCode t(&r.c);
    // Four members: 1 + 2 * 4 = 9, with the member types at 2, 4, 6 and 8.
    ASSERT_EQ(t.param_count(), 9);
    EXPECT_EQ(t.type_param(2)->kind(), tk_struct);
    EXPECT_STREQ(t.type_param(2)->string_param(0), "Point");
    TypeCode* values = t.type_param(4);
    EXPECT_EQ(values->kind(), tk_alias);
    EXPECT_EQ(values->type_param(1)->kind(), tk_sequence);
    TypeCode* corners = t.type_param(6)->type_param(1);
    ASSERT_EQ(corners->kind(), tk_array);
    // Arrays and sequences share a layout: the element type is parameter 0, and the length or
    // bound is parameter 1, held as a number.
    EXPECT_EQ(corners->parameter(1)->long_value(), 3);
    EXPECT_EQ(t.type_param(8)->kind(), tk_string);
    // A string's bound follows its kind word on the wire but is not kept as a parameter, so the
    // count stays 0.
    EXPECT_EQ(t.type_param(8)->param_count(), 0);
    EXPECT_EQ(t.type_param(8)->parameter(0), nullptr);

    reader_over s(kPointSeq);
    TypeCode ps(&s.c);
    TypeCode* seq = ps.type_param(1);
    ASSERT_EQ(seq->kind(), tk_sequence);
    EXPECT_EQ(seq->type_param(0)->kind(), tk_struct);
    // A bound of 0 means the sequence is unbounded.
    EXPECT_EQ(seq->parameter(1)->long_value(), 0);
}

TEST(TypeCode, EnumUnionExceptionAndObjref) {
    reader_over e(kColor);
    TypeCode color(&e.c);
    EXPECT_EQ(color.kind(), tk_enum);
    // An enum has its name and then one string per enumerator: 1 + 3 = 4.
    EXPECT_EQ(color.param_count(), 4);
    EXPECT_STREQ(color.string_param(0), "Color");
    EXPECT_STREQ(color.string_param(3), "blue");

    reader_over u(kChoice);
    TypeCode choice(&u.c);
    ASSERT_EQ(choice.kind(), tk_union);
    EXPECT_EQ(choice.param_count(), 9);
    // A union has three leading parameters (name, discriminator type, default index) and three per
    // member (label, name, type). With 9 parameters, 9 / 3 - 1 gives 2 members, and member i
    // starts at 3 + 3i.
    EXPECT_EQ(choice.param_count() / 3 - 1, 2);
    EXPECT_EQ(choice.type_param(1)->kind(), tk_long);
    // The default index is -1 when no member is the default case.
    EXPECT_EQ(choice.parameter(2)->long_value(), -1);
    EXPECT_EQ(choice.parameter(3)->long_value(), 1);
    EXPECT_STREQ(choice.string_param(4), "num");
    EXPECT_EQ(choice.type_param(5)->kind(), tk_long);
    EXPECT_EQ(choice.parameter(6)->long_value(), 2);
    EXPECT_EQ(choice.type_param(8)->kind(), tk_string);

    reader_over x(kRefused);
    TypeCode refused(&x.c);
    EXPECT_EQ(refused.kind(), tk_except);
    EXPECT_EQ(refused.param_count(), 5);

    reader_over o(kAccount);
    TypeCode account(&o.c);
    EXPECT_EQ(account.kind(), tk_objref);
    EXPECT_EQ(account.param_count(), 1);
    // For an object reference parameter 0 is the repository id, unlike the struct, enum and union
    // above, where it is the plain name.
    EXPECT_STREQ(account.string_param(0), "IDL:Bank/Account:1.0");
    EXPECT_EQ(account.parameter(1), nullptr);
}

// The encapsulation's byte order must apply inside it and be dropped at its end. Read in the
// stream's order, the bound 7 would come out as 0x07000000, or 117440512.
TEST(TypeCode, BigEndianEncapsulationsInsideALittleEndianStream) {
    // A sequence of short bounded to 7, written big-endian inside a little-endian stream.
    grow_buffer g;
    cdr w(g.bytes.data(), static_cast<int>(g.bytes.size()), grow_buffer::grow, &g);
    w.init_writer(1, 0);
    w.write_enum(tk_sequence);
    w.write_encapsulation(IIOP_BIG_ENDIAN, 1);
    w.write_enum(tk_short);
    w.write_ulong(7);
    w.write_encapsulation(IIOP_BIG_ENDIAN, 0);
    w.write_enum(tk_long);
    int end = w.index();
    cdr r(g.bytes.data(), end);
    r.init_reader(1, 0);
    TypeCode t(&r);
    ASSERT_EQ(t.kind(), tk_sequence);
    EXPECT_EQ(t.type_param(0)->kind(), tk_short);
    EXPECT_EQ(t.parameter(1)->long_value(), 7);
    // A second TypeCode written after the encapsulation checks that the reader is back in
    // little-endian order and at the right position.
    TypeCode next(&r);
    EXPECT_EQ(next.kind(), tk_long);
    EXPECT_EQ(r.index(), end);
}

// Bad input: every case raises a kvorb_exception rather than misreading what follows.
TEST(TypeCode, BadInputRaisesClearErrors) {
    struct bad {
        const char* what;
        std::string hex;
    };
    // Kind 0x17 is 23, one past TC_LAST_KIND. An indirection offset counts from its own position:
    // at byte 4, an offset of -16 points to -12, before the stream. The union's discriminator kind
    // is 6, tk_float, which tc_value_discriminator() rejects.
    const std::vector<bad> cases = {
        {"kind above tk_except", "00000017"},
        {"kind far above", "7fffffff"},
        {"indirection to nowhere",
         "ffffffff"
         "fffffff0"},
        {"indirection forward",
         "ffffffff"
         "00000010"},
        {"encapsulation longer than the message",
         "0000000f"
         "00001000"
         "00"},
        {"member count larger than the message",
         "0000000f"
         "00000010"
         "00"
         "000000"
         "00000001"
         "00"
         "000000"
         "00000001"
         "00"
         "000000"
         "7fffffff"},
        {"truncated kind", "0000"},
        {"union with an unsupported discriminator",
         "00000010"
         "0000001c"
         "00"
         "000000"
         "00000001"
         "00"
         "000000"
         "00000001"
         "00"
         "000000"
         "00000006"
         "ffffffff"
         "00000001"},
    };
    for (const bad& b : cases) {
        reader_over r(b.hex, 0);
        // The error must come out of the constructor as a kvorb_exception; an exception of another
        // type fails the case too. The label tells which entry failed.
        EXPECT_THROW({ TypeCode t(&r.c); }, kvorb_exception) << b.what;
    }
}

TEST(TypeCode, NestingIsCapped) {
    // An alias of an alias of ... forty deep: refused, not followed without end.
    grow_buffer g(64);
    cdr w(g.bytes.data(), static_cast<int>(g.bytes.size()), grow_buffer::grow, &g);
    w.init_writer(0, 0);
    const int depth = 40;
    std::vector<int> at;
    // Each level opens a sequence whose element type is the next level. Its length is not known
    // yet, so 0 is written as a placeholder, and the position just after it is remembered; the
    // octet that follows is the byte order flag.
    for (int i = 0; i < depth; i++) {
        w.write_enum(tk_sequence);
        w.write_long(0);
        at.push_back(w.index());
        w.write_boolean(0);
    }
    w.write_enum(tk_long);
    // Closes the levels from the inside out, since an outer length includes the inner ones. Each
    // writes its bound of 0 and then measures: the innermost is 12 bytes, the next 28, and each
    // further one 16 more.
    for (int i = depth - 1; i >= 0; i--) {
        w.write_ulong(0);
        int len = w.index() - at[i];
        // The length word is the four bytes before at[i]. The data pointer is fetched anew each
        // time because a write may have grown the buffer and moved it.
        w.write_long(g.bytes.data() + at[i] - 4, len);
    }
    cdr r(g.bytes.data(), w.index());
    r.init_reader(0, 0);
    // Every length is consistent by now, so depth is the only thing left to refuse.
    EXPECT_THROW({ TypeCode t(&r); }, kvorb_exception);
}

TEST(Any, ReadsValuesOfBasicKindsAndLeavesStructsToTheCaller) {
    grow_buffer g;
    cdr w(g.bytes.data(), static_cast<int>(g.bytes.size()), grow_buffer::grow, &g);
    w.init_writer(0, 0);
    w.write_enum(tk_long);
    w.write_long(-5);
    w.write_enum(tk_string);
    // The string type's bound, still part of the TypeCode; the value starts with the write after
    // it.
    w.write_ulong(0);
    w.write_string("hi");
    w.write_enum(tk_short);
    w.write_short(-3);
    w.write_enum(tk_double);
    w.write_double(2.5);
    // A trailing TypeCode acts as a marker: it decodes correctly only if every any before it
    // consumed exactly its own bytes.
    w.write_enum(tk_long);
    int end = w.index();
    cdr r(g.bytes.data(), end);
    r.init_reader(0, 0);
    any a(&r);
    EXPECT_EQ(a.type()->kind(), tk_long);
    EXPECT_EQ(a.long_value(), -5);
    any s(&r);
    EXPECT_STREQ(s.string_value(), "hi");
    any sh(&r);  // read, not left on the wire: see AShortIsReadSoThatTheNextValueIsNotReadFromItsBytes
    EXPECT_EQ(sh.long_value(), -3);
    any d(&r);
    EXPECT_DOUBLE_EQ(d.double_value(), 2.5);
    TypeCode next(&r);
    EXPECT_EQ(next.kind(), tk_long);
    EXPECT_EQ(r.index(), end);

    // An any read with a kind and no value on the wire leaves the reader where it was.
    cdr r2(g.bytes.data(), end);
    r2.init_reader(0, 0);
    // With the kind given by the caller, no TypeCode is read from the wire, and a void has no
    // value to read either.
    any none(tk_void, &r2);
    EXPECT_EQ(none.value(), nullptr);
    EXPECT_EQ(r2.index(), 0);

    // A struct's fields stay on the wire.
    reader_over p(kPoint);
    any st(&p.c);
    EXPECT_EQ(st.type()->kind(), tk_struct);
    EXPECT_EQ(st.value(), nullptr);
}

// A short on the wire is two octets: an any of kind tk_short that read nothing would leave
// them for the next value, which would then be read from the wrong bytes (corrupted data). So
// the short is read (held as a long), both alone and as the labels of a union whose
// discriminator is a short.
TEST(Any, AShortIsReadSoThatTheNextValueIsNotReadFromItsBytes) {
    grow_buffer g;
    cdr w(g.bytes.data(), static_cast<int>(g.bytes.size()), grow_buffer::grow, &g);
    w.init_writer(0, 0);
    w.write_short(-3);
    w.write_string("next");
    w.write_enum(tk_union);
    w.write_encapsulation(IIOP_LITTLE_ENDIAN, 1);
    w.write_string("IDL:U:1.0");
    w.write_string("U");
    w.write_enum(tk_short);
    // The default index is a long whatever the discriminator's kind; only the labels below are
    // written as shorts.
    w.write_long(-1);
    w.write_ulong(2);
    w.write_short(1);
    w.write_string("a");
    w.write_enum(tk_long);
    w.write_short(2);
    w.write_string("b");
    w.write_enum(tk_double);
    w.write_encapsulation(IIOP_LITTLE_ENDIAN, 0);
    const int end = w.index();

    cdr r(g.bytes.data(), end);
    r.init_reader(0, 0);
    any sh(tk_short, &r);
    EXPECT_EQ(sh.long_value(), -3);
    // Exactly two octets are consumed; the padding before the string's length is skipped by the
    // next read, not by the any.
    EXPECT_EQ(r.index(), 2);
    char* next = r.read_string();
    EXPECT_STREQ(next, "next");
    // read_string() returns a new[] array that the caller owns.
    delete[] next;
    TypeCode u(&r);
    ASSERT_EQ(u.kind(), tk_union);
    ASSERT_EQ(u.param_count(), 9);
    EXPECT_EQ(u.type_param(1)->kind(), tk_short);
    EXPECT_EQ(u.parameter(3)->long_value(), 1);
    EXPECT_STREQ(u.string_param(4), "a");
    EXPECT_EQ(u.type_param(5)->kind(), tk_long);
    EXPECT_EQ(u.parameter(6)->long_value(), 2);
    EXPECT_STREQ(u.string_param(7), "b");
    EXPECT_EQ(u.type_param(8)->kind(), tk_double);
    EXPECT_EQ(r.index(), end);
}

TEST(Any, KindsItCannotPassOverAreRefused) {
    for (TCKind k : {tk_any, tk_Principal, tk_objref}) {
        grow_buffer g;
        cdr w(g.bytes.data(), static_cast<int>(g.bytes.size()), grow_buffer::grow, &g);
        w.init_writer(0, 0);
        w.write_enum(k);
        // An objref's kind word is followed by the length of its parameters, which the other two
        // kinds do not have, so it needs one more word.
        if (k == tk_objref) {
            w.write_long(0);
        }
        w.write_long(0);
        cdr r(g.bytes.data(), w.index());
        r.init_reader(0, 0);
        EXPECT_THROW({ any a(&r); }, kvorb_exception) << k;
    }
}

TEST(Any, AssignmentHandsOwnershipOver) {
    grow_buffer g;
    cdr w(g.bytes.data(), static_cast<int>(g.bytes.size()), grow_buffer::grow, &g);
    w.init_writer(0, 0);
    w.write_string("x");
    cdr r(g.bytes.data(), w.index());
    r.init_reader(0, 0);
    // The kind is supplied here, so the stream holds just the string, without a kind word in
    // front.
    any a(tk_string, &r);
    any b;
    // Assignment takes a non-const source and empties it. If a kept its pointer, both destructors
    // would free the same string.
    b = a;
    EXPECT_EQ(a.value(), nullptr);
    EXPECT_STREQ(b.string_value(), "x");
}

}  // namespace
