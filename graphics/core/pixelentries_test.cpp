#include "core/pixelentries.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string g_calls;

// Puts the table back as the library installed it, whatever a test leaves in it.
class PixelEditorRows : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = gePixelEditorRows;
        g_calls.clear();
    }
    void TearDown() override { gePixelEditorRows = saved_; }

private:
    GePixelEditorRows saved_{};
};

}  // namespace

TEST_F(PixelEditorRows, WithoutTheEditorEveryEntryDoesNothingAndSquarifyGivesThePointAsItCame) {
    gePixelEditorRows = GePixelEditorRows{};
    editImage(nullptr);
    subEditImage(nullptr, nullptr);
    PXshutDown(nullptr, nullptr, 0);
    PXsaveEdit(nullptr, nullptr);
    PXselectTool(nullptr, 3);
    PXmouseAct(nullptr, nullptr, 1, 2, 1);
    PXdrawWindow(nullptr, 0);
    PXdrawDamagedWindow(nullptr, nullptr, 0, 0, 9, 9);
    PXdoThumb(nullptr, 1, 2, 3, 4);
    PXdoSize(nullptr, nullptr, 2);
    // Starts at -1, -1 so that 40, 70 can only come from a write by pxSquarify.
    GPoint out{-1, -1};
    pxSquarify(nullptr, 40, 70, 1, &out, 1);
    EXPECT_EQ(out.x, 40);
    EXPECT_EQ(out.y, 70);
    // With the row empty, a null out must be tolerated too.
    pxSquarify(nullptr, 40, 70, 1, nullptr, 0);
}

TEST_F(PixelEditorRows, EachEntryRunsItsOwnRowWithItsArguments) {
    GePixelEditorRows& r = gePixelEditorRows;
    r.editImage = [](GFX*) { g_calls += "edit;"; };
    r.subEditImage = [](GFX*, thing*) { g_calls += "sub;"; };
    r.shutDown = [](GFX*, PixedState*, int keep) { g_calls += "shut" + std::to_string(keep) + ";"; };
    r.saveEdit = [](GFX*, PixedState*) { g_calls += "save;"; };
    r.selectTool = [](GFX*, int tool) { g_calls += "tool" + std::to_string(tool) + ";"; };
    r.mouseAct = [](GFX*, PixedState*, int x, int y, int phase) {
        g_calls += "mouse" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(phase) + ";";
    };
    // Swaps x and y, so 1, 2 comes back as 2, 1; the answer of an empty row would be 1, 2.
    r.squarify = [](GFX*, int x, int y, int, GPoint* out, int) { *out = GPoint{y, x}; };
    r.drawWindow = [](GFX*, int) { g_calls += "draw;"; };
    // Records x1 alone. The call passes 9 for x1 and 8 for y1, so exchanged corners would show as
    // damaged8.
    r.drawDamagedWindow = [](GFX*, PixedState*, int, int, int x1, int) {
        g_calls += "damaged" + std::to_string(x1) + ";";
    };
    r.doThumb = [](GFX*, int, int, int, int vValue) { g_calls += "thumb" + std::to_string(vValue) + ";"; };
    r.doSize = [](GFX*, PixedState*, int flag) { g_calls += "size" + std::to_string(flag) + ";"; };
    editImage(nullptr);
    subEditImage(nullptr, nullptr);
    PXshutDown(nullptr, nullptr, 1);
    PXsaveEdit(nullptr, nullptr);
    PXselectTool(nullptr, 20006);
    PXmouseAct(nullptr, nullptr, 5, 6, 3);
    PXdrawWindow(nullptr, 0);
    PXdrawDamagedWindow(nullptr, nullptr, 0, 0, 9, 8);
    PXdoThumb(nullptr, 1, 2, 3, 4);
    PXdoSize(nullptr, nullptr, -2);
    EXPECT_EQ(g_calls, "edit;sub;shut1;save;tool20006;mouse5,6,3;draw;damaged9;thumb4;size-2;");
    GPoint out{};
    pxSquarify(nullptr, 1, 2, 0, &out, 0);
    EXPECT_EQ(out.x, 2);
    EXPECT_EQ(out.y, 1);
}
