// What core's document set-up and its autosave ask of the floors above: the first page of a new
// document and a presentation's blank masters (the pages floor), and the write of the document
// to a file (the save command). The owners fill geDocumentRows when the library is loaded; with
// an empty row a new document has no page, a presentation no masters, and an autosave fails.
#ifndef GRAPHICS_CORE_DOCUMENTROWS_H
#define GRAPHICS_CORE_DOCUMENTROWS_H

#include "gfx.h"

struct GeDocumentRows {
    // Appends a page to the context's page array: its index, or -1 when none was made.
    int (*appendPage)(GFX* gfx);
    // Gives a presentation context its blank masters: 0, or a message id.
    int (*createMasters)(GFX* gfx);
    // Writes the document to the descriptor's file as the save command does: 0, or a message id.
    int (*saveDocument)(GFX* gfx, DocInfo* info, int realSave, int backup);
};
// Constant-initialised: no row depends on the order in which the floors are loaded.
extern GeDocumentRows geDocumentRows;

#endif
