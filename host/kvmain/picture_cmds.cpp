// Pictures of a document's pages. A graphics task shows one page, the current one, and none of
// its options or messages turns to another page (that takes the page builtins); so, as a host
// that reopens a document at the page last shown, the document is opened once per page, each
// time at that page in a task with an unmapped window. The host makes the window as large as
// the page, its view starting at the page's corner, at the zoom asked for (the display's
// resolution: 75 dots an inch at 100 %), sends the task the expose a window server sends when a
// window appears, and keeps the window's picture when the task closes it.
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

// A picture side the X server's pixmap of a window can have, and the zooms doc-pages takes.
constexpr int kMaxPixels = 8192;
constexpr long long kMinZoom = 10, kMaxZoom = 800;

// What the window-close hook is to do: the file to write and how that went.
struct Shot {
    PID task = 0;
    std::string path;
    bool written = false;
    std::string why;  // why the picture was not written
    int pageCount = 0;
    int curPage = 0;
    std::string trouble;  // why the window could not be made to hold the page
} g_shot;

// The task is up and its window made. As a window manager gives a window the size its user
// asks for, the host makes the window as large as the page and scrolls its view to the page's
// corner (the configure event, with the scroll bars where the page begins), then repaints the
// whole window, as its first expose does.
void frameWindow(PID task) {
    const kvs::WindowRec* w = kvs::lastWindow();
    if (!w || w->task != task) return;
    g_shot.pageCount = w->desc.pageCount;
    g_shot.curPage = w->desc.curPage;
    const kvs::DocFrame f = kvs::docFrame(g_graphics.contextOf ? g_graphics.contextOf(task) : nullptr);
    if (!f.valid || f.pageWidth <= 0 || f.pageHeight <= 0 || f.pageWidth > 32767 || f.pageHeight > 32767) {
        g_shot.trouble = "the page is not one a window can hold";
        return;
    }
    // The picture's size in pixels, as the toolkit makes it from the display's dots.
    int xn, xd, yn, yd;
    kvs::displayDots(&xn, &xd, &yn, &yd);
    const long long pw = (static_cast<long long>(f.pageWidth) * xd + xn - 1) / xn,
                    ph = (static_cast<long long>(f.pageHeight) * yd + yn - 1) / yn;
    if (pw > kMaxPixels || ph > kMaxPixels) {
        g_shot.trouble = "the page would be " + std::to_string(pw) + " by " + std::to_string(ph) +
                         " pixels at this zoom, and a picture has at most " + std::to_string(kMaxPixels) +
                         " a side";
        return;
    }
    kvs::setWindowSize(w->id, f.pageWidth, f.pageHeight);
    // A view that starts left of or above the scroll area, where the page's margin is.
    kvs::setWindowScroll(w->id, f.pageLeft - f.scrollMinX, w->desc.hScrollMax, f.pageTop - f.scrollMinY,
                         w->desc.vScrollMax);
    kvs::postMessage(task, KV_MSG_SYSTEM_EVENT, kvs::words({3, 0, 0, 0, 0, 0}));
    kvs::postMessage(task, KV_MSG_SYSTEM_EVENT, kvs::words({2, 0, 0, 0, f.pageWidth - 1, f.pageHeight - 1}));
}

void keepPicture(int, void* shell) {
    const kvs::WindowRec* w = static_cast<const kvs::WindowRec*>(shell);
    if (w && w->task == g_shot.task && !g_shot.written)
        g_shot.written = kvs::writePng(shell, g_shot.path, &g_shot.why);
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
        kvs::setOnWindowClose(nullptr);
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
    // An unmapped window (-B), read-only with the lock option (-q).
    kvm::CommandLine args({"graphics", "-B", "-q", "-v", doc});

    Restore restore;
    setZoom(static_cast<int>(zoom));
    kvs::setOnImOk(frameWindow);
    kvs::setOnWindowClose(keepPicture);
    int status = 0;
    int pages = 1;
    int written = 0;
    for (int index = 0; index < pages; ++index) {
        g_shot = Shot{};
        g_shot.path = (fs::path(dir) / ("page-" + std::to_string(index + 1) + ".png")).string();
        kvs::setConverterStartPage(index);
        g_shot.task = kvs::newTask(1, true, "graphics");
        int code = g_graphics.run(g_shot.task, args);
        if (index == 0) pages = g_shot.pageCount > 0 ? g_shot.pageCount : 1;
        if (code != 0 || !kvs::taskSaidOk(g_shot.task)) {
            *h.out << "page " << index + 1 << ": the task ended with code " << kvm::describeCode(code)
                   << "\n";
            status = 1;
            break;
        }
        if (!g_shot.trouble.empty()) {
            // What the window showed is not the page: no picture of it is kept.
            fs::remove(g_shot.path, ec);
            *h.out << "page " << index + 1 << ": " << g_shot.trouble << "\n";
            status = 1;
            break;
        }
        if (g_shot.curPage != index + 1) {
            *h.out << "page " << index + 1 << ": the window showed page " << g_shot.curPage << "\n";
            status = 1;
            break;
        }
        if (!g_shot.written) {
            *h.out << "page " << index + 1 << ": " << g_shot.path << " could not be written: " << g_shot.why
                   << "\n";
            status = 1;
            break;
        }
        ++written;
        *h.out << "page " << index + 1 << " of " << pages << ": " << g_shot.path << "\n";
    }
    // A run that kept no picture leaves no directory it made (one that held nothing before).
    if (!written && !existed) fs::remove(dir, ec);
    return status;
}

kvm::RegisterCommand docPagesCommand(
    "doc-pages", "PATH DIRECTORY [--zoom N]", 2, 4,
    "open the document once per page, at that page, in a graphics task with an "
    "unmapped window as large as the page, repaint it with an expose and write its "
    "picture, the whole page edge to edge, as DIRECTORY/page-N.png; N is the zoom in "
    "percent (10 to 800, default 100: 75 pixels an inch)",
    docPages);

}  // namespace
