// The interface repository's description records read from replies: an operation with contexts
// and parameters, an empty interface and bad counts.
#include "irproxy.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "kvstandin.h"
#include "test_support.h"

namespace {

// Encodes description records as CDR bytes, decodes them with the read functions and compares the
// fields. A writer pairs a growing buffer with its coder, names puts down the four strings both
// kinds of record start with, and reader opens a second coder over the same bytes. Make a reader
// once writing is done: a later write may grow the buffer and move the bytes it points at.
struct writer {
    grow_buffer g{64};
    cdr w{g.bytes.data(), static_cast<int>(g.bytes.size()), grow_buffer::grow, &g};
    writer() { w.init_writer(0, 0); }
    void names(const char* n) {
        w.write_string(n);
        w.write_string("IDL:X:1.0");
        w.write_string("IDL:M:1.0");
        w.write_string("1.0");
    }
    cdr reader(int end = -1) {
        cdr r(g.bytes.data(), end < 0 ? w.index() : end);
        r.init_reader(0, 0);
        return r;
    }
};

TEST(IrRecords, OperationWithContextsAndParameters) {
    writer x;
    x.names("f");
    x.w.write_enum(tk_long);  // result
    x.w.write_enum(1);        // oneway
    x.w.write_ulong(2);       // contexts, read past
    x.w.write_string("c1");
    x.w.write_string("c2");
    x.w.write_ulong(1);  // parameters
    x.w.write_string("p");
    x.w.write_enum(tk_double);
    x.w.write_string("");  // a nil type_def
    x.w.write_ulong(0);
    x.w.write_enum(2);   // inout
    x.w.write_ulong(0);  // exceptions
    // This type lies behind the record. Decoding it from the same reader further down shows that
    // the record was consumed to its last byte and no further.
    x.w.write_enum(tk_short);
    cdr r = x.reader();
    std::unique_ptr<OperationDescription> op(read_operation_description(&r));
    EXPECT_STREQ(op->name, "f");
    EXPECT_EQ(op->result->kind(), tk_long);
    EXPECT_EQ(op->mode, 1u);
    EXPECT_EQ(op->contexts, 2);
    ASSERT_EQ(op->parameters->number_of_elements(), 1);
    EXPECT_STREQ(op->parameters->element(0)->name, "p");
    EXPECT_EQ(op->parameters->element(0)->type->kind(), tk_double);
    EXPECT_EQ(op->parameters->element(0)->type_def, nullptr);
    EXPECT_EQ(op->parameters->element(0)->mode, 2u);
    EXPECT_EQ(op->exceptions->number_of_elements(), 0);
    TypeCode next(&r);
    EXPECT_EQ(next.kind(), tk_short);

    std::ostringstream out;
    out << op.get();
    EXPECT_EQ(out.str(), "Operation Name: f\nMode: 1\n");
}

TEST(IrRecords, EmptyInterfaceAndBadCounts) {
    writer x;
    x.names("I");
    for (int i = 0; i < 3; i++) x.w.write_ulong(0);
    // Every cut below this index loses at least one byte of the last count.
    int end = x.w.index();
    cdr r = x.reader();
    std::unique_ptr<FullInterfaceDescription> d(read_full_interface_description(&r));
    EXPECT_STREQ(d->name, "I");
    EXPECT_EQ(d->operations->number_of_elements(), 0);
    EXPECT_EQ(d->attributes->number_of_elements(), 0);
    EXPECT_EQ(d->base_interfaces->number_of_elements(), 0);
    std::ostringstream out;
    out << d.get();
    EXPECT_EQ(out.str(), "I\nIDL:X:1.0\nIDL:M:1.0\n1.0\n\n");

    // Cut short anywhere, or with a count the message cannot hold: an error, nothing leaks.
    for (int cut = 0; cut < end; cut += 3) {
        cdr t = x.reader(cut);
        // Should the read return instead of throwing, delete frees the record, so a failing check
        // does not leak as well.
        EXPECT_THROW(delete read_full_interface_description(&t), kvorb_exception) << cut;
    }
    writer y;
    y.names("I");
    // The largest count that is still positive as a signed 32-bit number, with no element bytes
    // behind it.
    y.w.write_ulong(0x7fffffff);
    cdr t = y.reader();
    EXPECT_THROW(delete read_full_interface_description(&t), kvorb_exception);
}

}  // namespace
