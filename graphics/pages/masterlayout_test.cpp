// The host's layout placement seen from the library: the placeholders a presentation page gets
// from its layout words in the master's areas, one added on request, and the master-made things
// handed back when the master goes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "core/context.h"
#include "core/dispose.h"
#include "core/docs_testing.h"
#include "core/groups.h"
#include "core/object_testing.h"
#include "core/things.h"
#include "kv/masters.h"
#include "pages/converter_testing.h"
#include "pages/pages.h"
#include "pages/placeholders.h"
#include "pages/templates.h"

namespace {

struct MasterLayout : DocFixture {
    void SetUp() override {
        DocFixture::SetUp();
        initGE(g, 1);
        gAppendPage(g);
        gAppendPage(g);
        g->docKind = DOC_PRESENTATION;
        ASSERT_EQ(grCreateTemplate(g), 0);
        tm = g->tmpl;
        ASSERT_NE(tm, nullptr);
    }
    std::vector<thing*> children(thing* group) const {
        auto* d = static_cast<GroupData*>(group->data);
        return std::vector<thing*>(d->items, d->items + d->nitems);
    }
    std::vector<thing*> children(int pageIndex) const { return children(&g->pages[pageIndex].root); }
    static bool inside(const GRect& r, const GRect& area) {
        return r.x0 >= area.x0 && r.y0 >= area.y0 && r.x1 <= area.x1 && r.y1 <= area.y1 && r.x0 <= r.x1 &&
               r.y0 <= r.y1;
    }
    static bool overlap(const GRect& a, const GRect& b) {
        return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
    }
    void relayout(int pageIndex, int layout, std::vector<int> kinds) {
        page& pg = g->pages[pageIndex];
        pg.layout = layout;
        for (int k = 0; k < 4; ++k) pg.slotKinds[k] = kinds[k];
        grCreateTemplateMasters(g, pageIndex, 1, 1);
    }
    Template* tm = nullptr;
};

TEST_F(MasterLayout, ANewMasterGivesEachPageItsLayoutTitleFirst) {
    // Page 0: the title page (0, 1, 2, 3, 3): a title and a second text; the others a title and a list.
    const std::vector<thing*> first = children(0);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(tData<PlaceholderData>(first[0])->kind, 1);
    EXPECT_EQ(tData<PlaceholderData>(first[0])->slot, 0);
    EXPECT_EQ(tData<PlaceholderData>(first[0])->prect, tm->titleRect);
    EXPECT_EQ(first[0]->box, tm->titleRect);
    EXPECT_EQ(tData<PlaceholderData>(first[1])->kind, 1);
    EXPECT_EQ(tData<PlaceholderData>(first[1])->slot, 3);
    EXPECT_EQ(tData<PlaceholderData>(first[1])->prect, tm->listRect);
    for (int i = 1; i < 3; ++i) {
        const std::vector<thing*> c = children(i);
        ASSERT_EQ(c.size(), 2u) << i;
        EXPECT_EQ(tData<PlaceholderData>(c[0])->kind, 1);
        EXPECT_EQ(tData<PlaceholderData>(c[1])->kind, 2);
        EXPECT_EQ(tData<PlaceholderData>(c[1])->prect, tm->listRect);
        EXPECT_TRUE(c[1]->flags & SCHEMECOLOR);
        EXPECT_EQ(is_empty_page(g, &g->pages[i]), 1) << "unfilled placeholders leave a page empty";
        // Rebuilding places the same placeholders again, not a second set.
        grCreateTemplateMasters(g, i, 1, 1);
        EXPECT_EQ(children(i), c);
    }
    // The notes pages get the slide image and the speaker notes in the notes areas.
    const std::vector<thing*> notes = children(g->pages[1].notes);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(tData<PlaceholderData>(notes[0])->kind, 5);
    EXPECT_EQ(tData<PlaceholderData>(notes[0])->prect, tm->notesSlideRect);
    EXPECT_EQ(tData<PlaceholderData>(notes[1])->kind, 6);
    EXPECT_EQ(tData<PlaceholderData>(notes[1])->slot, 15);
    EXPECT_EQ(tData<PlaceholderData>(notes[1])->prect, tm->notesTextRect);
}

TEST_F(MasterLayout, EachLayoutPlacesItsSlotsInsideTheListArea) {
    const struct {
        int layout;
        bool title;
        int objects;
    } cases[] = {{0, true, 1}, {1, true, 1}, {2, true, 2}, {3, true, 2},  {4, true, 3},   {5, true, 3},
                 {6, true, 3}, {7, true, 3}, {8, true, 4}, {9, false, 0}, {10, false, 1}, {77, true, 1}};
    const GRect slide{tm->listRect.x0, tm->titleRect.y0, tm->listRect.x1, tm->listRect.y1};
    for (const auto& c : cases) {
        relayout(1, c.layout, {0, 3, 4, 13});
        const std::vector<thing*> items = children(1);
        ASSERT_EQ(items.size(), static_cast<size_t>(c.title + c.objects)) << c.layout;
        size_t at = 0;
        if (c.title) {
            EXPECT_EQ(tData<PlaceholderData>(items[0])->slot, 0) << c.layout;
            EXPECT_EQ(tData<PlaceholderData>(items[0])->prect, tm->titleRect);
            at = 1;
        }
        const int kinds[4] = {0, 3, 4, 13};
        for (int k = 0; k < c.objects; ++k) {
            PlaceholderData* d = tData<PlaceholderData>(items[at + k]);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->slot, 3 + k) << c.layout;
            EXPECT_EQ(d->kind, kinds[k]) << c.layout;
            EXPECT_TRUE(inside(d->prect, c.layout == 10 ? slide : tm->listRect)) << c.layout << " slot " << k;
            for (int j = 0; j < k; ++j)
                EXPECT_FALSE(overlap(d->prect, tData<PlaceholderData>(items[at + j])->prect))
                    << c.layout << " slots " << j << k;
        }
    }
    // Two columns split the list area with a gap of 250 between them.
    relayout(1, 2, {2, 2, 3, 3});
    const std::vector<thing*> cols = children(1);
    const GRect& l = tData<PlaceholderData>(cols[1])->prect;
    const GRect& r = tData<PlaceholderData>(cols[2])->prect;
    EXPECT_EQ(l.x0, tm->listRect.x0);
    EXPECT_EQ(r.x1, tm->listRect.x1);
    EXPECT_EQ(r.x0 - l.x1 - 1, 250);
    EXPECT_EQ(l.y0, tm->listRect.y0);
    EXPECT_EQ(l.y1, tm->listRect.y1);
    // A slot of kind 12 (none) or of no kind gets no placeholder.
    relayout(1, 2, {12, 99, 3, 3});
    EXPECT_EQ(children(1).size(), 1u);
}

TEST_F(MasterLayout, ANewLayoutKeepsWhatTheUserPutIn) {
    relayout(1, 1, {0, 2, 3, 3});
    std::vector<thing*> items = children(1);
    ASSERT_EQ(items.size(), 2u);
    // An object in the object slot; a rectangle outside every placeholder.
    thing* object = makeThing(g, RECT, &g->newAttr);
    object->box = GRect{0, 0, 99, 99};
    tData<PlaceholderData>(items[1])->content = object;
    thing* loose = makeThing(g, RECT, &g->newAttr);
    addToPage(g, &g->pages[1], loose, -1);
    gSetPage(g, 1);
    thing* title = tGetTemplateText(g, items[0], 1);  // the user starts typing into the title
    ASSERT_NE(title, nullptr);
    relayout(1, 3, {0, 2, 3, 3});
    items = children(1);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(tData<PlaceholderData>(items[0])->content, title);
    EXPECT_EQ(static_cast<TextBoxData*>(title->data)->width, tm->titleRect.x1 - tm->titleRect.x0 + 1);
    EXPECT_EQ(tData<PlaceholderData>(items[1])->content, object);  // the same placeholder, now in the top row
    EXPECT_EQ(tData<PlaceholderData>(items[1])->prect.y0, tm->listRect.y0);
    EXPECT_LT(tData<PlaceholderData>(items[1])->prect.y1, tm->listRect.y1);
    EXPECT_EQ(tData<PlaceholderData>(items[2])->kind, 2);
    EXPECT_EQ(items[3], loose);  // the page's own things follow the placeholders
    // The object slot changes kind: the filled placeholder stays beside a new empty one.
    relayout(1, 1, {2, 2, 3, 3});
    items = children(1);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(tData<PlaceholderData>(items[1])->kind, 2);
    EXPECT_EQ(tData<PlaceholderData>(items[1])->content, nullptr);
    EXPECT_EQ(tData<PlaceholderData>(items[2])->content, object);
    EXPECT_EQ(items[3], loose);
}

TEST_F(MasterLayout, AddingAListPlaceholderToTheCurrentThingList) {
    gSetPage(g, 1);
    ASSERT_EQ(g->rootGroup, &g->pages[1].root);
    tCreateTemplate(g, 3, 2);
    const std::vector<thing*> items = children(1);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(tData<PlaceholderData>(items[2])->kind, 2);
    EXPECT_EQ(tData<PlaceholderData>(items[2])->slot, 3);
    EXPECT_EQ(tData<PlaceholderData>(items[2])->prect, tm->listRect);
    EXPECT_EQ(g->pages[1].root.box.y1, tm->listRect.y1);
    // A kind outside the enumeration adds nothing.
    tCreateTemplate(g, 3, 15);
    EXPECT_EQ(children(1).size(), 3u);
}

TEST_F(MasterLayout, RemovingTheMasterTurnsPlaceholdersIntoPlainThings) {
    gSetPage(g, 1);
    std::vector<thing*> items = children(1);
    ASSERT_EQ(items.size(), 2u);
    thing* text = tGetTemplateText(g, items[0], 1);  // the user starts typing into the title
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(text->flags & TEMPLATETEXT);
    thing* loose = makeThing(g, RECT, &g->newAttr);
    addToPage(g, &g->pages[1], loose, -1);
    void** handed = nullptr;
    int count = -1;
    grRemoveTemplates(g, &handed, &count, 1);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(handed[0], items[0]);
    EXPECT_EQ(handed[1], items[1]);
    EXPECT_EQ(tData<PlaceholderData>(items[0])->content, nullptr);
    EXPECT_EQ(children(1), (std::vector<thing*>{text, loose}));
    EXPECT_FALSE(text->flags & TEMPLATETEXT);
    for (int k = 0; k < count; ++k) disposeThing(g, static_cast<thing*>(handed[k]), 1);
    std::free(handed);
    // Nothing master-made left: nothing handed back.
    grRemoveTemplates(g, &handed, &count, 1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(handed, nullptr);
    // The whole removal leaves every page without placeholders.
    grDeleteTemplateInfo(g);
    EXPECT_EQ(g->tmpl, nullptr);
    for (int i = 0; i < g->pageCount; ++i)
        for (thing* t : children(i)) EXPECT_NE(t->type, PLACEHOLDER) << i;
    EXPECT_EQ(children(1), (std::vector<thing*>{text, loose}));
}

}  // namespace
