// The document's table of linked files: looking a link up, adding one, and dropping one that
// nothing uses any more. Link numbers are 1-based; the table's entries are counted from 0.
#include <cstring>

#include "commands/commands.h"
#include "core/chartrecord.h"
#include "core/children.h"
#include "core/copy.h"
#include "core/memory.h"
#include "core/tables.h"

namespace {

// Whether the thing or anything inside it names link entry index (0-based): a linked inset, or
// a placeholder's build step whose sound is a link (stored as the entry + 1).
bool usesLink(const thing* t, int index) {
    if (!t) return false;
    if (t->type == INSET && t->data) {
        auto* d = static_cast<const InsetData*>(t->data);
        if (insetKind(d) == INSET_LINKED && d->index == index) return true;
    }
    if (t->type == PLACEHOLDER && t->data)
        if (const BuildInfo* b = static_cast<const PlaceholderData*>(t->data)->build)
            if (buildSoundKind(b) == 1 && buildWords(b)[BUILD_SOUND_WORD] == index + 1) return true;
    return geForEachChild(t, CHILDREN_ALL, [&](thing* c) { return usesLink(c, index); });
}

bool pageUsesLink(const page* pg, int index) {
    if (!pg) return false;
    const BuildSettings& b = pg->buildSettings;
    if (((b.audioFlags >> 1) & 3) == 1 && b.audioEntry == index + 1) return true;
    return usesLink(&pg->root, index) || usesLink(pg->notes, index);
}

// Every place a thing can name a link from: pages (also those parked while a master view is
// open), masters, parts and the undo record. A saved thing that took its links into its node
// names the node's entries, not the document's, and is passed over.
bool thingsUseLink(GFX* gfx, int index) {
    for (int p = 0; gfx->pages && p < gfx->pageCount; ++p)
        if (pageUsesLink(&gfx->pages[p], index)) return true;
    if (usesLink(gfx->rootGroup, index)) return true;
    if (const Template* tm = gfx->tmpl) {
        for (int p = 0; tm->savedPages && p < tm->savedPageCount; ++p)
            if (pageUsesLink(&tm->savedPages[p], index)) return true;
        const page* masters[] = {&tm->slideMaster, &tm->handoutMaster, &tm->outlineMaster, &tm->notesMaster,
                                 tm->titleMaster};
        for (const page* pg : masters)
            if (pageUsesLink(pg, index)) return true;
    }
    for (int p = 0; gfx->parts && p < gfx->nparts; ++p)
        if (usesLink(gfx->parts[p].thing, index)) return true;
    for (int n = 0; gfx->undoNodes && n < gfx->undoCount; ++n) {
        const UndoNode& u = gfx->undoNodes[n];
        if (u.linkCount == 0 && usesLink(u.savedThing, index)) return true;
        if (u.savedPage && !u.sharedPages && pageUsesLink(u.savedPage, index)) return true;
    }
    return false;
}

}  // namespace

const char* getNameFromLinkList(GFX* gfx, int index) {
    if (index < 0 || index >= gfx->nlinks || !gfx->links) return nullptr;
    return gfx->links[index].path;
}

int verifyLinkName(GFX* gfx, const char* name) {
    if (!name || !*name) return 0;
    const int n = gfx->nlinks > 0 && gfx->links ? gfx->nlinks : 0;
    auto* links =
        static_cast<LinkInfo*>(regloc(gfx, gfx->links, sizeof(LinkInfo) * (static_cast<size_t>(n) + 1)));
    if (!links) return 0;
    const size_t len = std::strlen(name);
    auto* path = static_cast<char*>(gloc(gfx, len + 1));
    gfx->links = links;
    if (!path) return 0;
    std::memcpy(path, name, len + 1);
    std::memset(&links[n], 0, sizeof(LinkInfo));
    links[n].path = path;
    gfx->nlinks = n + 1;
    setUndo(gfx, UNDO_NOTHING, 1);
    return n + 1;
}

int checkPagesforLinks(GFX* gfx, int link) {
    for (int p = 0; gfx->pages && p < gfx->pageCount; ++p) {
        const page& pg = gfx->pages[p];
        if (((pg.audioFlags >> 1) & 3) == 1 && pg.audioLink == link) return 1;
    }
    return 0;
}

int checkLinks(GFX* gfx, int link) {
    if (link < 1 || link > gfx->nlinks || !gfx->links) return 0;
    if (checkPagesforLinks(gfx, link) || checkChartforLinks(gfx, link)) return 1;
    // An inset or a build step still naming the entry keeps it too: removing it would leave
    // them naming the next link.
    if (thingsUseLink(gfx, link - 1)) return 1;
    gReduceLinked(gfx, link - 1);
    updateChartLinks(gfx, link);
    return 0;
}
