// Copying a document's page for other X clients, as a person does with select-all and copy:
// the document is opened in a graphics task with an unmapped window; once it is up, every thing
// of its page is marked through the marking builtin (which claims PRIMARY for the new marks)
// and copied through the copy builtin (which claims CLIPBOARD). The task then serves the
// selection asked for, waiting in real time, until another client takes it or the time given
// is up.
#include <string>

#include "commands.h"
#include "kv/data.h"
#include "kv/interp.h"
#include "kv/tasks.h"
#include "kvs_getselection.h"
#include "kvs_messages.h"
#include "kvs_selections.h"
#include "kvs_toolkit.h"
#include "kvstandin.h"

namespace {

using Builtin = int (*)(DataPtr);

constexpr int kFilingId = 7062;
constexpr int kMarkingId = 7063;
constexpr int kCutCopyPasteId = 7075;
constexpr long kMarkAll = 9;  // outside the marking codes: marks all, as 0 does
constexpr long kCopy = 0;

kvm::GraphicsTask g_graphics;
Builtin g_builtin = nullptr;
int g_bin = 0;
double g_seconds = 0;
std::ostream* g_out = nullptr;
std::string g_refusal;  // why nothing was copied; "" once the selection is served

// A builtin on the running task's own context, as a macro calls it; false, with the raised
// error's text in *error, when it raised one.
bool builtin(int id, long code, std::string* error) {
    std::string raised;
    if (DataPtr r = kvs::callEntryBuiltin(g_builtin, id, KvAddIntToArray(KvMakeArray(0), 0, code), &raised))
        KvFreeData(r);
    if (raised.empty()) return true;
    *error = raised;
    return false;
}

// The last claim of the selection by the task; none when it made none.
const kvs::SelectionClaim* claimOf(PID task, int bin) {
    const kvs::SelectionClaim* found = nullptr;
    for (const auto& c : kvs::selectionClaims())
        if (c.task == task && c.selection == bin) found = &c;
    return found;
}

const char* selectionName(int bin) {
    return bin == 0 ? "primary" : "clipboard";
}

// Once the document is up: mark all, copy, and serve the selection, or end the task at once.
void copyAll(PID task) {
    std::string error;
    if (!builtin(kMarkingId, kMarkAll, &error) || !builtin(kCutCopyPasteId, kCopy, &error)) {
        g_refusal = error;
    } else if (const kvs::SelectionClaim* c = claimOf(task, g_bin)) {
        *g_out << "copied to the " << selectionName(g_bin) << " selection, offering";
        for (XferTarget t : c->offer) *g_out << " " << kvs::xAtomName(t);
        *g_out << "; serving it until another client takes it";
        if (g_seconds > 0) *g_out << " or " << g_seconds << " s have passed";
        *g_out << "\n" << std::flush;
        kvs::serveSelection(task, g_bin, g_seconds);
        return;
    } else {
        g_refusal = "the document has nothing to copy";
    }
    DataPtr arg = KvAddIntToArray(KvMakeArray(1), 0, 1);
    kvs::postAsyncMacro(task, kFilingId, arg);
    KvFreeData(arg);
}

int docCopy(kvm::Host& h, const kvm::Words& a) {
    if (a[1].empty()) return h.usage("an empty path names no document");
    if (const std::string why = kvm::nameRefusal(a[1], true); !why.empty()) return h.fail(why);
    int bin = -1;
    double seconds = 0;
    bool timed = false;
    for (size_t i = 2; i < a.size(); ++i) {
        if (i < h.optionsEnd && a[i] == "--seconds") {
            if (timed) return h.usage("--seconds is given twice");
            if (++i == a.size()) return h.usage("--seconds needs a number of seconds");
            if (!kvm::parseNumber(a[i], seconds) || seconds <= 0 || seconds > 86400)
                return h.usage("the seconds are a number above 0 and at most 86400, not \"" + a[i] + "\"");
            timed = true;
        } else if ((a[i] == "primary" || a[i] == "clipboard") && bin < 0) {
            bin = a[i] == "primary" ? 0 : 1;
        } else if (bin < 0) {
            return h.usage("the selection is primary or clipboard, not \"" + a[i] + "\"");
        } else {
            return h.usage("the selection is given twice");
        }
    }
    // A missing document would open as a new, empty one.
    if (kvm::documentMissing(a[1])) return h.fail("document " + a[1] + " does not exist; nothing was copied");
    if (!kvs::xSelectionsAvailable())
        return h.fail("no X server: set DISPLAY, or run under cmake/with-xvfb.sh");
    if (!g_graphics.bind(h)) return 1;
    g_builtin = kvm::bindAs<Builtin>(*h.lib("graphics"), "OrnbGraphicFuncs");
    if (!g_builtin) return h.fail("libgraphics.so lacks OrnbGraphicFuncs");
    g_bin = bin < 0 ? 0 : bin;
    g_seconds = seconds;
    g_out = h.out;
    g_refusal.clear();

    PID task = kvs::newTask(1, true, "graphics");
    // The task waits for the other clients in real time, not for a count of empty waits.
    kvs::setIdleLimit(0);
    kvs::setOnImOk(copyAll);
    kvm::CommandLine args({"graphics", "-B", "-v", a[1]});
    const int code = g_graphics.run(task, args);
    kvs::setOnImOk(nullptr);
    const kvs::ServeEnd end = kvs::serveEnd();
    kvs::serveSelection(0, 0, 0);
    if (!kvs::taskSaidOk(task)) return h.fail("the task ended with code " + kvm::describeCode(code));
    if (!g_refusal.empty()) return h.fail("nothing copied from " + a[1] + ": " + g_refusal);
    if (end == kvs::ServeEnd::Lost)
        *h.out << "another client took the " << selectionName(g_bin) << " selection\n";
    else if (end == kvs::ServeEnd::TimedOut)
        *h.out << "served the " << selectionName(g_bin) << " selection for " << seconds << " s\n";
    else
        return h.fail("the task ended while serving the selection, with code " + kvm::describeCode(code));
    return 0;
}

kvm::RegisterCommand docCopyCommand(
    "doc-copy", "DOC [primary|clipboard] [--seconds N]", 1, 4,
    "open DOC in a graphics task with an unmapped window, mark every thing of "
    "its page and copy them through the builtins, and serve the X selection "
    "(primary, the default, or clipboard) until another client takes it or N "
    "seconds have passed",
    docCopy);

}  // namespace
