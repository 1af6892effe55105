// Fixture of the text tests: the attribute fixture's document with a font list, text boxes
// built from strings, and records released at the end.
#ifndef GRAPHICS_PAGES_TEXT_TESTING_H
#define GRAPHICS_PAGES_TEXT_TESTING_H

#include <memory>
#include <string>
#include <vector>

#include "core/attr_testing.h"
#include "core/dispose.h"
#include "core/groups.h"
#include "core/pathattr.h"
#include "kvs_textengine.h"
#include "pages/textthings.h"

// The fixture keeps two lists for the same records: one names those whose engine content TearDown
// releases, the other owns the structures and deletes them when the fixture itself is destroyed. A
// record is therefore still valid memory while dkvtext runs on it.
class TextDoc : public AttrDoc {
protected:
    void SetUp() override {
        AttrDoc::SetUp();
        for (const char* f : {"Helvetica", "Times", "Courier"}) GetFontIndex(gfx, f);
        // Index 0 needs an entry in the font list, so the fonts are registered first.
        gfx->newAttr.fontIndex = 0;
        gfx->newAttr.fontSize = 120000;
        gfx->newAttr.fillFg = 1;  // black
        gfx->newAttr.charHScale = gfx->newAttr.fieldHScale = gfx->newAttr.fieldVScale = 10000;
        gfx->newAttr.bulletScale = 1000;
        gfx->newAttr.bulletChar = 111;
        gfx->zoomX = gfx->zoomY = GE_ZOOM_ONE;
    }
    void TearDown() override {
        // Engine content goes while the document is still up, before the base fixture takes it
        // down.
        for (TextEdit* r : records) dkvtext(r);
        AttrDoc::TearDown();
    }
    TextEdit* record() {
        records.push_back(new TextEdit{});
        owned.emplace_back(records.back());
        return records.back();
    }
    static std::vector<uint16_t> wide(const std::string& s) {
        std::vector<uint16_t> v;
        // Going through unsigned char stops sign extension: byte 0xE9 becomes 0x00E9, not 0xFFE9.
        for (unsigned char c : s) v.push_back(c);
        return v;
    }
    // A text box at (x, y) whose texts hold the strings given, each with the box's set.
    thing* boxOf(const std::vector<std::string>& runs, int x = 1000, int y = 1000) {
        thing* t = textBox(static_cast<int>(runs.size()));
        t->box = GRect{x, y, x, y};
        for (size_t i = 0; i < runs.size(); ++i) setText(text(t, static_cast<int>(i)), runs[i]);
        return t;
    }
    void setText(thing* t, const std::string& s) {
        auto* d = static_cast<TextData*>(t->data);
        gfree(gfx, d->chars);
        // One unit more than the text for the closing zero: "abc" takes four units, while len
        // stays 3.
        d->chars = static_cast<uint16_t*>(gloc(gfx, sizeof(uint16_t) * (s.size() + 1)));
        for (size_t i = 0; i < s.size(); ++i) d->chars[i] = static_cast<unsigned char>(s[i]);
        d->chars[s.size()] = 0;
        d->len = static_cast<int>(s.size());
    }
    static std::string textOf(thing* box) {
        std::string s;
        auto* d = static_cast<TextBoxData*>(box->data);
        // A box without data gives an empty string; each unit is cut to its low byte, which undoes
        // the widening in setText.
        for (int i = 0; d && i < d->nitems; ++i) {
            auto* td = static_cast<TextData*>(d->items[i]->data);
            for (int k = 0; k < td->len; ++k) s += static_cast<char>(td->chars[k]);
        }
        return s;
    }
    static int nitems(thing* box) { return static_cast<TextBoxData*>(box->data)->nitems; }

    std::vector<TextEdit*> records;
    std::vector<std::unique_ptr<TextEdit>> owned;
};

#endif
