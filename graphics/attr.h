// The attribute set that heads every thing and every text style.
#ifndef GRAPHICS_ATTR_H
#define GRAPHICS_ATTR_H

#include <stddef.h>
#include <stdint.h>

// Two presence words, then 54 attribute words. Word k (0..31) is present when bit k of mask0 is
// set; word 32 + j (j = 0..21) when bit j of mask1 is set. Sets are plain values: assigning one
// copies all 56 words, presence words included.
struct Attr {
    uint32_t mask0;
    uint32_t mask1;
    // Fill (text takes its colour from fillFg).
    int32_t fillIndex;  // pattern 0..25, user fill, tint in tenths of a percent, or user gradient
    int32_t
        fillStyle;  // 0 pattern, 1 user bitmap, 2 linear, 3 radial, 4 rectangular, 5 tint, 6 user gradient
    int32_t fillFg;
    int32_t fillBg;
    // Line fill (the outline).
    int32_t lineFillIndex;
    int32_t lineFillStyle;
    int32_t lineFillFg;
    int32_t lineFillBg;
    int32_t drawFunction;  // 0 clear, 3 copy, 6 exclusive-or, 15 set; anything else draws as 3
    // Line style.
    int32_t lineStyle;
    int32_t lineWeight;  // document units; 1 is the hairline
    int32_t firstSymbol;
    int32_t finalSymbol;
    int32_t joinSymbol;
    // Shadow.
    int32_t shadowType;  // 0 none, 1 background drop, 2 local drop, 3 background emboss, 4 local emboss
    int32_t shadowColor;
    int32_t shadowXOffset;
    int32_t shadowYOffset;
    // Character.
    int32_t fontIndex;
    int32_t fontSize;  // ten-thousandths of a point
    int32_t ruling;
    int32_t strikeThru;
    int32_t bold;
    int32_t italic;
    int32_t charHScale;  // 10000 = 1.0
    int32_t charShear;
    int32_t charAngle;
    int32_t charHOffset;
    int32_t charVOffset;
    // Paragraph.
    int32_t leftIndent1;
    int32_t leftIndent2;
    int32_t rightIndent;  // held negated
    int32_t bullet;       // 0 none, 1 bullet, 2 colour bullet
    int32_t bulletScale;  // tenths of a percent
    int32_t bulletColor;
    int32_t bulletFace;
    int32_t bulletChar;
    int32_t spaceAbove;
    int32_t spaceBelow;
    int32_t paraLineSpace;
    // Text field.
    int32_t hAlign;
    int32_t vAlign;
    int32_t fieldLineSpace;
    int32_t fieldHScale;
    int32_t fieldVScale;
    int32_t fieldShear;
    int32_t fieldAngle;
    int32_t leftMargin;
    int32_t rightMargin;
    int32_t topMargin;
    int32_t bottomMargin;
    // Links: identities of the owner, never copied or composed.
    int32_t styleIndex;     // 0-based in the styles list
    int32_t callbackIndex;  // 1-based in the callbacks list
    int32_t tagIndex;       // 0-based in the tags list
};

// Word numbers: word k < 32 is bit k of mask0, word k >= 32 is bit k - 32 of mask1.
enum AttrWord {
    AW_fillIndex = 0,
    AW_fillStyle,
    AW_fillFg,
    AW_fillBg,
    AW_lineFillIndex,
    AW_lineFillStyle,
    AW_lineFillFg,
    AW_lineFillBg,
    AW_drawFunction,
    AW_lineStyle,
    AW_lineWeight,
    AW_firstSymbol,
    AW_finalSymbol,
    AW_joinSymbol,
    AW_shadowType,
    AW_shadowColor,
    AW_shadowXOffset,
    AW_shadowYOffset,
    AW_fontIndex,
    AW_fontSize,
    AW_ruling,
    AW_strikeThru,
    AW_bold,
    AW_italic,
    AW_charHScale,
    AW_charShear,
    AW_charAngle,
    AW_charHOffset,
    AW_charVOffset,
    AW_leftIndent1,
    AW_leftIndent2,
    AW_rightIndent,
    AW_bullet,  // 32: mask1 bit 0
    AW_bulletScale,
    AW_bulletColor,
    AW_bulletFace,
    AW_bulletChar,
    AW_spaceAbove,
    AW_spaceBelow,
    AW_paraLineSpace,
    AW_hAlign,
    AW_vAlign,
    AW_fieldLineSpace,
    AW_fieldHScale,
    AW_fieldVScale,
    AW_fieldShear,
    AW_fieldAngle,
    AW_leftMargin,
    AW_rightMargin,
    AW_topMargin,
    AW_bottomMargin,
    AW_styleIndex,
    AW_callbackIndex,
    AW_tagIndex,
    AW_COUNT  // 54
};

// Presence bits of mask0.
enum : uint32_t {
    A0_FILL_INDEX = 1u << 0,
    A0_FILL_STYLE = 1u << 1,
    A0_FILL_FG = 1u << 2,
    A0_FILL_BG = 1u << 3,
    A0_LINE_FILL_INDEX = 1u << 4,
    A0_LINE_FILL_STYLE = 1u << 5,
    A0_LINE_FILL_FG = 1u << 6,
    A0_LINE_FILL_BG = 1u << 7,
    A0_DRAW_FUNCTION = 1u << 8,
    A0_LINE_STYLE = 1u << 9,
    A0_LINE_WEIGHT = 1u << 10,
    A0_FIRST_SYMBOL = 1u << 11,
    A0_FINAL_SYMBOL = 1u << 12,
    A0_JOIN_SYMBOL = 1u << 13,
    A0_SHADOW_TYPE = 1u << 14,
    A0_SHADOW_COLOR = 1u << 15,
    A0_SHADOW_X_OFFSET = 1u << 16,
    A0_SHADOW_Y_OFFSET = 1u << 17,
    A0_FONT_INDEX = 1u << 18,
    A0_FONT_SIZE = 1u << 19,
    A0_RULING = 1u << 20,
    A0_STRIKE_THRU = 1u << 21,
    A0_BOLD = 1u << 22,
    A0_ITALIC = 1u << 23,
    A0_CHAR_H_SCALE = 1u << 24,
    A0_CHAR_SHEAR = 1u << 25,
    A0_CHAR_ANGLE = 1u << 26,
    A0_CHAR_H_OFFSET = 1u << 27,
    A0_CHAR_V_OFFSET = 1u << 28,
    A0_LEFT_INDENT1 = 1u << 29,
    A0_LEFT_INDENT2 = 1u << 30,
    A0_RIGHT_INDENT = 1u << 31,
};

// Presence bits of mask1; bits 22..31 carry no meaning.
enum : uint32_t {
    A1_BULLET = 1u << 0,
    A1_BULLET_SCALE = 1u << 1,
    A1_BULLET_COLOR = 1u << 2,
    A1_BULLET_FACE = 1u << 3,
    A1_BULLET_CHAR = 1u << 4,
    A1_SPACE_ABOVE = 1u << 5,
    A1_SPACE_BELOW = 1u << 6,
    A1_PARA_LINE_SPACE = 1u << 7,
    A1_H_ALIGN = 1u << 8,
    A1_V_ALIGN = 1u << 9,
    A1_FIELD_LINE_SPACE = 1u << 10,
    A1_FIELD_H_SCALE = 1u << 11,
    A1_FIELD_V_SCALE = 1u << 12,
    A1_FIELD_SHEAR = 1u << 13,
    A1_FIELD_ANGLE = 1u << 14,
    A1_LEFT_MARGIN = 1u << 15,
    A1_RIGHT_MARGIN = 1u << 16,
    A1_TOP_MARGIN = 1u << 17,
    A1_BOTTOM_MARGIN = 1u << 18,
    A1_STYLE_INDEX = 1u << 19,
    A1_CALLBACK_INDEX = 1u << 20,
    A1_TAG_INDEX = 1u << 21,
    A1_LINKS = A1_STYLE_INDEX | A1_CALLBACK_INDEX | A1_TAG_INDEX,
    A1_ATTRS = (1u << 19) - 1,  // bits 0..18: the words that are copied, compared and composed
};

// Word k of a set, by number (0 <= k < AW_COUNT).
// The words are consecutive 32-bit fields, so word k lies 4 * k bytes after the first.
inline int32_t* attrWord(Attr* a, int k) {
    return reinterpret_cast<int32_t*>(reinterpret_cast<char*>(a) + offsetof(Attr, fillIndex) + 4 * k);
}
inline const int32_t* attrWord(const Attr* a, int k) {
    return reinterpret_cast<const int32_t*>(reinterpret_cast<const char*>(a) + offsetof(Attr, fillIndex) +
                                            4 * k);
}

// Presence of word k.
inline bool attrHas(const Attr* a, int k) {
    return k < 32 ? (a->mask0 >> k) & 1u : (a->mask1 >> (k - 32)) & 1u;
}
inline void attrSetBit(Attr* a, int k) {
    if (k < 32)
        a->mask0 |= 1u << k;
    else
        a->mask1 |= 1u << (k - 32);
}

static_assert(offsetof(Attr, tagIndex) == 2 * 4 + 53 * 4, "Attr holds 56 consecutive 32-bit words");

#endif
