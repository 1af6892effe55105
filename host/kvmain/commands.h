// Commands of the stand-in host program. Each area registers its commands with the arguments
// they take; the runner checks the count before a command runs, and the command checks each
// argument's form. A command's status is 0 (done), 1 (ran and failed) or 2 (usage error).
#ifndef KVMAIN_COMMANDS_H
#define KVMAIN_COMMANDS_H

#include <cstddef>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "kv/kvdefs.h"
#include "loader.h"

namespace kvm {

enum Status { kOk = 0, kFailed = 1, kUsage = 2 };

struct Host {
    std::map<std::string, Library> libs;
    std::ostream* out = nullptr;
    // Failures and usage errors: standard error for one command, the transcript in a script,
    // so that a script's output reads in order.
    std::ostream* err = nullptr;
    std::string command;  // the running command, for its usage line
    // The index of the running command's first word after "--" (its words from there are names,
    // never options), or the count of its words when none was given.
    size_t optionsEnd = 0;
    // The library called name, loaded on first use; nullptr (with a message unless quiet).
    Library* lib(const std::string& name, bool quiet = false);
    // Prints why and the running command's usage line; returns kUsage.
    int usage(const std::string& why);
    // Prints why; returns kFailed.
    int fail(const std::string& why);
};

// Words of a command: words[0] is its name, the rest its arguments exactly as given.
using Words = std::vector<std::string>;
using Command = std::function<int(Host&, const Words&)>;
// Why a command cannot work yet ("" when it can); asked by help and before each run.
using Availability = std::function<std::string(Host&)>;

constexpr size_t kAny = static_cast<size_t>(-1);

struct CommandInfo {
    std::string args;  // as the usage line shows them: "MONTH YEAR"
    std::string what;  // one line of what it does
    size_t minArgs = 0, maxArgs = 0;
    Command run;
    Availability unavailable;
    // More of the command's help, after its usage and line: "window --help" lists the keys.
    std::function<std::string()> moreHelp;
};

std::map<std::string, CommandInfo>& commands();

// Registers a command at static-initialisation time.
struct RegisterCommand {
    RegisterCommand(const std::string& name, const std::string& args, size_t minArgs, size_t maxArgs,
                    const std::string& what, Command run, Availability unavailable = nullptr);
};

// Adds more help to a registered command, at static-initialisation time after it.
struct RegisterMoreHelp {
    RegisterMoreHelp(const std::string& name, std::function<std::string()> text);
};

// "usage: kvmain NAME ARGS".
std::string usageLine(const std::string& name);
// "  NAME ARGS   what it does", wrapped at 100 columns, as help lists the commands.
std::string helpLine(Host& h, const std::string& name, const CommandInfo& c);
// A command's whole help: its usage line, its help line and any more help it has.
std::string commandHelp(Host& h, const std::string& name);

// Why a command will not write the file at path, as its failure says it ("cannot write PATH:
// it is a FIFO (a named pipe), not a regular file; nothing was written"), or "" when it will.
std::string cannotWrite(const std::string& path);
// The same for a folder a command writes its files into: an existing folder is taken, a new one
// is made when its own folder is there; "" when the folder is ready, else why not.
std::string cannotWriteInto(const std::string& dir);
// Keeps the print stream's file as target (written as cannotWrite allows, atomically) and
// removes it; false with why when target could not be written.
bool keepPrintFile(const std::string& file, const std::string& target, std::string* why);

// Strict numbers: the whole text is a decimal integer within lo..hi (an optional sign, no
// blanks, no fraction, no overflow), or a finite decimal number.
bool parseInt(const std::string& text, long long lo, long long hi, long long& out);
bool parseNumber(const std::string& text, double& out);

// A macro value from its text, read as orb-invoke reads its arguments: [a list], "a text", a
// number, or any other text as it is; none for a malformed list. The caller frees it. And a
// value as such a text ("none" for none).
DataPtr macroValue(const std::string& text);
std::string macroValueText(DataPtr value);

// The print builtin's request: target, job name, copies, printer class (none: the host's
// default device), colour device, option, all pages, first, last, extra values, kind (0 pages).
// The caller frees it.
DataPtr printRequest(const std::string& target, const std::string& job, int kind);

// Splits a script line into words: blanks separate; '...' is literal; "..." takes the escapes
// \" \\ \n \t; outside quotes a backslash keeps the next character as it is; a word that begins
// with '#' starts a comment; a word that begins with '[' runs to its matching ']', blanks and
// quotes inside kept as they are (a list value). False (with the reason) for an unterminated
// quote or list.
bool splitLine(const std::string& line, Words& words, std::string& error);

// Why a file given where a command reads one cannot be read ("" when it is a regular file):
// the system's reason ("No such file or directory", "Is a directory", "Too many levels of
// symbolic links"), or what else it is ("it is a FIFO (a named pipe), not a regular file").
// Nothing is opened, so nothing blocks.
std::string cannotRead(const std::string& path);
// A graphics task keeps a document's name and path in fields of 1024 bytes, which would cut a
// longer one to another file's name: such a name is refused before a task is given it. Why
// ("File name too long: ..."), or "" when the name fits; a path longer than the system takes
// (PATH_MAX) is refused the same, for any file.
constexpr size_t kMaxDocumentName = 1024;
std::string documentNameTooLong(const std::string& path);
std::string pathTooLong(const std::string& path);
// The failure a command gives for such a name before it does anything: "cannot use the name
// PATH: File name too long: ...; nothing was made", or "". A document's name is held to the
// task's fields, any other path to the system's limit.
std::string nameRefusal(const std::string& path, bool document);
// The same for a document, which is a regular file or a container (a folder holding its
// segments): an empty folder is no document ("Is a directory").
std::string cannotReadDocument(const std::string& path);
// Reads the whole of a file given where a command reads one. False, with the reason of
// cannotRead or of the read ("Permission denied"), for anything that is not a readable regular
// file: a directory, a device, a pipe, a socket.
bool readWholeFile(const std::string& path, std::string& content, std::string& why);
// Whether no file of that name is there (a link that names no file included), so that a task
// given it would start a new document.
bool documentMissing(const std::string& path);
// The pages and the things on them of a document as kvs::describeDocument shows it.
void countShape(const std::string& described, int& pages, int& things);

// Why a line of a script is not text ("" when it is): a NUL, a sequence that is not UTF-8 or a
// control character other than a tab or a carriage return at the end, with the byte where it
// stands.
std::string notTextReason(const std::string& line);

// Words as a task's command line: argv() ends in a null pointer and points into the words, so it
// stays valid while the object lives.
class CommandLine {
public:
    explicit CommandLine(Words words);
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;
    int argc() const { return static_cast<int>(words_.size()); }
    char** argv() { return ptrs_.data(); }

private:
    Words words_;
    std::vector<char*> ptrs_;
};

// The graphics library's task entry (GEpellock) and its context of a task (KvGetGFXfromPID), as
// the commands that run a graphics task on a document bind them.
struct GraphicsTask {
    void (*entry)(int, char**) = nullptr;
    void* (*contextOf)(int) = nullptr;
    int (*builtin)(DataPtr) = nullptr;  // the builtin entry (OrnbGraphicFuncs)
    // Binds the three from libgraphics.so; false, with the failure shown, when it lacks one.
    bool bind(Host& h);
    // Runs the graphics task (made with kvs::newTask) on these arguments through the entry and
    // returns its exit code.
    int run(int task, CommandLine& args) const;
};

// Runs one command from its words.
int runCommand(Host& host, const Words& words);
// Runs a script: see the help text of kvmain for its syntax. Stops at the first line that
// fails unless the line expects it; returns that line's status, else 0.
int runScript(Host& host, const std::string& path);

// A message id or exit code with the text it stands for: "10254: <catalogue text>", "0".
std::string describeCode(int code);
// A status-line text with its kind: "?t" reads "information: ", "!" reads "error: ", a
// catalogue message "#N" its number and text.
std::string statusText(const std::string& raw);

}  // namespace kvm

#endif
