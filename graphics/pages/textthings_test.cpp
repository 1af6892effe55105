/*
 * Tests how text passes from a text box's things into the text engine's records and back. Most
 * tests build a box with boxOf, load it into a fresh record through tInitTextEdit, perhaps change
 * the record, save it with snapshotTextEdit, and then look at the box's things, corner and
 * offsets. The others drive single steps: string conversion, the mapping from Attr to run records
 * with its masks, zoomed bounders and the apply calls. Loading and saving both use the zoom,
 * scroll and window origin held in gfx, so a round trip is exact only while those stay the same
 * between the two.
 */
#include "pages/textthings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "core/textedit.h"
#include "pages/text_testing.h"

using TextThings = TextDoc;

TEST_F(TextThings, StringsWidenAndNarrowBytewiseAndNewlineGoesFirst) {
    // Bytes from 128 up are negative where char is signed; widening must not extend the sign, or
    // 128 would come out as 0xFF80.
    const char src[] = {'A', static_cast<char>(128), static_cast<char>(255)};
    // The fourth slot takes the terminating zero, which the returned count of 3 leaves out.
    uint16_t w[4];
    EXPECT_EQ(gStrToTXStr(src, w, 3), 3);
    EXPECT_EQ(w[0], 'A');
    EXPECT_EQ(w[1], 128);  // as iconv -f ISO-8859-1 -t UCS-2LE gives them
    EXPECT_EQ(w[2], 255);
    EXPECT_EQ(w[3], 0);
    // 0x141 does not fit in a byte, so narrowing loses its high part and the character cannot be
    // recovered by widening again.
    const uint16_t wide[] = {0x141, 'b'};
    char n[3];
    gTxStrToStr(wide, n, 2);
    EXPECT_EQ(static_cast<unsigned char>(n[0]), 0x41);  // the low byte
    uint16_t s[] = {'a', 10, 'b', 0}, d[4];
    tx_strcpy_no_newlines(d, s);
    EXPECT_EQ(d[1], 32);
    EXPECT_EQ(s[1], 32);  // the source too

    thing* t = makeThing(gfx, TEXT, &gfx->newAttr);
    setText(t, "ab");
    // The text grows in place from 2 to 3 characters, and the terminator moves to index 3 with it.
    ASSERT_EQ(geInsertNewline(gfx, t, 1), 1);
    auto* td = static_cast<TextData*>(t->data);
    ASSERT_EQ(td->len, 3);
    EXPECT_EQ(td->chars[0], 10);
    EXPECT_EQ(td->chars[1], 'a');
    EXPECT_EQ(td->chars[2], 'b');
    EXPECT_EQ(td->chars[3], 0);
    EXPECT_EQ(geInsertNewline(gfx, t, 1), 0);  // already leads with LF
    // A null thing and a thing that is not text are both answered with 0, the same result as a
    // refused insertion.
    EXPECT_EQ(geInsertNewline(gfx, nullptr, 0), 0);
    thing* r = makeThing(gfx, RECT, &gfx->newAttr);
    EXPECT_EQ(geInsertNewline(gfx, r, 0), 0);
    disposeThing(gfx, t, 1);
    disposeThing(gfx, r, 1);
}

TEST_F(TextThings, RunRecordsFollowTheMappingAndMasks) {
    Attr a = gfx->newAttr;
    a.fontIndex = 99;  // outside the list: font 0
    a.strikeThru = 1;
    a.leftIndent1 = 50;
    a.leftIndent2 = 200;
    a.paraLineSpace = 250;
    a.spaceAbove = 30;
    a.bullet = 3;
    TextAttrs ta;
    unsigned mask = 0;
    geSetTextDefAttrs(gfx, &a, &ta, &mask, 0, gfx->pid);
    EXPECT_EQ(mask, 0x830883eu);
    // The next call refills ta from scratch, so the copies it holds are released first or they
    // would be lost.
    geFreeTextAttrsCopies(gfx, &ta);
    geSetTextStrAttrs(gfx, &a, &ta, &mask, 1, 1, gfx->pid);
    // The string mask holds every bit of the default mask above and more; it is compared whole, so
    // one bit gained or lost in the mapping fails here.
    EXPECT_EQ(mask, 0x8308f3eu | 0x6000000u | 0x800000u);
    EXPECT_STREQ(ta.font, gfx->fonts[0]);
    EXPECT_EQ(ta.flags, 4u);
    ASSERT_NE(ta.indent, nullptr);
    // The engine's values are sums of the Attr's words: first indent 50 + 200 = 250, and space
    // before 250 (line space) + 30 (space above) = 280.
    EXPECT_EQ(ta.indent->firstIndent, 250);
    EXPECT_EQ(ta.indent->leftIndent, 200);
    EXPECT_EQ(ta.indent->spaceBefore, 280);
    ASSERT_NE(ta.bullet, nullptr);
    EXPECT_EQ(ta.bullet->kind, 3);
    EXPECT_EQ(static_cast<PathAttr*>(ta.fill)->fillIndex, 4);  // foreground-pixel mode
    // Back from the engine: the words again.
    Attr back = gfx->newAttr;
    geUpdateAttrFromTextAtts(gfx, &back, &ta);
    // The way back must undo the sums: 250 - 200 gives 50 again, and the space above returns as
    // 30, not 280.
    EXPECT_EQ(back.leftIndent1, 50);
    EXPECT_EQ(back.spaceAbove, 30);
    EXPECT_EQ(back.strikeThru, 1);
    EXPECT_EQ(back.fontIndex, 0);
    geFreeTextAttrsCopies(gfx, &ta);
}

TEST_F(TextThings, LoadingSkipsEmptyStringsAndRunsFollowTheThings) {
    thing* box = boxOf({"ab", "", "cde"});
    // A differing attribute keeps the two non-empty strings in separate runs; it also shows that
    // the third thing's attributes are not shifted onto its neighbour when the empty one is
    // skipped.
    text(box, 2)->attr.bold = 1;
    TextEdit* te = record();
    tInitTextEdit(gfx, box, te, 1, 0);
    EXPECT_EQ(te->nchars, 5);
    TextAttrs* runs = nullptr;
    int n = 0;
    // An end of -1 asks for the runs up to the end of the text.
    getTextAttrs(te, 0, -1, &runs, &n);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(runs[0].length, 2);
    EXPECT_EQ(runs[1].length, 3);
    EXPECT_EQ(runs[1].bold, 1);
    freeTextAttrs(runs, n);
}

TEST_F(TextThings, FiveRunsShrinkingToTwoLeaveTwoTextThings) {
    thing* box = boxOf({"a", "b", "c", "d", "e"});
    // Bold alternates 0, 1, 0, 1, 0, so no two neighbours are equal and loading gives five runs.
    for (int i = 0; i < 5; ++i) text(box, i)->attr.bold = i % 2;
    TextEdit* te = record();
    tInitTextEdit(gfx, box, te, 1, 0);
    TextAttrs b{};
    b.bold = 1;
    // The mask names bold alone, so the zeros in the rest of b are not applied. Afterwards "a" is
    // plain and "bcde" is bold: two runs, and the snapshot has to drop three of the five things.
    setTextAttrs(te, &b, KVT_BOLD, 1, 4);
    snapshotTextEdit(gfx, te, box, 0);
    ASSERT_EQ(nitems(box), 2);
    EXPECT_EQ(textOf(box), "abcde");
    EXPECT_EQ(text(box, 0)->attr.bold, 0);
    EXPECT_EQ(text(box, 1)->attr.bold, 1);
    EXPECT_EQ(static_cast<TextData*>(text(box, 1)->data)->len, 4);
}

TEST_F(TextThings, SnapshotPlacesTheBoxAndFramesATurnedText) {
    thing* box = boxOf({"Turned"}, 2000, 3000);
    TextEdit* te = record();
    tInitTextEdit(gfx, box, te, 1, 0);
    snapshotTextEdit(gfx, te, box, 0);
    auto* d = static_cast<TextBoxData*>(box->data);
    // The record's position is the first baseline: the box lies above it by the ascent.
    EXPECT_EQ(d->offx, 0);
    EXPECT_GT(d->offy, 0);
    EXPECT_GT(box->box.x1, box->box.x0);
    ASSERT_EQ(d->xform.npts1, 7);
    EXPECT_EQ(d->xform.pts1[1].x, box->box.x0);
    EXPECT_EQ(d->xform.pts1[0].y - box->box.y0, d->offy);  // points 0, 5, 6 on the baseline

    // The angle counts ten-thousandths of a degree.
    box->attr.fieldAngle = 900000;  // 90 degrees
    TextEdit* tr = record();
    tInitTextEdit(gfx, box, tr, 1, 0);
    snapshotTextEdit(gfx, tr, box, 0);
    int minX = INT32_MAX, minY = INT32_MAX;
    for (int i = 0; i < 7; ++i) {
        // Frame points are taken relative to the box's corner. None may be negative, and the
        // minima must be exactly 0, so the corner touches the turned frame on both axes instead of
        // merely enclosing it.
        const int x = d->xform.pts1[i].x - box->box.x0, y = d->xform.pts1[i].y - box->box.y0;
        EXPECT_GE(x, 0);
        EXPECT_GE(y, 0);
        minX = std::min(minX, x);
        minY = std::min(minY, y);
    }
    EXPECT_EQ(minX, 0);
    EXPECT_EQ(minY, 0);
    // Turned, the text is taller than wide.
    EXPECT_GT(box->box.y1 - box->box.y0, box->box.x1 - box->box.x0);
}

// The text keeps an emptied unbounded box's text things at a snapshot. The edit is still open,
// so a save or an undo step taken now would store the text the user has deleted, as a bounded
// box does not: the document would hold text the page no longer shows.
TEST_F(TextThings, AnEmptiedUnboundedBoxDropsItsTextThingsSoNoSaveKeepsDeletedText) {
    thing* box = boxOf({"gone"});
    TextEdit* te = record();
    tInitTextEdit(gfx, box, te, 1, 0);
    delChars(te, 0, te->nchars);
    snapshotTextEdit(gfx, te, box, 0);
    // The item array goes as well as the count, so code that walks the items of a box must accept
    // a null array.
    EXPECT_EQ(nitems(box), 0);
    EXPECT_EQ(static_cast<TextBoxData*>(box->data)->items, nullptr);
}

TEST_F(TextThings, ZoomedBoundersAndTheRecordFlag) {
    TextEdit* te = record();
    KvtRect r{100, 40, 200, 80};
    // A zoom of 1000 is one to one, and each axis has its own: at 2000 across, x 100 becomes 50
    // and width 200 becomes 100, while y stays 40.
    kvtSetZoom(te, 2000, 1000);
    geZoomTextBounder(gfx, te, &r);
    EXPECT_EQ(r.x, 50);
    EXPECT_EQ(r.w, 100);
    EXPECT_EQ(r.y, 40);
    kvtSetZoom(te, 1000, 1000);
    geZoomTextBounder(gfx, te, &r);
    // r still holds the halved width from the first call; at one to one it must pass through
    // unchanged.
    EXPECT_EQ(r.w, 100);

    // With the record flag a box not yet in the paint list is appended.
    thing* box = boxOf({"new"});
    TextEdit* rec = record();
    tInitTextEdit(gfx, box, rec, 1, 0);
    ASSERT_FALSE(inPaintList(gfx, box));
    snapshotTextEdit(gfx, rec, box, 1);
    EXPECT_TRUE(inPaintList(gfx, box));
    // Entering the box in the paint list does not make it the active text, which is set
    // separately.
    EXPECT_EQ(geGetActiveText(gfx), nullptr);
    geSetActiveText(gfx, box);
    EXPECT_EQ(geGetActiveText(gfx), box);
    geSetActiveText(gfx, nullptr);
}

TEST_F(TextThings, ABoundedBoxFlowsInItsPolygon) {
    thing* box = boxOf({"words that wrap inside the polygon of the box"});
    box->npaths = 1;
    box->paths = static_cast<Path*>(gloc(gfx, sizeof(Path)));
    box->paths[0] = Path{5, 0, static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * 5)), nullptr};
    // The fifth point repeats the first to close the outline, which is 1000 wide and 2000 high.
    const GPoint sq[5] = {{1000, 1000}, {2000, 1000}, {2000, 3000}, {1000, 3000}, {1000, 1000}};
    std::copy(sq, sq + 5, box->paths[0].pts);
    TextEdit* te = record();
    tInitTextEdit(gfx, box, te, 1, 0);
    // The string has no line feed, so more than one line can only come from wrapping at the
    // polygon's width.
    EXPECT_GT(kvs::layoutLines(te), 2);
    int n = 0;
    const KvtLayoutEntry* t = kvs::layoutTable(te, &n);
    for (int i = 0; i < n; ++i) {
        // Layout positions are relative to the record, so posX is added before comparing with
        // document coordinates; one unit is allowed for rounding.
        EXPECT_GE(te->posX + t[i].x, 1000 - 1);
        // Spaces are exempt on the right, as one at a line's end may hang past the edge.
        if (t[i].code != 32) {
            EXPECT_LE(te->posX + t[i].x + t[i].advance, 2000 + 1);
        }
    }
}

TEST_F(TextThings, BytesWidenAsIconvFromLatin1) {
    // The peer: iconv's ISO-8859-1 to UCS-2LE of every byte from 128 to 255.
    FILE* p = popen(
        "i=128; while [ $i -le 255 ]; do printf \"\\\\$(printf %o $i)\"; i=$((i+1)); done"
        " | iconv -f ISO-8859-1 -t UCS-2LE",
        "r");
    if (!p) {
        GTEST_SKIP() << "no shell";
    }
    unsigned char buf[256];
    const size_t got = fread(buf, 1, sizeof buf, p);
    pclose(p);
    // 128 characters of two bytes each make 256; a shorter read means that the pipeline did not
    // run properly.
    if (got != 256) {
        GTEST_SKIP() << "iconv not available";
    }
    char src[128];
    for (int i = 0; i < 128; ++i) src[i] = static_cast<char>(128 + i);
    uint16_t w[129];
    gStrToTXStr(src, w, 128);
    // UCS-2LE puts the low byte first: the pair E9 00 reads as 0xE9 | 0 << 8 = 0xE9.
    for (int i = 0; i < 128; ++i) EXPECT_EQ(w[i], buf[2 * i] | buf[2 * i + 1] << 8) << i;
}

TEST_F(TextThings, WindowPlacementFollowsZoomAndScroll) {
    thing* box = boxOf({"placed"}, 3000, 2000);
    auto* d = static_cast<TextBoxData*>(box->data);
    d->offx = 100;
    d->offy = 200;
    gfx->zoomX = gfx->zoomY = 2000;
    gfx->scrollX = 1000;
    gfx->scrollY = 500;
    gfx->winRect.x0 = 10;
    gfx->winRect.y0 = 20;
    TextEdit* te = record();
    tInitTextEdit(gfx, box, te, 1, 0);
    KvtPoint p;
    kvtGetPos(te, &p);
    // Scroll is taken off before scaling and the window origin added after it: 2000 * 2 + 10 + 200
    // = 4210. The offset of 100 is scaled too.
    EXPECT_EQ(p.x, (3000 - 1000) * 2 + 10 + 200);
    EXPECT_EQ(p.y, (2000 - 500) * 2 + 20 + 400);
    TextEdit* doc = record();
    cvtInitTextEdit(gfx, box, doc, 1, 0, 0);  // document placement, for the converter
    kvtGetPos(doc, &p);
    // In document placement neither scroll nor window origin enters, but the offset still arrives
    // scaled as 200.
    EXPECT_EQ(p.x, 3000 + 200);
    // Saved back at the same zoom and scroll, the box comes back where it was.
    snapshotTextEdit(gfx, te, box, 0);
    // The snapshot may divide the position differently between corner and offset, so only their
    // sum is compared: (4210 - 10) / 2 + 1000 = 3100.
    EXPECT_EQ(box->box.x0 + d->offx, 3000 + 100);
}

// An edit opened and saved again and again at a zoom whose window units fall between document
// units leaves the text where it was; a record moved in the window still moves the box.
TEST_F(TextThings, ReopeningAnEditAtAnyZoomLeavesTheTextWhereItWas) {
    struct Case {
        int zoom, scrollY, winY;
    };
    // For the first case the corner lies 60900 - 57991 = 2909 units below the scroll position, or
    // 1373.05 window units. A whole 1373 converts back to about 2908.9, so plain conversion on
    // each save could creep.
    for (const Case c : {Case{472, 57991, 0}, Case{333, 100, 7}, Case{750, -250, 3}, Case{1500, 4321, 0},
                         Case{1000, 0, 0}}) {
        SCOPED_TRACE("zoom " + std::to_string(c.zoom));
        thing* box = boxOf({"Pictures of whole pages"}, 60852, 60900);
        gfx->zoomX = gfx->zoomY = c.zoom;
        gfx->scrollX = 57000;
        gfx->scrollY = c.scrollY;
        gfx->winRect.x0 = 5;
        gfx->winRect.y0 = c.winY;
        TextEdit* first = record();
        tInitTextEdit(gfx, box, first, 1, 0);
        snapshotTextEdit(gfx, first, box, 0);
        auto* d = static_cast<TextBoxData*>(box->data);
        // The reference is copied after the first snapshot, since that one sets the box from the
        // measured text and later ones rewrite the same fields.
        const GRect placed = box->box, extent = box->extent;
        const int fixx = d->fixx, fixy = d->fixy;
        // Ten rounds let a drift of even one unit per save add up, and the comparisons below allow
        // none.
        for (int i = 0; i < 10; ++i) {
            TextEdit* te = record();
            tInitTextEdit(gfx, box, te, 1, 0);
            snapshotTextEdit(gfx, te, box, 0);
        }
        EXPECT_EQ(box->box.x0, placed.x0);
        EXPECT_EQ(box->box.y0, placed.y0);
        EXPECT_EQ(box->box.y1, placed.y1);
        EXPECT_EQ(d->fixx, fixx);
        EXPECT_EQ(d->fixy, fixy);
        EXPECT_EQ(box->extent.x0, extent.x0);
        EXPECT_EQ(box->extent.y0, extent.y0);
        EXPECT_EQ(box->extent.y1, extent.y1);

        // Twenty window units down is a move: the box follows by what they stand for.
        TextEdit* moved = record();
        tInitTextEdit(gfx, box, moved, 1, 0);
        KvtPoint p;
        kvtGetPos(moved, &p);
        p.y += 20;
        setPos(moved, &p);
        snapshotTextEdit(gfx, moved, box, 0);
        // At zoom 472, 20 window units are 42 document units, with a tolerance of 4 + 1 = 5; at
        // 1500 they are 13, give or take 2.
        EXPECT_NEAR(box->box.y0 - placed.y0, 20 * 1000 / c.zoom, 2 * 1000 / c.zoom + 1);
        // The fix point travels with the box, keeping its distance from the top.
        EXPECT_EQ(d->fixy - box->box.y0, fixy - placed.y0);
    }
}

// The apply operations hand the engine records of their own; the engine keeps copies, so its
// runs are those the builders' task-memory records give, paragraph records and foreground pixel
// mode included.
TEST_F(TextThings, ApplyingGivesTheEngineTheBuildersRecords) {
    Attr def = gfx->newAttr;
    def.fontSize = 1800;
    def.leftIndent1 = 40;
    def.rightIndent = 70;
    def.bullet = 2;
    def.bulletChar = 42;
    def.fillFg = 3;
    Attr run = def;
    run.fontSize = 2600;
    run.charAngle = 150;
    run.spaceBelow = 90;
    run.bullet = 1;
    const uint16_t chars[] = {'a', 'b', 10, 'c', 'd', 'e'};
    for (int para : {0, 1})
        for (int fg : {0, 1}) {
            TextEdit applied{}, built{};
            geApplyTextDefAttrs(gfx, &def, &applied, para);
            insChars(&applied, chars, 0, 6);
            geApplyAttrSubAttrs(gfx, &run, &applied, 1, 4, para, fg);

            // Calling the engine directly needs the owner and gfx set by hand; the other record
            // goes zeroed to the apply call, which is passed gfx.
            built.owner = gfx->pid;
            built.gfx = gfx;
            TextAttrs ta;
            unsigned mask = 0;
            geSetTextDefAttrs(gfx, &def, &ta, &mask, para, gfx->pid);
            setDefaultTextAttrs(&built, &ta, mask);
            // The builder's copies are freed straight after the engine has taken them, so a record
            // that still pointed at them would be reading freed memory in the comparisons.
            geFreeTextAttrsCopies(gfx, &ta);
            insChars(&built, chars, 0, 6);
            geSetTextStrAttrs(gfx, &run, &ta, &mask, para, fg, gfx->pid);
            setTextAttrs(&built, &ta, mask, 1, 4);
            geFreeTextAttrsCopies(gfx, &ta);

            TextAttrs *a = nullptr, *b = nullptr;
            int na = 0, nb = 0;
            getTextAttrs(&applied, 0, 6, &a, &na);
            getTextAttrs(&built, 0, 6, &b, &nb);
            ASSERT_EQ(na, nb);
            // Four characters from index 1 of six are changed, which leaves runs of 1, 4 and 1.
            EXPECT_EQ(na, 3) << para << fg;
            for (int i = 0; i < na; ++i) {
                SCOPED_TRACE(testing::Message() << "para " << para << " fg " << fg << " run " << i);
                EXPECT_EQ(a[i].length, b[i].length);
                EXPECT_EQ(a[i].size, b[i].size);
                EXPECT_EQ(a[i].angle, b[i].angle);
                EXPECT_EQ(a[i].colour, b[i].colour);
                EXPECT_EQ(a[i].fgPixel, b[i].fgPixel);
                EXPECT_STREQ(a[i].font, b[i].font);
                // Each record owns its copies, so pointers differ and only presence and contents
                // can be compared. The assertion stops the test before memcmp could meet a null on
                // one side.
                ASSERT_EQ(a[i].fill != nullptr, b[i].fill != nullptr);
                if (a[i].fill) {
                    // The comparison covers every byte, padding included, so both paths must fill
                    // the record identically.
                    EXPECT_EQ(std::memcmp(a[i].fill, b[i].fill, sizeof(PathAttr)), 0);
                }
                ASSERT_EQ(a[i].indent != nullptr, b[i].indent != nullptr);
                if (a[i].indent) {
                    EXPECT_EQ(std::memcmp(a[i].indent, b[i].indent, sizeof(TextIndent)), 0);
                }
                ASSERT_EQ(a[i].bullet != nullptr, b[i].bullet != nullptr);
                if (!a[i].bullet) continue;
                EXPECT_EQ(a[i].bullet->kind, b[i].bullet->kind);
                EXPECT_EQ(a[i].bullet->character, b[i].bullet->character);
                EXPECT_EQ(a[i].bullet->size, b[i].bullet->size);
                ASSERT_EQ(a[i].bullet->attr != nullptr, b[i].bullet->attr != nullptr);
                if (a[i].bullet->attr) {
                    EXPECT_EQ(std::memcmp(a[i].bullet->attr, b[i].bullet->attr, sizeof(Attr)), 0);
                }
            }
            freeTextAttrs(a, na);
            freeTextAttrs(b, nb);
            // These records live on the stack, so their engine contents are released here on each
            // of the four passes.
            dkvtext(&applied);
            dkvtext(&built);
        }
}
