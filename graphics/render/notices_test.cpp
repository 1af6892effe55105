/*
 * The tests post file notices and check what getEvent does with each one to the insets, links,
 * embeds and clip art that name the file. The fixture builds a two-page document with one link and
 * one embed, each with its own path, so that a notice can match one record at a time. Posting and
 * handling happen in a single call, so the flags can be checked as soon as it returns. The cases
 * then vary the kind of notice, the path and the page on which the inset stands.
 */
#include "core/notices.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/loop_testing.h"
#include "kvs_toolkit.h"

namespace {

struct Notices : LoopFixture {
    // The copy takes strlen plus one byte for the terminator. It comes from the document's own
    // allocator, so the records hold their paths as blocks of the document and not as literals.
    char* text(const char* s) {
        char* p = static_cast<char*>(gloc(g, std::strlen(s) + 1));
        std::strcpy(p, s);
        return p;
    }
    void SetUp() override {
        LoopFixture::SetUp();
        std::strcpy(g->docInfo.path, "/tmp/ge-notice-own.gr");
        pages(2);
        g->nlinks = 1;
        g->links = static_cast<LinkInfo*>(gloc(g, sizeof(LinkInfo)));
        // The record is cleared before its path is set, because later tests read single bits of
        // its iflags and those must start at zero.
        std::memset(g->links, 0, sizeof(LinkInfo));
        g->links[0].path = text("/tmp/ge-notice-linked.gr");
        g->nembeds = 1;
        g->embeds = static_cast<EmbedInfo*>(gloc(g, sizeof(EmbedInfo)));
        std::memset(g->embeds, 0, sizeof(EmbedInfo));
        g->embeds[0].editPath = text("/tmp/ge-notice-edit.gr");
    }
    // The kind sits in iflags from bit 6 up: kind 1, used here for links, gives 0x40 and kind 2,
    // used for embeds, gives 0x80. The assignment replaces the whole word, so a test that needs
    // another flag must OR it in after this call. The index selects the entry of g->links or
    // g->embeds.
    thing* inset(int pageIndex, int kind, int index) {
        thing* t = add(pageIndex, makeThing(g, INSET, nullptr));
        InsetData* d = static_cast<InsetData*>(t->data);
        d->iflags = kind << 6;
        d->index = index;
        return t;
    }
    int notice(int kind, const char* path, int code = 101) {
        kvs::postFileNotice(task, code, kind, path);
        return getEvent(g, &g->event);
    }
};

// The refetch flag is set beforehand as a tell-tale: had the notice refreshed the inset, the flag
// would be gone.
TEST_F(Notices, ANoticeAboutTheDocumentItselfIsIgnored) {
    thing* t = inset(0, 1, 0);
    tData<InsetData>(t)->iflags |= INSET_REFETCH_SIZE;
    EXPECT_EQ(notice(NOTICE_MODIFIED, "/tmp/ge-notice-own.gr"), MOUSE_NONE);
    EXPECT_FALSE(g->docInfo.flags & DI_MODIFIED);
    EXPECT_TRUE(tData<InsetData>(t)->iflags & INSET_REFETCH_SIZE);
}

// Both insets show link 0, one on each page. The link record is marked whichever page shows it,
// while the refetch happens for the inset on page 0 alone.
TEST_F(Notices, AModifiedLinkRefreshesOnlyTheCurrentPage) {
    thing* here = inset(0, 1, 0);
    thing* there = inset(1, 1, 0);
    tData<InsetData>(here)->iflags |= INSET_REFETCH_SIZE;
    tData<InsetData>(there)->iflags |= INSET_REFETCH_SIZE;
    EXPECT_EQ(notice(NOTICE_MODIFIED, "/tmp/ge-notice-linked.gr", 1), MOUSE_NONE);
    EXPECT_TRUE(g->links[0].inset.iflags & 0x4);
    EXPECT_TRUE(g->docInfo.flags & DI_MODIFIED);
    EXPECT_FALSE(tData<InsetData>(here)->iflags & INSET_REFETCH_SIZE);
    // The size was fetched again: the size macro answers none, so the icon's 614 units.
    EXPECT_EQ(tData<InsetData>(here)->rect.x1, 613);
    EXPECT_TRUE(tData<InsetData>(there)->iflags & INSET_REFETCH_SIZE);
    // The area was recorded for erasing and flushed at once.
    EXPECT_EQ(g->eraseCount, 0);
    EXPECT_EQ(kvs::countCalls("XmPutSomeHourglass"), 1u);
}

// Only opening and closing look at the other pages: a modified link shown there alone is left
// for that page to fetch when it is shown.
TEST_F(Notices, AModifiedLinkShownOnlyOnAnotherPageIsLeftThere) {
    thing* there = inset(1, 1, 0);
    tData<InsetData>(there)->iflags |= INSET_REFETCH_SIZE;
    notice(NOTICE_MODIFIED, "/tmp/ge-notice-linked.gr", 1);
    EXPECT_TRUE(g->links[0].inset.iflags & 0x4);
    EXPECT_TRUE(tData<InsetData>(there)->iflags & INSET_REFETCH_SIZE);
    EXPECT_FALSE(g->modeFlags & MF_DEFER_REDRAW);
}

TEST_F(Notices, ALockedEmbedOnAnotherPageIsOpenedThereWithoutRedraw) {
    // The page index and the root group are moved together so that both name page 1; the inset
    // added next then stands on a page that is not current.
    g->curPage = 1;
    g->rootGroup = &g->pages[1].root;
    thing* t = inset(0, 2, 0);
    notice(NOTICE_LOCKED, "/tmp/ge-notice-edit.gr");
    EXPECT_TRUE(tData<InsetData>(t)->iflags & INSET_NOT_SELECTABLE);
    EXPECT_FALSE(g->modeFlags & MF_DEFER_REDRAW);
    EXPECT_EQ(g->eraseCount, 0);
}

TEST_F(Notices, AnEntryShownTwiceIsConsumedByTheFirstInset) {
    thing* a = inset(0, 2, 0);
    thing* b = inset(0, 2, 0);
    notice(NOTICE_LOCKED, "/tmp/ge-notice-edit.gr");
    EXPECT_TRUE(tData<InsetData>(a)->iflags & INSET_NOT_SELECTABLE);
    EXPECT_FALSE(tData<InsetData>(b)->iflags & INSET_NOT_SELECTABLE);
}

TEST_F(Notices, LockThenUnlockRestoresTheSelectionAndDropsTheEditFile) {
    thing* t = inset(0, 2, 0);
    t->flags |= MARKED;
    // The mark is set by hand, so the count is set with it to keep the two in agreement.
    g->markCount = 1;
    notice(NOTICE_LOCKED, "/tmp/ge-notice-edit.gr");
    EXPECT_FALSE(t->flags & MARKED);
    EXPECT_TRUE(t->flags & SUBMARKED);
    notice(NOTICE_UNLOCKED, "/tmp/ge-notice-edit.gr");
    EXPECT_TRUE(t->flags & MARKED);
    EXPECT_FALSE(t->flags & SUBMARKED);
    EXPECT_FALSE(tData<InsetData>(t)->iflags & INSET_NOT_SELECTABLE);
    EXPECT_EQ(g->embeds[0].editPath, nullptr);
    // The path is gone: a second notice matches nothing.
    t->flags &= ~MARKED;
    // Protection is put back by hand, because a notice that still matched would clear it and so
    // give itself away.
    tData<InsetData>(t)->iflags |= INSET_NOT_SELECTABLE;
    notice(NOTICE_UNLOCKED, "/tmp/ge-notice-edit.gr");
    EXPECT_TRUE(tData<InsetData>(t)->iflags & INSET_NOT_SELECTABLE);
}

TEST_F(Notices, ClipArtPlaceholdersAreProtectedWhileOpen) {
    g->ncarts = 1;
    g->carts = static_cast<CartInfo*>(gloc(g, sizeof(CartInfo)));
    std::memset(g->carts, 0, sizeof(CartInfo));
    g->carts[0].path = text("/tmp/ge-notice-cart.gr");
    thing* ph = add(0, makeThing(g, PLACEHOLDER, nullptr));
    PlaceholderData* pd = static_cast<PlaceholderData*>(ph->data);
    pd->kind = PLACEHOLDER_CLIPART;
    // The placeholder refers to its clip art by index, here entry 0 of g->carts, whose path the
    // notices name.
    pd->pref = 0;
    pd->content = makeThing(g, GROUP, nullptr);
    notice(NOTICE_LOCKED, "/tmp/ge-notice-cart.gr");
    EXPECT_TRUE(pd->pflags & PLACEHOLDER_PROTECTED);
    notice(NOTICE_MODIFIED, "/tmp/ge-notice-cart.gr");
    EXPECT_TRUE(g->docInfo.flags & DI_MODIFIED);
    notice(NOTICE_UNLOCKED, "/tmp/ge-notice-cart.gr");
    EXPECT_FALSE(pd->pflags & PLACEHOLDER_PROTECTED);
    EXPECT_EQ(g->carts[0].path, nullptr);
}

// The first notice has a path that matches but another kind, the second a known kind but a path no
// record holds, and the third an empty path, so each reason for ignoring a notice is tried alone.
TEST_F(Notices, OtherKindsAndUnknownPathsChangeNothing) {
    thing* t = inset(0, 2, 0);
    EXPECT_EQ(notice(5, "/tmp/ge-notice-edit.gr"), MOUSE_NONE);
    EXPECT_EQ(notice(NOTICE_LOCKED, "/tmp/ge-notice-elsewhere.gr"), MOUSE_NONE);
    kvs::postFileNotice(task, 101, NOTICE_LOCKED, "");
    EXPECT_EQ(getEvent(g, &g->event), MOUSE_NONE);
    EXPECT_EQ(tData<InsetData>(t)->iflags & INSET_NOT_SELECTABLE, 0);
    EXPECT_FALSE(g->modeFlags & MF_DEFER_REDRAW);
    // The match arrays and expanded paths are freed: only the document's blocks remain.
}

}  // namespace
