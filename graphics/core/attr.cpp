// Attribute sets.
#include "core/attr.h"

#include <cstring>

#include "core/pathattr.h"
#include "kv/textengine.h"

namespace {

// The words that are copied, compared and composed: mask0 bits 0-31 and mask1 bits 0-18.
constexpr int kAttrWords = 32 + 19;

// Words 0 to 31 have their bits in mask0, the following ones in mask1 from bit 0, so word 32 is
// bit 0 of mask1.
bool present(uint32_t m0, uint32_t m1, int k) {
    return k < 32 ? (m0 >> k) & 1u : (m1 >> (k - 32)) & 1u;
}

}  // namespace

void initAttrFlags(GFX*, Attr* attr) {
    attr->mask0 = 0xFFFFFFFFu;
    attr->mask1 = 0xFFFFFFFFu & ~A1_LINKS;
}

void initSysAttr(GFX* gfx) {
    Attr* a = &gfx->sysAttr;
    // Clearing comes first: words not assigned below, such as the indents, are 0 yet still marked
    // present.
    std::memset(a, 0, sizeof *a);
    initAttrFlags(gfx, a);
    a->fillIndex = 0;
    a->fillStyle = 0;
    a->fillFg = 2;
    a->fillBg = 1;
    a->lineFillIndex = 1000;
    a->lineFillStyle = 5;
    a->lineFillFg = 2;
    a->lineFillBg = 1;
    a->drawFunction = 6;
    a->lineStyle = 0;
    a->lineWeight = 1;
    a->shadowType = 0;
    a->shadowColor = 2;
    a->shadowXOffset = 15;
    a->shadowYOffset = 15;
    a->fontIndex = GetFontIndex(gfx, kvDefaultSerifFont);
    a->fontSize = 180000;
    a->charHScale = 10000;
    a->bulletScale = 1000;
    a->bulletColor = 1;
    a->bulletFace = GetFontIndex(gfx, "Zapf Dingbats");
    a->bulletChar = 111;
    a->paraLineSpace = 250;
    a->fieldLineSpace = 250;
    a->fieldHScale = 10000;
    a->fieldVScale = 10000;
    // Margins derive from the 250 line space: half of it at the sides, a quarter below.
    a->leftMargin = static_cast<int32_t>(250 / 2.0);
    a->rightMargin = static_cast<int32_t>(250 / 2.0);
    a->topMargin = 250;
    // 62.5 is truncated to 62.
    a->bottomMargin = static_cast<int32_t>(250 / 4.0);
}

// Bits are added to dst and none are cleared, so words absent from src keep both value and
// presence in dst.
void copyAttribute(GFX*, const Attr* src, Attr* dst) {
    for (int k = 0; k < kAttrWords; ++k) {
        if (k == AW_vAlign || !present(src->mask0, src->mask1, k)) continue;
        *attrWord(dst, k) = *attrWord(src, k);
        attrSetBit(dst, k);
    }
}

// vAlign is compared here although copying and composing skip it. The loop ends before the links.
int compareAttributes(GFX*, const Attr* a, const Attr* b) {
    for (int k = 0; k < kAttrWords; ++k)
        if (present(a->mask0, a->mask1, k) && *attrWord(a, k) != *attrWord(b, k)) return 0;
    // A set with no words present therefore equals any other.
    return 1;
}

void composeAttribute(GFX*, const Attr* a, const Attr* b, Attr* out) {
    // The result is wiped before the inputs are read, so out must be a different object from a and
    // b. Words that differ stay 0 and absent.
    std::memset(out, 0, sizeof *out);
    for (int k = 0; k < kAttrWords; ++k) {
        if (k == AW_vAlign) continue;
        if (!present(a->mask0, a->mask1, k) || !present(b->mask0, b->mask1, k)) continue;
        if (*attrWord(a, k) != *attrWord(b, k)) continue;
        *attrWord(out, k) = *attrWord(a, k);
        attrSetBit(out, k);
    }
}
