#include <gtest/gtest.h>

#include "core/pictures_testing.h"
#include "core/registry.h"
#include "core/window_testing.h"
#include "edit/edit.h"
#include "kv/toolkit.h"
#include "kvs_drawing.h"
#include "pages/outline_testing.h"
#include "pages/textediting.h"
#include "render/render.h"

namespace {

using Pages = std::vector<std::string>;

struct OutlinePaste : Outline {
    GFX* src = nullptr;
    void SetUp() override {
        Outline::SetUp();
        build({{"A", {"a1"}}, {"B", {"b1"}}});
        open();
        GFX* keep = g;
        src = grMainInit(task, 0, 1);
        initGE(src, 1);
        g = keep;
    }
    void TearDown() override {
        close();
        Outline::TearDown();
    }
    // A pasted text box of the role with the given paragraphs.
    thing* pasted(uint32_t role, std::initializer_list<std::string> ps) {
        thing* b = makeThing(src, TEXTBOX, &src->newAttr);
        bool first = true;
        for (const auto& s : ps) {
            GFX* keep = g;
            g = src;
            addStrToTextBox(src, b, strOf((first ? "" : "\n") + s), -1);
            g = keep;
            first = false;
        }
        b->flags |= role;
        addToPage(src, &src->pages[src->curPage], b, -1);
        return b;
    }
};

TEST_F(OutlinePaste, TwoTitlesEachWithAListMakeTwoSlidesAfterTheCursorsSlide) {
    pasted(OROLE_TITLE, {"T1"});
    pasted(OROLE_LIST, {"x1", "x2"});
    pasted(OROLE_TITLE, {"T2"});
    pasted(OROLE_LIST, {"y1"});
    geSetOCursorPos(g, 1, 1);
    gOCreatePage(g, src);
    EXPECT_EQ(pageTexts(), (Pages{"A;a1", "T1;x1/x2", "T2;y1", "B;b1"}));
    EXPECT_EQ(outlineText(), "A/a1/T1/x1/x2/T2/y1/B/b1");
}

TEST_F(OutlinePaste, ListsPastedIntoATitleJoinItsFirstBody) {
    pasted(OROLE_LIST, {"x1", "x2"});
    pasted(OROLE_LIST, {"y1"});
    int role = -1;
    EXPECT_EQ(gCheckForUnity(src, &role), 1);
    EXPECT_EQ(role, 2);
    geSetOCursorPos(g, 1, 1);  // in the title A
    gOSplitPage(g, src);
    EXPECT_EQ(pageTexts(), (Pages{"A;a1/x1/x2/y1", "B;b1"}));
}

TEST_F(OutlinePaste, MixedRolesAreNoUnityAndThingsWithoutRoleOrTextAreSkipped) {
    pasted(OROLE_LIST, {"x1"});
    pasted(0, {"stray"});  // no role
    thing* empty = makeThing(src, TEXTBOX, &src->newAttr);
    empty->flags |= OROLE_TITLE;
    addToPage(src, &src->pages[src->curPage], empty, -1);
    int role = -1;
    EXPECT_EQ(gCheckForUnity(src, &role), 1);
    pasted(OROLE_SECOND, {"s"});
    EXPECT_EQ(gCheckForUnity(src, &role), 0);
    EXPECT_EQ(role, 2);
    geSetOCursorPos(g, 3, 3);
    gOSplitPage(g, src);  // mixed: new slides
    EXPECT_EQ(g->pageCount, 3);
    EXPECT_EQ(pageTexts()[1], ";x1/s");  // the second text finds no empty text placeholder: the list takes it
}

TEST_F(OutlinePaste, ASlideIconHighlightsTheSlideButNotTheNextTitle) {
    grOHilitePage(g, 0);
    EXPECT_EQ(g->textSel[0], 0);
    EXPECT_EQ(g->textSel[1], os()->segs[1].end);
    EXPECT_LT(g->textSel[1], os()->segs[2].start);
    EXPECT_EQ(g->textSel[2], 0);  // the cursor column of the start
    grOHiliteSegment(g, 3);
    EXPECT_EQ(g->textSel[0], os()->segs[3].start);
    EXPECT_EQ(g->textSel[1], os()->segs[3].end);
    grOHilitePage(g, 99);  // outside the segments: nothing
    EXPECT_EQ(g->textSel[0], os()->segs[3].start);
}

// A click on a marker selects its slide or its segment; the next key replaces just that.
TEST_F(OutlinePaste, TypingAfterAClickOnAMarkerReplacesWhatItSelected) {
    struct Case {
        int kind, index;
        const char* outline;
    } cases[] = {
        {5, 1, "A/x/B/b1"},  // the body marker of slide 1
        {5, 3, "A/a1/B/x"},  // the body marker of slide 2
        {4, 2, "A/a1/x/"},   // the slide icon of slide 2: its title and body, the body left empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outline);
        close();
        build({{"A", {"a1"}}, {"B", {"b1"}}});
        open();
        geSetOCursorPos(g, 1, 1);  // A|, as a click in the text leaves it
        geOutlinePageMarkers(g, g->pages);
        thing* marker = nullptr;
        auto* gd = static_cast<GroupData*>(g->pageList->group->data);
        for (int i = 0; i < gd->nitems; ++i) {
            const InsetData* d = tData<InsetData>(gd->items[i]);
            if (d && ((d->iflags >> 6) & 7) == c.kind && d->index == c.index) marker = gd->items[i];
        }
        ASSERT_NE(marker, nullptr);
        g->pickedThing = marker;
        doSingleClick(g);
        geInsertTextChar(g, 'x');
        EXPECT_EQ(outlineText(), c.outline);
    }
}

// The same edit made in the outline and on the slides leaves the same placeholder texts.
TEST_F(OutlinePaste, AnOutlineEditMatchesTheSameEditOnTheSlides) {
    close();
    build({{"One", {"p1", "p2"}}, {"Two", {"q1"}}, {"Three", {"r1", "r2"}}});
    auto snapshot = [&]() {
        std::vector<std::vector<std::string>> out;
        for (int j = 0; j < g->pageCount; ++j) {
            auto* gd = static_cast<GroupData*>(g->pages[j].root.data);
            for (int i = 0; gd && i < gd->nitems; ++i) {
                auto* d = static_cast<PlaceholderData*>(gd->items[i]->data);
                std::vector<std::string> things;
                auto* bd = d->content ? static_cast<TextBoxData*>(d->content->data) : nullptr;
                for (int k = 0; bd && k < bd->nitems; ++k) {
                    auto* td = static_cast<TextData*>(bd->items[k]->data);
                    things.emplace_back(td->chars, td->chars + td->len);
                }
                out.push_back(things);
            }
        }
        return out;
    };
    // On the slides: "q1" becomes "qz1" and "r2" loses its "r".
    auto* q = static_cast<PlaceholderData*>(static_cast<GroupData*>(g->pages[1].root.data)->items[1]->data);
    auto* qd = static_cast<TextData*>(static_cast<TextBoxData*>(q->content->data)->items[0]->data);
    const uint16_t q1[] = {'q', 'z', '1', 0};
    qd->chars = static_cast<uint16_t*>(regloc(g, qd->chars, sizeof q1));
    std::memcpy(qd->chars, q1, sizeof q1);
    qd->len = 3;
    auto* r = static_cast<PlaceholderData*>(static_cast<GroupData*>(g->pages[2].root.data)->items[1]->data);
    auto* rd = static_cast<TextData*>(static_cast<TextBoxData*>(r->content->data)->items[1]->data);
    rd->chars[1] = '2';
    rd->len = 2;
    const auto onSlides = snapshot();
    // In the outline, from the same slides as before.
    qd->chars[1] = '1', qd->len = 2;
    rd->chars[1] = 'r', rd->chars[2] = '2', rd->len = 3;
    open();
    EXPECT_EQ(outlineText(), "One/p1/p2/Two/q1/Three/r1/r2");
    type('z', 15);
    erase(29 - 1 - 2 + 1, 1);  // the r of r2
    rebuild();
    EXPECT_EQ(outlineText(), "One/p1/p2/Two/qz1/Three/r1/2");
    EXPECT_EQ(snapshot(), onSlides);
}

TEST_F(OutlinePaste, TheOutlineRendersToAPng) {
    if (!kvs::xAvailable()) GTEST_SKIP() << "no X server";
    ASSERT_EQ(openUnmappedWindow(g, 8000, 6000, "outline"), 0);
    close();
    g->winRect = GRect{0, 0, 7999, 5999};
    build({{"First slide", {"one point", "another point"}}, {"Second", {"more"}}});
    open();
    grOutlinePageDraw(g);
    kvs::xSync();
    expectPicture(g->shell, "pages", "outline.png");
    int ink = 0;
    for (uint32_t px : kvs::windowImage(g->shell)) ink += px != 0xFFFFFFu;
    EXPECT_GT(ink, 200);
    EXPECT_FALSE(os()->flags & (OL_MAKE_MARKERS | OL_MOVE_MARKERS));
}

}  // namespace
