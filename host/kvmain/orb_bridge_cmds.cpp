// Commands that drive liborb as the application builder does: external objects made from
// object references, their operations listed, described and invoked with macro values,
// deferred results, repository listings and format texts. Everything goes through the
// library's export table, bound by name. A reference is an "IOR:" text, or @repository,
// @probe or @teller for the test peers that orb-peers starts in the same process.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "commands.h"
#include "kv/data.h"
#include "kvs_corbaobj.h"
#include "kvs_socket.h"
#include "kvstandin.h"

namespace {

using CreateClassFn = void* (*)(DataPtr, DataPtr, DataPtr, int*);
using CreateFn = void* (*)(DataPtr, void*, int*, DataPtr);
using InvokeFn = DataPtr (*)(void*, char*, DataPtr, int*);
using DeleteFn = void (*)(void*);
using ModeFn = void (*)(void*, int, DataPtr);
using DeferredFn = DataPtr (*)(void*, DataPtr, int*, DataPtr);
using ByNameFn = DataPtr (*)(DataPtr, DataPtr);
using ListFn = DataPtr (*)(DataPtr, DataPtr, DataPtr);
using MethodListFn = DataPtr (*)(void*, DataPtr);
using HelpFn = DataPtr (*)(void*, DataPtr, DataPtr);

// --- the test peers, children of this process, stopped when it ends ---

struct peer {
    // Above 0 while a started child has not been stopped. The commands test this to tell whether
    // the peers were started, and stop() sets it back to -1.
    pid_t pid = -1;
    // The write end of the pipe that is the child's standard input. Nothing is written to it; it
    // is held open because closing it is what tells the child to end.
    int in = -1;
    // The complete lines the child printed while start_peer was reading, without their newlines.
    // reference() picks object references from them by position, so the order in which a peer
    // prints matters.
    std::vector<std::string> lines;
    // Can be called on a peer that never started or was stopped before: both fields are then -1
    // and nothing happens.
    void stop() {
        if (in >= 0) close(in);
        in = -1;
        if (pid > 0) {
            // The wait after the signal reaps the child, so no zombie is left behind. It blocks
            // until the child has really ended.
            kill(pid, SIGTERM);
            int st;
            waitpid(pid, &st, 0);
        }
        pid = -1;
    }
};

struct peers_t {
    peer repo, probe;
    ~peers_t() {
        // The probe goes first because it was started with the repository's reference. It also
        // inherited this process's end of the repository's input pipe at fork, so the repository
        // cannot see end of input while the probe still runs.
        probe.stop();
        repo.stop();
    }
} g_peers;

// Finds the peers relative to the running program, not the current directory. With the program at
// /opt/kv/bin/kvmain, the first cut leaves /opt/kv/bin, the second /opt/kv, and the result is
// /opt/kv/testpeers. Empty if the link cannot be read.
std::string peer_dir() {
    char exe[4096];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return "";
    // readlink writes no terminator; the size passed to it was one less than the buffer to leave
    // room for this one.
    exe[n] = 0;
    std::string d = exe;
    d = d.substr(0, d.rfind('/'));  // .../bin
    return d.substr(0, d.rfind('/')) + "/testpeers";
}

// Starts path as a child and returns true once it has printed n complete lines. It returns false
// if the pipes or the fork fail, the output ends early or ten seconds pass. A child that did start
// stays recorded in p even then, so the caller has to call stop().
bool start_peer(peer& p, const std::string& path, std::vector<std::string> args, size_t n) {
    int in[2], out[2];
    if (pipe(in) || pipe(out)) return false;
    p.pid = fork();
    if (p.pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        // The child must drop its own copy of the write end, or it would hold its own input open
        // and never see it end.
        close(in[1]);
        close(out[0]);
        // These pointers lead into path and args, which stay alive until execv replaces the
        // process. The list must end in a null pointer, and its first entry is the program's own
        // path.
        std::vector<char*> argv{const_cast<char*>(path.c_str())};
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(path.c_str(), argv.data());
        // Reached only if execv failed. A plain exit would run the static destructors in the
        // forked copy, and g_peers there may hold the pid of the running repository and would stop
        // it. Ending here also closes the output pipe, which the parent sees as a failed start.
        _exit(127);
    }
    // The parent gives up the child's ends. If it kept out[1], the read below would not see end of
    // output when the child dies and would wait out the whole deadline.
    close(in[0]);
    close(out[1]);
    p.in = in[1];
    std::string cur;
    // One deadline for the whole start, not for each read: a peer that prints slowly does not gain
    // time with every piece.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool ok = p.pid > 0;
    while (ok && p.lines.size() < n) {
        int left = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now())
                .count());
        // poll waits only for what is left of the ten seconds. A passed deadline, a timeout and a
        // poll error all count as zero bytes read, which ends the loop as a failure just as end of
        // output does.
        pollfd f{out[0], POLLIN, 0};
        char buf[4096];
        ssize_t got = left > 0 && poll(&f, 1, left) > 0 ? read(out[0], buf, sizeof buf) : 0;
        if (got <= 0) ok = false;
        // A read can stop in the middle of a line, so cur carries the rest over. Reads of "IOR:01"
        // and then "23\nIOR:" store the line "IOR:0123" and leave "IOR:" waiting. After a failed
        // read, got is not positive and the loop does nothing.
        for (ssize_t i = 0; i < got; i++) {
            if (buf[i] == '\n') {
                p.lines.push_back(cur);
                cur.clear();
            } else {
                cur += buf[i];
            }
        }
    }
    // Only the starting lines are collected; what a peer prints after this has no reader here.
    close(out[0]);
    return ok;
}

const char kNoPeers[] = "no peers running: run orb-peers first in the same script";

// The reference a word names; false (with the reason) for a test peer that is not running.
bool reference(const std::string& word, std::string& ref, std::string& why) {
    // Both @probe and @teller are served by the one probe process. A word that is none of the
    // three names gives a null pointer and is taken as the reference itself.
    const std::vector<std::string>* lines = word == "@repository"                   ? &g_peers.repo.lines
                                            : word == "@probe" || word == "@teller" ? &g_peers.probe.lines
                                                                                    : nullptr;
    if (!lines) {
        // Passed on unchecked. orb-object tests for the "IOR:" start itself, while orb-list hands
        // any text to the library.
        ref = word;
        return true;
    }
    // The probe server's first line is the reference for @probe, its second the one for @teller;
    // that is why orb-peers waits for two lines from it.
    size_t at = word == "@teller" ? 1 : 0;
    if (lines->size() <= at) {
        why = kNoPeers;
        return false;
    }
    ref = (*lines)[at];
    return true;
}

// --- macro values from words and back ---

// Reads the values inside a list: numbers, "quoted texts" and bare words, nested [lists],
// separated by blanks or commas. Holds what it made until it is taken.
struct parser {
    // A reference, not a copy: the text has to outlive the parser.
    const std::string& s;
    // The next character to read. After value() it stands just behind what was read, which lets
    // argumentValue notice text left over.
    size_t i = 0;
    // Set for a missing closing bracket or quote. A value returned while it is set is a partial
    // list or null, and the caller still has to free it.
    bool bad = false;
    void blanks() {
        while (i < s.size() && (std::isspace(static_cast<unsigned char>(s[i])) || s[i] == ',')) i++;
    }
    // Reads one value and calls itself for nested lists. The caller owns the result. Null with bad
    // unset means that the text had ended.
    DataPtr value() {
        blanks();
        if (i >= s.size()) return nullptr;
        if (s[i] == '[') {
            i++;
            DataPtr a = KvMakeArray(0);
            long n = 0;
            for (;;) {
                blanks();
                if (i >= s.size()) {  // no closing bracket
                    bad = true;
                    return a;
                }
                if (s[i] == ']') {
                    i++;
                    return a;
                }
                DataPtr v = value();
                // The unfinished inner list has not been added to a yet, so it is freed here. The
                // outer list goes up to the caller, and argumentValue frees the last one.
                if (bad) {
                    if (v) KvFreeData(v);
                    return a;
                }
                // The call's result replaces a, and v is left to the array from here on, so it is
                // not freed separately. n numbers the elements from 0.
                a = KvAddDataToArray(a, n++, v ? v : KvMakeNullData());
            }
        }
        // The text runs to the next quote and there are no escapes, so a quoted text inside a list
        // cannot contain a quote. Quoting also keeps "7" a text where a bare 7 becomes an integer.
        if (s[i] == '"') {
            size_t end = s.find('"', i + 1);
            if (end == std::string::npos) {
                bad = true;
                return nullptr;
            }
            DataPtr v = KvMakeStrData(-1, s.substr(i + 1, end - i - 1).c_str());
            i = end + 1;
            return v;
        }
        // A bare word takes at least one character, since blanks, brackets and quotes were dealt
        // with before this point; the list loop therefore always moves on. In [ab[1]] the word ab
        // ends at the inner bracket and the list [1] follows as its own element.
        size_t start = i;
        while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i])) && s[i] != ',' &&
               s[i] != ']' && s[i] != '[' && s[i] != '"')
            i++;
        return word(s.substr(start, i - start));
    }
    // A whole number, a decimal number, or else the text itself.
    static DataPtr word(const std::string& w) {
        // The integer test comes first, so 7 becomes an integer, 2.5 fails it and becomes a float,
        // and 7x fails both and stays a text.
        long long n;
        double d;
        if (kvm::parseInt(w, LONG_MIN, LONG_MAX, n)) return KvMakeIntData(static_cast<long>(n));
        if (kvm::parseNumber(w, d)) return KvMakeFloatData(d);
        return KvMakeStrData(-1, w.c_str());
    }
};

// One argument of orb-invoke as one macro value: [a list], "a text" (quotes kept in the
// argument), a number, or any other text exactly as given. None for a malformed list.
DataPtr argumentValue(const std::string& arg) {
    // The length test keeps a single quote character from counting as both the opening and the
    // closing one. Quotes further inside are kept: "a"b" gives the text a"b.
    if (arg.size() >= 2 && arg.front() == '"' && arg.back() == '"')
        return KvMakeStrData(-1, arg.substr(1, arg.size() - 2).c_str());
    // Only a leading bracket starts a list. An argument such as a, b is one text with its comma
    // and blank, not two values.
    if (arg.empty() || arg[0] != '[') return parser::word(arg);
    parser p{arg};
    DataPtr v = p.value();
    p.blanks();
    // Something after the closing bracket makes the whole argument malformed. For [1] 2 the
    // position stops at 4 of 5 characters and the value is refused, while trailing blanks or
    // commas are skipped and accepted.
    if (p.bad || p.i < arg.size()) {
        if (v) KvFreeData(v);
        return nullptr;
    }
    return v;
}

// The reverse of the readers above, nested lists included: a list of 1 and a list of 2 and a
// prints as [1, [2, "a"]]. It only reads the value; freeing it stays with the caller.
std::string show(DataPtr v) {
    if (!v) return "none";
    if (KvIsArray(v)) {
        std::string s = "[";
        for (long i = 0; i < KvArraySize(v); i++) s += (i ? ", " : "") + show(KvArrayElement(v, i));
        return s + "]";
    }
    if (KvIsInt(v)) return std::to_string(KvIntFromDataPtr(v));
    if (KvIsFloat(v)) {
        char b[64];
        // Six significant digits with no trailing zeros: 2.0 prints as 2, just like an integer,
        // and 1234567.0 as 1.23457e+06.
        std::snprintf(b, sizeof b, "%g", KvFloatFromDataPtr(v));
        return b;
    }
    const char* s = KvStrPtrFromDataPtr(v);
    return s ? std::string("\"") + s + "\"" : "none";
}

// Frees a value however the command is left (an abort unwinds through it).
struct held {
    // May be replaced while held, as the array builders do; the destructor frees whatever it
    // points to last. Two holders must not share one value, or it would be freed twice.
    DataPtr v;
    ~held() {
        if (v) KvFreeData(v);
    }
};

// --- the objects made by the commands ---

struct made {
    // The class object that obj was created from, stored beside it for as long as the entry
    // exists.
    void* klass = nullptr;
    void* obj = nullptr;
};
// Kept for the life of the process, as the builder keeps its external objects.
std::map<std::string, made>& g_objects = *new std::map<std::string, made>;

kvm::Library* orb(kvm::Host& h) {
    return h.lib("orb");
}

// Null if the library or the export is not available, so each command tests the result before
// calling it. F has to match the export's real signature, since a lookup by name cannot check
// that.
template <class F>
F fn(kvm::Host& h, const char* name) {
    kvm::Library* l = orb(h);
    return l ? kvm::bindAs<F>(*l, name) : nullptr;
}

// Runs body; a macro abort is shown the way the builder would report it.
template <class B>
int guarded(kvm::Host& h, B body) {
    // The body's held values are released while the abort unwinds, before the message is built.
    // Only OrnAbort is caught; other exceptions pass through.
    try {
        return body();
    } catch (const kvs::OrnAbort& a) {
        return h.fail("the call aborted: " + std::to_string(a.code) + " " + a.text +
                      (a.detail.empty() ? "" : " | " + a.detail));
    }
}

// Reports the failure itself, so callers that get null just return 1 without a message of their
// own.
void* object_named(kvm::Host& h, const std::string& name) {
    auto it = g_objects.find(name);
    if (it == g_objects.end() || !it->second.obj) {
        // The hint about orb-peers is added only when no probe was started, as a missing peer is
        // then a likely reason for the missing object.
        h.fail("no object " + name + ": orb-object makes one" +
               (g_peers.probe.pid > 0 ? "" : std::string(" (") + kNoPeers + ")"));
        return nullptr;
    }
    return it->second.obj;
}

void print_lines(kvm::Host& h, DataPtr v) {
    if (!v || !KvIsArray(v)) {
        *h.out << show(v) << "\n";
        return;
    }
    for (long i = 0; i < KvArraySize(v); i++) *h.out << "  " << show(KvArrayElement(v, i)) << "\n";
}

kvm::RegisterCommand peersCmd(
    "orb-peers", "", 0, 0,
    "start the omniORB test repository and probe server on 127.0.0.1 (they end within a minute, and with "
    "kvmain)",
    [](kvm::Host& h, const kvm::Words&) {
        // A second orb-peers in the same script succeeds without starting or printing anything.
        if (g_peers.probe.pid > 0) return 0;
        std::string dir = peer_dir();
        std::string repo = dir + "/kvtest_irserver", probe = dir + "/kvtest_probeserver";
        if (access(repo.c_str(), X_OK) || access(probe.c_str(), X_OK))
            return h.fail(
                "the test peers are not built (omniORB's development files were missing at build time)");
        // Both end by themselves after a minute, and when this process closes
        // their input.
        if (!start_peer(g_peers.repo, repo, {"--timeout", "60", "-ORBendPoint", "giop:tcp:127.0.0.1:"}, 1) ||
            !start_peer(g_peers.probe, probe,
                        {"--timeout", "60", "-ORBendPoint", "giop:tcp:127.0.0.1:", "-ORBInitRef",
                         "InterfaceRepository=" + g_peers.repo.lines[0]},
                        2)) {
            // Either start may have failed, and stop() does nothing for a peer that never ran. The
            // probe is started only after the repository has delivered its line, so lines[0]
            // exists when it is passed on as the probe's InterfaceRepository.
            g_peers.probe.stop();
            g_peers.repo.stop();
            return h.fail("the test peers did not start");
        }
        *h.out << "test repository and probe server running on 127.0.0.1\n";
        return 0;
    });

kvm::RegisterCommand listCmd("orb-list", "REF", 1, 1, "list the interfaces of an interface repository",
                             [](kvm::Host& h, const kvm::Words& w) {
                                 std::string ref, why;
                                 if (!reference(w[1], ref, why)) return h.fail(why);
                                 auto list = fn<ListFn>(h, "bldrExtListOfObjects");
                                 if (!list) return 1;
                                 return guarded(h, [&] {
                                     // Held because the library call can abort, and the unwinding
                                     // then frees it. The list that comes back is freed by hand
                                     // after printing.
                                     held r{KvMakeStrData(-1, ref.c_str())};
                                     DataPtr lines = list(r.v, nullptr, nullptr);
                                     print_lines(h, lines);
                                     if (lines) KvFreeData(lines);
                                     return 0;
                                 });
                             });

kvm::RegisterCommand objectCmd("orb-object", "NAME REF", 2, 2,
                               "make an external object called NAME from an object reference",
                               [](kvm::Host& h, const kvm::Words& w) {
                                   if (w[1].empty()) return h.usage("NAME is empty");
                                   std::string ref, why;
                                   if (!reference(w[2], ref, why)) return h.fail(why);
                                   // Tests the start of the text only. It is applied after the
                                   // name was resolved, so a line printed by a test peer has to
                                   // pass it too.
                                   if (ref.rfind("IOR:", 0) != 0)
                                       return h.usage(
                                           "REF is an IOR: text or @repository, @probe, @teller, "
                                           "not \"" +
                                           w[2] + "\"");
                                   auto klass = fn<CreateClassFn>(h, "bldrExtCreateClassObj");
                                   auto create = fn<CreateFn>(h, "bldrExtCreateObject");
                                   if (!klass || !create) return 1;
                                   return guarded(h, [&] {
                                       // Built up as a two-element array, the reference text and
                                       // the integer 1. The same array goes to both the class call
                                       // and the object call.
                                       held spec{KvMakeArray(0)};
                                       spec.v = KvAddStrToArray(spec.v, 0, ref.c_str());
                                       spec.v = KvAddIntToArray(spec.v, 1, 1);
                                       held none{KvMakeStrData(-1, "")};
                                       int err = 0;
                                       made m;
                                       // The class has to exist before the object. If it cannot be
                                       // made, the second call is skipped and err still holds the
                                       // status of the first.
                                       m.klass = klass(none.v, spec.v, nullptr, &err);
                                       m.obj = m.klass ? create(spec.v, m.klass, &err, nullptr) : nullptr;
                                       if (!m.obj)
                                           return h.fail("no object made (status " + std::to_string(err) +
                                                         ")");
                                       // Stored only after success: a failed attempt leaves an
                                       // earlier object of that name usable, and a successful one
                                       // takes its place.
                                       g_objects[w[1]] = m;
                                       *h.out << w[1] << ": object made\n";
                                       return 0;
                                   });
                               });

kvm::RegisterCommand methodsCmd("orb-methods", "NAME", 1, 1,
                                "list the object's methods (? before a method that returns a value, ! before "
                                "one that does not)",
                                [](kvm::Host& h, const kvm::Words& w) {
                                    void* o = object_named(h, w[1]);
                                    auto methods = fn<MethodListFn>(h, "bldrExtObjMethodList");
                                    if (!o || !methods) return 1;
                                    return guarded(h, [&] {
                                        DataPtr l = methods(o, nullptr);
                                        std::string line;
                                        // A null list skips the loop and prints an empty line
                                        // above the legend.
                                        for (long i = 0; l && i < KvArraySize(l); i++) {
                                            const char* m = KvStrPtrFromArray(l, i);
                                            line += (i ? " " : "") + std::string(m ? m : "");
                                        }
                                        *h.out << line << "\n";
                                        *h.out << "(? returns a value, ! returns none)\n";
                                        if (l) KvFreeData(l);
                                        return 0;
                                    });
                                });

kvm::RegisterCommand helpCmd("orb-help", "NAME METHOD", 2, 2, "show a method's help text: its IDL signature",
                             [](kvm::Host& h, const kvm::Words& w) {
                                 void* o = object_named(h, w[1]);
                                 auto help = fn<HelpFn>(h, "bldrExtHelpOnMethod");
                                 if (!o || !help) return 1;
                                 return guarded(h, [&] {
                                     held name{KvMakeStrData(-1, w[2].c_str())};
                                     DataPtr text = help(o, name.v, nullptr);
                                     *h.out << show(text) << "\n";
                                     if (text) KvFreeData(text);
                                     return 0;
                                 });
                             });

kvm::RegisterCommand modeCmd("orb-mode", "NAME 1|2|3", 2, 2,
                             "set how the object's methods are invoked: 1 synchronous, 2 oneway, 3 deferred",
                             [](kvm::Host& h, const kvm::Words& w) {
                                 long long m;
                                 // The range test also makes the later cast to int lossless.
                                 if (!kvm::parseInt(w[2], 1, 3, m))
                                     return h.usage("the mode is 1, 2 or 3, not \"" + w[2] + "\"");
                                 void* o = object_named(h, w[1]);
                                 auto mode = fn<ModeFn>(h, "bldrExtSetInvocationMode");
                                 if (!o || !mode) return 1;
                                 return guarded(h, [&] {
                                     mode(o, static_cast<int>(m), nullptr);
                                     *h.out << w[1] << ": mode " << m << "\n";
                                     return 0;
                                 });
                             });

kvm::RegisterCommand invokeCmd(
    "orb-invoke", "NAME METHOD [VALUE...]", 2, kvm::kAny,
    "invoke a method, one macro value per argument: 7  2.5  [1, [2, \"a\"]]  \"7\" (a text)  any other text",
    [](kvm::Host& h, const kvm::Words& w) {
        // With no VALUE words this stays an empty array, which is still passed to the call. Being
        // held, it is also freed on the early returns below.
        held args{KvMakeArray(0)};
        for (size_t i = 3; i < w.size(); i++) {
            DataPtr v = argumentValue(w[i]);
            // Null here means a malformed list, so a bad value is reported before the object is
            // even looked up.
            if (!v) return h.usage("not a list: \"" + w[i] + "\"");
            // Words 0 to 2 are the command, NAME and METHOD, so word 3 becomes element 0.
            args.v = KvAddDataToArray(args.v, static_cast<long>(i - 3), v);
        }
        void* o = object_named(h, w[1]);
        auto invoke = fn<InvokeFn>(h, "bldrInvokeMethodOnExtObj");
        if (!o || !invoke) return 1;
        return guarded(h, [&] {
            int err = 0;
            // The call takes a writable char pointer, so it gets a local copy instead of the
            // command's own word.
            std::string method = w[2];
            DataPtr r = invoke(o, method.data(), args.v, &err);
            *h.out << w[2] << " -> " << show(r) << "\n";
            if (r) KvFreeData(r);
            return 0;
        });
    });

kvm::RegisterCommand resultCmd("orb-result", "NAME ID", 2, 2, "the result of a deferred invocation",
                               [](kvm::Host& h, const kvm::Words& w) {
                                   long long id;
                                   if (!kvm::parseInt(w[2], LONG_MIN, LONG_MAX, id))
                                       return h.usage("ID is a whole number, not \"" + w[2] + "\"");
                                   void* o = object_named(h, w[1]);
                                   auto result = fn<DeferredFn>(h, "bldrDeferredInvocationResult");
                                   if (!o || !result) return 1;
                                   // The replies are read by the event loop: let it run a little
                                   // first.
                                   kvs::pollSocketsUntil([] { return false; }, 200);
                                   return guarded(h, [&] {
                                       // The ID goes to the library as an integer value, which is
                                       // why the word was first limited to the range of a long.
                                       held v{KvMakeIntData(static_cast<long>(id))};
                                       int err = 0;
                                       DataPtr r = result(o, v.v, &err, nullptr);
                                       *h.out << "result " << w[2] << " -> " << show(r) << "\n";
                                       if (r) KvFreeData(r);
                                       return 0;
                                   });
                               });

kvm::RegisterCommand formatsCmd("orb-formats", "INTERFACE", 1, 1,
                                "the typedef, struct and constant formats of an interface",
                                [](kvm::Host& h, const kvm::Words& w) {
                                    // Works from the interface name alone, so no object from
                                    // orb-object is needed.
                                    auto info = fn<ByNameFn>(h, "bldrExtAdditionalInfo");
                                    if (!info) return 1;
                                    return guarded(h, [&] {
                                        held name{KvMakeStrData(-1, w[1].c_str())};
                                        DataPtr all = info(name.v, nullptr);
                                        // The result is nested up to three levels: an element is a
                                        // text, or an array whose members are texts or arrays of
                                        // texts. Each text is printed on its own line as it is,
                                        // without the quotes show() would add.
                                        for (long i = 0; all && i < KvArraySize(all); i++) {
                                            DataPtr e = KvArrayElement(all, i);
                                            if (!KvIsArray(e)) {
                                                const char* t = e ? KvStrPtrFromDataPtr(e) : nullptr;
                                                if (t) *h.out << t << "\n";
                                                continue;
                                            }
                                            for (long j = 0; j < KvArraySize(e); j++) {
                                                DataPtr l = KvArrayElement(e, j);
                                                if (KvIsArray(l)) {
                                                    for (long k = 0; k < KvArraySize(l); k++) {
                                                        const char* t = KvStrPtrFromArray(l, k);
                                                        if (t) *h.out << t << "\n";
                                                    }
                                                } else if (l) {
                                                    const char* t = KvStrPtrFromDataPtr(l);
                                                    if (t) *h.out << t << "\n";
                                                }
                                            }
                                        }
                                        // The elements looked at above were borrowed from this
                                        // array and are not freed one by one.
                                        if (all) KvFreeData(all);
                                        return 0;
                                    });
                                });

}  // namespace

// The readers of orb-invoke serve the other commands that take macro values.
DataPtr kvm::macroValue(const std::string& text) {
    // The caller owns the value and has to free it; null means a malformed list.
    return argumentValue(text);
}

// Leaves the value untouched and still owned by the caller. Null gives the word none.
std::string kvm::macroValueText(DataPtr value) {
    return show(value);
}
