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

/* ---- Runs and their records ------------------------------------------------------------- */

/* A run's paragraph indents and spacing (document units). */
typedef struct TextIndent {
    int firstIndent; /* first-line left indent */
    int leftIndent;
    int rightIndent;
    int spaceBefore; /* line space plus space above */
    int lineSpace;
    int spaceBelow;
    int spare[2];
} TextIndent;

/* The engine's paragraph record as the bullet callbacks see it. */
typedef struct KvtParagraph {
    int size;                  /* the paragraph's text size, document units */
    struct TextBullet* bullet; /* its bullet record, or null */
    TextEdit* record;
    int start; /* index of the paragraph's first character */
} KvtParagraph;

/* The bullet's private attribute copy is a block of this many bytes (the library's set). */
#define KVT_ATTR_BYTES 224

typedef void (*KvtBulletSizeFn)(KvtParagraph* para, int* x, int* y, int* w, int* h);
/* colour: a colour-map entry (word with the transparent bit 31, then C, M, Y, K) or null. */
typedef int (*KvtBulletDrawFn)(KvtParagraph* para, const void* colour, KvtPoint* at, int useColour,
                               int fgPixel);

/* A paragraph's bullet: 18 words in the engine's order. */
typedef struct TextBullet {
    int unused1[7];
    int kind; /* 0 none, 1 bullet, 2 colour bullet, above 2 a wider bullet */
    int colour;
    int scale; /* tenths of a percent */
    int face;
    int character;
    int unused2;
    void* gfx;
    void* attr; /* private copy of KVT_ATTR_BYTES bytes, or null */
    int unused3;
    KvtBulletSizeFn size;
    KvtBulletDrawFn draw;
} TextBullet;

/* One run of equal attributes. Pointers in a run given to a set call stay the caller's; the
 * engine copies what they point to. */
typedef struct TextAttrs {
    unsigned int flags; /* bit 2 struck through */
    int length;
    const char* font;
    int bold;
    int italic;
    int size; /* ten-thousandths of a point */
    int ruling;
    int vOffset;
    int hOffset;
    int angle;  /* ten-thousandths of a degree */
    int hScale; /* 10000 = 100 % */
    int vScale;
    int shear;
    unsigned int colour; /* packed C, M, Y, K bytes, cyan highest */
    int fgPixel;
    void* fill; /* the drawing layer's KvPathAttr */
    TextIndent* indent;
    TextBullet* bullet;
} TextAttrs;

/* Mask bits of a set call. */
#define KVT_FONT 0x2
#define KVT_BOLD 0x4
#define KVT_ITALIC 0x8
#define KVT_SIZE 0x10
#define KVT_RULING 0x20
#define KVT_ANGLE 0x100
#define KVT_HSCALE 0x200
#define KVT_SHEAR 0x400
#define KVT_COLOUR 0x800
#define KVT_FILL 0x8000
#define KVT_VSCALE 0x40000
#define KVT_VOFFSET 0x100000
#define KVT_HOFFSET 0x200000
#define KVT_FGPIXEL 0x800000
#define KVT_BULLET 0x2000000
#define KVT_INDENT 0x4000000
#define KVT_STRIKE 0x8000000

/* A bounder: polygons in the record's unzoomed window frame (the engine applies its zoom). */
typedef struct KvtBounderPath {
    int npts;
    int nctl;
    KvtPoint* pts;
    KvtPoint* ctl;
} KvtBounderPath;
typedef struct KvtBounder {
    unsigned int flags;
    int npaths;
    KvtBounderPath* paths;
} KvtBounder;

/* One entry of the per-character layout table. */
typedef struct KvtLayoutEntry {
    unsigned short code; /* the character, 13 where a line wraps (10 after kvtLineBreaksToNewlines) */
    short line;
    int advance; /* window units */
    int x;       /* window units from the position, before the field transform */
    int y;       /* baseline of the character's line, from the position */
} KvtLayoutEntry;

/* Text. Indices and counts are bounded to the text. */
void insChars(TextEdit* r, const unsigned short* text, int at, int n);
int delChars(TextEdit* r, int at, int n);
void getText(TextEdit* r, unsigned short** text, int* n); /* a malloc'd copy, or null */
void kvtLineBreaksToNewlines(TextEdit* r);

/* Runs. */
void setDefaultTextAttrs(TextEdit* r, const TextAttrs* a, unsigned int mask);
void setTextAttrs(TextEdit* r, const TextAttrs* a, unsigned int mask, int at, int n);
/* Runs over at .. at + n (n -1: to the end), in order; the array and its records are freed
 * with freeTextAttrs. */
void getTextAttrs(TextEdit* r, int at, int n, TextAttrs** runs, int* count);
void freeTextAttrs(TextAttrs* runs, int count);
/* The defaults as one run (freeTextAttrs with count 1). */
void kvtGetDefTextAttr(TextEdit* r, TextAttrs** out);
void kvtDuplicateFillPattern(const void* fill, void** copy, PID task);
void kvtCopyColor(const void* entry, void* colour, PID task);
void kvtFreeFillPattern(void* fill);
void kvtFreeIndent(TextIndent* indent);
void kvtFreeBullet(TextBullet* bullet);
/* The window's foreground pixel of the host. */
int KvGetForegroundPixel(void);

/* Geometry. */
void kvtGetFixedPos(TextEdit* r, KvtPoint* pt);
void kvtSetFieldWidth(TextEdit* r, int width);
void kvtGetFieldWidth(TextEdit* r, int* width);
void kvtRemoveFieldWidth(TextEdit* r);
int kvtResetFieldWidth(TextEdit* r, int* width);
void kvtSetBounder(TextEdit* r, const KvtBounder* b, int left, int right, int top, int bottom, int, int);
/* The field's rectangle: the bounder polygons' bounds, or for a text without them the area
 * displayed since the edit started (kvtStartEdit). */
void kvtGetFieldBounder(TextEdit* r, int* x, int* y, int* w, int* h);
void kvtUpdateBounder(TextEdit* r, int dx, int dy);
void kvtSetLineHeight(TextEdit* r, int h);
void kvtSetAlignment(TextEdit* r, int a);
/* Field transform from a run's angle, hScale, vScale and shear as the mask says. */
void kvtSetFieldTransform(TextEdit* r, const TextAttrs* a, unsigned int mask);

/* Layout. Error texts are malloc'd; free them with freeErrString. */
char* getOverallBounder(TextEdit* r, int from, int to, KvtRect* rect);
void kvtGetSize(TextEdit* r, int* w, int* h);
/* How far the text laid out from character `from` on starts left of (x) and above (y) the
 * record's position, unzoomed: the minus of its bounder's left and top. A frame width plus x is
 * the field width that lays the text out in that frame; 0 for plain left-aligned text. */
void kvtGetOffsets(TextEdit* r, int from, int* x, int* y);

/* Display in the window's drawable. */
char* dispTx(void* w, TextEdit* r, const KvtRect* rect);
void kvtDrawTextCursor(void* w, TextEdit* r, int mode, int cursor, int anchor, int flag);
void kvtHiliteText(void* w, TextEdit* r, int at, int n);
void kvtStartEdit(TextEdit* r, int, int, int eraseColour);

/* Navigation. */
void pointAtIndex(TextEdit* r, int i, KvtPoint* pt);
int indexAtPoint(TextEdit* r, const KvtPoint* pt);
/* Bounds at index i, both ends inclusive: the word (its first and last character) and the line.
 * A paragraph's LF begins the line after it, so a line's leading LF and TABs are its break and
 * its bullet level. */
void getWordIndices(TextEdit* r, int i, int* ws, int* we, int* ls, int* le);
/* Trims separators (blank, tab, line feed) off both ends of first .. last; nonzero when it
 * changed the range. */
int kvtTrimWordIndices(TextEdit* r, int* first, int* last);

/* A heap copy of the record and its engine state (free with dkvtext, then free), or null. */
TextEdit* kvtCopy(TextEdit* r);

/* Strings. */
int tx_strlen(const unsigned short* s);
unsigned short* tx_strcpy(unsigned short* dst, const unsigned short* src);
void tx_ch(unsigned short* dst, const char* src);
/* Nonzero when the first n characters of a and b are equal (n <= 0: equal); ctx is the caller's
 * graphics context, not read. */
int tx_strneq(void* ctx, const unsigned short* a, const unsigned short* b, int n);

/* Called by the engine, found in the graphics library's export table. */
typedef int (*KvtNeedBulletFn)(TextEdit* r, TextBullet* b, int index);

/* stateFlags: a text field is being edited; pasted newlines go in as characters. */
enum { KVT_FIELD_EDITING = 0x100 };

KV_EXTERN_C_END

#endif
