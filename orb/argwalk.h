// The argument walk of one call: appends the macro program's argument values to a request,
// following the operation's flat argument-type list through structs, unions, sequences,
// arrays, enums and object references.
#ifndef ORB_ARGWALK_H
#define ORB_ARGWALK_H

#include "kv/kvdefs.h"
#include "typecode.h"

class corba_request;
class bldrkvorbinfo;

class kvorb_args {
public:
    kvorb_args() = default;
    ~kvorb_args() = default;

    // kind -1: the kind is the next entry of the info object's list. A value whose kind
    // cannot be written (any, TypeCode, Principal) throws rather than being dropped.
    void add_arg(corba_request* request, bldrkvorbinfo* info, DataPtr value, int kind);
    void add_object_ref(corba_request* request, bldrkvorbinfo* info, DataPtr value);
    void add_struct_arg(corba_request* request, bldrkvorbinfo* info, DataPtr value);
    void add_union_arg(corba_request* request, bldrkvorbinfo* info, DataPtr value);
    void add_sequence_arg(corba_request* request, bldrkvorbinfo* info, DataPtr value);
    void add_array_arg(corba_request* request, bldrkvorbinfo* info, DataPtr value);
    void add_any_arg(corba_request* request, bldrkvorbinfo* info, DataPtr value);
    // The leaves of value, depth first, appended to into; returns into.
    static DataPtr flatten_array(DataPtr value, DataPtr into);

private:
    void add_elements(corba_request* request, bldrkvorbinfo* info, DataPtr value, long n);
    int depth = 0;
};

#endif
