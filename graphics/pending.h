// The mark of a stand-in. A subsystem that is not built yet gets, for each call the others
// make into it, a weak definition in its own folder's pending.cpp with the least behaviour its
// callers rely on, and a "TODO(pending)" comment just above it saying what is missing. The real
// definition, once linked, replaces it. Every stand-in is listed in pending.ledger, which a
// test compares with the objects and the sources of the library: a stand-in left behind next to
// a real function of a different signature fails there, and so do a weak definition outside a
// pending.cpp, a "TODO(pending)" on a strong stub, and a test comment that names as a stand-in
// a function the ledger does not list.
#ifndef GRAPHICS_PENDING_H
#define GRAPHICS_PENDING_H

#define GE_PENDING __attribute__((weak))

#endif
