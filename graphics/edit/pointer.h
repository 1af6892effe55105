// The pointer tool: what lies under the pointer at a press (a guide, a handle of a marked
// thing, a thing's outline or interior, or nothing), the edit function loaded for the gesture,
// the area selection started on empty space, and the cursor code for the pointer's position.
#ifndef GRAPHICS_EDIT_POINTER_H
#define GRAPHICS_EDIT_POINTER_H

#include "gfx.h"

// What a press hit (HandleType) is core/toolcodes.h's.

// The cursor codes getHandleType answers; 1 to 12 are the side and corner handles themselves.
enum CursorCode {
    CC_NONE = 0,
    CC_HORIZONTAL = 2,  // the vertical guide, or a left or right side in shear mode
    CC_VERTICAL = 4,    // the horizontal guide, or a top or bottom side in shear mode
    CC_MOVE = 15,
    CC_POINT = 0x10,
    CC_ADD = 0x20,
    CC_DELETE = 0x30,
    CC_PATH = 0x40,
    CC_TEXT = 0x8000,
};

// pickFlags bit: a rubber-band area selection is under way.
enum : uint32_t { PICK_AREA_SELECT = 0x800 };

// Tests one thing at *point; 1 when the handle written is non-zero. flags are the thing's as
// listed in its group; mode 1 lets handles of marked things count, 0 tests bodies only.
int pointedAt(GFX* gfx, thing* t, uint32_t flags, int* handle, int* vertex, int* path, GPoint* point,
              int mode);
// The child of group under the event record's current point, or none.
thing* pointSub(GFX* gfx, thing* group, int* handle, int* vertex, int* path, GPoint* point, int mode);
// 1 when the pointer is on a guide (handle 0x200 or 0x400).
int grGuideSub(GFX* gfx, int* handle);
void grInitPointMode(GFX* gfx);
void grLoadEditFunction(GFX* gfx);
int grIsDragging(GFX* gfx);
int is_a_handle(GFX* gfx, int code);
// doPoint and getHandleType are declared for the other subsystems in edit/edit.h.
void doPoint(GFX* gfx, int phase);
int getHandleType(GFX* gfx);

#endif
