// Pictures of a document's pages. A graphics task shows one page, the current one, and none of
// its options or messages turns to another page (that takes the page builtins); so, as a host
// that reopens a document at the page last shown, the document is opened once per page, each
// time at that page in a task with an unmapped window. The host sends the task the expose a
// window server sends when a window appears, and keeps the window's picture when the task
// closes it.
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "commands.h"
#include "kv/messages.h"
#include "kv/tasks.h"
#include "kvs_files.h"
#include "kvs_messages.h"
#include "kvs_toolkit.h"
#include "kvstandin.h"

// Last: Xlib's macros (None, Cursor) would change the names of the headers above.
#include "kvs_drawing.h"

namespace {

using TaskEntry = void (*)(int, char**);
TaskEntry g_entry = nullptr;

// What the window-close hook is to do: the file to write and how that went.
struct Shot {
    PID task = 0;
    std::string path;
    bool written = false;
    int pageCount = 0;
    int curPage = 0;
} g_shot;

int runEntry(int argc, char** argv) {
    g_entry(argc, argv);
    return -1;
}

// The task is up and its window made: repaint the whole window, as its first expose does.
void exposeWindow(PID task) {
    const kvs::WindowRec* w = kvs::lastWindow();
    if (!w || w->task != task) return;
    g_shot.pageCount = w->desc.pageCount;
    g_shot.curPage = w->desc.curPage;
    const int32_t right = w->desc.w > 0 ? w->desc.w - 1 : 32767;
    const int32_t bottom = w->desc.h > 0 ? w->desc.h - 1 : 32767;
    kvs::postMessage(task, KV_MSG_SYSTEM_EVENT, kvs::words({2, 0, 0, 0, right, bottom}));
}

void keepPicture(int, void* shell) {
    const kvs::WindowRec* w = static_cast<const kvs::WindowRec*>(shell);
    if (w && w->task == g_shot.task && !g_shot.written) g_shot.written = kvs::writePng(shell, g_shot.path);
}

int docPages(kvm::Host& h, const kvm::Words& a) {
    if (a[1].empty()) return h.usage("an empty path names no document");
    if (a[2].empty()) return h.usage("an empty directory names no place for the pictures");
    if (!kvs::xAvailable()) return h.fail("no X server: set DISPLAY, or run under cmake/with-xvfb.sh");
    std::error_code ec;
    std::filesystem::create_directories(a[2], ec);
    if (ec) return h.fail("cannot make the directory " + a[2] + ": " + ec.message());
    kvm::Library* lib = h.lib("graphics");
    if (!lib) return 1;
    g_entry = kvm::bindAs<TaskEntry>(*lib, "GEpellock");
    if (!g_entry) return h.fail("libgraphics.so has no GEpellock");
    // An unmapped window (-B), read-only with the lock option (-q).
    kvm::CommandLine args({"graphics", "-B", "-q", "-v", a[1]});

    kvs::setOnImOk(exposeWindow);
    kvs::setOnWindowClose(keepPicture);
    int status = 0;
    int pages = 1;
    for (int index = 0; index < pages; ++index) {
        g_shot = Shot{};
        g_shot.path = (std::filesystem::path(a[2]) / ("page-" + std::to_string(index + 1) + ".png")).string();
        kvs::setConverterStartPage(index);
        g_shot.task = kvs::newTask(1, true, "graphics");
        int code = kvs::runTask(g_shot.task, runEntry, args.argc(), args.argv());
        if (index == 0) pages = g_shot.pageCount > 0 ? g_shot.pageCount : 1;
        if (code != 0 || !kvs::taskSaidOk(g_shot.task)) {
            *h.out << "page " << index + 1 << ": the task ended with code " << kvm::describeCode(code)
                   << "\n";
            status = 1;
            break;
        }
        if (g_shot.curPage != index + 1) {
            *h.out << "page " << index + 1 << ": the window showed page " << g_shot.curPage << "\n";
            status = 1;
            break;
        }
        if (!g_shot.written) {
            *h.out << "page " << index + 1 << ": " << g_shot.path << " could not be written\n";
            status = 1;
            break;
        }
        *h.out << "page " << index + 1 << " of " << pages << ": " << g_shot.path << "\n";
    }
    kvs::setOnImOk(nullptr);
    kvs::setOnWindowClose(nullptr);
    kvs::setConverterStartPage(-1);
    return status;
}

kvm::RegisterCommand docPagesCommand(
    "doc-pages", "PATH DIRECTORY", 2, 2,
    "open the document once per page, at that page, in a graphics task with an "
    "unmapped window, repaint it with an expose and write its picture as "
    "DIRECTORY/page-N.png",
    docPages);

}  // namespace
