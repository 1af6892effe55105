// Test fixture of the outline view: a presentation whose slides are built from title and list
// placeholders, the stand-in's layout placement giving every new page an empty title and body.
#ifndef GRAPHICS_PAGES_OUTLINE_TESTING_H
#define GRAPHICS_PAGES_OUTLINE_TESTING_H

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/context.h"
#include "core/dispose.h"
#include "core/docs_testing.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/object_testing.h"
#include "core/textedit.h"
#include "core/things.h"
#include "kvs_masters.h"
#include "pages/pages.h"

struct Outline : DocFixture {
    void SetUp() override {
        DocFixture::SetUp();
        initGE(g, 1);
        g->docKind = DOC_PRESENTATION;
        grCreateTemplate(g);
        g->zoomX = g->zoomY = GE_ZOOM_ONE;
        g->winRect = GRect{0, 0, 20000, 15000};
    }
    thing* strOf(const std::string& s) { return textOfBytes(g, s); }
    thing* boxOf(std::initializer_list<std::string> strs) {
        thing* b = makeThing(g, TEXTBOX, &g->newAttr);
        for (const auto& s : strs) addStrToTextBox(g, b, strOf(s), -1);
        return b;
    }
    thing* boxOf(const std::vector<std::string>& strs) {
        thing* b = makeThing(g, TEXTBOX, &g->newAttr);
        for (const auto& s : strs) addStrToTextBox(g, b, strOf(s), -1);
        return b;
    }
    static thing* phOn(GFX* gfx, page* pg, int kind, int slot, thing* content) {
        thing* t = makeThing(gfx, PLACEHOLDER, &gfx->newAttr);
        auto* d = static_cast<PlaceholderData*>(t->data);
        d->kind = kind;
        d->slot = slot;
        d->content = content;
        d->prect = GRect{1000, 1000, 9000, 3000};
        t->box = d->prect;
        addToPage(gfx, pg, t, -1);
        return t;
    }
    thing* ph(int pageIx, int kind, int slot, thing* content) {
        return phOn(g, &g->pages[pageIx], kind, slot, content);
    }
    // The real host's layout placement: a new page's first child is its title, the second its
    // body.
    static void placeLayout(void* gp, int pageIndex) {
        auto* gfx = static_cast<GFX*>(gp);
        if (pageIndex < 0 || pageIndex >= gfx->pageCount) return;
        page* pg = &gfx->pages[pageIndex];
        auto* gd = static_cast<GroupData*>(pg->root.data);
        if (gd && gd->nitems > 0) return;
        phOn(gfx, pg, 1, 0, nullptr);
        phOn(gfx, pg, 2, 3, nullptr);
    }
    static void placeTemplate(void* gp, int, int kind) {
        auto* gfx = static_cast<GFX*>(gp);
        for (int j = 0; j < gfx->pageCount; ++j)
            if (gfx->rootGroup == &gfx->pages[j].root) phOn(gfx, &gfx->pages[j], kind, 3, nullptr);
    }
    static std::string textOf(thing* box) {
        std::string s;
        auto* d = tData<TextBoxData>(box);
        for (int i = 0; d && i < d->nitems; ++i) {
            if (!d->items[i]) continue;
            auto* td = static_cast<TextData*>(d->items[i]->data);
            for (int k = 0; k < td->len; ++k) s += static_cast<char>(td->chars[k]);
            s += '|';
        }
        return s;
    }
    // The text of a box without the string separators, line feeds shown as '/'.
    static std::string plain(thing* box) {
        std::string s = textOf(box);
        std::string out;
        for (char c : s)
            if (c != '|') out += c == '\n' ? '/' : c == '\t' ? '>' : c;
        return out;
    }
    void clearPage(int j) {
        auto* gd = static_cast<GroupData*>(g->pages[j].root.data);
        while (gd->nitems > 0) delThingFromPage(g, &g->pages[j], gd->items[gd->nitems - 1]);
    }
    OutlineState* os() { return geOutlineState(g); }
    // Slides of (title, list paragraphs); an empty title string gives an empty title
    // placeholder, no paragraphs an empty list placeholder.
    struct Slide {
        std::string title;
        std::vector<std::string> list;
    };
    void build(const std::vector<Slide>& slides) {
        kvs::setLayoutPlacer(placeLayout);
        kvs::setTemplatePlacer(placeTemplate);
        while (g->pageCount < static_cast<int>(slides.size())) gAppendPage(g);
        for (size_t j = 0; j < slides.size(); ++j) {
            clearPage(static_cast<int>(j));
            const Slide& s = slides[j];
            ph(static_cast<int>(j), 1, 0, s.title.empty() ? nullptr : boxOf({s.title}));
            std::vector<std::string> ps;
            for (size_t i = 0; i < s.list.size(); ++i) ps.push_back((i ? "\n" : "") + s.list[i]);
            ph(static_cast<int>(j), 2, 3, ps.empty() ? nullptr : boxOf(ps));
        }
    }
    // Opens the outline view and its edit.
    void open() {
        g->viewMode = VIEW_OUTLINER;
        grUpdatePagelist(g);
        geInitOutlineTextEdit(g);
    }
    void close() {
        g->viewMode = VIEW_SLIDES;
        grLoadPagelist(g);
        grRestorePageInfo(g);
        dkvtextI(geOutlineEditOf(g));
        std::memset(geOutlineEditOf(g), 0, sizeof(OTextEdit));
    }
    // The outline text as the engine holds it ('/' for LF, '>' for TAB).
    std::string outlineText() {
        unsigned short* p = nullptr;
        int n = 0;
        getTextI(geOutlineEditOf(g), &p, &n);
        std::string s;
        for (int i = 0; p && i < n; ++i) s += p[i] == 10 ? '/' : p[i] == 9 ? '>' : static_cast<char>(p[i]);
        free(p);
        return s;
    }
    // Each page's placeholder texts, in drawing order: "title;body" per page.
    std::vector<std::string> pageTexts() {
        std::vector<std::string> out;
        for (int j = 0; j < g->pageCount; ++j) {
            std::string s;
            auto* gd = static_cast<GroupData*>(g->pages[j].root.data);
            for (int i = 0; gd && i < gd->nitems; ++i) {
                thing* t = gd->items[i];
                if (!t || t->type != PLACEHOLDER) continue;
                auto* d = static_cast<PlaceholderData*>(t->data);
                if (!s.empty() || i > 0) s += ";";
                s += plain(d->content);
            }
            out.push_back(s);
        }
        return out;
    }
    // Types ch at pos in the outline text and carries it over to the pages.
    void type(uint16_t ch, int pos) {
        OTextEdit* te = geOutlineEditOf(g);
        te->cursor = pos;
        insCharsI(te, &ch, pos, 1);
        te->cursor = pos + 1;
        grOutlineInsertChars(g, ch, pos);
    }
    void erase(int pos, int count) {
        OTextEdit* te = geOutlineEditOf(g);
        delCharsI(te, pos, count);
        gOutlineDelete(g, te, pos, count, 1);
    }
    // The outline rebuilt from the pages, as the view does after an edit.
    void rebuild() {
        grUpdatePagelist(g);
        geInitOutlineTextEdit(g);
    }
};

#endif
