// The context registry and the macro handles of contexts.
#include "core/registry.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "core/memory.h"
#include "core/task.h"
#include "core/units.h"
#include "kv/data.h"
#include "kv/pointer.h"
#include "kv/tasks.h"

// Keeps the table of live graphics contexts and turns uids, task ids and macro values into context
// pointers. Creation appends a slot under a new uid, and most lookups end in GrRetrieveGFX, which
// finds the slot by uid and refuses a context marked freed. Removing a slot moves the later ones
// down, so a slot number holds only until the next removal, while a uid goes on naming its
// context. The mouse functions at the end use the same lookup, and this flag makes them leave out
// window, zoom, scroll and page origin.
int window_relative_mouse = 0;

namespace {
// One slot per registered context, in order of creation. The array belongs to no task.
GFX** gfxs = nullptr;
int n_gfxs = 0;
int gfx_uid = 0;

bool valid(const GFX* g) {
    return g && !g->freed;
}

// Resizes the slot array to n entries; false when the host has no memory.
bool resizeSlots(int n) {
    // At least one slot is requested, since a realloc to size 0 may free the block. On failure the
    // old array stays in use.
    void* p = TrueRealloc(gfxs, sizeof(GFX*) * static_cast<size_t>(n > 0 ? n : 1));
    if (!p) return false;
    gfxs = static_cast<GFX**>(p);
    return true;
}

// Closes the gap and so keeps the order of creation. The resize result can be ignored: if it
// fails, the old array is still large enough.
void removeSlot(int slot) {
    for (int i = slot; i + 1 < n_gfxs; ++i) gfxs[i] = gfxs[i + 1];
    --n_gfxs;
    resizeSlots(n_gfxs + 1);
}

// The task data word holds the uid itself, not a pointer to it; 0 means the task has no context.
int uidOfTaskData(PID task) {
    return static_cast<int>(reinterpret_cast<intptr_t>(KvGetTaskData(task)));
}
}  // namespace

// Room for the slot is made first, so a context that was built can always be entered. Returns 0 on
// failure; a failed grMainInit uses up its uid but leaves the slot count alone.
int GrCreateGFX(PID task, int mainFlag) {
    if (!resizeSlots(n_gfxs + 1)) return 0;
    int uid = ++gfx_uid;
    GFX* g = grMainInit(task, mainFlag, uid);
    if (!g) return 0;
    gfxs[n_gfxs++] = g;
    return uid;
}

int GrCreateMainGFX(GFX** out) {
    int slot;
    // A failed creation passes on uid 0, which the counter does not hand out, so the lookup
    // reports GE_ERR_NO_SUCH_UID.
    return GrRetrieveGFX(GrCreateGFX(PELLpid(), 1), &slot, out);
}

int GrCreateSecondaryGFX(PID task, GFX** out) {
    int slot;
    int err = GrRetrieveGFX(GrCreateGFX(task, 0), &slot, out);
    if (!err) gfxDeviceInit(*out);
    return err;
}

int GrRetrieveSlotIndex(int uid) {
    int found = -1;
    for (int i = 0; i < n_gfxs; ++i)
        if (gfxs[i] && gfxs[i]->uid == uid) found = i;
    return found;
}

// On GE_ERR_BAD_SLOT the slot is still stored, though the context is null.
int GrRetrieveGFX(int uid, int* slot, GFX** out) {
    *out = nullptr;
    *slot = GrRetrieveSlotIndex(uid);
    if (*slot < 0) return GE_ERR_NO_SUCH_UID;
    GFX* g = gfxs[*slot];
    if (!valid(g)) return GE_ERR_BAD_SLOT;
    *out = g;
    return 0;
}

// The slot goes before the context is freed, so the table does not point at it meanwhile. If the
// slot does not hold gfx, the table is left alone but gfx is freed all the same.
int GrFreeGFX(GFX* gfx, int slot) {
    if (slot >= 0 && slot < n_gfxs && gfxs[slot] == gfx) removeSlot(slot);
    return grFreeGraphic(gfx);
}

int GrFreeGFXbyUID(int uid) {
    int slot;
    GFX* g;
    int err = GrRetrieveGFX(uid, &slot, &g);
    if (err) return err;
    return GrFreeGFX(g, slot);
}

GFX* KvGetGFXfromUID(int uid) {
    int slot;
    GFX* g;
    return GrRetrieveGFX(uid, &slot, &g) ? nullptr : g;
}

GFX* KvGetGFXfromPID(PID task) {
    int uid = uidOfTaskData(task);
    return uid ? KvGetGFXfromUID(uid) : nullptr;
}

PID KvGetPIDfromGFX(int uid) {
    GFX* g = KvGetGFXfromUID(uid);
    return g ? g->pid : 0;
}

void KvFreeGFXbyPID(PID task) {
    int i = n_gfxs - 1;
    while (i >= 0) {
        GFX* g = gfxs[i];
        if (valid(g) && g->pid == task) {
            GrFreeGFX(g, i);
            // The removal has shifted the slots and changed the count, so the scan starts again
            // from the new end.
            i = n_gfxs - 1;
        } else {
            --i;
        }
    }
}

void KvFreeGFX(GFX* gfx) {
    if (!gfx) return;
    if (GrFreeGFXbyUID(gfx->uid) && !gfx->freed) grFreeGraphic(gfx);
}

void gfxDeviceInit(GFX* gfx) {
    gfx->dotMilsX = gfx->dotMilsY = 40;
    gfx->dotDivX = gfx->dotDivY = 3;
    gfx->dotWholeX = gfx->dotWholeY = 14;
    gfx->dotTolX = gfx->dotTolY = 70;
}

int GrNumGFX(void) {
    return n_gfxs;
}

// Unlike the uid lookups, this also returns a context marked freed.
GFX* GrFetchGFX(int slot) {
    return slot >= 0 && slot < n_gfxs ? gfxs[slot] : nullptr;
}

void GfxDumpOne(GFX* gfx) {
    if (!gfx) return;
    std::printf("0x%lx  uid: %d  pid: %d  %s\n", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(gfx)),
                gfx->uid, gfx->pid, gfx->freed ? "***INVALID***" : "");
}

void GfxDumpInfo(void) {
    if (n_gfxs == 0) {
        std::printf("There are no GFX structures\n");
        return;
    }
    for (int i = 0; i < n_gfxs; ++i) GfxDumpOne(gfxs[i]);
}

int extractGraphicFromDataPtr(DataPtr value, GFX** out) {
    int uid;
    if (value && !KvIsNull(value)) {
        // A handle is an integer value; anything else names no context.
        if (!KvIsInt(value)) {
            *out = nullptr;
            return GE_ERR_NO_SUCH_UID;
        }
        uid = static_cast<int>(KvIntFromDataPtr(value));
    } else {
        // No value, or the null value: the calling task's own context.
        uid = uidOfTaskData(PellTopPidFromPid(PELLpid()));
    }
    int slot;
    return GrRetrieveGFX(uid, &slot, out);
}

DataPtr KvMakeGFXData(GFX* gfx) {
    return gfx ? KvMakeIntData(gfx->uid) : nullptr;
}

GFX* KvGFXFromData(DataPtr value) {
    if (!value || !KvIsInt(value)) return nullptr;
    return KvGetGFXfromUID(static_cast<int>(KvIntFromDataPtr(value)));
}

GFX* KvGFXFromArray(DataPtr array, int index) {
    return KvGFXFromData(KvArrayElement(array, index));
}

DataPtr KvAddGFXToArray(DataPtr array, int index, GFX* gfx) {
    return KvAddDataToArray(array, index, KvMakeGFXData(gfx));
}

// The one context refused is the graphics context that belongs to the calling task's own top task.
int isDeletableGFX(GFX* gfx) {
    PID top = PellTopPidFromPid(PELLpid());
    if (top && KvIsGraphicsTask(top) && gfx == KvGetGFXfromPID(top)) return 0;
    return 1;
}

void gConvertDotsToUnits(GFX* gfx, int x, int y, double* ux, double* uy) {
    conv_i_p32(&x, &y, &x, &y, 2);
    if (!window_relative_mouse) {
        // A zoom of 0 counts as GE_ZOOM_ONE, which avoids dividing by zero.
        double zx = gfx->zoomX ? gfx->zoomX : GE_ZOOM_ONE, zy = gfx->zoomY ? gfx->zoomY : GE_ZOOM_ONE;
        // Window offset, unzoomed, then scrolled and made relative to the page origin. At twice
        // GE_ZOOM_ONE, a point 300 right of the window edge with scroll 100 and origin 50 gives
        // 150 + 100 - 50 = 200.
        x = static_cast<int>(
            std::trunc((x - gfx->winRect.x0) * (double{GE_ZOOM_ONE} / zx) + gfx->scrollX - gfx->pageOriginX));
        y = static_cast<int>(
            std::trunc((y - gfx->winRect.y0) * (double{GE_ZOOM_ONE} / zy) + gfx->scrollY - gfx->pageOriginY));
    }
    *ux = grDotsToUnits(gfx, x);
    *uy = grDotsToUnits(gfx, y);
}

int grMouseDotsToUnits(PID task, int x, int y, double* ux, double* uy) {
    PID top = PellTopPidFromPid(task);
    GFX* g = top && KvIsGraphicsTask(top) ? KvGetGFXfromPID(top) : nullptr;
    if (!g) {
        *ux = *uy = 0.0;
        return 0;
    }
    gConvertDotsToUnits(g, x, y, ux, uy);
    return 1;
}

DataPtr grPackageMouseData(int f1, int f2, int f3) {
    int relative = window_relative_mouse;
    int shift = PellIsShifted(), control = PellIsControled();
    // A lone f1 without modifiers in relative mode needs no record, so callers must accept null.
    if (relative && f1 && !f2 && !f3 && !shift && !control) return nullptr;
    // Truth values are stored as -1 and 0. Elements 4 and 5 are not set here.
    auto b = [](int v) { return v ? -1L : 0L; };
    DataPtr a = KvMakeArray(9);
    a = KvAddIntToArray(a, 0, b(relative));
    a = KvAddIntToArray(a, 1, b(f1));
    a = KvAddIntToArray(a, 2, b(f2));
    a = KvAddIntToArray(a, 3, b(f3));
    a = KvAddIntToArray(a, 6, b(shift));
    a = KvAddIntToArray(a, 7, b(control));
    a = KvAddIntToArray(a, 8, 0);
    return a;
}

void grDropFromRegistry(GFX* gfx) {
    // Runs from the end because removeSlot moves later entries down; the slots still to be visited
    // keep their index.
    for (int i = n_gfxs - 1; i >= 0; --i)
        if (gfxs[i] == gfx) removeSlot(i);
}

// Forgets the contexts without freeing them, and uids start from 1 again.
void grResetRegistry(void) {
    n_gfxs = 0;
    gfx_uid = 0;
    resizeSlots(1);
}
