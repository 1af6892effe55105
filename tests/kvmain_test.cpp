// kvmain as a person runs it: a process given its arguments as an argument vector, judged by its
// exit status and the first line it prints; scripts run in the same process as their lines.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "command_testing.h"
#include "kvmain_testing.h"

namespace {

namespace fs = std::filesystem;

using namespace kvtest;

// One command line and what it must give. The program's name is not among the words, so empty args
// run kvmain bare.
struct Case {
    std::vector<std::string> args;
    // The rows keep three statuses apart: 0 for a command that did its work, 2 for words it cannot
    // take (missing, malformed, too many), 1 for well-formed words whose work then fails, such as
    // a file that is not there.
    int status;
    std::string first;  // a regular expression for the whole first line
};

// Rows lean on nothing an earlier row did in kvmain: after the install-modules rows, "modules"
// still reports none installed, and "orb-methods p" finds no object p. A new row has to hold by
// itself too.
TEST_F(Kvmain, EachCommandGoodMissingAndMalformed) {
    // The table is local to the test because several rows build paths from the fixture's dir.
    // Literal brackets, dots and stars in a wanted line are escaped, while paths are spliced into
    // the expression as they stand.
    const Case cases[] = {
        {{}, 2, R"(usage: kvmain COMMAND \[ARG\.\.\.\] .*)"},
        {{"help"}, 0, R"(usage: kvmain COMMAND \[ARG\.\.\.\] .*)"},
        {{"--help"}, 0, R"(usage: kvmain COMMAND \[ARG\.\.\.\] .*)"},
        {{"-h"}, 0, R"(usage: kvmain COMMAND \[ARG\.\.\.\] .*)"},
        {{"help", "mail-month"}, 0, "usage: kvmain mail-month MONTH YEAR"},
        {{"help", "nosuch"}, 2, R"(help: no command "nosuch")"},
        {{"help", "a", "b"}, 2, "help: too many arguments"},
        {{"nosuch"}, 2, R"(unknown command: nosuch \(kvmain help lists the commands\))"},
        {{"--script"}, 2, "usage: kvmain --script FILE"},
        {{"--script", "/nonexistent/s.kvs"},
         1,
         "cannot read script /nonexistent/s.kvs: No such file or directory"},

        {{"load", "mail"}, 0, R"(libmail\.so: \d+ exported names)"},
        {{"load"}, 2, "load: missing argument"},
        {{"load", "nosuchlib"}, 2, R"(load: no library "nosuchlib")"},
        {{"gfx-exports"}, 0, R"(\d+ names exported, \d+ bound by name: .*)"},
        {{"gfx-exports", "x"}, 2, "gfx-exports: too many arguments"},
        {{"gfx-find", "1"}, 0, "uid 1: no context"},
        {{"gfx-find"}, 2, "gfx-find: missing argument"},
        {{"gfx-find", "1x"}, 2, R"(gfx-find: UID is a whole number from 0, not "1x")"},
        {{"gfx-of-task", "1"}, 0, "task 1: has no graphics context"},
        {{"gfx-of-task"}, 2, "gfx-of-task: missing argument"},
        {{"gfx-of-task", "0x1"}, 2, R"(gfx-of-task: TASK is a task number .*)"},
        {{"gfx-free-task", "1"}, 0, R"(task 1 now owns \d+ blocks)"},
        {{"gfx-free-task"}, 2, "gfx-free-task: missing argument"},
        {{"gfx-free-task", "99999999999"}, 2, R"(gfx-free-task: TASK is a task number .*)"},
        {{"gfx-new", "1", "2"}, 2, "gfx-new: too many arguments"},
        {{"gfx-new"}, 0, R"(made uid \d+: context of task 1)"},
        {{"gfx-new", "1"}, 0, R"(made uid \d+: context of task 1)"},
        {{"gfx-new", "2"}, 1, R"(macro error 4135: The task is not running.*)"},
        {{"gfx-ellipse", "0", "0", "1000", "500", "0", "3600"}, 0, R"(arc 0\.\.3600: 8 points .*)"},
        {{"gfx-ellipse", "0", "0"}, 2, "gfx-ellipse: missing argument"},
        {{"gfx-ellipse", "0", "0", "1e3", "500", "0", "3600"},
         2,
         R"(gfx-ellipse: X1 is a whole number, not "1e3")"},
        {{"gfx-ellipse", "0", "0", "1000", "500", "0", "3600", "open"},
         2,
         R"(gfx-ellipse: the last word is closed or nothing, not "open")"},
        {{"install-modules", "mail"}, 0, R"(libmail\.so MailOrnInstall: tables of .*)"},
        {{"install-modules", "nosuchlib"},
         2,
         R"(install-modules: no library with macro modules called "nosuchlib".*)"},
        {{"install-modules", "orb"}, 2, R"(install-modules: no library with macro modules called "orb".*)"},
        {{"modules"}, 0, R"(no modules installed \(install-modules installs them\))"},
        {{"modules", "x"}, 2, "modules: too many arguments"},
        {{"mail-md5"}, 2, "mail-md5: missing argument"},
        {{"mail-md5", "a", "b"}, 2, "mail-md5: too many arguments"},
        {{"mail-md5-file", kSample}, 0, "[0-9a-f]{32}  " + kSample},
        {{"mail-md5-file"}, 2, "mail-md5-file: missing argument"},
        {{"mail-md5-file", ""}, 2, "mail-md5-file: an empty path names no file"},
        {{"mail-md5-file", "/nonexistent/f"},
         1,
         "mail-md5-file: cannot read /nonexistent/f: No such file or directory"},
        {{"mail-month", "2", "2000"}, 0, "   February 2000"},
        {{"mail-month", "2"}, 2, "mail-month: missing argument"},
        {{"mail-month", "2.5", "2000"}, 2, R"(mail-month: MONTH is a whole number from 1 to 12, not "2\.5")"},
        {{"mail-month", "13", "2000"}, 2, R"(mail-month: MONTH .*)"},
        {{"mail-month", "2", "99999999999"},
         2,
         R"(mail-month: YEAR is a whole number from 1 to 9999, not "99999999999")"},
        {{"mail-month", "2", " 2000"}, 2, R"(mail-month: YEAR .*)"},
        {{"task", "-P", "5"}, 0, "graphics task 2 ended with code 0"},
        {{"task", "-q", "-v", "/nonexistent/d.gr"},
         1,
         "graphics task 2 ended with code 10254: The document does not exist, and a read-only open makes no "
         "new one."},
        {{"task", "-q", "-v", kSample}, 0, "graphics task 2 ended with code 0"},
        {{"loop", "dummy"}, 0, "graphics task 2 took its messages and ended with code 0"},
        {{"loop", "scroll:1,2"}, 2, R"(loop: not a message: "scroll:1,2")"},
        {{"loop", "pointer:1,x"}, 2, R"(loop: not a message: "pointer:1,x")"},
        {{"loop", "code:"}, 2, R"(loop: not a message: "code:")"},
        {{"doc-open", kSample}, 0, "document " + kSample + ":"},
        {{"doc-open"}, 2, "doc-open: missing argument"},
        {{"doc-open", "/nonexistent/d.gtx"}, 1, "document /nonexistent/d.gtx:"},
        {{"doc-pages", kSample, (dir / "pages").string()},
         0,
         "page 1 of 2: " + (dir / "pages").string() + "/page-1\\.png"},
        {{"doc-pages", kSample}, 2, "doc-pages: missing argument"},
        {{"doc-pages", "", dir.string()}, 2, "doc-pages: an empty path names no document"},
        {{"doc-pages", kSample, ""}, 2, "doc-pages: an empty directory names no place for the pictures"},
        {{"doc-pages", "/nonexistent/d.gtx", dir.string()},
         1,
         "doc-pages: cannot open /nonexistent/d.gtx: No such file or directory"},
        {{"doc-print", kSample}, 2, "doc-print: missing argument"},
        {{"doc-build"}, 2, "doc-build: missing argument"},
        {{"doc-build", ""}, 2, "doc-build: an empty directory names no place for the document"},
        {{"doc-build", "/dev/null/built"},
         1,
         "doc-build: cannot write into /dev/null/built: Not a directory; nothing was written"},
        {{"doc-print", kSample, ""}, 2, "doc-print: an empty path names no print file"},
        {{"doc-print", kSample, (dir / "p.pdf").string(), "poster"},
         2,
         R"(doc-print: the kind is pages, notes, .* not "poster")"},
        {{"doc-print", "/nonexistent/d.gtx", (dir / "p.pdf").string()},
         1,
         R"(doc-print: the task ended with code [1-9]\d*: .*)"},
        {{"doc-paste", kSample}, 2, "doc-paste: missing argument"},
        {{"doc-paste", "", (dir / "p.gtx").string()}, 2, "doc-paste: an empty path names no document"},
        {{"doc-paste", kSample, ""}, 2, "doc-paste: an empty path names no file to save"},
        {{"doc-paste", kSample, (dir / "p.gtx").string(), "secondary"},
         2,
         R"(doc-paste: the selection is primary or clipboard, not "secondary")"},
        {{"doc-paste", kSample, (dir / "p.gtx").string(), "primary", "x"},
         2,
         "doc-paste: too many arguments"},
        {{"doc-copy"}, 2, "doc-copy: missing argument"},
        {{"doc-copy", ""}, 2, "doc-copy: an empty path names no document"},
        {{"doc-copy", kSample, "secondary"},
         2,
         R"(doc-copy: the selection is primary or clipboard, not "secondary")"},
        {{"doc-copy", kSample, "primary", "clipboard"}, 2, "doc-copy: the selection is given twice"},
        {{"doc-copy", kSample, "--seconds"}, 2, "doc-copy: --seconds needs a number of seconds"},
        {{"doc-copy", kSample, "--seconds", "0"},
         2,
         R"(doc-copy: the seconds are a number above 0 and at most 86400, not "0")"},
        {{"doc-copy", kSample, "--seconds", "1", "--seconds", "2"}, 2, "doc-copy: too many arguments"},
        {{"doc-copy", kSample, "--seconds", "1", "primary", "x"}, 2, "doc-copy: too many arguments"},
        {{"orb-peers", "x"}, 2, "orb-peers: too many arguments"},
        {{"orb-list", "@repository"}, 1, "orb-list: " + kNoPeers},
        {{"orb-list"}, 2, "orb-list: missing argument"},
        {{"orb-object", "p", "@probe"}, 1, "orb-object: " + kNoPeers},
        {{"orb-object", "p"}, 2, "orb-object: missing argument"},
        {{"orb-object", "p", "notaref"}, 2, R"(orb-object: REF is an IOR: text or .*)"},
        {{"orb-methods", "p"},
         1,
         R"(orb-methods: no object p: orb-object makes one \()" + kNoPeers + R"(\))"},
        {{"orb-methods"}, 2, "orb-methods: missing argument"},
        {{"orb-help", "p"}, 2, "orb-help: missing argument"},
        {{"orb-mode", "p", "4"}, 2, R"(orb-mode: the mode is 1, 2 or 3, not "4")"},
        {{"orb-invoke", "p"}, 2, "orb-invoke: missing argument"},
        {{"orb-invoke", "p", "m", "[1, 2"}, 2, R"(orb-invoke: not a list: "\[1, 2")"},
        {{"orb-result", "p", "x"}, 2, R"(orb-result: ID is a whole number, not "x")"},
        {{"orb-formats"}, 2, "orb-formats: missing argument"},
    };
    for (const Case& c : cases) {
        // Brackets around the words keep an empty one visible in a failure message: {"doc-build",
        // ""} reads as " [doc-build] []".
        std::string what;
        for (auto& a : c.args) what += " [" + a + "]";
        Outcome r = kvmain(c.args);
        // These checks are not fatal, so one wrong row does not hide the rows after it.
        EXPECT_EQ(r.status, c.status) << "kvmain" << what << "\n" << r.output;
        // regex_match has to consume the whole line: "load: missing argument" with more text
        // behind it would not pass, which regex_search would let through.
        EXPECT_TRUE(std::regex_match(r.firstLine(), std::regex(c.first)))
            << "kvmain" << what << "\nfirst line: " << r.firstLine() << "\nwanted: " << c.first;
    }
}

// The pictures folder is not made beforehand, so this also holds the command to making it.
TEST_F(Kvmain, DocPagesWritesOnePictureForEachPage) {
    const fs::path out = dir / "pictures";
    Outcome r = kvmain({"doc-pages", kSample, out.string()});
    ASSERT_EQ(r.status, 0) << r.output;
    // The newline at the end of the wanted text proves that the path ends there and that nothing
    // follows it on the line.
    EXPECT_NE(r.output.find("page 2 of 2: " + (out / "page-2.png").string() + "\n"), std::string::npos)
        << r.output;
    // A file that is missing or cannot be read comes back as an empty string, which the signature
    // checks below then report as a mismatch.
    auto bytes = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string one = bytes(out / "page-1.png"), two = bytes(out / "page-2.png");
    // The eight bytes that open a PNG file. Comparing just these keeps the test free of how the
    // rest is compressed.
    EXPECT_EQ(one.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(two.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_NE(one, two) << "each page shows its own things";
    // The sample has two pages, so a third picture would mean that one was written for no page.
    EXPECT_FALSE(fs::exists(out / "page-3.png"));
}

// The PDF is judged from outside, with the poppler tools: pdfinfo counts its sheets, then pdftoppm
// turns each into grey pixels in which known document points must be ink or paper. The tools must
// be on the path.
TEST_F(Kvmain, DocPrintKeepsAPdfWithEachPagesThings) {
    const fs::path pdf = dir / "sample.pdf";
    Outcome r = kvmain({"doc-print", kSample, pdf.string()});
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.firstLine(), "printed pages of " + kSample + " on 2 sheets: " + pdf.string());
    // The shell splits this command, so the path stands in single quotes to stay one word.
    FILE* info = popen(("pdfinfo '" + pdf.string() + "'").c_str(), "r");
    ASSERT_NE(info, nullptr);
    char line[256];
    // It starts at a count no document has: if pdfinfo prints no Pages line, the comparison below
    // fails.
    int pages = -1;
    // The blank after "Pages:" in the format matches any run of blanks, so the padding of
    // pdfinfo's columns does not matter.
    while (std::fgets(line, sizeof line, info))
        if (std::sscanf(line, "Pages: %d", &pages) == 1) break;
    pclose(info);
    EXPECT_EQ(pages, 2);

    // A sheet shows the page from the drawing area's corner (59750, 58000), 75 pixels an inch.
    auto sheet = [&](int n) {
        // With -singlefile pdftoppm adds no page number to the name, so the number is put in here.
        // Otherwise sheet 2 would overwrite sheet 1.
        const std::string base = (dir / ("sheet" + std::to_string(n))).string();
        std::string cmd = "pdftoppm -r 75 -gray -singlefile -f " + std::to_string(n) + " -l " +
                          std::to_string(n) + " '" + pdf.string() + "' '" + base + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        std::ifstream in(base + ".pgm", std::ios::binary);
        std::string magic;
        int w = 0, h = 0, maxv = 0;
        in >> magic >> w >> h >> maxv;
        // Reading maxv leaves the one whitespace byte that ends the header. Just that byte is
        // dropped: skipping whitespace in general could eat pixels whose values look like blanks.
        in.get();
        // A header that did not parse gives an empty buffer, not a size made from bad numbers, and
        // the width check below then fails.
        std::string px(static_cast<size_t>(w > 0 && h > 0 ? w * h : 0), '\0');
        in.read(px.data(), static_cast<std::streamsize>(px.size()));
        return std::make_pair(w, px);
    };
    // Ink within a pixel of document point (x, y), or paper there.
    auto inked = [](const std::pair<int, std::string>& s, int x, int y) {
        // Document units are thousandths of an inch, and the division drops the fraction. Point
        // (62000, 60000) gives px = 2250 * 75 / 1000 = 168 and py = 2000 * 75 / 1000 = 150.
        const int px = (x - 59750) * 75 / 1000, py = (y - 58000) * 75 / 1000, w = s.first;
        // The box of 3 x 3 pixels takes up the dropped fractions and the way a thin line falls on
        // the pixel grid.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                // Pixels lie row after row, w to a row. The bound below is that of the whole
                // buffer and not of the row, so the points asked for must lie inside the sheet.
                const size_t at = static_cast<size_t>(py + dy) * w + (px + dx);
                // The cast matters where char is signed: white paper, 255, would read as -1 and
                // count as ink.
                if (at < s.second.size() && static_cast<unsigned char>(s.second[at]) < 128) return true;
            }
        return false;
    };
    const auto one = sheet(1), two = sheet(2);
    // 8.5 * 75 is 637.5, rounded up to 638. It is fatal because the points below are addressed by
    // this width.
    ASSERT_EQ(one.first, 638);               // 8.5 inches
    EXPECT_TRUE(inked(one, 62000, 60000));   // the rectangle's top edge
    EXPECT_FALSE(inked(one, 62000, 60500));  // inside it: unfilled
    EXPECT_TRUE(inked(one, 63500, 60750));   // the ellipse's left end
    EXPECT_TRUE(inked(one, 63000, 62000));   // the line in the group
    int ink = 0;
    // A step of 40 units is 3 pixels, the width of the box that inked looks at, so the 58 samples
    // cover the band without gaps: columns 92..94, then 95..97, and so on.
    for (int x = 61000; x < 63300; x += 40) ink += inked(one, x, 59450) ? 1 : 0;
    // A loose bound: it asks for several separate marks along the title's line, so a single stray
    // line across it would not do, and it does not depend on the exact shapes of the letters.
    EXPECT_GT(ink, 5);                       // the title's text
    EXPECT_FALSE(inked(one, 66000, 66000));  // paper below the things
    EXPECT_TRUE(inked(two, 63000, 61000));   // the second page's rectangle
    EXPECT_FALSE(inked(two, 63500, 60750));  // and nothing of the first page's
}

// Page n of a PDF rasterised in grey at dpi (pdftoppm).
Grey rasterise(const fs::path& pdf, int n, int dpi, const fs::path& scratch) {
    Grey g;
    // The name carries page and resolution, so rasters of different pages or resolutions can share
    // a scratch folder.
    const std::string base = (scratch / ("r" + std::to_string(n) + "-" + std::to_string(dpi))).string();
    const std::string cmd = "pdftoppm -r " + std::to_string(dpi) + " -gray -singlefile -f " +
                            std::to_string(n) + " -l " + std::to_string(n) + " '" + pdf.string() + "' '" +
                            base + "'";
    // On failure the caller gets a Grey with no pixels read into it. Nothing is reported here, so
    // a caller has to check the size before it trusts the picture, as the test below does with the
    // width.
    if (std::system(cmd.c_str()) != 0) return g;
    std::ifstream in(base + ".pgm", std::ios::binary);
    std::string magic;
    int maxv = 0;
    in >> magic >> g.w >> g.h >> maxv;
    // Drops the single byte between header and pixels, as in the sheet reader above.
    in.get();
    // P5 with a maximum of 255 means binary grey, one byte a pixel. The read below relies on that,
    // and the size must be positive before it becomes a buffer length.
    if (magic != "P5" || maxv != 255 || g.w <= 0 || g.h <= 0) return Grey{};
    // The cast comes before the product, so the multiplication is done in size_t and not in int.
    g.px.resize(static_cast<size_t>(g.w) * g.h);
    in.read(reinterpret_cast<char*>(g.px.data()), static_cast<std::streamsize>(g.px.size()));
    return g;
}

TEST_F(Kvmain, ThePrintedSampleIsVectorsAndTextInEmbeddedScalableFaces) {
    const fs::path pdf = dir / "sample.pdf";
    Outcome r = kvmain({"doc-print", kSample, pdf.string()});
    ASSERT_EQ(r.status, 0) << r.output;
    // Every font is embedded and is one of the URW faces that keep the X fonts' metrics.
    std::istringstream fonts(kvs::commandOutput("pdffonts '" + pdf.string() + "'"));
    std::string line;
    int listed = 0;
    for (int n = 0; std::getline(fonts, line); ++n) {
        if (n < 2) continue;  // the heading and its rule
        ++listed;
        // A font embedded as a subset is named by six characters and a plus sign before its own
        // name. The three "yes" columns of pdffonts say that it is embedded, is a subset and has a
        // map back to Unicode.
        EXPECT_TRUE(std::regex_search(
            line, std::regex(R"(^\w{6}\+(Nimbus|StandardSymbols|C059)\S* .* yes +yes +yes)")))
            << line;
    }
    // Without this a PDF with no fonts would pass, since the loop would have had nothing to check.
    EXPECT_GE(listed, 1);
    // The texts in reading order, page by page.
    EXPECT_EQ(kvs::commandOutput("pdftotext '" + pdf.string() + "' -"),
              "A sample drawing\n\n\fThe second page, in twelve-point text.\n\n\f");
    // No image at all on sheets of things and text: the heading and its rule only.
    std::string images = kvs::commandOutput("pdfimages -list '" + pdf.string() + "'");
    // An image would add a line and make the count 3 or more. A run that printed nothing gives 0,
    // so a failed pdfimages does not pass either.
    EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 2) << images;
}

// The printed sheet at 300 dpi against the window's picture at 75, four sheet pixels to a window
// pixel. Both show the page from its corner (59750, 58000). Tolerance: a point is inked in either when ink
// lies within one window pixel of it (1 pixel at 75 dpi, 4 at 300), darker than mid grey; text lines'
// baselines and ends agree within one and a half window pixels: the window's font rounds a
// glyph's origin to its whole pixels, the sheet to a quarter of one.
TEST_F(Kvmain, AtThreeHundredDotsAnInchThePrintedSheetIsTheWindowScaledUp) {
    const fs::path pdf = dir / "sample.pdf", pictures = dir / "pictures";
    ASSERT_EQ(kvmain({"doc-print", kSample, pdf.string()}).status, 0);
    ASSERT_EQ(kvmain({"doc-pages", kSample, pictures.string()}).status, 0);
    // Both are page 1 of the same sample, so any difference comes from the two ways of drawing it.
    const Grey win = readPng(pictures / "page-1.png"), sheet = rasterise(pdf, 1, 300, dir);
    // 8.5 * 300 is exactly 2550. The check also catches a raster that could not be made, before
    // its pixels are asked for.
    ASSERT_EQ(sheet.w, 2550);  // 8.5 inches
    ASSERT_GT(win.w, 0);
    // The four conversions drop fractions separately, so sheet and window do not differ by exactly
    // four: x = 62000 is column 168 here and 675 on the sheet, where 4 * 168 is 672. Those 3
    // pixels are within the sheet's tolerance of 4.
    auto winX = [](int x) { return (x - 59750) * 75 / 1000; };
    auto winY = [](int y) { return (y - 58000) * 75 / 1000; };
    auto sheetX = [](int x) { return (x - 59750) * 300 / 1000; };
    auto sheetY = [](int y) { return (y - 58000) * 300 / 1000; };
    // A place in document units, whether ink is wanted there, and its name for the failure
    // message.
    struct Point {
        int x, y;
        bool ink;
        const char* what;
    };
    // The paper points matter as much as the ink: without them a picture that is black all over
    // would pass. They lie well clear of the lines: the one between line and triangle is 250 units
    // from both, 18 window pixels, far beyond the tolerance.
    const Point points[] = {
        {62000, 60000, true, "the rectangle's top edge"},
        {61000, 60500, true, "its left edge"},
        {63000, 60500, true, "its right edge"},
        {62000, 61000, true, "its bottom edge"},
        {62000, 60500, false, "inside the rectangle"},
        {63500, 60750, true, "the ellipse's left end"},
        {64500, 60000, true, "its top"},
        {65500, 60750, true, "its right end"},
        {64500, 61500, true, "its bottom"},
        {64500, 60750, false, "inside the ellipse"},
        {63000, 62000, true, "the line"},
        {63000, 62250, false, "between the line and the triangle"},
        {61500, 62500, true, "the triangle's top edge"},
        {61500, 63000, true, "its left side"},
        {62000, 63500, true, "its point"},
        {64000, 63000, false, "paper right of the triangle"},
    };
    for (const Point& p : points) {
        // Window and sheet are checked apart against the table, not against each other, so a
        // failure says which of the two is wrong.
        EXPECT_EQ(win.inked(winX(p.x), winY(p.y), 1), p.ink) << "window: " << p.what;
        EXPECT_EQ(sheet.inked(sheetX(p.x), sheetY(p.y), 4), p.ink) << "sheet: " << p.what;
    }
    // The title's line: its baseline (the lowest row with 40 % of the fullest row's ink: the
    // descenders have less) and its first and last inked columns, in window pixels.
    auto title = [](const Grey& g, int x0, int y0, int x1, int y1, int scale) {
        std::vector<int> rows;
        // The starting values are the wrong way round on purpose: a box with no ink leaves first
        // at x1 and last at -1, a negative width that the last check of this test catches.
        int first = x1, last = -1;
        for (int y = y0; y < y1; ++y) {
            int n = 0;
            for (int x = x0; x < x1; ++x)
                if (g.at(x, y) < 128) {
                    ++n;
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            rows.push_back(n);
        }
        // max_element needs at least one row, so y0 must be less than y1. The boxes passed below
        // are 75 and 300 rows high.
        const int most = *std::max_element(rows.begin(), rows.end());
        int base = 0;
        // Later rows overwrite earlier ones, so the lowest row that qualifies wins. With 50 inked
        // pixels in the fullest row, a row needs 20. The test for most > 0 keeps blank rows out,
        // as 0 >= 0 would accept them.
        for (size_t i = 0; i < rows.size(); ++i)
            if (most > 0 && rows[i] * 10 >= most * 4) base = y0 + static_cast<int>(i);
        // Dividing as doubles keeps the sheet's quarter pixels: its column 401 becomes 100.25
        // window pixels.
        return std::vector<double>{static_cast<double>(base) / scale, static_cast<double>(first) / scale,
                                   static_cast<double>(last) / scale};
    };
    // The same document box, 60800..64500 by 58800..59800, is used for both pictures. It has to
    // enclose the title and nothing else, or other ink would move the baseline and the ends.
    const std::vector<double> w = title(win, winX(60800), winY(58800), winX(64500), winY(59800), 1);
    const std::vector<double> s = title(sheet, sheetX(60800), sheetY(58800), sheetX(64500), sheetY(59800), 4);
    const char* what[] = {"baseline", "first column", "last column"};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(s[i], w[i], 1.5) << "the title's " << what[i];
    // Two blank pictures would agree above: baselines 0 and 0, first columns 356 and 356.25, last
    // columns -1 and -0.25, each within 1.5. This check is what rules that out.
    EXPECT_GT(w[2] - w[1], 100) << "the title was found";
}

// The size is read straight from the PNG's header, without decoding the picture.
TEST_F(Kvmain, TheShapeSheetIsOnePagePictureOfItsOwnPage) {
    const fs::path out = dir / "shapes";
    Outcome r =
        kvmain({"doc-pages", std::string(KV_SOURCE_DIR) + "/host/kvmain/samples/shapes.gtx", out.string()});
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("page 1 of 1: "), std::string::npos) << r.output;
    std::ifstream in(out / "page-1.png", std::ios::binary);
    // 24 bytes reach just far enough: 8 of signature, 4 of chunk length, 4 of chunk name, then
    // width and height at 16 and 20, 4 bytes each.
    unsigned char head[24] = {};
    ASSERT_TRUE(in.read(reinterpret_cast<char*>(head), sizeof head));
    // PNG numbers have their highest byte first. The array is of unsigned char, so bytes above 127
    // do not turn negative: 0, 0, 6, 159 gives 6 * 256 + 159 = 1695.
    auto be32 = [&](int at) {
        return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3];
    };
    const long w = be32(16), h = be32(20);
    // The sheet's own page of 22600 by 31600 units at 75 pixels an inch, edge to edge.
    EXPECT_EQ(w, 1695);
    // 31600 * 75 / 1000 is 2370 and 22600 * 75 / 1000 is 1695, both without remainder, so no
    // rounding is allowed for.
    EXPECT_EQ(h, 2370);
}

// The table above looks at the first line alone. Here the newlines on both sides of the wanted
// text prove that the usage follows the error as a line of its own.
TEST_F(Kvmain, UsageErrorsShowTheCommandsUsageLine) {
    Outcome r = kvmain({"mail-month", "2.5", "2000"});
    EXPECT_NE(r.output.find("\nusage: kvmain mail-month MONTH YEAR\n"), std::string::npos) << r.output;
}

// The test holds help and command to the same story, whichever it is: if the help says the command
// cannot work yet, it must fail with that reason, and otherwise it must succeed.
TEST_F(Kvmain, GfxNewSaysInItsHelpWhyItCannotWorkYet) {
    // The help text is wrapped: read it as one line.
    std::string help = std::regex_replace(kvmain({"help", "gfx-new"}).output, std::regex("\\s+"), " ");
    bool unavailable = help.find("(cannot work yet: ") != std::string::npos;
    Outcome r = kvmain({"gfx-new"});
    if (unavailable) {
        EXPECT_EQ(r.status, 1);
        // rfind from position 0 can match only at the start, so this is a test for a prefix. The
        // same form is used further down.
        EXPECT_EQ(r.firstLine().rfind("gfx-new: cannot work yet: ", 0), 0u) << r.output;
    } else {
        EXPECT_EQ(r.status, 0) << r.output;
    }
}

TEST_F(Kvmain, TextsReachTheDigestExactlyAsGivenOnTheCommandLine) {
    // These are texts that splitting or unquoting would change: double and leading blanks, a tab,
    // a "#" that would start a note in a script, the empty word, both quotes and a backslash.
    for (std::string text : {"a  b", "#x", "", "tab\there", " lead", "quote\"s and 'ticks'", "back\\slash"}) {
        Outcome r = kvmain({"mail-md5", text});
        EXPECT_EQ(r.status, 0) << r.output;
        // The text is echoed as it is, with its inner quotes not escaped, so the wanted line is
        // put together by plain joining.
        EXPECT_EQ(r.firstLine(), "md5 \"" + text + "\" = " + md5sum(text)) << "[" << text << "]";
    }
}

TEST_F(Kvmain, ScriptWordsTakeQuotesAndEscapes) {
    // Each pair is a word as written in a script and the value it must become. Double quotes allow
    // escapes such as \t and \", single quotes keep a backslash as it is, and outside quotes a
    // backslash makes the next character an ordinary one.
    const std::pair<std::string, std::string> words[] = {
        {R"("a  b")", "a  b"},   {R"('#x')", "#x"},
        {R"(\#x)", "#x"},        {R"("")", ""},
        {R"("t\tab")", "t\tab"}, {R"("say \"hi\"")", "say \"hi\""},
        {R"(a\ \ b)", "a  b"},   {R"('back\slash')", "back\\slash"},
    };
    std::string text;
    // The note behind each word must be dropped although "#x" in quotes or after a backslash is
    // kept. If a note got through, mail-md5 would refuse the line for too many arguments.
    for (auto& [word, value] : words) text += "mail-md5 " + word + "   # a note\n";
    Outcome r = script(text);
    // A script stops at its first failing line, so status 0 means that all the words were taken.
    ASSERT_EQ(r.status, 0) << r.output;
    for (auto& [word, value] : words)
        EXPECT_EQ(r.after("mail-md5 " + word + "   # a note"), "md5 \"" + value + "\" = " + md5sum(value))
            << word;
}

TEST_F(Kvmain, PathsWithBlanksRoundTrip) {
    // The empty file is written first to get its path, so the copy must be allowed to overwrite:
    // copy_file fails by default when the target exists.
    std::string path = write("a  dir #1.gtx", "");
    fs::copy_file(kSample, path, fs::copy_options::overwrite_existing);
    Outcome r = kvmain({"mail-md5-file", path});
    EXPECT_EQ(r.status, 0) << r.output;
    // The unnamed stream lives until the end of this statement, long enough for the iterators to
    // read the file to its end.
    std::string data((std::istreambuf_iterator<char>(std::ifstream(kSample, std::ios::binary).rdbuf())), {});
    EXPECT_EQ(r.firstLine(), md5sum(data) + "  " + path);
    r = kvmain({"doc-open", path});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.firstLine(), "document " + path + ":");
    // In a script the path needs its quotes: the blanks would split it and "#1.gtx" would start a
    // note. As a process argument above it needs none.
    r = script("doc-open \"" + path + "\"\n");
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST_F(Kvmain, ScriptsPrintHeadingsAndStopAtTheFirstFailure) {
    Outcome r = script(
        "## Calendars\n"
        "# One month.\n"
        "#not printed\n"
        "mail-month 2 2000\n"
        "fails mail-month 2.5 2000\n"
        "fails task -q -v /nonexistent/d.gr\n"
        "mail-month 13 2000\n"
        "mail-month 3 2000\n");
    // The script ends with the status of the line that stopped it, here mail-month 13 with 2. The
    // two "fails" lines before it do not count.
    EXPECT_EQ(r.status, 2);
    // "## " makes an underlined heading and "# " a printed remark, while "#" with no blank after
    // it stays silent. The command itself is echoed after "> ".
    EXPECT_EQ(r.output.rfind("\nCalendars\n=========\nOne month.\n> mail-month 2 2000\n", 0), 0u) << r.output;
    EXPECT_EQ(r.output.find("not printed"), std::string::npos);
    EXPECT_NE(r.output.find("(failed with status 2, as the script expects)"), std::string::npos);
    EXPECT_NE(r.output.find("(failed with status 1, as the script expects)"), std::string::npos);
    EXPECT_NE(r.output.find(":7: stopped: mail-month ended with status 2"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("March 2000"), std::string::npos);

    // A command that works behind "fails" is itself the failure. It has no failing status of its
    // own to pass on, so the script ends with 1.
    r = script("fails mail-month 3 2000\nmail-month 4 2000\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find(":1: stopped: the line was expected to fail, and it did not"), std::string::npos);
    EXPECT_EQ(r.output.find("April 2000"), std::string::npos);

    // An open quote does not run on into the next line: it is refused as a malformed line, with
    // status 2 and its number.
    r = script("mail-md5 \"open\nmail-md5 x\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find(":1: no closing \" in the line"), std::string::npos) << r.output;
}

TEST_F(Kvmain, CorbaCommandsWithThePeersOfTheScript) {
    // The peers are an optional part of the build, so without them the test is skipped and not
    // failed.
    if (!peersBuilt()) GTEST_SKIP() << "omniORB test peers not built";
    // This has to be one script: the object named probe lives in the process that made it, so
    // later lines can use it and separate runs could not. Order matters too, as lastCall reports
    // the call just before it.
    Outcome r = script(
        "orb-peers\n"
        "orb-list @repository\n"
        "orb-object probe @probe\n"
        "orb-methods probe\n"
        "orb-help probe mixed\n"
        "orb-invoke probe mixed 7 \"\" 2.5\n"
        "orb-invoke probe lastCall\n"
        "orb-invoke probe text \"a  b #c\"\n"
        "orb-invoke probe lastCall\n"
        "fails orb-invoke probe fail 3\n"
        "fails orb-methods nosuch\n"
        "orb-mode probe 1\n"
        "orb-formats Probe\n");
    // Status 0 also covers the two "fails" lines: had either one worked, the script would have
    // stopped there with 1.
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.after("orb-peers"), "test repository and probe server running on 127.0.0.1");
    EXPECT_NE(r.output.find("\"Probe\""), std::string::npos);
    EXPECT_EQ(r.after("orb-object probe @probe"), "probe: object made");
    EXPECT_EQ(r.after("orb-methods probe").rfind("?ping ?mixed", 0), 0u);
    EXPECT_EQ(r.after("orb-help probe mixed"),
              "\"tk_long mixed( in tk_long a, out tk_string b, in tk_double c )\"");
    // The "" holds the place of b, the out parameter. The answer lists the method's result first
    // and then the value that came back for b.
    EXPECT_EQ(r.after("orb-invoke probe mixed 7 \"\" 2.5"), "mixed -> [14, \"out\"]");
    // The lastCall line stands twice in the script, so its answers are looked for by their text.
    // This one has 7 and 2.5 but nothing for b, which is not sent.
    EXPECT_NE(r.output.find("lastCall -> \"mixed 7 2.5\""), std::string::npos);
    // The quoted word reaches the server as one string, with its double blank and its "#".
    EXPECT_EQ(r.after("orb-invoke probe text \"a  b #c\""), "text -> [\"a  b #c\", \"A  B #C\"]");
    EXPECT_NE(r.output.find("lastCall -> \"text a  b #c\""), std::string::npos);
    EXPECT_EQ(r.after("fails orb-invoke probe fail 3").rfind("orb-invoke: the call aborted: ", 0), 0u)
        << r.output;
    // The echoed line is looked up with its "fails" in front, as it was written.
    EXPECT_EQ(r.after("fails orb-methods nosuch"), "orb-methods: no object nosuch: orb-object makes one");
    EXPECT_EQ(r.after("orb-mode probe 1"), "probe: mode 1");
    EXPECT_EQ(r.after("orb-formats Probe"), "Probe: no typedefs, structs, constants or exceptions");
}

}  // namespace
