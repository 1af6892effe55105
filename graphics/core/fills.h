// User bitmap fills and user gradients: names, copies between documents, renaming, deletion
// and the renumbering or redrawing of every reference to them.
#ifndef GRAPHICS_CORE_FILLS_H
#define GRAPHICS_CORE_FILLS_H

#include "gfx.h"

// Fill styles of an attribute set that name these lists.
enum { FILL_STYLE_USER = 1, FILL_STYLE_USER_GRADIENT = 6 };

// A gradient description; -1 in a word leaves it unchanged when modifying.
struct GradDesc {
    int32_t kind;
    int32_t param1;
    int32_t param2;
    int32_t param3;
};

// Bytes of one pattern row: an even count, for one or eight bits a pixel.
int geFillRowBytes(const UDFill* fill);

int checkFillName(GFX* gfx, int* index, const UDChar* name, int length);
int checkGradientName(GFX* gfx, int* index, const UDChar* name, int length);
void getNameFromFillList(GFX* gfx, char* buf, int size, int style, int index);
// buf holds 1025 bytes.
void getNameFromGradList(GFX* gfx, char* buf, int index);

void addUdToFillList(GFX* gfx, UDFill* dst, const UDFill* src, const Cmap* srcMap, int numbered);
void addUdToGradList(GFX* gfx, UDGrad* dst, const UDGrad* src, int numbered);
int getUDFill(GFX* gfx, const UDFill* src, const Cmap* srcMap);
int getUDGrad(GFX* gfx, const UDGrad* src);
void grLoadFills(GFX* source, GFX* target);

int setGradientInfo(GFX* gfx, const char* name, const GradDesc* desc);
int modifyGradientInfo(GFX* gfx, const char* name, const GradDesc* desc, int index);
// Takes over name (task memory): kept when free in both lists, else released.
void rename_gradient(GFX* gfx, int index, UDChar* name, int length);
void rename_fill(GFX* gfx, int index, const char* name);
void delete_gradient(GFX* gfx, int index);
void delete_fill(GFX* gfx, int index);

// Renumbering after entry removed of style (1 fill, 6 gradient) was deleted.
void tValidateFill(GFX* gfx, thing* t, int removed, int style);
void geValidateCustomFillPage(GFX* gfx, thing* root, int removed, int style);
void geValidateCustomFillPages(GFX* gfx, int removed, int style);
void checkFillInfo(GFX* gfx, int removed, int style);
// Redrawing the users of entry index of style.
void updateObjectCustomInfo(GFX* gfx, thing* t, int index, int style);
void updatePageCustomInfo(GFX* gfx, thing* root, int index, int style);
void UpdateCustomInfoPages(GFX* gfx, int index, int style);

#endif
