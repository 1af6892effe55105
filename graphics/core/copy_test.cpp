/*
 * Builds small things in a LifeDoc document, copies, shifts or masks them, and checks the result
 * against the source. Differing pointers show that a copy has its own memory, and equal ones show
 * what a shallow copy shares. Several tests also dispose of a copy and compare owned() before and
 * after, so both the order of disposal and the moment of each reading matter. The four numbers
 * passed to tCopy are deep, newMap, keepId and insets, in that order.
 */
#include "core/copy.h"

#include "core/life_testing.h"
#include "kv/tasks.h"
#include "kvs_images.h"

using Copy = LifeDoc;

TEST_F(Copy, FreshIdsAreConsecutiveKeptIdsStay) {
    thing* r = rect(0, 0, 10, 10);
    r->id = 42;
    gfx->nextThingId = 100;
    thing* a = tCopy(gfx, r, 1, 0, 0, 0);
    thing* b = tCopy(gfx, r, 1, 0, 0, 0);
    EXPECT_EQ(a->id, 100);
    EXPECT_EQ(b->id, 101);
    EXPECT_EQ(gfx->nextThingId, 102);
    // With keepId set the counter must not advance, so the next id is still 102 afterwards.
    thing* c = tCopy(gfx, r, 1, 0, 1, 0);
    EXPECT_EQ(c->id, 42);
    EXPECT_EQ(gfx->nextThingId, 102);
    // Each copy has its own paths.
    EXPECT_NE(a->paths, r->paths);
    EXPECT_NE(a->paths[0].pts, r->paths[0].pts);
    // Point 2 is the corner opposite the first, so its x is the rectangle's right side.
    EXPECT_EQ(a->paths[0].pts[2].x, 10);
}

// A line's type data is no copy's business: a connector's words stay with the source.
TEST_F(Copy, ALineCopiedFromAConnectorKeepsItsGeometryNotItsTypeData) {
    thing* conn = makeThing(gfx, LINE, nullptr);
    onePath(gfx, conn, {{100, 200}, {900, 700}});
    calcExtents(gfx, conn);
    auto* cd = static_cast<LineData*>(conn->data);
    // Non-zero values make any word that was carried over show up in the zero check below.
    for (int i = 0; i < 11; ++i) cd->reserved[i] = 1000 + i;  // the ends' things and sites
    // Both values of deep are tried, because the type data must stay behind in either case.
    for (int deep = 0; deep < 2; ++deep) {
        thing* c = tCopy(gfx, conn, deep, 0, 0, 0);
        ASSERT_EQ(c->type, LINE);
        ASSERT_EQ(c->npaths, 1);
        ASSERT_EQ(c->paths[0].npts, 2);
        EXPECT_NE(c->paths[0].pts, conn->paths[0].pts);
        EXPECT_EQ(c->paths[0].pts[0].x, 100);
        EXPECT_EQ(c->paths[0].pts[0].y, 200);
        EXPECT_EQ(c->paths[0].pts[1].x, 900);
        EXPECT_EQ(c->paths[0].pts[1].y, 700);
        EXPECT_EQ(c->box, conn->box);
        EXPECT_EQ(c->extent, conn->extent);
        ASSERT_NE(c->data, nullptr);
        EXPECT_NE(c->data, conn->data);
        // These zeros come from the fresh data that makeData gives the copy.
        for (int i = 0; i < 11; ++i) EXPECT_EQ(static_cast<LineData*>(c->data)->reserved[i], 0) << i;
        // The source's last word is still 1000 + 10, so copying didn't write to it.
        EXPECT_EQ(cd->reserved[10], 1010);
        disposeThing(gfx, c, 1);
    }
}

TEST_F(Copy, ShallowGroupSharesChildrenDeepKeepsNullEntries) {
    thing* child = rect(0, 0, 10, 10);
    // The null entry checks that a deep copy keeps empty slots, so the item count stays 2.
    thing* g = group({child, nullptr});
    thing* shallow = tCopy(gfx, g, 0, 0, 1, 0);
    EXPECT_EQ(tData<GroupData>(shallow)->items[0], child);
    thing* deep = tCopy(gfx, g, 1, 0, 1, 0);
    ASSERT_EQ(tData<GroupData>(deep)->nitems, 2);
    EXPECT_NE(tData<GroupData>(deep)->items[0], child);
    EXPECT_EQ(tData<GroupData>(deep)->items[1], nullptr);
    // Disposed of with 0, because its child belongs to g as well and is still needed there. The
    // deep copy has its own child and goes with 1.
    disposeThing(gfx, shallow, 0);
    disposeThing(gfx, deep, 1);
    size_t left = owned();
    disposeThing(gfx, g, 1);
    // Disposing of g last must still release blocks, which shows that the copies' disposal left it
    // its own.
    EXPECT_LT(owned(), left);
}

TEST_F(Copy, ImageWithNewMapGetsOneMapAndNoHostImages) {
    thing* img = makeThing(gfx, IMAGE, nullptr);
    auto* d = static_cast<ImageData*>(img->data);
    d->height = 2;
    d->width = 3;
    d->depth = 8;
    d->rowbytes = 4;
    d->maskrowbytes = 2;
    // Two rows of 4 bytes for the pixels, and two rows of 2 bytes for the mask below.
    d->pixels = static_cast<uint8_t*>(gloc(gfx, 8));
    std::memset(d->pixels, 5, 8);
    d->mask = static_cast<uint8_t*>(gloc(gfx, 4));
    d->ps = str("%!");
    d->pslen = 2;
    // The source holds host images, so the null checks on the copy below can fail if they are
    // carried over.
    d->sysimages[0] = kvs::makeSysImage();
    d->javaimages[0] = kvs::makeJavaImage();
    Cmap m{0, nullptr};
    copyCmap(gfx, &gfx->cmaps[0], &m);
    // The image gets map 1, a map of its own. With map 0, newMap would have nothing to duplicate.
    d->cmap = addCmap(gfx, &m);
    ASSERT_EQ(gfx->ncmaps, 2);

    thing* c = tCopy(gfx, img, 1, 1, 0, 0);
    auto* cd = static_cast<ImageData*>(c->data);
    EXPECT_EQ(gfx->ncmaps, 3);
    // The copy's map is appended after maps 0 and 1 and so has index 2, while the source stays at
    // 1.
    EXPECT_EQ(cd->cmap, 2);
    EXPECT_EQ(d->cmap, 1);
    EXPECT_NE(cd->pixels, d->pixels);
    EXPECT_EQ(cd->pixels[7], 5);
    EXPECT_NE(cd->mask, nullptr);
    EXPECT_STREQ(cd->ps, "%!");
    EXPECT_EQ(cd->sysimages[0], nullptr);
    EXPECT_EQ(cd->javaimages[0], nullptr);
    // An image of the document map shares it.
    d->cmap = 0;
    thing* mono = tCopy(gfx, img, 1, 1, 0, 0);
    EXPECT_EQ(static_cast<ImageData*>(mono->data)->cmap, 0);
    // newMap was set here too, yet the count stays at 3 because map 0 is left shared.
    EXPECT_EQ(gfx->ncmaps, 3);
}

TEST_F(Copy, InsetEntriesDuplicatedOnlyWithTheInsetsSwitch) {
    addLink("doc");
    thing* in = inset(INSET_LINKED, 0);
    // Without the insets switch, even a deep copy points at the same table entry.
    thing* shared = tCopy(gfx, in, 1, 0, 0, 0);
    EXPECT_EQ(gfx->nlinks, 1);
    EXPECT_EQ(tData<InsetData>(shared)->index, 0);
    thing* own = tCopy(gfx, in, 1, 0, 0, 1);
    ASSERT_EQ(gfx->nlinks, 2);
    EXPECT_EQ(tData<InsetData>(own)->index, 1);
    EXPECT_NE(gfx->links[1].path, gfx->links[0].path);
    EXPECT_STREQ(gfx->links[1].path, "doc");
    // The inset's data value must be a copy too, or both entries would own one value.
    EXPECT_NE(gfx->links[1].inset.data, gfx->links[0].inset.data);
    EXPECT_TRUE(gfx->links[1].inset.iflags & 2u) << "the copied value is marked as a plain copy";
    // Out-of-range entry: the copy keeps the index and no entry is made.
    tData<InsetData>(in)->index = 9;
    thing* bad = tCopy(gfx, in, 1, 0, 0, 1);
    EXPECT_EQ(tData<InsetData>(bad)->index, 9);
    EXPECT_EQ(gfx->nlinks, 2);
}

TEST_F(Copy, EmbedCopyHasItsOwnEditPath) {
    addEmbed("00ff");
    gfx->embeds[0].editPath = str("/tmp/edit.gr");
    // Read before the copy, so that disposing of the new entry must bring the count back to this
    // number.
    size_t base = owned();
    int n = gCopyEmbed(gfx, 0);
    ASSERT_EQ(n, 1);
    // Both references are taken after the copy, since growing the table may move its entries.
    EmbedInfo& a = gfx->embeds[0];
    EmbedInfo& b = gfx->embeds[1];
    EXPECT_NE(a.editPath, b.editPath);
    EXPECT_STREQ(b.editPath, "/tmp/edit.gr");
    EXPECT_NE(a.data, b.data);
    EXPECT_STREQ(b.data, "00ff");
    EXPECT_EQ(b.length, 4);
    // Freeing either leaves the other whole; freeing both leaves nothing of the copy.
    disposeEmbed(gfx, &b);
    EXPECT_STREQ(a.editPath, "/tmp/edit.gr");
    EXPECT_EQ(owned(), base);
    // Index 5 is past the two entries, so the call refuses it with -1.
    EXPECT_EQ(gCopyEmbed(gfx, 5), -1);
}

TEST_F(Copy, PlaceholderBuildStepLosesItsSound) {
    thing* ph = makeThing(gfx, PLACEHOLDER, nullptr);
    auto* d = static_cast<PlaceholderData*>(ph->data);
    d->build = gNewBuildInfo(gfx);
    int32_t* w = buildWords(d->build);
    // A different value in each word shows which words were copied and which were skipped.
    for (int i = 0; i < BUILD_INFO_WORDS; ++i) w[i] = 100 + i;
    w[0] = 0xff;
    // Gives 5: table 2 in bits 1-2, and bit 0 set. Only bit 0 may survive the copy.
    w[BUILD_FLAGS_WORD] = (2 << 1) | 1;
    d->content = rect(0, 0, 5, 5);
    thing* c = tCopy(gfx, ph, 1, 0, 0, 0);
    auto* cd = static_cast<PlaceholderData*>(c->data);
    ASSERT_NE(cd->build, d->build);
    const int32_t* cw = buildWords(cd->build);
    EXPECT_EQ(buildSoundKind(cd->build), 0);
    EXPECT_EQ(cw[BUILD_FLAGS_WORD], 1);
    // 0xff & 7 is 7, as only the low three bits of word 0 are kept.
    EXPECT_EQ(cw[0], 7);
    // Word 6 was 106 in the source; it isn't copied and stays 0 from the new record.
    EXPECT_EQ(cw[6], 0);
    EXPECT_EQ(cw[9], 109);
    EXPECT_EQ(cw[10], 110);
    EXPECT_NE(cd->content, d->content);
    thing* shallow = tCopy(gfx, ph, 0, 0, 0, 0);
    // A shallow copy shares the content, unlike the build step, which is copied either way.
    EXPECT_EQ(static_cast<PlaceholderData*>(shallow->data)->content, d->content);
}

TEST_F(Copy, ShiftMovesAGroupAndItsExtentsFollow) {
    thing* a = rect(0, 0, 100, 100);
    thing* b = rect(200, 200, 300, 300);
    thing* g = group({a, b});
    calcExtents(gfx, g);
    shiftThing(gfx, g, 100, -50);
    EXPECT_EQ(a->paths[0].pts[0].x, 100);
    EXPECT_EQ(a->paths[0].pts[0].y, -50);
    // b's far corner moves from (300, 300) to (400, 250).
    EXPECT_EQ(b->box.x1, 400);
    EXPECT_EQ(b->box.y1, 250);
    // The group's box must span both moved items, from a's corner at (100, -50) to b's at (400,
    // 250).
    EXPECT_EQ(g->box.x0, 100);
    EXPECT_EQ(g->box.y0, -50);
    EXPECT_EQ(g->box.x1, 400);
    EXPECT_EQ(g->box.y1, 250);
    // An empty placeholder moves its boxes, not its own rectangle, so the next measuring puts it
    // back where it was.
    thing* ph = makeThing(gfx, PLACEHOLDER, nullptr);
    static_cast<PlaceholderData*>(ph->data)->prect = GRect{0, 0, 10, 10};
    ASSERT_EQ(calcExtents(gfx, ph), 1);
    EXPECT_EQ(ph->box, (GRect{0, 0, 10, 10}));
    shiftThing(gfx, ph, 5, 5);
    EXPECT_EQ(ph->box, (GRect{5, 5, 15, 15}));
    EXPECT_EQ(ph->extent.x0, ph->box.x0);
    EXPECT_EQ(static_cast<PlaceholderData*>(ph->data)->prect, (GRect{0, 0, 10, 10}));
    calcExtents(gfx, ph);
    EXPECT_EQ(ph->box, (GRect{0, 0, 10, 10}));
    EXPECT_EQ(ph->extent.x0, 0);
    EXPECT_EQ(ph->extent.y1, 10);
    // Coordinates near the ends of the 32-bit range stop there instead of wrapping.
    thing* far = rect(-2000000000, 0, 2000000000, 10);
    shiftThing(gfx, far, 2000000000, -2000000000);
    // Only the sums that leave the range are clamped: -2000000000 + 2000000000 is 0, while
    // 4000000000 stops at INT32_MAX. In y, 10 - 2000000000 still fits.
    EXPECT_EQ(far->paths[0].pts[0].x, 0);
    EXPECT_EQ(far->paths[0].pts[1].x, INT32_MAX);
    EXPECT_EQ(far->paths[0].pts[2].y, -1999999990);
    EXPECT_EQ(far->box.x1, INT32_MAX);
}

TEST_F(Copy, RebuiltMaskIsSizedBeforeItIsWritten) {
    thing* img = makeThing(gfx, IMAGE, nullptr);
    auto* d = static_cast<ImageData*>(img->data);
    d->height = 2;
    // Ten pixels need two mask bytes per row, with six bits of the second byte unused.
    d->width = 10;
    d->depth = 8;
    d->rowbytes = 10;
    d->maskrowbytes = 0;  // as a file may leave it
    d->pixels = static_cast<uint8_t*>(gloc(gfx, 20));
    std::memset(d->pixels, 1, 20);
    d->pixels[0] = 0;  // entry 0 of the document map is transparent
    // Pixel 19 is column 9 of the second row, as rows are 10 bytes long.
    d->pixels[19] = 0;
    cvtRebuildMask(gfx, 0, img);
    ASSERT_NE(d->mask, nullptr);
    EXPECT_EQ(d->maskrowbytes, 2);
    EXPECT_EQ(KvOwnerOfThisMemory(d->mask), task);
    // Column 0 is transparent, so the top bit is clear. The next byte holds columns 8 and 9, both
    // opaque, which gives 0xc0.
    EXPECT_EQ(d->mask[0], 0x7f);
    EXPECT_EQ(d->mask[1], 0xc0);
    EXPECT_EQ(d->mask[2], 0xff);
    // Column 8 is opaque and column 9 transparent, so only the top bit is set.
    EXPECT_EQ(d->mask[3], 0x80);
}

TEST_F(Copy, AttachedTextAndTransformAreTheCopysOwn) {
    thing* tb = makeThing(gfx, TEXTBOX, nullptr);
    auto* d = static_cast<TextBoxData*>(tb->data);
    d->offx = 3;
    d->valign = 2;
    // Set so that the check for 0 below shows this field is not copied.
    d->reserved = 9;
    d->xform.npts1 = 7;
    d->xform.pts1 = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * 7));
    std::memset(d->xform.pts1, 0, sizeof(GPoint) * 7);
    d->nitems = 1;
    d->items = static_cast<thing**>(gloc(gfx, sizeof(thing*)));
    d->items[0] = makeThing(gfx, TEXT, nullptr);
    auto* td = static_cast<TextData*>(d->items[0]->data);
    td->chars = static_cast<uint16_t*>(gloc(gfx, sizeof(uint16_t) * 2));  // not terminated
    td->chars[0] = 'o';
    td->chars[1] = 'k';
    td->len = 2;
    thing* e = makeThing(gfx, ELL, nullptr);
    static_cast<EllData*>(e->data)->end = 3600;
    static_cast<EllData*>(e->data)->textbox = tb;
    // A shallow copy still gets its own attached text.
    thing* c = tCopy(gfx, e, 0, 0, 1, 0);
    auto* ce = static_cast<EllData*>(c->data);
    EXPECT_EQ(ce->end, 3600);
    ASSERT_NE(ce->textbox, tb);
    auto* cd = static_cast<TextBoxData*>(ce->textbox->data);
    EXPECT_EQ(cd->offx, 3);
    EXPECT_EQ(cd->valign, 2);
    EXPECT_EQ(cd->reserved, 0);
    EXPECT_NE(cd->xform.pts1, d->xform.pts1);
    EXPECT_EQ(cd->xform.npts1, 7);
    auto* ct = static_cast<TextData*>(cd->items[0]->data);
    EXPECT_NE(ct->chars, td->chars);
    EXPECT_EQ(ct->len, 2);
    // The source has no end mark, so this 0 at index 2 is the copy's own. The length stays 2.
    EXPECT_EQ(ct->chars[2], 0);
    // Read while the copy is still alive, so the drop after its disposal is the number of blocks
    // it owned.
    size_t base = owned();
    size_t copyBlocks = 0;
    disposeThing(gfx, c, 1);
    copyBlocks = base - owned();
    EXPECT_EQ(copyBlocks, 9u);  // ellipse, its data, text box, its data, points, items, text, data, chars
}

TEST_F(Copy, CountsLargerThanTheirBlocksAreNotReadPast) {
    thing* t = makeThing(gfx, TEXT, nullptr);
    auto* d = static_cast<TextData*>(t->data);
    d->chars = static_cast<uint16_t*>(gloc(gfx, sizeof(uint16_t) * 2));
    d->chars[0] = 'a';
    d->chars[1] = 'b';
    d->len = 100;  // as a damaged document may say
    thing* c = tCopy(gfx, t, 1, 0, 1, 0);
    auto* cd = static_cast<TextData*>(c->data);
    EXPECT_EQ(cd->chars[1], 'b');
    EXPECT_EQ(cd->chars[2], 0);
    // The claimed length of 100 is kept, so the end mark stands at index 100. The units between
    // the two real characters and that mark are 0.
    EXPECT_EQ(cd->chars[100], 0);
    thing* r = rect(0, 0, 1, 1);
    // Claims 50 points where the rectangle's path has 5. The copy must hold the real ones and read
    // 0 at the far end.
    r->paths[0].npts = 50;
    thing* rc = tCopy(gfx, r, 1, 0, 1, 0);
    EXPECT_EQ(rc->paths[0].pts[2].x, 1);
    EXPECT_EQ(rc->paths[0].pts[49].x, 0);
    r->paths[0].npts = 5;
    addEmbed("0a0b");
    gfx->embeds[0].length = 4000;
    EXPECT_EQ(gCopyEmbed(gfx, 0), 1);
    // Four characters stand behind a claimed length of 4000. The comparison passes only if the
    // copied text is followed by a 0.
    EXPECT_STREQ(gfx->embeds[1].data, "0a0b");
}
