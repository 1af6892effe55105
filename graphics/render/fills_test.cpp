/*
 * Checks the document's lists of bitmap fills and gradients: default names, copying between
 * documents, deleting, renaming, modifying and row sizes. The lists are separate, but a new
 * gradient's name must be free in both. Deleting an entry moves the later ones down, so the
 * deletion tests hang things on pages, groups and parts and check that stored indices follow. The
 * helpers work on the gfx member, so a test fills a second document by swapping it in for a while.
 */
#include "core/fills.h"

#include "core/color_testing.h"

class Fills : public ColourDoc {
protected:
    // The name is freed and the pixels go out of scope after the add, so addUdToFillList has to
    // make its own copies. The count goes up only once the new slot is filled, and the new fill's
    // index is returned.
    int addFill(const char* name, int height = 2, int width = 16, uint8_t fill = 0) {
        UDFill src{};
        src.height = height;
        src.width = width;
        src.name = wide(name, &src.nameLength);
        std::vector<uint8_t> bits(geFillRowBytes(&src) * height, fill);
        src.bitmap = bits.data();
        int n = gfx->nfills;
        gfx->fills = static_cast<UDFill*>(regloc(gfx, gfx->fills, sizeof(UDFill) * (n + 1)));
        addUdToFillList(gfx, &gfx->fills[n], &src, nullptr, 0);
        gfx->nfills = n + 1;
        gfree(gfx, src.name);
        return n;
    }
    std::string fillName(int i) { return narrowName(gfx->fills[i].name, gfx->fills[i].nameLength); }
    std::string gradName(int i) { return narrowName(gfx->grads[i].name, gfx->grads[i].nameLength); }
    // The mask says which of the four words count as set; with 0 they are present in memory but a
    // deletion must leave them alone.
    static thing filled(int style, int index, int lineStyle, int lineIndex, uint32_t mask) {
        thing t{};
        t.type = 3;
        t.attr.mask0 = mask;
        t.attr.fillStyle = style;
        t.attr.fillIndex = index;
        t.attr.lineFillStyle = lineStyle;
        t.attr.lineFillIndex = lineIndex;
        return t;
    }
};

TEST_F(Fills, UnnamedGradients) {
    GradDesc d{1, 2, 3, 4};
    EXPECT_EQ(setGradientInfo(gfx, "", &d), 1);
    EXPECT_EQ(gradName(0), "grad000");
    EXPECT_EQ(setGradientInfo(gfx, "", &d), 1);
    EXPECT_EQ(gradName(1), "grad001");
    EXPECT_EQ(gfx->grads[1].kind, 1);
    EXPECT_EQ(gfx->grads[1].param3, 4);
    // 1 means a gradient was added and 0 that the name was already a gradient's, so the count
    // stays at 2.
    EXPECT_EQ(setGradientInfo(gfx, "grad001", &d), 0);  // a gradient's name
    EXPECT_EQ(gfx->ngrads, 2);

    GFX* other = newDoc();
    std::swap(gfx, other);
    addFill("grad001");
    EXPECT_EQ(setGradientInfo(gfx, nullptr, &d), 1);
    // With one gradient the first candidate is grad001. A fill holds it, so each digit goes up by
    // one and gives grad112.
    EXPECT_EQ(setGradientInfo(gfx, "", &d), 1);
    EXPECT_EQ(gradName(0), "grad000");
    EXPECT_EQ(gradName(1), "grad112");  // grad001 is a fill's name
    std::swap(gfx, other);
}

TEST_F(Fills, DefaultNameBumpsEveryDigit) {
    GradDesc d{0, 0, 0, 0};
    for (int i = 0; i < 5; ++i) setGradientInfo(gfx, "", &d);
    // Five gradients hold grad000 to grad004. This rename takes grad005, the very name the count
    // would propose next.
    rename_gradient(gfx, 1, wide("grad005"), 7);
    // With 5 gradients the candidates are grad005, grad116, ...
    EXPECT_EQ(setGradientInfo(gfx, "", &d), 1);
    EXPECT_EQ(gradName(5), "grad116");
}

TEST_F(Fills, CopiesFromAnotherDocument) {
    addFill("Stripes", 2, 16, 0x55);
    UDFill other{};
    other.height = 2;
    other.width = 16;
    other.name = wide("Stripes", &other.nameLength);
    std::vector<uint8_t> bits(4, 0x55);
    other.bitmap = bits.data();
    EXPECT_EQ(getUDFill(gfx, &other, nullptr), 0);  // same name, size and pixels: not copied
    EXPECT_EQ(gfx->nfills, 1);
    // One differing byte makes it another fill. Its name is taken, so the number of fills, 1, is
    // appended as 001.
    bits[3] = 0xaa;
    EXPECT_EQ(getUDFill(gfx, &other, nullptr), 1);
    EXPECT_EQ(fillName(1), "Stripes001");
    EXPECT_EQ(gfx->fills[1].bitmap[3], 0xaa);
    bits[3] = 0xbb;
    addFill("Stripes003");
    // With three fills the candidate is Stripes003, which the line above has just taken, so a plus
    // sign is added.
    EXPECT_EQ(getUDFill(gfx, &other, nullptr), 3);
    EXPECT_EQ(fillName(3), "Stripes003+");
}

TEST_F(Fills, CopiedColourFillBringsItsMap) {
    UDFill other{};
    other.height = 1;
    other.width = 3;
    other.cmapIndex = 1;
    other.name = wide("dots", &other.nameLength);
    // Colour pixels take a byte each and rows are padded to an even length, so three pixels need
    // four bytes.
    uint8_t px[4] = {1, 2, 3, 0};
    other.bitmap = px;
    Cmap map{0, nullptr};
    copyCmap(gfx, &gfx->cmaps[0], &map);
    // Here 0 is the index of the newly added fill, not a sign that nothing was copied.
    EXPECT_EQ(getUDFill(gfx, &other, &map), 0);
    EXPECT_EQ(gfx->fills[0].cmapIndex, 1);
    EXPECT_EQ(gfx->ncmaps, 2);
    EXPECT_EQ(gfx->cmaps[1].count, 48);
    EXPECT_EQ(gfx->fills[0].bitmap[2], 3);
    // The same size as a one-bit fill is not the same fill.
    UDFill mono = other;
    mono.cmapIndex = 0;
    EXPECT_EQ(getUDFill(gfx, &mono, nullptr), 1);
    freeCmap(gfx, &map);
    delete_fill(gfx, 0);  // takes its map with it
    EXPECT_EQ(gfx->ncmaps, 1);
    EXPECT_EQ(gfx->nfills, 1);
    EXPECT_EQ(gfx->fills[0].cmapIndex, 0);
}

TEST_F(Fills, LoadAllFillsOfAnotherDocument) {
    addFill("a");
    GradDesc d{2, 5, 6, 7};
    setGradientInfo(gfx, "a", &d);  // a gradient bearing a fill's name
    GFX* target = newDoc();
    std::swap(gfx, target);
    addFill("a");
    std::swap(gfx, target);
    // The target's own fill is identical, yet the source's is still added under a new name, unlike
    // with getUDFill. The gradient clashes with a fill's name and is numbered from the empty
    // gradient list, giving a000.
    grLoadFills(gfx, target);
    ASSERT_EQ(target->nfills, 2);
    ASSERT_EQ(target->ngrads, 1);
    EXPECT_EQ(narrowName(target->fills[1].name, target->fills[1].nameLength), "a001");
    EXPECT_EQ(narrowName(target->grads[0].name, target->grads[0].nameLength), "a000");
    EXPECT_EQ(target->grads[0].param2, 6);
    // Into itself: the loop over the source's lists would chase the entries it appends for ever.
    grLoadFills(target, target);
    EXPECT_EQ(target->nfills, 2);
    EXPECT_EQ(target->ngrads, 1);
}

TEST_F(Fills, DeletingFillTwoOfFive) {
    for (const char* n : {"f0", "f1", "f2", "f3", "f4"}) addFill(n);
    // Only an index whose style is 1 and whose mask bit is set may change. After fill 2 is
    // deleted, index 1 stays, 3 becomes 2, and 2 itself becomes style 0 with index 0. Style 6
    // refers to a gradient, so its index 2 stays.
    thing t[6] = {
        filled(1, 0, 1, 1, A0_FILL_STYLE | A0_LINE_FILL_STYLE),
        filled(1, 2, 1, 3, A0_FILL_STYLE | A0_LINE_FILL_STYLE),
        filled(1, 4, 6, 2, A0_FILL_STYLE | A0_LINE_FILL_STYLE),
        filled(1, 2, 1, 2, 0),
        filled(0, 2, 5, 3, A0_FILL_STYLE | A0_LINE_FILL_STYLE),
        filled(1, 3, 0, 0, A0_FILL_STYLE),
    };
    // The last one sits inside a group.
    thing* inner[] = {&t[5]};
    GroupData innerData{1, 0, inner};
    thing group{};
    group.type = GROUP;
    group.data = &innerData;
    thing* items[] = {&t[0], &t[1], &t[2], &t[3], &t[4], &group};
    page pg{};
    pg.root.type = GROUP;
    GroupData rootData{6, 0, items};
    pg.root.data = &rootData;
    pg.scheme.bgFillStyle = 1;
    pg.scheme.bgFillIndex = 3;
    gfx->pages = &pg;
    gfx->pageCount = 1;
    gfx->newAttr.fillStyle = 1;
    gfx->newAttr.fillIndex = 2;
    gfx->dropperAttr.lineFillStyle = 1;
    gfx->dropperAttr.lineFillIndex = 4;

    delete_fill(gfx, 2);
    EXPECT_EQ(gfx->nfills, 4);
    EXPECT_EQ(fillName(2), "f3");
    struct Want {
        int style, index, lineStyle, lineIndex;
    } want[6] = {{1, 0, 1, 1}, {0, 0, 1, 2}, {1, 3, 6, 2}, {1, 2, 1, 2}, {0, 2, 5, 3}, {1, 2, 0, 0}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(t[i].attr.fillStyle, want[i].style) << i;
        EXPECT_EQ(t[i].attr.fillIndex, want[i].index) << i;
        EXPECT_EQ(t[i].attr.lineFillStyle, want[i].lineStyle) << i;
        EXPECT_EQ(t[i].attr.lineFillIndex, want[i].lineIndex) << i;
    }
    EXPECT_EQ(pg.scheme.bgFillIndex, 2);
    EXPECT_EQ(gfx->newAttr.fillStyle, 0);  // defaults follow without a mask
    EXPECT_EQ(gfx->newAttr.fillIndex, 0);
    EXPECT_EQ(gfx->dropperAttr.lineFillIndex, 3);
    EXPECT_FALSE(gfx->modeFlags & MF_DEFER_REDRAW);  // the one flush at the end ended deferring
    // The page lives on the stack, so it is unhooked before the fixture takes the document down.
    gfx->pages = nullptr;
    gfx->pageCount = 0;
}

TEST_F(Fills, DeletingGradientZeroTouchesOnlyGradients) {
    GradDesc d{0, 0, 0, 0};
    setGradientInfo(gfx, "", &d);
    setGradientInfo(gfx, "", &d);
    addFill("x");
    // Thing a uses fill 0 and gradient 0, so only its line style may be reset. Thing b fills with
    // gradient 1, which becomes gradient 0 and keeps style 6.
    thing a = filled(1, 0, 6, 0, A0_FILL_STYLE | A0_LINE_FILL_STYLE);
    thing b = filled(6, 1, 6, 0, A0_FILL_STYLE | A0_LINE_FILL_STYLE);
    gfx->parts = static_cast<part*>(gloc(gfx, sizeof(part) * 2));
    gfx->parts[0] = {&a, 0, nullptr};
    gfx->parts[1] = {&b, 0, nullptr};
    gfx->nparts = 2;
    delete_gradient(gfx, 0);
    EXPECT_EQ(gfx->ngrads, 1);
    EXPECT_EQ(gradName(0), "grad001");
    EXPECT_EQ(a.attr.fillStyle, 1);
    EXPECT_EQ(a.attr.fillIndex, 0);
    EXPECT_EQ(a.attr.lineFillStyle, 0);
    EXPECT_EQ(b.attr.fillIndex, 0);
    EXPECT_EQ(b.attr.fillStyle, 6);
    delete_gradient(gfx, 1);  // out of range
    delete_gradient(gfx, -1);
    EXPECT_EQ(gfx->ngrads, 1);
    // The parts point at things on the stack, so the count is emptied before the document is taken
    // down.
    gfx->nparts = 0;
}

TEST_F(Fills, Renaming) {
    addFill("a");
    addFill("b");
    GradDesc d{0, 0, 0, 0};
    setGradientInfo(gfx, "g", &d);
    rename_fill(gfx, 0, "a");  // its own name
    rename_fill(gfx, 0, "b");  // another fill's
    EXPECT_EQ(fillName(0), "a");
    rename_fill(gfx, 0, "g");  // a gradient's name is free for a fill
    EXPECT_EQ(fillName(0), "g");
    rename_fill(gfx, 7, "z");
    // The rule is not symmetrical: a fill may take a gradient's name, but a gradient may not take
    // a fill's.
    rename_gradient(gfx, 0, wide("b"), 1);  // a fill's name
    EXPECT_EQ(gradName(0), "g");
    rename_gradient(gfx, 0, wide("h"), 1);
    EXPECT_EQ(gradName(0), "h");
    rename_gradient(gfx, 3, wide("k"), 1);  // released, nothing else
}

TEST_F(Fills, ModifyGradient) {
    GradDesc d{1, 10, 20, 30};
    setGradientInfo(gfx, "mine", &d);
    setGradientInfo(gfx, "other", &d);
    // A field of -1 keeps the old value, so only param1 and param3 change. The empty name still
    // renames the gradient, using the count of 2 for grad002.
    GradDesc change{-1, 11, -1, 33};
    EXPECT_EQ(modifyGradientInfo(gfx, "", &change, 0), 0);
    EXPECT_EQ(gradName(0), "grad002");
    EXPECT_EQ(gfx->grads[0].kind, 1);
    EXPECT_EQ(gfx->grads[0].param1, 11);
    EXPECT_EQ(gfx->grads[0].param2, 20);
    EXPECT_EQ(gfx->grads[0].param3, 33);
    modifyGradientInfo(gfx, "other", &change, 0);  // taken: the name stays
    EXPECT_EQ(gradName(0), "grad002");
    modifyGradientInfo(gfx, "new", &change, 0);
    EXPECT_EQ(gradName(0), "new");
    // An index past the end also returns 0, so the result does not tell it from a change to
    // gradient 0.
    EXPECT_EQ(modifyGradientInfo(gfx, "x", &change, 9), 0);
}

TEST_F(Fills, NamesIntoBuffers) {
    addFill("Crosshatch");
    // Six bytes hold five letters and the terminator, so the name is cut to Cross.
    char buf[6];
    getNameFromFillList(gfx, buf, sizeof buf, 1, 0);
    EXPECT_STREQ(buf, "Cross");
    getNameFromFillList(gfx, buf, sizeof buf, 6, 0);
    EXPECT_STREQ(buf, "");
    std::strcpy(buf, "keep");
    getNameFromFillList(gfx, buf, sizeof buf, 1, 1);
    EXPECT_STREQ(buf, "");
    GradDesc d{0, 0, 0, 0};
    setGradientInfo(gfx, "sky", &d);
    char gbuf[1025] = "old";
    // The gradient version leaves the buffer alone when the index is out of range, whereas the
    // fill version empties it.
    getNameFromGradList(gfx, gbuf, 1);
    EXPECT_STREQ(gbuf, "old");
    getNameFromGradList(gfx, gbuf, 0);
    EXPECT_STREQ(gbuf, "sky");
}

TEST_F(Fills, RowSizes) {
    UDFill f{};
    // Each row gives width, map index and expected bytes. Without a map a pixel is one bit: 17
    // bits need 3 bytes, rounded up to 4. With a map it is one byte, so 3 pixels also give 4. A
    // width of zero or less gives 0.
    const int cases[][3] = {{1, 0, 2}, {8, 0, 2}, {16, 0, 2}, {17, 0, 4},
                            {3, 1, 4}, {4, 1, 4}, {0, 0, 0},  {-5, 0, 0}};
    for (auto& c : cases) {
        f.width = c[0];
        f.cmapIndex = c[1];
        EXPECT_EQ(geFillRowBytes(&f), c[2]) << c[0] << " " << c[1];
    }
}
