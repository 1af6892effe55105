// The builtins of the document's measurement unit and grid step, of adding and removing the
// curvature of marked polylines, of the font families offered and of the line-width palette's
// three widths.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "builtins/handlers.h"
#include "commands/commands.h"
#include "commands/undo.h"
#include "core/args.h"
#include "core/extents.h"
#include "core/layers.h"
#include "core/memory.h"
#include "core/printset.h"
#include "core/things.h"
#include "edit/edit.h"
#include "kv/data.h"
#include "kv/texts.h"
#include "kv/toolkit.h"
#include "msgids.h"
#include "render/render.h"

namespace {

// Both grSetUnits and grGetUnits answer with this array: name, unit size, decimals, in that order.
// A null unit name goes out as an empty string, so element 0 is a string in either case.
DataPtr unitsArray(GFX* gfx) {
    DataPtr a = KvMakeArray(3);
    a = KvAddStrToArray(a, 0, gfx->unitName ? gfx->unitName : "");
    a = KvAddIntToArray(a, 1, gfx->unitMils);
    return KvAddIntToArray(a, 2, gfx->unitDecimals);
}

// The host's rulers follow the grid step of the window.
void tellHostGrid(GFX* gfx) {
    if (gfx->shell) KvSetWinContextGridSize(WindowIdFromShellWidget(gfx->shell), gfx->gridMils);
}

// A hidden grid needs no repaint, so a new step or unit then costs no drawing.
void redrawShownGrid(GFX* gfx) {
    if (gfx->modeFlags & MF_GRID) rePicture(gfx, 1, &gfx->clipRect);
}

// More decimals than the coarser of the document's dots and the unit's would show digits
// that mean nothing: 3 for inches, 2 for centimetres, never below 0.
int largestDecimals(GFX* gfx) {
    // A resolution of zero or less counts as 1000, and a unit below 1 as 1, which keeps the
    // logarithm defined and its result at 0 or more.
    const int resolution = gfx->milsPerInch > 0 ? gfx->milsPerInch : 1000;
    const int finest = std::min(resolution, std::max(gfx->unitMils, 1));
    // At 1000 dots per inch a unit of 394 gives log10 = 2.59, cut to 2; a unit of 39370 is first
    // held to 1000 and gives 3.
    return std::max(0, static_cast<int>(std::trunc(std::log10(static_cast<double>(finest)))));
}

// Adds or removes curvature on the marked polylines of the root list. One undo step covers them
// all, and the deferred-redraw flag is set before the loop so that the closing doPicture shows the
// result.
void changeCurvature(GFX* gfx, bool add) {
    setUndo(gfx, UNDO_DATA_CHANGE, 1);
    gfx->modeFlags |= MF_DEFER_REDRAW;
    GroupData* list = tData<GroupData>(gfx->rootGroup);
    for (int i = 0; list && list->items && i < list->nitems; ++i) {
        thing* t = list->items[i];
        // Lines, shapes and other types are passed over even when marked, as are polylines that
        // tNotMovable reports, such as locked ones.
        if (!t || !(t->flags & MARKED) || tNotMovable(gfx, t) || t->type != POLY) continue;
        // The undo copy has to be taken before the path changes, or undo would bring back the new
        // shape.
        copyThingToUndoList(gfx, i, t);
        // Hidden while its extents still describe the old shape; they are worked out again after
        // the change and before the part is drawn.
        hidePart(gfx, t, 1);
        if (add)
            addCurveToThing(gfx, t);
        else
            removeCurveFromThing(gfx, t);
        calcExtents(gfx, t);
        drawPart(gfx, t, 0);
    }
    doPicture(gfx, 0);
}

}  // namespace

// Takes an array of exactly three elements, and a null element leaves its setting alone. The unit
// size is stored before the decimals because largestDecimals reads it: 394 with 3 decimals ends as
// 394 with 2.
char* grSetUnits(GFX* gfx, DataPtr arg, DataPtr* result) {
    *result = nullptr;
    if (!arg || !KvIsArray(arg) || KvArraySize(arg) != 3)
        return grTextError2(gfx, "Unit of measurement", "Bad unit information.");
    if (const char* name = grArgString(arg, 0, nullptr)) {
        // The copy is made before the old name is released, so a failed allocation keeps the old
        // name.
        if (char* copy = geDupStr(gfx, name)) {
            gfree(gfx, gfx->unitName);
            gfx->unitName = copy;
        }
    }
    if (DataPtr mils = grArg(arg, 1)) {
        // A size of zero or less is stored as 1.
        gfx->unitMils = std::max(1, grIntOf(mils, 1));
        // The step in dots has not changed, but the host and a visible grid are refreshed for the
        // new unit all the same.
        tellHostGrid(gfx);
        redrawShownGrid(gfx);
    }
    if (DataPtr decimals = grArg(arg, 2)) {
        // A negative count would make the display's 10^d zero: none is the fewest.
        gfx->unitDecimals = std::clamp(grIntOf(decimals, 0), 0, largestDecimals(gfx));
    }
    gr_set_doc_modify_flag(gfx);
    geModifyWin(gfx);
    gePokeDialogs(gfx, POKE_UNITS, nullptr);
    *result = unitsArray(gfx);
    return nullptr;
}

char* grGetUnits(GFX* gfx, DataPtr, DataPtr* result) {
    *result = unitsArray(gfx);
    return nullptr;
}

// The step comes in as dots, whereas grGetGrid reports it in units. Refusals return before
// anything is stored, so the old step, the host and the modified flag stay as they were.
char* grSetGrid(GFX* gfx, DataPtr arg, DataPtr* result) {
    *result = nullptr;
    DataPtr step = grArg(arg, 0);
    if (!arg || !KvIsArray(arg) || KvArraySize(arg) < 1) return grCatalogueError(gfx, GE_MSG_BAD_GRID);
    // The grid step divides every snapped coordinate: below one dot it is refused.
    const int dots = grIntOf(step, 0);
    if (dots < 1) return grCatalogueError(gfx, GE_MSG_BAD_GRID);
    gfx->gridMils = dots;
    tellHostGrid(gfx);
    gr_set_doc_modify_flag(gfx);
    geModifyWin(gfx);
    redrawShownGrid(gfx);
    return nullptr;
}

// A step of 250 dots with a unit of 1000 reads as 0.25. Holding the divisor at 1 or more rules out
// a division by zero.
char* grGetGrid(GFX* gfx, DataPtr, DataPtr* result) {
    *result = KvMakeFloatData(static_cast<double>(gfx->gridMils) / std::max(gfx->unitMils, 1));
    return nullptr;
}

char* grAddCurvature(GFX* gfx, DataPtr, DataPtr* result) {
    *result = nullptr;
    changeCurvature(gfx, true);
    return nullptr;
}

char* grDeleteCurvature(GFX* gfx, DataPtr, DataPtr* result) {
    *result = nullptr;
    changeCurvature(gfx, false);
    return nullptr;
}

char* grListFontFamilies(GFX* gfx, DataPtr, DataPtr* result) {
    const int n = gfx->fonts ? std::max(gfx->nfonts, 0) : 0;
    // The table only borrows the document's strings, so just the table is freed later. If it can't
    // be allocated, a count of 0 is passed with it.
    char** names = n ? static_cast<char**>(std::calloc(n, sizeof(char*))) : nullptr;
    for (int i = 0; names && i < n; ++i) names[i] = gfx->fonts[i];
    int count = 0;
    char** families = kvListFontFamilies(names, names ? n : 0, &count);
    std::free(names);
    DataPtr a = KvMakeArray(0);
    for (int i = 0; families && i < count; ++i) {
        a = KvAddStrToArray(a, i, families[i] ? families[i] : "");
        // The returned list and its strings belong to this function: each string is released after
        // it has been added, then the list itself.
        std::free(families[i]);
    }
    std::free(families);
    *result = a;
    return nullptr;
}

char* grSetPalLineWidth(GFX* gfx, DataPtr arg, DataPtr* result) {
    *result = nullptr;
    if (!arg || !KvIsArray(arg) || KvArraySize(arg) < 2) return grCatalogueError(gfx, GE_MSG_BAD_LINE_WIDTH);
    const int slot = grArgInt(arg, 0, 0);
    const int dots = grPointsToDots(gfx, grArgFloat(arg, 1, 0));
    // Slots count from 1 and the array from 0. Another slot stores nothing, yet the document is
    // still marked modified and the dialogs are still told.
    if (slot >= 1 && slot <= 3) {
        gfx->lineWidths[slot - 1] = dots;
        setPalette(gfx, 0);
    }
    gr_set_doc_modify_flag(gfx);
    gePokeDialogs(gfx, POKE_LINE_WIDTHS, nullptr);
    return nullptr;
}

char* grGetPalLineWidth(GFX* gfx, DataPtr arg, DataPtr* result) {
    *result = nullptr;
    if (!arg || !KvIsArray(arg) || KvArraySize(arg) < 1) return grCatalogueError(gfx, GE_MSG_BAD_LINE_WIDTH);
    const int slot = grArgInt(arg, 0, 1);
    // Slots 2 and 3 map to indexes 1 and 2; any other number reads index 0, so the index stays
    // inside the palette's three widths.
    const int i = slot == 2 || slot == 3 ? slot - 1 : 0;
    *result = KvMakeFloatData(grDotsToPoints(gfx, gfx->lineWidths[i]));
    return nullptr;
}
