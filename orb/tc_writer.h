// Test helper: writes TypeCodes the way a peer sends them (each complex kind in a
// big-endian encapsulation), for the tests of the type lists, formats and argument walk.
#ifndef ORB_TC_WRITER_H
#define ORB_TC_WRITER_H

#include <functional>
#include <tuple>
#include <utility>
#include <vector>

#include "test_support.h"
#include "typecode.h"

namespace {

// Encodes TypeCodes into a growing buffer, which decode turns into a TypeCode object. Kinds with
// structured content go through complex, which brackets that content as an encapsulation. Member
// and element types arrive as callbacks that write to the same coder at the point where they are
// called, so types can nest.
struct tc_writer {
    grow_buffer g{64};
    cdr w{g.bytes.data(), static_cast<int>(g.bytes.size()), grow_buffer::grow, &g};
    tc_writer() { w.init_writer(0, 0); }
    // A string's bound follows its kind directly, without an encapsulation; 0 means unbounded.
    void basic(TCKind k) {
        w.write_enum(k);
        if (k == tk_string) w.write_ulong(0);  // the bound
    }
    // The two encapsulation calls are a pair, 1 to open and 0 to close, and body must write all
    // the content between them.
    void complex(TCKind k, const std::function<void()>& body) {
        w.write_enum(k);
        w.write_encapsulation(IIOP_BIG_ENDIAN, 1);
        body();
        w.write_encapsulation(IIOP_BIG_ENDIAN, 0);
    }
    void structure(const char* name,
                   const std::vector<std::pair<const char*, std::function<void()>>>& members) {
        complex(tk_struct, [&] {
            w.write_string("IDL:T:1.0");
            w.write_string(name);
            w.write_ulong(static_cast<CORBA_ULong>(members.size()));
            for (auto& m : members) {
                w.write_string(m.first);
                m.second();
            }
        });
    }
    // k lets another kind reuse this layout of an element type followed by a number, such as an
    // array with its length.
    void sequence(const std::function<void()>& elem, CORBA_ULong bound, TCKind k = tk_sequence) {
        complex(k, [&] {
            elem();
            w.write_ulong(bound);
        });
    }
    void alias(const char* name, const std::function<void()>& of) {
        complex(tk_alias, [&] {
            w.write_string("IDL:A:1.0");
            w.write_string(name);
            of();
        });
    }
    // Members are bare names after the count, with no type behind them as in a struct.
    void enumeration(const char* name, const std::vector<const char*>& names) {
        complex(tk_enum, [&] {
            w.write_string("IDL:E:1.0");
            w.write_string(name);
            w.write_ulong(static_cast<CORBA_ULong>(names.size()));
            for (const char* n : names) w.write_string(n);
        });
    }
    // union switch (long): members of (label, name, type); default_index -1 for none (its
    // label then goes out as the zero octet).
    void union_of(const char* name, long default_index,
                  const std::vector<std::tuple<long, const char*, std::function<void()>>>& members) {
        complex(tk_union, [&] {
            w.write_string("IDL:U:1.0");
            w.write_string(name);
            // The discriminator is fixed as long, which is why the labels below go out as longs.
            w.write_enum(tk_long);
            w.write_long(static_cast<CORBA_Long>(default_index));
            w.write_ulong(static_cast<CORBA_ULong>(members.size()));
            long i = 0;
            for (auto& [label, mname, type] : members) {
                // i counts members from 0 and moves on in the comparison itself. With
                // default_index 1 and three members, the second gets the octet and the others
                // their labels; -1 matches none.
                if (i++ == default_index)
                    w.write_octet(0);
                else
                    w.write_long(static_cast<CORBA_Long>(label));
                w.write_string(mname);
                type();
            }
        });
    }
    // The reader stops at the writer's index, not at the buffer's size, so spare bytes behind the
    // type stay out of reach. The caller owns the result.
    TypeCode* decode() {
        cdr r(g.bytes.data(), w.index());
        r.init_reader(0, 0);
        return new TypeCode(&r);
    }
};

}  // namespace

#endif
