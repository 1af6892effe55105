// Client-side proxies for the objects of a CORBA 2.0 interface repository, and the
// description records read from their replies.
//
// Every proxy owns one remote object (a corba_object on the entry's reference) and makes one
// synchronous call per operation. Results are owned by the caller, except the records that
// describe() keeps in the proxy.
#ifndef ORB_IRPROXY_H
#define ORB_IRPROXY_H

#include <iosfwd>

#include "cdr.h"
#include "list.h"
#include "typecode.h"

class corba_object;
class ior;

// The CORBA 2.0 enumeration; the bridge asks for constants, interfaces, modules, aliases
// and structs.
enum DefinitionKind {
    dk_none = 0,
    dk_all = 1,
    dk_Attribute = 2,
    dk_Constant = 3,
    dk_Exception = 4,
    dk_Interface = 5,
    dk_Module = 6,
    dk_Operation = 7,
    dk_Typedef = 8,
    dk_Alias = 9,
    dk_Struct = 10,
    dk_Union = 11,
    dk_Enum = 12,
};

struct ContainedDescription {
    CORBA_ULong kind;
    any* value;
    ~ContainedDescription();
};

// Strings are new[] arrays (as cdr::read_string gives them), TypeCodes are owned.
struct ir_named {
    char* name = nullptr;
    char* id = nullptr;
    char* defined_in = nullptr;
    char* version = nullptr;
    void read_names(cdr* c);
    ~ir_named();
};

struct ParameterDescription {
    char* name = nullptr;
    TypeCode* type = nullptr;
    ior* type_def = nullptr;
    CORBA_ULong mode = 0;  // 0 in, 1 out, 2 inout
    ~ParameterDescription();
};

struct ExceptionDescription : ir_named {
    TypeCode* type = nullptr;
    ~ExceptionDescription();
};

struct AttributeDescription : ir_named {
    TypeCode* type = nullptr;
    CORBA_ULong mode = 0;  // 0 normal, 1 readonly
    ~AttributeDescription();
};

struct ConstantDescription : ir_named {
    TypeCode* type = nullptr;
    any value;
    ~ConstantDescription();
};

struct TypeDescription : ir_named {
    TypeCode* type = nullptr;
    ~TypeDescription();
};

struct RepositoryId {
    char* id = nullptr;
    ~RepositoryId() { delete[] id; }
};

// The shape every description sequence shares: the elements in a list and the length read.
class ir_sequence_base {
public:
    ir_sequence_base() : elements(new list()), length(0) {}
    virtual ~ir_sequence_base() { delete elements; }
    ir_sequence_base(const ir_sequence_base&) = delete;
    ir_sequence_base& operator=(const ir_sequence_base&) = delete;
    int number_of_elements() const { return elements->number_of_elements(); }

    list* elements;
    CORBA_ULong length;
};

template <class T>
class ir_sequence : public virtual ir_sequence_base {
public:
    ~ir_sequence() override {
        for (int i = 0; i < elements->number_of_elements(); i++) delete static_cast<T*>(elements->element(i));
    }
    T* element(int i) const { return static_cast<T*>(elements->element(i)); }
};

struct OperationDescription;
class Contained;

class ParameterDescriptionSeq : public ir_sequence<ParameterDescription> {
public:
    explicit ParameterDescriptionSeq(cdr* c);
};
class ExceptionDescriptionSeq : public ir_sequence<ExceptionDescription> {
public:
    explicit ExceptionDescriptionSeq(cdr* c);
};
class AttributeDescriptionSeq : public ir_sequence<AttributeDescription> {
public:
    explicit AttributeDescriptionSeq(cdr* c);
};
class RepositoryIdSeq : public ir_sequence<RepositoryId> {
public:
    explicit RepositoryIdSeq(cdr* c);
};
class OperationDescriptionSeq : public ir_sequence<OperationDescription> {
public:
    explicit OperationDescriptionSeq(cdr* c);
};
class ContainedSeq : public ir_sequence<Contained> {
public:
    explicit ContainedSeq(cdr* c);
};

struct OperationDescription : ir_named {
    TypeCode* result = nullptr;
    CORBA_ULong mode = 0;  // 0 normal, 1 oneway
    CORBA_Long contexts = 0;
    ParameterDescriptionSeq* parameters = nullptr;
    ExceptionDescriptionSeq* exceptions = nullptr;
    ~OperationDescription();
};

struct FullInterfaceDescription : ir_named {
    OperationDescriptionSeq* operations = nullptr;
    AttributeDescriptionSeq* attributes = nullptr;
    RepositoryIdSeq* base_interfaces = nullptr;
    ~FullInterfaceDescription();
};

// Decoders of single records at the coder's position (the sequences use them).
OperationDescription* read_operation_description(cdr* c);
FullInterfaceDescription* read_full_interface_description(cdr* c);

class Repository;

// The proxies. Each owns its remote object; a proxy made from a sequence element takes
// the element's object over.
class Contained {
public:
    explicit Contained(ior* ref);
    explicit Contained(corba_object* obj);
    virtual ~Contained();
    Contained(const Contained&) = delete;
    Contained& operator=(const Contained&) = delete;

    corba_object* object() const { return obj_; }
    // Hands the remote object over to a new proxy; this one is left without.
    corba_object* take_object();

    char* name();
    char* id();
    char* version();
    ior* defined_in();
    Repository* containing_repository();
    int contained_description(cdr* c);

protected:
    corba_object* obj_;
    ContainedDescription* desc_ = nullptr;
};

class Container : public Contained {
public:
    using Contained::Contained;
    ContainedSeq* contents(DefinitionKind limit_type, CORBA_BOOL exclude_inherited);
};

class InterfaceDef : public Container {
public:
    using Container::Container;
    FullInterfaceDescription* describe_interface();
};

class Repository : public Container {
public:
    using Container::Container;
    // A new proxy on the reference the repository answers (a nil reference included).
    Contained* lookup_id(const char* id);
};

class OperationDef : public Contained {
public:
    using Contained::Contained;
    TypeCode* result();
    CORBA_Long mode();
};

class ConstantDef : public Contained {
public:
    using Contained::Contained;
    ~ConstantDef() override;
    ConstantDescription* describe();
    // Hands the kept record over to the caller.
    ConstantDescription* release_description() {
        ConstantDescription* d = cdesc_;
        cdesc_ = nullptr;
        return d;
    }

private:
    ConstantDescription* cdesc_ = nullptr;
};

class ExceptionDef : public Contained {
public:
    using Contained::Contained;
    ~ExceptionDef() override;
    ExceptionDescription* describe();

private:
    ExceptionDescription* xdesc_ = nullptr;
};

class TypeDef : public Contained {
public:
    using Contained::Contained;
    ~TypeDef() override;
    TypeDescription* describe();
    TypeDescription* release_description() {
        TypeDescription* d = tdesc_;
        tdesc_ = nullptr;
        return d;
    }

private:
    TypeDescription* tdesc_ = nullptr;
};

class StructDef : public TypeDef {
public:
    using TypeDef::TypeDef;
};

std::ostream& operator<<(std::ostream& os, const FullInterfaceDescription* d);
std::ostream& operator<<(std::ostream& os, const OperationDescriptionSeq& s);
std::ostream& operator<<(std::ostream& os, const OperationDescription* d);

#endif
