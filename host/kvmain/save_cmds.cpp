// Saving a document as another file, as an editor's "save as" does: the document is opened in a
// graphics task without a window and, once it is read, written through the host's converter
// (GCpellock with the write flag), atomically, as every save of the library writes.
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "commands.h"
#include "kv/tasks.h"
#include "kvs_files.h"
#include "kvs_toolkit.h"
#include "kvstandin.h"

namespace {

kvm::GraphicsTask g_graphics;
std::string g_outPath;
int g_saved = -1;     // the converter's code for the written file; -1 before the document was read
std::string g_why;    // the converter's error text of a failed write
std::string g_shape;  // what was saved: its pages and things

void saveWhenRead(PID task) {
    void* g = g_graphics.contextOf(task);
    const std::string described = kvs::describeDocument(g);
    int pages = 0, things = 0;
    kvm::countShape(described, pages, things);
    g_shape = std::to_string(pages) + (pages == 1 ? " page, " : " pages, ") + std::to_string(things) +
              (things == 1 ? " thing" : " things");
    g_saved = kvs::writeDocument(g, g_outPath);
    g_why = kvs::converterError();
}

int docSave(kvm::Host& h, const kvm::Words& a) {
    if (a[1].empty()) return h.usage("an empty path names no document");
    if (a[2].empty()) return h.usage("an empty path names no file to save");
    if (const std::string why = kvm::nameRefusal(a[1], true); !why.empty()) return h.fail(why);
    if (const std::string why = kvm::nameRefusal(a[2], false); !why.empty()) return h.fail(why);
    if (const std::string why = kvm::cannotWrite(a[2]); !why.empty()) return h.fail(why);
    if (!g_graphics.bind(h)) return 1;
    // No window (-n), read-only (-q) so that the batch run (-E) ends once the document is read
    // without saving the document itself.
    kvm::CommandLine args({"graphics", "-n", "-q", "-E", "11", "-v", a[1]});
    g_outPath = a[2];
    g_saved = -1;
    g_why.clear();
    kvs::setOnImOk(saveWhenRead);
    PID task = kvs::newTask(1, true, "graphics");
    const int code = g_graphics.run(task, args);
    kvs::setOnImOk(nullptr);
    if (g_saved < 0)
        return h.fail("document " + a[1] + " not opened: the task ended with code " +
                      kvm::describeCode(code));
    if (g_saved != 0)
        return h.fail("document " + a[1] + " not saved: " + std::to_string(g_saved) +
                      ": the host's converter cannot write the file" +
                      (g_why.empty() ? "" : " (" + g_why + ")") + "; nothing was written");
    struct stat st;
    const long long bytes = stat(a[2].c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : 0;
    *h.out << "document " << a[1] << " saved as " << a[2] << ": " << g_shape << ", " << bytes << " bytes\n";
    return 0;
}

kvm::RegisterCommand docSaveCommand(
    "doc-save", "IN OUT", 2, 2,
    "open document IN in a graphics task without a window and save it as OUT through the host's "
    "converter (a temporary file renamed over OUT; OUT untouched on a failure), then report what was saved",
    docSave);

}  // namespace
