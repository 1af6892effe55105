// Layout placement of the stand-in host: records each call so that tests can see which pages
// were asked to rebuild their masters, then places the placeholders through the converter
// library, which knows the graphics records (host/converter/MASTERS.md).
#include "kv/masters.h"

#include "kvs_masters.h"
#include "kvstandin.h"

namespace {
std::vector<kvs::MastersCall>& calls() {
    static std::vector<kvs::MastersCall> c;
    return c;
}
std::vector<kvs::TemplateCall>& templates() {
    static std::vector<kvs::TemplateCall> c;
    return c;
}
kvs::LayoutPlacer layoutPlacer = nullptr;
kvs::TemplatePlacer templatePlacer = nullptr;
void resetMasters() {
    calls().clear();
    templates().clear();
    layoutPlacer = nullptr;
    templatePlacer = nullptr;
}
kvs::OnReset resetHook(resetMasters);
}  // namespace

const std::vector<kvs::MastersCall>& kvs::mastersCalls() {
    return calls();
}

const std::vector<kvs::TemplateCall>& kvs::templateCalls() {
    return templates();
}

void kvs::setLayoutPlacer(LayoutPlacer f) {
    layoutPlacer = f;
}

void kvs::setTemplatePlacer(TemplatePlacer f) {
    templatePlacer = f;
}

extern "C" void tCreateTemplate(void* gfx, int slot, int kind) {
    templates().push_back(kvs::TemplateCall{gfx, slot, kind});
    if (templatePlacer)
        templatePlacer(gfx, slot, kind);
    else
        kvs::createTemplate(gfx, slot, kind);
}

extern "C" void grCreateTemplateMasters(void* gfx, int pageIndex, int slideMaster, int notesMaster) {
    calls().push_back(kvs::MastersCall{gfx, pageIndex, slideMaster, notesMaster});
    if (layoutPlacer)
        layoutPlacer(gfx, pageIndex);
    else
        kvs::placeTemplateMasters(gfx, pageIndex, slideMaster, notesMaster);
}

extern "C" void grRemoveTemplates(void* gfx, void*** things, int* count, int) {
    if (!things || !count) return;
    *things = nullptr;
    *count = 0;
    kvs::removeTemplates(gfx, things, count);
}
