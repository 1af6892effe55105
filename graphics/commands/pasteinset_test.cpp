// Paste of an inset transfer value, as it arrives from another window and as another X client
// offers it: a linked or an embedded inset thing, taken away by one Undo; a value the inset
// code refuses pastes nothing and leaves the last step alone.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "commands/commands.h"
#include "commands/paste_testing.h"
#include "commands/pastewindow_testing.h"
#include "commands/undo.h"
#include "kv/data.h"
#include "kv/toolkit.h"
#include "kv/xfer.h"
#include "kvs_callbyname.h"
#include "kvs_selections.h"
#include "pages/editing_testing.h"
#include "xclipowner_testing.h"
#include "xsellock_testing.h"

namespace {

class PasteInset : public PasteWindowDoc {
protected:
    void SetUp() override {
        PasteWindowDoc::SetUp();
        // The inset macro loads the linked document, whose file is not here.
        kvs::setMacroHook([](const kvs::MacroCall& c, DataPtr* result) {
            if (c.name != "gr_ins$") return 0;
            *result = KvAddIntToArray(KvAddIntToArray(KvMakeArray(0), 1, 1), 2, 0);
            return 0;
        });
    }
    void TearDown() override {
        clearUndoList(gfx);
        for (int i = 0; i < gfx->nembeds; ++i) gfree(gfx, gfx->embeds[i].data);
        PasteWindowDoc::TearDown();
    }
    // The 13 elements as a copy writes them; body is the linked path or the embedded bytes.
    static std::string value(const char* kind, const std::string& body, bool withBody = true) {
        DataPtr v = KvMakeArray(13);
        v = KvAddStrToArray(v, 0, kind);
        v = KvAddIntToArray(v, 1, 3);
        v = KvAddIntToArray(v, 2, 0);
        v = KvAddStrToArray(v, 3, "second");
        v = KvAddStrToArray(v, 4, "first");
        v = KvAddFloatToArray(v, 6, 150.0);
        v = KvAddFloatToArray(v, 7, 25.0);
        v = KvAddIntToArray(v, 8, 2);
        v = KvAddIntToArray(v, 9, 1);
        v = KvAddIntToArray(v, 10, 0);
        if (withBody) v = KvAddDataToArray(v, 11, KvMakeStrData(static_cast<long>(body.size()), body.data()));
        v = KvAddIntToArray(v, 12, 0);
        char* buf = nullptr;
        long n = 0;
        EXPECT_EQ(OrnWriteDataToBuf(v, &buf, &n), 0);
        std::string bytes(buf, static_cast<size_t>(n));
        OrnDestroyDataBuf(buf);
        KvFreeData(v);
        return bytes;
    }
    // The data arriving from the selection owner, as the message loop hands it over.
    void arrive(const std::string& bytes) {
        XferRequest req = requestWith(bytes, KvXA_INSET);
        req.kind = 1;
        unsigned char message[XFER_REQUEST_SIZE];
        KvXferRequestEncode(&req, message);
        doXferIn(gfx, message, 1);
    }
    const InsetData* inset(int i) {
        return tData<InsetData>(i < list()->nitems ? list()->items[i] : nullptr);
    }
};

TEST_F(PasteInset, LinkedAndEmbeddedValuesBecomeInsetThingsThatOneUndoRemoves) {
    struct Case {
        const char* kind;
        int insetKind;
    } cases[] = {{"linked", 1}, {"embedded", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const int links = gfx->nlinks, embeds = gfx->nembeds;
        arrive(value(c.kind, c.insetKind == 1 ? "/docs/sheet.ws" : "embedded document"));
        ASSERT_EQ(list()->nitems, 1);
        const InsetData* d = inset(0);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ((d->iflags >> 6) & 7, static_cast<uint32_t>(c.insetKind));
        EXPECT_EQ(d->iflags & 3, 2u);   // scale mode
        EXPECT_TRUE(d->iflags & 0x4);   // proportional
        EXPECT_FALSE(d->iflags & 0x8);  // not centred
        EXPECT_EQ(d->xscale, 1500);
        EXPECT_EQ(d->yscale, 250);
        EXPECT_TRUE(list()->items[0]->flags & MARKED);
        if (c.insetKind == 1) {
            ASSERT_EQ(gfx->nlinks, links + 1);
            EXPECT_EQ(d->index, links);
            EXPECT_STREQ(gfx->links[d->index].path, "/docs/sheet.ws");
        } else {
            ASSERT_EQ(gfx->nembeds, embeds + 1);
            EXPECT_EQ(d->index, embeds);
            EXPECT_EQ(gfx->embeds[d->index].length, 17);
        }
        EXPECT_EQ(gfx->undoKind, UNDO_APPEND);
        EXPECT_TRUE(gfx->docInfo.flags & DI_MODIFIED);
        undoLast(gfx);
        EXPECT_EQ(list()->nitems, 0);
    }
}

TEST_F(PasteInset, ARefusedValuePastesNothingAndKeepsTheLastStep) {
    for (const std::string& bytes : {value("linked", "", false), std::string("no value at all")}) {
        setUndo(gfx, UNDO_DELETE, 0);
        gfx->docInfo.flags &= ~DI_MODIFIED;
        arrive(bytes);
        EXPECT_EQ(list()->nitems, 0);
        EXPECT_EQ(gfx->nlinks, 0);
        EXPECT_EQ(gfx->undoKind, UNDO_DELETE);
        EXPECT_FALSE(gfx->docInfo.flags & DI_MODIFIED);
    }
}

TEST_F(PasteInset, AnInsetOfferedByAnotherClientIsPastedFirst) {
    const kvs::XSelectionTestLock xlock;
    kvs::setXSelections(true);
    XclipOwner owner(value("embedded", std::string("bytes\0with a zero", 17)), 2, "_KV_INSET");
    ASSERT_TRUE(owner.ready());
    xPaste(gfx);
    ASSERT_EQ(list()->nitems, 1);
    ASSERT_NE(inset(0), nullptr);
    EXPECT_EQ((inset(0)->iflags >> 6) & 7, 2u);
    ASSERT_EQ(gfx->nembeds, 1);
    EXPECT_EQ(gfx->embeds[0].length, 17);  // the bytes came whole, the zero too
    undoLast(gfx);
    EXPECT_EQ(list()->nitems, 0);
}

}  // namespace
