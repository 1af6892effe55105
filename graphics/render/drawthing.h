// Drawing one thing now: drawObject decides whether it may and must be drawn, works on a
// temporary copy whose boxes are in window units, rejects it outside the clip and hands it to
// the drawing function of its type (the table drawFunc, by type - 1).
#ifndef GRAPHICS_RENDER_DRAWTHING_H
#define GRAPHICS_RENDER_DRAWTHING_H

#include "gfx.h"

// A drawing function: the context, the copy, and the flag word of the thing being drawn (not of
// its copy). Nonzero when it drew.
typedef int (*DrawFunc)(GFX* gfx, thing* copy, uint32_t* flags);
extern DrawFunc const drawFunc[13];

int drawObject(GFX* gfx, thing* t, int withLocalShadow);
void gTossCopy(GFX* gfx, thing* copy, int deep);
void validateForDraw(GFX* gfx, thing* t);
void tValidateImage(GFX* gfx, thing* image);
int needs_new_rez(GFX* gfx, thing* image);
void drawBoundary(GFX* gfx, thing* copy, uint32_t* flags);
void drawTextBounder(GFX* gfx, thing* textbox, int erase);

int drawBoxText(GFX* gfx, thing* copy, uint32_t* flags);
int drawImage(GFX* gfx, thing* copy, uint32_t* flags);
int drawText(GFX* gfx, thing* copy, uint32_t* flags);
int drawPoly(GFX* gfx, thing* copy, uint32_t* flags);
int drawUDO(GFX* gfx, thing* copy, uint32_t* flags);
int drawLine(GFX* gfx, thing* copy, uint32_t* flags);
int drawRect(GFX* gfx, thing* copy, uint32_t* flags);
int drawEll(GFX* gfx, thing* copy, uint32_t* flags);
int drawInset(GFX* gfx, thing* copy, uint32_t* flags);
int drawTemplate(GFX* gfx, thing* copy, uint32_t* flags);
int drawRgn(GFX* gfx, thing* copy, uint32_t* flags);

#endif
