// The tool palette: the record of the current tool, the selection's fill, line and colour
// choices and the part names, handed to the host's palette and to a thin client. The colour
// palette and ribbon are core/ribbon.h.
#ifndef GRAPHICS_EDIT_PALETTE_H
#define GRAPHICS_EDIT_PALETTE_H

#include "core/viewrows.h"
#include "gfx.h"
#include "kv/interact.h"

// The view's row behind setPalette (core/viewrows.h).
void editSetPalette(GFX* gfx, int mode);
void setPaletteTool(GFX* gfx, int tool);
// The tool shown in the host's palette, or -1 when the host cannot tell.
void getCurrentTool(GFX* gfx, int* out);
void gSetPalette(GFX* gfx, const KvPaletteRecord* rec, int partsChanged, int toolChanged, int attrsChanged);
// Words 2 to 8 and 10 to 14 from an attribute set; -1 where the set has no value.
void createPaletAttr(GFX* gfx, PaletteAttr* rec, const Attr* a);
void paletParts(GFX* gfx);
// The grey pattern nearest to a percentage in tenths of a percent.
int ge_percent_ix(GFX* gfx, int value);
// The context's record in the host's form (the names still the context's).
KvPaletteRecord gePaletteRecord(GFX* gfx);

#endif
