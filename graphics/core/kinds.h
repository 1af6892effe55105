// The behaviour of things by kind: one row per thing type, filled by the folder that owns the
// kind. Copies, disposal, extents, transforms and drawing reach a kind only through its row, so
// the kinds of the upper floors (text boxes, insets, placeholders, charts) need no call up. An
// empty slot does what core alone can: nothing, with the thing left as it is.
#ifndef GRAPHICS_CORE_KINDS_H
#define GRAPHICS_CORE_KINDS_H

#include <stdint.h>

#include "gfx.h"

// A chart is a group with a chart record: it keeps the group's row, except for the scale row,
// which today's transform asks of the chart before it looks at the type.
enum : int { GE_KIND_CHART = 14, GE_KIND_ROWS = 15 };

struct CopyHow;

struct GeKindRow {
    // Copies the kind's own data from src's record into the fresh record of its copy t.
    void (*copy)(GFX* gfx, const thing* src, thing* t, const CopyHow& how) = nullptr;
    // Frees what the kind's record owns (deep as for disposeThing), before the record goes.
    void (*dispose)(GFX* gfx, thing* t, int deep) = nullptr;
    // Draws the copy of a thing whose own flag word is *flags; nonzero when it drew.
    int (*draw)(GFX* gfx, thing* copy, uint32_t* flags) = nullptr;
    // Applies the pending transform in the given mode (0 draw, 1 commit).
    void (*scale)(GFX* gfx, thing* t, uint32_t flags, int mode) = nullptr;
    // Releases what a drawing copy shares with its thing before the copy is disposed.
    void (*toss)(GFX* gfx, thing* copy) = nullptr;
    // The defining box of the thing, written to *out when the kind measures one.
    void (*extent)(GFX* gfx, thing* t, GRect* out) = nullptr;
    // The extent: the defining box D grown by what the kind draws around it.
    void (*expand)(GFX* gfx, thing* t, const GRect* D, GRect* E) = nullptr;
    // Places the thing inside rect by the size of what it holds (a text box by its text).
    void (*fit)(GFX* gfx, thing* t, const GRect* rect) = nullptr;
    // The box what the thing holds takes as laid out, in document units, written to *out when
    // the kind lays its content out (a text box: its text from the box's corner).
    void (*laidOut)(GFX* gfx, thing* t, GRect* out) = nullptr;
};

extern GeKindRow geKindRows[GE_KIND_ROWS];

// The row of a thing type; null for a code that is no type.
inline GeKindRow* geKindRow(int type) {
    return type >= 1 && type <= 13 ? &geKindRows[type] : nullptr;
}

#endif
