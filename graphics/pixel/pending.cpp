// Stand-ins for the calls the other subsystems make into the pixel editor (see pixel/pixel.h).
#include "pending.h"

#include <cstring>

#include "core/extents.h"
#include "core/memory.h"
#include "edit/edit.h"
#include "pixel/pixed.h"
#include "pixel/pixel.h"

// TODO(pending): the pixel editor's floating regions; none floats
GE_PENDING void terminateRegionMode(GFX*, PixedState*, int) {}
GE_PENDING void PXgrabRegion(GFX*, PixedState*, int, int, int, int) {}
GE_PENDING void PXdragRegion(GFX*, PixedState*, int, int, int, int) {}
GE_PENDING void placeRegion(GFX*, PixedState*, int, int) {}
GE_PENDING void drawRegion(GFX*, PixedState*, int, int) {}
GE_PENDING void PXflashRegion(GFX*, PixedState*, int) {}

// TODO(pending): the pixel editor's crop; the image keeps its size and shows no handles
GE_PENDING void doCrop(GFX*, PixedState*) {}
GE_PENDING void PXdoCropAction(GFX*, PixedState*, int, int, int) {}
GE_PENDING void drawCrops(GFX*, PixedState*, int, int, int) {}

// TODO(pending): the pixel editor's painting tools; the cells stay as they are
GE_PENDING void PXdrawPixedStroke(GFX*, PixedState*, int, int, int, int) {}
GE_PENDING void PXdrawPixedLine(GFX*, PixedState*, int, int, int, int) {}
GE_PENDING void PXdrawPixedRect(GFX*, PixedState*, int, int, int, int) {}
GE_PENDING void PXdrawPixedEllipse(GFX*, PixedState*, int, int, int, int) {}
GE_PENDING void doFlood(GFX*, PixedState*, int, int, int) {}
