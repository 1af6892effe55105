// TypeCodes (CORBA 2.0 type descriptions) as they arrive inside replies, and any values.
//
// TypeCodes are only read, never written. A decoded TypeCode owns its parameter list and,
// through the parameters, every nested TypeCode and string. Repeated types that the peer
// sends as indirections are decoded as copies; a type that refers back to an enclosing
// type (recursion through a sequence) becomes a reference node that answers for the
// enclosing TypeCode without owning it.
#ifndef ORB_TYPECODE_H
#define ORB_TYPECODE_H

#include "cdr.h"
#include "list.h"

enum TCKind {
    tk_null = 0,
    tk_void = 1,
    tk_short = 2,
    tk_long = 3,
    tk_ushort = 4,
    tk_ulong = 5,
    tk_float = 6,
    tk_double = 7,
    tk_boolean = 8,
    tk_char = 9,
    tk_octet = 10,
    tk_any = 11,
    tk_TypeCode = 12,
    tk_Principal = 13,
    tk_objref = 14,
    tk_struct = 15,
    tk_union = 16,
    tk_enum = 17,
    tk_string = 18,
    tk_sequence = 19,
    tk_array = 20,
    tk_alias = 21,
    tk_except = 22,
};
constexpr int TC_LAST_KIND = tk_except;
// Whether a union value's discriminator may be of the kind (short, long, ushort, ulong, enum,
// boolean or char): arguments go out and replies are read in the same ones.
inline bool tc_value_discriminator(int kind) {
    return (kind >= tk_short && kind <= tk_ulong) || kind == tk_enum || kind == tk_boolean || kind == tk_char;
}
// The kind word of an indirection on the wire.
constexpr CORBA_ULong TC_INDIRECTION = 0xffffffffu;

// "tk_null" .. "tk_except", indexed by TCKind; tc_kind_name() answers for any value.
extern const char* const TypeStr[TC_LAST_KIND + 1];
const char* tc_kind_name(int kind);

class any;
struct tc_session;

class TypeCode {
public:
    // A TypeCode of that kind without parameters.
    explicit TypeCode(TCKind kind);
    // Decodes a TypeCode at the coder's position. Kinds the client does not know (above
    // tk_except), bad counts and nesting past the limit throw a kvorb_exception.
    explicit TypeCode(cdr* reader);
    TypeCode(cdr* reader, tc_session* session);
    virtual ~TypeCode();
    TypeCode(const TypeCode&) = delete;
    TypeCode& operator=(const TypeCode&) = delete;

    TCKind kind() const { return ref_ ? ref_->kind() : kind_; }
    long param_count() const { return ref_ ? ref_->param_count() : param_count_; }
    // The i-th parameter while 0 <= i < param_count(), else null.
    any* parameter(long i) const;
    // True for a node that stands for an enclosing TypeCode (a recursive type).
    bool is_recursive_ref() const { return ref_ != nullptr; }
    // A deep copy (reference nodes keep pointing at what they pointed at).
    TypeCode* clone() const;

    // Convenience for the bridge: the string parameter i, or null.
    const char* string_param(long i) const;
    // The TypeCode held by parameter i, or null.
    TypeCode* type_param(long i) const;

protected:
    void decode(cdr* reader, tc_session* session);
    void decode_struct(cdr* c, tc_session* s, bool except);
    void decode_sequence(cdr* c, tc_session* s);
    void decode_array(cdr* c, tc_session* s);
    void decode_enum(cdr* c, tc_session* s);
    void decode_alias(cdr* c, tc_session* s);
    void decode_except(cdr* c, tc_session* s);
    void decode_objref(cdr* c, tc_session* s);
    void decode_union(cdr* c, tc_session* s);
    void add(any* a) { params_.add(a); }
    void free_params();

    TCKind kind_;
    long param_count_;
    list params_;
    const TypeCode* ref_ = nullptr;
};

// A TypeCode with a value. Values are held for the integer kinds (a 4-byte CORBA_Long
// block; ulong values keep their bits), float and double (an 8-byte double block),
// strings (a NUL-terminated new[] array) and TypeCodes; aliases hold the value of the type
// they name. A struct's value is left on the wire for the caller, who reads its fields
// (the repository's descriptions). Any other kind cannot be passed over in step and throws.
class any {
public:
    any();
    any(TCKind kind, cdr* reader, tc_session* session = nullptr);
    explicit any(cdr* reader);
    // Takes over type and value.
    any(TypeCode* type, void* value) : type_(type), value_(value) {}
    ~any();
    // Assignment and copying hand the pointers over: the source gives up ownership.
    any(any& other);
    any& operator=(any& other);

    void* value() const { return value_; }
    TypeCode* type() const { return type_; }
    void delete_data();

    // The value as a number or a text; 0 / null when the any holds none of that form.
    long long_value() const;
    double double_value() const;
    const char* string_value() const;
    bool has_integer() const;
    bool has_float() const;

    // The kind that decides how the value is held (aliases resolved).
    static TCKind value_kind(const TypeCode* t);

    void fill_any_info(TCKind kind, cdr* reader, tc_session* session = nullptr);

private:
    TypeCode* type_;
    void* value_;
};

#endif
