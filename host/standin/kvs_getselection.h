// Test and host controls of the requesting side of selections.
#ifndef KVS_GETSELECTION_H
#define KVS_GETSELECTION_H

#include <cstddef>
#include <vector>

#include "kv/xfer.h"

namespace kvs {

// The most a paste reads from another client. Outside input is bounded because a paste holds
// its data whole in the task's memory and converts it there (a document into a scratch
// document beside it, plain text into a text box for each line), so it needs several times
// the data's size at once. 64 MiB is the most the owner's side answers with (selections.cpp),
// so any copy of this editor pastes, and it is far beyond a copy of pages or text by hand. A
// transfer that goes on past it is ended, pastes nothing, and KvGetSelection gives 0 with errno
// EFBIG, so that the paste can tell why.
enum { kMaxPasteBytes = 64 << 20 };

// The X atom name a host target travels as on the X server; none for an unknown target.
const char* xAtomName(XferTarget t);
// How long KvGetSelection waits for the owner in all (3000 ms until reset).
void setSelectionTimeout(int ms);
// The private directory pasted data is written to, made on first use; none when it cannot be.
const KvXferDir* pasteDirectory();

// The X server as the requesting side of a paste sees it, apart from the connection, so that
// the replies can also come from elsewhere than a server.
// Atoms are X atoms (Atom), held here without the X headers.
class SelectionPeer {
public:
    using Atom = unsigned long;
    virtual ~SelectionPeer() = default;
    virtual Atom atom(const char* name) = 0;
    // Whether the selection has an owner.
    virtual bool owned(Atom sel) = 0;
    // Asks the owner to convert the selection to the target into the property.
    virtual void convert(Atom sel, Atom target, Atom prop) = 0;
    // Waits for the owner's answer until the deadline (ms of now()); *property is None for a refusal.
    virtual bool waitNotify(long deadline, Atom* property) = 0;
    // Waits until the deadline for a new value of the property (the next INCR piece).
    virtual bool waitNewValue(Atom prop, long deadline) = 0;
    // XGetWindowProperty's read of the property: offset and units in 32-bit units of the
    // property, *items of *format, the client's bytes in data (format 32 as longs).
    virtual bool getProperty(Atom prop, long offset, long units, Atom* type, int* format,
                             unsigned long* items, unsigned long* after,
                             std::vector<unsigned char>* data) = 0;
    virtual void deleteProperty(Atom prop) = 0;
    virtual long now() = 0;
};

// KvGetSelection's work over the peer, taking at most maxBytes and waiting at most timeoutMs;
// 0 with errno EFBIG when a conversion went past maxBytes.
int getSelectionThrough(SelectionPeer& peer, int bin, const XferTarget* targets, XferRequest* req,
                        size_t maxBytes, int timeoutMs);

}  // namespace kvs

#endif
