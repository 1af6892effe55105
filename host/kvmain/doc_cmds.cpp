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

namespace {

using TaskEntry = void (*)(int, char**);
using ContextOfTask = void* (*)(PID);
TaskEntry g_entry = nullptr;
ContextOfTask g_contextOf = nullptr;
std::ostream* g_out = nullptr;

int runEntry(int argc, char** argv) {
    g_entry(argc, argv);
    return -1;
}

// Runs when the task is up: its document has been read.
void showDocument(PID task) {
    if (g_out && g_contextOf) *g_out << kvs::describeDocument(g_contextOf(task));
}

int docOpen(kvm::Host& h, const std::vector<std::string>& a) {
    if (a.size() != 2) {
        *h.out << "usage: doc-open <path>\n";
        return 1;
    }
    kvm::Library* lib = h.lib("graphics");
    if (!lib) return 1;
    g_entry = kvm::bindAs<TaskEntry>(*lib, "GEpellock");
    g_contextOf = kvm::bindAs<ContextOfTask>(*lib, "KvGetGFXfromPID");
    if (!g_entry || !g_contextOf) {
        *h.out << "libgraphics.so lacks GEpellock or KvGetGFXfromPID\n";
        return 1;
    }
    // The converter builds the document through the calls of the table the host bound.
    kvs::setConverterExports(lib->table);
    kvs::setConverterTextExports(lib->table);
    kvs::setTextEngineExports(lib->table);
    std::vector<std::string> args = {"graphics", "-n", "-q", "-E", "11", "-v", a[1]};
    std::vector<char*> argv;
    for (auto& s : args) argv.push_back(s.data());
    argv.push_back(nullptr);
    *h.out << "document " << a[1] << ":\n";
    g_out = h.out;
    kvs::setOnImOk(showDocument);
    PID task = kvs::newTask(1, true, "graphics");
    int code = kvs::runTask(task, runEntry, static_cast<int>(args.size()), argv.data());
    kvs::setOnImOk(nullptr);
    g_out = nullptr;
    if (!kvs::taskSaidOk(task)) *h.out << "  not opened\n";
    *h.out << "graphics task " << task << " ended with code " << code << "\n";
    return 0;
}

kvm::RegisterCommand docOpenCommand(
    "doc-open",
    "<path>: opens a document read-only in a graphics task without a window and "
    "prints its pages and things with their extents",
    docOpen);

}  // namespace
