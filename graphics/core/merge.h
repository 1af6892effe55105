// Bringing things from another graphics context into this one: every table index they hold
// is rewritten to name an equal entry of the target, added where there is none.
#ifndef GRAPHICS_CORE_MERGE_H
#define GRAPHICS_CORE_MERGE_H

#include "gfx.h"

// Index of an equal colour in the target's map 0 (flag, value and, unless transparent, inks;
// not the name), appended under the entry's name when there is none.
int mergeColor(GFX* source, GFX* target, const CmapEntry* entry);
// Every entry of a source map into the target's map 0.
void mergeCmap(GFX* source, GFX* target, const Cmap* map);
// Target index of the source's user fill or gradient i (found or appended); -1 for an i that
// is not an entry of the source.
int mergeFill(GFX* source, GFX* target, int i);
int mergeGradient(GFX* source, GFX* target, int i);
// Appends a copy of the source's link or embed i to the target; returns its index, -1 for an i
// that is not an entry of the source.
int mergeLink(GFX* source, GFX* target, int i);
int mergeEmbed(GFX* source, GFX* target, int i);
// Copies the sound a build step names into the target and points the step at the copy.
void mergeBuildInfo(GFX* source, GFX* target, BuildInfo* build);
// Rewrites the indices of an attribute set in place. A present word whose source index names
// no entry is dropped (presence bit cleared, word 0): it has no meaning in the target.
void mergeAttr(GFX* source, GFX* target, Attr* attr);
// Rewrites the thing and everything below it in place (a copy already made in the target).
void mergeThing(GFX* source, GFX* target, thing* t);
// Copies every top-level thing of the source's paint list onto the target's, shifted by the
// offsets (and centred in the visible area with the centre flag), selected unless noMark.
void mergeGE(GFX* target, GFX* source, int yShift, int xShift, int centre, int noMark, int noUndo);

#endif
