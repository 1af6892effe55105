// Paste of macro tables: the grid of bounded text boxes, the heading row, null rows, the
// centred placing, values that cannot be laid out, and the outline view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/commands.h"
#include "commands/paste.h"
#include "commands/paste_testing.h"
#include "commands/undo.h"
#include "core/status.h"
#include "core/viewport.h"
#include "kv/data.h"
#include "pages/editing_testing.h"

namespace {

// A value as the bytes of a transfer file.
void putValue(std::string& out, DataPtr v) {
    // Hands the bytes back through a parameter because ASSERT_EQ needs a function returning void.
    // A failed assertion leaves only this helper, with the output unchanged.
    char* buf = nullptr;
    long n = 0;
    ASSERT_EQ(OrnWriteDataToBuf(v, &buf, &n), 0);
    out.assign(buf, static_cast<size_t>(n));
    OrnDestroyDataBuf(buf);
}

// Owns the values that the tests build, since ge_paste_qd does not free its argument. The undo
// list is cleared while the document still exists, before the base class takes it down.
class PasteTable : public EditingDoc {
protected:
    void TearDown() override {
        for (DataPtr v : values) KvFreeData(v);
        clearUndoList(gfx);
        EditingDoc::TearDown();
    }
    DataPtr keep(DataPtr v) {
        values.push_back(v);
        return v;
    }
    // A row of cells: strings, "#n" for the number n, "" for a missing cell.
    static DataPtr row(const std::vector<std::string>& cells) {
        DataPtr r = KvMakeArray(0);
        for (size_t i = 0; i < cells.size(); ++i) {
            // Skips the index instead of closing the gap, so the cells after it keep their column.
            if (cells[i].empty()) continue;
            r = cells[i][0] == '#' ? KvAddIntToArray(r, static_cast<long>(i), std::stol(cells[i].substr(1)))
                                   : KvAddStrToArray(r, static_cast<long>(i), cells[i].c_str());
        }
        return r;
    }
    // Columns given by (heading, width, body size); a body size of 0 leaves the format out.
    struct Col {
        // A null heading leaves element 0 out of the column description, which the paste reads as
        // a column without a heading.
        const char* heading;
        long width;
        long size;
    };
    // Builds the nested value that ge_paste_qd reads: the rows first, then a description holding
    // the options and the columns. Only the outermost value is registered for freeing, as the
    // parts belong to it once added.
    DataPtr table(const std::vector<DataPtr>& rows, const std::vector<Col>& cols, int heading = 0) {
        DataPtr rs = KvMakeArray(0);
        for (size_t i = 0; i < rows.size(); ++i)
            rs = rows[i] ? KvAddDataToArray(rs, static_cast<long>(i), rows[i])
                         : KvAddDataToArray(rs, i, nullptr);
        DataPtr cs = KvMakeArray(0);
        for (size_t i = 0; i < cols.size(); ++i) {
            DataPtr c = KvMakeArray(0);
            if (cols[i].heading) c = KvAddStrToArray(c, 0, cols[i].heading);
            c = KvAddIntToArray(c, 1, cols[i].width);
            if (cols[i].size) {
                // Only the size element is set, so the font and the styles come from the defaults
                // in readFormat.
                DataPtr f = KvAddIntToArray(KvMakeArray(0), 2, cols[i].size);
                c = KvAddDataToArray(c, 3, f);
                // The heading format gets its own copy, because one value placed at two positions
                // in the tree would be shared between them.
                c = KvAddDataToArray(c, 4, KvCopyData(f));
            }
            cs = KvAddDataToArray(cs, static_cast<long>(i), c);
        }
        DataPtr desc = KvAddDataToArray(KvMakeArray(0), 0, KvAddIntToArray(KvMakeArray(0), 0, heading));
        desc = KvAddDataToArray(desc, 1, cs);
        DataPtr t = KvAddDataToArray(KvMakeArray(0), 0, rs);
        return keep(KvAddDataToArray(t, 1, desc));
    }
    GroupData* page() { return tData<GroupData>(gfx->rootGroup); }
    // The cell boxes of the pasted table and its grid lines.
    std::vector<thing*> cells() {
        std::vector<thing*> v;
        // The paste appends its group to the page, so the last item is the table. Filtering on the
        // type leaves out the grid group.
        GroupData* g = tData<GroupData>(page()->items[page()->nitems - 1]);
        for (int i = 0; i < g->nitems; ++i)
            if (g->items[i]->type == TEXTBOX) v.push_back(g->items[i]);
        return v;
    }
    std::vector<GRect> lines() {
        std::vector<GRect> v;
        GroupData* g = tData<GroupData>(page()->items[page()->nitems - 1]);
        // Relies on the grid being added after all the cells. The rectangles returned hold the
        // start and end point of each line, in the order in which they were made.
        GroupData* grid = tData<GroupData>(g->items[g->nitems - 1]);
        for (int i = 0; i < grid->nitems; ++i) {
            const Path& p = grid->items[i]->paths[0];
            v.push_back(GRect{p.pts[0].x, p.pts[0].y, p.pts[1].x, p.pts[1].y});
        }
        return v;
    }
    std::vector<DataPtr> values;
};

TEST_F(PasteTable, DefaultTableRowsAndColumns) {
    gfx->pageOriginX = 100;
    gfx->pageOriginY = 200;
    // The first row has one cell more than there are columns, and the second starts with a number,
    // so only "a", "b" and "d" become boxes.
    DataPtr v = table({row({"a", "b", "c"}), row({"#7", "d"})}, {{nullptr, 1000, 0}, {nullptr, 2000, 0}});
    ASSERT_EQ(ge_paste_qd(gfx, 0, v), 0);
    ASSERT_EQ(page()->nitems, 1);
    thing* t = page()->items[0];
    EXPECT_TRUE(t->flags & MARKED);
    EXPECT_EQ(gfx->undoKind, UNDO_APPEND);
    // Rows 500 high, columns 250 wider; the third cell has no column, the number stays empty.
    const std::vector<thing*> c = cells();
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(textOf(c[0]), "a");
    EXPECT_EQ(c[0]->paths[0].pts[2], (GPoint{100 + 1250 - 1, 200 + 500 - 1}));
    EXPECT_EQ(textOf(c[1]), "b");
    EXPECT_EQ(c[1]->paths[0].pts[0], (GPoint{1350, 200}));
    EXPECT_EQ(c[1]->paths[0].pts[2], (GPoint{1350 + 2250 - 1, 699}));
    EXPECT_EQ(textOf(c[2]), "d");
    EXPECT_EQ(c[2]->paths[0].pts[0], (GPoint{1350, 700}));
    EXPECT_EQ(c[0]->attr.fontSize, 180000);
    EXPECT_EQ(c[0]->attr.fieldLineSpace, 250);
    // Row lines, one column separator, the frame.
    const std::vector<GRect> expect = {
        {100, 699, 3599, 699},   {100, 1199, 3599, 1199}, {1349, 200, 1349, 1199}, {100, 199, 3599, 199},
        {100, 1199, 3599, 1199}, {99, 200, 99, 1199},     {3599, 200, 3599, 1199}};
    EXPECT_EQ(lines(), expect);
    // The whole table is one thing on the page, so a single undo takes it away.
    undoLast(gfx);
    EXPECT_EQ(page()->nitems, 0);
}

TEST_F(PasteTable, HeadingRowAndNullRows) {
    // A width of 0 is allowed: the column is still 36 × 1000 / 72 = 500 wide from the added line
    // space, which puts its right edge at 499.
    DataPtr v = table({row({"x"}), nullptr, row({"y"})}, {{"H", 0, 36}}, 1);
    ASSERT_EQ(ge_paste_qd(gfx, 0, v), 0);
    const std::vector<thing*> c = cells();
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(textOf(c[0]), "H");
    // 36 points: rows 1000 high; the null row gives no text but counts in the grid.
    EXPECT_EQ(c[1]->paths[0].pts[0].y, 1000);
    EXPECT_EQ(c[2]->paths[0].pts[0].y, 2000);
    // One heading row and three body rows of 1000 end at 3999. With a single column there are no
    // separators, so the frame follows the row lines directly.
    const std::vector<GRect> l = lines();
    EXPECT_EQ(l[0], (GRect{0, 999, 499, 999}));    // under the heading
    EXPECT_EQ(l[3], (GRect{0, 3999, 499, 3999}));  // the third row's line
    EXPECT_EQ(l.back(), (GRect{499, 0, 499, 3999}));
}

TEST_F(PasteTable, CentredTableSitsOnTheWindowCentre) {
    // The column is 750 + 250 = 1000 wide, so the left edge lies 500 left of the centre, while the
    // top edge is on the centre itself.
    DataPtr v = table({row({"a"})}, {{nullptr, 750, 0}});
    int cx = 0, cy = 0;
    geGetCenter(gfx, &cx, &cy);
    ASSERT_EQ(ge_paste_qd(gfx, 1, v), 0);
    const GPoint p = cells()[0]->paths[0].pts[0];
    EXPECT_EQ(p, (GPoint{cx - 500, cy}));
}

TEST_F(PasteTable, UnusableValuesBuildNothing) {
    // Sets a step of another kind beforehand, so that a refused value which started a paste step
    // would show as a changed undo kind.
    setUndo(gfx, UNDO_DELETE, 0);
    // In order: no array, no rows, no columns, a negative size, a size above 214748, a negative
    // width, a width that passes the 32-bit limit once 250 is added, and 400 rows of 5965222 each.
    // In the last one every size is acceptable by itself and only the total height is refused.
    const std::vector<DataPtr> bad = {
        keep(KvMakeIntData(3)),
        keep(KvAddIntToArray(KvMakeArray(0), 1, 2)),
        table({row({"a"})}, {}),
        table({row({"a"})}, {{nullptr, 1000, -18}}),
        table({row({"a"})}, {{nullptr, 1000, 300000}}),  // 300000 × 10000 overflows
        table({row({"a"})}, {{nullptr, -5, 0}}),
        table({row({"a"})}, {{nullptr, 2147483500, 0}}),
        table(std::vector<DataPtr>(400, nullptr), {{nullptr, 1000, 214748}}),  // taller than the page range
    };
    // The index is printed on failure because the values have no names of their own.
    for (size_t i = 0; i < bad.size(); ++i) EXPECT_EQ(ge_paste_qd(gfx, 0, bad[i]), 1) << i;
    EXPECT_EQ(page()->nitems, 0);
    EXPECT_EQ(gfx->undoKind, UNDO_DELETE);
}

TEST_F(PasteTable, FromARequestFileAndNotInTheOutline) {
    std::string bytes;
    putValue(bytes, table({row({"a"})}, {{nullptr, 1000, 0}}));
    XferRequest r = requestWith(bytes, KvXA_ORN_TABLE);
    presentation();
    gfx->viewMode = VIEW_OUTLINER;
    // The same request is used in both views, so the view alone decides that nothing is pasted
    // here.
    qdPaste(gfx, &r, 0);
    EXPECT_EQ(page()->nitems, 0);
    gfx->viewMode = VIEW_SLIDES;
    qdPaste(gfx, &r, 0);
    EXPECT_EQ(page()->nitems, 1);
    // Bytes that are no value.
    XferRequest junk = requestWith(std::string("\x05\xff\xff\xff\x7f", 5), KvXA_ORN_TABLE);
    // The count stays at 1 from the paste before, so the unreadable bytes neither add a table nor
    // disturb the one already there.
    qdPaste(gfx, &junk, 0);
    EXPECT_EQ(page()->nitems, 1);
}

}  // namespace
