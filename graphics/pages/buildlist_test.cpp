#include "core/masters.h"

#include <cstring>
#include <vector>

#include "core/cleardoc.h"
#include "core/context.h"
#include "core/copy.h"
#include "core/docs_testing.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/things.h"
#include "kv/files.h"
#include "kvs_masters.h"

struct MastersTest : DocFixture {
    void SetUp() override {
        DocFixture::SetUp();
        initGE(g, 1);
        pg = &g->pages[0];
    }
    page* pg = nullptr;
    // A placeholder of kind with build step s (or none), added to the page.
    thing* ph(int s, int kind = 1, bool builds = true) {
        thing* t = makeThing(g, PLACEHOLDER, &g->newAttr);
        auto* d = static_cast<PlaceholderData*>(t->data);
        d->kind = kind;
        if (s >= 0) {
            d->build = gNewBuildInfo(g);
            d->build->sequence = s;
        }
        if (builds) d->pflags |= 0x4;
        tAddToPaintList(g, t, -1, 0);
        return t;
    }
    int step(thing* t) const { return static_cast<PlaceholderData*>(t->data)->build->sequence; }
    std::vector<thing*> list() const {
        return std::vector<thing*>(pg->buildList, pg->buildList + pg->buildCount);
    }
};

TEST_F(MastersTest, LayoutPlaceholderCounts) {
    const int expect[] = {2, 2, 3, 3, 4, 4, 4, 4, 5, 0, 0};
    for (int l = 0; l <= 10; ++l) {
        pg->layout = l;
        EXPECT_EQ(grCountTemplateObjects(g, pg), expect[l]) << l;
    }
}

TEST_F(MastersTest, GeneratingTheBuildList) {
    pg->layout = 9;
    thing* a = ph(1);
    grGenerateBuildList(g, pg);
    EXPECT_EQ(pg->buildCount, 0);
    EXPECT_EQ(pg->buildList, nullptr);

    pg->layout = 0;  // two placeholders: step 7 becomes 1
    static_cast<PlaceholderData*>(a->data)->build->sequence = 7;
    grGenerateBuildList(g, pg);
    EXPECT_EQ(step(a), 1);
    EXPECT_EQ(list(), (std::vector<thing*>{nullptr, a}));

    pg->layout = 8;  // five placeholders: step 5 is kept and the list has six entries
    static_cast<PlaceholderData*>(a->data)->build->sequence = 5;
    thing* off = ph(0, 1, false);  // takes no part in builds
    grGenerateBuildList(g, pg);
    EXPECT_EQ(step(a), 5);
    EXPECT_EQ(pg->buildCount, 6);
    EXPECT_EQ(pg->buildList[5], a);
    int index = -1;
    EXPECT_EQ(gCheckInBuildList(g, pg, off, &index), 1);  // found in the page's own list
    EXPECT_EQ(index, 1);
    EXPECT_EQ(gCheckInBuildList(g, pg, nullptr, &index), 0);
    EXPECT_EQ(index, 0);
    grClearBuildList(g, pg);
    EXPECT_EQ(pg->buildCount, 0);
    EXPECT_EQ(step(a), 5);
}

TEST_F(MastersTest, AddingRearrangingAndDeleting) {
    pg->layout = 4;  // four placeholders
    thing* a = ph(3);
    grAddToBuildList(g, pg, a);
    EXPECT_EQ(list(), (std::vector<thing*>{nullptr, nullptr, nullptr, a}));
    thing* b = ph(2);
    grAddToBuildList(g, pg, b);
    EXPECT_EQ(list(), (std::vector<thing*>{nullptr, nullptr, b, a}));
    thing* c = ph(0);
    grAddToBuildList(g, pg, c);
    thing* d = ph(0);
    grAddToBuildList(g, pg, d);  // slot 0 taken: d takes it, c moves to the end
    EXPECT_EQ(list(), (std::vector<thing*>{d, nullptr, b, a, c}));
    EXPECT_EQ(step(c), 4);
    EXPECT_EQ(step(d), 0);

    grDeleteFromBuildList(g, pg, nullptr);
    thing* e = ph(-5);  // no build record: nothing happens
    grAddToBuildList(g, pg, e);
    EXPECT_EQ(pg->buildCount, 5);

    // Deleting slot 1 of four: slots 2 and 3 move to 1 and 2.
    grClearBuildList(g, pg);
    static_cast<PlaceholderData*>(c->data)->build->sequence = 1;
    static_cast<PlaceholderData*>(d->data)->build->sequence = 0;
    grGenerateBuildList(g, pg);
    ASSERT_EQ(list(), (std::vector<thing*>{d, c, b, a}));
    grDeleteFromBuildList(g, pg, c);
    EXPECT_EQ(list(), (std::vector<thing*>{d, b, a}));
    EXPECT_EQ(step(b), 1);
    EXPECT_EQ(step(a), 2);

    // Rearranging: a (slot 2) asks for step 0 and changes places with d.
    static_cast<PlaceholderData*>(a->data)->build->sequence = 0;
    grReArrangeBuildList(g, pg, a, 2);
    EXPECT_EQ(list(), (std::vector<thing*>{a, b, d}));
    EXPECT_EQ(step(d), 2);
    static_cast<PlaceholderData*>(b->data)->build->sequence = 9;  // past the end: the last slot
    grReArrangeBuildList(g, pg, b, 1);
    EXPECT_EQ(list(), (std::vector<thing*>{a, d, b}));
    EXPECT_EQ(step(b), 2);
    grReArrangeBuildList(g, pg, b, 77);  // a slot outside the list is left alone
    EXPECT_EQ(list(), (std::vector<thing*>{a, d, b}));
}

TEST_F(MastersTest, NotesPlaceholders) {
    thing* r = makeThing(g, RECT, &g->newAttr);
    tAddToPaintList(g, r, -1, 0);
    ph(-1, 6, false);
    int img = -1, notes = -1;
    gCheckNotesPlaceholders(g, &img, &notes);
    EXPECT_EQ(img, 0);
    EXPECT_EQ(notes, 1);
    gSetNotesPlaceholders(g, 1, 1, 0);
    ASSERT_EQ(kvs::templateCalls().size(), 1u);
    EXPECT_EQ(kvs::templateCalls()[0].slot, 14);
    EXPECT_EQ(kvs::templateCalls()[0].kind, 5);
    g->rootGroup = &g->pages[0].root;
    clearGE(g);
    initGE(g, 1);
    gSetNotesPlaceholders(g, 1, 1, 0);
    ASSERT_EQ(kvs::templateCalls().size(), 3u);
    EXPECT_EQ(kvs::templateCalls()[1].slot, 14);
    EXPECT_EQ(kvs::templateCalls()[2].slot, 15);
    EXPECT_EQ(kvs::templateCalls()[2].kind, 6);
    gSetNotesPlaceholders(g, 1, 1, 1);
    EXPECT_EQ(kvs::templateCalls().size(), 3u);
    ASSERT_EQ(kvs::mastersCalls().size(), 1u);
    EXPECT_EQ(kvs::mastersCalls()[0].pageIndex, g->curPage);
    EXPECT_EQ(kvs::mastersCalls()[0].slideMaster, 0);
    EXPECT_EQ(kvs::mastersCalls()[0].notesMaster, 1);
}

struct SchemeTest : MastersTest {
    void SetUp() override {
        MastersTest::SetUp();
        tm = static_cast<Template*>(gloc(g, sizeof(Template)));
        std::memset(tm, 0, sizeof *tm);
        g->tmpl = tm;
        for (int i = 0; i < 24; ++i) tm->slideMaster.scheme.slots[i] = i + 1;
        old = tm->slideMaster.scheme;
        for (Attr* a : sets()) a->fillFg = a->fillBg = a->bulletColor = a->lineFillFg = -1;
    }
    std::vector<Attr*> sets() {
        std::vector<Attr*> v = {&tm->titleBoxAttr, &tm->titleTextAttr, &tm->listBoxAttr};
        for (Attr& a : tm->listLevelAttr) v.push_back(&a);
        v.push_back(&tm->notesBoxAttr);
        for (Attr& a : tm->notesLevelAttr) v.push_back(&a);
        return v;
    }
    Template* tm = nullptr;
    ColorScheme old{};
};

TEST_F(SchemeTest, Color02RewritesTheTwelveTextSetsOnly) {
    tm->slideMaster.scheme.slots[2] = 40;
    checkTemplateAttrs(g, &old);
    std::vector<Attr*> v = sets();
    EXPECT_EQ(v[0]->fillFg, -1);
    EXPECT_EQ(v[1]->fillFg, -1);
    for (size_t i = 2; i < v.size(); ++i) {
        EXPECT_EQ(v[i]->fillFg, 40) << i;
        EXPECT_EQ(v[i]->fillBg, -1) << i;
    }
}

TEST_F(SchemeTest, Color04SetsEveryBulletAndAccentsChangeNothing) {
    for (int w = 7; w < 23; ++w) tm->slideMaster.scheme.slots[w] += 100;  // accents only
    checkTemplateAttrs(g, &old);
    for (Attr* a : sets()) {
        EXPECT_EQ(a->bulletColor, -1);
        EXPECT_EQ(a->fillFg, -1);
    }
    old = tm->slideMaster.scheme;
    tm->slideMaster.scheme.slots[6] = 33;
    tm->slideMaster.scheme.slots[0] = 31;
    checkTemplateAttrs(g, &old);
    std::vector<Attr*> v = sets();
    for (Attr* a : v) EXPECT_EQ(a->bulletColor, 33);
    EXPECT_EQ(v[0]->fillFg, 31);
    EXPECT_EQ(v[1]->fillFg, 31);
    EXPECT_EQ(v[2]->fillFg, -1);
}

struct InsetTest : MastersTest {
    InsetData inset{};
    int marker = 0;
    DataPtr value() { return reinterpret_cast<DataPtr>(&marker); }
};

TEST_F(InsetTest, ValidInsetsAreNotReloaded) {
    g->links = static_cast<LinkInfo*>(gloc(g, sizeof(LinkInfo)));
    std::memset(g->links, 0, sizeof(LinkInfo));
    g->nlinks = 1;
    g->links[0].inset.data = value();
    g->links[0].inset.iflags = 1;
    inset.iflags = INSET_LINKED << 6;
    EXPECT_EQ(grValidateInset(g, &inset), 1);
    EXPECT_EQ(g->links[0].inset.data, value());
    inset.index = 3;  // names no entry
    EXPECT_EQ(grValidateInset(g, &inset), 0);
    g->links[0].inset.data = nullptr;
    g->nlinks = 0;
    gfree(g, g->links);
    g->links = nullptr;
}

// Asserts the least behaviour of stand-ins: gLoadInset (builtins).
TEST_F(InsetTest, EmbeddedInsets) {
    g->embeds = static_cast<EmbedInfo*>(gloc(g, sizeof(EmbedInfo)));
    std::memset(g->embeds, 0, sizeof(EmbedInfo));
    g->nembeds = 1;
    EmbedInfo& e = g->embeds[0];
    inset.iflags = INSET_EMBEDDED << 6;
    // A reload request forces the switch on; data present and no flags: no reload.
    e.reload = 1;
    e.inset.data = value();
    EXPECT_EQ(grValidateInset(g, &inset), 1);
    EXPECT_EQ(e.inset.data, value());
    // Data that cannot be written to a temporary file: the inset keeps its data and flags.
    e.reload = 0;
    e.inset.iflags = 0x4;
    char bad[] = "zz";
    e.data = bad;
    e.length = 1;
    EXPECT_EQ(grValidateInset(g, &inset), 0);
    EXPECT_EQ(e.inset.data, value());
    EXPECT_EQ(e.inset.iflags, 0x4u);
    EXPECT_TRUE(kvs::tempFiles().empty());
    // A failing inset macro: no data, word 0, switch set; the next validation loads again.
    char hex[] = "4142";
    e.data = hex;
    e.length = 2;
    e.inset.docType = 9;
    EXPECT_EQ(grValidateInset(g, &inset), 1);
    EXPECT_EQ(e.inset.data, nullptr);
    EXPECT_EQ(e.inset.docType, 0);
    EXPECT_EQ(e.inset.iflags & 1u, 1u);
    EXPECT_TRUE(e.inset.iflags & 0x4);
    EXPECT_TRUE(kvs::tempFiles().empty());
    e.data = nullptr;
    g->nembeds = 0;
    gfree(g, g->embeds);
    g->embeds = nullptr;
}
