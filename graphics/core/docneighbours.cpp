// Least behaviour of the calls the document code makes into code that lands elsewhere (see
// docneighbours.h).
#include "docneighbours.h"

#include <cstdio>
#include <cstring>

#include "docopen.h"
#include "imagedoc.h"
#include "kv/converter.h"
#include "kv/texts.h"
#include "memory.h"
#include "things.h"

#define GE_PENDING __attribute__((weak))

GE_PENDING thing* makePrim(GFX* gfx, int type) {
    // TODO(pending): unmarking, the scheme colours and the newest-thing record of the tools
    const Attr* a = (type == TEXTBOX && gfx->textAttr) ? gfx->textAttr : &gfx->newAttr;
    gfx->lastPrim = nullptr;
    thing* t = makeThing(gfx, type, a);
    if (!t) return nullptr;
    t->id = gfx->nextThingId++;
    gfx->lastPrim = t;
    return t;
}

GE_PENDING void gRedrawCharts(GFX*) {
    // TODO(pending): rebuilding the charts marked for it (chart layout)
}

GE_PENDING int grLoadTemplate(GFX* source, GFX* target) {
    // TODO(pending): the target taking the source's masters with their styles (masters)
    if (!source->tmpl) return 0;
    Template* old = target->tmpl;
    target->tmpl = source->tmpl;
    source->tmpl = old;
    return 0;
}

GE_PENDING int grMergeTemplate(GFX*, GFX*) {
    // TODO(pending): merging the source's masters into the target's (masters)
    return 0;
}

GE_PENDING int gr_save_doc(GFX* gfx, DocInfo* doc, int, int) {
    // TODO(pending): the save options and document state of the commands code
    doc->flags |= DI_WRITE;
    return GCpellock(gfx, doc, 1, 0);
}

__attribute__((weak)) char* grErrorString(GFX* gfx, int code, const char* text) {
    char cat[1025];
    StrGet(code, cat);
    size_t n = std::strlen(text ? text : "") + 1 + std::strlen(cat) + 1;
    auto* s = static_cast<char*>(gloc(gfx, n));
    if (s) std::snprintf(s, n, "%s:%s", text ? text : "", cat);
    return s;
}

GE_PENDING DataPtr grGetInsetData(GFX*, InsetDesc* desc) {
    // TODO(pending): clearing a copied value through the inset macro "gr_clear_ins$" (builtins)
    return desc->data;
}

GE_PENDING char* gLoadInset(GFX* gfx, const char* path, const char*, int* sw, int* word, DataPtr* data) {
    // TODO(pending): the inset macro "gr_ins$" of the builtins code; until then every load fails
    char cat[1025];
    if (!path) {
        StrGet(23690, cat);
    } else {
        *data = nullptr;
        *word = 0;
        *sw = 1;
        std::snprintf(cat, sizeof cat, "%s", "no inset macro");
    }
    size_t n = std::strlen(cat) + 1;
    auto* s = static_cast<char*>(gloc(gfx, n));
    if (s) std::memcpy(s, cat, n);
    return s;
}
