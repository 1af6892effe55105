/*
 * Double-clicks insets and placeholders and checks what that starts: a change of page or view, a
 * macro started by name with its argument text, or a numbered macro. The host records the macros,
 * and last() and kvs::startedTasks() read them back. Links, embedded objects and clip art end in
 * the same kind of open macro, the last two after their bytes have gone to a temporary file. Clip
 * art also needs the inset macro to answer, which answerLoad does once a test sets g_loadArmed.
 */
#include <gtest/gtest.h>

// Before the X headers, whose macros would clash with its names.
#include "kvs_messages.h"
//
#include <cstdlib>
#include <fstream>
#include <string>

#include "builtins/builtins.h"
#include "builtins/install.h"
#include "core/copy.h"
#include "core/memory.h"
#include "edit/drag_testing.h"
#include "face/export.h"
#include "kv/data.h"
#include "kvs_callbyname.h"
#include "kvs_files.h"
#include "kvs_toolkit.h"
#include "pages/editing_testing.h"

// The inset macro "gr_ins$" answers the clip-art loads of these tests when armed, with the
// document type set here and no data value; unarmed it fails every load.
namespace {
// Globals, because the macro hook is a plain function with no fixture to read from. SetUp disarms
// it, so a test that needs a load to succeed must arm it itself.
bool g_loadArmed = false;
int g_loadType = 0;
int answerLoad(const kvs::MacroCall& c, DataPtr* result) {
    if (c.name != "gr_ins$") return 0;
    // Element 0 is for an error text, 1 for the document type and 2 for the data value. A failed
    // load fills only 0 and returns 1; a good one leaves 0 unset and returns 0.
    DataPtr r = KvMakeArray(0);
    if (!g_loadArmed) {
        *result = KvAddStrToArray(r, 0, "no inset macro");
        return 1;
    }
    r = KvAddIntToArray(r, 1, g_loadType);
    *result = KvAddIntToArray(r, 2, 0);
    return 0;
}
}  // namespace

namespace {

class InsetOpen : public GestureDoc {
protected:
    void SetUp() override {
        GestureDoc::SetUp();
        g_loadArmed = false;
        kvs::setMacroHook(answerLoad);
        // With 1000 mils to the unit, a placeholder from (1000, 2000) to (5000, 4000) reaches its
        // macro as 1.000000 2.000000 5.000000 4.000000.
        gfx->unitMils = 1000;
        gfx->unitDecimals = 3;
        // The blank in the name has to arrive escaped in the macro arguments, so expected texts
        // pass this path through word().
        std::snprintf(gfx->docInfo.path, sizeof gfx->docInfo.path, "%s/my doc.gtx", kvs::tempDir().c_str());
    }
    void TearDown() override {
        kvs::setConverterExports(nullptr);
        // The template comes from calloc and not from gloc, so it is released with free and the
        // pointer cleared before the base class takes the document down.
        if (gfx->tmpl) std::free(gfx->tmpl);
        gfx->tmpl = nullptr;
        GestureDoc::TearDown();
    }
    Template* presentation(int pages) {
        gfx->docKind = DOC_PRESENTATION;
        gfx->tmpl = static_cast<Template*>(std::calloc(1, sizeof(Template)));
        pagesUpTo(gfx, pages);
        return gfx->tmpl;
    }
    thing* inset(int kind, int index) {
        thing* t = makeThing(gfx, INSET, nullptr);
        auto* d = static_cast<InsetData*>(t->data);
        // The kind sits above the low six bits, so kind 3 is stored as 192. Bit 0x20 below it is
        // the lock that the link test sets.
        d->iflags = kind << 6;
        d->index = index;
        return t;
    }
    thing* holder(int kind, int slot, thing* content = nullptr) {
        thing* p = makeThing(gfx, PLACEHOLDER, nullptr);
        auto* d = static_cast<PlaceholderData*>(p->data);
        d->kind = kind;
        d->slot = slot;
        d->content = content;
        return p;
    }
    void link(const char* path, const char* app, int type) {
        gfx->links = static_cast<LinkInfo*>(gloc(gfx, sizeof(LinkInfo)));
        std::memset(gfx->links, 0, sizeof(LinkInfo));
        // Duplicated into the graphic's memory, since these strings are released with gfree, as
        // the link test does with the name.
        gfx->links[0].path = geDupStr(gfx, path);
        gfx->links[0].inset.name = geDupStr(gfx, app);
        gfx->links[0].inset.docType = type;
        gfx->nlinks = 1;
    }
    static std::string last() {
        const auto& m = kvs::newMacroTasks();
        return m.empty() ? "<none>" : m.back().first + "|" + m.back().second;
    }
    // A document path with its blanks as the argument text carries them.
    static std::string word(const std::string& s) {
        // A blank would split an argument in two, so "my doc" becomes "my\_doc".
        std::string w;
        for (char c : s) w += c == ' ' ? std::string("\\_") : std::string(1, c);
        return w;
    }
    static std::string file(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(InsetOpen, AThumbnailOpensItsPageAndOneBeyondTheCountOpensTheFirst) {
    presentation(3);
    gfx->viewMode = VIEW_SORTER;
    // Pages count from 0. Index 2 opens as asked, while 9 is past the end and leads to page 0;
    // both leave the sorter for the slide view.
    thing* t = inset(3, 2);
    doInsetDoubleClick(gfx, t);
    EXPECT_EQ(gfx->curPage, 2);
    EXPECT_EQ(gfx->viewMode, VIEW_SLIDES);
    gfx->viewMode = VIEW_SORTER;
    static_cast<InsetData*>(t->data)->index = 9;
    doInsetDoubleClick(gfx, t);
    EXPECT_EQ(gfx->curPage, 0);
    EXPECT_EQ(gfx->viewMode, VIEW_SLIDES);
    // An outline marker naming no segment opens nothing.
    gfx->viewMode = VIEW_OUTLINER;
    doInsetDoubleClick(gfx, inset(4, 0));
    EXPECT_EQ(gfx->viewMode, VIEW_OUTLINER);
    disposeThing(gfx, t, 1);
}

TEST_F(InsetOpen, ALinkOpensInItsApplicationOrByItsTypeWithEveryWordWhole) {
    thing* t = inset(INSET_LINKED, 0);
    // The link holds a bare file name. It is looked up in the directory of the document's own
    // path, so the full path is what the macro gets.
    const std::string path = kvs::tempDir() + "/my sheet.wks";
    link("my sheet.wks", "Sheet App", 200);
    doInsetDoubleClick(gfx, t);
    EXPECT_EQ(last(),
              "gr_open_inset$|Sheet\\_App " + word(path) + " " + word(path) + " " + word(path) + " 0");
    // Without an application name the document type takes its place: the default macro starts with
    // 200 as its first argument.
    gfree(gfx, gfx->links[0].inset.name);
    gfx->links[0].inset.name = nullptr;
    doInsetDoubleClick(gfx, t);
    EXPECT_EQ(last(),
              "gr_default_open_inset$|200 " + word(path) + " " + word(path) + " " + word(path) + " 0");
    // Locked, or an index the table does not have: nothing opens.
    const size_t n = kvs::newMacroTasks().size();
    // The lock is cleared again before the index cases, so those are refused for the index alone.
    // The table has one link, which makes 0 the only valid index.
    static_cast<InsetData*>(t->data)->iflags |= 0x20;
    doInsetDoubleClick(gfx, t);
    static_cast<InsetData*>(t->data)->iflags &= ~0x20;
    static_cast<InsetData*>(t->data)->index = 1;
    doInsetDoubleClick(gfx, t);
    static_cast<InsetData*>(t->data)->index = -1;
    doInsetDoubleClick(gfx, t);
    EXPECT_EQ(kvs::newMacroTasks().size(), n);
    disposeThing(gfx, t, 1);
}

TEST_F(InsetOpen, AnEmbeddedObjectOpensFromATemporaryFileOfItsBytes) {
    gfx->embeds = static_cast<EmbedInfo*>(gloc(gfx, sizeof(EmbedInfo)));
    std::memset(gfx->embeds, 0, sizeof(EmbedInfo));
    gfx->nembeds = 1;
    // The bytes are kept as hex text, and length counts the bytes and not the digits: "4142" with
    // length 2 is written out as AB.
    gfx->embeds[0].data = geDupStr(gfx, "4142");
    gfx->embeds[0].length = 2;
    gfx->embeds[0].inset.docType = 203;
    thing* t = inset(INSET_EMBEDDED, 0);
    doInsetDoubleClick(gfx, t);
    ASSERT_NE(gfx->embeds[0].editPath, nullptr);
    const std::string tmp = gfx->embeds[0].editPath;
    EXPECT_EQ(file(tmp), "AB");
    // Objects are numbered from 1 in the name, so entry 0 of the table is Object_1.
    const std::string name = word(gfx->docInfo.path) + "->Object_1";
    EXPECT_EQ(last(), "gr_default_open_inset$|203 " + tmp + " " + name + " " + name + " 0");
    disposeThing(gfx, t, 1);
}

TEST_F(InsetOpen, EmptyPlaceholdersStartTheirMacros) {
    presentation(1);
    // Clip-art slots 0 to 11 go into the macro name as two digits, 7 giving dlg07. Slots outside
    // that range, 12 and -1, start the macro without a number.
    struct Case {
        int kind, slot;
        const char* name;  // started by name, or null for the numbered macro below
        int macro;
        const char* args;
    } cases[] = {
        {3, 7, "gr_clipart_dlg07@", 0, ""},  {3, 0, "gr_clipart_dlg00@", 0, ""},
        {3, 11, "gr_clipart_dlg11@", 0, ""}, {3, 12, "gr_clipart_dlg@", 0, ""},
        {3, -1, "gr_clipart_dlg@", 0, ""},   {4, 2, nullptr, 838, "1.000000 2.000000 5.000000 4.000000 2"},
        {0, 5, nullptr, 836, "5"},           {13, 6, nullptr, 837, "6 7001 4000"},
    };
    for (const Case& c : cases) {
        thing* p = holder(c.kind, c.slot);
        tData<PlaceholderData>(p)->prect = GRect{1000, 2000, 5000, 4000};
        // Taken before the click, so each case must add exactly one task to the list it belongs
        // to.
        const size_t named = kvs::newMacroTasks().size(), numbered = kvs::startedTasks().size();
        doTemplateDoubleClick(gfx, p);
        if (c.name) {
            ASSERT_EQ(kvs::newMacroTasks().size(), named + 1) << c.kind << " " << c.slot;
            EXPECT_EQ(last(), std::string(c.name) + "|" + c.args);
        } else {
            ASSERT_EQ(kvs::startedTasks().size(), numbered + 1) << c.kind;
            // The task carries the id that GEOrnMacroId gives for the number, not the number
            // itself.
            EXPECT_EQ(kvs::startedTasks().back().macroId, GEOrnMacroId(c.macro));
            EXPECT_EQ(kvs::startedTasks().back().args, c.args);
        }
        EXPECT_TRUE(p->flags & MARKED) << c.kind;
        disposeThing(gfx, p, 1);
    }
    // No prompt, none, and kinds past the table do nothing.
    for (int kind : {7, 12, 15}) {
        thing* p = holder(kind, 0);
        const size_t named = kvs::newMacroTasks().size(), numbered = kvs::startedTasks().size();
        doTemplateDoubleClick(gfx, p);
        EXPECT_EQ(kvs::newMacroTasks().size(), named);
        EXPECT_EQ(kvs::startedTasks().size(), numbered);
        EXPECT_FALSE(p->flags & MARKED);
        disposeThing(gfx, p, 1);
    }
}

TEST_F(InsetOpen, ImagePlaceholdersSwitchTheView) {
    presentation(1);
    gfx->viewMode = VIEW_NOTES;
    thing* p = holder(10, 0);
    doTemplateDoubleClick(gfx, p);
    EXPECT_EQ(gfx->viewMode, VIEW_SLIDE_MASTER);
    // The same placeholder is reused with another kind: 10 led from the notes to the slide master,
    // and 5 leads from there to the slides.
    tData<PlaceholderData>(p)->kind = 5;
    doTemplateDoubleClick(gfx, p);
    EXPECT_EQ(gfx->viewMode, VIEW_SLIDES);
    disposeThing(gfx, p, 1);
}

TEST_F(InsetOpen, ClipArtOpensThroughOneEntryAndConvertsToAnEmbeddedInset) {
    presentation(1);
    kvs::setConverterExports(GEGetExportTable());
    thing* art = boxThing(RECT, 1000, 1200, 2000, 2000);
    calcExtents(gfx, art);
    thing* p = holder(3, 4, art);
    // Every load fails while the inset macro fails: nothing is kept, no file is left.
    doTemplateDoubleClick(gfx, p);
    EXPECT_EQ(gfx->ncarts, 0);
    EXPECT_TRUE(kvs::tempFiles().empty());
    // From here the loads succeed and report type 201, which must turn up both in the clip-art
    // entry and in the macro's first argument.
    g_loadArmed = true;
    g_loadType = 201;
    doTemplateDoubleClick(gfx, p);
    ASSERT_EQ(gfx->ncarts, 1);
    const CartInfo& c = gfx->carts[0];
    ASSERT_NE(c.bytes, nullptr);
    EXPECT_GT(c.len, 0);
    EXPECT_EQ(c.info.docType, 201);
    // The placeholder now refers to entry 0 of the clip-art table; through it the second double
    // click finds the entry and writes no second file.
    EXPECT_EQ(tData<PlaceholderData>(p)->pref, 0);
    ASSERT_NE(c.path, nullptr);
    const std::string first = c.path;
    EXPECT_EQ(file(first).substr(0, 8), "*START G");
    const std::string name = word(gfx->docInfo.path) + "->ClipArt_1";
    EXPECT_EQ(last(), "gr_default_open_inset$|201 " + first + " " + name + " " + name + " 0");
    // A second double click reuses the entry.
    doTemplateDoubleClick(gfx, p);
    EXPECT_EQ(gfx->ncarts, 1);
    EXPECT_EQ(kvs::tempFiles().size(), 1u);
    // Protected: nothing opens.
    const size_t n = kvs::newMacroTasks().size();
    // This bit stops the double click but not the conversion: it is still set when
    // doConvertToInset makes the embedded object and opens it.
    tData<PlaceholderData>(p)->pflags |= 0x2;
    doTemplateDoubleClick(gfx, p);
    EXPECT_EQ(kvs::newMacroTasks().size(), n);
    // Converted: the content becomes an embedded-object inset at the old content's corner.
    doConvertToInset(gfx, p);
    ASSERT_EQ(gfx->nembeds, 1);
    thing* in = tData<PlaceholderData>(p)->content;
    ASSERT_EQ(in->type, INSET);
    const auto* d = static_cast<const InsetData*>(in->data);
    EXPECT_EQ(insetKind(d), INSET_EMBEDDED);
    EXPECT_EQ(d->index, 0);
    EXPECT_EQ(d->iflags & 0x1f, 1);
    EXPECT_EQ(d->xscale, 1000);
    EXPECT_EQ(d->yscale, 1000);
    // The corner is that of the old content, the rectangle that began at (1000, 1200).
    EXPECT_EQ(d->rect.x0, 1000);
    EXPECT_EQ(d->rect.y0, 1200);
    ASSERT_NE(gfx->embeds[0].editPath, nullptr);
    const std::string objectName = word(gfx->docInfo.path) + "->Object_1";
    EXPECT_EQ(last(), std::string("gr_default_open_inset$|201 ") + gfx->embeds[0].editPath + " " +
                          objectName + " " + objectName + " 0");
    disposeThing(gfx, p, 1);
}

class PlaceholderText : public EditingDoc {};

TEST_F(PlaceholderText, AnEmptyTitleTakesTheMastersTitleStyleForNewText) {
    Template* tm = master();
    tm->titleTextAttr = gfx->newAttr;
    // A size unlike that of the new-text style, so finding it in gfx->textAttr shows that it came
    // from the master.
    tm->titleTextAttr.fontSize = 444000;
    thing* p = onPage(placeholder(1, nullptr));
    p->box = GRect{500, 500, 6000, 2000};
    auto* d = static_cast<PlaceholderData*>(p->data);
    d->prect = p->box;
    calcExtents(gfx, p);
    gfx->event.downX = 9000;
    gfx->event.downY = 700;
    doTemplateDoubleClick(gfx, p);
    ASSERT_NE(gfx->textAttr, nullptr);
    EXPECT_EQ(gfx->textAttr->fontSize, 444000);
    EXPECT_EQ(gfx->tool, 1);
    // Ends the edit that the first double click began, so the second part starts with no active
    // text.
    terminateTextEdit(gfx);
    // With text in it, the style of new text is left as it was.
    thing* q = onPage(placeholder(1, nullptr));
    thing* content = boxOf({"Title"});
    content->flags |= TEMPLATETEXT;
    static_cast<PlaceholderData*>(q->data)->content = content;
    q->box = GRect{500, 2500, 6000, 4000};
    calcExtents(gfx, q);
    // Released and set to null first. If it is still null after the click, a placeholder with text
    // has set no style, and its own content has become the active text.
    gfree(gfx, gfx->textAttr);
    gfx->textAttr = nullptr;
    doTemplateDoubleClick(gfx, q);
    EXPECT_EQ(gfx->textAttr, nullptr);
    EXPECT_EQ(gfx->activeText, content);
    terminateTextEdit(gfx);
}

}  // namespace
