#include "core/curattr.h"

#include <random>

#include "core/attr_testing.h"
#include "core/typeattr.h"
#include "kvs_textengine.h"

using CurAttr = AttrDoc;

namespace {
// Every word except vAlign and the links present.
bool allButVAlignAndLinks(const Attr& a) {
    return a.mask0 == 0xFFFFFFFFu && (a.mask1 & ((1u << 22) - 1)) == (A1_ATTRS & ~A1_V_ALIGN);
}
}  // namespace

TEST_F(CurAttr, MarkedThingsAgreeOnlyWhereTheirWordsAreEqual) {
    thing* a = onPage(box(RECT, 0, 0, 100, 100), true);
    thing* b = onPage(box(RECT, 200, 0, 300, 100), true);
    a->attr.fillFg = b->attr.fillFg = 5;
    a->attr.lineWeight = 1;
    b->attr.lineWeight = 30;
    Attr out;
    GetAttrsForOrn(gfx, &out);
    EXPECT_TRUE(attrHas(&out, AW_fillFg));
    EXPECT_EQ(out.fillFg, 5);
    EXPECT_FALSE(attrHas(&out, AW_lineWeight));

    // One marked thing: every word of its set but vAlign and the links.
    b->flags &= ~MARKED;
    gfx->markCount = 1;
    GetAttrsForOrn(gfx, &out);
    EXPECT_TRUE(allButVAlignAndLinks(out));
    EXPECT_EQ(out.lineWeight, 1);
}

// The selection's set read thing by thing, every marked one composed in.
static void composedOneByOne(GFX* gfx, Attr* out) {
    auto* g = static_cast<GroupData*>(gfx->rootGroup->data);
    bool found = false;
    for (int i = 0; i < g->nitems; ++i) {
        thing* t = g->items[i];
        if (!(t->flags & MARKED)) continue;
        Attr second;
        geFillAllRequest(&second);
        getCurrentAttribute(gfx, t, &second);
        if (!found) {
            std::memset(out, 0, sizeof *out);
            copyAttribute(gfx, &second, out);
            found = true;
        } else {
            Attr first = *out;
            composeAttribute(gfx, &first, &second, out);
        }
    }
}

// Random pages of things drawn from a few attribute sets (runs of equal sets, groups and text
// boxes among them) give the set that composing every marked thing gives, bit for bit.
TEST_F(CurAttr, TheSelectionsSetIsThatOfComposingEveryMarkedThing) {
    std::mt19937 rng(82);
    for (int round = 0; round < 40; ++round) {
        auto* root = static_cast<GroupData*>(gfx->rootGroup->data);
        root->nitems = 0;
        gfx->markCount = 0;
        const int n = 2 + static_cast<int>(rng() % 60),
                  sets = round % 2 ? 1 + static_cast<int>(rng() % 4) : 1;
        for (int i = 0; i < n; ++i) {
            const int kind = static_cast<int>(rng() % 10);
            thing* t = kind == 0   ? group({box(RECT, 0, 0, 10, 10), box(ELL, 0, 0, 20, 20)})
                       : kind == 1 ? textBox(1 + static_cast<int>(rng() % 2))
                                   : box(kind % 2 ? RECT : ELL, 0, 0, 100, 100);
            // What a group or text box holds varies under equal records of their own.
            if (t->type == GROUP)
                for (int c = 0; c < 2; ++c) tData<GroupData>(t)->items[c]->attr.lineWeight = 5 * (rng() % 2);
            if (t->type == TEXTBOX) {
                auto* d = tData<TextBoxData>(t);
                for (int c = 0; c < d->nitems; ++c) d->items[c]->attr.fontSize = 1000 * (1 + rng() % 2);
            }
            const int set = static_cast<int>(rng() % sets);
            t->attr.lineWeight = 10 * set;
            t->attr.fillFg = set == 2 ? 7 : 3;
            if (set == 3) t->attr.fontSize = 99;
            onPage(t, rng() % 4 != 0);
        }
        if (gfx->markCount == 0) continue;
        Attr fast, slow;
        std::memset(&fast, 0x5A, sizeof fast);
        GetAttrsForOrn(gfx, &fast);
        composedOneByOne(gfx, &slow);
        EXPECT_EQ(std::memcmp(&fast, &slow, sizeof fast), 0) << "round " << round;
    }
}

TEST_F(CurAttr, NothingMarkedGivesTheDefaultsWithEveryBit) {
    gfx->newAttr.fontSize = 123456;
    gfx->newAttr.mask0 = 0;  // the defaults' own bits are not consulted
    Attr out;
    GetAttrsForOrn(gfx, &out);
    EXPECT_EQ(out.mask0, 0xFFFFFFFFu);
    EXPECT_EQ(out.mask1, 0xFFFFFFFFu);
    EXPECT_EQ(out.fontSize, 123456);
    EXPECT_EQ(out.vAlign, -1);
    EXPECT_EQ(out.styleIndex, -1);
    EXPECT_EQ(out.tagIndex, -1);
    EXPECT_EQ(out.bottomMargin, gfx->newAttr.bottomMargin);
}

TEST_F(CurAttr, GroupsComposeTheirChildrenOrLetTheLastMarkedChildWin) {
    thing* a = box(RECT, 0, 0, 10, 10);
    thing* b = box(RECT, 0, 0, 10, 10);
    a->attr.fillFg = b->attr.fillFg = 4;
    a->attr.fillBg = 1;
    b->attr.fillBg = 2;
    onPage(group({a, b}), true);
    Attr out;
    GetAttrsForOrn(gfx, &out);
    EXPECT_EQ(out.fillFg, 4);
    EXPECT_FALSE(attrHas(&out, AW_fillBg));

    a->flags |= MARKED;
    b->flags |= MARKED;
    GetAttrsForOrn(gfx, &out);
    EXPECT_TRUE(attrHas(&out, AW_fillBg));
    EXPECT_EQ(out.fillBg, 2);
}

TEST_F(CurAttr, EmptyTitlePlaceholderReadsTheComposedMasterSets) {
    Template* tm = presentation();
    std::memset(&tm->titleBoxAttr, 0, sizeof(Attr));
    tm->titleTextAttr = tm->titleBoxAttr;
    for (Attr* s : {&tm->titleBoxAttr, &tm->titleTextAttr}) {
        s->mask0 = A0_FILL_FG | A0_BOLD;
        s->fillFg = 6;
    }
    tm->titleBoxAttr.bold = 0;
    tm->titleTextAttr.bold = 1;
    onPage(placeholder(1, nullptr), true);
    Attr out;
    GetAttrsForOrn(gfx, &out);
    EXPECT_EQ(out.mask0, A0_FILL_FG);
    EXPECT_EQ(out.mask1, 0u);
    EXPECT_EQ(out.fillFg, 6);
}

TEST_F(CurAttr, TextBoxesCompareWithTheirTexts) {
    thing* tb = onPage(textBox(2), true);
    tb->attr.fontSize = 180000;
    text(tb, 0)->attr.fontSize = text(tb, 1)->attr.fontSize = 240000;
    text(tb, 0)->attr.fontIndex = 3;
    text(tb, 1)->attr.fontIndex = 3;
    Attr out;
    GetAttrsForOrn(gfx, &out);
    EXPECT_FALSE(attrHas(&out, AW_fontSize));
    EXPECT_TRUE(attrHas(&out, AW_fontIndex));
    EXPECT_EQ(out.fontIndex, 3);

    // The box's own field line space differing from its paragraph line space is not common.
    tb->attr.fieldLineSpace = 200;
    tb->attr.paraLineSpace = 250;
    for (int i = 0; i < 2; ++i) text(tb, i)->attr.paraLineSpace = 250;
    GetAttrsForOrn(gfx, &out);
    EXPECT_FALSE(attrHas(&out, AW_fieldLineSpace));
    EXPECT_TRUE(attrHas(&out, AW_paraLineSpace));
}

TEST_F(CurAttr, EditedTextReadsTheEngineOrTheTypingAttribute) {
    thing* tb = onPage(textBox(1));
    gfx->activeText = tb;
    gfx->textSel[0] = gfx->textSel[1] = 2;
    // The edited text in the engine: runs of 20-point bold, a turned field, right aligned.
    auto* te = reinterpret_cast<TextEdit*>(&gfx->textEdit);
    TextAttrs run{};
    run.font = "Times";
    run.size = 200000;
    run.bold = 1;
    setDefaultTextAttrs(te, &run, KVT_FONT | KVT_SIZE | KVT_BOLD);
    const unsigned short chars[] = {'a', 'b', 'c', 'd'};
    insChars(te, chars, 0, 4);
    TextAttrs ft{};
    ft.angle = 450;
    ft.hScale = 20000;
    ft.vScale = 10000;
    kvtSetFieldTransform(te, &ft, 0x40700);
    kvtSetAlignment(te, 2);
    te->lineHeight = 0;
    te->marginTop = 77;
    tb->attr.lineStyle = 3;
    Attr out;
    GetAttrsForOrn(gfx, &out);
    EXPECT_EQ(out.fontSize, 200000);
    EXPECT_EQ(out.bold, 1);
    EXPECT_EQ(out.fieldAngle, 450);
    EXPECT_EQ(out.fieldHScale, 20000);
    EXPECT_EQ(out.hAlign, 2);
    EXPECT_EQ(out.topMargin, 77);
    EXPECT_FALSE(attrHas(&out, AW_fieldLineSpace));  // runs of different heights
    EXPECT_EQ(out.lineStyle, 3);

    // The typing attribute wins over the engine, even with other things marked.
    Attr req = request({{AW_italic, 1}});
    ASSERT_EQ(createTypeAttr(gfx, tb, &req), 1);
    onPage(box(RECT, 0, 0, 10, 10), true)->attr.italic = 0;
    GetAttrsForOrn(gfx, &out);
    EXPECT_EQ(out.italic, 1);

    // In the outliner the field words are left as requested.
    gfx->markCount = 0;
    gfx->docKind = DOC_PRESENTATION;
    gfx->viewMode = VIEW_OUTLINER;
    Attr set;
    geFillAllRequest(&set);
    set.fieldAngle = 12;
    getCurrentAttribute(gfx, tb, &set);
    EXPECT_EQ(set.fieldAngle, 12);
    EXPECT_TRUE(attrHas(&set, AW_fieldAngle));
}
