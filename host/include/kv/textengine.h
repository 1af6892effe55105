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

KV_EXTERN_C_END

#endif
