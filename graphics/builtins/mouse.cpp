// The mouse builtins: a press, drag motion or release that the host hands over as builtin
// 7241 runs the core's mouse routine and phase handler as an event of the loop would, and the
// position the last mouse event stored.
#include "core/mouse.h"

#include <cmath>
#include <cstring>

#include "builtins/builtins.h"
#include "core/args.h"
#include "core/kernel.h"
#include "core/registry.h"
#include "core/things.h"
#include "core/units.h"
#include "edit/edit.h"
#include "kv/data.h"

namespace {

// The flag bit each element of the flags array sets; -1 for the elements not read.
constexpr int kFlagBit[9] = {0, 1, 2, 3, -1, -1, 4, 5, 6};

using MouseRoutine = int (*)(GFX*, MouseRec*);
// By mouse code: release, motion with a button, then the first to fourth press of a click.
constexpr MouseRoutine kRoutine[6] = {doMouseUp,    doMouseMove,  doMouseDown1,
                                      doMouseDown2, doMouseDown3, doMouseDown4};

}  // namespace

char* grMouseAction(GFX* gfx, DataPtr arg, DataPtr* result) {
    *result = nullptr;
    DataPtr code = grArg(arg, 0);
    if (!code) return grTextError(gfx, "No mouse code.");
    DataPtr flags = grArg(arg, 3);
    const bool dots = grArgFlag(arg, 4);

    MouseRec r;
    std::memset(&r, 0, sizeof r);
    r.mflags = MR_WINDOW | MR_BUTTON1;
    if (flags && KvIsArray(flags)) {
        const long n = KvArraySize(flags);
        for (long i = 0; i < n && i < 9; ++i) {
            if (kFlagBit[i] < 0) continue;
            const uint32_t bit = 1u << kFlagBit[i];
            if (grIntOf(KvArrayElement(flags, i), 0) != 0)
                r.mflags |= bit;
            else
                r.mflags &= ~bit;
        }
    }

    double ux, uy;
    if (dots)
        gConvertDotsToUnits(gfx, grArgInt(arg, 1, 0), grArgInt(arg, 2, 0), &ux, &uy);
    else
        ux = grArgFloat(arg, 1, 0.0), uy = grArgFloat(arg, 2, 0.0);
    // NaN and the infinities become dots at 0 or the int range there.
    const int xd = grUnitsToDots(gfx, ux), yd = grUnitsToDots(gfx, uy);
    if (r.mflags & MR_WINDOW) {
        r.x = xd;
        r.y = yd;
    } else {
        // A page point: where it shows in the window at the current scroll and zoom.
        r.x = grTrunc32((static_cast<double>(xd) + gfx->pageOriginX - gfx->scrollX) *
                            (gfx->zoomX / double{GE_ZOOM_ONE}) +
                        gfx->winRect.x0);
        r.y = grTrunc32((static_cast<double>(yd) + gfx->pageOriginY - gfx->scrollY) *
                            (gfx->zoomY / double{GE_ZOOM_ONE}) +
                        gfx->winRect.y0);
    }

    // A code outside the table is no event at all: nothing changes, and no error.
    const int c = grIntOf(code, -1);
    if (c >= 0 && c <= 5) {
        const int state = kRoutine[c](gfx, &r);
        geSetMouseState(&gfx->event, state & 0xf);
        geMouseHandler(gfx, &gfx->event);
    }
    *result = nullptr;
    return nullptr;
}

char* grLastMousePos(GFX* gfx, DataPtr, DataPtr* result) {
    DataPtr a = KvMakeArray(2);
    a = KvAddFloatToArray(a, 0, grDotsToUnits(gfx, gfx->event.curX));
    a = KvAddFloatToArray(a, 1, grDotsToUnits(gfx, gfx->event.curY));
    *result = a;
    return nullptr;
}
