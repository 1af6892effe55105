/*
 * Checks how a drawing becomes a presentation and goes back, by running the builtins on the
 * fixture's document and then reading its fields, the noted toolkit calls and the noted Java
 * messages. Each run gives the error text, empty for success, and leaves the builtin's value in
 * result. The noted calls add up within a test, so a later count includes the earlier steps.
 */
#include <gtest/gtest.h>

#include <string>

#include "builtins/handlers.h"
#include "builtins/handlers_testing.h"
#include "core/groups.h"
#include "core/toolcodes.h"
#include "kv/data.h"
#include "kv/toolkit.h"
#include "kvs_toolkit.h"
#include "msgids.h"
#include "pages/pagelist.h"
#include "pages/templates.h"

namespace {

class PresentationMode : public HandlerDoc {
protected:
    // Gives -99 when the builtin left no value, so a missing result can't pass for view 0.
    int view() {
        EXPECT_EQ(run(grInPresentationMode), "");
        return result ? static_cast<int>(KvIntFromDataPtr(result)) : -99;
    }
    static size_t calls(const char* name) {
        size_t n = 0;
        for (const auto& c : kvs::toolkitCalls())
            if (c.name == name) ++n;
        return n;
    }
};

TEST_F(PresentationMode, ADrawingBecomesAPresentationInTheAskedView) {
    // A non-zero start value, so the 0 expected below shows that the switch reset it.
    gfx->undoKind = 5;
    EXPECT_EQ(view(), 0);
    EXPECT_EQ(run(grSetPresentationMode, ints({3})), "");
    EXPECT_EQ(gfx->docKind, DOC_PRESENTATION);
    EXPECT_EQ(gfx->viewMode, VIEW_SORTER);
    ASSERT_NE(gfx->tmpl, nullptr);
    EXPECT_EQ(gfx->undoKind, 0);
    EXPECT_EQ(gfx->pages[0].layout, 0);
    EXPECT_EQ(gfx->pages[0].slotKinds[0], 1);
    EXPECT_EQ(calls("KvReloadMenuBar"), 1u);
    EXPECT_EQ(pokes(POKE_PRESENTATION_VIEW), 1u);
    EXPECT_EQ(pokes(POKE_VIEW_BY_COMMAND), 1u);
    EXPECT_EQ(view(), 3);
    // Without a view it stays where it is and no template is made again.
    Template* t = gfx->tmpl;
    EXPECT_EQ(run(grSetPresentationMode), "");
    EXPECT_EQ(gfx->viewMode, VIEW_SORTER);
    EXPECT_EQ(gfx->tmpl, t);
    // Still 1: the document is a presentation already, so makePresentation, which reloads the menu
    // bar, is not run again.
    EXPECT_EQ(calls("KvReloadMenuBar"), 1u);
    gfx->viewMode = VIEW_NOTES;
    EXPECT_EQ(view(), 7);
}

TEST_F(PresentationMode, ImagesAndThePixelEditorRefuseSilently) {
    for (int pixel = 0; pixel < 2; ++pixel) {
        // Each pass meets one half of the refusal alone: first an image without the flag, then a
        // drawing with it.
        gfx->docKind = pixel ? DOC_DRAWING : DOC_IMAGE;
        if (pixel) gfx->modeFlags |= MF_PIXEL_EDIT;
        EXPECT_EQ(run(grSetPresentationMode, ints({1})), "");
        EXPECT_NE(gfx->docKind, DOC_PRESENTATION);
        EXPECT_EQ(gfx->tmpl, nullptr);
    }
    gfx->modeFlags &= ~MF_PIXEL_EDIT;
    EXPECT_EQ(calls("KvInactiveButtonBar"), 2u);
}

TEST_F(PresentationMode, StrippingLeavesADrawingWithTheSlidesAsPages) {
    thinClient();
    EXPECT_EQ(run(grStripAmbrelInfo), "");  // a drawing: nothing at all
    EXPECT_TRUE(kvs::javaMessages().empty());
    gfx->docKind = DOC_PRESENTATION;
    grCreateTemplate(gfx);
    const int j = gAppendPage(gfx);
    addToPage(gfx, &gfx->pages[j], boxThing(RECT, 0, 0, 100, 100), -1);
    gfx->viewMode = VIEW_OUTLINER;
    gfx->tmpl->view = VIEW_OUTLINER;
    // Drops the messages of the setup, so those found at the end come from the stripping.
    kvs::clearJavaMessages();
    EXPECT_EQ(run(grStripAmbrelInfo), "");
    EXPECT_EQ(gfx->docKind, DOC_DRAWING);
    EXPECT_EQ(gfx->viewMode, VIEW_NONE);
    EXPECT_EQ(gfx->tmpl, nullptr);
    EXPECT_EQ(gfx->pageCount, 2);
    EXPECT_FALSE(kvs::javaMessages().empty());
}

}  // namespace
