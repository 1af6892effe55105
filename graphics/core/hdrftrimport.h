// Headers and footers of older documents, kept in the container segment "1.pfa", read into the
// base print settings. The lines themselves (codes, drawing, macro forms) are pages/hdrftrtext.h.
#ifndef GRAPHICS_CORE_HDRFTRIMPORT_H
#define GRAPHICS_CORE_HDRFTRIMPORT_H

#include "gfx.h"

// Lines a block of the segment holds for headers and for footers, and the room of its texts.
enum { HF_BLOCK_LINES = 10, HF_POOL_SIZE = 800, HF_LINE_SIZE = 2000 };

struct HfPart {
    int32_t text;   // pool offset, -1 for no text
    uint32_t attr;  // attribute word, 0 when no key named the part
};

struct HfBlock {
    int16_t pageType;
    int16_t hDistance;
    int16_t fDistance;
    int16_t hLineCount;
    int16_t fLineCount;
    HfPart header[HF_BLOCK_LINES][HDRFTR_LINE_STRINGS];
    HfPart footer[HF_BLOCK_LINES][HDRFTR_LINE_STRINGS];
};

// Imports the segment of the container named container; 1 when it deleted the segment. The
// segment is removed only from a container opened for writing and only after it was read
// through to a complete end (readOnly 1 never removes it).
int geOpenRev2HdrFtr(GFX* gfx, const char* container, int readOnly);
// The same with the context's own read-only state.
int GEOpenRev2HdrFtr(GFX* gfx, const char* container);
void updateGeHdrFtrInfo(GFX* gfx, const HfBlock* block, const char* pool);
void setHdrFtrTextAttrs(GFX* gfx, HdrFtrString* s, uint32_t word);

#endif
