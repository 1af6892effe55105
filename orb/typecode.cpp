// Decoding TypeCodes from replies, indirections and recursion included, and the any values they
// describe.
#include "typecode.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "exception.h"

// Indexed by the kind number, so the order must follow TCKind: tk_null is 0 and tk_except, the
// last of the 23 names, is 22.
const char* const TypeStr[TC_LAST_KIND + 1] = {
    "tk_null",     "tk_void",      "tk_short",   "tk_long",   "tk_ushort", "tk_ulong",
    "tk_float",    "tk_double",    "tk_boolean", "tk_char",   "tk_octet",  "tk_any",
    "tk_TypeCode", "tk_Principal", "tk_objref",  "tk_struct", "tk_union",  "tk_enum",
    "tk_string",   "tk_sequence",  "tk_array",   "tk_alias",  "tk_except",
};

const char* tc_kind_name(int kind) {
    return kind >= 0 && kind <= TC_LAST_KIND ? TypeStr[kind] : "tk_unknown";
}

// What one decoding has seen: where each TypeCode began, so that an indirection can be
// resolved, and which of them are still being read (an indirection to one of those is a
// recursive type).
struct tc_session {
    // pos is the reader's index of the kind word, the place an indirection names. tc is borrowed
    // from the tree being built, and open stays true until its parameters have been read.
    struct seen {
        int pos;
        TypeCode* tc;
        bool open;
    };
    // Entries stay after their TypeCode is complete, because a later indirection may point back to
    // it.
    std::vector<seen> positions;
    int depth = 0;
};

namespace {
// Deeper nesting than any real interface needs; a peer cannot make the decoder recurse
// without end.
constexpr int kMaxTypeCodeDepth = 32;
// The smallest wire size of one member (a name string and a kind word), used to check a
// member count against the bytes that are left.
constexpr int kMinMemberSize = 9;

// Reads a string just to move past it; the caller of read_string() owns the text and has to free
// it.
void drop_string(cdr* c) {
    delete[] c->read_string();
}

// Allocated with malloc because any::delete_data() releases numbers with free(); new would not
// match.
void* new_long_block(CORBA_Long v) {
    auto* p = static_cast<CORBA_Long*>(std::malloc(sizeof(CORBA_Long)));
    if (!p) kvorb_throw("Memory Exception: in cdr alloc_mem_fn");
    *p = v;
    return p;
}

void* new_double_block(double v) {
    auto* p = static_cast<double*>(std::malloc(sizeof(double)));
    if (!p) kvorb_throw("Memory Exception: in cdr alloc_mem_fn");
    *p = v;
    return p;
}

// Allocated with new[] to match the delete[] that any::delete_data() uses for strings.
char* copy_text(const char* s) {
    size_t n = std::strlen(s);
    char* t = new char[n + 1];
    std::memcpy(t, s, n + 1);
    return t;
}

any* clone_any(const any* a);
}  // namespace

TypeCode::TypeCode(TCKind kind) : kind_(kind), param_count_(0) {}

TypeCode::TypeCode(cdr* reader) : TypeCode(reader, nullptr) {}

// A nested TypeCode gets the session of the one around it, so that its indirections can reach back
// there. One read on its own starts a new session and can refer only to positions within itself.
TypeCode::TypeCode(cdr* reader, tc_session* session) : kind_(tk_null), param_count_(0) {
    // A destructor does not run for a constructor that throws: free what was read so far.
    try {
        if (session) {
            decode(reader, session);
        } else {
            tc_session own;
            decode(reader, &own);
        }
    } catch (...) {
        free_params();
        throw;
    }
}

TypeCode::~TypeCode() {
    free_params();
}

// ref_ is left alone: it points at a TypeCode owned elsewhere, for a recursive type the one that
// encloses this one, and deleting it would destroy the owner from inside.
void TypeCode::free_params() {
    for (int i = 0; i < params_.number_of_elements(); i++) delete static_cast<any*>(params_.element(i));
    while (params_.number_of_elements()) params_.unlink(nullptr, 0);
    param_count_ = 0;
}

any* TypeCode::parameter(long i) const {
    // Forwarded at the time of the call, because the target was still being read when ref_ was set
    // and had not got its parameters yet.
    if (ref_) return ref_->parameter(i);
    // The limit is param_count_ and not the length of the list, which hides entries that are
    // stored but not given out, such as the bound of a string.
    if (i < 0 || i >= param_count_) return nullptr;
    return static_cast<any*>(params_.element(static_cast<int>(i)));
}

const char* TypeCode::string_param(long i) const {
    any* a = parameter(i);
    return a ? a->string_value() : nullptr;
}

// Gives null when the index is out of range or the parameter is no TypeCode. The result still
// belongs to the parameter, so the caller must not delete it.
TypeCode* TypeCode::type_param(long i) const {
    any* a = parameter(i);
    if (!a || !a->type() || a->type()->kind() != tk_TypeCode) return nullptr;
    return static_cast<TypeCode*>(a->value());
}

TypeCode* TypeCode::clone() const {
    auto* t = new TypeCode(kind_);
    // The pointer is shared and its target not copied, since following a recursive type would not
    // end. The target must therefore outlive the copy.
    t->ref_ = ref_;
    for (int i = 0; i < params_.number_of_elements(); i++)
        t->add(clone_any(static_cast<any*>(params_.element(i))));
    // Copied separately since it can be smaller than the list: an object reference stores two
    // parameters and gives out one.
    t->param_count_ = param_count_;
    return t;
}

// Reads the kind word, then takes one of three ways: an indirection borrows or copies a TypeCode
// seen before, a plain kind ends at once, and the others read their parameters, which comes back
// here for each nested TypeCode.
void TypeCode::decode(cdr* c, tc_session* s) {
    if (s->depth >= kMaxTypeCodeDepth) kvorb_throw("CDR Exception: TypeCode nested too deeply.");
    // The padding is skipped before the position is noted, so that pos is where the kind word
    // really stands and an indirection to it matches.
    c->align_index(CDR_LONG);
    int pos = c->index();
    CORBA_ULong k = c->read_enum();

    if (k == TC_INDIRECTION) {
        // The offset counts from its own position to the kind word of a TypeCode that the
        // same decoding has already begun.
        int at = c->index();
        CORBA_Long off = c->read_long();
        // Added in a wider type so that an extreme offset cannot overflow. An offset of -36 stored
        // at index 40 points to the kind word at index 4.
        long long target = static_cast<long long>(at) + off;
        for (const tc_session::seen& e : s->positions) {
            if (e.pos != target) continue;
            // A target that is still open encloses this TypeCode and is linked, as a copy would be
            // incomplete. A finished target is copied, so that both can be freed on their own.
            if (e.open) {
                kind_ = e.tc->kind_;
                ref_ = e.tc;
            } else {
                kind_ = e.tc->kind_;
                ref_ = e.tc->ref_;
                for (int i = 0; i < e.tc->params_.number_of_elements(); i++)
                    add(clone_any(static_cast<any*>(e.tc->params_.element(i))));
                param_count_ = e.tc->param_count_;
            }
            return;
        }
        kvorb_throw("CDR Exception: TypeCode indirection to an unknown position.");
    }
    if (k > static_cast<CORBA_ULong>(TC_LAST_KIND))
        kvorb_throw("CDR Exception: Unknown TypeCode kind encountered.");

    kind_ = static_cast<TCKind>(k);
    // Kinds up to tk_Principal have no parameters. They are not recorded either, so an indirection
    // resolves only to a kind that has some.
    if (kind_ <= tk_Principal) return;

    // An index and not a reference to the entry: nested TypeCodes append to the same vector, which
    // may move its contents.
    size_t slot = s->positions.size();
    s->positions.push_back({pos, this, true});
    s->depth++;
    try {
        if (kind_ == tk_string) {
            // The bound is a plain ulong, not an encapsulation; it is held but not given out.
            add(new any(tk_ulong, c, s));
        } else {
            c->read_encapsulation();
            switch (kind_) {
                case tk_objref:
                    decode_objref(c, s);
                    break;
                case tk_struct:
                    decode_struct(c, s, false);
                    break;
                case tk_except:
                    decode_except(c, s);
                    break;
                case tk_union:
                    decode_union(c, s);
                    break;
                case tk_enum:
                    decode_enum(c, s);
                    break;
                case tk_sequence:
                    decode_sequence(c, s);
                    break;
                case tk_array:
                    decode_array(c, s);
                    break;
                case tk_alias:
                    decode_alias(c, s);
                    break;
                default:
                    break;
            }
            // Whatever the content left unread (the peer's own extensions) is passed over by
            // the encapsulation's length.
            c->end_encapsulation();
        }
    } catch (...) {
        // Undone on failure as on success, so that the session does not count this level as open
        // any longer.
        s->depth--;
        s->positions[slot].open = false;
        throw;
    }
    s->depth--;
    s->positions[slot].open = false;
}

void TypeCode::decode_objref(cdr* c, tc_session* s) {
    add(new any(tk_string, c, s));  // repository id
    add(new any(tk_string, c, s));  // name, held but not given out
    param_count_ = 1;
}

// The repository id is skipped. Parameter 0 is the type's name, followed by a name and a type for
// each member, so two members make 2 * 2 + 1 = 5 parameters. The unnamed flag has no effect:
// structs and exceptions are laid out alike.
void TypeCode::decode_struct(cdr* c, tc_session* s, bool) {
    drop_string(c);
    add(new any(tk_string, c, s));
    CORBA_ULong n = c->read_seq_length(kMinMemberSize);
    for (CORBA_ULong i = 0; i < n; i++) {
        add(new any(tk_string, c, s));
        add(new any(tk_TypeCode, c, s));
    }
    param_count_ = 2 * static_cast<long>(n) + 1;
}

void TypeCode::decode_except(cdr* c, tc_session* s) {
    decode_struct(c, s, true);
}

void TypeCode::decode_enum(cdr* c, tc_session* s) {
    drop_string(c);
    add(new any(tk_string, c, s));
    // An enumerator is a string of at least five bytes, its four-byte length and the terminating
    // zero. Parameter 0 is the type's name and the enumerators start at 1.
    CORBA_ULong n = c->read_seq_length(5);
    for (CORBA_ULong i = 0; i < n; i++) add(new any(tk_string, c, s));
    param_count_ = static_cast<long>(n) + 1;
}

void TypeCode::decode_alias(cdr* c, tc_session* s) {
    drop_string(c);
    add(new any(tk_string, c, s));
    // The aliased type must be parameter 1, where any::value_kind() looks for it.
    add(new any(tk_TypeCode, c, s));
    param_count_ = 2;
}

// Parameter 0 is the element type and parameter 1 the bound. An array has the same layout with its
// length in place of the bound.
void TypeCode::decode_sequence(cdr* c, tc_session* s) {
    add(new any(tk_TypeCode, c, s));
    add(new any(tk_ulong, c, s));
    param_count_ = 2;
}

void TypeCode::decode_array(cdr* c, tc_session* s) {
    decode_sequence(c, s);
}

// Parameters 0 to 2 are the name, the discriminator type and the default index. Each member adds a
// label, a name and a type, so member i starts at 3 + 3 * i and two members make nine parameters.
void TypeCode::decode_union(cdr* c, tc_session* s) {
    drop_string(c);
    add(new any(tk_string, c, s));
    auto* disc = new any(tk_TypeCode, c, s);
    add(disc);
    auto* deflt = new any(tk_long, c, s);
    add(deflt);
    long default_index = deflt->long_value();
    // Looks through aliases, so that a discriminator declared by a typedef is read as the type
    // beneath it.
    TCKind dk = any::value_kind(disc->type() ? static_cast<TypeCode*>(disc->value()) : nullptr);
    CORBA_ULong n = c->read_seq_length(kMinMemberSize);
    for (CORBA_ULong i = 0; i < n; i++) {
        // Each label is read in the discriminator's own type (the default member's label is
        // a zero octet) and held as a long, so that the name and type behind it are read
        // from the right place.
        CORBA_Long label = 0;
        // A union without a default has the index -1, which no i can equal, so its labels are all
        // read by type.
        if (static_cast<long>(i) == default_index) {
            label = c->read_octet();
        } else {
            switch (dk) {
                case tk_short:
                    label = c->read_short();
                    break;
                case tk_ushort:
                    label = c->read_ushort();
                    break;
                case tk_long:
                    label = c->read_long();
                    break;
                case tk_ulong:
                    label = static_cast<CORBA_Long>(c->read_ulong());
                    break;
                case tk_enum:
                    label = static_cast<CORBA_Long>(c->read_enum());
                    break;
                case tk_char:
                    label = static_cast<unsigned char>(c->read_char());
                    break;
                case tk_boolean:
                    label = c->read_boolean();
                    break;
                case tk_octet:
                    label = c->read_octet();
                    break;
                default:
                    kvorb_throw("CDR Exception: Unsupported union discriminator type encountered.");
            }
        }
        add(new any(new TypeCode(tk_long), new_long_block(label)));
        add(new any(tk_string, c, s));
        add(new any(tk_TypeCode, c, s));
    }
    param_count_ = 3 * static_cast<long>(n) + 3;
}

// --- any ---

any::any() : type_(nullptr), value_(nullptr) {}

// The destructor does not run if reading the value throws, so the type is freed here. value_ is
// assigned only after a read has succeeded and needs no cleanup.
any::any(TCKind kind, cdr* reader, tc_session* session) : type_(new TypeCode(kind)), value_(nullptr) {
    try {
        fill_any_info(kind, reader, session);
    } catch (...) {
        delete type_;
        type_ = nullptr;
        throw;
    }
}

any::any(cdr* reader) : type_(nullptr), value_(nullptr) {
    // Outside the try block: if this throws, there is nothing yet to free. The type must come
    // first, as it tells how to read the value behind it.
    type_ = new TypeCode(reader);
    try {
        fill_any_info(type_->kind(), reader);
    } catch (...) {
        delete type_;
        type_ = nullptr;
        throw;
    }
}

any::~any() {
    delete_data();
    delete type_;
}

// Takes over the contents and leaves the source empty, since two owners of the same pointers would
// free them twice. An any that is still needed must not be passed by value.
any::any(any& other) : type_(other.type_), value_(other.value_) {
    other.type_ = nullptr;
    other.value_ = nullptr;
}

any& any::operator=(any& other) {
    // Without this check, assigning an any to itself would free the contents that it is about to
    // take over.
    if (this == &other) return *this;
    delete_data();
    delete type_;
    type_ = other.type_;
    value_ = other.value_;
    other.type_ = nullptr;
    other.value_ = nullptr;
    return *this;
}

// Follows aliases to the type that decides how a value is stored. The limit on hops ends the walk
// for aliases that lead back to themselves; that case and a missing type give tk_null.
TCKind any::value_kind(const TypeCode* t) {
    for (int hops = 0; t && hops < kMaxTypeCodeDepth; hops++) {
        if (t->kind() != tk_alias) return t->kind();
        t = t->type_param(1);
    }
    return tk_null;
}

// Needs the type to choose the matching release, so type_ must not be deleted or replaced before
// this has run.
void any::delete_data() {
    if (value_ && type_) {
        switch (value_kind(type_)) {
            case tk_TypeCode:
                delete static_cast<TypeCode*>(value_);
                break;
            case tk_string:
                delete[] static_cast<char*>(value_);
                break;
            default:
                std::free(value_);
                break;
        }
    }
    value_ = nullptr;
}

void any::fill_any_info(TCKind kind, cdr* c, tc_session* session) {
    // The bytes on the wire are those of the aliased type; type_ itself keeps the alias.
    if (kind == tk_alias) kind = value_kind(type_);
    switch (kind) {
        case tk_null:
        case tk_void:
            return;  // no value on the wire
        case tk_long:
            // The block is released with free() like those from new_long_block(), and is read as a
            // CORBA_Long by long_value().
            value_ = c->buffer(CDR_LONG);
            return;
        case tk_ulong:
            value_ = c->buffer(CDR_ULONG);
            return;
        case tk_short:
            // The smaller integer kinds are widened to a CORBA_Long, so that long_value() and
            // clone_any() can handle them all alike.
            value_ = new_long_block(c->read_short());
            return;
        case tk_ushort:
            value_ = new_long_block(c->read_ushort());
            return;
        case tk_enum:
            value_ = new_long_block(static_cast<CORBA_Long>(c->read_enum()));
            return;
        case tk_boolean:
            value_ = new_long_block(c->read_boolean());
            return;
        case tk_char:
            // Through unsigned char, so that the byte 0xE9 is held as 233 and not as a negative
            // number.
            value_ = new_long_block(static_cast<unsigned char>(c->read_char()));
            return;
        case tk_octet:
            value_ = new_long_block(c->read_octet());
            return;
        case tk_float:
            value_ = new_double_block(c->read_float());
            return;
        case tk_double:
            value_ = new_double_block(c->read_double());
            return;
        case tk_string:
            value_ = c->read_string();
            return;
        case tk_TypeCode:
            // The session goes along so that indirections inside a nested TypeCode resolve against
            // the whole one being read.
            value_ = new TypeCode(c, session);
            return;
        case tk_struct:
            // The fields follow on the wire and are read by the caller (the descriptions of
            // the interface repository).
            return;
        default:
            kvorb_throw("CDR Exception: Unsupported any value type encountered.");
    }
}

// Gives 0 when there is no integer, which looks the same as a stored 0; has_integer() tells them
// apart.
long any::long_value() const {
    if (!has_integer()) return 0;
    return *static_cast<CORBA_Long*>(value_);
}

// An integer is converted, so 3 gives 3.0; a string or an empty any gives 0.
double any::double_value() const {
    if (has_float()) return *static_cast<double*>(value_);
    return static_cast<double>(long_value());
}

const char* any::string_value() const {
    if (!value_ || value_kind(type_) != tk_string) return nullptr;
    return static_cast<const char*>(value_);
}

bool any::has_integer() const {
    if (!value_ || !type_) return false;
    switch (value_kind(type_)) {
        case tk_long:
        case tk_ulong:
        case tk_short:
        case tk_ushort:
        case tk_enum:
        case tk_boolean:
        case tk_char:
        case tk_octet:
            return true;
        default:
            return false;
    }
}

bool any::has_float() const {
    if (!value_ || !type_) return false;
    TCKind k = value_kind(type_);
    return k == tk_float || k == tk_double;
}

namespace {
any* clone_any(const any* a) {
    // A null entry becomes an empty any, so that the copied list keeps the same positions.
    if (!a) return new any();
    TypeCode* t = a->type() ? a->type()->clone() : nullptr;
    void* v = nullptr;
    if (a->value() && t) {
        // Each case must allocate the way delete_data() frees that kind. The default reads a
        // CORBA_Long, the form in which the integer kinds are stored; a struct has no value after
        // reading and does not get here.
        switch (any::value_kind(t)) {
            case tk_TypeCode:
                v = static_cast<TypeCode*>(a->value())->clone();
                break;
            case tk_string:
                v = copy_text(static_cast<const char*>(a->value()));
                break;
            case tk_float:
            case tk_double:
                v = new_double_block(*static_cast<double*>(a->value()));
                break;
            default:
                v = new_long_block(*static_cast<CORBA_Long*>(a->value()));
                break;
        }
    }
    return new any(t, v);
}
}  // namespace
