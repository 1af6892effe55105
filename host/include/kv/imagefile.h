/* Image files read by the host into its image record, and the pixel helpers of the host. */
#ifndef KV_IMAGEFILE_H
#define KV_IMAGEFILE_H

#include "kv/kvdefs.h"

KV_EXTERN_C_BEGIN

/* A colour-map entry and map as the graphics library keeps them (flag word with the
 * transparent bit 31, four inks, name). */
typedef struct KvCmapEntry {
    unsigned int word;
    unsigned char cyan, magenta, yellow, black;
    char* name;
} KvCmapEntry;
typedef struct KvCmap {
    int count;
    KvCmapEntry* entries;
} KvCmap;

/* The leading fields of an X11 XImage, in its order. */
typedef struct KvXImage {
    int width;
    int height;
    int xoffset;
    int format;
    char* data;
    int byte_order;
    int bitmap_unit;
    int bitmap_bit_order; /* 0 least significant bit first, 1 most */
    int bitmap_pad;
    int depth; /* 8 indexed colour, anything else one bit a pixel */
    int bytes_per_line;
    int bits_per_pixel;
    unsigned long red_mask, green_mask, blue_mask;
    char* obdata;
} KvXImage;

/* The image record: zeroed by the caller, which sets task and one. Every block in it belongs
 * to task. */
typedef struct KvImageRecord {
    int task;
    int reserved1[2];
    int one;
    int reserved2;
    int revision;
    int info[2];
    KvXImage image;
    void* data2; /* the mask of an 8-bit image (one bit a pixel, rows of the one-bit size) */
    int reserved3[4];
    KvCmap cmap; /* the colours of an 8-bit image */
} KvImageRecord;

/* Reads the image file into the record; 0 or the host's error code. */
int KvIMtoXImage(const char* file, const char* name, KvImageRecord* record);
/* Gives map a new two-entry map (white, black) of task's memory. */
void create_cmap(PID task, KvCmap* map);
/* The byte with its eight bits in reverse order. */
unsigned char BitSpin(unsigned char byte);
/* Floyd-Steinberg error diffusion of grey samples (0..255, rowLength a row) into one-bit rows
 * (most significant bit leftmost, rows of ((rowLength + 7) / 8) bytes rounded up to even; a
 * set bit is dark). levels is passed on unchanged by the library. */
void FloydSteinbergDither(const short* samples, int rowLength, int rows, int levels, unsigned char* out);

/* A blank image of the rectangle's size for the window shell, made as an X image of the
 * server's formats when there is a server: one bit a pixel, or 8 bits with
 * a two-entry map in map when colour is non-zero; the rows (zero, rounded up to an even byte
 * count) go into record's image in task's memory. 0, or non-zero when the host refuses (an
 * empty rectangle, no memory, or with a server a side above 32767 or a depth it lacks). */
int TmCreateImage(void* shell, PID task, const int rect[4], int colour, KvImageRecord* record, KvCmap* map);

KV_EXTERN_C_END

#endif
