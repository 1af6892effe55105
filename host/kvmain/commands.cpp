/*
 * Keeps the table of kvmain's commands and runs them, from one list of words or line by line from
 * a script. Registration objects fill the table; runScript checks that a line is text, splitLine
 * cuts it into words, and runCommand strips the options, checks the argument count and calls the
 * command's function with the Host. The Host carries the output streams, the name of the command
 * now running and the libraries loaded so far, which later commands use again. The remaining
 * functions check paths before a command touches them, and turn numeric codes into sentences. Most
 * of these checks return an empty string for "no objection" and otherwise the reason.
 */
#include "commands.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <utility>

#include "kv/converter.h"
#include "kv/texts.h"
#include "kvs_cvttext.h"
#include "kvs_files.h"
#include "kvs_textcode.h"
#include "kvs_textengine.h"
#include "kvstandin.h"

namespace kvm {

std::map<std::string, CommandInfo>& commands() {
    // Built at the first call, so a registration object in another source file can add its command
    // during static initialisation, whichever file is initialised first.
    static std::map<std::string, CommandInfo> c;
    return c;
}

RegisterCommand::RegisterCommand(const std::string& name, const std::string& args, size_t minArgs,
                                 size_t maxArgs, const std::string& what, Command run,
                                 Availability unavailable) {
    // The whole entry is replaced, its moreHelp included, so a RegisterMoreHelp for the same name
    // has to run after this.
    commands()[name] =
        CommandInfo{args, what, minArgs, maxArgs, std::move(run), std::move(unavailable), nullptr};
}

RegisterMoreHelp::RegisterMoreHelp(const std::string& name, std::function<std::string()> text) {
    commands()[name].moreHelp = std::move(text);
}

// Gives a loaded library from libs, or loads it on first demand. Only a successful load is stored,
// so a later call tries a failed one again. quiet suppresses the messages, not the nullptr.
Library* Host::lib(const std::string& name, bool quiet) {
    auto it = libs.find(name);
    if (it != libs.end()) return &it->second;
    for (auto& [n, sym] : knownLibraries()) {
        if (n != name) continue;
        Library l;
        l.name = n;
        l.exportSymbol = sym;
        std::string error;
        if (!load(l, libDir(), error)) {
            if (!quiet) *err << "cannot load lib" << name << ".so: " << error << "\n";
            return nullptr;
        }
        // The host's converter builds documents through the graphics library's calls: every
        // task that reads a document needs it to know them, not only doc-open's.
        // The text engine calls back into the library for bullets and measures.
        if (name == "graphics") {
            // Runs once, at the first successful load, because later calls return from the lookup
            // at the top; the exports are thus in place before any caller gets the library.
            kvs::setConverterExports(l.table);
            kvs::setConverterTextExports(l.table);
            kvs::setTextEngineExports(l.table);
        }
        return &(libs[name] = l);
    }
    if (!quiet) {
        *err << "unknown library " << name << " (one of:";
        for (auto& [n, sym] : knownLibraries()) *err << " " << n;
        *err << ")\n";
    }
    return nullptr;
}

// For a name that is not registered, the line simply has no arguments.
std::string usageLine(const std::string& name) {
    auto it = commands().find(name);
    std::string args = it == commands().end() ? "" : it->second.args;
    return "usage: kvmain " + name + (args.empty() ? "" : " " + args);
}

// "  NAME ARGS   what it does", the text wrapped at 100 columns under its first line.
std::string helpLine(Host& h, const std::string& name, const CommandInfo& c) {
    const size_t indent = 36, width = 100;
    std::string text = c.what;
    if (c.unavailable) {
        std::string why = c.unavailable(h);
        if (!why.empty()) text += " (cannot work yet: " + why + ")";
    }
    std::string head = "  " + name + (c.args.empty() ? "" : " " + c.args);
    std::string out;
    // A head of 35 characters still leaves one blank before the text column; from 36 on it is put
    // out by itself. Clearing it also keeps the unsigned indent - head.size() below from wrapping
    // round.
    if (head.size() + 1 > indent) {  // a long head gets a line of its own
        out = head + "\n";
        head.clear();
    }
    std::string line = head + std::string(indent - head.size(), ' ');
    size_t col = indent;
    size_t at = 0;
    bool first = true;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        std::string word = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? text.size() : end + 1;
        // The 1 is the blank before the word: at column 90 a word of 9 letters ends at 100 and
        // stays, one of 10 moves down. The first word of a line is never moved, so a word wider
        // than the text column stands whole on its own line instead of looping.
        if (!first && col + 1 + word.size() > width) {
            out += line + "\n";
            line = std::string(indent, ' ');
            col = indent;
            first = true;
        }
        line += (first ? "" : " ") + word;
        col += (first ? 0 : 1) + word.size();
        first = false;
    }
    return out + line;
}

// The name must be registered: at() throws otherwise. runCommand has looked it up before it calls
// this.
std::string commandHelp(Host& h, const std::string& name) {
    const CommandInfo& c = commands().at(name);
    return usageLine(name) + "\n" + helpLine(h, name, c) + "\n" + (c.moreHelp ? c.moreHelp() : "");
}

// Builds an argv: the pointers lead into the strings of words_, so they hold only while words_
// stays unchanged, and the closing nullptr ends the array as C programs expect.
CommandLine::CommandLine(Words words) : words_(std::move(words)) {
    for (auto& w : words_) ptrs_.push_back(w.data());
    ptrs_.push_back(nullptr);
}

// Returns the status for wrong usage, so a command can write "return h.usage(...)". With an empty
// reason only the usage line is shown.
int Host::usage(const std::string& why) {
    if (!why.empty()) *err << command << ": " << why << "\n";
    *err << usageLine(command) << "\n";
    return kUsage;
}

int Host::fail(const std::string& why) {
    *err << command << ": " << why << "\n";
    return kFailed;
}

// Accepts a whole decimal number from lo to hi and leaves out untouched on failure. The character
// test refuses the leading blanks that strtoll would skip; misplaced signs as in "5-3" pass it,
// but stop strtoll early and fail at *end.
bool parseInt(const std::string& text, long long lo, long long hi, long long& out) {
    if (text.empty() || text.find_first_not_of("+-0123456789") != std::string::npos) return false;
    // strtoll sets errno on overflow but never clears it, so an old value would make a good number
    // fail.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno || !end || *end || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool parseNumber(const std::string& text, double& out) {
    // The permitted characters leave out "inf", "nan" and hexadecimal forms, all of which strtod
    // would take. A value too large, such as 1e999, is caught by errno below.
    if (text.empty() || text.find_first_not_of("+-.0123456789eE") != std::string::npos) return false;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (errno || !end || *end || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Splits a line somewhat as a shell does: '...' is literal, "..." knows \n and \t and otherwise
// drops the backslash, and a bare backslash takes the next character as it is. Quoted and bare
// pieces that touch form one word, so 'c d'"e" gives c de, and '' gives an empty word. On failure,
// words may already hold the words before the fault.
bool splitLine(const std::string& line, Words& words, std::string& error) {
    words.clear();
    size_t i = 0, n = line.size();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (i < n) {
        while (i < n && blank(line[i])) ++i;
        // A # starts a comment only where a word would begin; a#b remains one word.
        if (i >= n || line[i] == '#') break;
        std::string w;
        // Only a [ at the start of a word opens a list. The list is copied with its brackets,
        // quotes and blanks, because the command reads it itself.
        if (line[i] == '[') {
            // A list: to the matching bracket, a ']' inside "..." not counted.
            size_t depth = 0;
            bool quoted = false;
            // The first pass always meets the opening bracket, so depth is 1 before it is tested
            // and cannot fall below 0. In ["a]" 2] the first ] lies between quotes and is skipped,
            // the last one brings depth to 0, and the word is the whole list.
            do {
                if (i >= n) {
                    error = "no closing ] in the line";
                    return false;
                }
                char c = line[i++];
                w += c;
                if (c == '"') quoted = !quoted;
                if (!quoted && c == '[') ++depth;
                if (!quoted && c == ']') --depth;
            } while (depth > 0);
        }
        // Also runs after a list, so text that touches the closing bracket joins the same word. A
        // backslash that ends the line adds nothing.
        while (i < n && !blank(line[i])) {
            char c = line[i++];
            if (c == '\\') {
                if (i < n) w += line[i++];
            } else if (c == '\'') {
                size_t end = line.find('\'', i);
                if (end == std::string::npos) {
                    error = "no closing ' in the line";
                    return false;
                }
                w += line.substr(i, end - i);
                i = end + 1;
            } else if (c == '"') {
                for (;;) {
                    if (i >= n) {
                        error = "no closing \" in the line";
                        return false;
                    }
                    char d = line[i++];
                    if (d == '"') break;
                    if (d == '\\' && i < n) {
                        char e = line[i++];
                        w += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                    } else {
                        w += d;
                    }
                }
            } else {
                w += c;
            }
        }
        words.push_back(w);
    }
    return true;
}

// stat follows symbolic links, so a link is judged by what it leads to.
std::string cannotRead(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::strerror(errno);
    if (S_ISDIR(st.st_mode)) return std::strerror(EISDIR);
    return kvs::notRegularFile(st.st_mode);
}

std::string pathTooLong(const std::string& path) {
    // PATH_MAX counts the closing NUL: where it is 4096, a path of 4095 bytes passes and one of
    // 4096 is refused.
    if (path.size() < PATH_MAX) return "";
    return std::string(std::strerror(ENAMETOOLONG)) + ": a path has at most " + std::to_string(PATH_MAX - 1) +
           " bytes, and this one has " + std::to_string(path.size());
}

std::string documentNameTooLong(const std::string& path) {
    if (path.size() <= kMaxDocumentName) return "";
    return std::string(std::strerror(ENAMETOOLONG)) + ": a document's name has at most " +
           std::to_string(kMaxDocumentName) + " bytes, and this one has " + std::to_string(path.size());
}

// The sentence ends in a promise that nothing was made, so callers have to ask before they create
// anything.
std::string nameRefusal(const std::string& path, bool document) {
    const std::string why = document ? documentNameTooLong(path) : pathTooLong(path);
    return why.empty() ? "" : "cannot use the name " + path + ": " + why + "; nothing was made";
}

// A document may be a regular file or a folder, so unlike cannotRead this does not refuse every
// folder.
std::string cannotReadDocument(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::strerror(errno);
    if (::access(path.c_str(), R_OK) != 0) return std::strerror(errno);
    if (!S_ISDIR(st.st_mode)) return kvs::notRegularFile(st.st_mode);
    // A container holds its segments: an empty folder is none.
    std::error_code ec;
    // is_empty has to come first, since it sets ec; a folder that cannot be listed gives the same
    // answer as an empty one.
    return std::filesystem::is_empty(path, ec) || ec ? std::strerror(EISDIR) : "";
}

namespace {
// Reads what is left of an open file; false with the system's reason.
bool readAll(int fd, std::string& content, std::string& why) {
    char buf[65536];
    for (;;) {
        ssize_t got = read(fd, buf, sizeof buf);
        // A signal can interrupt the read before any byte arrives; that is no failure, and the
        // read is simply repeated.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            why = std::strerror(errno);
            return false;
        }
        if (got == 0) return true;
        content.append(buf, static_cast<size_t>(got));
    }
}
}  // namespace

bool readWholeFile(const std::string& path, std::string& content, std::string& why) {
    content.clear();
    // The host's file layer opens only a regular file, never waiting on a pipe or a device.
    FILE* f = kvs::openRegular(path.c_str(), "r");
    if (!f) {
        // A directory gets the system's own words, and a refused kind of file the file layer's
        // reason if it left one; anything else is described from errno.
        why = errno == EISDIR                                              ? std::strerror(EISDIR)
              : errno == kvs::kNotRegularErrno && !kvs::openRefusal().empty() ? kvs::openRefusal()
                                                                            : std::strerror(errno);
        return false;
    }
    const bool ok = readAll(fileno(f), content, why);
    std::fclose(f);
    // readAll may have appended part of the file before it failed, and no caller should take that
    // for the content.
    if (!ok) content.clear();
    return ok;
}

bool documentMissing(const std::string& path) {
    struct stat st {};
    // ENOTDIR means that a part of the path before the last is not a folder, so nothing can exist
    // there. Other failures, such as a folder that may not be searched, do not prove the document
    // missing and give false.
    return ::stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

// Counts the lines that begin with "page " and adds up the number after the first ": " of each.
// From "page 1: 3 things" it takes one page and 3 things. Such a line is expected to contain ": ".
void countShape(const std::string& described, int& pages, int& things) {
    pages = things = 0;
    for (size_t at = 0; (at = described.find("page ", at)) != std::string::npos; at += 5) {
        // "page " within a line is not a page's line. The loop's at += 5 still steps past it.
        if (at != 0 && described[at - 1] != '\n') continue;
        ++pages;
        things += std::atoi(described.c_str() + described.find(": ", at) + 2);
    }
}

// Returns an empty string when the line may be echoed, and otherwise the first objection with its
// byte position counted from 1: a NUL after "ab" is "a NUL at byte 3".
std::string notTextReason(const std::string& line) {
    for (size_t at = 0; at < line.size();) {
        char32_t u;
        size_t len;
        const std::string where = " at byte " + std::to_string(at + 1);
        if (!kvs::decodeUtf8(line.data(), line.size(), at, u, len)) return "bytes that are not UTF-8" + where;
        if (u == 0) return "a NUL" + where;
        // A carriage return ends the lines of a file written with CR LF; inside one it would
        // overwrite the echo.
        const bool lineEnd = u == '\r' && at + 1 == line.size();
        // Besides the controls below U+0020 this refuses U+007F to U+009F, which terminals may
        // also obey. A tab is allowed.
        if ((u < 0x20 && u != '\t' && !lineEnd) || (u >= 0x7f && u < 0xa0)) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(u));
            return std::string("a control character (") + code + ")" + where;
        }
        at += len;
    }
    return "";
}

int runCommand(Host& host, const Words& words) {
    if (words.empty()) return kOk;
    auto it = commands().find(words[0]);
    if (it == commands().end()) {
        *host.err << "unknown command: " << words[0] << " (kvmain help lists the commands)\n";
        return kUsage;
    }
    const CommandInfo& c = it->second;
    // command and optionsEnd describe the command running now. One that calls runCommand itself,
    // as docBuild does for doc-pages, finds them changed to the inner command's afterwards, so its
    // own messages belong before that call.
    host.command = words[0];
    // As Unix tools take them: "--help" or "-h" anywhere before "--" asks for the command's
    // help and does nothing else; the first "--" ends the options, so that a name that begins
    // with a dash reaches the command as a name.
    Words args{words[0]};
    // 0 stands for "no -- met yet"; it cannot be a real position, since args already holds the
    // command's name.
    host.optionsEnd = 0;
    for (size_t i = 1; i < words.size(); ++i) {
        if (host.optionsEnd == 0 && words[i] == "--") {
            // For "cmd -a -- -b", args becomes cmd, -a, -b and optionsEnd 2: from index 2 on,
            // words are plain names. A second "--" is kept as an argument.
            host.optionsEnd = args.size();
            continue;
        }
        if (host.optionsEnd == 0 && (words[i] == "--help" || words[i] == "-h")) {
            *host.out << commandHelp(host, words[0]);
            return kOk;
        }
        args.push_back(words[i]);
    }
    if (host.optionsEnd == 0) host.optionsEnd = args.size();
    size_t given = args.size() - 1;
    if (given < c.minArgs) return host.usage("missing argument");
    if (given > c.maxArgs) return host.usage("too many arguments");
    // Asked last, so that help and usage errors work even for a command that cannot run yet.
    if (c.unavailable) {
        std::string why = c.unavailable(host);
        if (!why.empty()) return host.fail("cannot work yet: " + why);
    }
    return c.run(host, args);
}

// Runs the lines in order and stops at the first that ends other than expected, returning that
// line's status, or kFailed if a line marked "fails" succeeded.
int runScript(Host& host, const std::string& path) {
    std::string content, why;
    // "-" is standard input, as Unix tools take it; its lines are named by "-" too.
    if (path == "-") {
        // Descriptor 0 is read directly, so a script can come through a pipe, which readWholeFile
        // does not open.
        if (!readAll(0, content, why)) {
            *host.err << "cannot read the script from standard input: " << why << "\n";
            return kFailed;
        }
    } else if (!readWholeFile(path, content, why)) {
        *host.err << "cannot read script " << path << ": " << why << "\n";
        return kFailed;
    }
    // The script is in memory before its first line runs, so a command that changes the file does
    // not alter this run.
    std::istringstream in(content);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Output that can no longer be written stops the script: main says why.
        if (!*host.out) return kFailed;
        // Blank lines and notes count too, so the number in a message matches the line in an
        // editor.
        ++number;
        // Not echoed: its bytes could drive the terminal.
        std::string notText = notTextReason(line);
        if (!notText.empty()) {
            *host.err << path << ":" << number << ": the line is not text: " << notText << "\n";
            return kUsage;
        }
        size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos) continue;
        std::string text = line.substr(start);
        // "## T" prints T underlined, "# T" prints T alone, and a # followed directly by other
        // text, as in "#T", prints nothing.
        if (text.rfind("## ", 0) == 0) {
            std::string title = text.substr(3);
            *host.out << "\n" << title << "\n" << std::string(title.size(), '=') << "\n";
            continue;
        }
        if (text.rfind("# ", 0) == 0) {
            *host.out << text.substr(2) << "\n";
            continue;
        }
        if (text[0] == '#') continue;  // a note for the script's reader only
        Words words;
        std::string error;
        *host.out << "> " << text << "\n";
        if (!splitLine(text, words, error)) {
            *host.err << path << ":" << number << ": " << error << "\n";
            return kUsage;
        }
        bool expectFailure = !words.empty() && words[0] == "fails";
        // The mark is removed before the command is looked up. Any status but kOk then satisfies
        // it, that of an unknown command or wrong usage included.
        if (expectFailure) words.erase(words.begin());
        int status = runCommand(host, words);
        // What the command's tasks, windows and prints left in the host's records goes with it.
        kvs::commandEnded();
        if (expectFailure && status == kOk) {
            *host.err << path << ":" << number
                      << ": stopped: the line was expected to fail, and it did not\n";
            return kFailed;
        }
        // words[0] exists here: runCommand answers kOk for an empty list, so another status means
        // there was a command.
        if (!expectFailure && status != kOk) {
            *host.err << path << ":" << number << ": stopped: " << words[0] << " ended with status " << status
                      << "\n";
            return status;
        }
        if (expectFailure) *host.out << "(failed with status " << status << ", as the script expects)\n";
    }
    return kOk;
}

std::string describeCode(int code) {
    if (code == 0) return "0";
    std::string n = std::to_string(code);
    char buf[1025];
    // The catalogue comes first: the system's and the converter's explanations below serve only
    // codes for which it has no text.
    if (code > 0 && code <= 0xffff && *StrGet(code, buf)) return n + ": " + buf;
    // The converter's own text says where and why (the line and the word it refused).
    const std::string why = kvs::converterError().empty() ? "" : " (" + kvs::converterError() + ")";
    // A failed open is 10252 + the system's error number; the library reports a converter code
    // c on a container's segment as 10252 + c too (4 to 7), and then the converter says why.
    // A file the host's file layer does not read (a FIFO, a socket, a device) with its reason.
    if (code == 10252 + kvs::kNotRegularErrno && !kvs::openRefusal().empty())
        return n + ": the file cannot be opened: " + kvs::openRefusal();
    // Code 10254, for example, is 10252 + 2 and gets the system's text for error 2. The
    // converter's words are added only where the difference can also be a converter code.
    if (code > 10252 && code < 10252 + 200)
        return n + ": the file cannot be opened: " + std::strerror(code - 10252) +
               (code >= 10252 + KV_CVT_NO_LIBRARY && code <= 10252 + KV_CVT_WRITE ? why : "");
    // Here the converter's codes stand by themselves, without 10252 added.
    switch (code) {
        case KV_CVT_NO_LIBRARY:
            return n + ": the host's converter does not know the graphics library's calls";
        case KV_CVT_BAD_TEXT:
            return n + ": the host's converter met a line its text form does not allow" + why;
        case KV_CVT_NO_MEMORY:
            return n + ": the host's converter ran out of memory" + why;
        case KV_CVT_WRITE:
            return n + ": the host's converter cannot write the file" + why;
        default:
            return n + " (no text in the catalogue)";
    }
}

// Reads the mark at the front of a status text: "!Disk full" becomes "error: Disk full", and "#12"
// becomes "message " and the description of code 12. A # without a number from 0 to 65535 after it
// leaves the text unchanged.
std::string statusText(const std::string& raw) {
    if (raw.rfind("?t", 0) == 0) return "information: " + raw.substr(2);
    if (raw.rfind("!", 0) == 0) return "error: " + raw.substr(1);
    if (raw.size() > 1 && raw[0] == '#') {
        long long id;
        if (parseInt(raw.substr(1), 0, 0xffff, id)) return "message " + describeCode(static_cast<int>(id));
    }
    return raw;
}

namespace {
// runGraphicsEntry has no parameter for the library's entry, so GraphicsTask::run leaves it here
// just before it starts the task.
void (*g_graphicsEntry)(int, char**) = nullptr;
int runGraphicsEntry(int argc, char** argv) {
    g_graphicsEntry(argc, argv);
    return -1;
}
}  // namespace

// Must succeed before run is called. Every failure has already been reported through the Host, so
// the caller only returns its failing status.
bool GraphicsTask::bind(Host& h) {
    Library* lib = h.lib("graphics");
    if (!lib) return false;
    entry = bindAs<void (*)(int, char**)>(*lib, "GEpellock");
    contextOf = bindAs<void* (*)(int)>(*lib, "KvGetGFXfromPID");
    builtin = bindAs<int (*)(DataPtr)>(*lib, "OrnbGraphicFuncs");
    if (entry && contextOf && builtin) return true;
    h.fail("libgraphics.so lacks GEpellock, KvGetGFXfromPID or OrnbGraphicFuncs");
    return false;
}

// args must outlive the call, as the task works with pointers into its strings.
int GraphicsTask::run(int task, CommandLine& args) const {
    g_graphicsEntry = entry;
    return kvs::runTask(task, runGraphicsEntry, args.argc(), args.argv());
}

}  // namespace kvm

namespace kvm {

// Only asks and changes nothing. The message says that nothing was written, so a command with
// several targets checks them all before it touches the first, as docBuild does.
std::string cannotWrite(const std::string& path) {
    const std::string why = kvs::writeTargetProblem(path);
    return why.empty() ? "" : "cannot write " + path + ": " + why + "; nothing was written";
}

// Besides checking, this makes the folder when it is missing, but only the last level of the path.
// An existing folder is accepted without a test of its permissions; cannotWrite on each file
// inside covers that.
std::string cannotWriteInto(const std::string& dir) {
    struct stat st;
    if (::stat(dir.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode) ? "" : "cannot write into " + dir + ": it is not a folder; nothing was written";
    const std::string why = kvs::writeTargetProblem(dir);
    if (!why.empty()) return "cannot write into " + dir + ": " + why + "; nothing was written";
    if (::mkdir(dir.c_str(), 0777) != 0)
        return "cannot make the folder " + dir + ": " + std::strerror(errno) + "; nothing was written";
    return "";
}

}  // namespace kvm
