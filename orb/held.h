// A host value owned for as long as a call runs: the walks over macro values and replies leave
// nothing behind when they are left by exception.
#ifndef ORB_HELD_H
#define ORB_HELD_H

#include "kv/data.h"

// Frees a host value when the call is left, by return or by exception, unless it is handed on.
struct held_data {
    DataPtr v;
    ~held_data() {
        if (v) KvFreeData(v);
    }
    DataPtr take() {
        DataPtr r = v;
        v = nullptr;
        return r;
    }
};

#endif
