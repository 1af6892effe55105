// The converter's host calls of transfers (kv/converter.h): documents read into the scratch
// contexts of copy and paste.
#include <climits>
#include <cstring>
#include <initializer_list>

#include "cvtexports.h"
#include "gfx.h"
#include "kv/converter.h"

namespace kvs {

int fontIndexIn(GFX* g, const char* name) {
    for (int i = 0; g->fonts && i < g->nfonts; ++i)
        if (g->fonts[i] && std::strcmp(g->fonts[i], name) == 0) return i;
    return appendFont(g, name);
}

int appendFont(GFX* g, const char* name) {
    using Gloc = void* (*)(GFX*, size_t);
    using Regloc = void* (*)(GFX*, void*, size_t);
    auto gloc = reinterpret_cast<Gloc>(kvs::converterExport("gloc"));
    auto regloc = reinterpret_cast<Regloc>(kvs::converterExport("regloc"));
    if (!gloc || !regloc) return -1;
    const size_t len = std::strlen(name) + 1;
    auto* copy = static_cast<char*>(gloc(g, len));
    if (!copy) return -1;
    std::memcpy(copy, name, len);
    auto* fonts = static_cast<char**>(regloc(g, g->fonts, sizeof(char*) * (g->nfonts + 1)));
    if (!fonts) {
        using Gfree = void (*)(GFX*, void*);
        if (auto gfree = reinterpret_cast<Gfree>(kvs::converterExport("gfree"))) gfree(g, copy);
        return -1;
    }
    g->fonts = fonts;
    g->fonts[g->nfonts] = copy;
    return g->nfonts++;
}

}  // namespace kvs

namespace {

// A paste's scratch context comes zeroed, with no attributes for its things. The document
// then reads as the same file does when opened, where the library has given the new document
// its system set and a new-thing set with every word present and zero: the system set is the
// pasting document's (the library sets the same one up for every document and exports no call
// that makes it), its font words naming the same fonts in the scratch's own table, which the
// paste maps into the pasting document's.
void giveNewDocumentAttributes(GFX* from, GFX* scratch) {
    const Attr& sys = from->sysAttr;
    if (scratch->sysAttr.mask0 || scratch->sysAttr.mask1 || (!sys.mask0 && !sys.mask1)) return;
    Attr a = sys;
    for (int w : {AW_fontIndex, AW_bulletFace}) {
        int32_t* word = attrWord(&a, w);
        const int i = *word;
        if (i < 0 || i >= from->nfonts || !from->fonts || !from->fonts[i]) continue;
        const int mine = kvs::fontIndexIn(scratch, from->fonts[i]);
        *word = mine < 0 ? 0 : mine;
    }
    scratch->sysAttr = a;
    std::memset(&scratch->newAttr, 0, sizeof scratch->newAttr);
    scratch->newAttr.mask0 = a.mask0;
    scratch->newAttr.mask1 = a.mask1;
}

}  // namespace

extern "C" {

// The stand-in host keeps no state of its own per document.
void ResetGEstate(GFX*) {}

// The outline flag changes nothing here: the stand-in's form has no outline roles.
int cvtForXferIn(GFX* gfx, GFX* scratch, const char* text, long length, int) {
    if (!gfx || !scratch || !text || length < 0 || length > INT32_MAX) return 0;
    if (!scratch->pid) scratch->pid = gfx->pid;
    giveNewDocumentAttributes(gfx, scratch);
    DocInfo doc;
    std::memset(&doc, 0, sizeof doc);
    doc.text = const_cast<char*>(text);
    doc.textLength = static_cast<int32_t>(length);
    doc.fileType = kvs::GRAPHICS_FILE_TYPE;
    return GCpellock(scratch, &doc, 0, 0) == 0 ? 1 : 0;
}

}  // extern "C"
