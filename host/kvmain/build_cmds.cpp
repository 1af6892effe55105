// A document built as a macro user builds one. A graphics task with an unmapped window runs on a
// new document; each step below is one builtin call the host runs while the task waits for its
// next message, on the task's graphic as OrnbGetGraphic gives it, through the exported builtin
// entry only. The document is saved with OrnbWriteGraphicFile, read into a new windowless
// graphic with OrnbCreateGraphic and OrnbReadGraphicFile, and that graphic is printed through
// the print builtin and saved again; the pages of the saved file are pictured as doc-pages
// pictures them.
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "commands.h"
#include "kv/data.h"
#include "kv/interp.h"
#include "kv/tasks.h"
#include "kvs_files.h"
#include "kvs_messages.h"
#include "kvs_print.h"
#include "kvs_toolkit.h"
#include "kvstandin.h"

// Last: Xlib's macros (None, Cursor) would change the names of the headers above.
#include "kvs_drawing.h"

namespace {

namespace fs = std::filesystem;

using Builtin = int (*)(DataPtr);
using FromData = void* (*)(DataPtr);

struct Entries {
    Builtin funcs = nullptr, getGraphic = nullptr, create = nullptr, read = nullptr, write = nullptr,
            destroy = nullptr;
    FromData contextOf = nullptr;
    bool bind(kvm::Host& h) {
        kvm::Library* lib = h.lib("graphics");
        if (!lib) return false;
        funcs = kvm::bindAs<Builtin>(*lib, "OrnbGraphicFuncs");
        getGraphic = kvm::bindAs<Builtin>(*lib, "OrnbGetGraphic");
        create = kvm::bindAs<Builtin>(*lib, "OrnbCreateGraphic");
        read = kvm::bindAs<Builtin>(*lib, "OrnbReadGraphicFile");
        write = kvm::bindAs<Builtin>(*lib, "OrnbWriteGraphicFile");
        destroy = kvm::bindAs<Builtin>(*lib, "OrnbDestroyGraphic");
        contextOf = kvm::bindAs<FromData>(*lib, "KvGFXFromData");
        if (funcs && getGraphic && create && read && write && destroy && contextOf) return true;
        h.fail("libgraphics.so does not export the builtins of whole graphics and OrnbGraphicFuncs");
        return false;
    }
};

// Macro values written inline: S a text, I an integer, F a number, A an array of them (a null
// element left missing).
DataPtr S(const char* s) {
    return KvMakeStrData(-1, s);
}
DataPtr I(long n) {
    return KvMakeIntData(n);
}
DataPtr F(double d) {
    return KvMakeFloatData(d);
}
DataPtr A(std::initializer_list<DataPtr> values) {
    DataPtr a = KvMakeArray(static_cast<long>(values.size()));
    long i = 0;
    for (DataPtr v : values) {
        if (v) a = KvAddDataToArray(a, i, v);
        ++i;
    }
    return a;
}

// The builtin ids the steps call.
enum {
    kPaletteEvent = 7011,
    kUndo = 7093,
    kPrint = 7099,
    kChartCreate = 7109,
    kChartCreateGroup = 7111,
    kChartSetType = 7117,
    kChartSetFormat = 7134,
    kChartDraw = 7137,
    kSetAtts = 7149,
    kType = 7183,
    kGetComment = 7196,
    kSetComment = 7197,
    kChartSetAxisLabels = 7220,
    kMouse = 7241,
    kChartCreateSheet = 7254,
};

// A mouse action at a page point in inches from the page's corner (flags: not window-relative,
// button 1).
DataPtr mouse(int code, double x, double y) {
    return A({I(code), F(x), F(y), A({I(0), I(1)})});
}

// The comment the document keeps, and the texts the steps put in.
const char* const kCommentKey = "Subject";
const char* const kCommentText = "Drawn through the builtins";
const char* const kTyped = "Built by builtins";

// A bar series of the chart: its values, one a quarter.
DataPtr barSeries(std::initializer_list<double> values) {
    DataPtr points = KvMakeArray(0);
    long i = 0;
    for (double v : values)
        points =
            KvAddDataToArray(points, i++, A({nullptr, nullptr, nullptr, S("plot"), A({}), A({F(v)}), A({})}));
    DataPtr g = A({S("bar")});
    return KvAddDataToArray(g, 10, points);
}

struct Step {
    std::string what;
    int id;
    std::function<DataPtr()> value;
};

// The steps, in order. Coordinates are inches from the page's corner; the units of a new
// document are inches.
std::vector<Step> buildSteps() {
    return {
        {"pick the rectangle tool", kPaletteEvent, [] { return A({S("rectangle_tool")}); }},
        {"press", kMouse, [] { return mouse(2, 0.5, 0.5); }},
        {"drag", kMouse, [] { return mouse(1, 2.0, 1.5); }},
        {"release", kMouse, [] { return mouse(0, 3.0, 2.0); }},
        // The new rectangle is the selection: a red fill and a thick blue outline.
        {"set the fill and the line", kSetAtts,
         [] {
             return A({A({S("built-in 1"), S("Red"), S("White")}),
                       A({S("built-in 1"), S("Blue"), S("White")}), nullptr, A({I(0), F(6)})});
         }},
        {"pick the ellipse tool", kPaletteEvent, [] { return A({S("ellipse_tool")}); }},
        {"press", kMouse, [] { return mouse(2, 3.5, 0.5); }},
        {"drag", kMouse, [] { return mouse(1, 5.0, 1.5); }},
        {"release", kMouse, [] { return mouse(0, 6.5, 2.0); }},
        {"set the fill", kSetAtts,
         [] {
             return A({A({S("built-in 1"), S("Green"), S("White")})});
         }},
        {"pick the polyline tool", kPaletteEvent, [] { return A({S("polyline_tool")}); }},
        {"press", kMouse, [] { return mouse(2, 0.5, 3.0); }},
        {"release", kMouse, [] { return mouse(0, 1.5, 4.0); }},
        {"press", kMouse, [] { return mouse(2, 2.5, 3.0); }},
        {"release", kMouse, [] { return mouse(0, 2.5, 3.0); }},
        {"press", kMouse, [] { return mouse(2, 3.5, 4.0); }},
        {"release", kMouse, [] { return mouse(0, 3.5, 4.0); }},
        {"double press", kMouse, [] { return mouse(3, 3.5, 4.0); }},
        {"release", kMouse, [] { return mouse(0, 3.5, 4.0); }},
        {"set the line", kSetAtts,
         [] {
             return A({nullptr, nullptr, nullptr, A({I(0), F(4)})});
         }},
        {"pick the text tool", kPaletteEvent, [] { return A({S("text_tool")}); }},
        {"press", kMouse, [] { return mouse(2, 0.5, 5.0); }},
        {"release", kMouse, [] { return mouse(0, 0.5, 5.0); }},
        {"type", kType, [] { return A({S(kTyped)}); }},
        {"make a chart", kChartCreate,
         [] {
             return A({S("Sales"), A({F(3.5), F(5.5), F(7.0), F(8.5)})});
         }},
        {"make it a chart of categories", kChartSetType,
         [] {
             return A({S("Sales"), S("cat-val")});
         }},
        {"add a series", kChartCreateGroup,
         [] {
             return A({S("Sales"), S("North"), barSeries({3, 5, 4, 6})});
         }},
        {"add a series", kChartCreateGroup,
         [] {
             return A({S("Sales"), S("South"), barSeries({2, 3, 5, 4})});
         }},
        {"fill the first series", kChartSetFormat,
         [] {
             return A({S("Sales"), S("data North"), A({A({S("built-in 1"), S("Blue 50"), S("White")})})});
         }},
        {"fill the second series", kChartSetFormat,
         [] {
             return A({S("Sales"), S("data South"), A({A({S("built-in 1"), S("Yellow"), S("White")})})});
         }},
        {"draw the chart", kChartDraw, [] { return A({S("Sales")}); }},
        {"give it a data sheet", kChartCreateSheet,
         [] {
             return A({S("Sales"), A({A({nullptr, S("Q1"), S("Q2"), S("Q3"), S("Q4")}),
                                      A({S("North"), F(3), F(5), F(4), F(6)}),
                                      A({S("South"), F(2), F(3), F(5), F(4)})})});
         }},
        // The category axis is labelled with the sheet's column headings: element 9 of the
        // labels form is the tick labels.
        {"name the categories", kChartSetAxisLabels,
         [] {
             return A({S("Sales"), S("axis x0"),
                       A({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                          A({S("Q1"), S("Q2"), S("Q3"), S("Q4")})})});
         }},
        {"draw the chart", kChartDraw, [] { return A({S("Sales")}); }},
        // A line drawn and taken back: the undo leaves the document without it.
        {"pick the line tool", kPaletteEvent, [] { return A({S("line_tool")}); }},
        {"press", kMouse, [] { return mouse(2, 0.5, 9.0); }},
        {"drag", kMouse, [] { return mouse(1, 4.0, 9.5); }},
        {"release", kMouse, [] { return mouse(0, 7.0, 9.5); }},
        {"undo", kUndo, [] { return nullptr; }},
        {"set a comment", kSetComment,
         [] {
             return A({S(kCommentKey), S(kCommentText)});
         }},
    };
}

// What the run did, for the report after the task ends.
struct Run {
    Entries e;
    fs::path dir, saved, reopened, pdf;
    int uid = 0;
    DataPtr handle = nullptr;  // the task's graphic
    std::string failure;       // the first step that failed, and why
    std::vector<std::string> lines;
    size_t printsBefore = 0;
    bool finished = false;  // the last step ran
} g_run;

// Calls an exported builtin; false, with the failure noted, when it raises.
bool call(const std::string& what, Builtin b, DataPtr value) {
    OrnRetData = nullptr;
    try {
        b(value);
    } catch (const kvs::OrnAbort& e) {
        // A message the catalogue has no text for raises an empty text: the host's converter,
        // which wrote or read the file, says why.
        const std::string why = !e.text.empty()                  ? e.text
                                : !kvs::converterError().empty() ? kvs::converterError()
                                                                 : "(the builtin gave no reason)";
        g_run.failure = what + ": macro error " + std::to_string(e.code) + ": " + why;
        return false;
    }
    return true;
}

// OrnRetData taken over (the caller frees it).
DataPtr takeResult() {
    DataPtr r = OrnRetData;
    OrnRetData = nullptr;
    return r;
}

// [id, handle, value] through the builtin entry; the value is taken over.
bool graphicCall(const std::string& what, int id, DataPtr handle, DataPtr value) {
    DataPtr c = KvMakeArray(3);
    c = KvAddIntToArray(c, 0, id);
    if (handle) c = KvAddDataToArray(c, 1, KvCopyData(handle));
    if (value) c = KvAddDataToArray(c, 2, value);
    const bool ok = call(what, g_run.e.funcs, c);
    KvFreeData(c);
    return ok;
}

void firstStep() {
    DataPtr v = A({I(g_run.uid)});
    const bool ok = call("get the task's graphic", g_run.e.getGraphic, v);
    KvFreeData(v);
    g_run.handle = ok ? takeResult() : nullptr;
    if (ok && !g_run.handle) g_run.failure = "get the task's graphic: the task has none";
}

void runStep(const Step& s) {
    if (!g_run.failure.empty() || !g_run.handle) return;
    if (!graphicCall(s.what, s.id, g_run.handle, s.value())) return;
    if (DataPtr r = takeResult()) KvFreeData(r);
}


// Saves the task's graphic, reads the file into a new graphic, prints that one and saves it
// again; the new graphic is freed at the end.
void saveReadAndPrint() {
    if (!g_run.failure.empty() || !g_run.handle) return;
    g_run.finished = true;
    auto fileCall = [](const char* what, Builtin b, DataPtr handle, const fs::path& p) {
        DataPtr v = KvMakeArray(2);
        if (handle) v = KvAddDataToArray(v, 0, KvCopyData(handle));
        v = KvAddStrToArray(v, 1, p.c_str());
        const bool ok = call(what, b, v);
        KvFreeData(v);
        return ok;
    };
    if (!fileCall("save", g_run.e.write, g_run.handle, g_run.saved)) return;
    DataPtr v = A({I(g_run.uid)});
    const bool made = call("make a new graphic", g_run.e.create, v);
    KvFreeData(v);
    DataPtr fresh = made ? takeResult() : nullptr;
    if (!fresh) {
        if (made) g_run.failure = "make a new graphic: no graphic";
        return;
    }
    if (fileCall("read the file into it", g_run.e.read, fresh, g_run.saved)) {
        // Its pages and their things; what a chart's drawing holds is left out.
        std::istringstream described(kvs::describeDocument(g_run.e.contextOf(fresh)));
        for (std::string l; std::getline(described, l);)
            if (l.compare(0, 4, "page") == 0 || (l.size() > 2 && l.compare(0, 2, "  ") == 0 && l[2] != ' '))
                g_run.lines.push_back(l + "\n");
        if (graphicCall("read its comment", kGetComment, fresh, A({S(kCommentKey)}))) {
            DataPtr c = takeResult();
            g_run.lines.push_back(std::string("comment \"") + kCommentKey + "\": " + kvm::macroValueText(c) +
                                  "\n");
            if (c) KvFreeData(c);
        }
        g_run.printsBefore = kvs::printFinishes().size();
        if (graphicCall("print it", kPrint, fresh, kvm::printRequest(g_run.pdf.string(), "builtins", 0)))
            fileCall("save it again", g_run.e.write, fresh, g_run.reopened);
    }
    DataPtr d = A({fresh});
    call("free it", g_run.e.destroy, d);
    KvFreeData(d);
}

int docBuild(kvm::Host& h, const kvm::Words& a) {
    if (a[1].empty()) return h.usage("an empty directory names no place for the document");
    // The documents it saves are named in the folder, and the longest name is a document's.
    if (const std::string why = kvm::nameRefusal((fs::path(a[1]) / "reopened.gtx").string(), true);
        !why.empty())
        return h.fail(why);
    if (!kvs::xAvailable()) return h.fail("no X server: set DISPLAY, or run under cmake/with-xvfb.sh");
    kvm::GraphicsTask graphics;
    if (!graphics.bind(h)) return 1;
    g_run = Run{};
    if (!g_run.e.bind(h)) return 1;
    std::error_code ec;
    g_run.dir = a[1];
    if (const std::string why = kvm::cannotWriteInto(a[1]); !why.empty()) return h.fail(why);
    g_run.saved = g_run.dir / "built.gtx";
    g_run.reopened = g_run.dir / "reopened.gtx";
    g_run.pdf = g_run.dir / "builtins.pdf";
    for (const fs::path& p : {g_run.saved, g_run.reopened, g_run.pdf, g_run.dir / "page-1.png"})
        if (const std::string why = kvm::cannotWrite(p.string()); !why.empty()) return h.fail(why);
    // Nothing of an earlier run is left to be taken for this one's.
    for (const fs::path& p : {g_run.saved, g_run.reopened, g_run.pdf, g_run.dir / "page-1.png"})
        fs::remove(p, ec);

    // A new document, in a window that is never mapped.
    kvm::CommandLine args({"graphics", "-B"});
    PID task = kvs::newTask(1, true, "graphics");
    g_run.uid = PellUIDPid(task);
    kvs::postMacroRun(task, firstStep);
    const std::vector<Step> steps = buildSteps();
    for (const Step& s : steps) kvs::postMacroRun(task, [&s] { runStep(s); });
    kvs::postMacroRun(task, saveReadAndPrint);
    kvs::clearRetErr();
    const int code = graphics.run(task, args);
    if (g_run.handle) KvFreeData(g_run.handle);
    g_run.handle = nullptr;
    if (!g_run.failure.empty()) return h.fail(g_run.failure);
    if (code != 0 || !kvs::taskSaidOk(task))
        return h.fail("the task ended with code " + kvm::describeCode(code));
    if (!g_run.finished) return h.fail("the task ended before the document was built");
    *h.out << "built in " << steps.size() << " builtin calls and saved: " << g_run.saved.string() << "\n";
    *h.out << "read into a new graphic:\n";
    for (const std::string& l : g_run.lines) *h.out << l;
    *h.out << "saved again: " << g_run.reopened.string() << "\n";

    // The print stream's file is kept as doc-print keeps it.
    if (kvs::printFinishes().size() == g_run.printsBefore) return h.fail("the print builtin printed nothing");
    const std::string file = kvs::printFinishes().back().fileName;
    std::string why;
    if (!kvm::keepPrintFile(file, g_run.pdf.string(), &why))
        return h.fail("cannot keep the print file as " + g_run.pdf.string() + ": " + why);
    *h.out << "printed on " << kvs::printSheets().size()
           << (kvs::printSheets().size() == 1 ? " sheet: " : " sheets: ") << g_run.pdf.string() << "\n";
    return kvm::runCommand(h, {"doc-pages", g_run.saved.string(), g_run.dir.string()});
}

kvm::RegisterCommand docBuildCommand(
    "doc-build", "DIRECTORY", 1, 1,
    "build a document through the graphics builtins in a graphics task with an unmapped window "
    "(tools picked, a rectangle, an ellipse and a polyline drawn with mouse actions, a text typed, "
    "a bar chart with a data sheet, fill and line attributes, a line drawn and undone, a comment), "
    "save it as DIRECTORY/built.gtx, read it into a new graphic, print that one as "
    "DIRECTORY/builtins.pdf, save it as DIRECTORY/reopened.gtx, and picture the pages of the saved "
    "file as DIRECTORY/page-N.png",
    docBuild);

}  // namespace
