// The argument walk of a call: macro values appended to the request as the operation's type
// list says, through structs, unions, sequences, arrays, enums and object references.
#include "argwalk.h"

#include "corba_object.h"
#include "corba_request.h"
#include "exception.h"
#include "held.h"
#include "ifaceinfo.h"
#include "kv/data.h"

namespace {
// Nesting of argument values deeper than any type list can describe.
constexpr int kMaxArgDepth = 32;
}  // namespace

void* bldrExtObjFromOrnObj(DataPtr value);

void kvorb_args::add_arg(corba_request* req, bldrkvorbinfo* info, DataPtr value, int kind) {
    nest_guard g(depth, kMaxArgDepth, "CDR Exception: Argument nests too deeply.");
    if (kind == -1) kind = info->next_arg_type();
    switch (kind) {
        case tk_short:
        case tk_long:
        case tk_ushort:
        case tk_ulong:
        case tk_float:
        case tk_double:
        case tk_boolean:
        case tk_char:
        case tk_octet:
        case tk_enum:
        case tk_string: {
            // A missing element goes out as zero or the empty string, never as nothing.
            held_data blank{nullptr};
            if (!value)
                value = blank.v = kind == tk_string || kind == tk_char || kind == tk_octet
                                      ? KvMakeStrData(-1, "")
                                      : KvMakeIntData(0);
            req->add_arg(value, static_cast<TCKind>(kind));
            break;
        }
        case tk_objref:
            add_object_ref(req, info, value);
            break;
        case tk_struct:
            add_struct_arg(req, info, value);
            break;
        case tk_union:
            add_union_arg(req, info, value);
            break;
        case tk_sequence:
            add_sequence_arg(req, info, value);
            break;
        case tk_array:
            add_array_arg(req, info, value);
            break;
        case tk_any:
        case tk_TypeCode:
        case tk_Principal:
            add_any_arg(req, info, value);
            break;
        case -1:
        case tk_null:
        case tk_void:
            // An out parameter's placeholder, or an element beyond the declared parameters:
            // passed over.
            break;
        default:
            kvorb_throw("CDR Exception: Unknown CORBA type encountered.");
    }
}

void kvorb_args::add_any_arg(corba_request*, bldrkvorbinfo*, DataPtr) {
    // The macro layer has no form for these; refusing is better than a request that goes
    // out without the argument.
    kvorb_throw("CDR Exception: Arguments of type any, TypeCode or Principal are not supported.");
}

void kvorb_args::add_object_ref(corba_request* req, bldrkvorbinfo*, DataPtr value) {
    auto* obj = static_cast<corba_object*>(bldrExtObjFromOrnObj(value));
    if (!obj) kvorb_throw("CDR Exception: Object reference argument is not a CORBA object.");
    req->add_objref(obj);
}

void kvorb_args::add_struct_arg(corba_request* req, bldrkvorbinfo* info, DataPtr value) {
    int m = info->next_arg_type();
    for (int i = 0; i < m; i++) add_arg(req, info, KvArrayElement(value, i), -1);
}

void kvorb_args::add_elements(corba_request* req, bldrkvorbinfo* info, DataPtr value, long n) {
    // The element's entries are walked once per element; after the last one the cursor
    // stands behind them and their count, with no elements as well.
    int first = info->cursor();
    for (long i = 0; i < n; i++) {
        info->rewind(info->cursor() - first);
        add_arg(req, info, KvArrayElement(value, i), -1);
    }
    info->rewind(info->cursor() - first);
    info->skip_encoding();
    info->next_arg_type();  // the element's entry count
}

void kvorb_args::add_array_arg(corba_request* req, bldrkvorbinfo* info, DataPtr value) {
    int n = info->next_arg_type();
    // An array's length is fixed by its type: elements the macro leaves out go as zero.
    add_elements(req, info, value, n);
}

void kvorb_args::add_sequence_arg(corba_request* req, bldrkvorbinfo* info, DataPtr value) {
    int bound = info->next_arg_type();
    long size = KvIsArray(value) ? KvArraySize(value) : 0;
    if (bound > 0 && size > bound) kvorb_throw("CDR Exception: Sequence longer than its bound.");
    held_data len{KvMakeIntData(size)};
    req->add_arg(len.v, tk_long);
    int elem = info->peek_next_ret_type();
    if (elem == tk_struct || elem == tk_sequence || elem == tk_array || elem == tk_union) {
        // Each element is one constructed value (an array of its own).
        add_elements(req, info, value, size);
        return;
    }
    // Basic elements: nested arrays give their leaves, depth first, as many as the length.
    held_data flat{flatten_array(value, KvMakeArray(0))};
    add_elements(req, info, flat.v, size);
}

DataPtr kvorb_args::flatten_array(DataPtr value, DataPtr into) {
    long n = KvIsArray(value) ? KvArraySize(value) : 0;
    for (long i = 0; i < n; i++) {
        DataPtr e = KvArrayElement(value, i);
        if (e && KvIsArray(e))
            into = flatten_array(e, into);
        else
            into = KvAddDataToArray(into, KvArraySize(into), e ? KvCopyData(e) : KvMakeNullData());
    }
    return into;
}

void kvorb_args::add_union_arg(corba_request* req, bldrkvorbinfo* info, DataPtr value) {
    int at = info->cursor() - 1;  // the union's entry 16
    int dkind = info->next_arg_type();
    int m = info->next_arg_type();
    DataPtr disc = KvArrayElement(value, 0);
    long d = disc ? KvIntFromDataPtr(disc) : 0;
    // The discriminator goes out in its own type.
    if (!tc_value_discriminator(dkind))
        kvorb_throw("CDR Exception: Unsupported discriminator type encountered.");
    {
        held_data dv{KvMakeIntData(d)};
        if (dkind == tk_char) {
            char c[2] = {static_cast<char>(d), 0};
            KvFreeData(dv.v);
            dv.v = KvMakeStrData(-1, c);
        }
        req->add_arg(dv.v, static_cast<TCKind>(dkind));
    }
    // The discriminator value selects the member with that label (or the default member);
    // with none, the discriminator goes alone. The cursor ends behind the whole union.
    int selected = info->union_member(at, d);
    for (int i = 1; i <= m; i++) {
        if (i == selected)
            add_arg(req, info, KvArrayElement(value, 1), -1);
        else
            info->skip_encoding();
    }
}
