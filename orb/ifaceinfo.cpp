// The interface information of a remote object: read from the interface repository, then asked
// by method name for the method list, help texts, return types and argument type lists.
#include "ifaceinfo.h"

#include <cctype>
#include <cstring>
#include <exception>

#include "corba_object.h"
#include "corba_request.h"
#include "exception.h"
#include "held.h"
#include "ior.h"
#include "kv/data.h"
#include "kv/interp.h"
#include "msgids.h"

// Both tables are indexed directly by the mode numbers of the repository's descriptions, so the
// order of their entries matters.
const char* const ModeStr[2] = {"", "oneway"};
const char* const PModeStr[3] = {"in", "out", "inout"};

namespace {
// Owns a text that name() returned as a new char array, so it is freed with delete[] also when a
// later repository call throws. A null text is allowed, and the users of s test for it.
struct held_text {
    char* s;
    ~held_text() { delete[] s; }
};

// A reference without a host counts as nil just like a missing one, so a reply holding an empty
// reference is not followed.
bool is_nil(const ior* r) {
    return !r || !r->host();
}

// The interface-repository entry of an object: the "_interface" operation answers its
// InterfaceDef reference.
InterfaceDef* ask_interface(corba_object* obj) {
    // The cast only fits the literal to a char* parameter.
    std::unique_ptr<corba_request> req(obj->create_request(const_cast<char*>("_interface")));
    req->invoke();
    std::unique_ptr<ior> ref(req->object_reference());
    if (is_nil(ref.get())) kvorb_throw("Object not registered in the IR");
    auto* def = new InterfaceDef(ref.get());
    // The InterfaceDef has taken over the reference, so the local holder lets go of it. This comes
    // after the constructor, so that a throw in there still frees the reference. The caller owns
    // the returned def.
    ref.release();
    return def;
}

// A description without an operation list counts as 0, which lets the loops below index the list
// without a null test of their own; attr_count does the same for attributes.
int op_count(const FullInterfaceDescription* d) {
    return d->operations ? d->operations->number_of_elements() : 0;
}
int attr_count(const FullInterfaceDescription* d) {
    return d->attributes ? d->attributes->number_of_elements() : 0;
}
}  // namespace

bldrkvorbinfo::bldrkvorbinfo() = default;

bldrkvorbinfo::~bldrkvorbinfo() {
    // The repository handle is given back by the listing that took it; one left over (a
    // listing cut short) is freed with its last holder here.
    delete ir_;
}

// --- lookups ---

int bldrkvorbinfo::strcmpi(const char* a, const char* b) {
    if (!a || !b) return 0;
    for (;; a++, b++) {
        // tolower is defined only for unsigned char values and EOF, so a plain char above 127,
        // which may be negative, has to be cast first.
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return 0;
        if (!*a) return 1;
    }
}

// The first match wins, in the order the descriptions were added, so a direct base's operation is
// found before one of the same name in the derived interface. As a side effect current_ is left at
// the interface of the match, or at the last one searched when nothing matches.
OperationDescription* bldrkvorbinfo::find_method_desc(const char* name) {
    for (auto& d : interfaces_) {
        current_ = d.get();
        for (int i = 0; i < op_count(d.get()); i++) {
            OperationDescription* op = d->operations->element(i);
            if (strcmpi(op->name, name)) return op;
        }
    }
    return nullptr;
}

AttributeDescription* bldrkvorbinfo::find_attribute_desc(const char* name) {
    for (auto& d : interfaces_) {
        current_ = d.get();
        for (int i = 0; i < attr_count(d.get()); i++) {
            AttributeDescription* a = d->attributes->element(i);
            if (strcmpi(a->name, name)) return a;
        }
    }
    return nullptr;
}

// A read-only attribute (mode 1) gives "_get_" whatever argc is, since it has no setter. A
// writable one goes by argc: counter with 0 arguments becomes "_get_counter", with 1
// "_set_counter". The name is appended in the repository's spelling, not the caller's.
std::string bldrkvorbinfo::attr_name(const char* name, int argc) {
    AttributeDescription* a = find_attribute_desc(name);
    if (!a) return "";
    return std::string(a->mode == 1 || argc < 1 ? "_get_" : "_set_") + a->name;
}

// Operations are tried before attributes, so an operation hides an attribute of the same name. The
// same order holds in return_type and helpOnMethod.
std::string bldrkvorbinfo::corba_method_name(const char* name, int argc) {
    if (OperationDescription* op = find_method_desc(name)) return op->name;
    return attr_name(name, argc);
}

// flag matters for attributes only: 0 asks for the getter, whose result is the attribute's type,
// and any other value for the setter, which returns nothing and so gives tk_null. An unknown name
// also gives tk_null.
TCKind bldrkvorbinfo::return_type(const char* name, int flag) {
    if (OperationDescription* op = find_method_desc(name)) return op->result ? op->result->kind() : tk_null;
    if (AttributeDescription* a = find_attribute_desc(name))
        return flag == 0 && a->type ? a->type->kind() : tk_null;
    return tk_null;
}

// Counts places in the method list for the interface at current_, which the caller must have set:
// one for a read-only attribute, two for a writable one (getter and setter). A read-only balance
// and a writable owner make 3.
int bldrkvorbinfo::trueNumberOfAttrMethods() {
    if (!current_) return 0;
    int n = 0;
    for (int i = 0; i < attr_count(current_); i++) n += current_->attributes->element(i)->mode == 1 ? 1 : 2;
    return n;
}

int bldrkvorbinfo::number_of_methods(DataPtr) {
    int n = 0;
    for (auto& d : interfaces_) {
        // Must be set before the call below, which reads current_ and not d.
        current_ = d.get();
        n += op_count(d.get()) + trueNumberOfAttrMethods();
    }
    return n;
}

// Maps a running index to a name over all interfaces, in the same order and with the same places
// as number_of_methods; the two must change together. With two operations, a read-only balance and
// a writable owner, index 4 leaves j = 2 after the operations, then 1 after balance, which falls
// in owner's two places. Indexes 3 and 4 therefore both give "owner", and 5 gives null if no
// further interface follows.
const char* bldrkvorbinfo::method_name(int index, DataPtr) {
    if (index < 0) return nullptr;
    int base = 0;
    for (auto& d : interfaces_) {
        current_ = d.get();
        int ops = op_count(d.get());
        int places = ops + trueNumberOfAttrMethods();
        if (index < base + places) {
            int j = index - base;
            if (j < ops) return d->operations->element(j)->name;
            j -= ops;
            for (int i = 0; i < attr_count(d.get()); i++) {
                AttributeDescription* a = d->attributes->element(i);
                int takes = a->mode == 1 ? 1 : 2;
                if (j < takes) return a->name;
                j -= takes;
            }
            return nullptr;
        }
        base += places;
    }
    return nullptr;
}

// Asks with flag 0, so an attribute is judged by its getter, and both places of a writable
// attribute get the same answer. An unknown name arrives as tk_null and gives 0.
int bldrkvorbinfo::method_has_return(const char* name, DataPtr) {
    TCKind k = return_type(name, 0);
    return k != tk_null && k != tk_void ? 1 : 0;
}

int bldrkvorbinfo::methodExists(const char* name, DataPtr) {
    return find_method_desc(name) || find_attribute_desc(name) ? 1 : 0;
}

// --- help texts ---

namespace {
// The name a help text shows for a type: a struct's or an alias's own name, else the kind.
std::string help_type_name(const TypeCode* t) {
    if (!t) return tc_kind_name(tk_null);
    // Only these two kinds show their own name; an enum or a union appears as its kind. A struct
    // or alias without a name falls back to the kind too.
    if (t->kind() == tk_struct || t->kind() == tk_alias) {
        const char* n = t->string_param(0);
        if (n) return n;
    }
    return tc_kind_name(t->kind());
}
}  // namespace

// Builds for example "oneway tk_void notify( in tk_string msg )". The blanks inside the
// parentheses are written regardless of the parameters, so an operation without any reads "ping(
// )" with two blanks.
std::string bldrkvorbinfo::create_operation_help(const OperationDescription* op) {
    std::string s;
    if (op->mode == 1) {
        s += ModeStr[1];
        s += " ";
    }
    s += help_type_name(op->result);
    s += " ";
    s += op->name ? op->name : "";
    s += "( ";
    for (int i = 0; op->parameters && i < op->parameters->number_of_elements(); i++) {
        const ParameterDescription* p = op->parameters->element(i);
        if (i) s += ", ";
        // The range test keeps a mode outside the table from indexing past PModeStr; such a
        // parameter is shown as "in".
        s += p->mode <= 2 ? PModeStr[p->mode] : "in";
        s += " ";
        s += help_type_name(p->type);
        s += " ";
        s += p->name ? p->name : "";
    }
    s += " )";
    return s;
}

// The getter comes first; for a writable attribute the setter follows after a slash, as in
// "tk_string owner( ) / tk_null owner(tk_string)". The type is always shown by its kind, unlike in
// operation help, where an alias shows its name.
std::string bldrkvorbinfo::create_attribute_help(const AttributeDescription* a) {
    const char* type = tc_kind_name(a->type ? a->type->kind() : tk_null);
    const char* name = a->name ? a->name : "";
    std::string s = std::string(type) + " " + name + "( )";
    if (a->mode != 1) s += std::string(" / ") + "tk_null" + " " + name + "(" + type + ")";
    return s;
}

DataPtr bldrkvorbinfo::helpOnMethod(const char* name, DataPtr) {
    std::string text;
    if (OperationDescription* op = find_method_desc(name))
        text = create_operation_help(op);
    else if (AttributeDescription* a = find_attribute_desc(name))
        text = create_attribute_help(a);
    else
        return nullptr;
    return KvMakeStrData(-1, text.c_str());
}

// --- gathering from the repository ---

void bldrkvorbinfo::add_interface_desc(FullInterfaceDescription* desc) {
    if (desc) interfaces_.emplace_back(desc);
}

// The record keeps the description alive, and the entry only points into it. The pointers stay
// valid when the vectors grow, because the records are held by unique_ptr and do not move.
// add_typedef works the same way.
void bldrkvorbinfo::add_constant(ConstantDescription* desc) {
    if (!desc) return;
    constant_records_.emplace_back(desc);
    constants_.push_back({desc->name, desc->type, &desc->value});
}

void bldrkvorbinfo::add_typedef(TypeDescription* desc) {
    if (!desc) return;
    typedef_records_.emplace_back(desc);
    typedefs_.push_back({desc->name, desc->type});
}

// Results go to target, never to this object, so one object can drive the walk and fill another.
void bldrkvorbinfo::gather(Container* container, DefinitionKind kind, bldrkvorbinfo* target) {
    std::unique_ptr<ContainedSeq> seq(container->contents(kind, 1));
    for (int i = 0; i < seq->number_of_elements(); i++) {
        // take_object moves the object out of the sequence, and the definition wrapper built on it
        // takes it from there.
        corba_object* o = seq->element(i)->take_object();
        if (kind == dk_Constant) {
            ConstantDef def(o);
            def.describe();
            target->add_constant(def.release_description());
        } else {
            // Aliases and structs both take this branch, as each is described by a name and a
            // type.
            TypeDef def(o);
            def.describe();
            target->add_typedef(def.release_description());
        }
    }
}

void bldrkvorbinfo::get_constant_info(Container* c, bldrkvorbinfo* target) {
    gather(c, dk_Constant, target);
}
void bldrkvorbinfo::get_alias_info(Container* c, bldrkvorbinfo* target) {
    gather(c, dk_Alias, target);
}
void bldrkvorbinfo::get_struct_info(Container* c, bldrkvorbinfo* target) {
    gather(c, dk_Struct, target);
}

// Returns the info object registered under prefix plus name, building and registering it first if
// there is none. With info null it creates one; otherwise it fills the caller's, but only when the
// name is still free.
bldrkvorbinfo* bldrkvorbinfo::update_interface_list(InterfaceDef* def, bldrkvorbinfo* info,
                                                    const char* prefix) {
    std::unique_ptr<InterfaceDef> parent;
    {
        std::unique_ptr<ior> in(def->defined_in());
        if (!is_nil(in.get())) {
            parent = std::make_unique<InterfaceDef>(in.get());
            in.release();
        }
    }
    held_text name{def->name()};
    std::string key = std::string(prefix ? prefix : "") + (name.s ? name.s : "");

    // This test comes before any description is fetched: a second listing reuses the registered
    // object, and a caller's info is left untouched.
    if (auto* registered = dynamic_cast<bldrkvorbinfo*>(bldrExtInfoFromList(key.c_str()))) return registered;

    // An info object made here is freed again if the repository fails half-way.
    std::unique_ptr<bldrkvorbinfo> made;
    if (!info) {
        made = std::make_unique<bldrkvorbinfo>();
        info = made.get();
    }
    info->object_name(key.c_str());

    std::unique_ptr<FullInterfaceDescription> desc(def->describe_interface());
    {
        std::unique_ptr<Repository> repo(def->containing_repository());
        // Direct bases are added before the interface's own description, so their methods are
        // numbered and found first.
        for (int i = 0; desc->base_interfaces && i < desc->base_interfaces->number_of_elements(); i++) {
            std::unique_ptr<Contained> c(repo->lookup_id(desc->base_interfaces->element(i)->id));
            InterfaceDef base(c->take_object());
            info->add_interface_desc(base.describe_interface());
        }
    }
    info->add_interface_desc(desc.release());

    // Definitions of the enclosing scope come before the interface's own; constants, aliases and
    // structs are appended in that order within each scope.
    if (parent) {
        get_constant_info(parent.get(), info);
        get_alias_info(parent.get(), info);
        get_struct_info(parent.get(), info);
    }
    get_constant_info(def, info);
    get_alias_info(def, info);
    get_struct_info(def, info);

    bldrAddExtInfoToList(info);
    // From here on the list keeps the object. Releasing it before registration would leak it if
    // registering threw.
    made.release();
    return info;
}

DataPtr bldrkvorbinfo::update_module_info(InterfaceDef* module, bldrkvorbinfo* collector) {
    get_constant_info(module, collector);
    get_alias_info(module, collector);
    get_struct_info(module, collector);
    held_text mname{module->name()};
    // The same prefix goes into the listed line and the registration key, so "Bank:" with Account
    // is listed as "Bank:Account" and can be looked up under exactly that text.
    std::string prefix = std::string(mname.s ? mname.s : "") + ":";

    held_data lines{KvMakeArray(0)};
    long n = 0;
    std::unique_ptr<ContainedSeq> seq(module->contents(dk_Interface, 1));
    for (int i = 0; i < seq->number_of_elements(); i++) {
        InterfaceDef def(seq->element(i)->take_object());
        held_text iname{def.name()};
        lines.v = KvAddStrToArray(lines.v, n++, (prefix + (iname.s ? iname.s : "")).c_str());
        update_interface_list(&def, nullptr, prefix.c_str());
    }
    return lines.take();
}

// Builds the handle on first use and counts users. ref is read only when no handle is held. Each
// successful call needs one irHandleRelease; a call that throws has counted nothing.
Container* bldrkvorbinfo::irHandle(const char* ref) {
    if (!ir_) {
        auto r = std::make_unique<ior>(ref, IOR_STRING);
        ir_ = new Container(r.get());
        r.release();
        ir_uses_ = 0;
    }
    ir_uses_++;
    return ir_;
}

void bldrkvorbinfo::irHandleRelease() {
    if (!ir_) return;
    // At zero the pointer is cleared as well, so the next irHandle builds a new handle from its
    // own reference.
    if (--ir_uses_ == 0) {
        delete ir_;
        ir_ = nullptr;
    }
}

DataPtr bldrkvorbinfo::query_repository(DataPtr ref, DataPtr, DataPtr) {
    const char* text = ref ? KvStrPtrFromDataPtr(ref) : nullptr;
    if (!text || !*text) OrnStrAbort(KVORB_ABORT_CODE, "No interface repository reference.", "");

    // Tells the handlers below whether irHandle came through. If it threw, there is no use to give
    // back, and releasing anyway could take away the count of another user.
    bool handle_taken = false;
    try {
        held_data lines{KvMakeArray(0)};
        long n = 0;
        Container* handle = irHandle(text);
        handle_taken = true;
        // Module constants and typedefs are gathered here as the listing walks; each
        // top-level interface gets an info object of its own, registered under its name.
        bldrkvorbinfo collector;

        // Modules are walked before top-level interfaces, which fixes the order of the returned
        // lines.
        std::unique_ptr<ContainedSeq> modules(handle->contents(dk_Module, 1));
        for (int i = 0; i < modules->number_of_elements(); i++) {
            InterfaceDef module(modules->element(i)->take_object());
            // The module's lines are copied into the outer array, and sub is freed at the end of
            // each round.
            held_data sub{update_module_info(&module, &collector)};
            for (long j = 0; j < KvArraySize(sub.v); j++) {
                const char* line = KvStrPtrFromArray(sub.v, j);
                lines.v = KvAddStrToArray(lines.v, n++, line ? line : "");
            }
        }
        std::unique_ptr<ContainedSeq> tops(handle->contents(dk_Interface, 1));
        for (int i = 0; i < tops->number_of_elements(); i++) {
            InterfaceDef def(tops->element(i)->take_object());
            held_text name{def.name()};
            lines.v = KvAddStrToArray(lines.v, n++, name.s ? name.s : "");
            // Without a prefix the key is the bare name, the same text as the line just listed.
            update_interface_list(&def, nullptr, nullptr);
        }
        irHandleRelease();
        return lines.take();
    } catch (const kvorb_exception& e) {
        if (handle_taken) irHandleRelease();
        OrnStrAbort(KVORB_ABORT_CODE, e.text(), "");
    } catch (const std::exception& e) {
        if (handle_taken) irHandleRelease();
        OrnStrAbort(KVORB_ABORT_CODE, e.what(), "");
    }
}

// Finds the object's interface and fills this info object with it, unless that name is already
// registered; then this object stays empty. The result is a two-element array, the interface name
// and an empty string.
DataPtr bldrkvorbinfo::interfaceNameFromObject(void* obj, int*) {
    auto* o = static_cast<corba_object*>(obj);
    if (!o) OrnStrAbort(KVORB_ABORT_CODE, "Object not registered in the IR", "Unknown CORBA Exception");
    std::unique_ptr<InterfaceDef> def;
    try {
        // Only this first step, asking the object for its interface, reports failures other than a
        // kvorb_exception as an unregistered object. Later failures carry their own text.
        def.reset(ask_interface(o));
    } catch (const kvorb_exception& e) {
        OrnStrAbort(KVORB_ABORT_CODE, e.text(), "");
    } catch (const std::exception&) {
        OrnStrAbort(KVORB_ABORT_CODE, "Object not registered in the IR", "Unknown CORBA Exception");
    }
    // The repository calls behind the interface must not leave the library as exceptions.
    try {
        held_text name{def->name()};
        update_interface_list(def.get(), this, nullptr);
        DataPtr names = KvMakeArray(0);
        names = KvAddStrToArray(names, 0, name.s ? name.s : "");
        return KvAddStrToArray(names, 1, "");
    } catch (const kvorb_exception& e) {
        OrnStrAbort(KVORB_ABORT_CODE, e.text(), "");
    } catch (const std::exception& e) {
        OrnStrAbort(KVORB_ABORT_CODE, e.what(), "");
    }
}
