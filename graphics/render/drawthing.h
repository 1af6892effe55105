// Drawing one thing now: drawObject decides whether it may and must be drawn, works on a
// temporary copy whose boxes are in window units, rejects it outside the clip and hands it to
// the drawing row of its kind (core/kinds.h: the renderer fills the rows of its own kinds).
#ifndef GRAPHICS_RENDER_DRAWTHING_H
#define GRAPHICS_RENDER_DRAWTHING_H

#include "core/kinds.h"
#include "gfx.h"

// A drawing function: the context, the copy, and the flag word of the thing being drawn (not of
// its copy). Nonzero when it drew.
typedef int (*DrawFunc)(GFX* gfx, thing* copy, uint32_t* flags);
// Fills the drawing and transform rows of the kinds the renderer draws.
void geInstallRenderKindRows();

int drawObject(GFX* gfx, thing* t, int withLocalShadow);
void gTossCopy(GFX* gfx, thing* copy, int deep);
void validateForDraw(GFX* gfx, thing* t);
void tValidateImage(GFX* gfx, thing* image);
int needs_new_rez(GFX* gfx, thing* image);
void drawBoundary(GFX* gfx, thing* copy, uint32_t* flags);
void drawTextBounder(GFX* gfx, thing* textbox, int erase);

int drawImage(GFX* gfx, thing* copy, uint32_t* flags);
int drawText(GFX* gfx, thing* copy, uint32_t* flags);
int drawPoly(GFX* gfx, thing* copy, uint32_t* flags);
int drawUDO(GFX* gfx, thing* copy, uint32_t* flags);
int drawLine(GFX* gfx, thing* copy, uint32_t* flags);
int drawRect(GFX* gfx, thing* copy, uint32_t* flags);
int drawEll(GFX* gfx, thing* copy, uint32_t* flags);
int drawRgn(GFX* gfx, thing* copy, uint32_t* flags);
// Draws a kind that keeps its boxes under a shear: a scaling drag transforms its boxes first and
// rejects it outside the clip; then scale draws it (mode 0). 1 unless rejected.
int drawScaledKind(GFX* gfx, thing* copy, uint32_t* flags, int kind,
                   void (*scale)(GFX*, thing*, uint32_t, int));

#endif
