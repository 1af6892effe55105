// Selection ownership: the targets offered for the current selection, when the primary
// selection is claimed again and the dialogs hear of a new selection, the names of the transfer
// files, and the files a selection leaves behind.
#ifndef GRAPHICS_CORE_XFERTARGETS_H
#define GRAPHICS_CORE_XFERTARGETS_H

#include "gfx.h"

// Selection ownership and transfer targets. The offer of the current view (at most five
// targets and a 0, into GE_OFFER_SIZE entries; the count), claiming selection 0 or 1, whether
// the primary selection must be claimed again (recording the state), and the names of the
// transfer files of a selection atom in GE_XFER_NAME_SIZE bytes (none when they do not fit).
enum { GE_OFFER_SIZE = 6, GE_XFER_NAME_SIZE = 1026 };
int geOfferList(GFX* gfx, uint32_t* out);
void registerGEselection(GFX* gfx, int selectionNumber);
int geNeedToRegister(GFX* gfx);
char* ge_name(GFX* gfx, char* buffer, int atom);
char* ins_name(GFX* gfx, char* buffer, int atom);
// The context that wrote a selection's transfer files, and their removal when that context
// loses the selection (bin 0 or 1) or is freed (bin -1: both).
void geNoteXferWriter(GFX* gfx, int atom);
void geDropXferFiles(GFX* gfx, int bin);
// Claims the primary selection again when it changed and tells the dialogs of a new selection.
void GEnotifyOnNewMark(GFX* gfx);

#endif
