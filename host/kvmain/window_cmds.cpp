// A graphics window to use by hand: the document is opened in a graphics task with a window
// mapped on the X server, and the window's buttons, keys, exposures, resizes and close reach the
// task as the host delivers them (kvs_xinput.h) until the window is closed; Ctrl+S saves,
// Ctrl+X, Ctrl+C, Ctrl+V and Ctrl+Z cut, copy, paste and undo, Delete deletes, the arrows,
// Escape, the page keys and the text jumps call their key builtins and the function keys pick
// the tools, each through its builtin, as a host's menu, key and palette macros would.
// What the document then holds is printed, and whether PATH was left without the changes.
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "commands.h"
#include "kv/data.h"
#include "kv/interp.h"
#include "kv/tasks.h"
#include "kvs_files.h"
#include "kvs_messages.h"
#include "kvs_toolkit.h"
#include "kvs_xinput.h"
#include "kvstandin.h"
#include "xconn.h"

namespace {

using TaskEntry = void (*)(int, char**);
using ContextOfTask = void* (*)(PID);
using Builtin = int (*)(DataPtr);

constexpr int kPaletteEventId = 7011;
constexpr int kNewestPartId = 7037;
constexpr int kGetModifiedId = 7002;
// Writes the document, the text being typed included, to a path it names, as it stands.
constexpr int kWriteLocalId = 7040;

TaskEntry g_entry = nullptr;
ContextOfTask g_contextOf = nullptr;
Builtin g_builtin = nullptr;
std::string g_tool, g_toolError, g_document, g_textPath;
long g_newest = -1;
bool g_unsaved = false;
std::ostream* g_out = nullptr;

// The window's notices, on the terminal as they come.
void printNotice(const std::string& text) {
    if (g_out) *g_out << text << "\n" << std::flush;
}

int runEntry(int argc, char** argv) {
    g_entry(argc, argv);
    return -1;
}

// A builtin on the running task's own context, as a macro calls it: its result (the caller
// frees it), or none with the raised error's text in *error.
DataPtr builtin(int id, DataPtr arg, std::string* error) {
    return kvs::callEntryBuiltin(g_builtin, id, arg, error);
}

// Once the document is up: the tool chosen by name, as a macro of the palette does.
void chooseTool(PID) {
    if (!g_tool.empty())
        KvFreeData(
            builtin(kPaletteEventId, KvAddStrToArray(KvMakeArray(0), 0, g_tool.c_str()), &g_toolError));
}

// As the window closes: the document in the converter's text form.
void keepDocument(int, void*) {
    if (!g_document.empty()) return;
    void* gfx = g_contextOf(PELLpid());
    g_document = kvs::describeDocument(gfx);
    if (kvs::writeDocument(gfx, g_textPath) == 0) {
        std::ifstream in(g_textPath, std::ios::binary);
        g_document.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::remove(g_textPath.c_str());
}

// As the close is asked for, while the editor still takes builtins: the newest object,
// whether the document has changes PATH lacks, and the document as the editor would save it
// (the text being typed is in the edit until it ends).
void keepNewest(PID) {
    std::string none;
    DataPtr r = builtin(kNewestPartId, nullptr, &none);
    g_newest = none.empty() && r && KvIsArray(r) ? KvIntFromArray(r, 0) : -1;
    KvFreeData(r);
    none.clear();
    r = builtin(kGetModifiedId, nullptr, &none);
    g_unsaved = none.empty() && r && KvIsArray(r) && KvIntFromArray(r, 0) != 0;
    KvFreeData(r);
    none.clear();
    KvFreeData(builtin(kWriteLocalId, KvAddStrToArray(KvMakeArray(0), 0, g_textPath.c_str()), &none));
    if (none.empty()) {
        std::ifstream in(g_textPath, std::ios::binary);
        g_document.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
}

const char kKeys[] =
    "  button 1         draw with the tool, or pick, move and resize by the handles\n"
    "  typing           text, with the text tool or into the text being edited\n"
    "  Return           a line break\n"
    "  Tab              in a list or notes placeholder, a bullet level\n"
    "  Delete           delete the selected text or the marked things\n"
    "  BackSpace        the same, or in text the character before the cursor\n"
    "  arrows           move the text cursor, or else the marked things\n"
    "  Home, End        in text: the start, the end of the line\n"
    "  Ctrl+Left, Right in text: the previous word's start, the next word's end\n"
    "  Page Up, Down    scroll a window's height up, down\n"
    "  Ctrl+Home, End   scroll to the page's top left, its bottom right\n"
    "  Escape           unmark everything\n"
    "  Ctrl+S           save to PATH\n"
    "  Ctrl+Z           undo (again: redo)\n"
    "  Ctrl+X, C, V     cut, copy, paste (the X clipboard)\n"
    "  F1 selection_tool   F2 text_tool      F3 line_tool          F4 polyline_tool\n"
    "  F5 rectangle_tool   F6 ellipse_tool   F7 freeform_tool      F8 rounded_rectangle_tool\n"
    "  F9 polygon_tool     F10 curve_tool    F11 zoom_tool         F12 formatted_text_tool\n"
    "                   (a tool draws one thing, then the selection tool is back)\n"
    "  closing          ends the session: the document is printed; unsaved changes are not\n"
    "                   written to PATH\n";

std::string toolList() {
    std::string out;
    for (const std::string& n : kvs::windowToolNames()) out += (out.empty() ? "" : ", ") + n;
    return out;
}

int windowCommand(kvm::Host& h, const kvm::Words& a) {
    if (a[1].empty()) return h.usage("an empty path names no document");
    if (const std::string why = kvm::nameRefusal(a[1], true); !why.empty()) return h.fail(why);
    // The window saves to PATH: a path it could not write is refused before it opens.
    if (const std::string why = kvm::cannotWrite(a[1]); !why.empty()) return h.fail(why);
    if (a.size() > 2) {
        const auto& names = kvs::windowToolNames();
        if (std::find(names.begin(), names.end(), a[2]) == names.end())
            return h.usage("no tool is called \"" + a[2] + "\"; the tools: " + toolList());
    }
    if (!kvs::xAvailable()) return h.fail("no X server: set DISPLAY, or run under cmake/with-xvfb.sh");
    kvm::Library* lib = h.lib("graphics");
    if (!lib) return 1;
    g_entry = kvm::bindAs<TaskEntry>(*lib, "GEpellock");
    g_contextOf = kvm::bindAs<ContextOfTask>(*lib, "KvGetGFXfromPID");
    g_builtin = kvm::bindAs<Builtin>(*lib, "OrnbGraphicFuncs");
    if (!g_entry || !g_contextOf || !g_builtin)
        return h.fail("libgraphics.so lacks GEpellock, KvGetGFXfromPID or OrnbGraphicFuncs");
    g_tool = a.size() > 2 ? a[2] : "";
    g_toolError.clear();
    g_document.clear();
    g_newest = -1;
    g_unsaved = false;
    g_out = h.out;
    // In the host's temporary folder, which goes with the process however it ends.
    std::string tmpl = kvs::tempDir() + "/window.XXXXXX";
    const int fd = mkstemp(tmpl.data());
    if (fd < 0) return h.fail("cannot make a temporary file for the document's text");
    close(fd);
    g_textPath = tmpl;

    PID task = kvs::newTask(1, true, "graphics");
    kvs::setWindowInputExports(lib->table);
    kvs::setInteractiveTask(task);
    // A person may leave the window alone for as long as they like, and no record of the
    // toolkit's calls grows meanwhile.
    kvs::setIdleLimit(0);
    kvs::setToolkitRecording(false);
    kvs::setOnImOk(chooseTool);
    kvs::setOnWindowClose(keepDocument);
    kvs::setOnCloseRequest(keepNewest);
    kvs::setOnWindowNotice(printNotice);
    *h.out << "window of " << a[1] << ": close it to end\n" << std::flush;
    kvm::CommandLine args({"graphics", "-v", a[1]});
    const int code = kvs::runTask(task, runEntry, args.argc(), args.argv());
    std::remove(g_textPath.c_str());
    kvs::setOnWindowClose(nullptr);
    kvs::setOnCloseRequest(nullptr);
    kvs::setOnWindowNotice(nullptr);
    kvs::setOnImOk(nullptr);
    kvs::setInteractiveTask(0);
    kvs::setWindowInputExports(nullptr);
    kvs::setToolkitRecording(true);
    if (!g_toolError.empty()) *h.out << "tool " << g_tool << ": " << g_toolError << "\n";
    if (!kvs::taskSaidOk(task))
        return h.fail("not opened: the task ended with code " + kvm::describeCode(code));
    *h.out << "graphics task " << task << " ended with code " << kvm::describeCode(code) << "\n";
    if (g_newest >= 0)
        *h.out << "newest object: " << g_newest << "\n";
    else
        *h.out << "newest object: none\n";
    *h.out << "document as the window left it:\n" << g_document;
    if (g_unsaved) *h.out << a[1] << " was not written: the changes since it was last saved are only above\n";
    if (const int sig = kvs::windowSignal()) {
        // The session ended as a close ends it; the process ends as the signal ends one.
        h.out->flush();
        std::fflush(stdout);
        kvs::removeTemporaryFiles();
        std::signal(sig, SIG_DFL);
        std::raise(sig);
    }
    return code == 0 && g_toolError.empty() ? 0 : 1;
}

kvm::RegisterCommand windowCmd("window", "PATH [TOOL]", 1, 2,
                               "open PATH in a graphics window on the X server, choose TOOL by name "
                               "(rectangle_tool, text_tool, ...), take the window's mouse, keys and close "
                               "until it is closed (Ctrl+S saves to PATH), and print the document as it "
                               "was left; window --help lists the keys and the tools",
                               windowCommand);
kvm::RegisterMoreHelp windowHelp("window", [] {
    return std::string("keys of the window:\n") + kKeys + "tools: " + toolList() + "\n";
});

}  // namespace
