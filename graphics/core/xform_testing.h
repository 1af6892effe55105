// Pending transforms set up by hand for the tests of what commits them.
#ifndef GRAPHICS_CORE_XFORM_TESTING_H
#define GRAPHICS_CORE_XFORM_TESTING_H

#include "gfx.h"

// A pending scale of x by num/den about from (and likewise y), window units.
inline void pendingScale(GFX* gfx, int fromX, int numX, int denX, int fromY = 0, int numY = 1, int denY = 1) {
    int* x = gfx->xform;
    x[XF_FROM_X] = x[XF_TO_X] = fromX;
    x[XF_FROM_Y] = x[XF_TO_Y] = fromY;
    x[XF_NUM_X] = numX, x[XF_DEN_X] = denX, x[XF_NUM_Y] = numY, x[XF_DEN_Y] = denY;
    gfx->drawFlags |= DF_SCALE_X | DF_SCALE_Y;
}

// A pending move by dx, dy.
inline void pendingMove(GFX* gfx, int dx, int dy) {
    int* x = gfx->xform;
    x[XF_FROM_X] = x[XF_FROM_Y] = 0;
    x[XF_TO_X] = dx, x[XF_TO_Y] = dy;
    x[XF_NUM_X] = x[XF_DEN_X] = x[XF_NUM_Y] = x[XF_DEN_Y] = 1;
    gfx->drawFlags |= DF_SCALE_X | DF_SCALE_Y;
}

#endif
