// kvmain's pictures and prints of whole documents: doc-pages gives each page edge to edge at a
// zoom, doc-print prints every kind of a presentation or says why it has nothing to print, and
// doc-open measures text alike with and without an X server.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "command_testing.h"
#include "graphics_entry.h"
#include "kvmain_testing.h"
#include "kvs_cvttext.h"
#include "kvs_files.h"
#include "kvs_toolkit.h"
#include "pictures_testing.h"

namespace {

namespace fs = std::filesystem;
using namespace kvtest;

const std::string kSamples = std::string(KV_SOURCE_DIR) + "/host/kvmain/samples/";
const std::string kDrawing = kSamples + "sample.gtx";
const std::string kSlides = kSamples + "slides.gtx";

// A PDF's page count (pdfinfo), -1 when it cannot be read.
int pdfPages(const fs::path& pdf) {
    FILE* f = popen(("pdfinfo '" + pdf.string() + "' 2>/dev/null").c_str(), "r");
    if (!f) return -1;
    char line[256];
    int n = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "Pages: %d", &n) == 1) break;
    pclose(f);
    return n;
}

// The sheets of a PDF that hold any ink (pdftoppm at 30 dots an inch, grey).
int inkedSheets(const fs::path& pdf, const fs::path& scratch) {
    const int n = pdfPages(pdf);
    int inked = 0;
    for (int i = 1; i <= n; ++i) {
        const std::string base = (scratch / ("sheet" + std::to_string(i))).string();
        const std::string cmd = "pdftoppm -r 30 -gray -png -singlefile -f " + std::to_string(i) + " -l " +
                                std::to_string(i) + " '" + pdf.string() + "' '" + base + "'";
        if (std::system(cmd.c_str()) != 0) return -1;
        const Grey g = readPng(base + ".png");
        if (g.inked(0, 0, g.w - 1, g.h - 1)) ++inked;
    }
    return inked;
}

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A 4 by 3 inch page (its corner at 59750, 58000) with a quarter-inch square at each end of its
// diagonal: one ending at the page's last unit, one at the page's own corner, in the margin.
const char kCorners[] =
    "*START GRAPHICS VERSION=210\n"
    "paper 4000 3000\n"
    "page\n"
    "rect 1 63500 60750 63749 60999\n"
    "rect 2 59750 58000 59999 58249\n"
    "*END GRAPHICS\n";

TEST_F(Kvmain, APagePictureHoldsThePageEdgeToEdgeAtEachZoom) {
    const std::string doc = write("corners.gtx", kCorners);
    struct Zoom {
        std::vector<std::string> option;
        int w, h;  // the page, 4000 by 3000 units, at 75 pixels an inch and the zoom
    };
    const Zoom zooms[] = {{{}, 300, 225},
                          {{"--zoom", "100"}, 300, 225},
                          {{"--zoom", "50"}, 150, 113},
                          {{"--zoom", "200"}, 600, 450}};
    for (const Zoom& z : zooms) {
        const fs::path out = dir / ("z" + std::to_string(z.w));
        std::vector<std::string> args{"doc-pages", doc, out.string()};
        args.insert(args.end(), z.option.begin(), z.option.end());
        Outcome r = kvmain(args);
        ASSERT_EQ(r.status, 0) << r.output;
        const Grey g = readPng(out / "page-1.png");
        ASSERT_EQ(g.w, z.w) << r.output;
        ASSERT_EQ(g.h, z.h);
        // A quarter inch square is a sixteenth of the 4 inch width across.
        const int q = z.w / 16;
        EXPECT_TRUE(g.inked(z.w - q, z.h - q, z.w - 1, z.h - 1)) << "the thing at the far corner, " << z.w;
        EXPECT_TRUE(g.inked(0, 0, q, q)) << "the thing in the page's top left margin, " << z.w;
        EXPECT_FALSE(g.inked(z.w / 4, z.h / 4, 3 * z.w / 4, 3 * z.h / 4)) << "the empty middle, " << z.w;
    }
}

// A presentation's window fits its page to the window: sized to the page, it shows the page at
// the zoom asked for all the same.
TEST_F(Kvmain, EachSlideIsAPictureOfTheWholePage) {
    const fs::path out = dir / "slides";
    Outcome r = kvmain({"doc-pages", kSlides, out.string(), "--zoom", "50"});
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("page 3 of 3: "), std::string::npos) << r.output;
    for (int i = 1; i <= 3; ++i) {
        const Grey g = readPng(out / ("page-" + std::to_string(i) + ".png"));
        EXPECT_EQ(g.w, 319) << i;  // 8.5 by 11 inches at 37.5 pixels an inch
        EXPECT_EQ(g.h, 413) << i;
        // The page's edge all round, and the title near the top left of the printable area.
        EXPECT_TRUE(g.inked(0, g.h / 2, 0, g.h / 2)) << i;
        EXPECT_TRUE(g.inked(g.w - 2, g.h / 2, g.w - 1, g.h / 2)) << i;
        EXPECT_TRUE(g.inked(30, 12, 100, 30)) << i;
    }
}

// The slides of the presentation sample, held to their references (tests/testdata/reference/
// slide-N.png): the master's areas, the title, bulleted list and two-column layouts, the
// text of each.
TEST_F(Kvmain, TheSlidesMatchTheirReferences) {
    const fs::path out = picturePath("slides");
    fs::remove_all(out);
    Outcome r = kvmain({"doc-pages", kSlides, out.string()});
    ASSERT_EQ(r.status, 0) << r.output;
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        const PictureCheck c =
            checkPictureFile((out / ("page-" + n + ".png")).string(), "tests", "slide-" + n + ".png");
        EXPECT_TRUE(c.ok) << c.message;
    }
}

// Sheet n of a PDF rasterised by pdftoppm at dpi dots an inch as the PNG file out (colour, or
// grey); false when pdftoppm fails. Lines are not smoothed, so a hairline is a line of whole
// pixels at any resolution, as the window draws it; text is.
bool rasterise(const fs::path& pdf, int n, int dpi, const fs::path& out, bool grey = false) {
    const fs::path base = out.parent_path() / out.stem();
    const std::string cmd = "pdftoppm -aaVector no -r " + std::to_string(dpi) + (grey ? " -gray" : "") +
                            " -png -singlefile -f " + std::to_string(n) + " -l " + std::to_string(n) + " '" +
                            pdf.string() + "' '" + base.string() + "'";
    return std::system(cmd.c_str()) == 0;
}

struct Box {
    int x0, y0, x1, y1;
};

// The box of the ink (darker than mid grey) in x0..x1, y0..y1; empty (x0 > x1) when there is none.
Box inkBox(const Grey& g, int x0, int y0, int x1, int y1) {
    Box b{x1 + 1, y1 + 1, x0 - 1, y0 - 1};
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (g.at(x, y) < 128) {
                b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
            }
    return b;
}

// A title's first baseline lies below the master's title area by the title box's LINE_SPACE (a
// quarter inch) plus the text's ascent, in the window and in print alike: the whole title sits
// inside the print area (whose edge, half an inch in, clips the print), ascenders and the dot
// of the "i" included, and in a handout below its slide's frame. The title used to stand on the
// baseline a quarter inch in, its ascent cut by the clip.
TEST_F(Kvmain, TheSlideTitlesPrintWholeInsideThePrintArea) {
    const fs::path pdf = dir / "pages.pdf";
    Outcome r = kvmain({"doc-print", kSlides, pdf.string(), "pages"});
    ASSERT_EQ(r.status, 0) << r.output;
    // At 100 dots an inch the print area starts at row 50 and the title's text a quarter inch
    // lower. The print face is drawn at the size of the window's font (34 pixels at 75 an inch,
    // the nearest bitmap to 36 points), its ascenders 683 thousandths of that: 31 rows unclipped.
    for (int i = 1; i <= 3; ++i) {
        const fs::path png = dir / ("title" + std::to_string(i) + ".png");
        ASSERT_TRUE(rasterise(pdf, i, 100, png, true));
        const Grey g = readPng(png);
        ASSERT_EQ(g.h, 1100);
        const Box t = inkBox(g, 0, 0, g.w - 1, 240);
        ASSERT_LE(t.x0, t.x1) << "a title on sheet " << i;
        EXPECT_GE(t.y0, 74) << "the title's top on sheet " << i << " lies a quarter inch inside";
        EXPECT_GE(t.y1 - t.y0 + 1, 31) << "the whole title's height on sheet " << i;
        EXPECT_FALSE(g.inked(0, 0, g.w - 1, 52)) << "nothing at the print area's edge, sheet " << i;
    }
    // Two slides a sheet, each in its frame: a white band under the frame's top line.
    const fs::path handouts = dir / "handouts.pdf";
    r = kvmain({"doc-print", kSlides, handouts.string(), "handouts-2"});
    ASSERT_EQ(r.status, 0) << r.output;
    const fs::path png = dir / "handouts.png";
    ASSERT_TRUE(rasterise(handouts, 1, 100, png, true));
    const Grey g = readPng(png);
    int top = -1, left = -1, right = -1;
    for (int y = 0; y < g.h / 2 && top < 0; ++y) {
        int run = 0;
        for (int x = 0; x < g.w; ++x) {
            run = g.at(x, y) < 128 ? run + 1 : 0;
            if (run > 200) {
                top = y;
                right = x;
                left = x - run + 1;
                while (left > 0 && g.at(left - 1, y) < 128) --left;
                while (right + 1 < g.w && g.at(right + 1, y) < 128) ++right;
                break;
            }
        }
    }
    ASSERT_GE(top, 0) << "the first slide's frame";
    while (top + 1 < g.h && g.at((left + right) / 2, top + 1) < 128) ++top;  // the line's width
    EXPECT_FALSE(g.inked(left + 3, top + 1, right - 3, top + 4)) << "the frame's top line at row " << top;
    const Box t = inkBox(g, left + 3, top + 1, right - 3, top + 60);
    EXPECT_LE(t.x0, t.x1) << "the title inside the frame";
}

// The lines of a picture's frames: each run of neighbouring rows (across, or columns when not)
// that holds a stretch of ink longer than length, as its first row and its width in rows.
std::vector<std::pair<int, int>> frameLines(const Grey& g, bool across, int length) {
    std::vector<std::pair<int, int>> lines;
    const int n = across ? g.h : g.w, m = across ? g.w : g.h;
    for (int i = 0; i < n; ++i) {
        int run = 0, best = 0;
        for (int j = 0; j < m; ++j) {
            run = (across ? g.at(j, i) : g.at(i, j)) < 128 ? run + 1 : 0;
            best = std::max(best, run);
        }
        if (best <= length) continue;
        if (!lines.empty() && lines.back().first + lines.back().second == i)
            ++lines.back().second;
        else
            lines.emplace_back(i, 1);
    }
    return lines;
}

// The title of the list slide ("What we did", 24 points) and its ink's width at each zoom: in
// the window's page picture, and in the print rasterised at the window's resolution. The
// window drew its text in the nearest bitmap core font, so at 400 % the title was as wide as at
// 100 % (167 pixels) and at 200 % two thirds of its size, while the shapes scaled.
Box titleInk(const Grey& g) {
    return inkBox(g, g.w * 3 / 40, g.h * 11 / 200, g.w * 3 / 5, g.h * 13 / 100);
}

TEST_F(Kvmain, ASlidesTitleIsDrawnAtItsSizeAtEachZoomAndAsWideAsInPrint) {
    const fs::path pdf = dir / "pages.pdf";
    Outcome r = kvmain({"doc-print", kSlides, pdf.string(), "pages"});
    ASSERT_EQ(r.status, 0) << r.output;
    int at100 = 0;
    for (int zoom : {100, 200, 400}) {
        SCOPED_TRACE(zoom);
        const fs::path out = dir / ("z" + std::to_string(zoom));
        r = kvmain({"doc-pages", kSlides, out.string(), "--zoom", std::to_string(zoom)});
        ASSERT_EQ(r.status, 0) << r.output;
        const Box t = titleInk(readPng(out / "page-2.png"));
        ASSERT_LT(t.x0, t.x1) << "the title";
        const int width = t.x1 - t.x0 + 1;
        if (zoom == 100) at100 = width;
        EXPECT_NEAR(width, at100 * zoom / 100.0, at100 * zoom / 100.0 * 0.03);
        // The print's sheet at the window's 75 pixels an inch at the zoom.
        const fs::path png = dir / ("print" + std::to_string(zoom) + ".png");
        ASSERT_TRUE(rasterise(pdf, 2, 75 * zoom / 100, png, true));
        const Box p = titleInk(readPng(png));
        ASSERT_LT(p.x0, p.x1) << "the printed title";
        EXPECT_NEAR(width, p.x1 - p.x0 + 1, 2) << "the window's title against the print's";
    }
}

// The smallest and largest zooms draw a text too: a 24-point line on a 6 by 3 inch page, a
// quarter inch in and an inch down (the page's edge and its margins' frame lie outside the box
// looked at).
TEST_F(Kvmain, TextIsDrawnAtTheSmallestAndLargestZooms) {
    const std::string doc = write("line.gtx",
                                  "*START GRAPHICS VERSION=210\n"
                                  "paper 6000 3000\n"
                                  "page\n"
                                  "text 1 60000 59000 240000 What we did\n"
                                  "*END GRAPHICS\n");
    int at100 = 0;
    for (int zoom : {100, 10, 800}) {
        SCOPED_TRACE(zoom);
        const fs::path out = dir / ("line" + std::to_string(zoom));
        Outcome r = kvmain({"doc-pages", doc, out.string(), "--zoom", std::to_string(zoom)});
        ASSERT_EQ(r.status, 0) << r.output;
        const Grey g = readPng(out / "page-1.png");
        ASSERT_EQ(g.w, 45 * zoom / 10);
        const Box t = inkBox(g, g.w * 3 / 100, g.h / 5, g.w * 4 / 5, g.h * 9 / 20);
        ASSERT_LE(t.x0, t.x1) << "the line's ink";
        const int width = t.x1 - t.x0 + 1;
        if (zoom == 100) at100 = width;
        // Within a pixel of its size at 10 %, within 3 % at 800 %.
        EXPECT_NEAR(width, at100 * zoom / 100.0, std::max(1.5, at100 * zoom / 100.0 * 0.03));
    }
}

// Every slide image of a handout sheet has its whole frame: the right and bottom lines as wide as
// the top and left ones. The print clipped each image to its last unit's pixel rounded down while
// the frame's line lies exactly on that unit, so a frame could lose all but a sliver of its
// bottom line (the first row of cells) or its right line (the right column of six a sheet).
TEST_F(Kvmain, EachHandoutSlideImageHasItsWholeFrame) {
    struct Sheet {
        const char* kind;
        size_t rows, columns;  // the frames' lines: those of frames side by side share rows
    };
    // Three slides: three frames one below the other, or two and one in two columns.
    const Sheet sheets[] = {{"handouts-3", 6, 2}, {"handouts-6", 4, 4}};
    for (const Sheet& s : sheets) {
        SCOPED_TRACE(s.kind);
        const fs::path pdf = dir / (std::string(s.kind) + ".pdf");
        Outcome r = kvmain({"doc-print", kSlides, pdf.string(), s.kind});
        ASSERT_EQ(r.status, 0) << r.output;
        const fs::path png = dir / (std::string(s.kind) + ".png");
        ASSERT_TRUE(rasterise(pdf, 1, 300, png, true));
        const Grey g = readPng(png);
        ASSERT_EQ(g.w, 2550);
        // A frame's line is one sheet pixel, at 75 an inch: 4 rows at 300. Frames are over two
        // inches across and an inch high; nothing else on the sheet draws such a line.
        const auto rows = frameLines(g, true, 600), columns = frameLines(g, false, 300);
        ASSERT_EQ(rows.size(), s.rows);
        ASSERT_EQ(columns.size(), s.columns);
        for (const auto& [at, width] : rows) EXPECT_EQ(width, 4) << "the line across at row " << at;
        for (const auto& [at, width] : columns) EXPECT_EQ(width, 4) << "the line down at column " << at;
    }
}

// Each list paragraph's bullet is the master's: the dingbats square (code 111 of Zapf
// Dingbats) at the paragraph's 24 points, about two thirds of an em across, in the window
// from the X server's scalable dingbats font and in print in URW's D050000L. A bullet used to
// be drawn from a font without the glyph at no size, a speck of 3 by 3 pixels in the window and
// nothing in print.
TEST_F(Kvmain, EachListParagraphsBulletIsAGlyphOfItsSizeOnScreenAndInPrint) {
    const fs::path out = dir / "slides";
    Outcome r = kvmain({"doc-pages", kSlides, out.string()});
    ASSERT_EQ(r.status, 0) << r.output;
    const Grey g = readPng(out / "page-2.png");
    ASSERT_EQ(g.w, 638);
    // The list's left edge is three quarters of an inch in (column 56 at 75 pixels an inch):
    // the bullets' column, left of where the text begins, rows apart by paragraph.
    std::vector<Box> bullets;
    for (int y = 150; y < 400; ++y) {
        const Box row = inkBox(g, 55, y, 66, y);
        if (row.x0 > row.x1) continue;
        if (bullets.empty() || y > bullets.back().y1 + 1)
            bullets.push_back(inkBox(g, 50, y, 74, y));
        bullets.back().y1 = y;
    }
    ASSERT_EQ(bullets.size(), 3u) << "one bullet a paragraph";
    for (const Box& b : bullets) {
        const Box ink = inkBox(g, 50, b.y0, 74, b.y1);
        SCOPED_TRACE("the bullet at row " + std::to_string(b.y0));
        // 24 points are 25 pixels: the square is 17 across and high, its shadow included.
        EXPECT_GE(ink.y1 - ink.y0 + 1, 15);
        EXPECT_LE(ink.y1 - ink.y0 + 1, 25);
        EXPECT_GE(ink.x1 - ink.x0 + 1, 13);
    }
    for (const char* kind : {"pages", "notes", "handouts-2", "handouts-3", "handouts-6", "outline"}) {
        const fs::path pdf = dir / (std::string(kind) + ".pdf");
        r = kvmain({"doc-print", kSlides, pdf.string(), kind});
        ASSERT_EQ(r.status, 0) << r.output;
        const std::string fonts = kvs::commandOutput("pdffonts '" + pdf.string() + "'");
        EXPECT_NE(fonts.find("D050000L"), std::string::npos) << kind << "\n" << fonts;
    }
}

// Every print kind of the presentation sample and the sample drawing's pages, each sheet
// rasterised by pdftoppm at 50 dots an inch and held to its reference as the window pictures are
// (tests/testdata/reference/print-DOC-KIND-N.png).
TEST_F(Kvmain, EachPrintKindMatchesItsReference) {
    struct Print {
        std::string doc, name, kind;
    };
    const Print prints[] = {{kSlides, "slides", "pages"},        {kSlides, "slides", "notes"},
                            {kSlides, "slides", "handouts-2"},   {kSlides, "slides", "handouts-3"},
                            {kSlides, "slides", "handouts-6"},   {kSlides, "slides", "outline"},
                            {kDrawing, "sample", "pages"}};
    for (const Print& p : prints) {
        const fs::path pdf = dir / (p.name + "-" + p.kind + ".pdf");
        Outcome r = kvmain({"doc-print", p.doc, pdf.string(), p.kind});
        ASSERT_EQ(r.status, 0) << p.kind << "\n" << r.output;
        const int n = pdfPages(pdf);
        ASSERT_GE(n, 1) << p.kind;
        for (int i = 1; i <= n; ++i) {
            const std::string name = "print-" + p.name + "-" + p.kind + "-" + std::to_string(i) + ".png";
            const fs::path png = picturePath(name);
            ASSERT_TRUE(rasterise(pdf, i, 50, png)) << name;
            const PictureCheck c = checkPictureFile(png.string(), "tests", name);
            EXPECT_TRUE(c.ok) << c.message;
        }
    }
}

TEST_F(Kvmain, DocPagesRefusesBadZoomsAndMakesNoDirectoryForWhatItCannotOpen) {
    const fs::path out = dir / "pictures";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string first;
    };
    const Case cases[] = {
        {{"doc-pages", "/nonexistent/d.gtx", out.string()},
         1,
         "doc-pages: cannot open /nonexistent/d.gtx: No such file or directory"},
        {{"doc-pages", dir.string(), out.string()},
         1,
         "doc-pages: cannot open " + dir.string() + ": Is a directory"},
        {{"doc-pages", kDrawing, out.string(), "--zoom", "0"},
         2,
         "doc-pages: the zoom is a whole percentage from 10 to 800, not \"0\""},
        {{"doc-pages", kDrawing, out.string(), "--zoom", "801"},
         2,
         "doc-pages: the zoom is a whole percentage from 10 to 800, not \"801\""},
        {{"doc-pages", kDrawing, out.string(), "--zoom", "1.5"},
         2,
         "doc-pages: the zoom is a whole percentage from 10 to 800, not \"1.5\""},
        {{"doc-pages", kDrawing, out.string(), "--zoom"}, 2, "doc-pages: --zoom takes a percentage"},
        {{"doc-pages", kSamples + "shapes.gtx", out.string(), "--zoom", "800"},
         1,
         "page 1: the page would be 13560 by 18960 pixels at this zoom, and a picture has at most 8192 a "
         "side"},
        {{"doc-pages", kDrawing, out.string(), "extra"},
         2,
         "doc-pages: doc-pages takes a document and a directory"},
    };
    for (const Case& c : cases) {
        Outcome r = kvmain(c.args);
        EXPECT_EQ(r.status, c.status) << r.output;
        EXPECT_EQ(r.firstLine(), c.first);
        EXPECT_FALSE(fs::exists(out)) << c.first;
    }
}

TEST_F(Kvmain, EachPrintKindOfThePresentationPrintsItsSheets) {
    struct Kind {
        const char* kind;
        int sheets;  // every one of them inked
    };
    // Three slides; notes pages for each (the second with its notes, the others their slide);
    // handouts of 2, 3 and 6 slides a sheet; the outline on one sheet.
    const Kind kinds[] = {{"pages", 3},      {"notes", 3},      {"handouts-2", 2},
                          {"handouts-3", 1}, {"handouts-6", 1}, {"outline", 1}};
    std::string pages, notes;
    for (const Kind& k : kinds) {
        const fs::path pdf = dir / (std::string(k.kind) + ".pdf");
        Outcome r = kvmain({"doc-print", kSlides, pdf.string(), k.kind});
        ASSERT_EQ(r.status, 0) << k.kind << "\n" << r.output;
        EXPECT_EQ(r.firstLine(), std::string("printed ") + k.kind + " of " + kSlides + " on " +
                                     std::to_string(k.sheets) + (k.sheets == 1 ? " sheet: " : " sheets: ") +
                                     pdf.string());
        EXPECT_EQ(pdfPages(pdf), k.sheets) << k.kind;
        const fs::path scratch = dir / k.kind;
        fs::create_directories(scratch);
        EXPECT_EQ(inkedSheets(pdf, scratch), k.sheets) << k.kind;
        if (std::string(k.kind) == "pages") pages = bytesOf(pdf);
        if (std::string(k.kind) == "notes") notes = bytesOf(pdf);
    }
    EXPECT_NE(pages, notes) << "the notes pages are not the slides";
    // The notes page of the second slide holds its notes; the outline every title and list.
    const std::string notesText =
        kvs::commandOutput("pdftotext -f 2 -l 2 '" + (dir / "notes.pdf").string() + "' -");
    EXPECT_NE(notesText.find("Speak to each point for a minute."), std::string::npos) << notesText;
    const std::string outline = kvs::commandOutput("pdftotext '" + (dir / "outline.pdf").string() + "' -");
    size_t at = 0;
    for (const char* line : {"Quarterly review", "What we did", "Prints of every kind", "Before and after",
                             "Two, three or six slides a sheet"}) {
        const size_t found = outline.find(line, at);
        EXPECT_NE(found, std::string::npos) << line << " in\n" << outline;
        if (found != std::string::npos) at = found;
    }
}

// A presentation read and written by the converter in this process, as a save writes it.
struct PresentationWriting : Kvmain {
    using ContextOf = void* (*)(PID);
    static inline ContextOf contextOf = nullptr;
    static inline std::string written;
    void SetUp() override {
        Kvmain::SetUp();
        kvs::reset();
        // As kvmain sets them: the converter's calls and its text services' calls.
        kvs::setConverterExports(kvt::loadedLibrary("graphics").table);
        kvs::setConverterTextExports(kvt::loadedLibrary("graphics").table);
        contextOf = kvm::bindAs<ContextOf>(kvt::loadedLibrary("graphics"), "KvGetGFXfromPID");
        ASSERT_TRUE(kvt::bindGraphicsEntry() && contextOf);
    }
    void TearDown() override {
        kvs::setOnImOk(nullptr);
        kvs::setConverterExports(nullptr);
        kvs::setConverterTextExports(nullptr);
        kvs::reset();
        Kvmain::TearDown();
    }
    // The document at from, opened and written as to; the converter's code.
    int rewrite(const std::string& from, const std::string& to) {
        written = to;
        kvs::setOnImOk([](PID task) { kvs::writeDocument(contextOf(task), written); });
        return kvt::runGraphics(kvs::newTask(1, true, "graphics"), {"-n", "-q", "-E", "11", "-v", from});
    }
};

TEST_F(PresentationWriting, AWrittenPresentationKeepsItsMasterLayoutsAndNotes) {
    const std::string once = (dir / "once.gtx").string(), twice = (dir / "twice.gtx").string();
    ASSERT_EQ(rewrite(kSlides, once), 0);
    ASSERT_EQ(rewrite(once, twice), 0);
    const std::string text = bytesOf(once);
    for (const char* line : {"\nmaster\n", "\nlayout 0\n",
                             "\nlayout 1\nnotes Speak to each point for a minute.\n"
                             "notes Ask for questions at the end.\n",
                             "\nlayout 2\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    EXPECT_EQ(bytesOf(twice), text) << "written again, the same bytes";
    // What was written prints its notes pages and handouts as the sample does.
    const fs::path notes = dir / "notes.pdf", handouts = dir / "handouts.pdf";
    EXPECT_EQ(kvmain({"doc-print", once, notes.string(), "notes"}).status, 0);
    EXPECT_NE(kvs::commandOutput("pdftotext -f 2 -l 2 '" + notes.string() + "' -").find("Ask for questions"),
              std::string::npos);
    EXPECT_EQ(kvmain({"doc-print", once, handouts.string(), "handouts-3"}).status, 0);
    EXPECT_EQ(pdfPages(handouts), 1);
}

TEST_F(Kvmain, APresentationLineOutOfPlaceIsRefused) {
    struct Bad {
        const char* body;
        const char* why;  // what the converter's error text names, after the line's number
    };
    const Bad bodies[] = {
        {"layout 1", "line 2: the text form does not allow \"layout\""},               // no master
        {"master\nmaster", "line 3: the text form does not allow \"master\""},         // a second master
        {"master\npage\nlayout 11", "line 4: the text form does not allow \"11\""},    // no such layout
        {"master\npage\nlayout 1 2", "line 4: the text form does not allow \"2\""},    // a word too many
        {"master\npage\ntitle Hi", "line 4: the text form does not allow \"title\""},  // no title slot yet
        {"master\npage\nlayout 9\ntitle Hi", "line 5: the text form does not allow \"title\""},
        {"master\npage\nlayout 1\nlist 2 Right", "line 5: the text form does not allow \"list\""},
        {"master\npage\nlayout 1\nlist 5 Fifth", "line 5: the text form does not allow \"5\""},
        {"master\npage\nlayout 1\nlist 1", "line 5: the \"list\" line ends before its last word"},
        {"master\npage\nlayout +1", "line 4: the text form does not allow \"+1\""},  // digits only
        {"master\npage\nlayout 1\ntitle \xff",
         "line 5: the text form does not allow \"\\xff\": it is not UTF-8"},
        {"master\npage\nlayout 1\ntitle \xe2\x86\x92",
         "line 5: the text form does not allow \"\xe2\x86\x92\": the host's encoding has no U+2192"},
    };
    for (const Bad& bad : bodies) {
        const std::string doc =
            write("bad.gtx", std::string("*START GRAPHICS VERSION=210\n") + bad.body + "\n*END GRAPHICS\n");
        Outcome r = kvmain({"doc-open", doc});
        EXPECT_EQ(r.status, 1) << bad.body << "\n" << r.output;
        EXPECT_NE(r.output.find("  not opened\n"), std::string::npos) << bad.body << "\n" << r.output;
        EXPECT_NE(r.output.find(std::string("(") + bad.why + ")"), std::string::npos) << bad.body << "\n"
                                                                                      << r.output;
    }
    // UTF-8 of a character the host's encoding has is read.
    const std::string doc =
        write("cafe.gtx",
              "*START GRAPHICS VERSION=210\nmaster\npage\nlayout 1\ntitle Caf\xc3\xa9\n*END GRAPHICS\n");
    EXPECT_EQ(kvmain({"doc-open", doc}).status, 0);
}

TEST_F(Kvmain, APrintKindWithNothingToPrintFailsAndWritesNoFile) {
    const std::string empty = write("empty.gtx", "*START GRAPHICS VERSION=210\npage\n*END GRAPHICS\n");
    struct Case {
        std::string doc, kind, why;
    };
    const Case cases[] = {
        {kDrawing, "handouts-2",
         kDrawing + " is a drawing, and handouts are printed from a presentation's slides"},
        {kDrawing, "handouts-3",
         kDrawing + " is a drawing, and handouts are printed from a presentation's slides"},
        {kDrawing, "handouts-6",
         kDrawing + " is a drawing, and handouts are printed from a presentation's slides"},
        {kDrawing, "outline",
         kDrawing + " is a drawing, and an outline is printed from a presentation's titles and lists"},
        {empty, "pages", "no page of " + empty + " has a printable thing"},
    };
    fs::create_directory(dir / "out");
    for (const Case& c : cases) {
        const fs::path pdf = dir / "out" / "p.pdf";
        Outcome r = kvmain({"doc-print", c.doc, pdf.string(), c.kind});
        EXPECT_EQ(r.status, 1) << c.kind << "\n" << r.output;
        EXPECT_EQ(r.firstLine(), "doc-print: nothing to print: " + c.why);
        EXPECT_TRUE(fs::is_empty(dir / "out")) << c.kind;
    }
}

// Text is measured in its face through FreeType, not with the X server's fonts: without a
// server the text boxes' extents are the same. (They were estimated from fixed metrics, a few
// thousandths of an inch off, and doc-open said so.)
TEST_F(Kvmain, DocOpenMeasuresTextTheSameWithoutAnXServer) {
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    Outcome without = kvmain({"doc-open", kDrawing});
    if (display) setenv("DISPLAY", saved.c_str(), 1);
    EXPECT_EQ(without.status, 0) << without.output;
    EXPECT_NE(without.output.find("  text box 8: box 61000 "), std::string::npos) << without.output;
    if (display) {
        Outcome with = kvmain({"doc-open", kDrawing});
        EXPECT_EQ(with.status, 0);
        EXPECT_EQ(with.output, without.output);
    }
}

// The charts sample holds chart records only: the open builds each chart onto the page, and the
// picture of the page and its printed sheet both show them, each inside its own frame.
TEST_F(Kvmain, TheChartsSampleShowsItsChartsBuiltAtTheOpen) {
    const std::string charts = kSamples + "charts.gtx";
    const fs::path out = dir / "charts";
    Outcome r = kvmain({"doc-pages", charts, out.string()});
    ASSERT_EQ(r.status, 0) << r.output;
    const Grey page = readPng(out / "page-1.png");
    ASSERT_GT(page.w, 0);
    // Dark pixels inside a box of page units (the page's corner at 59750, 58000; 75 an inch).
    auto ink = [&page](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = (y0 - 58000) * 75 / 1000; y <= (y1 - 58000) * 75 / 1000; ++y)
            for (int x = (x0 - 59750) * 75 / 1000; x <= (x1 - 59750) * 75 / 1000; ++x)
                n += page.at(x, y) < 128;
        return n;
    };
    const struct {
        const char* chart;
        int x0, y0, x1, y1;  // its frame in the sample
        int least;           // dark pixels at least: titles and legends; bars and lines more
    } frames[] = {{"pie", 60250, 58750, 63750, 61750, 100},
                  {"bar", 64250, 58750, 67750, 61750, 800},
                  {"line", 60250, 62250, 67750, 66250, 800}};
    for (const auto& f : frames) EXPECT_GE(ink(f.x0, f.y0, f.x1, f.y1), f.least) << f.chart;
    EXPECT_EQ(ink(60500, 66500, 67500, 68000), 0) << "nothing below the charts";

    const fs::path pdf = dir / "charts.pdf";
    Outcome printed = kvmain({"doc-print", charts, pdf.string()});
    ASSERT_EQ(printed.status, 0) << printed.output;
    EXPECT_EQ(pdfPages(pdf), 1);
    EXPECT_EQ(inkedSheets(pdf, dir), 1);
}

// The document doc-build makes through the builtins: the graphic it reads back holds the things,
// their fills and lines, the chart with its data sheet and the comment, and not the line the
// build drew and undid; its picture and its printed sheet show them where they were drawn.
TEST_F(Kvmain, ADocumentBuiltThroughTheBuiltinsComesBackPrintedAndPictured) {
    const fs::path out = dir / "built";
    Outcome r = kvmain({"doc-build", out.string()});
    ASSERT_EQ(r.status, 0) << r.output;
    for (const char* line : {"page 1: 5 things", "  rect 0: box 60750 59000 63250 60500",
                             "  ellipse 1: box 63750 59000 66750 60500",
                             "  poly 2: box 60750 61500 63750 62500", "  text box 4: box 60750 63329",
                             "  group 0: box", "comment \"Subject\": \"Drawn through the builtins\""})
        EXPECT_NE(r.output.find(std::string("\n") + line), std::string::npos) << line << "\n" << r.output;

    // The reopened graphic saved again: the chart's record and sheet, its category axis named
    // with the sheet's headings, the comment, and the typed text's characters; the undone line
    // is no thing of it.
    auto hex = [](const std::string& t) {
        std::string h = "=";
        char b[3];
        for (unsigned char c : t) std::snprintf(b, sizeof b, "%02x", c), h += b;
        return h;
    };
    const std::string reopened = bytesOf(out / "reopened.gtx");
    for (const std::string& line :
         {"chart " + hex("Sales") + "\n", std::string("sheet 4 2 "),
          "label 0 " + hex("Q1") + "\nlabel 0 " + hex("Q2") + "\nlabel 0 " + hex("Q3") + "\nlabel 0 " +
              hex("Q4") + "\n",
          "comment " + hex("Subject") + " " + hex("Drawn through the builtins") + "\n",
          std::string("chars 17 66 117 105 108 116 32 98 121 ")})
        EXPECT_NE(reopened.find(line), std::string::npos) << line << "\n" << reopened;
    EXPECT_EQ(reopened.find("\nline "), std::string::npos) << reopened;

    // Pixels of the page picture at page units (the page's corner at 59750, 58000; 75 an inch).
    Picture page;
    ASSERT_TRUE(readPng((out / "page-1.png").string(), &page));
    ASSERT_EQ(page.width, 638);
    auto px = [&page](int x, int y) {
        return page.px[static_cast<size_t>((y - 58000) * 75 / 1000) * page.width + (x - 59750) * 75 / 1000];
    };
    EXPECT_EQ(px(62000, 59750), 0xff0000u) << "the rectangle's red fill";
    EXPECT_EQ(px(60750, 59750), 0x0000ffu) << "its thick blue outline";
    EXPECT_EQ(px(65250, 59750), 0x00ff00u) << "the ellipse's green fill";
    // The two series' bars in their fills ("Blue 50" and "Yellow"), somewhere in the chart's frame.
    auto inFrame = [&](uint32_t colour) {
        int n = 0;
        for (int y = 64000; y < 67000; y += 13)
            for (int x = 63750; x < 67250; x += 13) n += px(x, y) == colour;
        return n;
    };
    EXPECT_GT(inFrame(0x00007fu), 100) << "the first series' bars";
    EXPECT_GT(inFrame(0xffff00u), 100) << "the second series' bars";
    const Grey grey = readPng(out / "page-1.png");
    auto ink = [&grey](double scale, int x0, int y0, int x1, int y1) {
        return grey.inked(static_cast<int>((x0 - 59750) * scale), static_cast<int>((y0 - 58000) * scale),
                          static_cast<int>((x1 - 59750) * scale), static_cast<int>((y1 - 58000) * scale));
    };
    const struct {
        const char* what;
        int x0, y0, x1, y1;
        bool inked;
    } places[] = {{"the polyline's lower vertex", 61700, 62450, 61800, 62550, true},
                  {"the typed text", 60750, 63300, 62300, 63550, true},
                  {"the chart's bars", 64900, 65500, 66100, 66700, true},
                  {"where the undone line was", 60500, 67100, 67500, 68100, false}};
    for (const auto& p : places) EXPECT_EQ(ink(0.075, p.x0, p.y0, p.x1, p.y1), p.inked) << p.what;

    // The print, rasterised: ink at each thing, none where the undone line was.
    const fs::path pdf = out / "builtins.pdf";
    ASSERT_EQ(pdfPages(pdf), 1);
    const std::string base = (dir / "sheet").string();
    ASSERT_EQ(
        std::system(("pdftoppm -r 30 -gray -png -singlefile '" + pdf.string() + "' '" + base + "'").c_str()),
        0);
    const Grey sheet = readPng(base + ".png");
    auto sheetInk = [&sheet](int x0, int y0, int x1, int y1) {
        return sheet.inked((x0 - 59750) * 3 / 100, (y0 - 58000) * 3 / 100, (x1 - 59750) * 3 / 100,
                           (y1 - 58000) * 3 / 100);
    };
    const struct {
        const char* what;
        int x0, y0, x1, y1;
        bool inked;
    } marks[] = {{"the rectangle", 61500, 59500, 62500, 60000, true},
                 {"the ellipse's outline", 63650, 59650, 63850, 59850, true},
                 {"the polyline", 61650, 62400, 61850, 62600, true},
                 {"the typed text", 60750, 63300, 62300, 63550, true},
                 {"the chart", 64900, 65500, 66100, 66700, true},
                 {"where the undone line was", 60500, 67100, 67500, 68100, false}};
    for (const auto& m : marks) EXPECT_EQ(sheetInk(m.x0, m.y0, m.x1, m.y1), m.inked) << m.what;
}

}  // namespace
