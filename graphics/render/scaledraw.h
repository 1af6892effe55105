// Per-kind scale and draw: one function per thing kind draws a thing (mode 0, t a drawing copy
// with boxes in window units) and commits the pending transform into it (mode 1, t the stored
// thing). flags is the stored thing's flag word; its 0x40 bit draws with the system XOR
// attributes. Declared for the core's commit as well (core/looppending.h).
#ifndef GRAPHICS_RENDER_SCALEDRAW_H
#define GRAPHICS_RENDER_SCALEDRAW_H

#include "gfx.h"

void scalePoly(GFX* gfx, thing* t, uint32_t flags, int mode);
void scaleRect(GFX* gfx, thing* t, uint32_t flags, int mode);
void scaleEll(GFX* gfx, thing* t, uint32_t flags, int mode);
void scaleImage(GFX* gfx, thing* t, uint32_t flags, int mode, int ignored);
void scaleUDO(GFX* gfx, thing* t, uint32_t flags, int mode);
void scaleRegion(GFX* gfx, thing* t, uint32_t flags, int mode);
// How many marked children it handled itself: none, so a group commit takes every child.
int scaleChildren(GFX* gfx, thing* group, uint32_t flags, int mode);
// Places an attached text box in rect (document units) by its alignments and draws it.
void drawRectChildTextBox(GFX* gfx, thing* box, const GRect* rect);
// The rectangle an ellipse's attached text box is laid out in (mode 0 only).
void getTextPosForEllipse(GFX* gfx, thing* t, uint32_t flags, int mode, GRect* out);
// Start at most 3600 (one correction), end from start to start + 3600.
void ellFix(GFX* gfx, thing* t);

// The attributes of a per-kind drawing: the system set for a ghost, else the thing's own with
// its text style.
void grSetThingAttrs(GFX* gfx, thing* t, uint32_t flags);

#endif
