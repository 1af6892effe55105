// The kinds pages owns in core's kind table: text boxes, insets and placeholders.
#ifndef GRAPHICS_PAGES_BOXKINDS_H
#define GRAPHICS_PAGES_BOXKINDS_H

#include "gfx.h"

// Fills the rows of text boxes, insets and placeholders.
void geInstallPagesKindRows();

// Their drawing functions: the context, the copy, and the flag word of the thing being drawn.
int drawBoxText(GFX* gfx, thing* copy, uint32_t* flags);
int drawInset(GFX* gfx, thing* copy, uint32_t* flags);
int drawTemplate(GFX* gfx, thing* copy, uint32_t* flags);

#endif
