// Print settings and page headers and footers.
#ifndef GRAPHICS_PRINT_H
#define GRAPHICS_PRINT_H

#include <stdint.h>

// One header or footer string; a line is three of them in a row (inner, centre, outer). Its
// fields belong to the header and footer code.
struct HdrFtrString {
    char* text;      // owned, NUL-terminated; none for no text
    int32_t font;    // font index
    int32_t size;    // ten-thousandths of a point
    int32_t color;   // index in the document map
    uint32_t style;  // bit 0 bold, 1 italic, 2 struck through, 3-4 underline kind, 5 word underline
};

// Strings a header or footer line holds.
enum { HDRFTR_LINE_STRINGS = 3 };

// The header and footer lines of one kind of page. Both line arrays are owned by the record.
struct HdrFtrPage {
    int32_t hDistance;  // first header line below the page's top edge
    int32_t fDistance;  // last footer line above the page's bottom edge
    int32_t hLineCount;
    HdrFtrString* hLines;  // hLineCount lines of three strings, null when 0
    int32_t fLineCount;
    HdrFtrString* fLines;
};

// Elements of hdrFtr.
enum HdrFtrKind { HF_BASE = 0, HF_EVEN = 1, HF_ODD = 2, HF_FIRST = 3, HF_FINAL = 4, HF_COUNT = 5 };

// Page and print settings of a document (the base record) or of one presentation view. All
// lengths are thousandths of an inch.
struct PrintInfo {
    uint32_t printFlags;  // bit 0 margin border, bit 1 crop marks, bit 2 registration marks, bit 4 landscape
    int32_t pageLeft;     // printable page in the drawing space
    int32_t pageWidth;
    int32_t pageTop;
    int32_t pageHeight;
    int32_t printerLanguage;  // 3 PCL5; anything else PostScript
    int32_t paperWidth;       // the sheet
    int32_t paperHeight;
    int32_t bleed;
    int32_t leftMargin;
    int32_t topMargin;
    int32_t rightMargin;
    int32_t bottomMargin;
    int32_t spareA;  // carried with the record, not used
    int32_t spareB;
    int32_t spareC;
    int32_t spareD;
    uint32_t hdrFtrFlags;  // bit 0 odd and even pages differ, bit 1 first page differs, bit 2 last page
    HdrFtrPage hdrFtr[HF_COUNT];
};

enum : uint32_t {
    PF_BORDER = 0x1,
    PF_CROP_MARKS = 0x2,
    PF_REG_MARKS = 0x4,
    PF_LANDSCAPE = 0x10,
};

enum : uint32_t {
    HFF_EVEN_ODD = 0x1,
    HFF_FIRST = 0x2,
    HFF_FINAL = 0x4,
};

#endif
