/* Interactive feedback of the editor in a window: exclusive-or polylines and texts (drawing
 * the same figure again removes it), the window's zoom, units and scroll bars, the tool
 * palette's record, and the geometry helpers of the rubber band and the grid. All points are
 * window units. */
#ifndef KV_INTERACT_H
#define KV_INTERACT_H

#include "kv/geometry.h"
#include "kv/kvdefs.h"
#include "kv/toolkit.h"

KV_EXTERN_C_BEGIN

/* Draws a polyline of count points in exclusive-or mode; count 0 draws nothing. */
void TmPPLine(void* shell, int count, const KvPoint* points);
/* Draws length characters of text at the point in exclusive-or mode. */
void ppText(void* shell, const KvPoint* point, const char* text, int length);
/* The ellipse inscribed in box {left, top, width, height} from start through sweep (tenths of
 * a degree) as a polyline written to points; at most capacity and at most 65 points. Returns
 * the number written (0 when capacity is below 2). */
int ellipse(const int* box, int start, int sweep, KvPoint* points, int capacity);
/* Waits until the display has done everything asked of it. */
void KvSync(void);

/* The eleven words a graphics window tells its host window in TmModify, in this order. */
typedef struct KvWinModify {
    int zoomX, zoomY;
    int originX, originY;
    int areaMinX, areaMinY;
    int unitScale;
    int gridStep;
    int dotsPerUnit;
    int decimals;
    const char* unitName;
} KvWinModify;
/* Applies zoom, rulers and units, and the scroll positions and page sizes of desc (hScroll,
 * hScrollMax as the horizontal page size, vScroll, vScrollMax), to the window. 0 on success. */
int TmModify(void* shell, const KvWinDesc* desc, const KvWinModify* words);
/* The scroll bars' range and its minimum (document units). */
void KvSetHScrollMax(void* shell, int range, int min);
void KvSetVScrollMax(void* shell, int range, int min);
int KvGetHScrollMax(void* shell);
/* Shows the scroll bars again from the window's scroll positions and ranges. */
void KvUpdateScrollbars(void* shell);

/* The tool palette's record, word by word. A value of -1 shows no choice. */
typedef struct KvPaletteRecord {
    int scheme;      /* 0 */
    int tool;        /* 1 */
    int fill;        /* 2 */
    int lineFill;    /* 3 */
    int lineWidth;   /* 4: 0 none, 1 hairline, 2-4 the three palette widths, 5 another */
    int lineStyle;   /* 5 */
    int startArrow;  /* 6 */
    int endArrow;    /* 7 */
    int lineStyle2;  /* 8 */
    char** parts;    /* 9: part names, null-terminated; the caller's */
    int fillFore;    /* 10 */
    int fillBack;    /* 11 */
    int lineFore;    /* 12 */
    int lineBack;    /* 13 */
    int shadowColor; /* 14 */
} KvPaletteRecord;
/* Fills rec from the window's palette; 0 on success. */
int TmGetPalette(void* shell, KvPaletteRecord* rec);
/* Shows rec in the window's palette (the names copied when partsChanged). */
void TmSetPalette(void* shell, const KvPaletteRecord* rec, int partsChanged);

/* The grid point nearest to (x, y) of the grid of the given steps through the origin; a point
   half way between two grid lines goes to the lower one. A step of 0 or less leaves the
   coordinate as it is. */
void kvGridToRuler(int x, int y, int originX, int originY, int stepX, int stepY, int* outX, int* outY);
/* The nearest integer, halves away from zero, within the int range. */
int qRound(double v);

KV_EXTERN_C_END

#endif
