// Tool names, the path form of macros, document description copies, error texts and the
// argument readers of the handlers.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "builtins/builtins.h"
#include "core/args.h"
#include "core/memory.h"
#include "core/task_testing.h"
#include "kv/data.h"
#include "kv/texts.h"
#include "msgids.h"

namespace {

struct ToolNames : TaskFixture {
    void SetUp() override {
        TaskFixture::SetUp();
        ASSERT_NE(makeContext(), nullptr);
        g->pageOriginX = 100;
        g->pageOriginY = 200;
    }
    void addPart(const std::u16string& name) {
        g->parts = static_cast<part*>(regloc(g, g->parts, sizeof(part) * (g->nparts + 1)));
        part& p = g->parts[g->nparts++];
        std::memset(&p, 0, sizeof p);
        p.nameLength = static_cast<int32_t>(name.size());
        p.name = static_cast<uint16_t*>(gloc(g, sizeof(uint16_t) * (name.size() + 1)));
        for (size_t i = 0; i < name.size(); ++i) p.name[i] = name[i];
    }
    // {status, tool}; the value is freed.
    std::pair<int, int> tool(DataPtr v) {
        int t = -12345;
        int rc = extractToolFromORN(g, v, &t);
        if (v) KvFreeData(v);
        return {rc, t};
    }
    static DataPtr str(const char* s) { return KvMakeStrData(-1, s); }
};

using P = std::pair<int, int>;

TEST_F(ToolNames, AToolByNamePartNameOrNumber) {
    addPart(u"Arrow");
    addPart(u"Star\u00e9");  // a name byte above 127 compares unsigned
    EXPECT_EQ(tool(str("zoom_tool")), P(0, 12));
    EXPECT_EQ(tool(str("selection_tool")), P(0, 0));
    EXPECT_EQ(tool(str("formatted_text_tool")), P(0, 13));
    EXPECT_EQ(tool(str("Star\xe9")), P(0, 15));
    EXPECT_EQ(tool(str("Arrow")), P(0, 14));
    EXPECT_EQ(tool(str("Arro")), P(0, 0));  // no prefix match: read as a number, 0
    // An unknown name reads as the number 0, the selection tool.
    EXPECT_EQ(tool(str("no such tool")), P(0, 0));
    EXPECT_EQ(tool(str("5")), P(0, 5));
    EXPECT_EQ(tool(KvMakeIntData(15)), P(0, 15));
    EXPECT_EQ(tool(KvMakeIntData(16)), P(1, 16));
    EXPECT_EQ(tool(KvMakeIntData(-1)), P(1, -1));
    EXPECT_EQ(tool(KvMakeFloatData(2.7)), P(0, 2));
    EXPECT_EQ(tool(KvMakeIntData(1L << 40)), P(1, INT_MAX));
    EXPECT_EQ(tool(str("99999999999999999999")), P(1, INT_MAX));
    EXPECT_EQ(tool(nullptr).first, 1);
    EXPECT_EQ(tool(KvMakeNullData()).first, 1);
    EXPECT_EQ(tool(KvMakeFloatData(std::nan(""))).first, 1);
    EXPECT_EQ(tool(KvMakeArray(1)).first, 1);
}

TEST_F(ToolNames, InThePixelEditorEveryValueNamesAPixelTool) {
    g->modeFlags |= MF_PIXEL_EDIT;
    EXPECT_EQ(tool(str("flood_tool")), P(0, 20009));
    EXPECT_EQ(tool(str("selection_tool")), P(0, 20011));
    EXPECT_EQ(tool(str("zoom_tool")), P(0, 20000));
    EXPECT_EQ(tool(str("20005")), P(0, 20005));
    EXPECT_EQ(tool(KvMakeIntData(99)), P(0, 20000));
    EXPECT_EQ(tool(KvMakeIntData(20011)), P(0, 20011));
    EXPECT_EQ(tool(KvMakeIntData(20012)), P(0, 20000));
    EXPECT_EQ(tool(nullptr).first, 1);
}

TEST_F(ToolNames, TheMacroNameOfATool) {
    const std::pair<int, const char*> cases[] = {
        {0, "selection_tool"}, {12, "zoom_tool"},     {13, "formatted_text_tool"}, {14, nullptr},
        {-1, nullptr},         {20000, "paint_tool"}, {20009, "flood_tool"},       {20011, "selection_tool"},
        {20012, nullptr},      {19999, nullptr},
    };
    for (const auto& [code, name] : cases) {
        const char* got = createToolString(code);
        if (!name) {
            EXPECT_EQ(got, nullptr) << code;
        } else {
            ASSERT_NE(got, nullptr) << code;
            EXPECT_STREQ(got, name) << code;
        }
    }
}

TEST_F(ToolNames, AnErrorStringIsThePrefixAColonAndTheCatalogueText) {
    kvs::setCatalogueText(GE_MSG_NO_INSET_FILE, "No file.");
    for (const char* prefix : {"", "/tmp/a b"}) {
        char* s = grErrorString(g, GE_MSG_NO_INSET_FILE, prefix);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(std::string(s), std::string(prefix) + ":No file.");
        gfree(g, s);
    }
}

TEST_F(ToolNames, APathFromItsMacroForm) {
    // [[[10, 20, c, [30]], [50, 60, [70, 80], c], [1, 2, 3]]]: the third point is no 4-element
    // array, so it is the page origin and has no controls.
    DataPtr p0 = KvAddArrayToArray(KvAddIntToArray(KvAddIntToArray(KvMakeArray(4), 0, 10), 1, 20), 3,
                                   KvAddIntToArray(KvMakeArray(1), 0, 30));
    DataPtr p1 = KvAddIntToArray(KvAddIntToArray(KvMakeArray(4), 0, 50), 1, 60);
    p1 = KvAddArrayToArray(p1, 2, KvAddIntToArray(KvAddIntToArray(KvMakeArray(2), 0, 70), 1, 80));
    p1 = KvAddIntToArray(p1, 3, 9);
    DataPtr p2 = KvAddIntToArray(KvAddIntToArray(KvAddIntToArray(KvMakeArray(3), 0, 1), 1, 2), 2, 3);
    DataPtr pts =
        KvAddArrayToArray(KvAddArrayToArray(KvAddArrayToArray(KvMakeArray(3), 0, p0), 1, p1), 2, p2);
    DataPtr v = KvAddArrayToArray(KvMakeArray(1), 0, pts);
    Path path{};
    ASSERT_EQ(extractPathFromORN(g, v, &path), 0);
    KvFreeData(v);
    ASSERT_EQ(path.npts, 3);
    EXPECT_EQ(path.pts[0].x, 10);
    EXPECT_EQ(path.pts[0].y, 20);
    EXPECT_EQ(path.pts[2].x, 100);
    EXPECT_EQ(path.pts[2].y, 200);
    ASSERT_EQ(path.nctl, 4);
    // Point 0 out [30, 20 (its own y)], point 1 in [70, 80], point 1 out on itself.
    EXPECT_EQ(path.ctl[0].x, 30);
    EXPECT_EQ(path.ctl[0].y, 20);
    EXPECT_EQ(path.ctl[1].x, 70);
    EXPECT_EQ(path.ctl[1].y, 80);
    EXPECT_EQ(path.ctl[2].x, 50);
    EXPECT_EQ(path.ctl[2].y, 60);
    gfree(g, path.pts);
    gfree(g, path.ctl);

    // Points without control arrays: no controls; a missing coordinate is the page origin's.
    DataPtr q = KvAddIntToArray(KvMakeArray(4), 0, 5);
    DataPtr w = KvAddArrayToArray(KvMakeArray(1), 0, KvAddArrayToArray(KvMakeArray(1), 0, q));
    ASSERT_EQ(extractPathFromORN(g, w, &path), 0);
    KvFreeData(w);
    ASSERT_EQ(path.npts, 1);
    EXPECT_EQ(path.pts[0].x, 5);
    EXPECT_EQ(path.pts[0].y, 200);
    EXPECT_EQ(path.nctl, 0);
    EXPECT_EQ(path.ctl, nullptr);
    gfree(g, path.pts);

    DataPtr empty = KvAddArrayToArray(KvMakeArray(1), 0, KvMakeArray(0));
    EXPECT_EQ(extractPathFromORN(g, empty, &path), 0);
    EXPECT_EQ(path.npts, 0);
    EXPECT_EQ(path.pts, nullptr);
    KvFreeData(empty);

    DataPtr bad[] = {nullptr, KvMakeArray(0), KvAddIntToArray(KvMakeArray(1), 0, 5), str("x")};
    for (DataPtr b : bad) {
        EXPECT_EQ(extractPathFromORN(g, b, &path), 1);
        EXPECT_EQ(path.npts, 0);
        if (b) KvFreeData(b);
    }
}

TEST_F(ToolNames, ALockIsRegisteredAgainWhenAccessOrPathChange) {
    DocInfo a{}, b{};
    std::strcpy(a.path, "/d/x");
    std::strcpy(b.path, "/d/x");
    EXPECT_EQ(needs_registration(g, &a, &b), 1);
    b.flags = DI_LOCKED;
    EXPECT_EQ(needs_registration(g, &a, &b), 0);
    b.flags = DI_READONLY;
    EXPECT_EQ(needs_registration(g, &a, &b), 1);  // read-only changed
    a.flags = DI_READONLY;
    EXPECT_EQ(needs_registration(g, &a, &b), 0);
    std::strcpy(b.path, "/d/y");
    EXPECT_EQ(needs_registration(g, &a, &b), 1);
}

TEST_F(ToolNames, ACopiedDescriptionHasItsOwnTextBuffer) {
    DocInfo from{}, to{};
    from.flags = DI_NAMED;
    std::strcpy(from.path, "/d/x");
    char text[] = "abcdef";
    from.text = text;
    from.textLength = 3;
    gCopyFileData(g, &from, &to);
    EXPECT_EQ(to.flags, DI_NAMED);
    EXPECT_STREQ(to.path, "/d/x");
    ASSERT_NE(to.text, nullptr);
    EXPECT_NE(to.text, text);
    EXPECT_STREQ(to.text, "abc");
    gfree(g, to.text);
    from.textLength = 0;
    gCopyFileData(g, &from, &to);
    EXPECT_EQ(to.text, nullptr);
    EXPECT_EQ(to.textLength, 0);
}

TEST_F(ToolNames, ArgumentReadersHoldNumbersInTheIntRange) {
    const double inf = std::numeric_limits<double>::infinity();
    DataPtr a = KvMakeArray(0);
    a = KvAddIntToArray(a, 0, 7);
    a = KvAddFloatToArray(a, 1, 1e12);
    a = KvAddFloatToArray(a, 2, -inf);
    a = KvAddFloatToArray(a, 3, std::nan(""));
    a = KvAddIntToArray(a, 4, -(1L << 40));
    a = KvAddFloatToArray(a, 5, -2.5);
    a = KvAddStrToArray(a, 6, "12");
    a = KvAddDataToArray(a, 7, KvMakeNullData());
    a = KvAddIntToArray(a, 9, 0);
    struct Case {
        long i;
        int clamp, dflt;
    };
    const Case cases[] = {
        {0, 7, 7},   {1, INT_MAX, -9}, {2, INT_MIN, -9}, {3, -9, -9}, {4, INT_MIN, -9},
        {5, -2, -2}, {6, 12, 12},      {7, -9, -9},      {8, -9, -9}, {99, -9, -9},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grArgInt(a, c.i, -9), c.clamp) << c.i;
        EXPECT_EQ(grArgInt(a, c.i, -9, GrRange::Default), c.dflt) << c.i;
    }
    EXPECT_EQ(grRoundToInt(-2.5, 0), -3);
    EXPECT_EQ(grRoundToInt(1e300, 0), INT_MAX);
    EXPECT_EQ(grRoundToInt(1e300, 4, GrRange::Default), 4);
    // A value that is no array has no elements.
    DataPtr seven = KvMakeIntData(7);
    EXPECT_EQ(grArgInt(seven, 0, -1), -1);
    KvFreeData(seven);
    EXPECT_TRUE(grArgFlag(a, 0));
    EXPECT_FALSE(grArgFlag(a, 9, true));
    EXPECT_TRUE(grArgFlag(a, 8, true));
    EXPECT_FALSE(grArgFlag(a, 3, true));  // NaN is no non-zero integer
    EXPECT_DOUBLE_EQ(grArgFloat(a, 5, 0), -2.5);
    EXPECT_DOUBLE_EQ(grArgFloat(a, 6, 1.5), 1.5);
    EXPECT_STREQ(grArgString(a, 6, "d"), "12");
    EXPECT_STREQ(grArgString(a, 0, "d"), "d");
    KvFreeData(a);
}

TEST_F(ToolNames, ErrorTextsAndResultArrays) {
    kvs::setTranslation("Bad unit information.", "Unit %% bad.");
    char* t = grTextError(g, "Bad unit information.");
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t, "Unit % bad.");
    gfree(g, t);
    kvs::setCatalogueText(QUERY_MSG_NO_EXPRESSION, "No query.");
    t = grCatalogueError(g, QUERY_MSG_NO_EXPRESSION);
    EXPECT_STREQ(t, "No query.");
    gfree(g, t);

    GrResult r;
    r.add(3).addBool(true).addBool(false).addStr("x").addFloat(0.5);
    DataPtr v = r.take();
    ASSERT_EQ(KvArraySize(v), 5);
    EXPECT_EQ(KvIntFromArray(v, 0), 3);
    EXPECT_EQ(KvIntFromArray(v, 1), -1);
    EXPECT_EQ(KvIntFromArray(v, 2), 0);
    EXPECT_STREQ(KvStrPtrFromArray(v, 3), "x");
    EXPECT_DOUBLE_EQ(KvFloatFromArray(v, 4), 0.5);
    KvFreeData(v);
}

}  // namespace
