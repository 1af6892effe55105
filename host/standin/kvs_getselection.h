// Test and host controls of the requesting side of selections.
#ifndef KVS_GETSELECTION_H
#define KVS_GETSELECTION_H

#include "kv/xfer.h"

namespace kvs {

// The most a paste reads from another client, the most the editor's paste takes: a transfer
// that goes on past it is ended and pastes nothing.
enum { kMaxPasteBytes = 64 << 20 };

// The X atom name a host target travels as on the X server; none for an unknown target.
const char* xAtomName(XferTarget t);
// How long KvGetSelection waits for the owner in all (3000 ms until reset).
void setSelectionTimeout(int ms);
// The private directory pasted data is written to, made on first use; none when it cannot be.
const KvXferDir* pasteDirectory();

}  // namespace kvs

#endif
