// Test controls of the stand-in's layout placement. The host calls, their records and the
// placement live in the converter library, the host part that knows the graphics records
// (host/converter/masters.cpp, MASTERS.md).
#ifndef KVS_MASTERS_H
#define KVS_MASTERS_H

#include <vector>

namespace kvs {

// One recorded grCreateTemplateMasters call.
struct MastersCall {
    void* gfx;
    int pageIndex;
    int slideMaster;
    int notesMaster;
};
const std::vector<MastersCall>& mastersCalls();

// One recorded tCreateTemplate call.
struct TemplateCall {
    void* gfx;
    int slot;
    int kind;
};
const std::vector<TemplateCall>& templateCalls();

// A test's own placement in place of the converter library's (for tests that build pages
// without a master): when set, the host calls run it instead. None (the default) uses the
// converter library's placement.
using LayoutPlacer = void (*)(void* gfx, int pageIndex);
using TemplatePlacer = void (*)(void* gfx, int slot, int kind);
void setLayoutPlacer(LayoutPlacer f);
void setTemplatePlacer(TemplatePlacer f);

}  // namespace kvs

#endif
