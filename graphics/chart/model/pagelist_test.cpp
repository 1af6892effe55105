#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "commands/undo.h"
#include "core/chart_testing.h"
#include "core/cleardoc.h"
#include "core/context.h"
#include "core/dispose.h"
#include "core/docs_testing.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/schemes.h"
#include "core/things.h"
#include "core/transform.h"
#include "kv/textengine.h"
#include "kv/texts.h"
#include "msgids.h"
#include "pages/pages.h"
#include "pages/placeholders.h"
#include "pages/templates.h"
#include "pages/textthings.h"

namespace {

struct Pages : DocFixture {
    void SetUp() override {
        DocFixture::SetUp();
        initGE(g, 1);
    }
    thing* rect(int pageIndex) {
        thing* t = makeThing(g, RECT, &g->newAttr);
        addToPage(g, &g->pages[pageIndex], t, -1);
        return t;
    }
    thing* placeholder(int kind, thing* content = nullptr) {
        thing* t = makeThing(g, PLACEHOLDER, &g->newAttr);
        auto* d = static_cast<PlaceholderData*>(t->data);
        d->kind = kind;
        d->content = content;
        return t;
    }
    void presentation() {
        g->docKind = DOC_PRESENTATION;
        grCreateTemplate(g);
    }
};

TEST_F(Pages, EmptinessOfDrawingAndPresentationPages) {
    EXPECT_EQ(is_empty_page(g, &g->pages[0]), 1);
    thing* r = rect(0);
    EXPECT_EQ(is_empty_page(g, &g->pages[0]), 0);
    delThingFromPage(g, &g->pages[0], r);
    EXPECT_EQ(is_empty_page(g, &g->pages[0]), 1);
    uint16_t n1[] = {'a'}, n2[] = {'b'};
    int num = 0;
    setLayerName(g, &g->pages[0], &num, n1, 1, 0);
    EXPECT_EQ(is_empty_page(g, &g->pages[0]), 0);  // a second layer that is no master layer
    setLayerName(g, &g->pages[0], &num, n2, 1, 0);
    EXPECT_EQ(num, 2);
    EXPECT_EQ(is_empty_page(g, &g->pages[0]), 0);
}

TEST_F(Pages, PresentationPageZeroKeepsLayoutZeroAndLaterPagesCountEmpty) {
    presentation();
    EXPECT_EQ(g->pages[0].layout, 0);
    EXPECT_EQ(is_empty_page(g, &g->pages[0]), 0);
    int i = gAppendPage(g);
    ASSERT_EQ(i, 1);
    page& p = g->pages[1];
    EXPECT_EQ(p.layout, 1);
    EXPECT_EQ(p.slotKinds[0], 2);
    EXPECT_EQ(p.slotKinds[2], 3);
    EXPECT_EQ(is_empty_page(g, &p), 1);
    thing* ph = placeholder(2);
    addToPage(g, &p, ph, -1);
    EXPECT_EQ(is_empty_page(g, &p), 1);  // unfilled
    static_cast<PlaceholderData*>(ph->data)->pflags |= 1;
    EXPECT_EQ(is_empty_page(g, &p), 0);  // kept
}

TEST_F(Pages, NextFromTheLastAppendsAndPrevRemovesIt) {
    gNextPage(g);
    EXPECT_EQ(g->pageCount, 2);
    EXPECT_EQ(g->curPage, 1);
    EXPECT_EQ(g->undoKind, UNDO_PAGE_INSERT);
    gPrevPage(g);
    EXPECT_EQ(g->pageCount, 1);
    EXPECT_EQ(g->curPage, 0);
    EXPECT_EQ(g->rootGroup, &g->pages[0].root);
    // Going back never removes the page it arrives at, even when empty.
    gNextPage(g);
    gNextPage(g);
    rect(2);
    EXPECT_EQ(g->pageCount, 3);
    gSetPage(g, 0);
    EXPECT_EQ(g->pageCount, 3);  // the last page holds a thing
    gSetPage(g, 1);
    gDeletePage(g, 2, 1, 0, 0);
    gSetPage(g, 0);
    EXPECT_EQ(g->pageCount, 1);
}

// Back from the last of four empty pages, by one page or to a page: the empty pages after the
// arrival go, the arrival and every page before it stay, empty as they are.
TEST_F(Pages, GoingBackKeepsTheArrivalAndThePagesBeforeIt) {
    struct Case {
        const char* what;
        int to;
        bool previous;
    } cases[] = {{"previous", 2, true}, {"to page 2", 1, false}, {"to page 1", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gSetPage(g, 0);
        while (g->pageCount < 4) gNextPage(g);
        gSetPage(g, 3);
        ASSERT_EQ(g->pageCount, 4);
        ASSERT_EQ(g->curPage, 3);
        if (c.previous)
            gPrevPage(g);
        else
            gSetPage(g, c.to);
        EXPECT_EQ(g->curPage, c.to);
        EXPECT_EQ(g->pageCount, c.to + 1);
        EXPECT_EQ(g->rootGroup, &g->pages[c.to].root);
    }
}

TEST_F(Pages, DeletingKeepsTheOnlyPageAndTheCurrentIndexValid) {
    EXPECT_EQ(gDeletePage(g, 0, 1, 0, 1), 0);
    EXPECT_EQ(g->pageCount, 1);  // the only page stays, result 0
    gAppendPage(g);
    gAppendPage(g);
    rect(1);
    EXPECT_EQ(gDeletePage(g, 1, 0, 0, 0), 1);  // not empty
    gLoadPage(g, 2);
    EXPECT_EQ(gDeletePage(g, 2, 1, 0, 1), 0);
    EXPECT_EQ(g->undoKind, UNDO_PAGE_DELETE);
    EXPECT_EQ(g->pageCount, 2);
    EXPECT_EQ(g->curPage, 1);  // the new last page
    EXPECT_EQ(g->rootGroup, &g->pages[1].root);
    gDeletePage(g, 0, 1, 0, 0);
    EXPECT_EQ(g->curPage, 0);  // the same page, one index lower
    auto* root = static_cast<GroupData*>(g->pages[0].root.data);
    EXPECT_EQ(root->nitems, 1);
}

TEST_F(Pages, CopiesShareNothingWithTheirSource) {
    page& src = g->pages[0];
    src.attached = gloc(g, 8);
    src.attachedSize = 8;
    BgChart* model = charttest::addChart(g);
    std::snprintf(model->name, sizeof model->name, "%s", "Chart");
    thing* chart = makeThing(g, GROUP, &g->newAttr);
    chart->flags |= CHARTPART;
    chart->chart = 1;
    thing* ph = placeholder(4, chart);
    static_cast<PlaceholderData*>(ph->data)->pref = 1;
    addToPage(g, &src, ph, -1);
    addToPage(g, &src, placeholder(4), -1);
    // Chart id 1 but content that is no chart part: the copy names no chart.
    thing* plain = placeholder(4, makeThing(g, RECT, &g->newAttr));
    static_cast<PlaceholderData*>(plain->data)->pref = 1;
    addToPage(g, &src, plain, -1);
    src.buildCount = 1;
    src.buildList = static_cast<thing**>(gloc(g, sizeof(thing*)));
    src.buildList[0] = ph;
    src.scheme.customCount = 2;
    src.scheme.customColors = static_cast<int32_t*>(gloc(g, 8));
    src.hdrFtr = static_cast<HdrFtrPage*>(gloc(g, sizeof(HdrFtrPage)));
    std::memset(src.hdrFtr, 0, sizeof(HdrFtrPage));
    gDuplicatePage(g, 0);
    ASSERT_EQ(g->pageCount, 2);
    page& a = g->pages[0];
    page& b = g->pages[1];
    EXPECT_EQ(g->curPage, 1);
    EXPECT_EQ(b.attached, nullptr);
    EXPECT_EQ(b.attachedSize, 0);
    EXPECT_EQ(b.buildCount, 0);
    EXPECT_EQ(b.buildList, nullptr);
    EXPECT_NE(b.hdrFtr, a.hdrFtr);
    EXPECT_NE(b.scheme.customColors, a.scheme.customColors);
    EXPECT_NE(b.layers, a.layers);
    auto* bg = static_cast<GroupData*>(b.root.data);
    ASSERT_EQ(bg->nitems, 3);
    EXPECT_NE(bg->items[0], ph);
    // The chart placeholder's copy has a chart of its own: the second of the list, named by
    // the copy and by its content, while the source keeps the first.
    ASSERT_EQ(g->ncharts, 2);
    auto* copied = static_cast<PlaceholderData*>(bg->items[0]->data);
    EXPECT_EQ(copied->pref, 2);
    ASSERT_NE(copied->content, nullptr);
    EXPECT_NE(copied->content, chart);
    EXPECT_EQ(copied->content->chart, 2);
    EXPECT_EQ(static_cast<PlaceholderData*>(ph->data)->pref, 1);
    EXPECT_EQ(chart->chart, 1);
    EXPECT_STRNE(g->charts[1].name, g->charts[0].name);
    EXPECT_NE(g->charts[1].title, g->charts[0].title);  // a copy, not a shared record
    EXPECT_STREQ(g->charts[1].title, "Title");
    // A chart placeholder without content, or whose content is no chart part, names no chart.
    EXPECT_EQ(static_cast<PlaceholderData*>(bg->items[1]->data)->pref, 0);
    EXPECT_EQ(static_cast<PlaceholderData*>(bg->items[2]->data)->pref, 0);
    gClearPage(g, &a, 0);  // the copy keeps working after its source is released
    EXPECT_EQ(b.scheme.customCount, 2);
}

TEST_F(Pages, HostAsksWhetherTheCurrentPageIsEmpty) {
    EXPECT_EQ(get_page_info_from_ge(task), 0);  // not the task's main context
    EXPECT_EQ(grIsMultiPage(g), 1);
    g->docKind = DOC_PRESENTATION;
    g->viewMode = VIEW_SORTER;
    EXPECT_EQ(grIsMultiPage(g), 0);
    g->viewMode = VIEW_NOTES;
    EXPECT_EQ(grIsMultiPage(g), 1);
}

// ---------------------------------------------------------------------------------------------
// The slide sorter.

struct Sorter : Pages {
    void grid(int pages) {
        g->docKind = DOC_PRESENTATION;
        while (g->pageCount < pages) gAppendPage(g);
        for (int i = 0; i < g->pageCount; ++i) g->pages[i].transEffect = 100 + i;  // page tags
        g->viewMode = VIEW_SORTER;
    }
    int perRowFor(int n) {
        int w = (g->print.pageWidth - g->print.leftMargin - g->print.rightMargin) / 3;
        g->winRect = GRect{0, 0, 250 + n * (w + 500), 600};
        return w;
    }
};

TEST_F(Sorter, GridRows) {
    grid(7);
    perRowFor(3);
    Pagelist* pl = gCreatePagelist(g, nullptr);
    EXPECT_EQ(pl->perRow, 3);
    EXPECT_EQ(pl->rows, 3);
    g->winRect.x1 -= 1;  // one unit short of the third cell and its 250 margin
    Pagelist* two = gCreatePagelist(g, nullptr);
    EXPECT_EQ(two->perRow, 2);
    g->winRect.x1 += 1;
    g->pageCount = 6;
    Pagelist* pl6 = gCreatePagelist(g, pl->group);
    EXPECT_EQ(pl6->rows, 3);
    g->pageCount = 7;
    g->winRect = GRect{0, 0, 10, 10};  // narrower than a cell: one a row
    Pagelist* narrow = gCreatePagelist(g, nullptr);
    EXPECT_EQ(narrow->perRow, 1);
    EXPECT_EQ(narrow->rows, 8);
}

TEST_F(Sorter, DraggingTwoThumbnailsToTheEnd) {
    grid(6);
    perRowFor(3);
    g->pageList = gCreatePagelist(g, nullptr);
    auto* th = static_cast<GroupData*>(g->pageList->group->data);
    th->items[1]->flags |= MARKED | SUBMARKED;
    th->items[3]->flags |= MARKED | SUBMARKED;
    g->pickFlags |= PICK_MULTI_DRAG;
    g->pageList->dropIndex = 5;
    grPageSort(g);
    const int want[] = {0, 2, 4, 1, 3, 5};
    for (int j = 0; j < 6; ++j) {
        EXPECT_EQ(g->pages[j].transEffect, 100 + want[j]) << j;
        EXPECT_EQ(static_cast<InsetData*>(th->items[j]->data)->index, j);
    }
    EXPECT_EQ(g->undoKind, UNDO_DATA_CHANGE);
}

TEST_F(Sorter, OutOfRangeDropDoesNothing) {
    grid(3);
    perRowFor(3);
    g->pageList = gCreatePagelist(g, nullptr);
    setUndo(g, 0, 0);
    g->pageList->dropIndex = 4;
    grPageSort(g);
    EXPECT_EQ(g->undoKind, 0);
}

// ---------------------------------------------------------------------------------------------
// Masters.

TEST_F(Pages, MasterForADrawingSetsTheLayoutWords) {
    gAppendPage(g);
    gAppendPage(g);
    g->docKind = DOC_PRESENTATION;
    ASSERT_EQ(grCreateTemplate(g), 0);
    ASSERT_NE(g->tmpl, nullptr);
    const int first[5] = {0, 1, 2, 3, 3}, rest[5] = {1, 2, 2, 3, 3};
    for (int i = 0; i < 3; ++i) {
        const int* w = i == 0 ? first : rest;
        EXPECT_EQ(g->pages[i].layout, w[0]);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(g->pages[i].slotKinds[k], w[k + 1]) << i;
    }
    EXPECT_EQ(g->newAttr.fillStyle, 5);
    EXPECT_EQ(g->tmpl->masterStyleFlags, 0u);
    Template* old = g->tmpl;
    grCopyTemplate(g, g, 0);
    EXPECT_EQ(g->undoKind, UNDO_TEMPLATE);  // the old master went to the undo list
    EXPECT_NE(g->tmpl, old);
}

TEST_F(Pages, ShortSlideAreaGivesATitleOfZeroHeight) {
    GRect s{0, 1000, 5000, 1003}, n{0, 0, 4000, 6000};
    Template* tm = grCreateBlankTemplate(g, &s, &n);
    EXPECT_EQ(tm->titleRect.y1, tm->titleRect.y0);
    EXPECT_EQ(tm->listRect.y0, 1250);
    EXPECT_EQ(tm->listRect.y1, 1250);  // raised to its start
    EXPECT_EQ(tm->notesTextRect.y0, tm->notesSlideRect.y1 + 250);
    gClearTemplate(g, tm);
    gfree(g, tm);
}

// An old area of no width and no height has zero denominators: every distance is only moved,
// from the old origin to the new one, and nothing is divided by zero.
TEST_F(Pages, RescalingFromAnAreaOfNoSizeOnlyMoves) {
    presentation();
    Template* tm = g->tmpl;
    ASSERT_NE(tm, nullptr);
    g->scrollX = g->scrollY = 0;
    g->winRect.x0 = g->winRect.y0 = 0;
    const GRect title = tm->titleRect, list = tm->listRect;
    ASSERT_NE(title.x1, title.x0);
    const struct {
        GRect from;
        int dx, dy;
    } cases[] = {
        {{100, 100, 99, 99}, -100, -100},   // neither axis has a size
        {{100, 300, 99, 299}, -100, -300},  // the same, another origin
    };
    for (const auto& c : cases) {
        tm->titleRect = title;
        tm->listRect = list;
        const GRect to{0, 0, 999, 999};
        grScaleTemplate(g, &c.from, &to, 1);
        EXPECT_EQ(tm->titleRect.x0, title.x0 + c.dx);
        EXPECT_EQ(tm->titleRect.x1, title.x1 + c.dx);
        EXPECT_EQ(tm->titleRect.y0, title.y0 + c.dy);
        EXPECT_EQ(tm->titleRect.y1, title.y1 + c.dy);
        EXPECT_EQ(tm->listRect.x1 - tm->listRect.x0, list.x1 - list.x0);  // not scaled
        EXPECT_EQ(tm->listRect.y0, list.y0 + c.dy);
    }
    EXPECT_EQ(g->zoomX, 1000);
    EXPECT_FALSE(g->drawFlags & (DF_SCALE_X | DF_SCALE_Y));
}

// ---------------------------------------------------------------------------------------------
// Colour schemes.

TEST_F(Pages, SchemeNamesAndPlaces) {
    presentation();
    ColorScheme* s = getColorScheme(g);
    ASSERT_EQ(s, &g->tmpl->slideMaster.scheme);
    for (int p = 0; p < SCHEME_FIRST_CUSTOM; ++p) *geSchemeSlotWord(s, p) = 100 + p;
    *geSchemeSlotWord(s, 13) = 100;  // Accent03 repeats Color01
    EXPECT_EQ(getSchemeNameFromColorIndex(g, s, 100), SCHEME_NAME_FIRST);
    int count = 0, n = 0;
    unique_colors_from_scheme(g, s, &g->paletteAttr.schemeCount, &g->paletteAttr.schemeMarks, &n, 0);
    int* places = get_color_info_from_scheme(g, s, &count);
    ASSERT_EQ(count, 25);
    for (int i = 0; i < count; ++i) EXPECT_NE(places[i], 13);
    gfree(g, places);
    int idx = -1;
    EXPECT_EQ(getColorIndexFromName(g, s, "Custom02", &idx), 0);
    EXPECT_EQ(idx, 0);
    int32_t* list = static_cast<int32_t*>(gloc(g, 8));
    list[0] = 7;
    list[1] = 8;
    s->customColors = list;
    s->customCount = 2;
    EXPECT_EQ(getColorIndexFromName(g, s, "Custom02", &idx), 1);
    EXPECT_EQ(idx, 8);
    EXPECT_EQ(getColorIndexFromName(g, s, "Color02", &idx), 1);
    EXPECT_EQ(idx, 101);
}

TEST_F(Pages, RecolouringAndComparing) {
    presentation();
    // Enough colours for every slot.
    Cmap& m = g->cmaps[0];
    while (m.count < 40) {
        m.entries = static_cast<CmapEntry*>(regloc(g, m.entries, sizeof(CmapEntry) * (m.count + 1)));
        std::memset(&m.entries[m.count], 0, sizeof(CmapEntry));
        m.entries[m.count].name = geDupStr(g, "x");
        ++m.count;
    }
    ColorScheme s{};
    for (int p = 0; p < SCHEME_FIRST_CUSTOM; ++p) *geSchemeSlotWord(&s, p) = 10 + p;
    thing* title = placeholder(1);
    title->flags |= SCHEMECOLOR;
    title->attr.mask0 |= A0_FILL_FG | A0_FILL_BG;
    tSubApplyColorScheme(g, title, &s, 0, 0);
    EXPECT_EQ(title->attr.fillFg, 10);  // Color01
    EXPECT_EQ(title->attr.fillBg, 15);  // Color06
    thing* r = makeThing(g, RECT, &g->newAttr);
    r->attr.mask0 |= A0_FILL_FG | A0_FILL_BG | A0_LINE_FILL_FG | A0_LINE_FILL_BG;
    tSubApplyColorScheme(g, r, &s, 0, 0);
    EXPECT_EQ(r->attr.fillFg, g->newAttr.fillFg);  // does not follow the scheme
    r->flags |= SCHEMECOLOR;
    tSubApplyColorScheme(g, r, &s, 0, 0);
    EXPECT_EQ(r->attr.fillFg, 13);      // Color04
    EXPECT_EQ(r->attr.fillBg, 18);      // Color09
    EXPECT_EQ(r->attr.lineFillFg, 12);  // Color03
    EXPECT_EQ(r->attr.lineFillBg, 17);  // Color08
    ColorScheme t = s;
    t.bgFillIndex = 3;
    t.bgFillStyle = 5;
    EXPECT_EQ(ge_compare_scheme(g, &s, &t), 1);
    t.color05 = 99;
    EXPECT_EQ(ge_compare_scheme(g, &s, &t), 0);
    // A scheme colour outside the map is not written.
    *geSchemeSlotWord(&s, 3) = 1000;
    tSubApplyColorScheme(g, r, &s, 0, 0);
    EXPECT_EQ(r->attr.fillFg, 13);
}

// ---------------------------------------------------------------------------------------------
// Placeholder text.

// A box from a large zoom, spanning most of the int range, places the prompt without overflow:
// its field is as wide as an int holds, and the text stands at the edge (or centre) its
// alignment names, as in a box of ordinary size.
TEST_F(Pages, PromptOfABoxAsWideAsTheIntRange) {
    presentation();
    const GRect r{-1176362680, INT32_MIN, 1176698880, INT32_MAX};
    for (int kind : {1, 9}) {
        SCOPED_TRACE(kind);
        const int align = (kind == 1 ? g->tmpl->titleBoxAttr : g->tmpl->listBoxAttr).hAlign;
        TextEdit* te = tCreateTemplateTx(g, placeholder(kind), &r);
        ASSERT_NE(te, nullptr);
        int width = 0;
        kvtGetFieldWidth(te, &width);
        EXPECT_EQ(width, INT32_MAX);
        KvtPoint pos{};
        kvtGetPos(te, &pos);
        KvtRect b{};
        if (char* err = geGetTextBounder(te, 0, -1, &b)) freeErrString(err);
        ASSERT_GT(b.w, 0);
        const int64_t left = int64_t{pos.x} + b.x;
        if (align == 1)
            EXPECT_EQ(left + static_cast<unsigned>(b.w) / 2, (int64_t{r.x0} + r.x1 + 1) / 2);
        else if (align == 2)
            EXPECT_EQ(left + b.w, r.x1);
        else
            EXPECT_EQ(left, r.x0);
        EXPECT_GE(int64_t{pos.y} + b.y, int64_t{r.y0});  // at the top, not wrapped below it
        EXPECT_LE(pos.y, r.y1);
        dkvtext(te);
    }
}

TEST_F(Pages, PromptsByKind) {
    presentation();
    GRect r{0, 0, 999, 499};
    for (int kind : {5, 7, 10, 12}) {
        thing* ph = placeholder(kind);
        EXPECT_EQ(tCreateTemplateTx(g, ph, &r), nullptr) << kind;
    }
    thing* list = placeholder(9);
    TextEdit* te = tCreateTemplateTx(g, list, &r);
    ASSERT_NE(te, nullptr);
    std::vector<int> levels;
    int tabs = 0;
    bool start = true;
    for (int i = 0; i < te->nchars; ++i) {
        if (te->chars[i] == 10) {
            start = true;
            tabs = 0;
            continue;
        }
        if (start && te->chars[i] == 9) {
            ++tabs;
            continue;
        }
        if (start) levels.push_back(tabs);
        start = false;
    }
    EXPECT_EQ(levels, (std::vector<int>{0, 1, 2, 3, 4}));
    dkvtext(te);
    // The prompt row of each kind.
    const struct {
        int kind;
        const char* text;
    } prompts[] = {{0, "Double Click to insert Object"},      {3, "Double Click to insert ClipArt"},
                   {4, "Double Click to insert Chart"},       {6, "Double Click to type Speaker Notes"},
                   {8, "Double Click to edit Title Master"}, {13, "Double Click to insert Table"}};
    for (const auto& p : prompts) {
        TextEdit* t = tCreateTemplateTx(g, placeholder(p.kind), &r);
        ASSERT_NE(t, nullptr) << p.kind;
        std::string text;
        for (int i = 0; i < t->nchars; ++i) text += static_cast<char>(t->chars[i]);
        EXPECT_EQ(text, XLT(p.text)) << p.kind;
        dkvtext(t);
    }
    thing* chart = placeholder(4);
    EXPECT_EQ(tGetTemplateText(g, chart, 1), nullptr);
    thing* content = makeThing(g, TEXTBOX, &g->newAttr);
    thing* full = placeholder(4, content);
    EXPECT_EQ(tGetTemplateText(g, full, 0), content);
}

// A text box of runs, each run a string.
thing* runs(GFX* g, std::initializer_list<const char*> texts) {
    thing* tb = makeThing(g, TEXTBOX, &g->newAttr);
    auto* d = static_cast<TextBoxData*>(tb->data);
    d->nitems = static_cast<int>(texts.size());
    d->items = static_cast<thing**>(gloc(g, sizeof(thing*) * d->nitems));
    int i = 0;
    for (const char* s : texts) {
        thing* t = makeThing(g, TEXT, &g->newAttr);
        auto* td = static_cast<TextData*>(t->data);
        td->len = static_cast<int>(std::strlen(s));
        td->chars = static_cast<uint16_t*>(gloc(g, 2 * (td->len + 1)));
        for (int k = 0; k < td->len; ++k) td->chars[k] = static_cast<unsigned char>(s[k]);
        d->items[i++] = t;
    }
    return tb;
}

TEST_F(Pages, ParagraphWalk) {
    thing* tb = runs(g, {"first", "\n\t\t\tthree", " more", "\n\t\t\t\t\t\tsix"});
    TemplateRunStyle out[8];
    int n = grTemplateParagraphs(tb, out, 8);
    ASSERT_EQ(n, 4);
    EXPECT_EQ(out[0].level, 0);
    EXPECT_EQ(out[1].level, 3);
    EXPECT_EQ(out[2].level, 3);  // continues the paragraph
    EXPECT_EQ(out[2].number, 2);
    EXPECT_EQ(out[3].level, 4);  // six TABs take level 4
}

// Lays a text box out through the engine and stores the result, as a page shows it.
void layOut(GFX* g, thing* tb) {
    TextEdit te;
    std::memset(&te, 0, sizeof te);
    tInitTextEdit(g, tb, &te, 1, 0);
    snapshotTextEdit(g, &te, tb, 0);
    dkvtext(&te);
}

int sizeOf(thing* tb, int run) {
    return static_cast<TextBoxData*>(tb->data)->items[run]->attr.fontSize;
}

// Every run of a list paragraph takes the level style of the paragraph: LF and three TABs give
// level 3 over both its runs, six TABs level 4, and the first run starts a paragraph without a
// LF. With the list's keep-own-styles flag the list is only moved into its area.
TEST_F(Pages, ListParagraphsTakeTheirLevelStyleOnEveryRun) {
    presentation();
    Template* tm = g->tmpl;
    for (int k = 0; k < 5; ++k) {
        Attr& a = tm->listLevelAttr[k];
        std::memset(&a, 0, sizeof a);
        a.fontSize = 100000 + 20000 * k;
        attrSetBit(&a, AW_fontSize);
    }
    std::memset(&tm->listBoxAttr, 0, sizeof tm->listBoxAttr);
    tm->listBoxAttr.fieldLineSpace = 40;
    const int own = 90000;
    const struct {
        uint32_t flags;
        int sizes[5];
    } cases[] = {
        {0, {100000, 160000, 160000, 180000, 180000}},
        {MS_LIST_OWN, {own, own, own, own, own}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        tm->masterStyleFlags = c.flags;
        thing* tb = runs(g, {"first", "\n\t\t\tthree", " more", "\n\t\t\t\t\t\tsix", " tail"});
        // Neighbouring runs differ in weight, so that no layout merges them.
        for (int i = 0; i < 5; ++i) {
            Attr& a = static_cast<TextBoxData*>(tb->data)->items[i]->attr;
            a.fontSize = own;
            a.bold = i % 2;
            attrSetBit(&a, AW_bold);
        }
        layOut(g, tb);
        ASSERT_EQ(static_cast<TextBoxData*>(tb->data)->nitems, 5);
        thing* ph = placeholder(2, tb);
        auto* pd = static_cast<PlaceholderData*>(ph->data);
        pd->prect = GRect{1000, 2000, 5999, 4999};
        grApplyTemplateToChild(g, ph);
        ASSERT_EQ(static_cast<TextBoxData*>(tb->data)->nitems, 5);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(sizeOf(tb, i), c.sizes[i]) << i;
        auto* d = static_cast<TextBoxData*>(tb->data);
        EXPECT_EQ(d->width, 5000);
        EXPECT_EQ(tb->box.x0 + d->offx, 1000);  // moved to the area either way
        // The text's top a line space below the area's top (the box style's LINE_SPACE).
        EXPECT_EQ(tb->box.y0, 2000 + 40);
        disposeThing(g, ph, 1);
    }
}

// A title whose wrap width is the area's is moved by its own left edge, without a layout first
// (its stale fixed position is not used); a title of another width is laid out at the area's
// width first and placed by its new fixed position.
TEST_F(Pages, ATitleIsLaidOutAgainOnlyWhenItsWrapWidthDiffers) {
    presentation();
    Template* tm = g->tmpl;
    tm->masterStyleFlags = MS_TITLE_OWN;
    const GRect area{1000, 500, 8999, 1499};
    const struct { int width, align; } cases[] = {{8000, 0}, {8000, 1}, {3000, 0}, {3000, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " align " << c.align);
        std::memset(&tm->titleBoxAttr, 0, sizeof tm->titleBoxAttr);
        tm->titleBoxAttr.hAlign = c.align;
        tm->titleBoxAttr.fieldLineSpace = 100;
        thing* tb = runs(g, {"Title"});
        auto* d = static_cast<TextBoxData*>(tb->data);
        d->width = c.width;
        layOut(g, tb);
        if (c.width == 8000) d->fixx = 123456;  // not read when no layout comes first
        thing* ph = placeholder(1, tb);
        static_cast<PlaceholderData*>(ph->data)->prect = area;
        const int w = tb->box.x1 - tb->box.x0 + 1;
        grApplyTemplateToChild(g, ph);
        EXPECT_EQ(d->width, 8000);
        EXPECT_EQ(tb->box.y0, 500 + 100);  // the text's top a line space below the area's
        if (c.width != 8000) {
            // Placed by the fixed position, which the shift carries to the target.
            EXPECT_EQ(d->fixx, c.align == 1 ? (1000 + 8999) / 2 : 1000);
        } else if (c.align == 1) {
            EXPECT_EQ(static_cast<int>(tb->box.x0 + d->offx + w / 2.0), (1000 + 8999) / 2);
        } else {
            EXPECT_EQ(tb->box.x0 + d->offx, 1000);
        }
        disposeThing(g, ph, 1);
    }
}

// The empty placeholder that takes a content: the first empty one of the same kind, else the
// last empty one met, else none; with the skip-kept flag kept ones are passed over.
TEST_F(Pages, AnEmptyPlaceholderOfTheKindElseTheLastOne) {
    page& pg = g->pages[0];
    thing* given = placeholder(2, makeThing(g, TEXTBOX, &g->newAttr));
    thing* full = placeholder(2, makeThing(g, TEXTBOX, &g->newAttr));
    addToPage(g, &pg, full, -1);
    EXPECT_EQ(checkEmptyTemplate(g, &pg, given, 0), nullptr);  // none empty
    thing* a = placeholder(1);
    thing* b = placeholder(4);
    addToPage(g, &pg, a, -1);
    addToPage(g, &pg, b, -1);
    EXPECT_EQ(checkEmptyTemplate(g, &pg, given, 0), b);  // two of other kinds: the later
    thing* kept = placeholder(2);
    static_cast<PlaceholderData*>(kept->data)->pflags |= 1;
    addToPage(g, &pg, kept, -1);
    EXPECT_EQ(checkEmptyTemplate(g, &pg, given, 0), kept);  // the same kind first
    EXPECT_EQ(checkEmptyTemplate(g, &pg, given, 1), b);     // a kept one is passed over
    thing* same = placeholder(2);
    addToPage(g, &pg, same, 1);
    EXPECT_EQ(checkEmptyTemplate(g, &pg, given, 1), same);
    EXPECT_EQ(getTemplatePlaceHolder(g, &pg, 2), full);
    EXPECT_EQ(getTemplatePlaceHolder(g, &pg, 9), nullptr);
    disposeThing(g, given, 1);
}

TEST_F(Pages, NumberedListBullets) {
    presentation();
    thing* tb = runs(g, {"a", "\nb", "\nc", "\nd", "\ne", "\nf", "\ng", "\nh", "\ni", "\nj", "\nk"});
    thing* ph = placeholder(14, tb);
    static_cast<PlaceholderData*>(ph->data)->prect = GRect{0, 0, 999, 999};
    for (Attr& a : g->tmpl->listLevelAttr) a.mask1 = 0;
    tb->attr.mask1 = 0;
    grApplyTemplateToChild(g, ph);
    auto* d = static_cast<TextBoxData*>(tb->data);
    const char want[] = "12345678901";
    for (int i = 0; i < 11; ++i) {
        EXPECT_TRUE(d->items[i]->attr.mask1 & A1_BULLET_CHAR);
        EXPECT_EQ(d->items[i]->attr.bulletChar, want[i]) << i;
    }
    EXPECT_EQ(d->width, 1000);
}

}  // namespace
