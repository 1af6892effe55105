// Whether the edited image changed: the cells or the image itself.
#include "pixel/pixed.h"
#include "pixel/pixel.h"

int pxGetModified(GFX*, PixedState* px) {
    return px && (px->flags & (PXF_CELLS_DIRTY | PXF_MODIFIED)) ? 1 : 0;
}
