// The entries of the text edit in progress: each runs the text floor's row, if it is there.
#include "core/texteditrows.h"

// Constant initialisation leaves the rows empty before any dynamic initialiser runs, so rows
// filled while the library loads are not cleared again afterwards.
constinit GeTextEditRows geTextEditRows{};

// Null has two readings for the caller: the row is empty, or the row itself answered null.
thing* geEndTextEdit(GFX* gfx) {
    return geTextEditRows.end ? geTextEditRows.end(gfx) : nullptr;
}

void geBeginTextEdit(GFX* gfx, const GPoint* point) {
    if (geTextEditRows.begin) geTextEditRows.begin(gfx, point);
}

thing* geOpenTextEdit(GFX* gfx, thing* t, int start, int end, int undo) {
    return geTextEditRows.open ? geTextEditRows.open(gfx, t, start, end, undo) : nullptr;
}

void geSaveTextEdit(GFX* gfx, int flag) {
    if (geTextEditRows.save) geTextEditRows.save(gfx, flag);
}

// The row returns an int, which is dropped here; callers cannot tell whether the edit moved.
void geFollowViewShift(GFX* gfx, int deviceDx, int deviceDy, int dx, int dy) {
    if (geTextEditRows.shift) geTextEditRows.shift(gfx, deviceDx, deviceDy, dx, dy);
}

void geFollowViewZoom(GFX* gfx, int oldZoomX, int oldZoomY, int zoomX, int zoomY, int deviceDx, int deviceDy,
                      int dx, int dy) {
    if (geTextEditRows.zoom)
        geTextEditRows.zoom(gfx, oldZoomX, oldZoomY, zoomX, zoomY, deviceDx, deviceDy, dx, dy);
}

void geReboundTextEdit(GFX* gfx, thing* t) {
    if (geTextEditRows.rebound) geTextEditRows.rebound(gfx, t);
}

void geShowTextEdit(GFX* gfx) {
    if (geTextEditRows.show) geTextEditRows.show(gfx);
}

void geDrawNewText(GFX* gfx, thing* t) {
    if (geTextEditRows.drawNew) geTextEditRows.drawNew(gfx, t);
}

// The index is cleared before the row runs, so it holds 0 when there is no row. A null index is
// allowed here and is passed on to the row as it is.
int geTextEraseColor(GFX* gfx, int* index) {
    if (index) *index = 0;
    return geTextEditRows.eraseColor ? geTextEditRows.eraseColor(gfx, index) : 0;
}
