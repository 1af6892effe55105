// The interface repository's proxies, one synchronous call per operation, and the description
// records read from their replies.
#include "irproxy.h"

#include <memory>
#include <ostream>

#include "corba_object.h"
#include "corba_request.h"
#include "exception.h"
#include "held.h"
#include "ior.h"
#include "kv/data.h"

namespace {
// The smallest wire sizes of the elements, to check counts against what is left to read.
constexpr int kMinString = 5;
// The terms follow the fields that ParameterDescriptionSeq reads for one element: name, TypeCode,
// reference, mode. They add up to 21 octets with alignment padding left out, so the bound stays
// below any real element.
constexpr int kMinParameter = 5 + 4 + 8 + 4;
// Four strings, one for each field of ir_named::read_names(): 20 octets.
constexpr int kMinNamed = 4 * kMinString;
constexpr int kMinReference = 8;

// One synchronous call: the request lives until the reply has been read.
template <class Read>
auto call(corba_object* obj, const char* op, Read read, DataPtr a1 = nullptr, TCKind k1 = tk_null,
          DataPtr a2 = nullptr, TCKind k2 = tk_null) {
    // A proxy that gave its object away through take_object() has a null obj_, so its later
    // operations end here.
    if (!obj) kvorb_throw("Socket Error: Unable to create socket");
    std::unique_ptr<corba_request> req(obj->create_request(const_cast<char*>(op)));
    // A null DataPtr means the operation has no such argument. The order of the add_arg calls is
    // the order of the operation's parameters.
    if (a1) req->add_arg(a1, k1);
    if (a2) req->add_arg(a2, k2);
    req->invoke();
    cdr* r = req->reader();
    if (!r) kvorb_throw("Communication Error: in read");
    // The result is built before req is destroyed, so read must take what it needs out of the
    // reply and not return anything that still depends on r.
    return read(r);
}

char* read_text(cdr* c) {
    return c->read_string();
}

// An object reference that may be nil (a type id and no profiles): repositories answer nil
// for a parameter of a basic type and for an id they do not know.
ior* read_reference_or_nil(cdr* c) {
    // Telling nil from a real reference means reading past the type id to the profile count. For a
    // real one the position goes back, because the ior constructor starts at the type id again.
    // For nil it stays behind the count, ready for the next field.
    int at = c->index();
    delete[] c->read_string();
    CORBA_ULong profiles = c->read_ulong();
    if (profiles == 0) return nullptr;
    c->set_index(at);
    return new ior(c, IOR_BINARY);
}
}  // namespace

// --- records ---

ContainedDescription::~ContainedDescription() {
    delete value;
}

// The order is the wire order. Each string goes straight into its member, so if a later read
// throws, the destructor frees those already read.
void ir_named::read_names(cdr* c) {
    name = c->read_string();
    id = c->read_string();
    defined_in = c->read_string();
    version = c->read_string();
}

// This destructor is not virtual, so a record has to be deleted through its own type, as
// ir_sequence<T> does with its cast.
ir_named::~ir_named() {
    delete[] name;
    delete[] id;
    delete[] defined_in;
    delete[] version;
}

ParameterDescription::~ParameterDescription() {
    delete[] name;
    delete type;
    delete type_def;
}

ExceptionDescription::~ExceptionDescription() {
    delete type;
}
AttributeDescription::~AttributeDescription() {
    delete type;
}
ConstantDescription::~ConstantDescription() {
    delete type;
}
TypeDescription::~TypeDescription() {
    delete type;
}

OperationDescription::~OperationDescription() {
    delete result;
    delete parameters;
    delete exceptions;
}

FullInterfaceDescription::~FullInterfaceDescription() {
    delete operations;
    delete attributes;
    delete base_interfaces;
}

// Each record stays in a unique_ptr until it is complete. If a read throws midway, that pointer
// frees the unfinished record and the base class destructors free the elements already in the
// list.
ParameterDescriptionSeq::ParameterDescriptionSeq(cdr* c) {
    length = c->read_seq_length(kMinParameter);
    for (CORBA_ULong i = 0; i < length; i++) {
        auto p = std::make_unique<ParameterDescription>();
        p->name = c->read_string();
        p->type = new TypeCode(c);
        p->type_def = read_reference_or_nil(c);
        p->mode = c->read_enum();
        elements->add(p.release());
    }
}

ExceptionDescriptionSeq::ExceptionDescriptionSeq(cdr* c) {
    // The 4 is for the TypeCode behind the names: 24 octets for each exception.
    length = c->read_seq_length(kMinNamed + 4);
    for (CORBA_ULong i = 0; i < length; i++) {
        auto e = std::make_unique<ExceptionDescription>();
        e->read_names(c);
        e->type = new TypeCode(c);
        elements->add(e.release());
    }
}

AttributeDescriptionSeq::AttributeDescriptionSeq(cdr* c) {
    // The 8 covers the TypeCode and the mode: 28 octets for each attribute.
    length = c->read_seq_length(kMinNamed + 8);
    for (CORBA_ULong i = 0; i < length; i++) {
        auto a = std::make_unique<AttributeDescription>();
        a->read_names(c);
        a->type = new TypeCode(c);
        a->mode = c->read_enum();
        elements->add(a.release());
    }
}

RepositoryIdSeq::RepositoryIdSeq(cdr* c) {
    length = c->read_seq_length(kMinString);
    for (CORBA_ULong i = 0; i < length; i++) {
        auto r = std::make_unique<RepositoryId>();
        r->id = c->read_string();
        elements->add(r.release());
    }
}

OperationDescription* read_operation_description(cdr* c) {
    auto d = std::make_unique<OperationDescription>();
    d->read_names(c);
    d->result = new TypeCode(c);
    d->mode = c->read_enum();
    // Only the number of context strings is kept. The strings themselves still have to be read,
    // since the parameters start behind them.
    CORBA_ULong n = c->read_seq_length(kMinString);
    d->contexts = static_cast<CORBA_Long>(n);
    for (CORBA_ULong i = 0; i < n; i++) delete[] c->read_string();
    d->parameters = new ParameterDescriptionSeq(c);
    d->exceptions = new ExceptionDescriptionSeq(c);
    return d.release();
}

OperationDescriptionSeq::OperationDescriptionSeq(cdr* c) {
    // Behind the names come at least five 4-octet items: result TypeCode, mode, and the counts of
    // contexts, parameters and exceptions. That makes 20 + 20 = 40 octets.
    length = c->read_seq_length(kMinNamed + 20);
    for (CORBA_ULong i = 0; i < length; i++) elements->add(read_operation_description(c));
}

ContainedSeq::ContainedSeq(cdr* c) {
    length = c->read_seq_length(kMinReference);
    for (CORBA_ULong i = 0; i < length; i++) {
        auto r = std::make_unique<ior>(c, IOR_BINARY);
        auto p = std::make_unique<Contained>(r.get());
        // The reference is let go only once the proxy exists; until then r is its owner.
        r.release();
        elements->add(p.release());
    }
}

// The coder is left in front of the interface's TypeCode, so this decoder suits only a record that
// ends the reply.
FullInterfaceDescription* read_full_interface_description(cdr* c) {
    auto d = std::make_unique<FullInterfaceDescription>();
    d->read_names(c);
    d->operations = new OperationDescriptionSeq(c);
    d->attributes = new AttributeDescriptionSeq(c);
    d->base_interfaces = new RepositoryIdSeq(c);
    // The interface's own TypeCode follows; nothing here needs it.
    return d.release();
}

// --- proxies ---

Contained::Contained(ior* ref) : obj_(new corba_object(ref)) {}
Contained::Contained(corba_object* obj) : obj_(obj) {}

// After take_object() obj_ is null and deleting it does nothing.
Contained::~Contained() {
    delete desc_;
    delete obj_;
}

corba_object* Contained::take_object() {
    corba_object* o = obj_;
    obj_ = nullptr;
    return o;
}

char* Contained::name() {
    return call(obj_, "_get_name", read_text);
}
char* Contained::id() {
    return call(obj_, "_get_id", read_text);
}
char* Contained::version() {
    return call(obj_, "_get_version", read_text);
}

// Gives null for a nil reference; otherwise the caller owns the ior.
ior* Contained::defined_in() {
    return call(obj_, "_get_defined_in", read_reference_or_nil);
}

// Unlike defined_in(), a nil answer is an error here, so the caller gets a usable pointer or an
// exception.
Repository* Contained::containing_repository() {
    ior* ref = call(obj_, "_get_containing_repository", read_reference_or_nil);
    if (!ref) kvorb_throw("Invalid or nil object referece encountered.");
    std::unique_ptr<ior> hold(ref);
    auto* repo = new Repository(ref);
    hold.release();
    return repo;
}

int Contained::contained_description(cdr* c) {
    auto d = std::make_unique<ContainedDescription>();
    d->kind = c->read_enum();
    // The destructor deletes value, so it must be null in case the any constructor throws.
    d->value = nullptr;
    d->value = new any(c);
    // The old record is dropped only after the new one has been read completely.
    delete desc_;
    desc_ = d.release();
    return 1;
}

// Deleting the returned sequence deletes its proxies too. To keep an element's remote object, call
// take_object() on it first.
ContainedSeq* Container::contents(DefinitionKind limit_type, CORBA_BOOL exclude_inherited) {
    held_data kind{KvMakeIntData(limit_type)};
    // The macro language's truth value, which the request writes as the boolean octet.
    held_data excl{KvMakeIntData(exclude_inherited ? -1 : 0)};
    return call(
        obj_, "contents", [](cdr* r) { return new ContainedSeq(r); }, kind.v, tk_long, excl.v, tk_boolean);
}

FullInterfaceDescription* InterfaceDef::describe_interface() {
    return call(obj_, "describe_interface", read_full_interface_description);
}

Contained* Repository::lookup_id(const char* id) {
    // A null id is sent as an empty string.
    held_data text{KvMakeStrData(-1, id ? id : "")};
    ior* ref = call(
        obj_, "lookup_id", [](cdr* r) { return new ior(r, IOR_BINARY); }, text.v, tk_string);
    // No nil check is made, so the result is a proxy even for an unknown id and comparing it with
    // null tells nothing.
    std::unique_ptr<ior> hold(ref);
    auto* c = new Contained(ref);
    hold.release();
    return c;
}

TypeCode* OperationDef::result() {
    return call(obj_, "_get_result", [](cdr* r) { return new TypeCode(r); });
}

CORBA_Long OperationDef::mode() {
    return call(obj_, "_get_mode", [](cdr* r) { return static_cast<CORBA_Long>(r->read_enum()); });
}

ConstantDef::~ConstantDef() {
    delete cdesc_;
}

// The returned record still belongs to the proxy: the next describe() or the destructor frees it,
// unless release_description() has handed it over.
ConstantDescription* ConstantDef::describe() {
    ConstantDescription* d = call(obj_, "describe", [this](cdr* r) {
        // This has to run first, as the names are read from where it leaves the coder. It replaces
        // desc_ at once, even if a later read fails.
        contained_description(r);
        auto cd = std::make_unique<ConstantDescription>();
        cd->read_names(r);
        cd->type = new TypeCode(r);
        any v(r);
        cd->value = v;
        return cd.release();
    });
    // Reached only when the call succeeded, so a failed one keeps the previous record.
    delete cdesc_;
    cdesc_ = d;
    return d;
}

ExceptionDef::~ExceptionDef() {
    delete xdesc_;
}

// Works like ConstantDef::describe(), but there is no way to take the record over: copy what must
// outlive the proxy or the next call.
ExceptionDescription* ExceptionDef::describe() {
    ExceptionDescription* d = call(obj_, "describe", [this](cdr* r) {
        contained_description(r);
        auto xd = std::make_unique<ExceptionDescription>();
        xd->read_names(r);
        xd->type = new TypeCode(r);
        return xd.release();
    });
    delete xdesc_;
    xdesc_ = d;
    return d;
}

TypeDef::~TypeDef() {
    delete tdesc_;
}

// StructDef inherits this, so a struct's record has the same fields and the same ownership, with
// release_description() to keep it.
TypeDescription* TypeDef::describe() {
    TypeDescription* d = call(obj_, "describe", [this](cdr* r) {
        contained_description(r);
        auto td = std::make_unique<TypeDescription>();
        td->read_names(r);
        td->type = new TypeCode(r);
        return td.release();
    });
    delete tdesc_;
    tdesc_ = d;
    return d;
}

// --- output ---

std::ostream& operator<<(std::ostream& os, const OperationDescription* d) {
    // A null record prints an empty name and mode 0. The name is tested as well, because a null
    // char* must not be streamed.
    os << "Operation Name: " << (d && d->name ? d->name : "") << "\n";
    os << "Mode: " << (d ? d->mode : 0) << "\n";
    return os;
}

std::ostream& operator<<(std::ostream& os, const OperationDescriptionSeq& s) {
    for (int i = 0; i < s.number_of_elements(); i++) {
        os << "Operation " << i << "\n";
        // element(i) is a pointer; the overload above makes it print the record and not an
        // address.
        os << s.element(i);
        os << "*****************************\n";
    }
    return os;
}

std::ostream& operator<<(std::ostream& os, const FullInterfaceDescription* d) {
    if (!d) return os;
    // A missing string still gives its empty line, so the four lines keep their places. Attributes
    // and base interfaces are not printed.
    for (const char* s : {d->name, d->id, d->defined_in, d->version}) os << (s ? s : "") << "\n";
    if (d->operations) os << *d->operations;
    os << "\n";
    return os;
}
