/*
 * Writes small outline files, imports them with grLoadOutline and reads the slides back. The
 * layout placer installed in SetUp gives pages their empty placeholders, which the import then
 * fills; texts() and attrOf() look them up by page and slot. Page 0 is the page the import starts
 * from, so imported slides begin at page 1.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "builtins/handlers.h"
#include "builtins/handlers_testing.h"
#include "builtins/layoutnames.h"
#include "core/groups.h"
#include "core/things.h"
#include "core/toolcodes.h"
#include "kv/data.h"
#include "kvs_masters.h"
#include "pages/pagelist.h"
#include "pages/pages.h"

namespace {

class OutlineImport : public PresentationDoc {
protected:
    void SetUp() override {
        PresentationDoc::SetUp();
        kvs::setLayoutPlacer(placeLayout);
        char tmpl[] = "/tmp/kvoutlineXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        // Page 0 was there before the placer was set, so it is filled by hand.
        placeLayout(gfx, 0);
    }
    void TearDown() override {
        kvs::setLayoutPlacer(nullptr);
        std::filesystem::remove_all(dir);
        HandlerDoc::TearDown();
    }
    static thing* ph(GFX* g, page* pg, int kind, int slot) {
        thing* t = makeThing(g, PLACEHOLDER, &g->newAttr);
        auto* d = static_cast<PlaceholderData*>(t->data);
        d->kind = kind;
        d->slot = slot;
        d->prect = GRect{1000, 1000, 9000, 3000};
        t->box = d->prect;
        addToPage(g, pg, t, -1);
        return t;
    }
    // Every new page gets an empty title and body; a title slide a second text as well.
    static void placeLayout(void* gp, int index) {
        auto* g = static_cast<GFX*>(gp);
        if (index < 0 || index >= g->pageCount) return;
        page* pg = &g->pages[index];
        auto* gd = static_cast<GroupData*>(pg->root.data);
        // A page may come here more than once. One that has items is left alone, except that a
        // title slide with just its title and body gains the second text; with three items it no
        // longer matches, so nothing is placed twice.
        if (gd && gd->nitems > 0) {
            if (pg->layout == 0 && gd->nitems == 2) ph(g, pg, 2, 2);
            return;
        }
        ph(g, pg, 1, 0);
        // Slot 3 is neither a title position nor slot 2, so grReadOutlineText takes it as the body
        // and a subtitle passes it by.
        ph(g, pg, 2, 3);
    }
    std::string file(const std::string& text) {
        std::string p = dir + "/outline.txt";
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    DataPtr args(const std::string& path, const char* subtitle = nullptr, const char* title = nullptr) {
        DataPtr a = KvMakeArray(3);
        if (!path.empty()) a = KvAddStrToArray(a, 0, path.c_str());
        if (subtitle) a = KvAddStrToArray(a, 1, subtitle);
        if (title) a = KvAddStrToArray(a, 2, title);
        return a;
    }
    // The placeholder at slot (0 title, 3 body, 2 second text) of page j and its text things.
    std::vector<std::u16string> texts(int j, int slot) {
        std::vector<std::u16string> out;
        auto* gd = static_cast<GroupData*>(gfx->pages[j].root.data);
        for (int i = 0; gd && i < gd->nitems; ++i) {
            auto* d = tData<PlaceholderData>(gd->items[i]);
            if (!d || d->slot != slot || !d->content) continue;
            auto* bd = tData<TextBoxData>(d->content);
            for (int k = 0; bd && k < bd->nitems; ++k) {
                auto* td = static_cast<TextData*>(bd->items[k]->data);
                out.emplace_back(reinterpret_cast<const char16_t*>(td->chars), td->len);
            }
        }
        return out;
    }
    // k must be the index of an existing text, as it is not checked; null means that no filled
    // placeholder has this slot.
    const Attr* attrOf(int j, int slot, int k) {
        auto* gd = static_cast<GroupData*>(gfx->pages[j].root.data);
        for (int i = 0; gd && i < gd->nitems; ++i) {
            auto* d = tData<PlaceholderData>(gd->items[i]);
            if (d && d->slot == slot && d->content) return &tData<TextBoxData>(d->content)->items[k]->attr;
        }
        return nullptr;
    }
    std::string dir;
};

TEST_F(OutlineImport, TitlesStartSlidesAndTabbedLinesFillTheirLists) {
    gfx->tmpl->listLevelAttr[0].fontSize = 2400;
    gfx->tmpl->listLevelAttr[1].fontSize = 2000;
    // Only the first TAB of a list line is dropped. "\t\tDetail" has one further TAB, so it takes
    // level 1 and keeps that TAB, and as the second text in its box it starts with a line break:
    // "\n\tDetail".
    EXPECT_EQ(run(grLoadOutline, args(file("Intro\n\tPoint A\n\t\tDetail\nNext\n"))), "");
    ASSERT_EQ(gfx->pageCount, 3);
    EXPECT_EQ(gfx->curPage, 0);
    EXPECT_EQ(texts(1, 0), (std::vector<std::u16string>{u"Intro"}));
    EXPECT_EQ(texts(1, 3), (std::vector<std::u16string>{u"Point A", u"\n\tDetail"}));
    EXPECT_EQ(attrOf(1, 3, 0)->fontSize, 2400);
    EXPECT_EQ(attrOf(1, 3, 1)->fontSize, 2000);
    EXPECT_EQ(texts(2, 0), (std::vector<std::u16string>{u"Next"}));
    EXPECT_TRUE(texts(2, 3).empty());
    EXPECT_EQ(gfx->tmpl->masterStyleFlags & GR_MASTER_STYLE_OVERRIDES, 0u);
}

TEST_F(OutlineImport, TheFileFormatsEdges) {
    gfx->tmpl->listBoxAttr.fontSize = 1111;
    std::string longLine(3000, 'x');
    // Five lines make four slides, since only the first TAB line starts one. The seven TABs of the
    // third line lose one, and the level count stops at 5, which selects listBoxAttr instead of a
    // level's style.
    EXPECT_EQ(run(grLoadOutline, args(file("\tfirst body\n\n\t\t\t\t\t\t\tdeep\n" + longLine + "\n\xE9\r"))),
              "");
    ASSERT_EQ(gfx->pageCount, 5);
    EXPECT_TRUE(texts(1, 0).empty());  // a first body line starts a slide without a title
    EXPECT_EQ(texts(1, 3), (std::vector<std::u16string>{u"first body"}));
    EXPECT_EQ(texts(2, 0), (std::vector<std::u16string>{u""}));  // an empty title line
    EXPECT_EQ(texts(2, 3), (std::vector<std::u16string>{u"\t\t\t\t\t\tdeep"}));
    EXPECT_EQ(attrOf(2, 3, 0)->fontSize, 1111);  // six TABs: the list box's style
    EXPECT_EQ(texts(3, 0), (std::vector<std::u16string>{std::u16string(3000, u'x')}));
    // The byte 0xE9 is -23 as a signed char and widens to 0xFFE9. Only a LF is stripped, so the CR
    // stays in the title.
    EXPECT_EQ(texts(4, 0), (std::vector<std::u16string>{std::u16string{char16_t(0xFFE9), u'\r'}}));
}

TEST_F(OutlineImport, ALinesBytesStayAsTheyAreNulIncluded) {
    // The length is given because a plain C string would end at the first NUL: 7 + 7 + 5 bytes,
    // the last line without a LF.
    const std::string text("Ti\0tle\n\tbo\0dy\n\tlast", 19);
    EXPECT_EQ(run(grLoadOutline, args(file(text))), "");
    ASSERT_EQ(gfx->pageCount, 2);
    EXPECT_EQ(texts(1, 0), (std::vector<std::u16string>{std::u16string(u"Ti\0tle", 6)}));
    EXPECT_EQ(texts(1, 3), (std::vector<std::u16string>{std::u16string(u"bo\0dy", 5), u"\nlast"}));
}

TEST_F(OutlineImport, AMissingFileNamesThePathAndClearsTheOverrides) {
    const std::string path = dir + "/none.txt";
    // The title is placed before the file is opened, so it stays on page 0 although the import
    // fails.
    std::string e = run(grLoadOutline, args(path, nullptr, "Heading"));
    EXPECT_NE(e.find(path), std::string::npos) << e;
    EXPECT_EQ(gfx->pageCount, 1);
    EXPECT_EQ(gfx->tmpl->masterStyleFlags & GR_MASTER_STYLE_OVERRIDES, 0u);
    EXPECT_EQ(texts(0, 0), (std::vector<std::u16string>{u"Heading"}));
}

TEST_F(OutlineImport, ATitleAloneMakesATitleSlide) {
    // Any layout but 0 makes the import turn the page into a title slide and rebuild it, which
    // adds the slot 2 text that the subtitle needs.
    gfx->pages[0].layout = 1;
    EXPECT_EQ(run(grLoadOutline, args("", "Sub", "Main")), "");
    EXPECT_EQ(gfx->pages[0].layout, 0);
    EXPECT_EQ(gfx->pageCount, 1);
    EXPECT_EQ(texts(0, 0), (std::vector<std::u16string>{u"Main"}));
    EXPECT_EQ(texts(0, 2), (std::vector<std::u16string>{u"Sub"}));
    Template* t = gfx->tmpl;
    gfx->tmpl = nullptr;  // no template: nothing happens
    EXPECT_EQ(run(grLoadOutline, args("", "Sub", "Main")), "");
    gfx->tmpl = t;
    EXPECT_EQ(texts(0, 0).size(), 1u);
}

}  // namespace
