// What the chart builtins share: the chart named by an argument element, the error texts they
// return, the change report every setter ends with, lengths in the document's units, and texts of
// several lines as macro arrays of lines.
#ifndef GRAPHICS_BUILTINS_CHARTARGS_H
#define GRAPHICS_BUILTINS_CHARTARGS_H

#include "chart/chart.h"
#include "gfx.h"

// The chart whose name is element i of arg (the first of that exact name), with its 0-based
// index; null for a missing, non-text or unknown name.
BgChart* chChartArg(GFX* gfx, DataPtr arg, long i, int* index = nullptr);
// The catalogue text of a message id as the handler's error text.
char* chError(GFX* gfx, int msgId);

// After a change: the document is marked modified and, unless notice is 0, the open dialogs
// are told with that notice.
void chChanged(GFX* gfx, int notice);

// The longest chart name a record holds.
enum { CH_NAME_MAX = BG_NAME_SIZE - 1 };
// 1 when the value is a text that fits a chart's name field, else 0.
int chNameFits(DataPtr value);

// Lengths between the document's units and dots; positions take the page origin on the way in
// and lose it on the way out.
int chUnitsIn(GFX* gfx, DataPtr value, int originDots);
double chUnitsOut(GFX* gfx, int dots, int originDots);
// The four numbers of an array of exactly four as a rectangle in dots, corners ordered and the
// page origin added; 0 (rect untouched) for anything else.
int chRectIn(GFX* gfx, DataPtr value, int32_t rect[4]);

// A multi-line text from a macro value: a text whole, or an array of lines joined with "\n" (an
// empty array is an empty text); a new block of the context, or null for any other value.
char* chLinesIn(GFX* gfx, DataPtr value);
// A text as an array of its lines, split at "\n"; no text gives one empty line.
DataPtr chLinesOut(const char* text);

#endif
