// The graphics window as created: title, geometry, the description record and the floating tool
// box. Its viewport (scroll area, scroll bars, zoom to fit) is edit/viewwin.h.
#ifndef GRAPHICS_CORE_WINDOW_H
#define GRAPHICS_CORE_WINDOW_H

#include "gfx.h"

// Room of the window title and icon name, terminator included: the longest prefix a
// translation may give plus a whole document path. Longer titles are cut.
enum { WINDOW_TITLE_SIZE = 256 + DOC_NAME_SIZE };

// Builds the window's title, geometry and description and creates it (unless the context has
// no window). docSize: the window takes its size from the document.
void ge_create_window(GFX* gfx, int docSize);
// Creates the window; null for a paste-only run. A host error ends the task.
GFX* gCreateWindow(GFX* gfx, const char* title);
// Starts the floating tool box as a macro task.
void grStartPopupPalette(GFX* gfx);

// Whether the context has a window and it is the host's main one, the only one the view code
// scrolls and sizes.
bool geInMainWindow(GFX* gfx);
// Whether the context is a presentation shown in the view mode (a ViewMode).
bool gePresentationView(GFX* gfx, int view);

// The window title and icon name of the context's document, cut to size - 1 characters.
void grWindowTitle(GFX* gfx, char* title, char* icon, size_t size);

#endif
