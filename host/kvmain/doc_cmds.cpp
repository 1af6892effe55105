// Opening a document in a graphics task without a window, as the host does, and showing what
// the converter built: pages, things with their boxes and extents, and parts.
#include <string>
#include <vector>

#include "commands.h"
#include "kv/tasks.h"
#include "kvs_cvttext.h"
#include "kvs_files.h"
#include "kvs_textengine.h"
#include "kvs_toolkit.h"
#include "kvstandin.h"
#include "xconn.h"

namespace {

kvm::GraphicsTask g_graphics;
std::ostream* g_out = nullptr;

// Runs when the task is up: its document has been read.
void showDocument(PID task) {
    if (g_out && g_graphics.contextOf) *g_out << kvs::describeDocument(g_graphics.contextOf(task));
}

int docOpen(kvm::Host& h, const kvm::Words& a) {
    if (a[1].empty()) return h.usage("an empty path names no document");
    if (const std::string why = kvm::nameRefusal(a[1], true); !why.empty()) return h.fail(why);
    if (!g_graphics.bind(h)) return 1;
    // No window (-n), read-only with the lock option (-q), a batch run (-E) so that the task
    // ends once the document is read.
    kvm::CommandLine args({"graphics", "-n", "-q", "-E", "11", "-v", a[1]});
    *h.out << "document " << a[1] << ":\n";
    g_out = h.out;
    kvs::setOnImOk(showDocument);
    PID task = kvs::newTask(1, true, "graphics");
    int code = g_graphics.run(task, args);
    kvs::setOnImOk(nullptr);
    g_out = nullptr;
    bool opened = kvs::taskSaidOk(task);
    if (!opened) *h.out << "  not opened\n";
    *h.out << "graphics task " << task << " ended with code " << kvm::describeCode(code) << "\n";
    return opened && code == 0 ? 0 : 1;
}

kvm::RegisterCommand docOpenCommand("doc-open", "PATH", 1, 1,
                                    "open a document read-only in a graphics task without a window and print "
                                    "its pages, things with their boxes and extents, and parts; text is "
                                    "measured in its URW face through FreeType, the same with an X server "
                                    "and without one",
                                    docOpen);

}  // namespace
