// The things of a document that can hold a chart number: one walk for the undo record, which
// asks whether a chart is still held, and the chart list, which renumbers every holder when a
// chart goes.
#ifndef GRAPHICS_CORE_CHARTHOLDERS_H
#define GRAPHICS_CORE_CHARTHOLDERS_H

#include "gfx.h"

// Calls visit on every thing of the trees that can hold a chart number, each tree from its root
// down through groups and placeholder contents: the pages with their notes, the user-defined
// parts, the master pages, the pages parked while a master is edited, and the undo nodes' saved
// things and page copies (a shared page array is the document's own and is not walked twice
// through a node). A thing reachable from two roots is visited each time. Stops at the first
// visit that returns true, and returns whether one did.
bool geVisitChartHolders(GFX* gfx, bool (*visit)(thing* t, void* context), void* context);

// The chart word of a chart placeholder (its 1-based chart number); null for any other thing.
int32_t* geChartPlaceholderNumber(thing* t);

#endif
