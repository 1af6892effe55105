// The registry of graphics contexts: every context of the library under a numeric uid, found
// by uid or by task, and carried through macros as an integer data value holding the uid.
#ifndef GRAPHICS_CORE_REGISTRY_H
#define GRAPHICS_CORE_REGISTRY_H

#include "gfx.h"
#include "msgids.h"

// 1: mouse positions reach the library already relative to the page origin in page units;
// 0: they are window positions. Set by the mouse builtins.
extern int window_relative_mouse;

// A new registered context of task (main flag 1 for a task's main context); its uid, or 0 when
// it could not be made.
int GrCreateGFX(PID task, int mainFlag);
int GrCreateMainGFX(GFX** out);
int GrCreateSecondaryGFX(PID task, GFX** out);

// The last slot whose context has the uid, or -1.
int GrRetrieveSlotIndex(int uid);
// 0, GE_ERR_NO_SUCH_UID or GE_ERR_BAD_SLOT (the slot is empty or its context freed).
int GrRetrieveGFX(int uid, int* slot, GFX** out);
int GrFreeGFX(GFX* gfx, int slot);
int GrFreeGFXbyUID(int uid);

GE_EXPORT GFX* KvGetGFXfromPID(PID task);
GE_EXPORT GFX* KvGetGFXfromUID(int uid);
GE_EXPORT PID KvGetPIDfromGFX(int uid);
GE_EXPORT void KvFreeGFXbyPID(PID task);
void KvFreeGFX(GFX* gfx);

// Fixed display ratios for a context without a window.
void gfxDeviceInit(GFX* gfx);

int GrNumGFX(void);
GFX* GrFetchGFX(int slot);
void GfxDumpOne(GFX* gfx);
void GfxDumpInfo(void);

// The context a macro value names, or the calling task's own context when there is no value.
int extractGraphicFromDataPtr(DataPtr value, GFX** out);
GE_EXPORT DataPtr KvMakeGFXData(GFX* gfx);
GE_EXPORT GFX* KvGFXFromData(DataPtr value);
GFX* KvGFXFromArray(DataPtr array, int index);
// Sets element index of array to the context's value; returns the array (which may move).
DataPtr KvAddGFXToArray(DataPtr array, int index, GFX* gfx);

// 0 when gfx is the main context of the calling graphics task.
int isDeletableGFX(GFX* gfx);

void gConvertDotsToUnits(GFX* gfx, int x, int y, double* ux, double* uy);
GE_EXPORT int grMouseDotsToUnits(PID task, int x, int y, double* ux, double* uy);
GE_EXPORT DataPtr grPackageMouseData(int f1, int f2, int f3);

// Removes every slot that holds gfx (the context is being released).
void grDropFromRegistry(GFX* gfx);
// Empties the registry and restarts uids at 1, without touching the contexts (for tests,
// after the host has freed their memory).
void grResetRegistry(void);

#endif
