// The typing attribute: the attributes meant for text typed at an insertion point.
#ifndef GRAPHICS_CORE_TYPEATTR_H
#define GRAPHICS_CORE_TYPEATTR_H

#include "gfx.h"
#include "kv/textengine.h"

// At an insertion point of the edited text: moves the text-related words of req into the
// context's typing attribute (made on first use from the thing's set and the character at the
// insertion point), clears in req the words not to be applied to existing characters, and
// returns 1. Otherwise 0, nothing changed.
int createTypeAttr(GFX* gfx, thing* t, Attr* req);

// Writes the character words and, when the engine gives them, the paragraph and bullet words
// of one character position into set; with onlyRequested, only words whose bit is set.
void geAttrFromCharRecord(GFX* gfx, const KvtCharAttr* rec, Attr* set, int onlyRequested);

#endif
