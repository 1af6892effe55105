/*
 * Runs the inset builtins against an open window and a two-byte file on disk, and checks the
 * records they leave behind. A test builds an argument array and hands it to run, which gives back
 * the error text and leaves the builtin's value in result; the test then looks at the inset thing
 * and at the link and embed tables in gfx. Linked and embedded insets share one thing type and are
 * told apart by bits of iflags. Several tests rely on a new inset being left marked, since the
 * builtins that follow act on the marked one.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "builtins/builtins.h"
#include "builtins/handlers.h"
#include "builtins/handlers_testing.h"
#include "commands/undo.h"
#include "core/copy.h"
#include "core/memory.h"
#include "core/things.h"
#include "core/viewport.h"
#include "kv/data.h"
#include "kv/files.h"
#include "kv/insets.h"
#include "kvs_callbyname.h"
#include "kvs_files.h"
#include "msgids.h"

namespace {

namespace fs = std::filesystem;

class InsetBuiltins : public FolderDoc {
protected:
    InsetBuiltins() : FolderDoc("lnk") {}
    void SetUp() override {
        FolderDoc::SetUp();
        openWindow();
        // The two bytes come back later as a file size of 2 and as the hex text "4142".
        doc = fileWith("sheet.ss", "AB");
    }
    // [path, first, second, icon, data, placeholder]
    DataPtr linkArgs(int icon = 0, int placeholder = -1) {
        // Elements 1, 2 and 4 are left out, so the link names no part of the file and brings no
        // data of its own.
        DataPtr a = KvMakeArray(0);
        a = KvAddStrToArray(a, 0, doc.c_str());
        a = KvAddIntToArray(a, 3, icon);
        return KvAddIntToArray(a, 5, placeholder);
    }
    // [name, file, first, second, icon, new, data, placeholder]
    DataPtr embedArgs() {
        // With the icon element left out the inset is made with icon 0, which the properties test
        // reads back.
        DataPtr a = KvMakeArray(0);
        a = KvAddStrToArray(a, 0, doc.c_str());
        return KvAddStrToArray(a, 2, "first");
    }
    // Searches from the end, so the inset added last is found first. The search stays in the root
    // group's own items: an inset held as a placeholder's content is not found. Null when there is
    // none.
    thing* lastInset() {
        GroupData* g = rootData();
        for (int i = g->nitems - 1; i >= 0; --i)
            if (g->items[i]->type == INSET) return g->items[i];
        return nullptr;
    }
    static InsetData* data(thing* t) { return tData<InsetData>(t); }
    // The kind sits in bits 6 to 8: iflags 0x41 gives kind 1, with the icon bit below it ignored.
    static int kind(const InsetData* d) { return (d->iflags >> 6) & 7; }
    std::string doc;
};

TEST_F(InsetBuiltins, ALinkWithoutItsPlaceholderIsAFreeInsetAtTheViewsCentre) {
    int cx = 0, cy = 0;
    // Read before the link is made, as the expected corner. The inset's top left corner lands on
    // the centre; the inset is not centred about it.
    geGetCenter(gfx, &cx, &cy);
    // The document has no placeholder 3, so the link falls back to a free inset instead of
    // failing.
    EXPECT_EQ(run(grLinkToInset, linkArgs(1, 3)), "");
    EXPECT_EQ(result, nullptr);
    thing* t = lastInset();
    ASSERT_NE(t, nullptr);
    const InsetData* d = data(t);
    EXPECT_EQ(kind(d), INSET_LINKED);
    EXPECT_EQ(d->index, 0);
    EXPECT_EQ(d->iflags & 3, 1);
    EXPECT_FALSE(d->iflags & 0x20);  // the file was not open
    EXPECT_EQ(d->xscale, 1000);
    EXPECT_EQ(d->rect.x0, cx);
    EXPECT_EQ(d->rect.y0, cy);
    // With the icon flag set the box takes the icon's size, 613 by 479, whatever the file holds.
    EXPECT_EQ(d->rect.x1, cx + 613);
    EXPECT_EQ(d->rect.y1, cy + 479);
    EXPECT_TRUE(t->flags & MARKED);
    // A file another task holds open is linked with bit 5 set.
    int readOnly = 1;
    // The pid after the editor's own plays the other task. The unlock further down must name the
    // same pid.
    ASSERT_EQ(KFTaskLockFile(doc.c_str(), gfx->pid + 1, &readOnly, 0), 0);
    EXPECT_EQ(run(grLinkToInset, linkArgs(1, 3)), "");
    EXPECT_TRUE(data(lastInset())->iflags & 0x20);
    KFTaskUnlockFile(doc.c_str(), gfx->pid + 1, readOnly);
    // A path that is no string: the table's error, nothing made.
    const int things = rootData()->nitems;
    EXPECT_EQ(run(grLinkToInset, KvAddIntToArray(KvMakeArray(0), 0, 1)), catalogue(GE_MSG_NO_INSET_FILE));
    EXPECT_EQ(rootData()->nitems, things);
}

TEST_F(InsetBuiltins, ALinkWithItsPlaceholderNumberFillsThatPlaceholder) {
    thing* ph = makeThing(gfx, PLACEHOLDER, nullptr);
    auto* pd = tData<PlaceholderData>(ph);
    pd->slot = 2;
    pd->content = boxThing(RECT, 60000, 60000, 60100, 60100);
    ph->box = pd->prect = GRect{60000, 60000, 62000, 61000};
    add(ph);
    const int things = rootData()->nitems;
    // The 2 matches pd->slot. The inset takes the place of the rectangle in the placeholder, so
    // the root group's count stays the same and lastInset would not find it.
    EXPECT_EQ(run(grLinkToInset, linkArgs(0, 2)), "");
    EXPECT_EQ(rootData()->nitems, things);
    ASSERT_NE(pd->content, nullptr);
    ASSERT_EQ(pd->content->type, INSET);
    EXPECT_EQ(kind(data(pd->content)), INSET_LINKED);
    EXPECT_EQ(gfx->undoKind, UNDO_DATA_CHANGE);
    EXPECT_EQ(gfx->nlinks, 1);
}

TEST_F(InsetBuiltins, TheSelectedInsetsDataAndPropertiesNeedExactlyOneMarked) {
    ASSERT_EQ(run(grEmbedInset, embedArgs()), "");
    thing* embed = lastInset();
    run(grGetInsProps);
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(KvArraySize(result), 6);
    // An embedded inset has no path, so element 0 is null; for the link at the end of this test
    // the same element is the file's path.
    EXPECT_EQ(KvArrayElement(result, 0), nullptr);
    EXPECT_STREQ(KvStrPtrFromArray(result, 1), "first");
    EXPECT_EQ(KvIntFromArray(result, 3), 0);
    EXPECT_EQ(KvIntFromArray(result, 4), 1);
    EXPECT_STREQ(KvStrPtrFromArray(result, 5), "Embedded_Object_1");
    run(grGetIns);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(std::string(KvStrPtrFromArray(result, 0)), "inset:" + doc);
    EXPECT_TRUE(KvIsArray(KvArrayElement(result, 1)) || KvArrayElement(result, 1) != nullptr);

    // A link marked too: two insets, no selected one.
    ASSERT_EQ(run(grLinkToInset, linkArgs()), "");
    // The mark call toggles. Making the link left the embed unmarked, so this marks both; the same
    // call below takes the embed's mark off again and leaves the link as the single marked inset.
    markPart(gfx, embed, 1, 0);
    ASSERT_EQ(gfx->markCounts[MC_INSET], 2);
    run(grGetIns);
    EXPECT_EQ(result, nullptr);
    run(grGetInsProps);
    EXPECT_EQ(result, nullptr);
    markPart(gfx, embed, 1, 0);
    run(grGetInsProps);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(std::string(KvStrPtrFromArray(result, 0)), doc);
    EXPECT_STREQ(KvStrPtrFromArray(result, 5), "Linked_Object_1");
}

TEST_F(InsetBuiltins, SetInsNeedsAPairButAlwaysDropsTheUndo) {
    ASSERT_EQ(run(grLinkToInset, linkArgs()), "");
    InsetDesc& desc = gfx->links[0].inset;
    const DataPtr before = desc.data;
    DataPtr inner = KvMakeArray(0);
    // Three elements are not a pair, so the builtin must leave the data alone; the pointer
    // compared below shows it was not even replaced by an equal copy.
    inner = KvAddIntToArray(inner, 0, 1);
    inner = KvAddIntToArray(inner, 1, 2);
    inner = KvAddIntToArray(inner, 2, 3);
    DataPtr arg = KvAddDataToArray(KvMakeArray(0), 0, inner);
    // There has to be an undo to lose, or the check after the call would prove nothing.
    ASSERT_NE(gfx->undoKind, UNDO_NOTHING);
    EXPECT_EQ(run(grSetIns, arg), "");
    EXPECT_EQ(gfx->undoKind, UNDO_NOTHING);
    EXPECT_EQ(desc.data, before);

    // A pair replaces the data and takes the display fields the information gives.
    InsetInfoRecord rec{};
    // The presence bits say which fields of the record count. Here the zoom and the centring are
    // given, so xscale becomes 2000 and bit 3 of iflags is set.
    rec.presence = KV_IP_X_ZOOM | KV_IP_CENTERED;
    rec.xZoom = 2000;
    rec.options = KV_IO_CENTERED;
    DataPtr pair = KvMakeArray(0);
    // Element 0 is the new data and element 1 the display information.
    pair = KvAddIntToArray(pair, 0, 99);
    pair = KvAddDataToArray(pair, 1, KvMakeInsetData(&rec));
    EXPECT_EQ(run(grSetIns, KvAddDataToArray(KvMakeArray(0), 0, pair)), "");
    ASSERT_NE(desc.data, nullptr);
    EXPECT_EQ(KvIntFromDataPtr(desc.data), 99);
    EXPECT_EQ(data(lastInset())->xscale, 2000);
    EXPECT_TRUE(data(lastInset())->iflags & 0x8);
}

TEST_F(InsetBuiltins, AChangedIconFlagResizesAboutTheOldCentre) {
    kvs::setInsetSize(1000, 800);
    ASSERT_EQ(run(grLinkToInset, linkArgs()), "");
    InsetData* d = data(lastInset());
    // The box includes its last dot: a size of 1000 gives x1 - x0 = 999.
    ASSERT_EQ(d->rect.x1 - d->rect.x0, 999);
    // Taken before the call, because the builtin changes the same record that d points to.
    const int cx = (d->rect.x0 + d->rect.x1) / 2, cy = (d->rect.y0 + d->rect.y1) / 2;
    DataPtr props = KvMakeArray(0);
    props = KvAddStrToArray(props, 0, doc.c_str());
    props = KvAddStrToArray(props, 2, "Sheet2");
    props = KvAddIntToArray(props, 3, 1);
    EXPECT_EQ(run(grSetInsProps, KvAddDataToArray(KvMakeArray(0), 0, props)), "");
    EXPECT_EQ(d->rect.x1 - d->rect.x0, 613);
    EXPECT_EQ(d->rect.y1 - d->rect.y0, 479);
    // Halving whole numbers can shift the centre by a dot, so one is allowed: a box from 0 to 999
    // has its centre at 499, and one from 193 to 806 also at 499.
    EXPECT_NEAR((d->rect.x0 + d->rect.x1) / 2, cx, 1);
    EXPECT_NEAR((d->rect.y0 + d->rect.y1) / 2, cy, 1);
    EXPECT_STREQ(gfx->links[0].inset.text, "Sheet2");
    EXPECT_EQ(gfx->links[0].inset.iflags & 1u, 1u);
    EXPECT_EQ(gfx->links[0].inset.docType, 2);  // loaded again
}

TEST_F(InsetBuiltins, AnEmbedBecomesALinkToTheFileItWritesAndBack) {
    ASSERT_EQ(run(grEmbedInset, embedArgs()), "");
    thing* t = lastInset();
    // No path, or an empty one: nothing.
    for (DataPtr arg : {KvMakeArray(0), KvAddStrToArray(KvMakeArray(0), 0, "")}) {
        EXPECT_EQ(run(grLinkEmbed, arg), "");
        EXPECT_EQ(kind(data(t)), INSET_EMBEDDED);
        EXPECT_EQ(gfx->nembeds, 1);
        EXPECT_EQ(gfx->nlinks, 0);
    }
    const std::string out = (dir / "out.ss").string();
    EXPECT_EQ(run(grLinkEmbed, KvAddStrToArray(KvMakeArray(0), 0, out.c_str())), "");
    EXPECT_EQ(kind(data(t)), INSET_LINKED);
    EXPECT_EQ(gfx->nembeds, 0);
    ASSERT_EQ(gfx->nlinks, 1);
    EXPECT_STREQ(gfx->links[0].path, out.c_str());
    EXPECT_STREQ(gfx->links[0].inset.name, "first");
    // The embedded bytes are written out unchanged, "AB" again.
    EXPECT_EQ(fs::file_size(out), 2u);

    // Takes no argument: the inset is still marked from the step before. The same thing changes
    // kind each time, so t stays valid through the whole test.
    EXPECT_EQ(run(grEmbedLink), "");
    EXPECT_EQ(kind(data(t)), INSET_EMBEDDED);
    EXPECT_EQ(gfx->nlinks, 0);
    ASSERT_EQ(gfx->nembeds, 1);
    // Embedded data is kept as hex text, two digits a byte: 'A' is 41 and 'B' is 42.
    EXPECT_STREQ(gfx->embeds[0].data, "4142");
    EXPECT_STREQ(gfx->embeds[0].inset.name, "first");
    // A link to a file that went away keeps the link.
    ASSERT_EQ(run(grLinkEmbed, KvAddStrToArray(KvMakeArray(0), 0, out.c_str())), "");
    // Removed after the link is made, so that reading the file is the step that fails.
    fs::remove(out);
    DataPtr slot = nullptr;
    // Called directly to get the text's pointer itself, which the caller owns and gives back with
    // gfree.
    char* error = grEmbedLink(gfx, nullptr, &slot);
    EXPECT_NE(error, nullptr);  // the file code's text
    gfree(gfx, error);
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(kind(data(t)), INSET_LINKED);
    EXPECT_EQ(gfx->nembeds, 0);
}

}  // namespace
