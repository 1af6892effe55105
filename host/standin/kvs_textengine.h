// Test controls of the stand-in text engine: what a character position, the field transform and
// the alignment report, and the result of laying text out for printing.
#ifndef KVS_TEXTENGINE_H
#define KVS_TEXTENGINE_H

#include <string>

#include "kv/textengine.h"

namespace kvs {

// What kvtAttAtPos and kvtAttAtPosI report at every position of any record.
struct CharAttrs {
    unsigned flags = 0;
    std::string font = "Times";
    int bold = 0, italic = 0, size = 180000, ruling = 0;
    int vOffset = 0, hOffset = 0, angle = 0, hScale = 10000, shear = 0;
    const void* pathAttr = nullptr;
    bool hasPara = false;
    int para[6] = {};
    bool hasBullet = false;
    int bullet[12] = {};
};
void setCharAttrs(const CharAttrs& a);
// Number of kvtAttAtPos(I) calls since the last reset, and the position last asked.
int attAtPosCalls();
int lastAttAtPos();

// The field transform (angle, horizontal and vertical scale, shear) and alignment reported.
void setFieldTransform(int angle, int hScale, int vScale, int shear);
void setAlignment(int code);

// constructForPrint(I) returns a copy of this text from now on; empty: no error.
void setConstructForPrintError(const std::string& text);
int constructForPrintCalls();

}  // namespace kvs

#endif
