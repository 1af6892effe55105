// Printing a document into the host's print stream: pages, speaker notes, handouts of two,
// three or six slides a sheet, or the outline; pages larger than the paper as posters of tiles.
#ifndef GRAPHICS_PAGES_PRINTING_H
#define GRAPHICS_PAGES_PRINTING_H

#include "gfx.h"

// What a request prints (the last element of the print request); any other value prints pages.
enum PrintKind {
    print_pages = 0,
    print_notes = 1,
    print_handouts_2 = 2,
    print_handouts_3 = 3,
    print_handouts_6 = 4,
    print_outline = 5,
};

// Room of the job name, the file name and each error buffer, with the terminator.
enum { GE_PRINT_BUFFER = 1026 };

// Prints one request: the eleven values of the print request in the order of the request
// table (elements 0, 2, 1, 3, 4, 5, 6, 7, 8, 9, 10), then the caller's two error buffers of
// GE_PRINT_BUFFER characters. 0 on success, else the host's error code with the job name in
// the first buffer and the code's text in the second. Every state of the context is put back.
short GEPrintDoc(GFX* gfx, const char* target, int copies, const char* jobName, const char* printerClass,
                 int colorDevice, int option, int all, int first, int last, DataPtr extra, int kind,
                 char* error1, char* error2);
void GEPrintDocDraw(GFX* gfx, int kind, int all, int first, int last);
void GEPrintDocDrawPage(GFX* gfx, int notes, int all, int first, int last);
void GEPrintDocDrawHout(GFX* gfx, int perSheet, int all, int first, int last);
void GEPrintDocDrawOutline(GFX* gfx, int all, int first, int last);
void GEPrintDocShadow(GFX* gfx, thing* t, const PrintInfo* p);
// 1 when the thing with its shadow overlaps the current tile's print area.
int in_print_area(GFX* gfx, thing* t, const PrintInfo* p);
int any_in_print_area(GFX* gfx, thing* group, const PrintInfo* p);

// The tiles of print settings: the print area in document units and the tile grid.
struct GePrintTiles {
    GRect area;  // left, top, right, bottom
    int tileWidth, tileHeight;
    int columns, rows;  // 0 when the settings leave no room to print
};
GePrintTiles grPrintTiles(const PrintInfo* p);
// The slide images of a handout sheet of k cells (2, 3 or 6; others lay out as 2) in a print
// area W by H, relative to its corner, for slides slideW by slideH; the number of cells, 0
// when there is no room.
int grHandoutCells(int k, double W, double H, double slideW, double slideH, GRect* out);

#endif
