// The macro-language formats of an interface's structs, enums, sequences and arrays.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ifaceinfo.h"
#include "kv/data.h"
#include "kvstandin.h"
#include "tc_writer.h"

namespace {

// An element that was never assigned is tested with KvArrayElement before its text is asked for,
// and comes out as "<unset>". A null array gives an empty vector, so a comparison with L{} accepts
// both no array and an array of length 0.
std::vector<std::string> lines_of(DataPtr arr) {
    std::vector<std::string> v;
    for (long i = 0; arr && i < KvArraySize(arr); i++) {
        const char* s = KvArrayElement(arr, i) ? KvStrPtrFromArray(arr, i) : nullptr;
        v.push_back(s ? s : "<unset>");
    }
    return v;
}

using L = std::vector<std::string>;

// make writes a type through the writer, decode() turns it into a TypeCode held here, and the
// lines are copied into strings before the host array is freed.
L unravel(const std::function<void(tc_writer&)>& make) {
    tc_writer t;
    make(t);
    std::unique_ptr<TypeCode> tc(t.decode());
    bldrkvorbinfo info;
    DataPtr lines = info.unravel_typecode_ptr(tc.get());
    L r = lines_of(lines);
    KvFreeData(lines);
    return r;
}

// Same path as unravel, but through typecode_to_orndata, with its flag fixed at 1.
L orndata(const std::function<void(tc_writer&)>& make) {
    tc_writer t;
    make(t);
    std::unique_ptr<TypeCode> tc(t.decode());
    bldrkvorbinfo info;
    DataPtr lines = info.typecode_to_orndata(tc.get(), 1);
    L r = lines_of(lines);
    KvFreeData(lines);
    return r;
}

TEST(Formats, ArrayAndSequenceMembers) {
    kvs::reset();
    // An array member as the last member: the field line holds the bounds.
    EXPECT_EQ(unravel([](tc_writer& t) {
                  // The comma marks that another field follows: a has one, while m, the last, has
                  // none. The closing element is a single blank, not an empty string.
                  t.structure("S", {{"a", [&] { t.basic(tk_long); }},
                                    {"m", [&] { t.sequence([&] { t.basic(tk_long); }, 3, tk_array); }}});
              }),
              (L{"format S", " \ta,", "' of tk_long", "[3] \tm", "' array of [3]of tk_long", " "}));
    // A sequence member has only its comment line, ending in two blanks.
    EXPECT_EQ(unravel([](tc_writer& t) {
                  // The sequence s yields no field line of its own, so z is the only field, and
                  // being last it carries no comma. The bound 0 is printed as it stands, as [0].
                  t.structure("T", {{"s", [&] { t.sequence([&] { t.basic(tk_long); }, 0); }},
                                    {"z", [&] { t.basic(tk_long); }}});
              }),
              (L{"format T", "' sequence of [0]of tk_long  ", " \tz", "' of tk_long", " "}));
    // A member whose type is a TypeCode gets a text that ends.
    EXPECT_EQ(unravel([](tc_writer& t) {
                  t.structure("U", {{"t", [&] { t.basic(tk_TypeCode); }}});
              }),
              (L{"format U", " \tt", "' of tk_TypeCode", " "}));
    // An alias of long.
    EXPECT_EQ(unravel([](tc_writer& t) { t.alias("Money", [&] { t.basic(tk_long); }); }),
              (L{"' Money ", "' of tk_long", " "}));
}

TEST(Formats, MacroFormatsOfStructsEnumsAndSequences) {
    kvs::reset();
    // The nested struct appears only by its name in front of the field b; its own member x is not
    // listed.
    EXPECT_EQ(orndata([](tc_writer& t) {
                  t.structure("Name", {{"a", [&] { t.basic(tk_long); }},
                                       {"b", [&] {
                                            t.structure("S", {{"x", [&] { t.basic(tk_long); }}});
                                        }}});
              }),
              (L{"format Name", "\t  a,", "\tformat S b"}));
    // Enumerators are numbered from 0 in their order. Two of them give an array of four elements:
    // heading, two DEFINE lines and a last one that is never assigned, which lines_of shows as
    // "<unset>".
    EXPECT_EQ(orndata([](tc_writer& t) {
                  t.enumeration("Color", {"red", "green"});
              }),
              (L{"'' mapping for enum Color", "\tDEFINE red 0", "\tDEFINE green 1", "<unset>"}));
    // A bound of 0 means unbound here, in contrast to the 5 of the next case.
    EXPECT_EQ(orndata([](tc_writer& t) { t.sequence([&] { t.basic(tk_short); }, 0); }),
              (L{"'' unbound sequence of tk_short"}));
    EXPECT_EQ(orndata([](tc_writer& t) { t.sequence([&] { t.basic(tk_short); }, 5); }),
              (L{"'' bound sequence of tk_short, max-len = 5"}));
    // A basic type has nothing to declare, so no line comes back.
    EXPECT_EQ(orndata([](tc_writer& t) { t.basic(tk_long); }), L{});

    // An interface without typedefs: no heading, and six elements of additional information.
    bldrkvorbinfo empty;
    DataPtr s = empty.structsAsFormats(nullptr, nullptr);
    EXPECT_EQ(KvArraySize(s), 0);
    KvFreeData(s);
    // Element 1 is itself an array and belongs to the outer one, so only the outer array is freed.
    DataPtr all = empty.additionalInfo(nullptr);
    EXPECT_EQ(KvArraySize(all), 6);
    EXPECT_EQ(KvArraySize(KvArrayElement(all, 1)), 0);
    KvFreeData(all);
}

}  // namespace
