// A host value owned for as long as a call runs, and a count of nesting with a ceiling: the walks
// over macro values and replies leave nothing behind when they are left by exception.
#ifndef ORB_HELD_H
#define ORB_HELD_H

#include "exception.h"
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

// One level of a recursive walk, counted in depth for as long as it lives; a level past max is
// refused with text (a local failure) before anything of it is read.
struct nest_guard {
    int& d;
    nest_guard(int& depth, int max, const char* text) : d(depth) {
        if (++d > max) {
            --d;
            kvorb_throw(text);
        }
    }
    ~nest_guard() { d--; }
    nest_guard(const nest_guard&) = delete;
    nest_guard& operator=(const nest_guard&) = delete;
};

#endif
