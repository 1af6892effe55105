// Macro attribute arrays: making them from a set and reading them back.
#include "core/attrarrays.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "core/colormaps.h"
#include "core/fills.h"
#include "core/memory.h"
#include "core/pathattr.h"
#include "core/pixedstate.h"
#include "core/printset.h"
#include "core/schemenames.h"
#include "core/schemes.h"
#include "core/things.h"
#include "core/units.h"
#include "kv/data.h"
#include "kv/texts.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Making.

struct Maker {
    GFX* gfx;
    const Attr* attr;
    // Each add returns the array to go on with, so this is reassigned every time and the caller
    // must take its result from here at the end.
    DataPtr arr;
    // An absent word leaves its element unset, and the reading side skips missing elements, so a
    // partial set stays partial on the way out and back.
    bool has(int k) const { return attrHas(attr, k); }
    int32_t w(int k) const { return *attrWord(attr, k); }
    void str(int i, const char* s) {
        if (s) arr = KvAddStrToArray(arr, i, s);
    }
    void integer(int i, int k) {
        if (has(k)) arr = KvAddIntToArray(arr, i, w(k));
    }
    void real(int i, double d) { arr = KvAddFloatToArray(arr, i, d); }
    void points(int i, int k, int sign = 1) {
        // The conversion rounds symmetrically, so the sign goes on the result: the most
        // negative word has no positive twin.
        if (has(k)) real(i, sign * grDotsToPoints(gfx, w(k)));
    }
    void units(int i, int k) {
        if (has(k)) real(i, grDotsToUnits(gfx, w(k)));
    }
    // Ratios and angles are fixed-point words in ten-thousandths: 12500 becomes 1.25. rdRatio is
    // the inverse.
    void ratio(int i, int k) {
        if (has(k)) real(i, w(k) / 10000.0);
    }
    void color(int i, int k, int useScheme) {
        if (!has(k)) return;
        // The name is a fresh allocation that belongs to this method, so it is freed once it has
        // been added. An index without a name gives null and no element.
        if (char* name = getColorNameFromIndex(gfx, w(k), useScheme)) {
            str(i, name);
            gfree(gfx, name);
        }
    }
    void font(int i, int k) {
        if (!has(k)) return;
        int f = w(k);
        // The index is checked against the font table before use; one outside it leaves the
        // element unset.
        if (f >= 0 && f < gfx->nfonts && gfx->fonts && gfx->fonts[f]) str(i, gfx->fonts[f]);
    }
};

// The position in the table is the value of the shadow type word, in both directions.
const char* const kShadowTypes[5] = {"none", "background drop shadow", "local drop shadow",
                                     "background emboss", "local emboss"};
// The order follows fill styles 2, 3 and 4: making subtracts 2 from the style to find the name,
// and reading adds 2 to the position.
const char* const kGradients[3] = {"linear gradient", "radial gradient", "rectangular gradient"};

// Fill and line fill share one form; base is the word of the fill index.
void makeFill(GFX* gfx, const Attr* attr, DataPtr* out, int base, int useScheme) {
    Maker m{gfx, attr, KvMakeArray(5)};
    // Both fill groups rely on four consecutive words: index at base, style at base + 1,
    // foreground at base + 2 and background at base + 3.
    if (m.has(base + 1)) {
        const int style = m.w(base + 1), index = m.w(base);
        const bool hasIndex = m.has(base);
        // A buffer still empty after the switch means that no TYPE element is written, as happens
        // when the style needs an index and the set has none.
        char buf[1100] = {0};
        switch (style) {
            case 0:
                if (hasIndex) std::snprintf(buf, sizeof buf, "built-in %d", index);
                break;
            case 1:
                // 1025 allows 1024 characters and the terminator, the same name length that
                // readFillType accepts.
                if (hasIndex) getNameFromFillList(gfx, buf, 1025, FILL_STYLE_USER, index);
                break;
            case 2:
            case 3:
            case 4:
                std::snprintf(buf, sizeof buf, "%s", kGradients[style - 2]);
                break;
            case 5:
                // The index counts tenths of a percent, and the padding is part of the format: 455
                // gives "percentage  45.5%", with whole percent from column 11 and tenths at
                // column 15, where readFillType looks for them.
                if (hasIndex) std::snprintf(buf, sizeof buf, "percentage %3d.%1d%%", index / 10, index % 10);
                break;
            case 6:
                if (hasIndex) getNameFromGradList(gfx, buf, index);
                break;
            default:
                break;
        }
        if (buf[0]) m.str(0, buf);
    }
    m.color(1, base + 2, useScheme);
    m.color(2, base + 3, useScheme);
    *out = m.arr;
}

// ---------------------------------------------------------------------------------------------
// Reading.

struct Reader {
    GFX* gfx;
    Attr* attr;
    char* buf;  // first refusal described here, when given
    size_t size;
    // Starts every refusal text; readAttribute changes it as it moves from group to group.
    const char* group;
    // Stays true once set. Reading goes on after a refusal, so later good elements are still
    // stored.
    bool refused;

    // The text of the first refusal is kept, and later ones leave the buffer alone.
    void refuse(const char* element, const char* why) {
        if (!refused && buf && size) std::snprintf(buf, size, "%s %s: %s", group, element, why);
        refused = true;
    }
    // Value and presence bit are written together; a value without its bit would be ignored by the
    // set operations.
    void set(int k, int32_t v) {
        *attrWord(attr, k) = v;
        attrSetBit(attr, k);
    }
    // Element i, or null when missing.
    static DataPtr el(DataPtr arr, int i) { return KvArrayElement(arr, i); }

    bool number(DataPtr v, const char* name, double* out) {
        if (!KvIsNumber(v)) {
            refuse(name, "not a number");
            return false;
        }
        double d = KvFloatFromDataPtr(v);
        // A NaN would slip through the range comparisons made by callers, and casting it to an
        // integer is undefined.
        if (!std::isfinite(d)) {
            refuse(name, "not a finite number");
            return false;
        }
        *out = d;
        return true;
    }
    bool integer(DataPtr v, const char* name, int32_t* out) {
        // Integers take their own path, so they are range-checked exactly as a long before being
        // narrowed.
        if (KvIsInt(v)) {
            long n = KvIntFromDataPtr(v);
            if (n < INT32_MIN || n > INT32_MAX) {
                refuse(name, "integer out of range");
                return false;
            }
            *out = static_cast<int32_t>(n);
            return true;
        }
        double d;
        if (!number(v, name, &d)) return false;
        // The cast truncates toward zero, so values up to one beyond each limit are still good:
        // 2147483647.9 becomes 2147483647. The limits themselves are exact in a double.
        if (d <= -2147483649.0 || d >= 2147483648.0) {
            refuse(name, "integer out of range");
            return false;
        }
        *out = static_cast<int32_t>(d);
        return true;
    }
    const char* string(DataPtr v, const char* name) {
        const char* s = KvIsString(v) ? KvStrPtrFromDataPtr(v) : nullptr;
        if (!s) refuse(name, "not a string");
        return s;
    }
    // A fixed-point word: the number times 10000, truncated.
    bool fixed(DataPtr v, const char* name, double scale, int32_t* out) {
        double d;
        if (!number(v, name, &d)) return false;
        // With a scale of 10000, 1.25 becomes 12500. The limits match those in integer, and out is
        // untouched on failure.
        double r = d * scale;
        if (r <= -2147483649.0 || r >= 2147483648.0) {
            refuse(name, "number out of range");
            return false;
        }
        *out = static_cast<int32_t>(r);
        return true;
    }

    // Element readers by kind; each sets word k when the element is given and good.
    void rdInt(DataPtr arr, int i, const char* name, int k, int lo = INT32_MIN, int hi = INT32_MAX) {
        DataPtr v = el(arr, i);
        int32_t n;
        // A missing element is no error: the word keeps its value and its presence bit. A
        // fractional number is accepted and truncated.
        if (!v || !integer(v, name, &n)) return;
        if (n < lo || n > hi) {
            // Three numbers of at most 11 characters and the words between them take 47
            // characters, so 64 bytes are enough.
            char why[64];
            std::snprintf(why, sizeof why, "%d is outside %d..%d", n, lo, hi);
            refuse(name, why);
            return;
        }
        set(k, n);
    }
    void rdPoints(DataPtr arr, int i, const char* name, int k, int sign = 1) {
        DataPtr v = el(arr, i);
        double d;
        // The sign is applied in 64 bits: the most negative word has no positive twin.
        if (v && number(v, name, &d)) set(k, grClamp32(int64_t{sign} * grPointsToDots(gfx, d)));
    }
    void rdUnits(DataPtr arr, int i, const char* name, int k) {
        DataPtr v = el(arr, i);
        double d;
        if (v && number(v, name, &d)) set(k, grUnitsToDots(gfx, d));
    }
    void rdRatio(DataPtr arr, int i, const char* name, int k) {
        DataPtr v = el(arr, i);
        int32_t n;
        if (v && fixed(v, name, 10000.0, &n)) set(k, n);
    }
    void rdColor(DataPtr arr, int i, const char* name, int k, int useScheme) {
        DataPtr v = el(arr, i);
        if (!v) return;
        // Tested here because the lookup returns 0 both for a non-string and for an unknown name,
        // which deserve different messages.
        if (!KvIsString(v)) {
            refuse(name, "not a colour name");
            return;
        }
        int index = 0;
        if (grExtractColorIndexFromCmap(gfx, v, useScheme, &index))
            set(k, index);
        else
            refuse(name, "no colour of that name");
    }
    void rdFont(DataPtr arr, int i, const char* name, int k) {
        DataPtr v = el(arr, i);
        if (!v) return;
        // Looking up a name the document does not have adds it to the font list;
        // grCheckAttributeArray takes such additions back.
        if (const char* s = string(v, name)) set(k, GetFontIndex(gfx, s));
    }
    // A group value: an array, or nothing read.
    bool groupArray(DataPtr v) {
        // A value of the wrong type refuses this group alone, and readAttribute carries on with
        // the next one.
        if (KvIsArray(v)) return true;
        refuse("", "not an array");
        return false;
    }
};

// A decimal integer as the C library reads one: leading blanks and a sign, digits up to the
// first other character, no digits 0. Saturates far outside any accepted value.
long long leadingInt(const char* s) {
    while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\v' || *s == '\f' || *s == '\r') ++s;
    bool neg = false;
    if (*s == '+' || *s == '-') neg = *s++ == '-';
    long long n = 0;
    // Once n reaches 100000000000 further digits are passed over without being added, so n stays
    // below 10^12 and the caller's multiplication by 10 cannot overflow.
    for (; *s >= '0' && *s <= '9'; ++s)
        if (n < 100000000000LL) n = n * 10 + (*s - '0');
    return neg ? -n : n;
}

// Style and index are set as a pair, and only after the text has been accepted, so a refused type
// leaves both words as they were.
void readFillType(Reader& r, DataPtr v, int base) {
    const char* s = r.string(v, "TYPE");
    if (!s) return;
    const size_t len = std::strlen(s);
    if (std::strncmp(s, "built-in ", 9) == 0) {
        // The number starts right after the nine characters of "built-in ". Text behind the digits
        // is ignored, and no digits at all count as pattern 0.
        long long n = leadingInt(s + 9);
        if (n < 0 || n > 25) {
            r.refuse("TYPE", "built-in patterns are 0..25");
            return;
        }
        r.set(base + 1, 0);
        r.set(base, static_cast<int32_t>(n));
        return;
    }
    for (int g = 0; g < 3; ++g)
        if (std::strcmp(s, kGradients[g]) == 0) {
            r.set(base + 1, 2 + g);
            // Gradients of this kind carry no index, so 0 replaces whatever an earlier style left
            // there.
            r.set(base, 0);
            return;
        }
    if (std::strncmp(s, "percentage ", 11) == 0) {
        // The columns the making side writes: whole percent from 11, tenths at 15.
        long long n = 10 * leadingInt(s + 11) + (len > 15 ? leadingInt(s + 15) : 0);
        // For "percentage  45.5%" the sum is 10 * 45 + 5 = 455. The blank that pads the number is
        // skipped by leadingInt.
        if (n < 0 || n > 1000) {
            r.refuse("TYPE", "percentages are 0.0..100.0");
            return;
        }
        r.set(base + 1, 5);
        r.set(base, static_cast<int32_t>(n));
        return;
    }
    // A name of the user fills, then of the user gradients; each byte is one character.
    if (len > 1024) {
        // The limit keeps the copy below, terminator included, within the 1025 entries of wide.
        r.refuse("TYPE", "name too long");
        return;
    }
    UDChar wide[1025];
    // The loop runs through len to take the terminator along. Going through unsigned char keeps
    // bytes above 127 from turning into negative values.
    for (size_t i = 0; i <= len; ++i) wide[i] = static_cast<unsigned char>(s[i]);
    int index = 0;
    // User fills are asked first, so a name found in both lists means the fill and not the
    // gradient.
    if (checkFillName(r.gfx, &index, wide, static_cast<int>(len))) {
        r.set(base + 1, FILL_STYLE_USER);
        r.set(base, index);
    } else if (checkGradientName(r.gfx, &index, wide, static_cast<int>(len))) {
        r.set(base + 1, FILL_STYLE_USER_GRADIENT);
        r.set(base, index);
    } else {
        r.refuse("TYPE", "no fill of that name");
    }
}

void readFill(Reader& r, DataPtr arr, int base, int useScheme) {
    if (!r.groupArray(arr)) return;
    // The colours below are read whether or not the type was given or accepted.
    if (DataPtr v = Reader::el(arr, 0)) readFillType(r, v, base);
    r.rdColor(arr, 1, "FG_COLOR", base + 2, useScheme);
    r.rdColor(arr, 2, "BG_COLOR", base + 3, useScheme);
}

void readShadow(Reader& r, DataPtr arr) {
    if (!r.groupArray(arr)) return;
    if (DataPtr v = Reader::el(arr, 0)) {
        if (KvIsString(v)) {
            const char* s = KvStrPtrFromDataPtr(v);
            // An unknown name falls back to 0, "none", without a refusal, whereas a number outside
            // 0..4 is refused.
            int type = 0;
            for (int i = 1; i < 5; ++i)
                if (s && std::strcmp(s, kShadowTypes[i]) == 0) type = i;
            r.set(AW_shadowType, type);
        } else {
            r.rdInt(arr, 0, "TYPE", AW_shadowType, 0, 4);
        }
    }
    r.rdColor(arr, 1, "COLOR", AW_shadowColor, 1);
    r.rdUnits(arr, 2, "HORIZONTAL_OFFSET", AW_shadowXOffset);
    r.rdUnits(arr, 3, "VERTICAL_OFFSET", AW_shadowYOffset);
}

void readLine(Reader& r, DataPtr arr) {
    if (!r.groupArray(arr)) return;
    // Style and symbol numbers are taken as given: the drawing code gives every number a meaning
    // or draws nothing for it, as it does for the words a document file brings.
    r.rdInt(arr, 0, "STYLE", AW_lineStyle);
    if (DataPtr v = Reader::el(arr, 1)) {
        double d;
        // A negative weight stands for the word 1, matching createORNLinestyleAttribute, which
        // writes -1 for it. Other weights are converted from points.
        if (r.number(v, "WEIGHT", &d)) r.set(AW_lineWeight, d < 0.0 ? 1 : grPointsToDots(r.gfx, d));
    }
    r.rdInt(arr, 2, "FIRST_SYMBOL", AW_firstSymbol);
    r.rdInt(arr, 3, "JOIN_SYMBOL", AW_joinSymbol);
    r.rdInt(arr, 4, "FINAL_SYMBOL", AW_finalSymbol);
}

void readField(Reader& r, DataPtr arr) {
    if (!r.groupArray(arr)) return;
    r.rdInt(arr, 0, "HORIZONTAL_ALIGNMENT", AW_hAlign);
    r.rdInt(arr, 1, "VERTICAL_ALIGNMENT", AW_vAlign);
    if (DataPtr v = Reader::el(arr, 2)) {
        double d;
        if (r.number(v, "LINE_SPACE", &d)) {
            int dots = grPointsToDots(r.gfx, d);
            // The test is on the converted value, so a positive number small enough to convert to
            // 0 dots is refused as well.
            if (dots > 0)
                r.set(AW_fieldLineSpace, dots);
            else
                r.refuse("LINE_SPACE", "a field's line space is above 0");
        }
    }
    r.rdRatio(arr, 3, "HORIZONTAL_SCALE", AW_fieldHScale);
    r.rdRatio(arr, 4, "VERTICAL_SCALE", AW_fieldVScale);
    r.rdRatio(arr, 5, "SHEAR", AW_fieldShear);
    r.rdRatio(arr, 6, "ANGLE", AW_fieldAngle);
    r.rdPoints(arr, 7, "LEFT_MARGIN", AW_leftMargin);
    r.rdPoints(arr, 8, "RIGHT_MARGIN", AW_rightMargin);
    r.rdPoints(arr, 9, "TOP_MARGIN", AW_topMargin);
    r.rdPoints(arr, 10, "BOTTOM_MARGIN", AW_bottomMargin);
}

void readChar(Reader& r, DataPtr arr) {
    if (!r.groupArray(arr)) return;
    r.rdFont(arr, 0, "FACE", AW_fontIndex);
    if (DataPtr v = Reader::el(arr, 1)) {
        int32_t n;
        // The size is in ten-thousandths of the number given: 18.0 becomes 180000, the size
        // initSysAttr uses.
        if (r.fixed(v, "SIZE", 10000.0, &n)) r.set(AW_fontSize, n);
    }
    r.rdInt(arr, 2, "RULING", AW_ruling);
    r.rdInt(arr, 3, "STRIKE_THRU", AW_strikeThru);
    for (int i : {4, 5}) {
        DataPtr v = Reader::el(arr, i);
        int32_t n;
        // Any nonzero number counts as on and is stored as 1.
        if (v && r.integer(v, i == 4 ? "BOLD" : "ITALIC", &n)) r.set(i == 4 ? AW_bold : AW_italic, n != 0);
    }
    r.rdRatio(arr, 6, "HORIZONTAL_SCALE", AW_charHScale);
    r.rdRatio(arr, 7, "SHEAR", AW_charShear);
    r.rdRatio(arr, 8, "ANGLE", AW_charAngle);
    r.rdUnits(arr, 9, "HORIZONTAL_OFFSET", AW_charHOffset);
    // Elements 10 and 11 are neither read nor written; the vertical offset sits at 12 on both
    // sides.
    r.rdUnits(arr, 12, "VERTICAL_SUB_SUP", AW_charVOffset);
}

void readPara(Reader& r, DataPtr arr) {
    if (!r.groupArray(arr)) return;
    r.rdPoints(arr, 0, "LEFT_INDENT1", AW_leftIndent1);
    r.rdPoints(arr, 1, "LEFT_INDENT2", AW_leftIndent2);
    // The right indent has opposite signs in the array and in the word, so reading and making both
    // pass -1.
    r.rdPoints(arr, 2, "RIGHT_INDENT", AW_rightIndent, -1);
    if (DataPtr v = Reader::el(arr, 3)) {
        if (KvIsString(v)) {
            const char* s = KvStrPtrFromDataPtr(v);
            // "color_bullet" gives 2, "bullet" gives 1 and any other string gives 0.
            r.set(AW_bullet,
                  s && std::strcmp(s, "color_bullet") == 0 ? 2 : s && std::strcmp(s, "bullet") == 0);
        } else {
            int32_t n;
            // A number outside 0..2 turns the bullet off instead of being refused.
            if (r.integer(v, "BULLET", &n)) r.set(AW_bullet, n >= 0 && n <= 2 ? n : 0);
        }
    }
    if (DataPtr v = Reader::el(arr, 4)) {
        double d;
        if (r.number(v, "BULLET_SCALE", &d)) {
            // The word holds tenths, so 100.0 becomes 1000. Adding 0.5 before truncation rounds
            // positive values to the nearest tenth and absorbs small floating-point errors.
            double s = d * 10.0 + 0.5;
            if (s > -2147483649.0 && s < 2147483648.0)
                r.set(AW_bulletScale, static_cast<int32_t>(s));
            else
                r.refuse("BULLET_SCALE", "number out of range");
        }
    }
    r.rdColor(arr, 5, "BULLET_COLOR", AW_bulletColor, 1);
    r.rdFont(arr, 6, "BULLET_FACE", AW_bulletFace);
    r.rdInt(arr, 7, "BULLET_CHARACTER_CODE", AW_bulletChar);
    r.rdPoints(arr, 8, "SPACE_ABOVE", AW_spaceAbove);
    r.rdPoints(arr, 9, "SPACE_BELOW", AW_spaceBelow);
    r.rdPoints(arr, 10, "LINE_SPACE", AW_paraLineSpace);
}

// Indexed by group number, so the order has to follow the GR_ATTR constants.
const char* const kGroupNames[GR_ATTR_COUNT] = {"BACKFILL", "LINEFILL", "SHADOW",   "LINE",
                                                "FIELD",    "CHAR",     "PARAGRAPH"};

void readAttribute(Reader& r, DataPtr array) {
    r.group = "GR_ATTRIBUTE@";
    if (!array || !KvIsArray(array)) {
        r.refuse("", "not an array");
        return;
    }
    for (int g = 0; g < GR_ATTR_COUNT; ++g) {
        DataPtr v = Reader::el(array, g);
        if (!v) continue;
        // Set before the group is read, so that a refusal inside it names the right group.
        r.group = kGroupNames[g];
        switch (g) {
            case GR_ATTR_BACKFILL:
                readFill(r, v, AW_fillIndex, 1);
                break;
            case GR_ATTR_LINEFILL:
                readFill(r, v, AW_lineFillIndex, 1);
                break;
            case GR_ATTR_SHADOW:
                readShadow(r, v);
                break;
            case GR_ATTR_LINE:
                readLine(r, v);
                break;
            case GR_ATTR_FIELD:
                readField(r, v);
                break;
            case GR_ATTR_CHAR:
                readChar(r, v);
                break;
            // Takes the one group left over, the paragraph; a group added to the enumeration
            // without its own case would end up here too.
            default:
                readPara(r, v);
                break;
        }
    }
}

// Without a buffer a refusal leaves no text: bad elements are skipped and good ones stored. The
// caller gets no sign of it, since refused is not passed on.
Reader quiet(GFX* gfx, Attr* attr, const char* group) {
    return Reader{gfx, attr, nullptr, 0, group, false};
}

}  // namespace

// ---------------------------------------------------------------------------------------------

char* getColorNameFromIndex(GFX* gfx, int index, int useScheme) {
    int map = 0;
    get_cmap_id(gfx, &map);
    ColorScheme* scheme = useScheme ? getColorScheme(gfx) : nullptr;
    int entry = index, ordinal = 0;
    // There are three outcomes: a custom scheme colour numbered by ordinal, a scheme colour named
    // by string id, or a negative id, for which the name comes from the colour map at entry.
    const int id = get_scheme_name(gfx, map, scheme, index, &entry, &ordinal);
    char buf[1100];
    if (id == SCHEME_NAME_CUSTOM) {
        // The ordinal counts from 0 and the name from 1, so with the prefix "Custom" ordinal 0
        // gives "Custom01".
        std::snprintf(buf, sizeof buf, "%s%02d", XLT2("Short Custom Color Prefix", "Custom"), ordinal + 1);
    } else if (id >= 0) {
        buf[0] = 0;
        StrGet(id, buf);
    } else {
        const CmapEntry* e = geCmapEntryAt(gfx, map, entry);
        if (!e || !e->name) return nullptr;
        std::snprintf(buf, sizeof buf, "%s", e->name);
    }
    size_t n = std::strlen(buf) + 1;
    // The result belongs to the caller, who releases it with gfree as Maker::color does. Null is
    // returned when the map has no name for the entry.
    char* out = static_cast<char*>(gloc(gfx, n));
    std::memcpy(out, buf, n);
    return out;
}

void createORNFillAttribute(GFX* gfx, const Attr* attr, DataPtr* out, int useScheme) {
    makeFill(gfx, attr, out, AW_fillIndex, useScheme);
}

void createORNLinefillAttribute(GFX* gfx, const Attr* attr, DataPtr* out) {
    makeFill(gfx, attr, out, AW_lineFillIndex, 1);
}

void createORNShadowAttribute(GFX* gfx, const Attr* attr, DataPtr* out) {
    Maker m{gfx, attr, KvMakeArray(4)};
    // The range is checked before the table is indexed; a type outside 0..4 leaves the element
    // unset.
    if (m.has(AW_shadowType) && m.w(AW_shadowType) >= 0 && m.w(AW_shadowType) <= 4)
        m.str(0, kShadowTypes[m.w(AW_shadowType)]);
    m.color(1, AW_shadowColor, 1);
    m.units(2, AW_shadowXOffset);
    m.units(3, AW_shadowYOffset);
    *out = m.arr;
}

void createORNLinestyleAttribute(GFX* gfx, const Attr* attr, DataPtr* out) {
    Maker m{gfx, attr, KvMakeArray(5)};
    m.integer(0, AW_lineStyle);
    if (m.has(AW_lineWeight)) {
        const int w = m.w(AW_lineWeight);
        // Weight 1 is written as -1 so that it reads back as exactly 1 and not as a rounded
        // conversion.
        double p = w == 1 ? -1.0 : grDotsToPoints(gfx, w);
        // Another weight that converts to a negative number becomes 0.1, because readLine would
        // take a negative for weight 1.
        if (w != 1 && p < 0.0) p = 0.1;
        m.real(1, p);
    }
    m.integer(2, AW_firstSymbol);
    m.integer(3, AW_joinSymbol);
    m.integer(4, AW_finalSymbol);
    *out = m.arr;
}

void createORNTextFieldAttribute(GFX* gfx, const Attr* attr, DataPtr* out) {
    Maker m{gfx, attr, KvMakeArray(11)};
    m.integer(0, AW_hAlign);
    m.integer(1, AW_vAlign);
    m.points(2, AW_fieldLineSpace);
    m.ratio(3, AW_fieldHScale);
    m.ratio(4, AW_fieldVScale);
    m.ratio(5, AW_fieldShear);
    m.ratio(6, AW_fieldAngle);
    m.points(7, AW_leftMargin);
    m.points(8, AW_rightMargin);
    m.points(9, AW_topMargin);
    m.points(10, AW_bottomMargin);
    *out = m.arr;
}

void createORNTextCharAttribute(GFX* gfx, const Attr* attr, DataPtr* out) {
    Maker m{gfx, attr, KvMakeArray(13)};
    m.font(0, AW_fontIndex);
    if (m.has(AW_fontSize)) m.real(1, m.w(AW_fontSize) / 10000.0);
    m.integer(2, AW_ruling);
    m.integer(3, AW_strikeThru);
    m.integer(4, AW_bold);
    m.integer(5, AW_italic);
    m.ratio(6, AW_charHScale);
    m.ratio(7, AW_charShear);
    m.ratio(8, AW_charAngle);
    m.units(9, AW_charHOffset);
    m.units(12, AW_charVOffset);
    *out = m.arr;
}

void createORNTextParaAttribute(GFX* gfx, const Attr* attr, DataPtr* out) {
    Maker m{gfx, attr, KvMakeArray(11)};
    m.points(0, AW_leftIndent1);
    m.points(1, AW_leftIndent2);
    m.points(2, AW_rightIndent, -1);
    if (m.has(AW_bullet)) {
        const int b = m.w(AW_bullet);
        // Values other than 1 and 2 are written as "none", which reads back as 0.
        m.str(3, b == 2 ? "color_bullet" : b == 1 ? "bullet" : "none");
    }
    if (m.has(AW_bulletScale)) m.real(4, m.w(AW_bulletScale) / 10.0);
    m.color(5, AW_bulletColor, 1);
    m.font(6, AW_bulletFace);
    m.integer(7, AW_bulletChar);
    m.points(8, AW_spaceAbove);
    m.points(9, AW_spaceBelow);
    m.points(10, AW_paraLineSpace);
    *out = m.arr;
}

void createORNAttribute(GFX* gfx, const Attr* attr, DataPtr* out) {
    DataPtr arr = KvMakeArray(GR_ATTR_COUNT);
    // Reused for each group: every create call replaces it with a new array, which is added before
    // the next call overwrites it.
    DataPtr g = nullptr;
    createORNFillAttribute(gfx, attr, &g, 1);
    arr = KvAddArrayToArray(arr, GR_ATTR_BACKFILL, g);
    createORNLinefillAttribute(gfx, attr, &g);
    arr = KvAddArrayToArray(arr, GR_ATTR_LINEFILL, g);
    createORNShadowAttribute(gfx, attr, &g);
    arr = KvAddArrayToArray(arr, GR_ATTR_SHADOW, g);
    createORNLinestyleAttribute(gfx, attr, &g);
    arr = KvAddArrayToArray(arr, GR_ATTR_LINE, g);
    createORNTextFieldAttribute(gfx, attr, &g);
    arr = KvAddArrayToArray(arr, GR_ATTR_FIELD, g);
    createORNTextCharAttribute(gfx, attr, &g);
    arr = KvAddArrayToArray(arr, GR_ATTR_CHAR, g);
    createORNTextParaAttribute(gfx, attr, &g);
    arr = KvAddArrayToArray(arr, GR_ATTR_PARAGRAPH, g);
    *out = arr;
}

int grExtractColorIndexFromCmap(GFX* gfx, DataPtr value, int useScheme, int* index) {
    if (!value || !KvIsString(value)) return 0;
    const char* name = KvStrPtrFromDataPtr(value);
    if (!name) return 0;
    int map = 0;
    get_cmap_id(gfx, &map);
    if (useScheme)
        if (ColorScheme* scheme = getColorScheme(gfx)) {
            int i = 0;
            if (getColorIndexFromName(gfx, scheme, name, &i)) {
                *index = i;
                return 1;
            }
        }
    int i = getColormapEntryByName(gfx, map, name);
    if (i < 0) return 0;
    *index = i;
    return 1;
}

void extractAttributeFromORNArray(GFX* gfx, Attr* attr, DataPtr array) {
    // The set is not cleared first, so words the array does not mention keep their values and
    // presence, and the array acts as a change to the set.
    Reader r = quiet(gfx, attr, "GR_ATTRIBUTE@");
    readAttribute(r, array);
}

void extractFillAttrFromORNArray(GFX* gfx, Attr* attr, DataPtr array, int useScheme) {
    // The group readers below take the inner array itself, not the outer one that holds all
    // groups, and use the same functions as the full read.
    Reader r = quiet(gfx, attr, "BACKFILL");
    readFill(r, array, AW_fillIndex, useScheme);
}

void extractLinefillAttrFromORNArray(GFX* gfx, Attr* attr, DataPtr array) {
    Reader r = quiet(gfx, attr, "LINEFILL");
    readFill(r, array, AW_lineFillIndex, 1);
}

void extractShadowAttrFromORNArray(GFX* gfx, Attr* attr, DataPtr array) {
    Reader r = quiet(gfx, attr, "SHADOW");
    readShadow(r, array);
}

void extractLinestyleAttrFromORNArray(GFX* gfx, Attr* attr, DataPtr array) {
    Reader r = quiet(gfx, attr, "LINE");
    readLine(r, array);
}

void extractTextFieldAttrFromORNArray(GFX* gfx, Attr* attr, DataPtr array) {
    Reader r = quiet(gfx, attr, "FIELD");
    readField(r, array);
}

void extractTextCharAttrFromORNArray(GFX* gfx, Attr* attr, DataPtr array) {
    Reader r = quiet(gfx, attr, "CHAR");
    readChar(r, array);
}

void extractTextParaAttrFromORNArray(GFX* gfx, Attr* attr, DataPtr array) {
    Reader r = quiet(gfx, attr, "PARAGRAPH");
    readPara(r, array);
}

int grCheckAttributeArray(GFX* gfx, DataPtr array, char* buf, size_t size) {
    // An accepted array thus leaves an empty text instead of whatever the buffer held.
    if (buf && size) buf[0] = 0;
    // The words read go into a throwaway set; what counts is whether anything was refused.
    Attr scratch;
    std::memset(&scratch, 0, sizeof scratch);
    // Font names are looked up without adding them: a check must not change the document.
    const int nfonts = gfx->nfonts;
    Reader r{gfx, &scratch, buf, size, "GR_ATTRIBUTE@", false};
    readAttribute(r, array);
    // Names added during the read stand at the end of the list, so freeing from the old count
    // onward and restoring that count undoes them.
    for (int i = nfonts; i < gfx->nfonts; ++i) gfree(gfx, gfx->fonts[i]);
    gfx->nfonts = nfonts;
    return r.refused ? 1 : 0;
}
