// The argument walk: arrays, sequences and structs, unions by discriminator and label, values
// refused rather than dropped, and flattened arrays.
#include "argwalk.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "corba_object.h"
#include "corba_request.h"
#include "ifaceinfo.h"
#include "kv/data.h"
#include "kvstandin.h"
#include "tc_writer.h"
#include "test_support.h"

namespace {

DataPtr V(long n) {
    return KvMakeIntData(n);
}
// Each add may hand back a different array, so the result is reassigned every time. The items
// belong to the array afterwards: the tests free only the outermost one.
DataPtr A(std::initializer_list<DataPtr> items) {
    DataPtr a = KvMakeArray(0);
    long i = 0;
    for (DataPtr v : items) a = KvAddDataToArray(a, i++, v);
    return a;
}

// Marshals the arguments by the given type list; returns the argument bytes in hex.
struct walk {
    // Declared before the request made from it, so that destruction in reverse order frees the
    // request first.
    std::unique_ptr<corba_object> target;
    std::unique_ptr<corba_request> req;
    bldrkvorbinfo info;
    walk(std::initializer_list<int> types) {
        static const char key[] = "key";
        target = std::make_unique<corba_object>(new ior(key, 3, 2000, "127.0.0.1"));
        req.reset(target->create_request("op"));
        for (int t : types) info.add_argType(t);
    }
    // Frees each argument once it is written, so a caller must not use the values again. All
    // arguments share one cursor in info: each walk has to end exactly behind its own entries, or
    // the next argument reads a wrong kind.
    std::string run(std::initializer_list<DataPtr> args) {
        kvorb_args w;
        for (DataPtr a : args) {
            w.add_arg(req.get(), &info, a, -1);
            KvFreeData(a);
        }
        return rest();
    }
    std::string rest() const {
        int at = req->header_length();
        return hex_of(req->send_buffer() + at, req->message_length() - at);
    }
    // Zero bytes, two hex digits each, that align the first 4-byte value, counted from the start
    // of the message. A 45-byte header needs three, giving "000000".
    std::string pad() const {
        return std::string(static_cast<size_t>((4 - req->header_length() % 4) % 4) * 2, '0');
    }
};

TEST(ArgWalk, ArraysSequencesAndStructs) {
    kvs::reset();
    {
        // long[3], then the next argument's kind is read from behind the array's entries.
        walk w({20, 3, 3, 1, 3});
        std::string out = w.run({A({V(1), V(2), V(3)}), V(9)});
        EXPECT_EQ(out, w.pad() +
                           "00000001"
                           "00000002"
                           "00000003"
                           "00000009");
    }
    {
        // Each sequence takes four entries: kind 19, bound 0 (unbounded), element kind 3 and that
        // element's entry count 1. The empty one writes just its zero length, yet its entries must
        // still be passed for the closing 9 to be read as a long.
        walk w({19, 0, 3, 1, 19, 0, 3, 1, 3});
        std::string out = w.run({A({V(5), V(6)}), A({}), V(9)});
        EXPECT_EQ(out, w.pad() +
                           "00000002"
                           "00000005"
                           "00000006"
                           "00000000"
                           "00000009");
    }
    {
        // A sequence of struct {long x; long y}.
        walk w({19, 0, 15, 2, 3, 3, 4});
        // The 4 at the end of the list counts the struct's entries 15, 2, 3, 3, which are walked
        // again for each element.
        std::string out = w.run({A({A({V(1), V(2)}), A({V(3), V(4)})})});
        EXPECT_EQ(out, w.pad() +
                           "00000002"
                           "00000001"
                           "00000002"
                           "00000003"
                           "00000004");
    }
    {
        // An out parameter's placeholder writes nothing.
        walk w({3, -1, 3});
        std::string out = w.run({V(1), KvMakeStrData(-1, ""), V(2)});
        EXPECT_EQ(out, w.pad() +
                           "00000001"
                           "00000002");
    }
}

TEST(ArgWalk, UnionDiscriminatorInItsOwnType) {
    // This list carries no labels, and discriminator 2 is expected to pick the second member, the
    // long.
    kvs::reset();
    // union switch (short) { case 1: double; case 2: long; } with [2, 9], then a long.
    walk w({16, 2, 2, 7, 3, 3});
    std::string out = w.run({A({V(2), V(9)}), V(5)});
    int at = w.req->header_length();
    std::string expect = std::string(static_cast<size_t>((2 - at % 2) % 2) * 2, '0') + "0002";
    // The offset behind the short. With a 45-byte header, one pad byte and the short lead to 48,
    // so the long needs no padding; from 48 the short ends at 50 and two more bytes are due.
    int after = at + (at % 2) + 2;
    expect += std::string(static_cast<size_t>((4 - after % 4) % 4) * 2, '0') +
              "00000009"
              "00000005";
    EXPECT_EQ(out, expect);
}

TEST(ArgWalk, UnionMembersAreSelectedByTheirLabels) {
    kvs::reset();
    // union switch (long) { case 5: long a; case 9: double b; default: string c; }
    tc_writer t;
    // The 2 is the default member's index, counted from zero, so the label 0 given with "c" is not
    // one to match.
    t.union_of("U", 2,
               {{5, "a", [&] { t.basic(tk_long); }},
                {9, "b", [&] { t.basic(tk_double); }},
                {0, "c", [&] { t.basic(tk_string); }}});
    std::unique_ptr<TypeCode> tc(t.decode());
    struct pick {
        DataPtr value;
        std::string after_discriminator;
    };
    auto run = [&](DataPtr value) {
        walk w({});
        // The union's entries come from the type code, which supplies the labels; the long added
        // next shows whether the cursor ended behind the whole union.
        w.info.dispatch_arg_list_creation(tc.get());
        w.info.add_argType(tk_long);
        std::string out = w.run({value, V(1)});
        return out.substr(w.pad().size() + 8);  // behind the discriminator
    };
    DataPtr two_and_a_half = KvMakeFloatData(2.5);
    // The double is aligned to 8 wherever the header ended.
    std::string dbl = run(A({V(9), two_and_a_half}));
    // Whether four pad bytes appear depends on the header: a discriminator at 44 leaves the double
    // at 48, one at 48 leaves it at 52, which is padded to 56.
    EXPECT_TRUE(dbl ==
                    "4004000000000000"
                    "00000001" ||
                dbl ==
                    "00000000"
                    "4004000000000000"
                    "00000001")
        << dbl;
    // Label 5 exceeds the member count of three, so picking by position would fail here.
    EXPECT_EQ(run(A({V(5), V(3)})),
              "00000003"
              "00000001");
    // No label is 7, so the default string goes out: length 2 with its terminating zero, the two
    // bytes, then two of padding before the long.
    EXPECT_EQ(run(A({V(7), KvMakeStrData(-1, "x")})),
              "00000002"
              "7800"
              "0000"
              "00000001");
}

TEST(ArgWalk, RefusedRatherThanDropped) {
    kvs::reset();
    for (int k : {11, 12, 13}) {
        walk w({k});
        kvorb_args a;
        DataPtr v = V(1);
        EXPECT_THROW(a.add_arg(w.req.get(), &w.info, v, -1), kvorb_exception) << k;
        KvFreeData(v);
    }
    // Three elements against a bound of 2: the walk throws before even the length is written.
    walk w({19, 2, 3, 1});
    kvorb_args a;
    DataPtr v = A({V(1), V(2), V(3)});
    EXPECT_THROW(a.add_arg(w.req.get(), &w.info, v, -1), kvorb_exception);
    KvFreeData(v);
}

TEST(ArgWalk, FlattenTakesTheLeavesDepthFirst) {
    kvs::reset();
    DataPtr v = A({A({V(1), V(2)}), V(5)});
    // The leaves are copied into the new array, which is why both arrays are freed below. The
    // array passed in must be used only through the returned pointer.
    DataPtr flat = kvorb_args::flatten_array(v, KvMakeArray(0));
    ASSERT_EQ(KvArraySize(flat), 3);
    EXPECT_EQ(KvIntFromArray(flat, 0), 1);
    EXPECT_EQ(KvIntFromArray(flat, 1), 2);
    EXPECT_EQ(KvIntFromArray(flat, 2), 5);
    KvFreeData(flat);
    KvFreeData(v);
}

}  // namespace
