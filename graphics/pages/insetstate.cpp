// The inset rendering rectangle of each context while it renders an inset. It lives beside
// the context rather than in it, so that putting the saved context back cannot lose it.
#include "pages/insetstate.h"

#include <map>

#include "core/memory.h"

namespace {
std::map<GFX*, GRect*>& blocks() {
    static std::map<GFX*, GRect*> m;
    return m;
}
}  // namespace

void geSetInsetRect(GFX* gfx, const GRect* r) {
    geFreeInsetRect(gfx);
    auto* b = static_cast<GRect*>(gloc(gfx, sizeof(GRect)));
    if (!b) return;
    *b = *r;
    blocks()[gfx] = b;
}

const GRect* geInsetRect(GFX* gfx) {
    auto it = blocks().find(gfx);
    return it == blocks().end() ? nullptr : it->second;
}

void geFreeInsetRect(GFX* gfx) {
    auto it = blocks().find(gfx);
    if (it == blocks().end()) return;
    gfree(gfx, it->second);
    blocks().erase(it);
}
