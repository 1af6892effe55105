#include "core/typeattr.h"

#include "core/attr_testing.h"
#include "kvs_textengine.h"

using TypeAttr = AttrDoc;

TEST_F(TypeAttr, DeclinesWithoutAnInsertionPoint) {
    thing* tb = textBox(1);
    Attr req = request({{AW_bold, 1}, {AW_fillFg, 3}});
    const Attr before = req;
    EXPECT_EQ(createTypeAttr(gfx, tb, &req), 0);  // no text edited
    gfx->activeText = tb;
    gfx->textSel[0] = 1;
    gfx->textSel[1] = 4;
    EXPECT_EQ(createTypeAttr(gfx, tb, &req), 0);  // a range of characters
    EXPECT_EQ(std::memcmp(&req, &before, sizeof req), 0);
    EXPECT_EQ(gfx->textAttr, nullptr);
}

TEST_F(TypeAttr, TakesTheCharacterAtTheInsertionPointAndTheRequest) {
    thing* tb = textBox(1);
    tb->attr.lineWeight = 50;
    gfx->activeText = tb;
    gfx->textSel[0] = gfx->textSel[1] = 5;
    kvs::CharAttrs ca;
    ca.font = "Palatino";
    ca.size = 240000;
    ca.italic = 1;
    ca.ruling = 6;  // only the low two bits count
    ca.flags = 4;   // struck through
    ca.hasPara = true;
    const int para[6] = {300, 100, -20, 400, 250, 30};
    std::memcpy(ca.para, para, sizeof para);
    ca.hasBullet = true;
    ca.bullet[7] = 1;
    ca.bullet[11] = 111;
    kvs::setCharAttrs(ca);

    Attr req = request({{AW_bold, 1},
                        {AW_fillFg, 7},
                        {AW_drawFunction, 3},
                        {AW_shadowType, 2},
                        {AW_spaceBelow, 9},
                        {AW_lineWeight, 80},
                        {AW_fieldAngle, 900}});
    ASSERT_EQ(createTypeAttr(gfx, tb, &req), 1);
    EXPECT_EQ(kvs::lastAttAtPos(), 5);
    const Attr* ta = gfx->textAttr;
    ASSERT_NE(ta, nullptr);
    EXPECT_STREQ(gfx->fonts[ta->fontIndex], "Palatino");
    EXPECT_EQ(ta->fontSize, 240000);
    EXPECT_EQ(ta->italic, 1);
    EXPECT_EQ(ta->ruling, 2);
    EXPECT_EQ(ta->strikeThru, 1);
    EXPECT_EQ(ta->leftIndent1, 200);
    EXPECT_EQ(ta->leftIndent2, 100);
    EXPECT_EQ(ta->rightIndent, -20);
    EXPECT_EQ(ta->spaceAbove, 150);
    EXPECT_EQ(ta->paraLineSpace, 250);
    EXPECT_EQ(ta->bullet, 1);
    EXPECT_EQ(ta->bulletChar, 111);
    EXPECT_EQ(ta->lineWeight, 0);  // whatever the character's line, and not from the request
    EXPECT_EQ(ta->bold, 1);
    EXPECT_EQ(ta->fillFg, 7);
    EXPECT_EQ(ta->spaceBelow, 9);
    EXPECT_EQ(ta->mask0, tb->attr.mask0);  // the edited thing's presence words

    // Character, fill, drawing-function and shadow bits leave the request; paragraph, line
    // style and field bits stay.
    EXPECT_FALSE(attrHas(&req, AW_bold));
    EXPECT_FALSE(attrHas(&req, AW_fillFg));
    EXPECT_FALSE(attrHas(&req, AW_drawFunction));
    EXPECT_FALSE(attrHas(&req, AW_shadowType));
    EXPECT_TRUE(attrHas(&req, AW_spaceBelow));
    EXPECT_TRUE(attrHas(&req, AW_lineWeight));
    EXPECT_TRUE(attrHas(&req, AW_fieldAngle));

    // A second request at the same point merges without asking the engine again.
    const int calls = kvs::attAtPosCalls();
    Attr req2 = request({{AW_italic, 0}});
    ASSERT_EQ(createTypeAttr(gfx, tb, &req2), 1);
    EXPECT_EQ(kvs::attAtPosCalls(), calls);
    EXPECT_EQ(gfx->textAttr->italic, 0);
    EXPECT_EQ(gfx->textAttr->bold, 1);
}
