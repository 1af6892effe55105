// Test controls of the stand-in's layout placement.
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

// What the real host's layout placement does with a page's placeholders, for tests that need
// them: called by grCreateTemplateMasters (page index) and tCreateTemplate (slot, kind) after
// the call is recorded. None (the default) places nothing.
using LayoutPlacer = void (*)(void* gfx, int pageIndex);
using TemplatePlacer = void (*)(void* gfx, int slot, int kind);
void setLayoutPlacer(LayoutPlacer f);
void setTemplatePlacer(TemplatePlacer f);

}  // namespace kvs

#endif
