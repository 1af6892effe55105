/* The drawing toolkit: paths filled and stroked as one figure, filled rectangles, images, a
 * screen grab and the busy cursor, all in window units (thousandths of an inch at a zoom of
 * 1000; the toolkit turns them into device pixels by its dot size). Also the host's transform
 * record with its two helpers. The records below are the ones the calls take; field order and
 * widths are the host's, pointers native. */
#ifndef KV_DRAWING_H
#define KV_DRAWING_H

#include "kv/geometry.h"
#include "kv/kvdefs.h"

KV_EXTERN_C_BEGIN

/* A zoom of 100 %: zooms are per mille on each axis, and at this one window units and page
 * units agree. */
#define KV_ZOOM_ONE 1000

/* One colour as a colour map holds it: bit 31 of the first word is "transparent" (no colour),
 * the other bits are carried unchanged; then cyan, magenta, yellow and black; then the name. */
typedef struct KvColorEntry {
    uint32_t word;
    uint8_t cyan, magenta, yellow, black;
    char* name;
} KvColorEntry;

typedef struct KvColorMap {
    int32_t count;
    KvColorEntry* entries;
} KvColorMap;

/* A subpath: points, and for a curve the control points. A curve holds its cubic segments as
 * pairs: segment k runs from pts[2k] to pts[2k+1] with controls ctl[2k] and ctl[2k+1]. */
typedef struct KvPath {
    int32_t npts;
    int32_t nctl;
    KvPoint* pts;
    KvPoint* ctl;
} KvPath;

/* Polygons that clip a drawing (points only). */
typedef struct KvClipList {
    KvPath* paths;
    int32_t count;
} KvClipList;

/* The path attribute record: how a figure is filled and stroked (47 words in a 32-bit
 * build). Fill style 0 built-in pattern (index from 0; below 0 none), 1 user bitmap, 2 linear,
 * 3 radial, 4 rectangular gradient, 5 tint (index in tenths of a percent of fore over back). */
typedef struct KvPathAttr {
    KvColorEntry fillFore, fillBack;
    int32_t fillStyle, fillIndex, fillGradient3;
    int32_t fillBitmapHeight, fillBitmapWidth, fillBitmapDepth;
    int32_t fillGradient1, fillGradient2;
    uint8_t* fillBitmap;
    uint16_t* fillName;
    KvColorMap* fillCmap;
    KvColorEntry lineFore, lineBack;
    int32_t lineFillStyle, lineFillIndex, lineGradient3;
    int32_t lineBitmapHeight, lineBitmapWidth, lineBitmapDepth;
    int32_t lineGradient1, lineGradient2;
    uint8_t* lineBitmap;
    uint16_t* lineName;
    KvColorMap* lineCmap;
    int32_t shadowKind;
    KvColorEntry shadowColor;
    int32_t shadowX, shadowY;
    int32_t lineStyle; /* 0 solid, above 0 a dash pattern */
    int32_t lineWidth; /* window units; 0 and 1 the thinnest line */
    int32_t reserved[3];
    int32_t rasterOp; /* 0 white, 3 copy, 6 exclusive-or (a second drawing restores), 15 black */
    uint32_t pathFlags;
} KvPathAttr;

/* pathFlags */
#define KV_PA_ARROWHEAD 0x1u
#define KV_PA_FILL 0x2u
#define KV_PA_LINE 0x4u
#define KV_PA_BLACK_FILL_FORE 0x20u
#define KV_PA_BLACK_FILL_BACK 0x40u
#define KV_PA_BLACK_LINE_FORE 0x80u
#define KV_PA_BLACK_LINE_BACK 0x100u
#define KV_PA_FILL_GRADIENT 0x200u
#define KV_PA_LINE_GRADIENT 0x400u

/* An image's pixels: the part of the image record from its height on (the first 13 words of
 * a 32-bit build). depth 1: bit set = black, most significant bit first; depth 8: indices
 * into the colour map. The mask, when there is one, is one bit a pixel, set = opaque. */
typedef struct KvImageBody {
    int32_t height, width, depth;
    int32_t rowbytes, maskrowbytes;
    uint8_t* pixels;
    uint8_t* mask;
    void* sysimages[2];
    void* javaimages[2];
} KvImageBody;

/* Nonzero while the host renders without a window of the caller's own. */
extern int TmAmSE;

/* Draws n subpaths as one figure: filled even-odd, then stroked, as attr says, clipped to the
 * rectangle clip {x, y, width, height} and, when mask is given, to its polygons. */
void TmPolyline(void* window, int n, const KvPathAttr* attr, const KvPath* paths, const int* clip,
                const KvClipList* mask);
/* Fills the rectangle {x, y, w, h} (window units; device pixels when convert is 0), clipped to clip {x, y,
 * width, height}, with built-in pattern (0 solid; 10 the grey stipple, 14 the desk) anchored at (ox, oy),
 * under a raster operation: 3 copy (set bits fore, clear bits back, colours of map maps, or
 * black and white without one), 6 exclusive-or of the set bits (a second call restores),
 * 10 invert of the set bits (a second call restores), 0 clear (set bits white, clear bits
 * the desk grey), 15 set (set bits black, clear bits left alone). */
void TmFillRect(void* window, int convert, int x, int y, int w, int h, int op, int pattern,
                const KvColorMap* maps, int fore, int back, int ox, int oy, const int* clip);
/* One selection handle at (x, y), drawn by inverting so that a second call removes it: kind 0
 * ordinary (filled), 2 the handle of a curve control point (hollow); alignment 1 puts it before
 * the point, 2 after it, 0 centres it, per axis. clip is {x, y, width, height}. */
void KvDrawHandle(void* window, int x, int y, int kind, int hAlign, int vAlign, const int* clip);
/* The grid: n points as 16-bit x, y pairs in window units, clipped to the rectangle left ..
 * right, top .. bottom (window units, inclusive). KvDrawLines draws one polyline through them,
 * KvDrawPoints a dot at each. */
void KvDrawLines(void* window, int n, const int16_t* points, int left, int right, int top, int bottom);
void KvDrawPoints(void* window, int n, const int16_t* points, int left, int right, int top, int bottom);
/* Draws an image's pixels scaled into box {x0, y0, x1, y1}; zooms per mille. With a null
 * typeData (the pixel editor) box is only the top-left position {x, y} and every pixel of the
 * image is one device pixel, the zooms unused. Masked pixels are left as they are. */
void KvPutImage(void* window, PID task, const int* box, const KvImageBody* image, const KvPathAttr* attr,
                const void* typeData, int zx, int zy, const KvColorMap* map, const int* clip);
/* Nonzero when the display shows colour. */
int KvAmIColor(void);
/* The host's colour state; 1 asks for the lighter shade of the faces a 3-D chart shows from
 * the side. */
int OrnbColorState(void);
/* Nonzero makes the pixel editor dither its colours in grey whatever the display. */
extern int16_t NoColor;
/* 1 while the pixel editor draws its image with KvPutImage, else 0. */
extern int KvRequestGreyscale;
/* A movable picture of a floating region: op 0 starts it at (x, y) from the record's source
 * rectangle, 1 moves it to (x, y), 2 ends it (x, y 0). record is 13 words; word 0 is the
 * host's and is read back. */
void KvMoveRegion(void* window, int op, int x, int y, int32_t* record);
/* Builds the screen images of an image for the zoom into image->sysimages (the thin-client
 * form into image->javaimages); the previous ones are released. */
void KvScaleImage(void* window, PID task, KvImageBody* image, const KvColorMap* map, const void* typeData,
                  int zx, int zy);
void KvScaleJavaImage(void* window, PID task, KvImageBody* image, const KvColorMap* map, const void* typeData,
                      int zx, int zy);
/* Copies the window area rect {x0, y0, x1, y1} into out (zeroed by the caller): 8-bit pixels
 * with a colour map made in task's memory (color 1), or one bit a pixel (color 0). pixels is
 * left null when nothing could be grabbed. */
void TmGetImage2(void* window, PID task, const int* rect, int color, KvImageBody* out, KvColorMap* map);
/* Shows the busy cursor until the next event. */
void XmPutSomeHourglass(void);
/* Sends pending drawing to the display. */
void KvFlush(void);

/* The host's transform record: a point p maps to (sx * p.x + shx * p.y + tx, shy * p.x + sy *
 * p.y + ty). */
typedef struct TransMatrix {
    double sx, shy, shx, sy, tx, ty;
} TransMatrix;
/* The transform that takes the rectangle (0, 0)-(w, h) onto the first four points of pts
 * (corners top-left, top-right, bottom-right, bottom-left). */
void extract_trans(const KvPoint* pts, int w, int h, TransMatrix* out);
/* The inverse of in; a transform that cannot be inverted gives the identity. */
void calculate_inverse(const TransMatrix* in, TransMatrix* out);
/* An image's placement as the graphics side keeps it: npts1 points of pts1, the first four the
 * placed corners (top-left, top-right, bottom-right, bottom-left, then the first again). */
typedef struct KvImageTrans {
    int32_t npts1, npts2;
    KvPoint* pts1;
    KvPoint* pts2;
} KvImageTrans;
/* Cuts the placement of the image desc describes (its old width and height) to the cols x rows
 * pixels from column col0, row0: the first point list becomes the corners of the kept part, the
 * old corners interpolated by column and row, and a closing fifth point the first again. (x0,
 * y0), the defining box's corner, places a list of fewer than four points; it is then left. */
void modify_trans(KvImageTrans* trans, const KvImageBody* desc, int x0, int y0, int col0, int row0, int cols,
                  int rows);

/* Copies an area of a window onto itself. rec holds thirteen values: window id, X raster
 * function, destination x, y, width, height, 0, 0, 32767, 32767, source x, y, 0; positions
 * and sizes in thousandths of an inch. 0 on success. */
int TmBblt(const short* rec);

KV_EXTERN_C_END

#endif
