// Making things and their type data; smoothing and straightening their paths.
#ifndef GRAPHICS_CORE_THINGS_H
#define GRAPHICS_CORE_THINGS_H

#include "gfx.h"

// A new zeroed thing of the type with a copy of attrs (a thing may be passed: its attribute
// set heads it), on the current layer, with its zeroed type data; null when memory fails.
GE_EXPORT thing* makeThing(GFX* gfx, int type, const Attr* attrs);
// Gives the thing a zeroed type-data record for the type, or null for types without one.
GE_EXPORT void makeData(GFX* gfx, thing* t, int type);
// Size of the type-data record of a type, 0 for types without one.
size_t thingDataSize(int type);

// Makes an ellipse thing the whole figure, over the full sweep with the given sides (0 an
// ellipse, above 0 a regular polygon): the tools and the charts draw closed ellipses alike.
inline void setWholeEllipse(thing* t, int sides) {
    if (auto* e = tData<EllData>(t)) {
        e->sides = sides;
        e->start = 0;
        e->end = 3600;
    }
}

// Replaces the control points of every path by smooth ones through the points.
void addCurveToThing(GFX* gfx, thing* t);
// Drops every path's control points.
void removeCurveFromThing(GFX* gfx, thing* t);

// Saturating conversions for coordinates computed in wider arithmetic.
inline int32_t grClamp32(int64_t v) {
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v);
}
// Truncates toward zero, saturating; NaN gives 0.
inline int32_t grTrunc32(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
}

#endif
