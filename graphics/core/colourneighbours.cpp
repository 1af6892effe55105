// Weak stand-ins for calls into code that is built elsewhere; each real definition replaces
// its stand-in when it is linked into the library.
#include "colourneighbours.h"

#include "colormaps.h"

#define GE_WEAK __attribute__((weak))

// TODO(pending): undo list (setUndo, copyCmapToUndoList, addFillInfoToUndoList)
GE_WEAK void setUndo(GFX*, int, int) {}
GE_WEAK void copyCmapToUndoList(GFX*, int, Cmap*) {}
GE_WEAK void addFillInfoToUndoList(GFX*, int, UDFill*) {}
// TODO(pending): dialog notices through the host's toolkit
GE_WEAK void gePokeDialogs(GFX*, int, const char*) {}
GE_WEAK void geQuietPokeDialogs(GFX*, int, const char*) {}
// TODO(pending): palette of the editing tools
GE_WEAK void setPalette(GFX*, int) {}
// TODO(pending): chart colour passes
GE_WEAK void chartValidateColors(GFX*) {}
GE_WEAK void chartCompressColor_index(GFX*, int*) {}

