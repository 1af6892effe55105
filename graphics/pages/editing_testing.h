// Fixture of the text editing tests: the text fixture's page with a view of 8000 by 6000 units
// at zoom 1000, texts opened for editing in plain boxes and in list placeholders of a
// presentation whose master level styles differ by size.
#ifndef GRAPHICS_PAGES_EDITING_TESTING_H
#define GRAPHICS_PAGES_EDITING_TESTING_H

#include <string>

#include "core/groups.h"
#include "core/textedit.h"
#include "pages/pages.h"
#include "pages/text_testing.h"

class EditingDoc : public TextDoc {
protected:
    void SetUp() override {
        TextDoc::SetUp();
        gfx->winRect = GRect{0, 0, 8000, 6000};
        gfx->visRect = gfx->clipRect = gfx->winRect;
    }
    TextEdit* te() { return geTextEditOf(gfx); }
    // The edited text, LF and TAB spelt \n and \t.
    std::string chars() {
        std::string s;
        for (int i = 0; i < te()->nchars; ++i) s += static_cast<char>(te()->chars[i]);
        return s;
    }
    // The box laid out once, as the page shows it.
    thing* measured(thing* box) {
        TextEdit scratch{};
        gInstantiateTxt(gfx, box, &scratch, 1, 0, 1);
        dkvtext(&scratch);
        return box;
    }
    // A plain box on the page holding s, opened with the selection given.
    thing* open(const std::string& s, int sel0 = 0, int sel1 = 0) {
        thing* box = onPage(measured(boxOf({s})));
        return textEditThing(gfx, box, sel0, sel1, 0);
    }
    // Level k of the master's list and notes styles has size levelSize(k).
    static int levelSize(int k) { return 100000 + 20000 * k; }
    Template* master() {
        Template* tm = presentation();
        for (int k = 0; k < 5; ++k)
            for (Attr* a : {&tm->listLevelAttr[k], &tm->notesLevelAttr[k]}) {
                *a = gfx->newAttr;
                a->mask0 = a->mask1 = 0;
                a->fontIndex = 1;
                a->fontSize = levelSize(k);
                attrSetBit(a, AW_fontSize);
                attrSetBit(a, AW_fontIndex);
            }
        tm->listBoxAttr = tm->titleBoxAttr = tm->notesBoxAttr = gfx->newAttr;
        return tm;
    }
    // A placeholder of the kind whose content holds s, opened with the cursor at cur.
    thing* openList(const std::string& s, int cur, int kind = 2) {
        if (!gfx->tmpl) master();
        thing* content = boxOf({s});
        content->flags |= TEMPLATETEXT;
        thing* ph = onPage(placeholder(kind, content));
        ph->box = GRect{500, 500, 6000, 4000};
        calcExtents(gfx, ph);
        return textEditThing(gfx, content, cur, cur, 0);
    }
    // The run at index i of the open edit.
    TextAttrs runAt(int i) {
        TextAttrs* runs = nullptr;
        int n = 0;
        getTextAttrs(te(), i, 1, &runs, &n);
        TextAttrs r{};
        if (n > 0) r = runs[0];
        r.font = nullptr;
        r.fill = nullptr;
        r.indent = nullptr;
        r.bullet = nullptr;
        freeTextAttrs(runs, n);
        return r;
    }
    // The first-line indent of the run at index i (0 without an indent record).
    int firstIndentAt(int i) {
        TextAttrs* runs = nullptr;
        int n = 0;
        getTextAttrs(te(), i, 1, &runs, &n);
        const int v = n > 0 && runs[0].indent ? runs[0].indent->firstIndent : 0;
        freeTextAttrs(runs, n);
        return v;
    }
    bool listed(thing* t) { return objIndex(gfx, t) >= 0; }
};

#endif
