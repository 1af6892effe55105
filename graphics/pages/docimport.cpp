// A parts library or a template read from another file into the document, through a scratch
// context that the open fills and lets go of.
#include "pages/docimport.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include "core/cleardoc.h"
#include "core/docopen.h"
#include "core/filelock.h"
#include "core/memory.h"
#include "core/merge.h"
#include "edit/edit.h"
#include "kv/tasks.h"
#include "msgids.h"
#include "pages/templates.h"

namespace {

int readOnlyOf(const DocInfo* doc) {
    return (doc->flags & DI_READONLY) ? 1 : 0;
}

// A context for reading a library or template: zeroed, unregistered, task 0, so every block
// the open makes for it belongs to no task until the target takes it over.
struct Scratch {
    std::unique_ptr<GFX> gfx{new GFX()};
    DocInfo doc{};
    int open(const char* path) {
        size_t n = std::strlen(path);
        if (n >= sizeof doc.path) return GE_MSG_FILE_ERRNO + ENAMETOOLONG;
        std::memcpy(doc.path, path, n + 1);
        doc.flags = DI_READONLY;
        return static_cast<short>(GEOpenDoc(gfx.get(), &doc, 0));
    }
    // The scratch document is dropped: its contents are freed and its lock released.
    ~Scratch() {
        clearGE(gfx.get());
        grUnlockFile(gfx.get(), doc.path, readOnlyOf(&doc));
    }
};

}  // namespace

int xLibrary(GFX* gfx, const char* path) {
    if (!path) return 0;
    Scratch s;
    int rc = s.open(path);
    if (rc) return rc;
    GFX* sc = s.gfx.get();
    if (sc->nparts > 0 && sc->parts) {
        auto* parts = static_cast<part*>(regloc(gfx, gfx->parts, sizeof(part) * (gfx->nparts + sc->nparts)));
        if (!parts) return GE_MSG_FILE_ERRNO + ENOMEM;
        gfx->parts = parts;
        for (int i = 0; i < sc->nparts; ++i) {
            part& p = sc->parts[i];
            if (p.thing) mergeThing(sc, gfx, p.thing);
            // The blocks were made for no task: the target's task takes them.
            if (p.name) KvReallocToAnotherTask(p.name, gfx->pid);
            if (p.thing) geAssignThing(sc, p.thing, gfx->pid);
            parts[gfx->nparts++] = p;
            p = part{};
        }
    }
    sc->nparts = 0;
    setPalette(gfx, 1);
    return rc;
}

int xTemplate(GFX* gfx, const char* path, int merge) {
    if (!path) return grCreateTemplate(gfx);
    Scratch s;
    int rc = s.open(path);
    if (rc) return rc;
    if (gfx->viewMode < VIEW_SLIDES) gfx->viewMode = VIEW_SLIDES;
    GFX* sc = s.gfx.get();
    if (merge && gfx->tmpl && sc->tmpl)
        rc = grMergeTemplate(sc, gfx);
    else
        rc = grLoadTemplate(sc, gfx);
    return rc;
}

