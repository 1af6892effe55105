// The document's shared tables (linked, embedded and clip-art entries, and colour maps as
// far as references go): freeing and removing an entry, and renumbering every reference to
// the later entries.
#ifndef GRAPHICS_CORE_TABLES_H
#define GRAPHICS_CORE_TABLES_H

#include "gfx.h"

// Reference kinds: the shared table an index refers to.
enum RefKind { REF_EMBED = 0, REF_LINK = 1, REF_CMAP = 2, REF_CART = 3 };

// Free what one table entry owns; the entry itself stays in its table.
void disposeLink(GFX* gfx, LinkInfo* link);
void disposeEmbed(GFX* gfx, EmbedInfo* embed);
void disposeCart(GFX* gfx, CartInfo* cart);
// Remove entry i of the linked, embedded or clip-art table and renumber the references to the
// later entries; nothing for an i outside the table.
void gReduceLinked(GFX* gfx, int i);
void gReduceEmbed(GFX* gfx, int i);
void gReduceCart(GFX* gfx, int i);

// Renumbers every stored reference of a kind after entry i of its table was removed: references
// to later entries move down by one; no reference to another entry changes.
void compressRefCount(GFX* gfx, int kind, int i);
void reduceRefCount(GFX* gfx, thing* t, int kind, int i);
void reduceRefCountInPage(GFX* gfx, page* pg, int kind, int i);
void reduceRefCountInCharts(GFX* gfx, int kind, int i);

#endif
