/*
 * Checks what disposing of things, pages' tables, charts and whole documents frees, keeps and
 * renumbers. Two measures run through the tests: the difference in owned() across a call, which
 * shows how many blocks went away, and the indices left in surviving things, which show whether
 * references followed a table that shrank. Small cases call disposeThing, compressRefCount or one
 * of the record freeing functions directly, while the larger ones fill a document by hand and pass
 * it to clearGE, after which owned() must be 0. Things take part in the reference walk once
 * something in the document holds them, so tests add them to a page, master, part or chart first
 * and dispose of loose ones themselves.
 */
#include "core/dispose.h"

#include "core/chart_testing.h"
#include "core/cleardoc.h"
#include "core/copy.h"
#include "core/life_testing.h"
#include "core/memory.h"
#include "core/partnames.h"
#include "core/printset.h"
#include "core/tables.h"
#include "core/things.h"
#include "gfx.h"
#include "kvs_callbyname.h"
#include "kvs_images.h"

using Dispose = LifeDoc;

namespace {

// A placeholder of the kind whose reference word holds pref.
thing* placeholder(GFX* gfx, int kind, int pref) {
    // The thing comes back unattached, so a test has to add it to a page, or put it inside
    // something that is added, before a reference walk can reach it.
    thing* t = makeThing(gfx, PLACEHOLDER, nullptr);
    tData<PlaceholderData>(t)->kind = kind;
    tData<PlaceholderData>(t)->pref = pref;
    return t;
}

}  // namespace

// Removing entry 2 of link0 to link4 closes the gap: link3 slides into slot 2, so a holder of 3
// must drop to 2 while a holder of 1 stays. Without that step the later inset would silently show
// link4.
TEST_F(Dispose, InsetOnLinkTwoOfFiveLeavesFourAndRenumbersLaterHolders) {
    for (int i = 0; i < 5; ++i) addLink(("link" + std::to_string(i)).c_str());
    thing* gone = inset(INSET_LINKED, 2);
    thing* later = inset(INSET_LINKED, 3);
    thing* earlier = inset(INSET_LINKED, 1);
    thing* embedded = inset(INSET_EMBEDDED, 3);  // another table: untouched
    // The two linked holders sit inside a group, so the renumbering has to descend into children
    // and not stop at a page's top-level things.
    add(group({later, earlier}));
    add(embedded);
    // Measured after everything is built and just before the call, so the difference covers the
    // disposal alone.
    size_t before = owned();
    // The inset was the one holder of entry 2, which is why disposing of it takes the table entry
    // along.
    disposeThing(gfx, gone, 1);
    ASSERT_EQ(gfx->nlinks, 4);
    EXPECT_EQ(tData<InsetData>(later)->index, 2);
    EXPECT_EQ(tData<InsetData>(earlier)->index, 1);
    EXPECT_EQ(tData<InsetData>(embedded)->index, 3);
    EXPECT_STREQ(gfx->links[2].path, "link3");
    EXPECT_STREQ(gfx->links[1].path, "link1");
    // The thing, its data, and the entry's path, name and data value are gone; the value
    // went through the inset macro that disposes of it.
    EXPECT_EQ(before - owned(), 5u);
    ASSERT_EQ(kvs::macroCalls().size(), 1u);
    EXPECT_EQ(kvs::macroCalls()[0].name, "gr_kill_ins$");
    EXPECT_EQ(kvs::macroCalls()[0].shown, std::vector<std::string>{"7"});
}

// The rule under test is strictly greater: a reference r becomes r - 1 when r is above the removed
// entry n, and is otherwise left alone. compressRefCount adjusts references without needing the
// table itself, so the clip-art calls here run with indices that no table entry backs.
TEST_F(Dispose, RenumberingMovesOnlyReferencesToLaterEntries) {
    // Clip-art placeholders, a build sound (1-based) and page sounds, all after removing entry 1.
    thing* first = placeholder(gfx, 3, 0);
    thing* removed = placeholder(gfx, 3, 1);
    thing* last = placeholder(gfx, 3, 2);
    thing* chart = placeholder(gfx, 4, 2);  // a chart index is not a clip-art index
    add(first);
    add(removed);
    add(last);
    add(chart);
    compressRefCount(gfx, REF_CART, 1);
    EXPECT_EQ(static_cast<PlaceholderData*>(first->data)->pref, 0);
    // A reference equal to the removed entry is not lowered: 1 is not above 1. The last
    // placeholder goes from 2 to 1 in the same call.
    EXPECT_EQ(static_cast<PlaceholderData*>(removed->data)->pref, 1);
    EXPECT_EQ(static_cast<PlaceholderData*>(last->data)->pref, 1);
    EXPECT_EQ(static_cast<PlaceholderData*>(chart->data)->pref, 2);
    // The indices are now 0, 1 and 1. Removing entry 0 lowers the two 1s, while the 0 is not above
    // 0 and so cannot turn negative.
    compressRefCount(gfx, REF_CART, 0);
    EXPECT_EQ(static_cast<PlaceholderData*>(first->data)->pref, 0) << "never below 0";

    // A placeholder with a linked build sound whose content holds a linked inset: both move.
    thing* ph = placeholder(gfx, 0, 0);
    auto* pd = static_cast<PlaceholderData*>(ph->data);
    pd->build = gNewBuildInfo(gfx);
    // The sound's kind is stored from bit 1 upwards: 1 marks a linked sound and 2 an embedded one.
    // The kind decides which table the 1-based sound word refers to.
    buildWords(pd->build)[BUILD_FLAGS_WORD] = 1 << 1;
    buildWords(pd->build)[BUILD_SOUND_WORD] = 4;  // entry 3
    pd->content = inset(INSET_LINKED, 3);
    add(ph);
    page* pg = &gfx->pages[0];
    pg->audioFlags = 1 << 1;
    pg->audioLink = 4;
    pg->buildSettings.audioFlags = 2 << 1;  // an embedded sound: another table
    pg->buildSettings.audioEntry = 4;
    compressRefCount(gfx, REF_LINK, 1);
    // The word 4 names entry 3, which is above the removed entry 1, so it becomes 3 and names
    // entry 2. Comparing the word itself with the entry number, without taking off the 1, would
    // shift references that should stay.
    EXPECT_EQ(buildWords(pd->build)[BUILD_SOUND_WORD], 3);
    EXPECT_EQ(tData<InsetData>(pd->content)->index, 2);
    EXPECT_EQ(pg->audioLink, 3);
    EXPECT_EQ(pg->buildSettings.audioEntry, 4);
    // Word 3 means entry 2, equal to the removed entry, so nothing moves. A comparison that forgot
    // the 1-based offset would see 3 above 2 and lower it wrongly.
    compressRefCount(gfx, REF_LINK, 2);  // the entry they name now: they keep it
    EXPECT_EQ(buildWords(pd->build)[BUILD_SOUND_WORD], 3);
    EXPECT_EQ(tData<InsetData>(pd->content)->index, 2);
}

// The last argument of disposeThing chooses between a deep disposal (1) and a shallow one (0). A
// shallow one leaves a group's children to the caller, but a text box's text things belong to the
// box and go with it either way.
TEST_F(Dispose, ShallowGroupKeepsChildrenTextBoxAlwaysFreesTexts) {
    thing* a = rect(0, 0, 10, 10);
    thing* g = group({a});
    size_t withGroup = owned();
    disposeThing(gfx, g, 0);
    EXPECT_EQ(withGroup - owned(), 3u);  // thing, data, item array
    // Reading the child after its group has gone shows that it is still live; it then needs a
    // disposal of its own.
    EXPECT_EQ(a->type, RECT);
    disposeThing(gfx, a, 1);

    size_t base = owned();
    thing* tb = makeThing(gfx, TEXTBOX, nullptr);
    auto* d = static_cast<TextBoxData*>(tb->data);
    d->nitems = 1;
    d->items = static_cast<thing**>(gloc(gfx, sizeof(thing*)));
    d->items[0] = makeThing(gfx, TEXT, nullptr);
    int n = 0;
    static_cast<TextData*>(d->items[0]->data)->chars = wide("hi", &n);
    static_cast<TextData*>(d->items[0]->data)->len = n;
    // The transform owns its point array, so this block must be released with the box as well for
    // the count to return to base.
    d->xform.npts1 = 7;
    d->xform.pts1 = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * 7));
    disposeThing(gfx, tb, 0);
    // Back to the starting count even with the shallow argument: the box, its data, the item
    // array, the text thing with its data and characters, and the seven points are all released.
    EXPECT_EQ(owned(), base);
}

// A colour map is shared by index, so disposing of an image may drop the map only when no other
// image in the document names it. With one map present at the start, the two added here get
// indices 1 and 2.
TEST_F(Dispose, ImageMapStaysWhileAnotherImageUsesIt) {
    auto image = [&](int map) {
        thing* t = makeThing(gfx, IMAGE, nullptr);
        static_cast<ImageData*>(t->data)->cmap = map;
        return t;
    };
    Cmap m1{0, nullptr}, m2{0, nullptr};
    copyCmap(gfx, &gfx->cmaps[0], &m1);
    int map1 = addCmap(gfx, &m1);
    int map2 = addCmap(gfx, &m2);
    ASSERT_EQ(gfx->ncmaps, 3);
    thing* a = image(map1);
    // The second user of map 1; it goes into a group on the second page, so the search for users
    // has to cover other pages and nested things.
    thing* b = image(map1);
    thing* c = image(map2);
    page* other = addPage(gfx);
    thing* g = group({b});
    add(g, &other->root);
    add(c);
    disposeThing(gfx, a, 1);
    EXPECT_EQ(gfx->ncmaps, 3) << "b on another page, inside a group, still uses map 1";
    GroupData* og = tData<GroupData>(&gfx->pages[1].root);
    // Emptying the page's root group detaches g before it is disposed of. The page then neither
    // counts b as a user of the map nor keeps a pointer to a freed group.
    og->nitems = 0;
    disposeThing(gfx, g, 1);
    EXPECT_EQ(gfx->ncmaps, 2);
    // Map 1 is removed once b, its last user, is gone, so the image that named map 2 must now name
    // 1.
    EXPECT_EQ(static_cast<ImageData*>(c->data)->cmap, 1) << "the later map moved down";
    (void)map2;
}

// A placeholder whose sound or clip-art index was renumbered still has its content searched:
// references inside the content move as well.
TEST_F(Dispose, APlaceholderAfterASoundOrClipArtMatchStillRenumbersItsContent) {
    // An embedded build sound (entry 3, 1-based 4) over content with an embedded inset of entry 2.
    thing* sound = placeholder(gfx, 0, 0);
    // The sound reference and the content reference are both above the removed entry 0, so one
    // walk has to change two things in the same placeholder: the word 4 to 3 and the inset's index
    // 2 to 1.
    tData<PlaceholderData>(sound)->build = gNewBuildInfo(gfx);
    buildWords(tData<PlaceholderData>(sound)->build)[BUILD_FLAGS_WORD] = 2 << 1;
    buildWords(tData<PlaceholderData>(sound)->build)[BUILD_SOUND_WORD] = 4;
    tData<PlaceholderData>(sound)->content = inset(INSET_EMBEDDED, 2);
    // A clip-art placeholder of entry 2 whose content is a group holding one of entry 3.
    thing* inner = placeholder(gfx, 3, 3);
    thing* cart = placeholder(gfx, 3, 2);
    tData<PlaceholderData>(cart)->content = group({inner});
    add(sound);
    add(cart);
    compressRefCount(gfx, REF_EMBED, 0);
    EXPECT_EQ(buildWords(tData<PlaceholderData>(sound)->build)[BUILD_SOUND_WORD], 3);
    EXPECT_EQ(tData<InsetData>(tData<PlaceholderData>(sound)->content)->index, 1);
    // The outer placeholder goes from 2 to 1 and the one inside its content from 3 to 2. A walk
    // that stopped at the first match would leave the inner one at 3, naming the wrong picture.
    compressRefCount(gfx, REF_CART, 0);
    EXPECT_EQ(tData<PlaceholderData>(cart)->pref, 1);
    EXPECT_EQ(tData<PlaceholderData>(inner)->pref, 2);
}

// A colour map stays while an image anywhere inside a part's thing uses it, not only the part's
// thing itself, and while an image on a master uses it.
TEST_F(Dispose, AColourMapStaysWhileAnImageInsideAPartOrOnAMasterUsesIt) {
    auto image = [&](int map) {
        thing* t = makeThing(gfx, IMAGE, nullptr);
        static_cast<ImageData*>(t->data)->cmap = map;
        return t;
    };
    Cmap m1{0, nullptr};
    copyCmap(gfx, &gfx->cmaps[0], &m1);
    const int map1 = addCmap(gfx, &m1);
    ASSERT_EQ(gfx->ncmaps, 2);
    gfx->nparts = 1;
    gfx->parts = static_cast<part*>(gloc(gfx, sizeof(part)));
    // The image lies two groups deep, so looking at the part's own thing, or just at its direct
    // children, would miss it and drop a map that is still in use.
    gfx->parts[0].thing = group({group({image(map1)})});
    gfx->parts[0].name = wide("p", &gfx->parts[0].nameLength);
    // A second, loose image on the same map is made and disposed of at once. It is the trigger for
    // the search; the part's image is what has to stop the removal.
    disposeThing(gfx, image(map1), 1);
    EXPECT_EQ(gfx->ncmaps, 2) << "the part's nested image still uses map 1";
    Cmap m2{0, nullptr};
    copyCmap(gfx, &gfx->cmaps[0], &m2);
    const int map2 = addCmap(gfx, &m2);
    gfx->tmpl = static_cast<Template*>(gloc(gfx, sizeof(Template)));
    // Clearing the whole template first makes its unused pointers null and its counts 0, so a walk
    // over the masters finds nothing but what is set below.
    std::memset(gfx->tmpl, 0, sizeof(Template));
    makeData(gfx, &gfx->tmpl->slideMaster.root, GROUP);
    gfx->tmpl->slideMaster.root.type = GROUP;
    add(image(map2), &gfx->tmpl->slideMaster.root);
    ASSERT_EQ(gfx->ncmaps, 3);
    disposeThing(gfx, image(map2), 1);
    EXPECT_EQ(gfx->ncmaps, 3) << "the slide master's image still uses map 2";
}

// The name is corrected in place, together with its length. A name that is empty or starts with a
// digit gets the prefix "part", and a plus sign is then appended until no other entry has the same
// name.
TEST_F(Dispose, PartNamesAreMadeAcceptableAndUnique) {
    auto entry = [&](const char* name) {
        part p{nullptr, 0, nullptr};
        p.name = wide(name, &p.nameLength);
        geVerifyPNameCollision(gfx, &p);
        return p;
    };
    auto append = [&](const part& p) {
        // The entry is copied with its name pointer, so the name block now belongs to the list.
        // Growing the array may move it, so pointers to earlier entries should not be kept across
        // this call.
        gfx->parts = static_cast<part*>(regloc(gfx, gfx->parts, sizeof(part) * (gfx->nparts + 1)));
        gfx->parts[gfx->nparts++] = p;
    };
    part a = entry("123");
    EXPECT_EQ(narrow(a.name, a.nameLength), "part123");
    // The terminating zero lies just past nameLength and is not counted in it, so lengthening a
    // name has to make room for it too.
    EXPECT_EQ(a.name[a.nameLength], 0);
    append(a);
    part b = entry("123");
    EXPECT_EQ(narrow(b.name, b.nameLength), "part123+");
    append(b);
    part c = entry("part123");
    // Two rounds are needed: "part123" clashes with the first entry, "part123+" with the second,
    // and "part123++" is free.
    EXPECT_EQ(narrow(c.name, c.nameLength), "part123++");
    EXPECT_EQ(c.name[c.nameLength], 0);
    part e = entry("");
    EXPECT_EQ(narrow(e.name, e.nameLength), "part");
    part x = entry("x1");
    EXPECT_EQ(narrow(x.name, x.nameLength), "x1");
    // Already in the list: it does not clash with itself.
    EXPECT_EQ(geVerifyPNameCollision(gfx, &gfx->parts[1]), 0);
    EXPECT_EQ(narrow(gfx->parts[1].name, gfx->parts[1].nameLength), "part123+");
}

// The five points must run along the axes and end where they started. Both the path that goes
// across first and the one that goes down first are accepted; a diamond fails on its slanted
// sides, and ending at 0,1 instead of 0,0 fails on closure.
TEST_F(Dispose, RectFormInEitherDirectionOnly) {
    struct Case {
        GPoint p[5];
        int expect;
    } cases[] = {
        {{{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}}, 1},
        {{{0, 0}, {0, 5}, {10, 5}, {10, 0}, {0, 0}}, 1},
        {{{5, 0}, {10, 5}, {5, 10}, {0, 5}, {5, 0}}, 0},  // rotated
        {{{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 1}}, 0},  // not closed
    };
    for (const Case& c : cases) EXPECT_EQ(isRectForm(gfx, c.p), c.expect);
}

TEST_F(Dispose, HeaderFooterPageFreedToDefaults) {
    HdrFtrPage hf{};
    hf.hDistance = 7;
    hf.hLineCount = 2;
    // Each line has three strings, so two lines take 2 * 3 = 6 slots.
    hf.hLines = static_cast<HdrFtrString*>(gloc(gfx, sizeof(HdrFtrString) * 6));
    std::memset(hf.hLines, 0, sizeof(HdrFtrString) * 6);
    hf.hLines[0].text = str("a");
    // Slot 5 is the third string of the second line. Freeing by line count alone would stop after
    // slot 1 and leak it.
    hf.hLines[5].text = str("b");
    size_t base = owned();
    geFreeHdrFtrPage(gfx, &hf);
    // Three blocks go: the array and the two texts. The record itself is on the stack and is
    // reset, not freed, which is why its defaults can be read afterwards.
    EXPECT_EQ(base - owned(), 3u);
    EXPECT_EQ(hf.hDistance, 250);
    EXPECT_EQ(hf.fDistance, 250);
    EXPECT_EQ(hf.hLineCount, 0);
    EXPECT_EQ(hf.hLines, nullptr);
    EXPECT_EQ(hf.fLines, nullptr);
}

// A document holding every kind of thing and every table; clearing it leaves nothing owned.
TEST_F(Dispose, ClearingADocumentOfEveryKindLeavesNothing) {
    gfx->docKind = DOC_PRESENTATION;
    gfx->viewMode = VIEW_OUTLINER;
    grInitBasePrint(gfx, &gfx->print, 0, 0, 0);
    grInitPresentationPrint(gfx, 0, 0, 0);
    gfx->notesPrint->hdrFtr[1].fLineCount = 1;
    // One footer line, so three string slots, of which the middle one holds text.
    gfx->notesPrint->hdrFtr[1].fLines = static_cast<HdrFtrString*>(gloc(gfx, sizeof(HdrFtrString) * 3));
    std::memset(gfx->notesPrint->hdrFtr[1].fLines, 0, sizeof(HdrFtrString) * 3);
    gfx->notesPrint->hdrFtr[1].fLines[1].text = str("page");

    // Things.
    thing* tb = makeThing(gfx, TEXTBOX, nullptr);
    auto* tbd = static_cast<TextBoxData*>(tb->data);
    tbd->nitems = 1;
    tbd->items = static_cast<thing**>(gloc(gfx, sizeof(thing*)));
    tbd->items[0] = makeThing(gfx, TEXT, nullptr);
    int n = 0;
    static_cast<TextData*>(tbd->items[0]->data)->chars = wide("text", &n);
    thing* img = makeThing(gfx, IMAGE, nullptr);
    auto* id = static_cast<ImageData*>(img->data);
    id->height = 2;
    id->rowbytes = id->maskrowbytes = 2;
    // Two rows of two bytes make 4 bytes, for the pixels and for the mask alike.
    id->pixels = static_cast<uint8_t*>(gloc(gfx, 4));
    id->mask = static_cast<uint8_t*>(gloc(gfx, 4));
    id->ps = str("%!PS");
    id->pslen = 4;
    // Host images are tracked by kvs::liveImages() and not by owned(), so the test checks that
    // second count as well.
    id->sysimages[0] = kvs::makeSysImage();
    id->javaimages[1] = kvs::makeJavaImage();
    Cmap own{0, nullptr};
    copyCmap(gfx, &gfx->cmaps[0], &own);
    id->cmap = addCmap(gfx, &own);
    thing* r = rect(0, 0, 100, 100);
    // Each shape gets its own copy of the text box. A text box goes with its holder, so sharing tb
    // among the rectangle, the ellipse and the group below would free it more than once.
    static_cast<RectData*>(r->data)->textbox = tCopy(gfx, tb, 1, 0, 0, 0);
    thing* e = makeThing(gfx, ELL, nullptr);
    static_cast<EllData*>(e->data)->textbox = tCopy(gfx, tb, 1, 0, 0, 0);
    thing* clipped = rect(0, 0, 5, 5);
    clipped->type = POLY;
    gfx->nlinks = 0;
    addLink("linked");
    addLink("sound");
    addEmbed("0a0b");
    gfx->embeds[0].editPath = str("/tmp/edit");
    thing* ph = makeThing(gfx, PLACEHOLDER, nullptr);
    auto* pd = static_cast<PlaceholderData*>(ph->data);
    pd->content = rect(1, 1, 2, 2);
    pd->build = gNewBuildInfo(gfx);
    buildWords(pd->build)[BUILD_FLAGS_WORD] = 1 << 1;
    // The word is 1-based, so 2 names link entry 1, "sound", while the insets below use entry 0,
    // "linked".
    buildWords(pd->build)[BUILD_SOUND_WORD] = 2;
    add(group({tb, img, r, e, inset(INSET_LINKED, 0), inset(INSET_EMBEDDED, 0)}));
    add(ph);
    add(clipped);
    add(tCopy(gfx, img, 1, 1, 0, 1));  // its own map copy
    thing* linkedGroup = group({inset(INSET_LINKED, 0)});
    add(linkedGroup);
    add(tCopy(gfx, linkedGroup, 1, 0, 0, 1));  // its own link entry
    gfx->pages[0].notes = group({rect(3, 3, 4, 4)});
    gfx->pages[0].nlayers = 1;
    gfx->pages[0].layers = static_cast<layer*>(gloc(gfx, sizeof(layer)));
    gfx->pages[0].layers[0].name = wide("L", &gfx->pages[0].layers[0].nameLength);
    gfx->pages[0].buildCount = 1;
    gfx->pages[0].buildList = static_cast<thing**>(gloc(gfx, sizeof(thing*)));
    // The build list borrows the placeholder, which the page's root group already holds. Clearing
    // must free the list's array but leave the thing to its group.
    gfx->pages[0].buildList[0] = ph;
    gfx->pages[0].hdrFtr = static_cast<HdrFtrPage*>(gloc(gfx, sizeof(HdrFtrPage)));
    std::memset(gfx->pages[0].hdrFtr, 0, sizeof(HdrFtrPage));
    gfx->pages[0].scheme.customCount = 1;
    gfx->pages[0].scheme.customColors = static_cast<int32_t*>(gloc(gfx, sizeof(int32_t)));
    gfx->pages[0].attached = gloc(gfx, 16);
    // Tables.
    gfx->carts = static_cast<CartInfo*>(gloc(gfx, sizeof(CartInfo)));
    std::memset(gfx->carts, 0, sizeof(CartInfo));
    gfx->carts[0].bytes = str("art");
    gfx->carts[0].path = str("/tmp/art");
    gfx->carts[0].info.data = KvMakeIntData(1);
    gfx->ncarts = 1;
    gfx->nfonts = 1;
    gfx->fonts = static_cast<char**>(gloc(gfx, sizeof(char*)));
    gfx->fonts[0] = str("Helvetica");
    gfx->nfills = 1;
    gfx->fills = static_cast<UDFill*>(gloc(gfx, sizeof(UDFill)));
    std::memset(gfx->fills, 0, sizeof(UDFill));
    gfx->fills[0].name = wide("F", &gfx->fills[0].nameLength);
    gfx->fills[0].bitmap = static_cast<uint8_t*>(gloc(gfx, 8));
    gfx->ngrads = 1;
    gfx->grads = static_cast<UDGrad*>(gloc(gfx, sizeof(UDGrad)));
    std::memset(gfx->grads, 0, sizeof(UDGrad));
    gfx->grads[0].name = wide("G", &gfx->grads[0].nameLength);
    gfx->nstyles = 1;
    gfx->styles = static_cast<Attr*>(gloc(gfx, sizeof(Attr)));
    gfx->ncallbacks = 1;
    gfx->callbacks = static_cast<Callback*>(gloc(gfx, sizeof(Callback)));
    // Three levels are owned here: the callback array, the macro name with the argument array, and
    // each argument string. They have to be released from the inside out.
    gfx->callbacks[0] = Callback{0, str("m"), 1, static_cast<char**>(gloc(gfx, sizeof(char*)))};
    gfx->callbacks[0].args[0] = str("arg");
    gfx->ntags = 1;
    gfx->tags = static_cast<TagList*>(gloc(gfx, sizeof(TagList)));
    gfx->tags[0] = TagList{1, static_cast<char**>(gloc(gfx, sizeof(char*)))};
    gfx->tags[0].tags[0] = str("t");
    gfx->nparts = 1;
    gfx->parts = static_cast<part*>(gloc(gfx, sizeof(part)));
    gfx->parts[0].thing = rect(0, 0, 1, 1);
    gfx->parts[0].name = wide("p", &gfx->parts[0].nameLength);
    gfx->paletteAttr.paletteParts = static_cast<char**>(gloc(gfx, sizeof(char*) * 2));
    gfx->paletteAttr.paletteParts[0] = str("p");
    // The null slot closes the list of palette names, which is why one name needs room for two
    // pointers.
    gfx->paletteAttr.paletteParts[1] = nullptr;
    gfx->paletteAttr.schemeMarks = static_cast<int32_t*>(gloc(gfx, sizeof(int32_t)));
    gfx->ncomments = 1;
    gfx->comments = static_cast<StrPair*>(gloc(gfx, sizeof(StrPair)));
    gfx->comments[0] = StrPair{str("Creator"), str("me")};
    gfx->nhooks = 1;
    gfx->hooks = static_cast<StrPair*>(gloc(gfx, sizeof(StrPair)));
    gfx->hooks[0] = StrPair{str("hook"), str("macro")};
    // Masters with a further page and the sorter's page list.
    gfx->tmpl = static_cast<Template*>(gloc(gfx, sizeof(Template)));
    std::memset(gfx->tmpl, 0, sizeof(Template));
    // The slide master is embedded in the template block, so its contents are freed but never its
    // own address. The title master set up below is a separate block and has to be freed as one.
    makeData(gfx, &gfx->tmpl->slideMaster.root, GROUP);
    gfx->tmpl->slideMaster.root.type = GROUP;
    add(rect(0, 0, 9, 9), &gfx->tmpl->slideMaster.root);
    gfx->tmpl->titleMaster = static_cast<page*>(gloc(gfx, sizeof(page)));
    std::memset(gfx->tmpl->titleMaster, 0, sizeof(page));
    gfx->pageList = static_cast<Pagelist*>(gloc(gfx, sizeof(Pagelist)));
    std::memset(gfx->pageList, 0, sizeof(Pagelist));
    gfx->pageList->group = group({rect(0, 0, 1, 1)});

    // These two guards make sure the document really holds something before it is cleared;
    // otherwise the zero counts below would prove nothing.
    ASSERT_GT(owned(), 50u);
    // One system image and one Java image. The number is still 2 although the image thing has been
    // copied, so the copy holds no host images of its own.
    ASSERT_EQ(kvs::liveImages(), 2u);
    clearGE(gfx);
    EXPECT_EQ(owned(), 0u);
    EXPECT_EQ(kvs::liveImages(), 0u);
    EXPECT_EQ(gfx->viewMode, VIEW_SLIDES);
    EXPECT_EQ(gfx->pageCount, 0);
    EXPECT_EQ(gfx->pages, nullptr);
    EXPECT_EQ(gfx->rootGroup, nullptr);
    EXPECT_EQ(gfx->tmpl, nullptr);
    EXPECT_EQ(gfx->ncmaps, 0);
    EXPECT_EQ(gfx->nlinks + gfx->nembeds + gfx->ncarts + gfx->nparts + gfx->nfonts, 0);
    EXPECT_EQ(gfx->notesPrint, nullptr);
    EXPECT_EQ(gfx->print.pageWidth, 8500) << "the base print settings stay";
    // A second clear must cope with null arrays and zero counts without freeing anything again.
    clearGE(gfx);  // already empty
    EXPECT_EQ(owned(), 0u);
}

// While a master is shown, the page array pointer and the save area refer to different storage,
// and in other states to the same storage. Clearing has to release each page array once in both
// situations.
TEST_F(Dispose, ClearingWithAMasterShownFreesEveryPageOnce) {
    addLink("l");
    add(group({inset(INSET_LINKED, 0), rect(0, 0, 1, 1)}));
    gfx->tmpl = static_cast<Template*>(gloc(gfx, sizeof(Template)));
    std::memset(gfx->tmpl, 0, sizeof(Template));
    Template* tm = gfx->tmpl;
    tm->slideMaster.root.type = GROUP;
    makeData(gfx, &tm->slideMaster.root, GROUP);
    add(rect(0, 0, 2, 2), &tm->slideMaster.root);
    // The master is the paint list; the document's pages are parked in the save area.
    tm->savedPages = gfx->pages;
    tm->savedPageCount = gfx->pageCount;
    // From here on the page pointer leads into the template block and is not an allocation of its
    // own, so it must not be freed as an array. The document's real pages are reachable through
    // the save area alone, which is why they are parked before this assignment.
    gfx->pages = &tm->slideMaster;
    gfx->pageCount = 1;
    gfx->rootGroup = &tm->slideMaster.root;
    clearGE(gfx);
    EXPECT_EQ(owned(), 0u);
    EXPECT_EQ(gfx->pages, nullptr);

    // The save area repeating the document's own array (as the slide view leaves it).
    GFX* g = newDoc();
    add(rect(0, 0, 1, 1), nullptr, g);
    g->tmpl = static_cast<Template*>(gloc(g, sizeof(Template)));
    std::memset(g->tmpl, 0, sizeof(Template));
    // Both fields now hold the same address. Freeing the save area and the document's pages
    // independently would release one array twice.
    g->tmpl->savedPages = g->pages;
    g->tmpl->savedPageCount = g->pageCount;
    clearGE(g);
    EXPECT_EQ(owned(), 0u);
}

// geFreeChart releases what a record holds and resets it, but the record itself lives in the
// document's chart list. That is why its fields can still be read after the call and why one block
// more than before remains.
TEST_F(Dispose, ChartRecordsReleaseEveryBlockTheyOwn) {
    size_t before = owned();
    BgChart* ch = charttest::addChart(gfx);
    ASSERT_GT(owned() - before, 90u);
    geFreeChart(gfx, ch);
    EXPECT_EQ(owned(), before + 1) << "only the chart list itself is left";
    EXPECT_EQ(ch->xAxes, nullptr);
    EXPECT_EQ(ch->nGroups, 0);
    EXPECT_EQ(ch->sheet, nullptr);
    EXPECT_EQ(ch->title, nullptr);
    geFreeChart(gfx, ch);  // a freed record frees nothing again

    // Range elements that say leaf with no count, or a count with no children, still release
    // what they hold.
    size_t mark = owned();
    BgElement* odd = charttest::leaf(gfx, "A1");
    odd->count = 0;
    bgFreeItem(gfx, odd);
    // A zeroed element has no child pointer, so its count of 4 promises children that are not
    // there; the walk must test the pointer before following the count.
    BgElement* empty = charttest::zeroed<BgElement>(gfx);
    empty->kind = 1;
    empty->count = 4;
    bgFreeItem(gfx, empty);
    EXPECT_EQ(owned(), mark);
    // A null sheet is accepted and ignored.
    bgFreeDataSheet(gfx, nullptr, 1);
}

TEST_F(Dispose, ClearingADocumentFreesItsCharts) {
    charttest::addChart(gfx);
    BgChart* second = charttest::addChart(gfx);
    second->sheetOrientation = 0;  // the first headings name the rows
    // The two heading lists change places along with the orientation, so the document holds one
    // chart in each layout and clearing has to release the headings of both.
    std::swap(second->sheet->firstHeadings, second->sheet->secondHeadings);
    clearGE(gfx);
    EXPECT_EQ(owned(), 0u);
    EXPECT_EQ(gfx->ncharts, 0);
    EXPECT_EQ(gfx->charts, nullptr);
}

// A chart's drawing may be on a page as well as in the chart record, or in the record alone. The
// colour map walk has to reach the second kind through the record, and must not handle the first
// kind twice.
TEST_F(Dispose, RemovingAColourMapRenumbersEachChartDrawingOnce) {
    auto image = [&](int map) {
        thing* t = makeThing(gfx, IMAGE, nullptr);
        static_cast<ImageData*>(t->data)->cmap = map;
        return t;
    };
    thing* shown = image(3);  // a drawing on the page: the page walk renumbers it
    thing* shownGroup = group({shown});
    add(shownGroup);
    thing* aside = image(3);  // a drawing only the chart record holds
    thing* asideGroup = group({aside});
    thing* below = image(1);
    thing* belowGroup = group({below});
    for (thing* t : {shownGroup, asideGroup, belowGroup}) {
        gfx->charts = static_cast<BgChart*>(regloc(gfx, gfx->charts, sizeof(BgChart) * (gfx->ncharts + 1)));
        BgChart& ch = gfx->charts[gfx->ncharts++];
        // The new list slot holds leftover bytes after the array grows, so it is cleared before
        // the drawing is set; the walk then sees null for everything else.
        std::memset(static_cast<void*>(&ch), 0, sizeof ch);
        ch.thing = t;
    }
    compressRefCount(gfx, REF_CMAP, 2);
    EXPECT_EQ(static_cast<ImageData*>(shown->data)->cmap, 2) << "lowered once, not twice";
    EXPECT_EQ(static_cast<ImageData*>(aside->data)->cmap, 2);
    // Map 1 lies below the removed entry 2 and keeps its number, whereas the two images on map 3
    // now name 2.
    EXPECT_EQ(static_cast<ImageData*>(below->data)->cmap, 1);
    compressRefCount(gfx, REF_LINK, 0);  // other tables leave the charts alone
    EXPECT_EQ(static_cast<ImageData*>(aside->data)->cmap, 2);
    disposeThing(gfx, asideGroup, 1);
    disposeThing(gfx, belowGroup, 1);
}

// A use after free mended: the thing a tool made last, deleted and then dropped with the undo
// record that held it, left the newest-part builtin reading freed memory.
TEST_F(Dispose, ADisposedThingIsNoLongerTheNewestOrLastMade) {
    thing* a = rect(0, 0, 10, 10);
    thing* other = rect(20, 20, 30, 30);
    // Both fields merely point at a thing and do not own it, so disposing of that thing has to
    // reset them, while disposing of an unrelated one must leave them alone.
    gfx->newestPart = a;
    gfx->lastPrim = a;
    disposeThing(gfx, other, 1);
    EXPECT_EQ(gfx->newestPart, a);
    disposeThing(gfx, a, 1);
    EXPECT_EQ(gfx->newestPart, nullptr);
    EXPECT_EQ(gfx->lastPrim, nullptr);
}
