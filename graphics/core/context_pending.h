// Calls the context, registry and memory code make into areas whose own code lands later.
// context_pending.cpp gives each a weak definition with the least behaviour its callers rely
// on; the real definition replaces it at link time.
#ifndef GRAPHICS_CORE_CONTEXT_PENDING_H
#define GRAPHICS_CORE_CONTEXT_PENDING_H

#include "gfx.h"

// Disposal and clearing.
GE_EXPORT void clearGE(GFX* gfx);
// Undo.
void clearUndoList(GFX* gfx);
void setUndo(GFX* gfx, int kind, int modified);
// File locks.
int grUnlockFile(GFX* gfx, const char* path, int readOnly);
// Document revision of a descriptor.
DocInfo* geUpdateVersion(GFX* gfx, DocInfo* doc);
// Attribute sets and colour maps.
void initSysAttr(GFX* gfx);
GE_EXPORT void colormapInit(GFX* gfx);
// Print settings.
GE_EXPORT void grInitBasePrint(GFX* gfx, PrintInfo* pi, int metric, int unused, int readProfile);
GE_EXPORT void grInitPresentationPrint(GFX* gfx, int metric, int unused, int readProfile);
// Pages and masters.
int gAppendPage(GFX* gfx);
int grCreateTemplate(GFX* gfx);
// Profile: the user name of the document comments; none when there is none.
const char* GEFetchUserName(void);
// Unit conversion.
double grDotsToUnits(GFX* gfx, int dots);

// Hand-over of records whose layout belongs to other areas: a placeholder's build
// information and the pixel editor's state.
void geAssignBuildInfo(GFX* gfx, BuildInfo* build, PID task);
void geAssignPixed(GFX* gfx, PixedState* px, PID task);
// Releases an image's host images, which belong to the old task, and empties their fields; the
// receiving task makes its own when it draws.
void geReleaseHostImages(GFX* gfx, ImageData* image);

#endif
