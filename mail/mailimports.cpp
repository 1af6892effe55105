// The import hook: the library binds nothing of the host at run time, so it has nothing
// to do; it only counts its runs.
#include "mail.h"

namespace {
int g_runs = 0;
}

extern "C" void InitShlibImportFuncPtrs(void) {
    ++g_runs;
}

int mail::importHookRuns() {
    return g_runs;
}
