// What the graphics macro builtins offer the other subsystems: the installer of the macro
// modules (builtins/install.h), the two macro messages, the inset macros and reloads, the
// clip-art rebuild and error texts, the print builtin and the page rescale. Until the builtins
// land, all but the installer, the print builtin and the rescale's test seam are the stand-ins
// of builtins/pending.cpp.
#ifndef GRAPHICS_BUILTINS_BUILTINS_H
#define GRAPHICS_BUILTINS_BUILTINS_H

#include "builtins/install.h"
#include "gfx.h"

// The two macro messages (mouse state 15 returned).
int GETalkToASyncOrn(GFX* gfx, int id, GeEvent* event);
int GETalkToSyncOrn(GFX* gfx, int id, GeEvent* event);
// A new text of the task: text, ":" and the catalogue text of code.
char* grErrorString(GFX* gfx, int code, const char* text);

// Insets: the description's data value, cleared through the inset macro first when asked;
// loading an inset's document through the inset macro (none or an error text of the task);
// releasing a value through the inset macro; the area of an inset.
DataPtr grGetInsetData(GFX* gfx, InsetDesc* desc);
char* gLoadInset(GFX* gfx, const char* path, const char* text, int* sw, int* word, DataPtr* data);
void grDestroyInsetData(GFX* gfx, DataPtr value);
void grGetAreaFromInset(GFX* gfx, InsetData* inset);
// Inset reloads (none or an error text of the task) and the clip-art rebuild.
char* grReloadEmbed(GFX* gfx, const char* path, EmbedInfo* entry);
char* grReloadCart(GFX* gfx, const char* path, CartInfo* entry);
void grUpdateClipartObject(GFX* gfx, int entry, int slot);

// The link and embed table entries of a new inset (none or an error text of the task): a
// link from [path, text a, text b, icon flag], an embed from [file, second name, text a, text
// b, icon flag, open request].
char* grAddLinkInfo(GFX* gfx, DataPtr args, int* index, int* alreadyOpen);
char* grAddEmbedInfo(GFX* gfx, DataPtr args, int* index, int* open);

// The print builtin (7099): prints the request array's job through the document's print job;
// none, or the text "%s:%s" of the job's two error texts in the task's memory.
char* grPrint(GFX* gfx, DataPtr arg, DataPtr* result);

// Rescales the page contents from one page rectangle to another (method 3: the rectangles as
// they are); recordFlag non-zero records undo kind 23.
void grRescalePage(GFX* gfx, const GRect* from, const GRect* to, PrintInfo* print, int mode, int method,
                   int recordFlag);
// A seam for the tests, not a stand-in (builtins/rescalecalls.cpp): the rescale notes each
// call; grLastRescale gives the last one and the number of calls so far.
struct GrRescaleCall {
    GRect from, to;
    int mode, method, recordFlag;
};
void grNoteRescale(const GrRescaleCall& call);
int grLastRescale(GrRescaleCall* out);

// The mouse builtins: a press, motion or release as [code, x, y, flags, integer flag] run
// through the core's mouse routines and phase handler (none, or "No mouse code."); the last
// stored position as [x, y] in units.
char* grMouseAction(GFX* gfx, DataPtr arg, DataPtr* result);
char* grLastMousePos(GFX* gfx, DataPtr arg, DataPtr* result);
// A macro value as an int: missing, null or NaN give missing, and anything past 32 bits is held
// at the int range; a float as a double, NaN giving missing.
int grMouseIntOf(DataPtr v, int missing);
double grMouseFloatOf(DataPtr v, double missing);

// View, tool and selection builtins.
char* grGetColorAttrs(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetGuides(GFX* gfx, DataPtr arg, DataPtr* result);
char* grPaletteEvent(GFX* gfx, DataPtr arg, DataPtr* result);
char* grIsBg(GFX* gfx, DataPtr arg, DataPtr* result);
char* grUdoInfo(GFX* gfx, DataPtr arg, DataPtr* result);
char* grEdittingPix(GFX* gfx, DataPtr arg, DataPtr* result);
char* grLegend(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSetRez(GFX* gfx, DataPtr arg, DataPtr* result);
char* grBgIsPrinting(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetNewestPart(GFX* gfx, DataPtr arg, DataPtr* result);
char* grLerp(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetToolInfo(GFX* gfx, DataPtr arg, DataPtr* result);
// The code of a grid step in the guides' report (element 7), -1 for a step without one.
int grGridStepCode(int step);

// A tool by name or number; 0 with *tool set, 1 for an invalid tool.
int extractToolFromORN(GFX* gfx, DataPtr value, int* tool);
// Error texts in the task's memory: a literal translated, and a catalogue message.
char* grMacroText(GFX* gfx, const char* literal);
char* grErrorText(GFX* gfx, int code);

#endif
