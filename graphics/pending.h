// The mark of a stand-in. A subsystem that is not built yet gets, for each call the others
// make into it, a weak definition in its own folder's pending.cpp with the least behaviour its
// callers rely on and a "TODO(pending)" comment saying what is missing. The real definition,
// once linked, replaces it. Every stand-in is listed in pending.ledger, which a test compares
// with the objects of the library: a stand-in left behind next to a real function of a
// different signature fails there.
#ifndef GRAPHICS_PENDING_H
#define GRAPHICS_PENDING_H

#define GE_PENDING __attribute__((weak))

#endif
