// The document's modified flag and the notices sent to the editor's open dialogs.
#ifndef GRAPHICS_CORE_MODIFIED_H
#define GRAPHICS_CORE_MODIFIED_H

#include "gfx.h"
#include "msgids.h"

// Marks the document modified (and modified since the last autosave when autosave is on).
void gr_set_doc_modify_flag(GFX* gfx);
// Notice code (a DialogPokeCode of msgids.h) with its argument to the window's dialogs; nothing
// while flag word C bit 6 is set.
void gePokeDialogs(GFX* gfx, int code, const char* arg);
// The same without the visible refresh, for frequent changes while text is edited.
void geQuietPokeDialogs(GFX* gfx, int code, const char* arg);

#endif
