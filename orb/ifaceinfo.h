// The interface information of a remote object, read from the server's interface
// repository: the operations and attributes of its interface and of the interface's direct
// bases, the constants and typedefs around them, the builder's method list and help texts,
// and the type lists with which arguments are marshalled and replies converted.
#ifndef ORB_IFACEINFO_H
#define ORB_IFACEINFO_H

#include <memory>
#include <string>
#include <vector>

#include "bridgebase.h"
#include "irproxy.h"

class bldrkvorbinfo : public bldrcorbainfo {
public:
    struct constant_entry {
        const char* name;
        TypeCode* type;
        any* value;
    };
    struct typedef_entry {
        const char* name;
        TypeCode* type;
    };

    bldrkvorbinfo();
    ~bldrkvorbinfo() override;

    // The builder's view (bldrextinfobase).
    int number_of_methods(DataPtr data) override;
    const char* method_name(int index, DataPtr data) override;
    DataPtr helpOnMethod(const char* name, DataPtr data) override;
    DataPtr additionalInfo(DataPtr data) override;
    int method_has_return(const char* name, DataPtr data) override;
    DataPtr structsAsFormats(DataPtr v, DataPtr data) override;
    int methodExists(const char* name, DataPtr data) override;
    DataPtr interfaceNameFromObject(void* obj, int* status) override;
    using bldrcorbainfo::object_name;

    // Lookups by method name, ignoring letter case.
    static int strcmpi(const char* a, const char* b);
    OperationDescription* find_method_desc(const char* name);
    AttributeDescription* find_attribute_desc(const char* name);
    // The operation name for the wire: the repository's spelling of an operation, or
    // "_get_%s" / "_set_%s" of an attribute; empty when the name is neither.
    std::string corba_method_name(const char* name, int argc);
    std::string attr_name(const char* name, int argc);
    TCKind return_type(const char* name, int flag);
    int trueNumberOfAttrMethods();

    // Type lists (one per info object, rebuilt for each call) and their cursor.
    void arg_types_list(const char* name, int argc);
    void ret_type_list(const char* name, int argc);
    int out_param_list(const char* name);
    void dispatch_arg_list_creation(TypeCode* t);
    int next_arg_type();
    int next_ret_type() { return next_arg_type(); }
    int peek_next_ret_type();
    void rewind(int n);
    int arg_type1(int i) const;
    int ret_type1(int i) const { return arg_type1(i); }
    void add_argType(int entry) { types_.push_back(entry); }
    int argListSize() const { return static_cast<int>(types_.size()); }
    void reset_argList() {
        types_.clear();
        union_labels_.clear();
        cursor_ = 0;
    }
    int cursor() const { return cursor_; }
    // Moves the cursor behind one whole encoding (used where the reply holds no value).
    void skip_encoding();
    // The member (counted from 1) that discriminator value d selects in the union whose
    // entry 16 stands at list index at: the member with that label, else the default
    // member, else 0 (no member). Lists built by hand, without labels, select member d.
    int union_member(int at, long d) const;

    // The repository.
    Container* irHandle(const char* ref);
    void irHandleRelease();
    DataPtr query_repository(DataPtr ref, DataPtr second, DataPtr third);
    DataPtr update_module_info(InterfaceDef* module, bldrkvorbinfo* collector);
    bldrkvorbinfo* update_interface_list(InterfaceDef* def, bldrkvorbinfo* info, const char* prefix);
    void get_constant_info(Container* container, bldrkvorbinfo* target);
    void get_alias_info(Container* container, bldrkvorbinfo* target);
    void get_struct_info(Container* container, bldrkvorbinfo* target);
    void add_interface_desc(FullInterfaceDescription* desc);
    void add_constant(ConstantDescription* desc);
    void add_typedef(TypeDescription* desc);

    std::string create_operation_help(const OperationDescription* op);
    std::string create_attribute_help(const AttributeDescription* attr);

    // Formats of typedefs and constants (the builder shows them as macro text).
    DataPtr constant_info();
    DataPtr kv_exception_info();
    DataPtr structs_to_formats();
    DataPtr typecode_to_orndata(TypeCode* t, int flag);
    DataPtr unravel_typecode_ptr(TypeCode* t);

    int interface_count() const { return static_cast<int>(interfaces_.size()); }
    FullInterfaceDescription* interface(int i) const { return interfaces_[static_cast<size_t>(i)].get(); }
    const std::vector<constant_entry>& constants() const { return constants_; }
    const std::vector<typedef_entry>& typedefs() const { return typedefs_; }
    FullInterfaceDescription* current_interface() const { return current_; }

private:
    void encode_type(TypeCode* t, int depth);
    void skip_entries(int depth);
    void gather(Container* container, DefinitionKind kind, bldrkvorbinfo* target);

    Container* ir_ = nullptr;
    int ir_uses_ = -1;
    std::vector<std::unique_ptr<FullInterfaceDescription>> interfaces_;
    std::vector<std::unique_ptr<ConstantDescription>> constant_records_;
    std::vector<std::unique_ptr<TypeDescription>> typedef_records_;
    std::vector<constant_entry> constants_;
    std::vector<typedef_entry> typedefs_;
    std::vector<int> types_;
    // The labels of each union in the list, by the index of its entry 16; the flat list
    // itself has no room for them.
    struct union_info {
        std::vector<long> labels;
        long default_index;
    };
    std::vector<std::pair<int, union_info>> union_labels_;
    int cursor_ = 0;
    FullInterfaceDescription* current_ = nullptr;
};

// "", "oneway" by operation mode; "in", "out", "inout" by parameter mode.
extern const char* const ModeStr[2];
extern const char* const PModeStr[3];

#endif
