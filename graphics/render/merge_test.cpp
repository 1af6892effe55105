/*
 * Checks how colours, attributes, things and whole documents are carried from a source document,
 * src, into a target, gfx. Colours, fonts, callbacks, tags, links, embeds and fills are referred
 * to by index, so a merge has to find or append the entry in the target's table and rewrite the
 * index. The tests therefore fill the source's tables, run one merge call and compare both the new
 * index and the size of the target's table. Indices that name nothing in the source are covered as
 * well. Attributes and things are mostly built on the target's side while their indices still
 * refer to src, which is the state the merge calls expect.
 */
#include "core/merge.h"

#include "core/copy.h"
#include "core/life_testing.h"

class Merge : public LifeDoc {
protected:
    // The base sets up gfx first, then a second document is made as the source. Both are new for
    // each test, so table counts start from the same values.
    void SetUp() override {
        LifeDoc::SetUp();
        src = newDoc();
    }
    GFX* src = nullptr;
};

TEST_F(Merge, ColoursMatchByValueNotByName) {
    // Same values as the target's "Black" under another name: the merge must return entry 1 and
    // leave both the count and the target's name alone.
    int black = loadCmapEntry(src, 0, "Schwarz", 0, 0, 0, 0, 0, 255);
    int before = gfx->cmaps[0].count;
    EXPECT_EQ(mergeColor(src, gfx, &src->cmaps[0].entries[black]), 1);
    EXPECT_EQ(gfx->cmaps[0].count, before);
    EXPECT_STREQ(gfx->cmaps[0].entries[1].name, "Black");
    // Transparent colours match whatever their inks.
    int clear = loadCmapEntry(src, 0, "clear", 1, 0, 9, 9, 9, 9);
    EXPECT_EQ(mergeColor(src, gfx, &src->cmaps[0].entries[clear]), 0);
    // A name taken with other values is added under a unique name.
    int red = loadCmapEntry(src, 0, "Red", 0, 0, 1, 2, 3, 4);
    // An appended entry gets the old count as its index. That is still before, because the two
    // merges above added nothing.
    int n = mergeColor(src, gfx, &src->cmaps[0].entries[red]);
    EXPECT_EQ(n, before);
    EXPECT_STREQ(gfx->cmaps[0].entries[n].name, "Red+");
}

TEST_F(Merge, AttributeIndicesAreRemappedOrDropped) {
    loadCmapEntry(gfx, 0, "extra", 0, 0, 1, 1, 1, 1);  // target colours differ from the source's
    src->nfonts = 2;
    src->fonts = static_cast<char**>(gloc(src, sizeof(char*) * 2));
    src->fonts[0] = str("Times", src);
    src->fonts[1] = str("Courier", src);
    src->ncallbacks = 1;
    src->callbacks = static_cast<Callback*>(gloc(src, sizeof(Callback)));
    src->callbacks[0] = Callback{4, str("onClick", src), 0, nullptr};
    Attr a{};
    a.mask0 = A0_FILL_FG | A0_FILL_BG | A0_FONT_INDEX | A0_SHADOW_COLOR;
    a.mask1 = A1_CALLBACK_INDEX | A1_BULLET_FACE;
    a.fillFg = 7;         // Red
    a.fillBg = 99;        // no such colour in the source
    a.shadowColor = 0;    // Transparent
    a.fontIndex = 1;      // Courier
    a.bulletFace = 5;     // no such font
    // Callback indices are 1-based, unlike the font and colour indices here: 1 names callbacks[0].
    a.callbackIndex = 0;  // none: never reads an entry before the first
    mergeAttr(src, gfx, &a);
    EXPECT_EQ(a.fillFg, 7);
    // A dropped index loses its mask bit and its value goes to 0, so the attribute no longer
    // counts as set.
    EXPECT_FALSE(a.mask0 & A0_FILL_BG);
    EXPECT_EQ(a.fillBg, 0);
    EXPECT_EQ(a.shadowColor, 0);
    ASSERT_TRUE(a.mask0 & A0_FONT_INDEX);
    // The font is compared by name, since its index in the target may differ from the 1 it had in
    // the source.
    EXPECT_STREQ(gfx->fonts[a.fontIndex], "Courier");
    EXPECT_FALSE(a.mask1 & A1_BULLET_FACE);
    EXPECT_EQ(a.callbackIndex, 0);
    EXPECT_EQ(gfx->ncallbacks, 0);

    // A callback whose macro the target has gets that entry; otherwise one is appended.
    gfx->ncallbacks = 1;
    gfx->callbacks = static_cast<Callback*>(gloc(gfx, sizeof(Callback)));
    gfx->callbacks[0] = Callback{0, str("onClick"), 0, nullptr};
    Attr b{};
    b.mask1 = A1_CALLBACK_INDEX;
    b.callbackIndex = 1;
    mergeAttr(src, gfx, &b);
    // The target's entry is matched by macro alone: its flags are 0 and the source's are 4, yet no
    // second entry appears.
    EXPECT_EQ(b.callbackIndex, 1);
    EXPECT_EQ(gfx->ncallbacks, 1);
    b.callbackIndex = 2;  // past the source's list
    mergeAttr(src, gfx, &b);
    EXPECT_FALSE(b.mask1 & A1_CALLBACK_INDEX);
    // With the macro renamed nothing matches any more, so the source's callback is appended as
    // entry 2 and brings its flags of 4 along. The mask bit has to be set again, because the merge
    // before cleared it.
    gfree(gfx, gfx->callbacks[0].macro);
    gfx->callbacks[0].macro = str("other");
    b.mask1 = A1_CALLBACK_INDEX;
    b.callbackIndex = 1;
    mergeAttr(src, gfx, &b);
    EXPECT_EQ(b.callbackIndex, 2);
    EXPECT_STREQ(gfx->callbacks[1].macro, "onClick");
    EXPECT_EQ(gfx->callbacks[1].cflags, 4u);

    // A fill style of 1 in a source without user fills leaves the index.
    Attr f{};
    f.mask0 = A0_FILL_STYLE;
    f.fillStyle = 1;
    f.fillIndex = 3;
    mergeAttr(src, gfx, &f);
    EXPECT_EQ(f.fillIndex, 3);
}

TEST_F(Merge, TagListsAreSharedOnlyWhenEqual) {
    // Appends one tag list to g. The array may move when it grows, so the reference is taken after
    // the call, and both fields of the new slot are filled in here.
    auto tags = [&](GFX* g, std::vector<const char*> ss) {
        g->tags = static_cast<TagList*>(regloc(g, g->tags, sizeof(TagList) * (g->ntags + 1)));
        TagList& t = g->tags[g->ntags++];
        t.count = static_cast<int32_t>(ss.size());
        t.tags = static_cast<char**>(gloc(g, sizeof(char*) * ss.size()));
        for (size_t i = 0; i < ss.size(); ++i) t.tags[i] = str(ss[i], g);
    };
    // The target's list is a prefix of the source's. A comparison that stopped at the shorter list
    // would wrongly share entry 0.
    tags(src, {"a", "b"});
    tags(gfx, {"a"});
    Attr a{};
    a.mask1 = A1_TAG_INDEX;
    a.tagIndex = 0;
    mergeAttr(src, gfx, &a);
    EXPECT_EQ(a.tagIndex, 1);
    ASSERT_EQ(gfx->ntags, 2);
    EXPECT_STREQ(gfx->tags[1].tags[1], "b");
    // The first merge replaced the index with the target's, so it is set back to the source's
    // before merging again.
    a.tagIndex = 0;
    mergeAttr(src, gfx, &a);
    EXPECT_EQ(a.tagIndex, 1);
    EXPECT_EQ(gfx->ntags, 2);
}

TEST_F(Merge, PlaceholderReferenceFollowsItsOwnKind) {
    auto placeholder = [&](int kind, int pref) {
        thing* t = makeThing(gfx, PLACEHOLDER, nullptr);
        auto* d = static_cast<PlaceholderData*>(t->data);
        d->kind = kind;
        d->pref = pref;
        d->content = rect(0, 0, 5, 5);
        return t;
    };
    thing* art = placeholder(3, 2);
    mergeThing(src, gfx, art);
    EXPECT_EQ(static_cast<PlaceholderData*>(art->data)->pref, 2) << "a clip-art entry is no chart index";
    thing* chart = placeholder(4, 2);
    // Kind 4 is the chart kind: its reference is checked against the source's charts, and the 2,
    // which names none here, becomes 0. Kind 3 above keeps the same 2.
    static_cast<PlaceholderData*>(chart->data)->content->chart = 0;
    mergeThing(src, gfx, chart);
    EXPECT_EQ(static_cast<PlaceholderData*>(chart->data)->pref, 0);
}

TEST_F(Merge, TablesAndSourceIndicesAreChecked) {
    addLink("a.doc", src);
    thing* in = inset(INSET_LINKED, 0, gfx);
    thing* again = inset(INSET_LINKED, 0, gfx);
    mergeThing(src, gfx, in);
    mergeThing(src, gfx, again);
    ASSERT_EQ(gfx->nlinks, 2) << "every merge adds its own copy";
    EXPECT_EQ(tData<InsetData>(in)->index, 0);
    EXPECT_EQ(tData<InsetData>(again)->index, 1);
    EXPECT_STREQ(gfx->links[1].path, "a.doc");
    // Indices that name nothing in the source.
    thing* bad = inset(INSET_EMBEDDED, 4, gfx);
    mergeThing(src, gfx, bad);
    EXPECT_EQ(gfx->nembeds, 0);
    // Bits 6 to 8 of the flags hold a number from 0 to 7; an inset whose index names no embed is
    // left with 0 there.
    EXPECT_EQ((tData<InsetData>(bad)->iflags >> 6) & 7, 0);
    thing* img = makeThing(gfx, IMAGE, nullptr);
    static_cast<ImageData*>(img->data)->cmap = 7;
    int maps = gfx->ncmaps;
    mergeThing(src, gfx, img);
    EXPECT_EQ(static_cast<ImageData*>(img->data)->cmap, 0);
    EXPECT_EQ(gfx->ncmaps, maps);
    // A source image map is always copied.
    Cmap m{0, nullptr};
    // The new source map has the same entries as map 0, so the result shows that image maps are
    // appended without looking for an equal one.
    copyCmap(src, &src->cmaps[0], &m);
    static_cast<ImageData*>(img->data)->cmap = addCmap(src, &m);
    mergeThing(src, gfx, img);
    EXPECT_EQ(static_cast<ImageData*>(img->data)->cmap, maps);
    EXPECT_EQ(gfx->ncmaps, maps + 1);
    // A target without maps gets an empty map 0, even for no thing.
    GFX* empty = newDoc();
    // The entries of each map go before the array that holds the maps.
    for (int i = 0; i < empty->ncmaps; ++i) freeCmap(empty, &empty->cmaps[i]);
    gfree(empty, empty->cmaps);
    empty->cmaps = nullptr;
    empty->ncmaps = 0;
    mergeThing(src, empty, nullptr);
    ASSERT_EQ(empty->ncmaps, 1);
    EXPECT_EQ(empty->cmaps[0].count, 0);
}

TEST_F(Merge, WholeDocumentLandsOnLayerZeroWithNewIdsAndSelected) {
    thing* a = rect(0, 0, 100, 100, src);
    // Layer, id and mark are set to values the merged copy must not keep.
    a->layer = 3;
    a->id = 77;
    a->flags |= MARKED;
    add(a, nullptr, src);
    add(rect(200, 0, 300, 100, src), nullptr, src);
    add(rect(10, 10, 20, 20));
    gfx->nextThingId = 50;
    mergeGE(gfx, src, 0, 0, 0, 0, 1);
    GroupData* d = tData<GroupData>(gfx->rootGroup);
    ASSERT_EQ(d->nitems, 3);
    EXPECT_FALSE(d->items[0]->flags & MARKED);
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(d->items[i]->layer, 0);
        // Ids are handed out from nextThingId: items 1 and 2 get 50 and 51. Item 0 is the target's
        // own rectangle.
        EXPECT_EQ(d->items[i]->id, 49 + i);
        EXPECT_TRUE(d->items[i]->flags & MARKED) << i;
    }
    EXPECT_TRUE(gfx->docInfo.flags & DI_MODIFIED);
    EXPECT_EQ(tData<GroupData>(src->rootGroup)->items[0], a) << "the source is left as it was";
    EXPECT_EQ(a->layer, 3);

    // Centred in the visible area, with the offsets as well; no marks.
    GFX* t = newDoc();
    // The middle of the visible area is 60250 + 5500 / 2 = 63000 across and 58500 + 5200 / 2 =
    // 61100 down. The first offset, 10, is vertical and the second, 20, horizontal.
    t->winRect = GRect{0, 0, 5500, 5200};
    t->scrollX = 60250;
    t->scrollY = 58500;
    mergeGE(t, src, 10, 20, 1, 1, 1);
    GroupData* td = tData<GroupData>(t->rootGroup);
    ASSERT_EQ(td->nitems, 2);
    // The box is worked out again before it is read, so the check does not depend on what the
    // merge left in it.
    calcExtents(t, t->rootGroup);
    EXPECT_EQ(t->rootGroup->box.x0 + (t->rootGroup->box.x1 - t->rootGroup->box.x0) / 2, 63000 + 20);
    EXPECT_EQ(t->rootGroup->box.y0 + (t->rootGroup->box.y1 - t->rootGroup->box.y0) / 2, 61100 + 10);
    EXPECT_FALSE(td->items[0]->flags & MARKED);
}

TEST_F(Merge, EmbedsBuildSoundsAndFillsComeAcross) {
    addEmbed("cafe", src);
    // An edit path and a reload mark belong to an edit open in the source; the copy must start
    // without them.
    src->embeds[0].editPath = str("/tmp/open.gr", src);
    src->embeds[0].reload = 1;
    addLink("sound.au", src);
    // An embedded inset: a copy of the data and its description, no open edit.
    thing* in = inset(INSET_EMBEDDED, 0, gfx);
    mergeThing(src, gfx, in);
    ASSERT_EQ(gfx->nembeds, 1);
    EXPECT_EQ(gfx->embeds[0].editPath, nullptr);
    EXPECT_EQ(gfx->embeds[0].reload, 0);
    EXPECT_STREQ(gfx->embeds[0].data, "cafe");
    EXPECT_EQ(gfx->embeds[0].length, 4);
    EXPECT_STREQ(gfx->embeds[0].inset.text, "text");
    EXPECT_EQ(KvDataOwner(gfx->embeds[0].inset.data), task);
    // A build step that still names its sound (1-based) points at the target's copy.
    addLink("mine.au");
    thing* ph = makeThing(gfx, PLACEHOLDER, nullptr);
    auto* pd = static_cast<PlaceholderData*>(ph->data);
    pd->build = gNewBuildInfo(gfx);
    pd->build->audioFlags = 1 << 1;
    pd->build->audioEntry = 1;
    mergeThing(src, gfx, ph);
    ASSERT_EQ(gfx->nlinks, 2);
    EXPECT_EQ(pd->build->audioEntry, 2);
    EXPECT_STREQ(gfx->links[1].path, "sound.au");
    // The source has one link, so 5 is out of range. The step's sound kind goes to 0 and no link
    // is added.
    pd->build->audioEntry = 5;  // names nothing in the source: the step loses its sound
    mergeThing(src, gfx, ph);
    EXPECT_EQ(buildSoundKind(pd->build), 0);
    EXPECT_EQ(gfx->nlinks, 2);
    // A user bitmap fill is found or appended in the target.
    src->nfills = 1;
    src->fills = static_cast<UDFill*>(gloc(src, sizeof(UDFill)));
    // Cleared first, so that the fields not set below are 0 when fills are compared.
    std::memset(src->fills, 0, sizeof(UDFill));
    src->fills[0].height = src->fills[0].width = 2;
    src->fills[0].name = static_cast<UDChar*>(gloc(src, sizeof(UDChar) * 2));
    src->fills[0].name[0] = 'F';
    src->fills[0].name[1] = 0;
    // The length leaves out the terminator: one character in a buffer of two.
    src->fills[0].nameLength = 1;
    src->fills[0].bitmap = static_cast<uint8_t*>(gloc(src, 4));
    std::memset(src->fills[0].bitmap, 0x80, 4);
    Attr a{};
    a.mask0 = A0_FILL_STYLE;
    a.fillStyle = 1;
    a.fillIndex = 0;
    mergeAttr(src, gfx, &a);
    ASSERT_EQ(gfx->nfills, 1);
    EXPECT_EQ(a.fillIndex, 0);
    Attr b = a;
    mergeAttr(src, gfx, &b);
    EXPECT_EQ(gfx->nfills, 1) << "an equal fill is not added twice";
    // The source has a single fill, so 3 names none and the index falls back to 0.
    b.fillIndex = 3;
    mergeAttr(src, gfx, &b);
    EXPECT_EQ(b.fillIndex, 0);
    EXPECT_FALSE(b.mask0 & A0_FILL_INDEX);
}

TEST_F(Merge, ActiveTextTakesTheTextBoxesNotThePage) {
    add(makeThing(src, TEXTBOX, nullptr), nullptr, src);
    add(rect(0, 0, 5, 5, src), nullptr, src);
    // The text being edited is never added to the root group. It is therefore missing from the
    // count below and has to be disposed of by hand, after activeText has stopped pointing at it.
    thing* editing = makeThing(gfx, TEXT, nullptr);
    gfx->activeText = editing;
    mergeGE(gfx, src, 0, 0, 0, 1, 1);
    GroupData* d = tData<GroupData>(gfx->rootGroup);
    // Only the rectangle reaches the page; the source's text box does not become an item of its
    // own while a text is active.
    ASSERT_EQ(d->nitems, 1);
    EXPECT_EQ(d->items[0]->type, RECT);
    gfx->activeText = nullptr;
    disposeThing(gfx, editing, 1);
}
