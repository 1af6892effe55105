// The stand-in host program: loads the libraries, binds them by name and runs host actions
// given on the command line or in a script.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "commands.h"
#include "kvs_files.h"
#include "kvs_selections.h"
#include "kvs_xinput.h"

namespace {

const char kForms[] =
    "usage: kvmain COMMAND [ARG...]   run one command; each argument reaches it exactly as given\n"
    "       kvmain --script FILE      run a script of commands, one a line (FILE -: standard input)\n"
    "       kvmain help [COMMAND]     this text, or one command's usage\n";

const char kScriptSyntax[] =
    "script lines:\n"
    "  COMMAND ARG...        words are separated by blanks; '...' keeps its text as it is;\n"
    "                        \"...\" takes the escapes \\\" \\\\ \\n \\t; outside quotes a backslash\n"
    "                        keeps the next character (\\# \\  \\'); \"\" is an empty argument;\n"
    "                        a word that begins with # starts a comment to the end of the line;\n"
    "                        a word that begins with [ runs to its matching ], blanks and quotes\n"
    "                        inside kept: [1, [2, \"a b\"]] is one list value\n"
    "  fails COMMAND ARG...  the line is expected to fail (status 1 or 2); the script goes on\n"
    "  ## TITLE              printed as a section heading\n"
    "  # TEXT                printed as a line of explanation\n"
    "  #TEXT                 (no blank after #) a note that is not printed\n"
    "  The script stops at the first line that fails unless it says fails, and at a fails line\n"
    "  that succeeds, and at a line that is not text (a NUL, bytes that are not UTF-8, a control\n"
    "  character other than a tab), which it names by its number.\n"
    "\n"
    "exit status: 0 the command did what it was asked, 1 it ran and failed, 2 a usage error\n";

kvm::RegisterCommand helpCmd("help", "[COMMAND]", 0, 1, "list the commands, or show one command's usage",
                             [](kvm::Host& h, const kvm::Words& a) {
                                 if (a.size() == 2) {
                                     auto it = kvm::commands().find(a[1]);
                                     if (it == kvm::commands().end())
                                         return h.usage("no command \"" + a[1] + "\"");
                                     *h.out << kvm::commandHelp(h, a[1]);
                                     return 0;
                                 }
                                 *h.out << kForms << "\ncommands:\n";
                                 for (auto& [name, info] : kvm::commands())
                                     *h.out << kvm::helpLine(h, name, info) << "\n";
                                 *h.out << "\n" << kScriptSyntax;
                                 return 0;
                             });

kvm::RegisterCommand loadCmd(
    "load", "LIB", 1, 1, "load libLIB.so (graphics, orb, mail, macros, query) and count the names it exports",
    [](kvm::Host& h, const kvm::Words& a) {
        bool known = false;
        for (auto& [n, sym] : kvm::knownLibraries()) known = known || n == a[1];
        if (!known) return h.usage("no library \"" + a[1] + "\"");
        kvm::Library* l = h.lib(a[1]);
        if (!l) return 1;
        *h.out << "lib" << a[1] << ".so: " << kvm::tableSize(l->table) << " exported names\n";
        return 0;
    });

// Output that was not written is a failure, not a success with the output lost: a full disk,
// a closed pipe. A command that did what it was asked ends with status 1 then, and standard
// error says why.
int checkedOutput(int status) {
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0 && !std::ferror(stdout) && std::cout.good();
    if (flushed) return status;
    int e = errno;
    // The write that failed was earlier and its errno is gone: a byte more meets the same
    // fault, and nothing of the output is whole by now.
    if (e == 0 && write(STDOUT_FILENO, "\n", 1) < 0) e = errno;
    std::fprintf(stderr, "kvmain: cannot write the output: %s\n", std::strerror(e ? e : EIO));
    return status == kvm::kOk ? kvm::kFailed : status;
}

int run(int argc, char** argv) {
    // Other clients of the display read the editor's selections.
    kvs::setXSelections(true);
    kvm::Host host;
    host.out = &std::cout;
    host.err = &std::cerr;
    if (argc < 2) {
        std::cerr << kForms;
        return kvm::kUsage;
    }
    std::string first = argv[1];
    if (first == "--help" || first == "-h") first = "help";
    if (first == "--script") {
        if (argc != 3) {
            std::cerr << "usage: kvmain --script FILE\n";
            return kvm::kUsage;
        }
        host.err = &std::cout;
        return kvm::runScript(host, argv[2]);
    }
    kvm::Words words{first};
    for (int i = 2; i < argc; ++i) words.emplace_back(argv[i]);
    return kvm::runCommand(host, words);
}

}  // namespace

// SIGINT, SIGTERM and SIGHUP: an open window's session ends as a close ends it, and the window
// command then ends the process with the signal; any other command ends at once, its temporary
// files removed, with the signal's usual status.
static void onEndingSignal(int sig) {
    if (kvs::windowTakesSignal(sig)) return;
    kvs::removeTemporaryFiles();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

int main(int argc, char** argv) {
    // A reader that went away is an error of the write, reported, not a silent end.
    std::signal(SIGPIPE, SIG_IGN);
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction a {};
        a.sa_handler = onEndingSignal;
        sigemptyset(&a.sa_mask);
        a.sa_flags = SA_RESTART;
        sigaction(sig, &a, nullptr);
    }
    return checkedOutput(run(argc, argv));
}
