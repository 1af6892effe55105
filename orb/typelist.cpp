// The type lists of a method: flat lists of TCKind entries, with counts and lengths for the
// constructed types, in the order in which the values stand on the wire.
#include <exception>

#include "exception.h"
#include "ifaceinfo.h"

namespace {
// A recursive type (a struct holding a sequence of itself) has no flat form; deeper
// nesting than this is refused rather than followed without end.
constexpr int kMaxListDepth = 24;
}  // namespace

// Flattens a TypeCode tree into a list of ints and reads that list back through a cursor. The list
// builders look a name up as an operation first and as an attribute second, then append one
// encoding after another through encode_type. The readers advance the shared cursor_, and
// skip_entries must follow the layout encode_type writes. Kinds, counts and lengths stand side by
// side as plain ints, so an entry has a meaning only by its position.
void bldrkvorbinfo::dispatch_arg_list_creation(TypeCode* t) {
    encode_type(t, 0);
}

// Appends and never clears, so callers can join several types into one list. A throw from deep
// inside leaves the entries already added in place.
void bldrkvorbinfo::encode_type(TypeCode* t, int depth) {
    if (depth > kMaxListDepth) kvorb_throw("CDR Exception: Type nests too deeply for an argument list.");
    if (!t) {
        // A null type still takes one entry, so the member count written before it stays true.
        add_argType(tk_null);
        return;
    }
    switch (t->kind()) {
        case tk_struct: {
            // Parameter 0 is followed by pairs whose second half is the member type: 5 parameters
            // give (5 - 1) / 2 = 2 members, with types at 2 and 4.
            long m = (t->param_count() - 1) / 2;
            add_argType(tk_struct);
            add_argType(static_cast<int>(m));
            for (long i = 0; i < m; i++) encode_type(t->type_param(2 + 2 * i), depth + 1);
            break;
        }
        case tk_union: {
            // Three leading parameters, then three for each member: 9 parameters give 9 / 3 - 1 =
            // 2 members, with labels at 3 and 6 and types at 5 and 8.
            long m = t->param_count() / 3 - 1;
            TypeCode* disc = t->type_param(1);
            union_info u;
            u.default_index = t->parameter(2) ? t->parameter(2)->long_value() : -1;
            for (long i = 0; i < m; i++)
                u.labels.push_back(t->parameter(3 + 3 * i) ? t->parameter(3 + 3 * i)->long_value() : 0);
            // Must run before tk_union is added: the size at this point is the index that entry
            // will get, and union_member finds the labels by it.
            union_labels_.emplace_back(argListSize(), std::move(u));
            add_argType(tk_union);
            add_argType(disc ? any::value_kind(disc) : tk_null);
            add_argType(static_cast<int>(m));
            for (long i = 0; i < m; i++) encode_type(t->type_param(5 + 3 * i), depth + 1);
            break;
        }
        case tk_sequence:
        case tk_array: {
            add_argType(t->kind());
            any* bound = t->parameter(1);
            TCKind bk = bound && bound->type() ? bound->type()->kind() : tk_null;
            if (t->kind() == tk_array || bk == tk_long || bk == tk_ulong)
                add_argType(static_cast<int>(bound ? bound->long_value() : 0));
            int before = argListSize();
            encode_type(t->type_param(0), depth + 1);
            // The element's length in entries follows the element. In 20 2 20 3 3 1 4 the inner
            // array 20 3 3 1 takes four entries, hence the last 4.
            add_argType(argListSize() - before);
            break;
        }
        case tk_alias:
            encode_type(t->type_param(1), depth + 1);
            break;
        default:
            add_argType(t->kind());
            break;
    }
}

void bldrkvorbinfo::arg_types_list(const char* name, int argc) {
    reset_argList();
    if (OperationDescription* op = find_method_desc(name)) {
        for (int i = 0; op->parameters && i < op->parameters->number_of_elements(); i++) {
            ParameterDescription* p = op->parameters->element(i);
            // Mode 1 leaves a -1 here and is encoded by out_param_list instead; mode 2 is encoded
            // in both lists.
            if (p->mode == 1)
                add_argType(-1);
            else
                dispatch_arg_list_creation(p->type);
        }
    } else if (AttributeDescription* a = find_attribute_desc(name)) {
        if (argc)
            dispatch_arg_list_creation(a->type);
        else
            add_argType(tk_null);
    } else {
        add_argType(tk_null);
    }
}

void bldrkvorbinfo::ret_type_list(const char* name, int argc) {
    reset_argList();
    if (OperationDescription* op = find_method_desc(name)) {
        dispatch_arg_list_creation(op->result);
    } else if (AttributeDescription* a = find_attribute_desc(name)) {
        if (argc == 0)
            dispatch_arg_list_creation(a->type);
        else
            add_argType(tk_null);
    } else {
        add_argType(tk_null);
    }
}

// Returns the number of parameters, not of entries: one struct of two longs counts 1 but fills
// four entries.
int bldrkvorbinfo::out_param_list(const char* name) {
    reset_argList();
    OperationDescription* op = find_method_desc(name);
    if (!op) return 0;
    int n = 0;
    for (int i = 0; op->parameters && i < op->parameters->number_of_elements(); i++) {
        ParameterDescription* p = op->parameters->element(i);
        if (p->mode == 1 || p->mode == 2) {
            dispatch_arg_list_creation(p->type);
            n++;
        }
    }
    return n;
}

int bldrkvorbinfo::arg_type1(int i) const {
    if (i < 0 || i >= argListSize()) return tk_void;
    return types_[static_cast<size_t>(i)];
}

// The cursor moves on even past the end, so a later rewind must count those reads too.
int bldrkvorbinfo::next_arg_type() {
    return arg_type1(cursor_++);
}

int bldrkvorbinfo::peek_next_ret_type() {
    return arg_type1(cursor_);
}

// A negative n moves forward, with no upper stop; reads there give tk_void.
void bldrkvorbinfo::rewind(int n) {
    cursor_ -= n;
    if (cursor_ < 0) cursor_ = 0;
}

void bldrkvorbinfo::skip_entries(int depth) {
    if (depth > kMaxListDepth || cursor_ >= argListSize()) return;
    int e = next_arg_type();
    switch (e) {
        case tk_struct: {
            int m = next_arg_type();
            // The size test ends the loop early when the count promises more members than the list
            // holds.
            for (int i = 0; i < m && cursor_ < argListSize(); i++) skip_entries(depth + 1);
            break;
        }
        case tk_union: {
            next_arg_type();
            int m = next_arg_type();
            for (int i = 0; i < m && cursor_ < argListSize(); i++) skip_entries(depth + 1);
            break;
        }
        case tk_sequence:
        case tk_array:
            next_arg_type();
            skip_entries(depth + 1);
            next_arg_type();
            break;
        default:
            break;
    }
}

void bldrkvorbinfo::skip_encoding() {
    skip_entries(0);
}

// Gives the member's number from 1, or 0 if no label fits and there is no default. With labels 0,
// 5, 0 and default index 0, d = 5 gives 2, d = 0 gives 3 and d = 9 gives 1.
int bldrkvorbinfo::union_member(int at, long d) const {
    for (const auto& [pos, u] : union_labels_) {
        if (pos != at) continue;
        for (size_t i = 0; i < u.labels.size(); i++)
            if (static_cast<long>(i) != u.default_index && u.labels[i] == d) return static_cast<int>(i) + 1;
        return u.default_index >= 0 && u.default_index < static_cast<long>(u.labels.size())
                   ? static_cast<int>(u.default_index) + 1
                   : 0;
    }
    // No union was recorded at this position, so the value goes back unchanged.
    return static_cast<int>(d);
}
