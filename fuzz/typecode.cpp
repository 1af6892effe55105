// Fuzz target: TypeCodes and any values as a peer sends them (the interface repository's
// descriptions and any-typed results).
//
// The first octet picks the byte order and what is read: a TypeCode, or an any (a TypeCode and
// its value); the rest is the CDR stream from index 0. A TypeCode that was read is cloned and
// walked through every parameter, nested types included; a failure must be a kvorb_exception.
#include "typecode.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "fuzz_input.h"
#include "kvstandin.h"

namespace {

// Visits every parameter; reference nodes of recursive types are not followed again.
long walk(const TypeCode* t, int depth) {
    if (!t || depth > 200) return 0;
    long n = 1;
    FUZZ_ASSERT(t->kind() >= 0 && t->kind() <= TC_LAST_KIND);
    (void)tc_kind_name(t->kind());
    if (t->is_recursive_ref()) return n;
    for (long i = 0; i < t->param_count(); ++i) {
        any* a = t->parameter(i);
        FUZZ_ASSERT(a != nullptr);
        (void)a->long_value();
        (void)a->double_value();
        (void)a->string_value();
        (void)t->string_param(i);
        n += walk(t->type_param(i), depth + 1);
    }
    FUZZ_ASSERT(t->parameter(-1) == nullptr && t->parameter(t->param_count()) == nullptr);
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kvs::reset();
    if (size < 1) return 0;
    int order = data[0] & 1;
    bool asAny = data[0] & 2;
    std::vector<char> buf(data + 1, data + size);
    if (buf.empty()) buf.push_back(0);
    cdr rd(buf.data(), static_cast<int>(size - 1));
    rd.init_reader(order, 0);
    try {
        if (asAny) {
            any a(&rd);
            (void)any::value_kind(a.type());
            walk(a.type(), 0);
        } else {
            TypeCode t(&rd);
            long n = walk(&t, 0);
            std::unique_ptr<TypeCode> copy(t.clone());
            FUZZ_ASSERT(walk(copy.get(), 0) == n);
        }
    } catch (const kvorb_exception&) {
    }
    FUZZ_ASSERT(rd.index() >= 0 && rd.index() <= rd.size());
    return 0;
}
