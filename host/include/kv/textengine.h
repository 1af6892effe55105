/* The host's text engine: lays out, measures and edits styled 16-bit text held in a
 * caller-allocated, zeroed TextEdit record. The fields up to `stateFlags` are the ones the
 * libraries set or read, in the engine's order; the rest is the engine's own. */
#ifndef KV_TEXTENGINE_H
#define KV_TEXTENGINE_H

#include "kv/kvdefs.h"

KV_EXTERN_C_BEGIN

typedef struct KvtPoint {
    int x;
    int y;
} KvtPoint;

/* A bounder: left, top, width, height. */
typedef struct KvtRect {
    int x;
    int y;
    int w;
    int h;
} KvtRect;

typedef struct TextEdit {
    PID owner;             /* task whose memory holds bullet and indent records */
    void* gfx;             /* graphics context that loaded the record */
    unsigned short* chars; /* the 16-bit characters */
    unsigned int flags;    /* bit 0: margins not applied */
    int nchars;
    int originX; /* layout origin the bounders are measured from */
    int originY;
    int bounder; /* margins apply only while nonzero */
    int lineHeight;
    int marginLeft;
    int marginRight;
    int marginTop;
    int marginBottom;
    void* layout; /* per-character layout table; null until laid out */
    int cursor;
    int anchor;
    int redraw;
    unsigned int stateFlags;
    /* The engine's own. */
    int posX;
    int posY;
    int zoomX; /* per mille; 0 counts as 1000 */
    int zoomY;
    void* engine;
} TextEdit;

/* The outline view's record; the libraries use the fields up to `stateFlags`. */
typedef struct OTextEdit {
    PID owner;
    void* gfx;
    int nchars;
    void** chars; /* one record per character; the character is its second half-word */
    int cursor;
    int redraw;
    unsigned int stateFlags;
    int originX;
    int originY;
    int wrapWidth;
    void* engine;
} OTextEdit;

/* Default font names of the host. */
extern const char kvDefaultSerifFont[];
extern const char kvDefaultSansSerifFont[];
extern const char kvDefaultMonospaceFont[];

/* Frees what the engine holds for the record (not the record itself). */
void dkvtext(TextEdit* r);
/* Releases an error text returned by an engine call. */
void freeErrString(char* text);

/* The position of the text, window coordinates of the current zoom. */
void setPos(TextEdit* r, KvtPoint* pt);
void kvtGetPos(TextEdit* r, KvtPoint* pt);
/* Zoom of the record, per mille. */
void kvtSetZoom(TextEdit* r, int zx, int zy);
void kvtGetZoom(TextEdit* r, int* zx, int* zy);
/* Takes a bounder measured at the record's zoom back to zoom 1000. */
void kvtZoomBounder(TextEdit* r, KvtRect* rect);

/* The engine's attributes of one character position (kvtAttAtPos). 26 words in the engine's
 * order; pointers are native. The record and what it points to stay the engine's. */
typedef struct KvtCharAttr {
    unsigned int flags; /* 0: bit 2 struck through */
    int word1;
    const char* font; /* 2: font name */
    int bold;         /* 3 */
    int italic;       /* 4 */
    int size;         /* 5: ten-thousandths of a point */
    int ruling;       /* 6: low two bits */
    int word7;
    int vOffset; /* 8: superscript or subscript offset */
    int hOffset; /* 9 */
    int word10;
    int word11;
    int angle;  /* 12 */
    int hScale; /* 13 */
    int word14;
    int shear;            /* 15 */
    int word16[5];        /* 16-20 */
    const void* pathAttr; /* 21: the drawing layer's attribute record of the run, or null */
    int word22;
    const int* para;   /* 23: paragraph record, six words, or null */
    const int* bullet; /* 24: bullet record, twelve words, or null */
    int word25;
} KvtCharAttr;

/* Attributes of the character at pos of a text edit and of the outline's record; the caller
 * zeroes the record first. */
void kvtAttAtPos(TextEdit* r, KvtCharAttr* rec, int pos);
void kvtAttAtPosI(OTextEdit* r, KvtCharAttr* rec, int pos);

/* The field's transform: 16 words, of which 12 angle, 13 horizontal scale, 14 vertical scale
 * and 15 shear (10000 = 1.0) are the libraries'. */
typedef struct KvtFieldTransform {
    int words[16];
} KvtFieldTransform;
void kvtGetFieldTransform(TextEdit* r, KvtFieldTransform* out);
/* Horizontal alignment code of the field. */
int kvtGetAlignment(TextEdit* r);
/* Removes the text cursor of the record from the window. */
void kvtLiftTextCursor(void* shell, TextEdit* r);
/* Lays the text out again for printing; an error text (calling task's memory, the caller
 * frees it) or none. */
char* constructForPrint(TextEdit* r);
char* constructForPrintI(OTextEdit* r);

KV_EXTERN_C_END

#endif
