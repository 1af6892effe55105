// Pasting what another X client holds into a document, as the host delivers a paste: the host
// asks the owner of the X selection for the first of the editor's targets that it offers and
// sends the graphics task the arrived data as message 184. The document is opened in a task
// with an unmapped window; when the task closes its window, the document as it then is is
// written as the file asked for.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "commands.h"
#include "kv/tasks.h"
#include "kv/xfer.h"
#include "kvs_files.h"
#include "kvs_getselection.h"
#include "kvs_messages.h"
#include "kvs_selections.h"
#include "kv/messages.h"
#include "kvs_toolkit.h"
#include "kvstandin.h"

namespace {

kvm::GraphicsTask g_graphics;
std::string g_outPath;
int g_saved = -1;  // the converter's code for the written file; -1 before the window closed
int g_pagesBefore = 0, g_thingsBefore = 0;  // the document as it was read
std::string g_refusal;                      // why nothing was pasted, so nothing saved

std::vector<uint8_t> g_arrived;  // message 184 of the arrived data

// Once the window is up: the pointer at the view's centre, then the arrived data. A paste that
// comes with no position lands where the pointer is (text boxes stack down from it, a document
// is centred in the view): a host that delivers one without a pointer in the window puts the
// pointer in the middle of what the window shows, so the paste lands on the page shown.
void deliverPaste(PID task) {
    kvm::countShape(kvs::describeDocument(g_graphics.contextOf(task)), g_pagesBefore, g_thingsBefore);
    const kvs::WindowRec* last = kvs::lastWindow();
    for (int id = last ? last->id : 0; id > 0; --id) {
        const kvs::WindowRec* r = kvs::window(id);
        if (!r || !r->open || r->task != task) continue;
        const int32_t words[4] = {0, 0, r->desc.w / 2, r->desc.h / 2};
        std::vector<uint8_t> b(sizeof words);
        std::memcpy(b.data(), words, sizeof words);
        kvs::postMessage(task, KV_MSG_POINTER, b);
        break;
    }
    kvs::postMessage(task, 184, g_arrived);
}

// A paste lands on a page: a document with no page takes none, and a paste that added no
// thing is not saved as if it had.
void saveOnClose(int, void*) {
    if (g_saved >= 0 || !g_refusal.empty()) return;
    const void* gfx = g_graphics.contextOf(PELLpid());
    int pages = 0, things = 0;
    kvm::countShape(kvs::describeDocument(gfx), pages, things);
    if (g_pagesBefore == 0 || pages == 0)
        g_refusal = "it has no page to paste onto";
    else if (things <= g_thingsBefore)
        g_refusal = "the paste added nothing to it";
    else
        g_saved = kvs::writeDocument(gfx, g_outPath);
}

int docPaste(kvm::Host& h, const kvm::Words& a) {
    if (a[1].empty()) return h.usage("an empty path names no document");
    if (a[2].empty()) return h.usage("an empty path names no file to save");
    if (const std::string why = kvm::nameRefusal(a[1], true); !why.empty()) return h.fail(why);
    if (const std::string why = kvm::nameRefusal(a[2], false); !why.empty()) return h.fail(why);
    if (const std::string why = kvm::cannotWrite(a[2]); !why.empty()) return h.fail(why);
    int bin = 0;
    if (a.size() > 3) {
        if (a[3] == "clipboard")
            bin = 1;
        else if (a[3] != "primary")
            return h.usage("the selection is primary or clipboard, not \"" + a[3] + "\"");
    }
    // A missing document would be a new one: a paste into a name mistyped is refused.
    if (kvm::documentMissing(a[1]))
        return h.fail("document " + a[1] + " does not exist; nothing was pasted or written");
    // The document is checked before the selection is asked for: a FIFO is named as such.
    if (const std::string why = kvm::cannotReadDocument(a[1]); !why.empty())
        return h.fail("cannot open " + a[1] + ": " + why + "; nothing was pasted or written");
    if (!kvs::xSelectionsAvailable())
        return h.fail("no X server: set DISPLAY, or run under cmake/with-xvfb.sh");
    if (!g_graphics.bind(h)) return 1;

    // The targets the editor's own paste asks for, in its order.
    const XferTarget want[] = {KvXA_INSET, KvXA_GEGE_FILE, KvXA_GE_FILE, KvXA_ORN_TABLE, KvXA_STRING, 0};
    XferRequest req;
    std::memset(&req, 0, sizeof req);
    const char* selName = bin == 0 ? "primary" : "clipboard";
    errno = 0;
    if (!KvGetSelection(bin, 0, want, &req) || req.target == 0)
        return h.fail(std::string("the ") + selName +
                      (errno == EFBIG ? " selection is larger than a paste takes (64 MiB)"
                                      : " selection holds nothing the editor takes"));
    req.kind = XFER_KIND_ARRIVED;
    unsigned char bytes[XFER_REQUEST_SIZE];
    KvXferRequestEncode(&req, bytes);

    PID task = kvs::newTask(1, true, "graphics");
    g_arrived.assign(bytes, bytes + sizeof bytes);
    kvs::setOnImOk(deliverPaste);
    g_outPath = a[2];
    g_saved = -1;
    g_pagesBefore = g_thingsBefore = 0;
    g_refusal.clear();
    kvs::setOnWindowClose(saveOnClose);
    // An unmapped window (-B); once the message is taken the queue stays empty and the host
    // asks the task to end, which closes its window.
    kvm::CommandLine args({"graphics", "-B", "-v", a[1]});
    const int code = g_graphics.run(task, args);
    kvs::setOnWindowClose(nullptr);
    kvs::setOnImOk(nullptr);
    const KvXferDir* dir = KvXferDirFromHandle(req.dir);
    if (dir) std::remove((std::string(dir->path) + "/" + req.file).c_str());
    if (!kvs::taskSaidOk(task)) return h.fail("the task ended with code " + kvm::describeCode(code));
    if (!g_refusal.empty())
        return h.fail("nothing pasted into " + a[1] + ": " + g_refusal + "; nothing was written");
    if (g_saved != 0)
        return h.fail("cannot save " + a[2] +
                      (g_saved > 0 ? ": converter code " + std::to_string(g_saved) : ""));
    *h.out << "pasted the " << selName << " selection (" << kvs::xAtomName(req.target) << ") into " << a[1]
           << ", saved as " << a[2] << "\n";
    return 0;
}

kvm::RegisterCommand docPasteCommand("doc-paste", "DOC OUT [primary|clipboard]", 2, 3,
                                     "open DOC in a graphics task with an unmapped window, paste what the X "
                                     "selection (primary, the default, or clipboard) holds as the host "
                                     "delivers a paste (message 184), and save the document as OUT; a DOC "
                                     "that does not exist, or one with no page to paste onto, fails and "
                                     "saves nothing",
                                     docPaste);

}  // namespace
