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

// The placement itself, in the converter library (the host part that knows the graphics
// records, host/converter/masters.cpp, MASTERS.md); the host calls hand over to these after
// recording their arguments.
void placeTemplateMasters(void* gfx, int pageIndex, int slideMaster, int notesMaster);
void createTemplate(void* gfx, int slot, int kind);
void removeTemplates(void* gfx, void*** things, int* count);

}  // namespace kvs

#endif
