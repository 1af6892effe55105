// Parts chosen as tools (TOOL_FIRST_PART and above).
#include "core/parttools.h"

#include "core/memory.h"

thing* udoThing(GFX* gfx) {
    // The first part tool maps to part 0; ordinary tools give a negative index and no thing.
    int i = gfx->tool - TOOL_FIRST_PART;
    if (i < 0 || i >= gfx->nparts || !gfx->parts) return nullptr;
    return gfx->parts[i].thing;
}

char* udoInfo(GFX* gfx, int* flag) {
    if (flag) *flag = 0;
    int i = gfx->toolArg - TOOL_FIRST_PART;
    if (gfx->toolArg < TOOL_FIRST_PART || i >= gfx->nparts || !gfx->parts) return nullptr;
    const part& p = gfx->parts[i];
    int len = p.nameLength > 0 && p.name ? p.nameLength : 0;
    // A part without a name still yields an empty string, so null means no part or no memory.
    char* s = static_cast<char*>(gloc(gfx, static_cast<size_t>(len) + 1));
    if (!s) return nullptr;
    // Only the low byte of each unit is kept: 0x0141 becomes 0x41.
    for (int k = 0; k < len; ++k) s[k] = static_cast<char>(p.name[k] & 0xff);
    s[len] = 0;
    if (flag) *flag = p.thing && (p.thing->flags & BGOBJ) ? 1 : 0;
    return s;
}
