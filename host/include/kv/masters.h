/* Layout placement of the host: gives the pages of a presentation their master placeholders. */
#ifndef KV_MASTERS_H
#define KV_MASTERS_H

#include "kv/kvdefs.h"

KV_EXTERN_C_BEGIN

/* Rebuilds the master placeholders of page pageIndex of the graphics context gfx after the
 * slide master's (slideMaster 1) or the notes master's (notesMaster 1) areas changed. */
void grCreateTemplateMasters(void* gfx, int pageIndex, int slideMaster, int notesMaster);
/* Appends to the current thing list of gfx a new placeholder of kind for layout slot slot. */
void tCreateTemplate(void* gfx, int slot, int kind);
/* Hands back, in *things (malloc memory the caller frees), the *count things of the current
 * thing list of gfx that the master placed; the caller disposes of them. */
void grRemoveTemplates(void* gfx, void*** things, int* count, int flag);

KV_EXTERN_C_END

#endif
