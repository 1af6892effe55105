// What the graphics macro builtins offer the other subsystems: the installer of the macro
// modules (builtins/install.h), the builtin entry and its dispatcher, the two macro messages,
// the tool names, the inset macros and reloads, the clip-art rebuild and error texts, the print
// builtin and the page rescale. The handlers by family are in builtins/handlers.h; the inset
// services are in builtins/insets.cpp.
#ifndef GRAPHICS_BUILTINS_BUILTINS_H
#define GRAPHICS_BUILTINS_BUILTINS_H

#include "builtins/install.h"
#include "builtins/loopmessages.h"
#include "core/args.h"
#include "core/insettables.h"
#include "gfx.h"
#include "thing.h"

// The macro builtin: call is [builtin id, graphics handle (none: the calling task's top-level
// context), argument]. Its value goes to OrnRetData; an error is raised as macro error 4135
// (the raise does not return). 0 when no error was raised.
GE_EXPORT int OrnbGraphicFuncs(DataPtr call);

// The graphics task (taskrun.cpp): its whole life, ended through the host's task exit; and its
// run once the document and the window are up, paste-only, batch or interactive with the
// message loop (0). The task's context, readers and exit are core/task.h.
GE_EXPORT void GEpellock(int argc, char** argv);
int doGraphicsEdStuff(GFX* gfx);

// The builtins of whole contexts, apart from any window (wholegraphics.cpp): each takes the
// macro's call value (elements counted from 0), leaves its value in OrnRetData and raises its
// errors (the raise does not return, so whatever a builtin changed for the time of the call is
// put back first). 0 when nothing was raised. Handles are the uid values of KvMakeGFXData
// (none: the context of the calling task's top-level task); task uids are the host's (none: the
// calling task's top-level task).
// [task uid]: a new windowless context with an empty document, owned by the task; its handle.
GE_EXPORT int OrnbCreateGraphic(DataPtr call);
// [handle]: frees the context; the calling graphics task's own one is refused.
GE_EXPORT int OrnbDestroyGraphic(DataPtr call);
// [handle, task uid]: hands every block of the context to the task.
GE_EXPORT int OrnbAssignGraphic(DataPtr call);
// [handle, task uid]: attaches the context to a task that is no graphics task, which frees it
// when it ends.
GE_EXPORT int OrnbLoadGraphic(DataPtr call);
// [task uid]: the handle of the task's context, or none.
GE_EXPORT int OrnbGetGraphic(DataPtr call);
// [handle, file name or image text, read-only]; bufferFlag says which element 1 is. The image
// replaces the context's content; its name, path and access stay.
GE_EXPORT int OrnbReadRasterInfo(DataPtr call, DataPtr bufferFlag);
// [handle, file name, read-only, pass-through, document name, caller value]: the document
// replaces the context's content; its path and access stay. 0 or the message id of the error.
GE_EXPORT int OrnbReadGraphicFile(DataPtr call);
// [handle, document text, read-only, pass-through]: a text refused for what it is leaves the
// context as it was.
GE_EXPORT int OrnbReadGraphicBuffer(DataPtr call);
// [handle]: the whole document text as one string; nothing of it stays with the context.
GE_EXPORT int OrnbWriteGraphicBuffer(DataPtr call);
// [handle, file name]: saves a copy under the name; the context keeps its own.
GE_EXPORT int OrnbWriteGraphicFile(DataPtr call);

// Runs the handler of id on the context (grGraphicNoop outside 7000 to 7336, and for the ids
// outside the slide-sorter set while a presentation shows its sorter); *result is cleared
// first. The handler's error text, unchanged.
char* grDoOrnFunc(GFX* gfx, int id, DataPtr arg, DataPtr* result);
// The handler of the ids without an operation: clears the result, no error.
char* grGraphicNoop(GFX* gfx, DataPtr arg, DataPtr* result);
// How long the builtin entry waits for a context that another activity holds busy before it
// raises an error (10 s; a test seam).
void grSetBusyWaitLimit(int ms);

// The two macro messages of other tasks, 203 (the id and the argument in the payload) and 163
// (the id in header word 1, the argument as the message's data): each runs the dispatcher and
// answers with the error, the value or an empty text. Both return 15 (no mouse state).
int GETalkToASyncOrn(GFX* gfx, int id, GeEvent* event);
int GETalkToSyncOrn(GFX* gfx, int id, GeEvent* event);

// Tool names as macros give them: tools 0 to 13 and the parts after them (TOOL_FIRST_PART +
// part index), the pixel editor's PX_TOOL_FIRST to PX_TOOL_FIRST + 11 (pixel/pxtools.h).
// The macro name of a tool (the library keeps it); none for parts and other codes.
GE_EXPORT const char* createToolString(int tool);
// The tool code a macro value names (a tool or part name, or a number): 0 with *tool set, 1
// for an invalid tool (*tool still holds the number). In the pixel editor every value names a
// tool, 20000 (paint) for numbers outside its tools.
int extractToolFromORN(GFX* gfx, DataPtr value, int* tool);
// A path from [[point, ...]]; a point [x, y, incoming control, outgoing control], a control
// [x, y]; missing coordinates from the page origin or the point. 0 when filled (its blocks are
// the caller's), 1 for a malformed value.
int extractPathFromORN(GFX* gfx, DataPtr value, Path* path);
// 1 when the document's file lock must be registered again under its new description.
int needs_registration(GFX* gfx, const DocInfo* from, const DocInfo* to);
// Copies a whole document description; the target gets its own copy of a saved text buffer.
void gCopyFileData(GFX* gfx, const DocInfo* from, DocInfo* to);

// The view, tool and selection builtins (viewbuiltins.cpp) and the mouse builtins (mouse.cpp):
// a press, motion or release as [code, x, y, flags, integer flag] run through the core's mouse
// routines and phase handler (none, or "No mouse code."); the last position as [x, y] in units.
char* grGetColorAttrs(GFX* gfx, DataPtr arg, DataPtr* result);  // 7000
char* grGetGuides(GFX* gfx, DataPtr arg, DataPtr* result);      // 7001
char* grPaletteEvent(GFX* gfx, DataPtr arg, DataPtr* result);   // 7011
char* grIsBg(GFX* gfx, DataPtr arg, DataPtr* result);           // 7012
char* grUdoInfo(GFX* gfx, DataPtr arg, DataPtr* result);        // 7015
char* grEdittingPix(GFX* gfx, DataPtr arg, DataPtr* result);    // 7016
char* grLegend(GFX* gfx, DataPtr arg, DataPtr* result);         // 7017
char* grSetRez(GFX* gfx, DataPtr arg, DataPtr* result);         // 7018
char* grBgIsPrinting(GFX* gfx, DataPtr arg, DataPtr* result);   // 7021
char* grGetNewestPart(GFX* gfx, DataPtr arg, DataPtr* result);  // 7037
char* grLerp(GFX* gfx, DataPtr arg, DataPtr* result);           // 7038
char* grGetToolInfo(GFX* gfx, DataPtr arg, DataPtr* result);    // 7041
char* grMouseAction(GFX* gfx, DataPtr arg, DataPtr* result);    // 7241
char* grLastMousePos(GFX* gfx, DataPtr arg, DataPtr* result);   // 7248
// The code of a grid step in the guides' report (element 7), -1 for a step without one.
int grGridStepCode(int step);

// Changes the content of an inset (a group's insets, a placeholder's content) to a new path
// (links), first and second text and icon flag, and loads it again; with redraw the inset is
// erased for the next picture. None or an error text of the task.
char* tModInsetProps(GFX* gfx, thing* t, DataPtr path, DataPtr first, DataPtr second, DataPtr icon,
                     int redraw);

// The print builtin (7099): prints the request array's job through the document's print job;
// none, or the text "%s:%s" of the job's two error texts in the task's memory.
char* grPrint(GFX* gfx, DataPtr arg, DataPtr* result);

// 1 when a record's page layout differs from its copy: a margin, the drawing area's origin or
// size, or the landscape flag.
int is_new_pinfo(GFX* gfx, const PrintInfo* record, const PrintInfo* copy);

#endif
