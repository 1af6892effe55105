// Names of the document's parts: in use, all digits, and made unique.
#include "core/partnames.h"

#include <ctype.h>
#include <string.h>

#include "core/memory.h"

int udo_name_in_use(GFX* gfx, const uint16_t* name, int len, int* index) {
    // An empty name is never in use.
    if (len <= 0) return 0;
    for (int p = 0; gfx->parts && p < gfx->nparts; p++) {
        const part& pt = gfx->parts[p];
        // Equal lengths are required first, so the comparison stays within both names. index is
        // written only on a match.
        if (pt.nameLength == len && pt.name && memcmp(pt.name, name, sizeof(uint16_t) * len) == 0) {
            *index = p;
            return 1;
        }
    }
    return 0;
}

// An empty text counts as all digits, which geVerifyPNameCollision uses to give unnamed parts a
// name.
int all_digits(GFX*, const uint16_t* text, int len) {
    for (int i = 0; i < len; i++)
        if (!isdigit(text[i] & 0xff)) return 0;
    return 1;
}

GE_EXPORT int geVerifyPNameCollision(GFX* gfx, part* entry) {
    int len = entry->name && entry->nameLength > 0 ? entry->nameLength : 0;
    // "12" becomes "part12", and a missing or empty name becomes "part".
    if (all_digits(gfx, entry->name, len)) {
        static const uint16_t prefix[4] = {'p', 'a', 'r', 't'};
        // Four units for the prefix and one for the terminator.
        auto* name = static_cast<uint16_t*>(gloc(gfx, sizeof(uint16_t) * (len + 5)));
        memcpy(name, prefix, sizeof prefix);
        if (len) memcpy(name + 4, entry->name, sizeof(uint16_t) * len);
        name[len + 4] = 0;
        // Freed only after its digits were copied. The entry owns its name, which must come from
        // the task's allocator because it is freed or resized here.
        gfree(gfx, entry->name);
        entry->name = name;
        entry->nameLength = len = len + 4;
    }
    // The entry itself may already be in the list: it never counts as a clash with itself.
    for (;;) {
        // The whole list is searched again after each '+', since the longer name may clash too:
        // with "a" and "a+" taken, "a" ends as "a++".
        int clash = 0;
        for (int p = 0; gfx->parts && p < gfx->nparts; p++) {
            const part& pt = gfx->parts[p];
            if (&pt != entry && pt.nameLength == len && pt.name &&
                memcmp(pt.name, entry->name, sizeof(uint16_t) * len) == 0) {
                clash = 1;
                break;
            }
        }
        if (!clash) break;
        // Room for the '+' and the terminator; the block may move, so the entry takes the new
        // pointer.
        entry->name = static_cast<uint16_t*>(regloc(gfx, entry->name, sizeof(uint16_t) * (len + 2)));
        entry->name[len] = '+';
        entry->name[len + 1] = 0;
        entry->nameLength = ++len;
    }
    return 0;
}
