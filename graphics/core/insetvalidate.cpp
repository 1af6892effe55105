// Inset validation: the document of a linked inset is loaded from its file, that of an
// embedded inset from its stored bytes by way of a temporary file, when it is missing or
// marked stale; the validation switch tells the caller whether to draw it.
#include "core/insetvalidate.h"

#include <cstdio>

#include "core/copy.h"
#include "core/insettables.h"
#include "core/memory.h"
#include "kv/files.h"

namespace {

// Reloads an inset's document from path through the inset macro.
void loadInset(GFX* gfx, InsetDesc* desc, const char* path, int* sw) {
    // The text handed to the macro is bounded like the host's buffer of 1026 bytes.
    char text[KV_PATH_SIZE];
    std::snprintf(text, sizeof text, "%s", desc->text ? desc->text : "");
    DataPtr data = grGetInsetData(gfx, desc);
    int word = 0;
    char* err = gLoadInset(gfx, path, text, sw, &word, &data);
    if (err)
        gfree(gfx, err);
    else
        desc->iflags &= ~0x6u;
    desc->data = data;
    desc->docType = word;
    desc->iflags = (desc->iflags & ~1u) | (*sw ? 1u : 0u);
}

}  // namespace

int grValidateInset(GFX* gfx, InsetData* inset) {
    if (!inset) return 0;
    int sw = 0;
    // The table index comes from the document: an index that names no entry validates nothing.
    switch (insetKind(inset)) {
        case INSET_EMBEDDED: {
            if (inset->index < 0 || inset->index >= gfx->nembeds || !gfx->embeds) return 0;
            EmbedInfo* e = &gfx->embeds[inset->index];
            InsetDesc* desc = &e->inset;
            sw = e->reload ? 1 : (desc->iflags & 1);
            if (desc->data && !(desc->iflags & 0x6)) return sw;
            if (e->editPath) {
                loadInset(gfx, desc, e->editPath, &sw);
            } else {
                char tmp[KV_PATH_SIZE];
                if (!KvTempFile(nullptr, tmp)) return sw;
                if (e->data && HEXBufferToFile(gfx->pid, tmp, e->data, e->length) == 0)
                    loadInset(gfx, desc, tmp, &sw);
                KvDeleteTempfile(tmp);
            }
            return sw;
        }
        case INSET_LINKED: {
            if (inset->index < 0 || inset->index >= gfx->nlinks || !gfx->links) return 0;
            LinkInfo* l = &gfx->links[inset->index];
            InsetDesc* desc = &l->inset;
            sw = desc->iflags & 1;
            if (desc->data && !(desc->iflags & 0x6)) return sw;
            loadInset(gfx, desc, l->path, &sw);
            return sw;
        }
        default:
            return 0;
    }
}

void tValidateInset(GFX* gfx, thing* t) {
    if (t && t->type == INSET && t->data) grValidateInset(gfx, static_cast<InsetData*>(t->data));
}
