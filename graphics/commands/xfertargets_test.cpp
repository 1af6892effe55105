// The offers of each view and when the primary selection is claimed again.
#include "commands/xfer_testing.h"
#include "msgids.h"

namespace {

using Offer = std::vector<XferTarget>;

class Targets : public XferDocTest {
protected:
    Offer offer() {
        XferTarget out[GE_OFFER_SIZE];
        int n = geOfferList(gfx, out);
        EXPECT_EQ(out[n], 0u);
        return Offer(out, out + n);
    }
    int claims() { return static_cast<int>(kvs::selectionClaims().size()); }
    int pokes(int code) {
        int n = 0;
        for (const auto& c : kvs::callsOf<kvs::TmPokeDialogsCall>())
            if (c.code == code) ++n;
        return n;
    }
};

TEST_F(Targets, TheOfferFollowsTheViewAndTheMarkedInset) {
    thing* inset = box(INSET, 0, 0, 100, 100);
    static_cast<InsetData*>(inset->data)->iflags = 2 << 6;
    marked(inset);
    EXPECT_EQ(offer(), (Offer{KvXA_INSET, KvXA_GEGE_FILE, KvXA_GE_FILE, KvXA_STRING, KvXA_LENGTH}));
    // The inset is offered alone only when it is all that is marked.
    thing* rect = marked(box(RECT, 0, 0, 100, 100));
    EXPECT_EQ(offer(), (Offer{KvXA_GEGE_FILE, KvXA_GE_FILE, KvXA_STRING, KvXA_LENGTH}));
    markPart(gfx, inset, 1, 0);
    ASSERT_TRUE(rect->flags & MARKED);
    EXPECT_EQ(offer(), (Offer{KvXA_GEGE_FILE, KvXA_GE_FILE, KvXA_STRING, KvXA_LENGTH}));
    registerGEselection(gfx, 0);
    ASSERT_EQ(claims(), 1);
    EXPECT_EQ(kvs::selectionClaims()[0].offer, offer());
    EXPECT_EQ(kvs::selectionClaims()[0].windowId, windowId);

    gfx->docKind = DOC_PRESENTATION;
    gfx->viewMode = VIEW_SORTER;
    EXPECT_EQ(offer(), (Offer{KvXA_GE_PAGE_FILE}));
    gfx->viewMode = VIEW_OUTLINER;
    EXPECT_EQ(offer(), (Offer{KvXA_GE_PAGE_FILE, KvXA_STRING}));
    gfx->viewMode = VIEW_SLIDES;
    EXPECT_EQ(offer().size(), 4u);

    // Without a window the claim is made for window 0.
    gfx->shell = nullptr;
    registerGEselection(gfx, 1);
    EXPECT_EQ(kvs::selectionClaims().back().windowId, 0);
    EXPECT_EQ(kvs::selectionClaims().back().selection, 1);
}

TEST_F(Targets, PrimaryIsClaimedAgainOnlyWhenTheMarksOrTheTextRangeChange) {
    kvs::clearToolkitCalls();
    // Nothing marked: no claim, but the state is kept.
    gfx->markCounts[0] = 5;
    gfx->textSel[0] = 1;
    gfx->textSel[1] = 2;
    gfx->stateFlags |= SF_REGISTER_SELECTION;
    EXPECT_EQ(geNeedToRegister(gfx), 0);
    EXPECT_EQ(gfx->markCounts[0], 0);
    EXPECT_EQ(gfx->selectionWords[0], 1);
    EXPECT_EQ(gfx->selectionWords[1], 2);
    EXPECT_FALSE(gfx->stateFlags & SF_REGISTER_SELECTION);

    thing* a = marked(box(RECT, 0, 0, 100, 100));
    GEnotifyOnNewMark(gfx);
    EXPECT_EQ(claims(), 1);
    EXPECT_EQ(kvs::selectionClaims()[0].selection, 0);
    EXPECT_EQ(pokes(POKE_MARKED), 1);

    marked(box(RECT, 200, 0, 300, 100));
    GEnotifyOnNewMark(gfx);
    EXPECT_EQ(claims(), 1);  // a second mark: still ours
    EXPECT_EQ(pokes(POKE_MARKED), 2);

    gfx->textSel[1] = 3;
    GEnotifyOnNewMark(gfx);
    EXPECT_EQ(claims(), 2);      // the text range's end moved
    EXPECT_EQ(pokes(POKE_MARKED), 2);  // no marks were added

    gfx->stateFlags |= SF_REGISTER_SELECTION;
    GEnotifyOnNewMark(gfx);
    EXPECT_EQ(claims(), 3);

    unMarkAll(gfx);
    GEnotifyOnNewMark(gfx);
    EXPECT_EQ(claims(), 3);
    EXPECT_EQ(pokes(POKE_UNMARKED), 1);
    gfx->stateFlags |= SF_SELECTION_CHANGED;  // lost while nothing was marked
    GEnotifyOnNewMark(gfx);
    EXPECT_EQ(pokes(POKE_UNMARKED), 2);
    EXPECT_FALSE(gfx->stateFlags & SF_SELECTION_CHANGED);

    markPart(gfx, a, 1, 0);  // after nothing was marked, the next mark claims
    GEnotifyOnNewMark(gfx);
    EXPECT_EQ(claims(), 4);
}

}  // namespace
