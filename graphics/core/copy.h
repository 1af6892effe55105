// Deep and shallow copies of things with their paths, images, links, embeds and build steps,
// and moving a thing by an offset.
#ifndef GRAPHICS_CORE_COPY_H
#define GRAPHICS_CORE_COPY_H

#include "gfx.h"

// A new thing made from src in the context's memory. deep: children and placeholder content are
// copied (else shared with src); newMap: an image gets its own copy of its colour map; keepId:
// the copy keeps src's id (else it takes the context's next id); insets: an inset's link or
// embed entry is duplicated (else shared). Every other index is taken unchanged.
thing* tCopy(GFX* gfx, const thing* src, int deep, int newMap, int keepId, int insets);

// What a copy takes along: the items of groups and placeholders (deep), an image's own map,
// the thing ids, and the insets' link and embed records.
struct CopyHow {
    int deep, newMap, keepId, insets;
};
// The copy rows of the kind table: each kind's own data, from src's record into t's fresh one.
void tCopyTextBox(GFX* gfx, const thing* src, thing* t, const CopyHow& how);
void tCopyImage(GFX* gfx, const thing* src, thing* t, const CopyHow& how);
void tCopyText(GFX* gfx, const thing* src, thing* t, const CopyHow& how);
void tCopyGroup(GFX* gfx, const thing* src, thing* t, const CopyHow& how);
void tCopyRect(GFX* gfx, const thing* src, thing* t, const CopyHow& how);
void tCopyEll(GFX* gfx, const thing* src, thing* t, const CopyHow& how);
void tCopyInset(GFX* gfx, const thing* src, thing* t, const CopyHow& how);
void tCopyPlaceholder(GFX* gfx, const thing* src, thing* t, const CopyHow& how);

// A new array of n paths with their own points and controls; null for n = 0.
Path* copyPaths(GFX* gfx, int n, const Path* paths);

// The bitmap part of an image: sizes, pixels, mask and PostScript text; the host's display
// images are not copied (they are made again when drawn).
void copyImageData(GFX* gfx, const ImageData* src, ImageData* dst);

// Duplicates entry i of the linked-document or embedded-document table; returns the new index,
// or -1 when i is not an entry.
int gCopyLink(GFX* gfx, int i);
int gCopyEmbed(GFX* gfx, int i);

// dst := a copy of the inset description src with its own strings and data value.
void grCopyInsetObjectInfo(GFX* gfx, InsetDesc* dst, const InsetDesc* src);

// A placeholder's build step into a zeroed record; the copy has no sound of its own.
void gCopyBuildInfo(GFX* gfx, BuildInfo* dst, const BuildInfo* src);

// A new zeroed build-step record.
BuildInfo* gNewBuildInfo(GFX* gfx);

// Moves a thing and everything inside it by (dx, dy).
void shiftThing(GFX* gfx, thing* t, int dx, int dy);

// Rebuilds an image's mask from its pixels: opaque wherever the pixel's colour is not
// transparent.
void cvtRebuildMask(GFX* gfx, int unused, thing* t);

// Build-step words read here: word 8 flags (bits 1-2 the sound's table: 1 linked, 2
// embedded), word 9 the 1-based sound entry.
enum { BUILD_INFO_WORDS = 11, BUILD_FLAGS_WORD = 8, BUILD_SOUND_WORD = 9 };
inline int32_t* buildWords(BuildInfo* b) {
    return reinterpret_cast<int32_t*>(b);
}
inline const int32_t* buildWords(const BuildInfo* b) {
    return reinterpret_cast<const int32_t*>(b);
}
inline int buildSoundKind(const BuildInfo* b) {
    return (buildWords(b)[BUILD_FLAGS_WORD] >> 1) & 3;
}

// Inset kind of an inset thing's data (iflags bits 6-8).
enum { INSET_LINKED = 1, INSET_EMBEDDED = 2 };
inline int insetKind(const InsetData* d) {
    return (d->iflags >> 6) & 7;
}

#endif
