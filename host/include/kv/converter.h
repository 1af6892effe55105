/* The host's converter between the graphics text form and a graphics context. It builds a
 * document only through the graphics library's exported calls and reads the records the
 * library lays out for it. */
#ifndef KV_CONVERTER_H
#define KV_CONVERTER_H

#include <stdio.h>

#include "kv/kvdefs.h"

KV_EXTERN_C_BEGIN

struct GFX;
struct DocInfo;

/* Converts the text document open as file (any position) into the context. 0 or the
 * converter's code. */
int GEOpenFile(struct GFX* gfx, struct DocInfo* doc, FILE* file, int arg);
/* mode 0: converts the framed text held in the descriptor (text, textLength) into the context.
 * mode 1: writes the context's document: to the descriptor's path when its flag 0x800 is set,
 * otherwise into a block of the context's task handed over in text and textLength.
 * 0 or the converter's code. */
int GCpellock(struct GFX* gfx, struct DocInfo* doc, int mode, int arg);

/* Converter codes. */
enum {
    KV_CVT_OK = 0,
    KV_CVT_NO_LIBRARY = 4, /* the library's export table is not known */
    KV_CVT_BAD_TEXT = 5,   /* a line the form does not allow, or no closing line */
    KV_CVT_NO_MEMORY = 6,
    KV_CVT_WRITE = 7 /* the file cannot be written */
};

/* ---- Text of a converted document ------------------------------------------------------- */

struct thing;
struct Attr;

/* The converter's state while it builds a document. The library reads and writes the fields
 * up to `last`; the rest is the converter's own. */
typedef struct CvtState {
    int ruling, strike, bold, italic; /* of the text last made */
    int angleFactor;                  /* field ANGLE to the converter's rotation */
    int hAlign, vAlign;
    int sizeFactor; /* SIZE of an attribute set to the text's size */
    int rotation;
    struct thing* last; /* the last thing made and painted */
    /* The converter's own. */
    const KvExportEntry* exports;
    int page;
} CvtState;

/* The document font index of a font reference of the converted document. */
int CvtGetIndexToKvFonts(struct GFX* gfx, CvtState* st, int fontRef);
/* A new thing of that type with those attributes, or none. */
struct thing* CvtPartGenesis2(struct GFX* gfx, CvtState* st, int type, struct Attr* attr);
/* Puts the thing into the page being converted at index (-1: at the end). */
void cvtAddToPaintList(struct GFX* gfx, struct thing* t, int index);

/* Transfers. Puts the host's per-document state of a scratch context back to a new document's,
 * and converts a transferred graphics document (length bytes of text) into the zeroed scratch
 * context, whose owner task is set; outline 1 reads it for an outline view. 1 on success. */
void ResetGEstate(struct GFX* scratch);
int cvtForXferIn(struct GFX* gfx, struct GFX* scratch, const char* text, long length, int outline);

KV_EXTERN_C_END

#endif
