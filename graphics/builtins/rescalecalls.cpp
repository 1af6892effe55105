// The calls of the page rescale noted for the tests: a seam, not a stand-in. The rescale's
// stand-in only notes its call here; the undo tests read it back with grLastRescale.
#include "builtins/builtins.h"

namespace {
GrRescaleCall g_lastRescale;
int g_rescaleCalls = 0;
}  // namespace

void grNoteRescale(const GrRescaleCall& call) {
    g_lastRescale = call;
    ++g_rescaleCalls;
}

int grLastRescale(GrRescaleCall* out) {
    if (out) *out = g_lastRescale;
    return g_rescaleCalls;
}
