// The notes page's placeholders: the ones present found, the missing ones made, and the
// notes master applied again on request.
#include "pages/placeholders.h"

#include "core/cleardoc.h"
#include "core/context.h"
#include "core/docs_testing.h"
#include "core/groups.h"
#include "core/things.h"
#include "kvs_masters.h"

namespace {

struct NotesPlaceholders : DocFixture {
    void SetUp() override {
        DocFixture::SetUp();
        initGE(g, 1);
    }
    // A placeholder of kind, added to the current thing list.
    thing* ph(int kind) {
        thing* t = makeThing(g, PLACEHOLDER, &g->newAttr);
        // The kind must be set by hand, since the check tells placeholders apart by it: 6 is found
        // as the notes, while the plain rectangle in the same list counts as neither.
        static_cast<PlaceholderData*>(t->data)->kind = kind;
        tAddToPaintList(g, t, -1, 0);
        return t;
    }
};

}  // namespace

TEST_F(NotesPlaceholders, FoundMadeAndRebuilt) {
    thing* r = makeThing(g, RECT, &g->newAttr);
    tAddToPaintList(g, r, -1, 0);
    ph(6);
    int img = -1, notes = -1;
    gCheckNotesPlaceholders(g, &img, &notes);
    EXPECT_EQ(img, 0);
    EXPECT_EQ(notes, 1);
    // Both are wanted but the notes placeholder is already there, so a single call goes out, for
    // the slide image.
    gSetNotesPlaceholders(g, 1, 1, 0);
    ASSERT_EQ(kvs::templateCalls().size(), 1u);
    EXPECT_EQ(kvs::templateCalls()[0].slot, 14);
    EXPECT_EQ(kvs::templateCalls()[0].kind, 5);
    g->rootGroup = &g->pages[0].root;
    clearGE(g);
    initGE(g, 1);
    // The list is empty again, so both are made. The call record is not reset and grows from 1 to
    // 3, which puts the new calls at [1] and [2].
    gSetNotesPlaceholders(g, 1, 1, 0);
    ASSERT_EQ(kvs::templateCalls().size(), 3u);
    EXPECT_EQ(kvs::templateCalls()[1].slot, 14);
    EXPECT_EQ(kvs::templateCalls()[2].slot, 15);
    EXPECT_EQ(kvs::templateCalls()[2].kind, 6);
    // With rebuild the master is applied instead of single placeholders, so the template count
    // stays at 3.
    gSetNotesPlaceholders(g, 1, 1, 1);
    EXPECT_EQ(kvs::templateCalls().size(), 3u);
    ASSERT_EQ(kvs::mastersCalls().size(), 1u);
    EXPECT_EQ(kvs::mastersCalls()[0].pageIndex, g->curPage);
    EXPECT_EQ(kvs::mastersCalls()[0].slideMaster, 0);
    EXPECT_EQ(kvs::mastersCalls()[0].notesMaster, 1);
}
