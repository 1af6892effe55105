/*
 * Checks the conversion between an attribute set and its macro arrays in both directions. Tests of
 * making fill a set with request, call a createORN function and compare the elements with expected
 * texts and numbers. Tests of reading build an array by hand, extract it into an empty set and
 * look at both the words and their mask bits, since a word of 0 can be a real value. One test runs
 * the two directions back to back, and another matches the refusals reported by
 * grCheckAttributeArray with what extraction leaves unset. Arrays made along the way are released
 * with KvFreeData on the outermost array.
 */
#include "core/attrarrays.h"

#include "core/attr_testing.h"
#include "core/dispose.h"
#include "core/printset.h"
#include "core/schemes.h"
#include "kv/texts.h"
#include "msgids.h"

using AttrArrays = AttrDoc;

namespace {
DataPtr groupOf(DataPtr attr, int g) {
    return KvArrayElement(attr, g);
}
// An absent element and one that is not a string both give "<missing>", so a table of cases can
// expect absence as just another text.
std::string str(DataPtr arr, int i) {
    DataPtr v = KvArrayElement(arr, i);
    return v && KvIsString(v) ? KvStrPtrFromDataPtr(v) : "<missing>";
}
bool missing(DataPtr arr, int i) {
    return KvArrayElement(arr, i) == nullptr;
}
double num(DataPtr arr, int i) {
    return KvFloatFromDataPtr(KvArrayElement(arr, i));
}
// A group array of the given length with element i set by the caller.
DataPtr arr(int n) {
    return KvMakeArray(n);
}
// GR_ATTRIBUTE@ holding one group array.
DataPtr attrWith(int g, DataPtr sub) {
    // The tests free the returned array alone, never sub separately.
    return KvAddArrayToArray(KvMakeArray(GR_ATTR_COUNT), g, sub);
}
}  // namespace

TEST_F(AttrArrays, AnEmptySetGivesSevenEmptyGroups) {
    Attr a = request({});
    DataPtr out = nullptr;
    createORNAttribute(gfx, &a, &out);
    ASSERT_EQ(KvArraySize(out), 7);
    // Sizes stand in the order of the group enumerators, from BACKFILL with 5 to PARAGRAPH with
    // 11. A macro addresses elements by position, so a group keeps its full length even when none
    // of its words is present.
    const long sizes[7] = {5, 5, 4, 5, 11, 13, 11};
    for (int g = 0; g < 7; ++g) {
        DataPtr sub = groupOf(out, g);
        ASSERT_TRUE(sub && KvIsArray(sub));
        EXPECT_EQ(KvArraySize(sub), sizes[g]);
        for (int i = 0; i < sizes[g]; ++i) EXPECT_TRUE(missing(sub, i)) << g << " " << i;
    }
    KvFreeData(out);
}

TEST_F(AttrArrays, FillTypeTexts) {
    struct Case {
        // Words to set before making the text; a word left out is absent from the set, which is
        // how a style without any index is tried.
        std::initializer_list<std::pair<int, int32_t>> words;
        const char* text;
    } cases[] = {
        {{{AW_fillStyle, 2}}, "linear gradient"},
        {{{AW_fillStyle, 4}}, "rectangular gradient"},
        {{{AW_fillStyle, 0}}, "<missing>"},
        {{{AW_fillStyle, 0}, {AW_fillIndex, 7}}, "built-in 7"},
        {{{AW_fillStyle, 9}, {AW_fillIndex, 1}}, "<missing>"},
        {{{AW_fillStyle, 5}, {AW_fillIndex, 1000}}, "percentage 100.0%"},
        {{{AW_fillStyle, 5}, {AW_fillIndex, 125}}, "percentage  12.5%"},
        {{{AW_fillStyle, 5}, {AW_fillIndex, 5}}, "percentage   0.5%"},
        {{{AW_fillStyle, 1}, {AW_fillIndex, 3}}, "<missing>"},  // no such user fill
    };
    // The index of style 5 counts tenths of a percent and is printed five characters wide with one
    // decimal: 125 gives " 12.5" and 5 gives "  0.5", hence the extra spaces after "percentage".
    // Style 0 needs its index to have a text, while the gradients 2 and 4 are named by the style
    // alone.
    for (const Case& c : cases) {
        Attr a = request(c.words);
        DataPtr out = nullptr;
        createORNFillAttribute(gfx, &a, &out, 1);
        EXPECT_EQ(str(out, 0), c.text);
        KvFreeData(out);
    }
}

TEST_F(AttrArrays, UnitsAndCodesOfTheGroups) {
    Attr a = request({{AW_lineWeight, 1},
                      {AW_rightIndent, -250},
                      {AW_bullet, 7},
                      {AW_shadowType, 7},
                      {AW_fontSize, 180000},
                      {AW_bulletScale, 1000},
                      {AW_charVOffset, 500},
                      {AW_fieldHScale, 15000},
                      {AW_fontIndex, 99},  // outside the font list
                      {AW_fillFg, 1},
                      {AW_fillBg, 5000}});  // outside the colour map
    DataPtr out = nullptr;
    createORNAttribute(gfx, &a, &out);
    // A weight of 1 is a special value shown as -1.0, not as one dot converted to points.
    EXPECT_DOUBLE_EQ(num(groupOf(out, GR_ATTR_LINE), 1), -1.0);
    // 250 dots make 18 points, so a dot is 0.072 points; the stored -250 comes out positive
    // because this element has the opposite sign to its word.
    EXPECT_DOUBLE_EQ(num(groupOf(out, GR_ATTR_PARAGRAPH), 2), 18.0);
    EXPECT_EQ(str(groupOf(out, GR_ATTR_PARAGRAPH), 3), "none");
    EXPECT_TRUE(missing(groupOf(out, GR_ATTR_SHADOW), 0));
    // Font size is held in ten-thousandths of a point: 180000 / 10000 = 18.0.
    EXPECT_DOUBLE_EQ(num(groupOf(out, GR_ATTR_CHAR), 1), 18.0);
    // Each of these words has its own scale: bulletScale 1000 is 100.0, charVOffset 500 is 0.5 and
    // fieldHScale 15000 is 1.5.
    EXPECT_DOUBLE_EQ(num(groupOf(out, GR_ATTR_PARAGRAPH), 4), 100.0);
    EXPECT_TRUE(missing(groupOf(out, GR_ATTR_CHAR), 10));
    EXPECT_TRUE(missing(groupOf(out, GR_ATTR_CHAR), 11));
    EXPECT_DOUBLE_EQ(num(groupOf(out, GR_ATTR_CHAR), 12), 0.5);
    EXPECT_DOUBLE_EQ(num(groupOf(out, GR_ATTR_FIELD), 3), 1.5);
    EXPECT_TRUE(missing(groupOf(out, GR_ATTR_CHAR), 0));
    EXPECT_EQ(str(groupOf(out, GR_ATTR_BACKFILL), 1), color(1));
    EXPECT_TRUE(missing(groupOf(out, GR_ATTR_BACKFILL), 2));
    KvFreeData(out);

    // The right indent is shown negated; the most negative word too.
    Attr ri = request({{AW_rightIndent, INT32_MIN}});
    createORNAttribute(gfx, &ri, &out);
    // The expected value is negated after conversion to points, because INT32_MIN has no positive
    // counterpart in 32 bits.
    EXPECT_DOUBLE_EQ(num(groupOf(out, GR_ATTR_PARAGRAPH), 2), -grDotsToPoints(gfx, INT32_MIN));
    KvFreeData(out);

    // Positive weights are dots and negative ones thousandths of a point: 250 gives 18.0 and -100
    // gives 0.1.
    for (auto [w, pts] : {std::pair{250, 18.0}, {0, 0.0}, {-100, 0.1}}) {
        Attr b = request({{AW_lineWeight, w}});
        DataPtr l = nullptr;
        createORNLinestyleAttribute(gfx, &b, &l);
        EXPECT_DOUBLE_EQ(num(l, 1), pts) << w;
        KvFreeData(l);
    }
}

// Slot and custom colours take their names from the page's own scheme.
TEST_F(AttrArrays, SchemeColoursAreNamedInPresentationsOnly) {
    ColorScheme& s = gfx->pages[0].scheme;
    // Every slot gets the same colour index, so the lookup of index 1 below has several matches
    // and shows which one wins.
    for (int& w : s.slots) w = 1;
    s.color05 = s.color10 = 1;
    int custom[1] = {7};
    s.customColors = custom;
    s.customCount = 1;
    gfx->pages[0].flags |= PAGE_OWN_SCHEME;
    auto name = [&](int index) {
        char* n = getColorNameFromIndex(gfx, index, 1);
        std::string r = n ? n : "<none>";
        gfree(gfx, n);
        return r;
    };
    EXPECT_EQ(name(7), color(7));  // a drawing has no scheme
    presentation();
    // Index 7 is the first custom colour; custom names count from 1 and are padded to two digits.
    EXPECT_EQ(name(7), std::string(XLT2("Short Custom Color Prefix", "Custom")) + "01");
    char slot0[1025];
    StrGet(SCHEME_NAME_FIRST, slot0);
    // Index 1 sits in all slots, and the name of the first is the one returned.
    EXPECT_EQ(name(1), slot0);
    // An index that the scheme does not use falls back to its colour map name.
    EXPECT_EQ(name(2), color(2));
    // With useScheme 0 the scheme is ignored even in a presentation, so index 7 is named by the
    // map again.
    char* plain = getColorNameFromIndex(gfx, 7, 0);
    EXPECT_EQ(std::string(plain), color(7));
    gfree(gfx, plain);
    EXPECT_EQ(getColorNameFromIndex(gfx, -1, 0), nullptr);
    // The scheme's own array names the same colours by their map entries, also here.
    DataPtr made = createCShemeForORN(gfx, &s);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(str(made, i), color(1)) << i;
    EXPECT_EQ(str(KvArrayElement(made, 9), 14), color(1));
    KvFreeData(made);
    // customColors points at a local array, so the page must let go of it before the test returns.
    s.customColors = nullptr;
    s.customCount = 0;
}

TEST_F(AttrArrays, ReadingFillTypes) {
    struct Case {
        const char* text;
        // Tells whether the text is accepted; style and index are then set together, and otherwise
        // neither is.
        bool set;
        int style, index;
    } cases[] = {
        {"built-in 26", false, 0, 0},
        {"built-in -1", false, 0, 0},
        {"built-in x", true, 0, 0},
        {"built-in  12", true, 0, 12},
        {"radial gradient", true, 3, 0},
        {"Radial gradient", false, 0, 0},
        {"percentage 100.0%", true, 5, 1000},
        {"percentage   0.5%", true, 5, 5},
        {"percentage 50%", true, 5, 500},
        {"percentage 100.1%", false, 0, 0},
        {"percentage 99999999999999999999", false, 0, 0},
        {"nothing of that name", false, 0, 0},
    };
    // A built-in number is limited to 0..25, yet text without digits reads as 0 and extra spaces
    // before the number are skipped. Percentages become tenths, so 50% is stored as 500, and
    // anything above 100.0 is refused, including a number too long for an integer. Gradient names
    // must match in case.
    for (const Case& c : cases) {
        Attr a = request({});
        DataPtr f = KvAddStrToArray(arr(5), 0, c.text);
        extractFillAttrFromORNArray(gfx, &a, f, 1);
        EXPECT_EQ(attrHas(&a, AW_fillStyle), c.set) << c.text;
        EXPECT_EQ(attrHas(&a, AW_fillIndex), c.set) << c.text;
        if (c.set) {
            EXPECT_EQ(a.fillStyle, c.style) << c.text;
            EXPECT_EQ(a.fillIndex, c.index) << c.text;
        }
        KvFreeData(f);
    }
}

TEST_F(AttrArrays, ReadingTheOtherGroups) {
    // Line weights, line spaces, bold, bullets, shadow types and the right indent.
    DataPtr line = KvAddFloatToArray(arr(5), 1, -1.0);
    // A line space of 0 is refused for a field but accepted for a paragraph, so the same value
    // goes into both groups.
    DataPtr field = KvAddFloatToArray(arr(11), 2, 0.0);
    // Any nonzero number for bold should end up as 1, which 5 shows.
    DataPtr chr = KvAddIntToArray(arr(13), 4, 5);
    // The add call returns the array to go on with, so its result is assigned back before the next
    // element is added.
    chr = KvAddFloatToArray(chr, 1, 12.5);
    DataPtr para = KvAddIntToArray(arr(11), 3, 3);
    para = KvAddFloatToArray(para, 2, 18.0);
    para = KvAddFloatToArray(para, 10, 0.0);
    DataPtr shadow = KvAddStrToArray(arr(4), 0, "Local Emboss");
    DataPtr all = KvMakeArray(7);
    all = KvAddArrayToArray(all, GR_ATTR_LINE, line);
    all = KvAddArrayToArray(all, GR_ATTR_FIELD, field);
    all = KvAddArrayToArray(all, GR_ATTR_CHAR, chr);
    all = KvAddArrayToArray(all, GR_ATTR_PARAGRAPH, para);
    all = KvAddArrayToArray(all, GR_ATTR_SHADOW, shadow);
    Attr a = request({});
    extractAttributeFromORNArray(gfx, &a, all);
    EXPECT_EQ(a.lineWeight, 1);
    EXPECT_FALSE(attrHas(&a, AW_fieldLineSpace));
    EXPECT_TRUE(attrHas(&a, AW_paraLineSpace));
    EXPECT_EQ(a.paraLineSpace, 0);
    EXPECT_EQ(a.bold, 1);
    EXPECT_EQ(a.fontSize, 125000);
    // The bit is checked as well as the value, because bullet 0 could not otherwise be told from a
    // bullet that was never read.
    EXPECT_TRUE(attrHas(&a, AW_bullet));
    EXPECT_EQ(a.bullet, 0);
    // 18 points are 250 dots, and the sign turns on the way into the set.
    EXPECT_EQ(a.rightIndent, -250);
    EXPECT_TRUE(attrHas(&a, AW_shadowType));
    EXPECT_EQ(a.shadowType, 0);
    KvFreeData(all);

    Attr b = request({});
    DataPtr s2 = attrWith(GR_ATTR_SHADOW, KvAddIntToArray(arr(4), 0, 7));
    extractAttributeFromORNArray(gfx, &b, s2);
    EXPECT_FALSE(attrHas(&b, AW_shadowType));
    KvFreeData(s2);

    Attr c = request({});
    // The text "Bullet" leads to the same word, 0, as the number 3 above.
    DataPtr p2 = attrWith(GR_ATTR_PARAGRAPH, KvAddStrToArray(arr(11), 3, "Bullet"));
    extractAttributeFromORNArray(gfx, &c, p2);
    EXPECT_TRUE(attrHas(&c, AW_bullet));
    EXPECT_EQ(c.bullet, 0);
    KvFreeData(p2);

    // A right indent at the end of the range is negated without overflow.
    Attr d = request({});
    DataPtr p3 = attrWith(GR_ATTR_PARAGRAPH, KvAddFloatToArray(arr(11), 2, -1e30));
    extractAttributeFromORNArray(gfx, &d, p3);
    // The huge negative indent is held at the end of the range instead of being refused; limiting
    // it to INT32_MIN first and negating afterwards would overflow.
    EXPECT_EQ(d.rightIndent, INT32_MAX);
    KvFreeData(p3);
}

TEST_F(AttrArrays, UserFillNamesComeBeforeGradientNames) {
    // Widens an ASCII name into task memory. The loop runs to n inclusive to copy the terminator,
    // while the stored length leaves it out.
    auto wide = [&](const char* s, int* len) {
        int n = static_cast<int>(std::strlen(s));
        auto* w = static_cast<UDChar*>(gloc(gfx, sizeof(UDChar) * (n + 1)));
        for (int i = 0; i <= n; ++i) w[i] = static_cast<unsigned char>(s[i]);
        *len = n;
        return w;
    };
    gfx->fills = static_cast<UDFill*>(gloc(gfx, sizeof(UDFill)));
    // Clears the fields that the test does not set, since only the name and its length are filled
    // in.
    std::memset(gfx->fills, 0, sizeof(UDFill));
    gfx->fills[0].name = wide("Bricks", &gfx->fills[0].nameLength);
    gfx->nfills = 1;
    gfx->grads = static_cast<UDGrad*>(gloc(gfx, sizeof(UDGrad) * 2));
    std::memset(gfx->grads, 0, sizeof(UDGrad) * 2);
    gfx->grads[0].name = wide("Sunset", &gfx->grads[0].nameLength);
    gfx->grads[1].name = wide("Bricks", &gfx->grads[1].nameLength);
    gfx->ngrads = 2;
    // "Bricks" names both user fill 0 and gradient 1. It must read as style 1, index 0, not as
    // style 6, index 1; "Sunset" exists only as a gradient and so reaches style 6.
    for (auto [name, style, index] : {std::tuple{"Bricks", 1, 0}, {"Sunset", 6, 0}}) {
        Attr a = request({});
        DataPtr f = KvAddStrToArray(arr(5), 0, name);
        extractFillAttrFromORNArray(gfx, &a, f, 0);
        EXPECT_EQ(a.fillStyle, style);
        EXPECT_EQ(a.fillIndex, index);
        KvFreeData(f);
        // And the name is what the making side writes.
        DataPtr out = nullptr;
        createORNFillAttribute(gfx, &a, &out, 0);
        EXPECT_EQ(str(out, 0), name);
        KvFreeData(out);
    }
}

TEST_F(AttrArrays, BadElementsAreRefusedAndChangeNothing) {
    struct Case {
        int group;
        // The arrays are built with the table, and each is put into an outer array in the loop and
        // freed with it, so every case has to be run through.
        DataPtr sub;
        const char* text;
    } cases[] = {
        {GR_ATTR_CHAR, KvAddStrToArray(arr(13), 1, "big"), "CHAR SIZE: not a number"},
        {GR_ATTR_CHAR, KvAddIntToArray(arr(13), 0, 4), "CHAR FACE: not a string"},
        {GR_ATTR_CHAR, KvAddFloatToArray(arr(13), 1, 1e30), "CHAR SIZE: number out of range"},
        {GR_ATTR_LINE, KvAddStrToArray(arr(5), 0, "dashed"), "LINE STYLE: not a number"},
        {GR_ATTR_LINE, KvAddIntToArray(arr(5), 4, 4000000000L), "LINE FINAL_SYMBOL: integer out of range"},
        {GR_ATTR_BACKFILL, KvAddStrToArray(arr(5), 1, "Mauve"), "BACKFILL FG_COLOR: no colour of that name"},
        {GR_ATTR_BACKFILL, KvAddArrayToArray(arr(5), 2, arr(1)), "BACKFILL BG_COLOR: not a colour name"},
        {GR_ATTR_BACKFILL, KvAddStrToArray(arr(5), 0, "built-in 26"),
         "BACKFILL TYPE: built-in patterns are 0..25"},
        {GR_ATTR_SHADOW, KvMakeStrData(-1, "flat"), "SHADOW : not an array"},
        {GR_ATTR_FIELD, KvAddFloatToArray(arr(11), 2, -3.0),
         "FIELD LINE_SPACE: a field's line space is above 0"},
    };
    // Reading a face name may add a font to the document, so the count is taken first and compared
    // after the refused elements and again after the check of a good one.
    const int fonts = gfx->nfonts;
    for (const Case& c : cases) {
        DataPtr all = attrWith(c.group, c.sub);
        char buf[200];
        EXPECT_EQ(grCheckAttributeArray(gfx, all, buf, sizeof buf), 1) << c.text;
        // The text is the group, a space, the element, a colon and the reason. When the group
        // itself is refused the element name is empty, which leaves the space before the colon in
        // "SHADOW : not an array".
        EXPECT_STREQ(buf, c.text);
        Attr a = request({});
        extractAttributeFromORNArray(gfx, &a, all);
        // Both masks must be zero: the refused element sets no bit, and the groups left out of the
        // array set none either.
        EXPECT_EQ(a.mask0, 0u) << c.text;
        EXPECT_EQ(a.mask1, 0u) << c.text;
        KvFreeData(all);
    }
    EXPECT_EQ(gfx->nfonts, fonts);

    // A good array passes the check, and the check adds no font to the document.
    DataPtr good = attrWith(GR_ATTR_CHAR, KvAddStrToArray(arr(13), 0, "Garamond"));
    char buf[200];
    EXPECT_EQ(grCheckAttributeArray(gfx, good, buf, sizeof buf), 0);
    // The buffer starts uninitialised, so an empty string here means that the check writes one
    // when nothing is refused.
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(gfx->nfonts, fonts);
    KvFreeData(good);

    // Not an array at all.
    DataPtr flat = KvMakeIntData(3);
    EXPECT_EQ(grCheckAttributeArray(gfx, flat, buf, sizeof buf), 1);
    Attr a = request({});
    extractAttributeFromORNArray(gfx, &a, flat);
    extractAttributeFromORNArray(gfx, &a, nullptr);
    EXPECT_EQ(a.mask0 | a.mask1, 0u);
    KvFreeData(flat);
}

TEST_F(AttrArrays, ReadingWhatWasMadeGivesTheSetBack) {
    Attr a = gfx->sysAttr;
    a.mask1 &= A1_ATTRS;           // the links and the bits without meaning have no element
    a.mask0 &= ~A0_DRAW_FUNCTION;  // not carried by the arrays
    a.fillStyle = 5;
    a.fillIndex = 125;
    // A gradient's text carries no index and reads back as index 0, so any other lineFillIndex
    // would not survive the trip.
    a.lineFillStyle = 3;
    a.lineFillIndex = 0;
    a.fillFg = 7;
    a.lineWeight = 250;
    a.shadowType = 3;
    a.shadowXOffset = 20;
    a.bold = 1;
    a.bullet = 2;
    a.rightIndent = -250;
    a.fieldHScale = 12500;
    a.charVOffset = -40;
    DataPtr out = nullptr;
    createORNAttribute(gfx, &a, &out);
    Attr b = request({});
    extractAttributeFromORNArray(gfx, &b, out);
    // Equal masks show that no present word was lost and no absent one was added; the values are
    // compared separately below.
    EXPECT_EQ(b.mask0, a.mask0);
    EXPECT_EQ(b.mask1, a.mask1);
    for (int k = 0; k < AW_styleIndex; ++k) {
        if (attrHas(&a, k)) {
            EXPECT_NEAR(*attrWord(&b, k), *attrWord(&a, k), 1) << "word " << k;  // conversions round
        }
    }
    KvFreeData(out);
}

// Style and symbol numbers go into the set as the macro gives them; a line carrying numbers no
// table row names still measures, with arrowheads and markers of the sizes its weight gives.
TEST_F(AttrArrays, LineStyleAndSymbolNumbersAreTakenAsGiven) {
    struct Case {
        // The position within the LINE group and the set's word that it should land in.
        int element, word;
        int32_t value;
    } cases[] = {{0, AW_lineStyle, 99},     {0, AW_lineStyle, -4},     {2, AW_firstSymbol, 13},
                 {2, AW_firstSymbol, -2},   {3, AW_joinSymbol, -1},    {3, AW_joinSymbol, 40},
                 {4, AW_finalSymbol, 1000}, {4, AW_finalSymbol, -1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        DataPtr all = attrWith(GR_ATTR_LINE, KvAddIntToArray(arr(5), c.element, c.value));
        char buf[200];
        EXPECT_EQ(grCheckAttributeArray(gfx, all, buf, sizeof buf), 0) << buf;
        Attr a = request({});
        extractAttributeFromORNArray(gfx, &a, all);
        EXPECT_TRUE(attrHas(&a, c.word));
        EXPECT_EQ(*attrWord(&a, c.word), c.value);
        KvFreeData(all);
        // The number is also written straight into a real line's attributes, so measuring is tried
        // with it as well as reading.
        thing* line = withPath(LINE, {{0, 0}, {1000, 0}});
        *attrWord(&line->attr, c.word) = c.value;
        EXPECT_EQ(calcExtents(gfx, line), 1);
        // The box has to cover the path from 0 to 1000 but may be larger, since line weight and
        // symbols can reach past the end points.
        EXPECT_LE(line->extent.x0, 0);
        EXPECT_GE(line->extent.x1, 1000);
        disposeThing(gfx, line, 0);
    }
}
