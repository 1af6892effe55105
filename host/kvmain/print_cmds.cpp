// Printing a document as the host prints one: the document is opened in a graphics task with an
// unmapped window, and the host sends it the print builtin's request in an asynchronous macro
// message, as a print dialog's macro does. The task prints into the host's print stream and
// hands the finished file to the job finisher; here the finisher's file is kept at the path
// asked for, as a spooler that prints to a file would.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "commands.h"
#include "kv/data.h"
#include "kv/tasks.h"
#include "kvs_docframe.h"
#include "kvs_files.h"
#include "kvs_messages.h"
#include "kvs_print.h"
#include "kvs_toolkit.h"
#include "kvstandin.h"

// Last: Xlib's macros (None, Cursor) would change the names of the headers above.
#include "kvs_drawing.h"

namespace {

namespace fs = std::filesystem;

kvm::GraphicsTask g_graphics;
// The document as the task read it, taken when the task is up: a print of no sheet says why.
kvs::DocFrame g_frame;

void takeFrame(PID task) {
    g_frame = kvs::docFrame(g_graphics.contextOf ? g_graphics.contextOf(task) : nullptr);
}

// The print kinds of the request's last element, by the names the command takes.
const char* const kKinds[] = {"pages", "notes", "handouts-2", "handouts-3", "handouts-6", "outline"};
constexpr int kPrintBuiltin = 7099;


// Why a job printed no sheet.
std::string nothingToPrint(const std::string& doc, int kind) {
    const std::string head = "nothing to print: ";
    if (g_frame.valid && !g_frame.presentation && kind >= 2 && kind <= 4)
        return head + doc + " is a drawing, and handouts are printed from a presentation's slides";
    if (g_frame.valid && !g_frame.presentation && kind == 5)
        return head + doc + " is a drawing, and an outline is printed from a presentation's titles and lists";
    if (kind == 5) return head + "the outline of " + doc + " has no text";
    return head + "no page of " + doc + " has a printable thing";
}

int docPrint(kvm::Host& h, const kvm::Words& a) {
    if (a[1].empty()) return h.usage("an empty path names no document");
    if (a[2].empty()) return h.usage("an empty path names no print file");
    if (const std::string why = kvm::nameRefusal(a[1], true); !why.empty()) return h.fail(why);
    // The print request holds the file's name in a field of the same size.
    if (const std::string why = kvm::nameRefusal(a[2], true); !why.empty()) return h.fail(why);
    int kind = 0;
    if (a.size() > 3) {
        kind = -1;
        for (int k = 0; k < 6; ++k)
            if (a[3] == kKinds[k]) kind = k;
        if (kind < 0)
            return h.usage("the kind is pages, notes, handouts-2, handouts-3, handouts-6 or outline, not \"" +
                           a[3] + "\"");
    }
    if (!kvs::xAvailable()) return h.fail("no X server: set DISPLAY, or run under cmake/with-xvfb.sh");
    const fs::path out(a[2]);
    std::error_code ec;
    if (const std::string why = kvm::cannotWrite(a[2]); !why.empty()) return h.fail(why);
    if (!g_graphics.bind(h)) return 1;
    kvm::CommandLine args({"graphics", "-B", "-q", "-v", a[1]});

    PID task = kvs::newTask(1, true, "graphics");
    DataPtr request = kvm::printRequest(out.string(), a[1], kind);
    kvs::postAsyncMacro(task, kPrintBuiltin, request);
    KvFreeData(request);
    kvs::clearRetErr();
    const size_t finishedBefore = kvs::printFinishes().size();
    g_frame = kvs::DocFrame{};
    kvs::setOnImOk(takeFrame);
    int code = g_graphics.run(task, args);
    kvs::setOnImOk(nullptr);
    if (code != 0 || !kvs::taskSaidOk(task))
        return h.fail("the task ended with code " + kvm::describeCode(code));
    if (kvs::lastRetErr() != 0)
        return h.fail("the print builtin failed with " + std::to_string(kvs::lastRetErr()) + ": " +
                      kvs::lastRetErrText());
    if (kvs::printFinishes().size() == finishedBefore) return h.fail("the task printed nothing");
    const std::string file = kvs::printFinishes().back().fileName;
    // A job of no sheet is a blank page in the stream's file: it is not kept, and the user is
    // told why nothing printed.
    if (kvs::printSheets().empty()) {
        fs::remove(file, ec);
        return h.fail(nothingToPrint(a[1], kind));
    }
    // The stream made its file private; the kept copy is written as every file of the host.
    std::string why;
    if (!kvm::keepPrintFile(file, out.string(), &why)) return h.fail("cannot keep the print file as " + out.string() + ": " + why);
    *h.out << "printed " << kKinds[kind] << " of " << a[1] << " on " << kvs::printSheets().size()
           << (kvs::printSheets().size() == 1 ? " sheet: " : " sheets: ") << out.string() << "\n";
    return 0;
}

kvm::RegisterCommand docPrintCommand("doc-print", "PATH FILE [KIND]", 2, 3,
                                     "print the document through the print builtin in a graphics task with "
                                     "an unmapped window and keep its print file, a PDF, as FILE; KIND is "
                                     "pages (the default), notes (a page without speaker notes prints "
                                     "as itself), handouts-2, handouts-3, handouts-6 (slides a sheet) or "
                                     "outline; handouts and the outline are a presentation's, and a kind "
                                     "that prints no sheet fails, saying why, and keeps no file",
                                     docPrint);

}  // namespace

namespace kvm {

bool keepPrintFile(const std::string& file, const std::string& target, std::string* why) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const bool read = static_cast<bool>(in) || in.eof();
    in.close();
    std::error_code ec;
    fs::remove(file, ec);
    if (!read) {
        *why = "the print stream's file cannot be read";
        return false;
    }
    return kvs::writeFileAtomically(target, bytes, why);
}

DataPtr printRequest(const std::string& target, const std::string& job, int kind) {
    DataPtr r = KvMakeArray(0);
    r = KvAddStrToArray(r, 0, target.c_str());
    r = KvAddStrToArray(r, 1, job.c_str());
    r = KvAddIntToArray(r, 2, 1);
    r = KvAddIntToArray(r, 4, 1);
    r = KvAddIntToArray(r, 5, 0);
    r = KvAddIntToArray(r, 6, 1);
    r = KvAddIntToArray(r, 7, 1);
    r = KvAddIntToArray(r, 8, 1);
    r = KvAddArrayToArray(r, 9, KvMakeArray(0));
    r = KvAddIntToArray(r, 10, kind);
    return r;
}

}  // namespace kvm
