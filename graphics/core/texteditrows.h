// The text edit in progress, as the floors below the text floor ask it. Core keeps the active
// text and its edit records (core/textedit.h); the text floor, which edits them, fills these
// rows when the library is loaded. Each entry below runs its row; an empty row does what core
// alone can: without a text editor no edit is in progress, so nothing is ended, saved, followed
// or drawn, and an entry that answers a text answers none.
#ifndef GRAPHICS_CORE_TEXTEDITROWS_H
#define GRAPHICS_CORE_TEXTEDITROWS_H

#include "gfx.h"

struct GeTextEditRows {
    // Ends the edit: its text saved back, or taken away when it was emptied; the text kept.
    thing* (*end)(GFX* gfx);
    // Starts an edit at a page point: in the text there, or in a new text box.
    void (*begin)(GFX* gfx, const GPoint* point);
    // Opens t (a text placeholder's text) with start..end selected, at the text point when
    // either is negative; undo records the change first. The text opened.
    thing* (*open)(GFX* gfx, thing* t, int start, int end, int undo);
    // Saves the edit into its text; the edit stays open.
    void (*save)(GFX* gfx, int flag);
    // The view scrolled or zoomed: the edit follows (device and document shifts).
    int (*shift)(GFX* gfx, int deviceDx, int deviceDy, int dx, int dy);
    int (*zoom)(GFX* gfx, int oldZoomX, int oldZoomY, int zoomX, int zoomY, int deviceDx, int deviceDy,
                int dx, int dy);
    // The paths of the edited box t changed: the edit is laid out in them anew; and shown.
    void (*rebound)(GFX* gfx, thing* t);
    void (*show)(GFX* gfx);
    // Draws the text t with its edit, t being the active text.
    void (*drawNew)(GFX* gfx, thing* t);
    // The colour a text is erased with on the current page's background: nonzero with its
    // colour-map index, 0 when the background gives none.
    int (*eraseColor)(GFX* gfx, int* index);
};
extern constinit GeTextEditRows geTextEditRows;

thing* geEndTextEdit(GFX* gfx);
void geBeginTextEdit(GFX* gfx, const GPoint* point);
thing* geOpenTextEdit(GFX* gfx, thing* t, int start, int end, int undo);
void geSaveTextEdit(GFX* gfx, int flag);
void geFollowViewShift(GFX* gfx, int deviceDx, int deviceDy, int dx, int dy);
void geFollowViewZoom(GFX* gfx, int oldZoomX, int oldZoomY, int zoomX, int zoomY, int deviceDx, int deviceDy,
                      int dx, int dy);
void geReboundTextEdit(GFX* gfx, thing* t);
void geShowTextEdit(GFX* gfx);
void geDrawNewText(GFX* gfx, thing* t);
int geTextEraseColor(GFX* gfx, int* index);

#endif
