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

}  // namespace kvs

#endif
