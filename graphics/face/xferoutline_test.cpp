// A copy in the outline view: the selected outline text is written as text boxes, one per run
// of lines of one role, and the written document reads back with those boxes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "commands/commands.h"
#include "core/cleardoc.h"
#include "core/window_testing.h"
#include "face/export.h"
#include "kv/converter.h"
#include "kv/toolkit.h"
#include "kvs_files.h"
#include "pages/outline_testing.h"

namespace {

struct OutlineCopy : Outline {
    void SetUp() override {
        Outline::SetUp();
        kvs::setConverterExports(GEGetExportTable());
        ASSERT_EQ(openUnmappedWindow(g, 8000, 6000, "outline"), 0);
    }
    void TearDown() override {
        close();
        geDropXferFiles(g, -1);
        kvs::setConverterExports(nullptr);
        Outline::TearDown();
    }
    // Selects [from, to) of the outline text, as a drag over it does.
    void select(int from, int to) {
        g->textSel[0] = from;
        g->textSel[1] = to;
        geSetOCursorPos(g, from, to);
    }
    // The clipboard's page file, converted back as a pasting editor does; each text box's text
    // with '/' for a line feed.
    std::vector<std::string> copiedBoxes() {
        char name[GE_XFER_NAME_SIZE];
        std::ifstream in(ge_name(g, name, static_cast<int>(KvXA_CLIPBOARD)), std::ios::binary);
        std::ostringstream os;
        os << in.rdbuf();
        const std::string doc = os.str();
        auto* scratch = static_cast<GFX*>(std::calloc(1, sizeof(GFX)));
        scratch->pid = g->pid;
        std::vector<std::string> out;
        EXPECT_EQ(cvtForXferIn(g, scratch, doc.data(), static_cast<long>(doc.size()), 1), 1) << doc;
        auto* gd = scratch->rootGroup ? static_cast<GroupData*>(scratch->rootGroup->data) : nullptr;
        for (int i = 0; gd && i < gd->nitems; ++i)
            if (thing* b = gd->items[i]; b && b->type == TEXTBOX) {
                const char* role = (b->flags & OROLE_TITLE) ? "T:" : (b->flags & OROLE_LIST) ? "L:" : "S:";
                out.push_back(role + plain(b));
            }
        if (scratch->pid) clearGE(scratch);
        std::free(scratch);
        return out;
    }
};

// Whether the outline shows its default format (title and list sizes of their own) or the
// pages' own attributes, the text engine's runs do not follow the outline's lines; the boxes
// of a copy do.
TEST_F(OutlineCopy, ATitleAndTwoListItemsCopyAsTwoTextBoxes) {
    for (const bool defaultFormat : {false, true}) {
        SCOPED_TRACE(defaultFormat ? "default format" : "pages' attributes");
        build({{"Alpha", {"a1", "a2"}}, {"Beta", {"b1"}}});
        if (defaultFormat) os()->flags |= OL_DEFAULT_FORMAT;
        open();
        ASSERT_EQ(outlineText(), "Alpha/a1/a2/Beta/b1");
        ASSERT_GT(g->markCount, 0);  // the outline's own text is marked
        select(0, 11);               // "Alpha/a1/a2"
        ASSERT_EQ(xCopyMarked(g), 1);
        EXPECT_EQ(copiedBoxes(), (std::vector<std::string>{"T:Alpha", "L:/a1/a2"}));
        EXPECT_EQ(XferDoc.viewMode, VIEW_OUTLINER);
        EXPECT_EQ(outlineText(), "Alpha/a1/a2/Beta/b1");  // the copy takes nothing away

        // From the middle of a list over the next slide: the list item that starts with the
        // line feed after the title starts a box of its own.
        select(6, 19);  // "a1/a2/Beta/b1"
        ASSERT_EQ(xCopyMarked(g), 1);
        EXPECT_EQ(copiedBoxes(), (std::vector<std::string>{"L:a1/a2", "T:/Beta", "L:/b1"}));
        close();
        os()->flags &= ~OL_DEFAULT_FORMAT;
    }
}

}  // namespace
