// Pictures of a document's pages. The document is opened once, at its first page, in a graphics
// task with an unmapped window; the host makes the window as large as the page, its view
// starting at the page's corner, at the zoom asked for (the display's resolution: 75 dots an
// inch at 100 %), sends the task the expose a window server sends when a window appears, keeps
// the window's picture, and turns the task to the next page with the page builtin, as the
// host's page buttons do, until the last.
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "commands.h"
#include "kv/messages.h"
#include "kv/tasks.h"
#include "kvs_docframe.h"
#include "kvs_files.h"
#include "kvs_messages.h"
#include "kvs_toolkit.h"
#include "kvstandin.h"

// Last: Xlib's macros (None, Cursor) would change the names of the headers above.
#include "kvs_drawing.h"

namespace {

namespace fs = std::filesystem;

kvm::GraphicsTask g_graphics;
// The page builtin that turns to the next page, as the host's page buttons call it.
constexpr int kNextPageId = 7214, kGetPageId = 7209;

// A picture side the X server's pixmap of a window can have, and the zooms doc-pages takes.
constexpr int kMaxPixels = 8192;
constexpr long long kMinZoom = 10, kMaxZoom = 800;

// The run of one doc-pages: the task, the pictures' folder, the page being pictured and how
// the pictures went.
struct Run {
    PID task = 0;
    int winId = 0;
    std::string dir;
    int pageCount = 0;
    int index = 0;    // the page being pictured, from 0
    int written = 0;  // pictures kept
    std::string why;  // why the run stopped before its last page
    std::ostream* out = nullptr;
} g_run;

std::string picturePath(int index) {
    return (fs::path(g_run.dir) / ("page-" + std::to_string(index + 1) + ".png")).string();
}

void takePage();

// As a window manager gives a window the size its user asks for, the host makes the window as
// large as the current page and scrolls its view to the page's corner (the configure event,
// with the scroll bars where the page begins), then repaints the whole window, as its first
// expose does, and pictures it once the task has drawn it. Why the window cannot hold the
// page, or "".
std::string frameWindow(PID task) {
    const kvs::WindowRec* w = kvs::window(g_run.winId);
    if (!w || w->task != task) return "the task made no window";
    const kvs::DocFrame f = kvs::docFrame(g_graphics.contextOf ? g_graphics.contextOf(task) : nullptr);
    if (!f.valid || f.pageWidth <= 0 || f.pageHeight <= 0 || f.pageWidth > 32767 || f.pageHeight > 32767)
        return "the page is not one a window can hold";
    // The picture's size in pixels, as the toolkit makes it from the display's dots.
    int xn, xd, yn, yd;
    kvs::displayDots(&xn, &xd, &yn, &yd);
    const long long pw = (static_cast<long long>(f.pageWidth) * xd + xn - 1) / xn,
                    ph = (static_cast<long long>(f.pageHeight) * yd + yn - 1) / yn;
    if (pw > kMaxPixels || ph > kMaxPixels)
        return "the page would be " + std::to_string(pw) + " by " + std::to_string(ph) +
               " pixels at this zoom, and a picture has at most " + std::to_string(kMaxPixels) + " a side";
    kvs::setWindowSize(w->id, f.pageWidth, f.pageHeight);
    // A view that starts left of or above the scroll area, where the page's margin is.
    kvs::setWindowScroll(w->id, f.pageLeft - f.scrollMinX, w->desc.hScrollMax, f.pageTop - f.scrollMinY,
                         w->desc.vScrollMax);
    kvs::postMessage(task, KV_MSG_SYSTEM_EVENT, kvs::words({3, 0, 0, 0, 0, 0}));
    kvs::postMessage(task, KV_MSG_SYSTEM_EVENT, kvs::words({2, 0, 0, 0, f.pageWidth - 1, f.pageHeight - 1}));
    kvs::postMacroRun(task, takePage);
    return "";
}

// The task is up and its window made, at the first page.
void firstPage(PID task) {
    const kvs::WindowRec* w = kvs::lastWindow();
    if (!w || w->task != task) return;
    g_run.winId = w->id;
    g_run.pageCount = w->desc.pageCount > 0 ? w->desc.pageCount : 1;
    g_run.why = frameWindow(task);
}

// The page the task shows, from 1, as the page builtin gives it.
int currentPage() {
    std::string error;
    DataPtr r = kvs::callEntryBuiltin(g_graphics.builtin, kGetPageId, nullptr, &error);
    const int page = error.empty() && r ? static_cast<int>(KvIntFromDataPtr(r)) : 0;
    KvFreeData(r);
    return page;
}

// The window shows the page: its picture is kept, and the task turns to the next page, as a
// macro of the host's page buttons does, until the last. Nothing more is sent once a page fails:
// the task then ends as an idle one does.
void takePage() {
    const kvs::WindowRec* w = kvs::window(g_run.winId);
    if (!w) {
        g_run.why = "the window went away";
        return;
    }
    if (const int shown = currentPage(); shown != g_run.index + 1) {
        g_run.why = "the window showed page " + std::to_string(shown);
        return;
    }
    const std::string path = picturePath(g_run.index);
    std::string why;
    if (!kvs::writePng(const_cast<kvs::WindowRec*>(w), path, &why)) {
        g_run.why = path + " could not be written: " + why;
        return;
    }
    ++g_run.written;
    *g_run.out << "page " << g_run.index + 1 << " of " << g_run.pageCount << ": " << path << "\n";
    if (++g_run.index >= g_run.pageCount) return;
    std::string error;
    KvFreeData(kvs::callEntryBuiltin(g_graphics.builtin, kNextPageId, nullptr, &error));
    if (!error.empty()) {
        g_run.why = "the task did not turn to it: " + error;
        return;
    }
    g_run.why = frameWindow(g_run.task);
}

// The display's resolution for a zoom: 75 dots an inch at 100 %, a dot being 40/3 thousandths
// of an inch; at N % a dot is 4000/(3 N).
void setZoom(int percent) {
    kvs::setDisplayDots(4000, 3 * percent, 4000, 3 * percent);
}

// Puts back what doc-pages changed of the host, whatever way it ends.
struct Restore {
    int xn, xd, yn, yd;
    Restore() { kvs::displayDots(&xn, &xd, &yn, &yd); }
    ~Restore() {
        kvs::setOnImOk(nullptr);
        kvs::setConverterStartPage(-1);
        kvs::setDisplayDots(xn, xd, yn, yd);
    }
};

int docPages(kvm::Host& h, const kvm::Words& a) {
    std::string doc, dir;
    long long zoom = 100;
    std::vector<std::string> plain;
    for (size_t i = 1; i < a.size(); ++i) {
        if (i < h.optionsEnd && a[i] == "--zoom") {
            if (i + 1 >= a.size()) return h.usage("--zoom takes a percentage");
            if (!kvm::parseInt(a[i + 1], kMinZoom, kMaxZoom, zoom))
                return h.usage("the zoom is a whole percentage from " + std::to_string(kMinZoom) + " to " +
                               std::to_string(kMaxZoom) + ", not \"" + a[i + 1] + "\"");
            ++i;
        } else {
            plain.push_back(a[i]);
        }
    }
    if (plain.size() != 2) return h.usage("doc-pages takes a document and a directory");
    doc = plain[0];
    dir = plain[1];
    if (doc.empty()) return h.usage("an empty path names no document");
    if (dir.empty()) return h.usage("an empty directory names no place for the pictures");
    if (const std::string why = kvm::nameRefusal(doc, true); !why.empty()) return h.fail(why);
    if (const std::string why = kvm::nameRefusal(dir, false); !why.empty()) return h.fail(why);
    // A document that cannot be read gives no pictures, and so no directory for them.
    if (const std::string why = kvm::cannotReadDocument(doc); !why.empty())
        return h.fail("cannot open " + doc + ": " + why);
    std::error_code ec;
    if (!kvs::xAvailable()) return h.fail("no X server: set DISPLAY, or run under cmake/with-xvfb.sh");
    if (!g_graphics.bind(h)) return 1;
    const bool existed = fs::exists(dir, ec);
    if (existed) {
        // A page's picture never replaces what is not a regular file.
        for (const auto& e : fs::directory_iterator(dir, ec)) {
            const std::string name = e.path().filename().string();
            if (name.rfind("page-", 0) == 0 && name.size() > 9 && name.substr(name.size() - 4) == ".png")
                if (const std::string why = kvm::cannotWrite(e.path().string()); !why.empty())
                    return h.fail(why);
        }
    }
    if (const std::string why = kvm::cannotWriteInto(dir); !why.empty()) return h.fail(why);
    // An unmapped window (-B), read-only with the lock option (-q), opened at its first page.
    kvm::CommandLine args({"graphics", "-B", "-q", "-v", doc});
    Restore restore;
    setZoom(static_cast<int>(zoom));
    kvs::setOnImOk(firstPage);
    kvs::setConverterStartPage(0);
    g_run = Run{};
    g_run.dir = dir;
    g_run.out = h.out;
    g_run.task = kvs::newTask(1, true, "graphics");
    const int code = g_graphics.run(g_run.task, args);
    int status = 0;
    if (code != 0 || !kvs::taskSaidOk(g_run.task)) {
        *h.out << "page " << g_run.index + 1 << ": the task ended with code " << kvm::describeCode(code)
               << "\n";
        status = 1;
    } else if (g_run.pageCount == 0 || g_run.index < g_run.pageCount) {
        // What the window showed is not the page: no picture of it is kept.
        fs::remove(picturePath(g_run.index), ec);
        *h.out << "page " << g_run.index + 1 << ": " << (g_run.why.empty() ? "not pictured" : g_run.why)
               << "\n";
        status = 1;
    }
    // A run that kept no picture leaves no directory it made (one that held nothing before).
    if (!g_run.written && !existed) fs::remove(dir, ec);
    return status;
}

kvm::RegisterCommand docPagesCommand(
    "doc-pages", "PATH DIRECTORY [--zoom N]", 2, 4,
    "open the document in a graphics task with an unmapped window as large as the page, "
    "repaint it with an expose and write its picture, the whole page edge to edge, as "
    "DIRECTORY/page-N.png, turning to each page in turn; N is the zoom in percent (10 to 800, "
    "default 100: 75 pixels an inch)",
    docPages);

}  // namespace
