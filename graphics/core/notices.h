// File notices from other tasks (messages 1 and 101): linked, embedded and clip-art documents
// whose files are opened, modified or closed elsewhere.
#ifndef GRAPHICS_CORE_NOTICES_H
#define GRAPHICS_CORE_NOTICES_H

#include "gfx.h"

enum GeFileNoticeKind { NOTICE_MODIFIED = 4, NOTICE_UNLOCKED = 6, NOTICE_LOCKED = 18 };
// Kind codes of the match list.
enum { MATCH_LINK = 1, MATCH_EMBED = 2, MATCH_CART = 7 };
// Inset data iflags.
enum : int32_t { INSET_REFETCH_SIZE = 0x10, INSET_NOT_SELECTABLE = 0x20 };
// Placeholder pflags: protected while its clip art is open elsewhere.
enum : int32_t { PLACEHOLDER_PROTECTED = 0x2 };
enum { PLACEHOLDER_CLIPART = 3 };

void doSCKC(GFX* gfx, GeEvent* ev);
// Apply a modified, locked or unlocked notice to a thing (and a group's children); each
// matched entry is consumed (its kind code set to 0). The number consumed in the tree.
int tModInset(GFX* gfx, thing* t, int n, int* kinds, int* indices, int redraw);
int tOpenInset(GFX* gfx, thing* t, int n, int* kinds, int* indices, int redraw);
int tCloseInset(GFX* gfx, thing* t, int n, int* kinds, int* indices, int redraw);

#endif
