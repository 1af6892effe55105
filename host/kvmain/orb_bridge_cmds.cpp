// Commands that drive liborb as the application builder does: external objects
// made from object references, their operations listed, described and invoked
// with macro values, deferred results, repository listings and format texts.
// Everything goes through the library's export table, bound by name.
//
//   orb-peers                          start the omniORB test repository and
//   probe server orb-list <ref>                     the interfaces of an
//   interface repository orb-object <name> <ref>            an object from a
//   reference (its class made first) orb-methods <name>                 its
//   method list ("?" returns a value, "!" does not) orb-help <name> <method>
//   the help text of one method orb-mode <name> <1|2|3>            synchronous,
//   oneway or deferred invocation orb-invoke <name> <method> [v...]  invoke
//   with macro values: 7  2.5  text  "a text"  [1, [2, 3]] orb-result <name>
//   <id>             the result of a deferred invocation orb-formats
//   <interface>            the typedef, struct and constant formats
//
// A reference is an "IOR:" text, or @repository, @probe or @teller for the test
// peers.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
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
    pid_t pid = -1;
    int in = -1;
    std::vector<std::string> lines;
    void stop() {
        if (in >= 0) close(in);
        in = -1;
        if (pid > 0) {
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
        probe.stop();
        repo.stop();
    }
} g_peers;

std::string peer_dir() {
    char exe[4096];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return "";
    exe[n] = 0;
    std::string d = exe;
    d = d.substr(0, d.rfind('/'));  // .../bin
    return d.substr(0, d.rfind('/')) + "/testpeers";
}

bool start_peer(peer& p, const std::string& path, std::vector<std::string> args, size_t n) {
    int in[2], out[2];
    if (pipe(in) || pipe(out)) return false;
    p.pid = fork();
    if (p.pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        close(in[1]);
        close(out[0]);
        std::vector<char*> argv{const_cast<char*>(path.c_str())};
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    p.in = in[1];
    std::string cur;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool ok = p.pid > 0;
    while (ok && p.lines.size() < n) {
        int left = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now())
                .count());
        pollfd f{out[0], POLLIN, 0};
        char buf[4096];
        ssize_t got = left > 0 && poll(&f, 1, left) > 0 ? read(out[0], buf, sizeof buf) : 0;
        if (got <= 0) ok = false;
        for (ssize_t i = 0; i < got; i++) {
            if (buf[i] == '\n') {
                p.lines.push_back(cur);
                cur.clear();
            } else {
                cur += buf[i];
            }
        }
    }
    close(out[0]);
    return ok;
}

// Set when orb-peers found no peers to start: the commands that need them say so and
// succeed, so that a demo script runs on a machine without omniORB.
bool g_no_peers = false;

std::string reference(const std::string& word) {
    if (word == "@repository" && !g_peers.repo.lines.empty()) return g_peers.repo.lines[0];
    if (word == "@probe" && !g_peers.probe.lines.empty()) return g_peers.probe.lines[0];
    if (word == "@teller" && g_peers.probe.lines.size() > 1) return g_peers.probe.lines[1];
    return word;
}

// --- macro values from words and back ---

struct parser {
    const std::string& s;
    size_t i = 0;
    void blanks() {
        while (i < s.size() && (std::isspace(static_cast<unsigned char>(s[i])) || s[i] == ',')) i++;
    }
    DataPtr value() {
        blanks();
        if (i >= s.size()) return nullptr;
        if (s[i] == '[') {
            i++;
            DataPtr a = KvMakeArray(0);
            long n = 0;
            for (;;) {
                blanks();
                if (i >= s.size()) break;
                if (s[i] == ']') {
                    i++;
                    break;
                }
                DataPtr v = value();
                a = KvAddDataToArray(a, n++, v ? v : KvMakeNullData());
            }
            return a;
        }
        if (s[i] == '"') {
            size_t end = s.find('"', i + 1);
            if (end == std::string::npos) end = s.size();
            DataPtr v = KvMakeStrData(-1, s.substr(i + 1, end - i - 1).c_str());
            i = end + 1;
            return v;
        }
        size_t start = i;
        while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i])) && s[i] != ',' && s[i] != ']')
            i++;
        std::string w = s.substr(start, i - start);
        char* end = nullptr;
        long n = std::strtol(w.c_str(), &end, 10);
        if (!w.empty() && end && !*end) return KvMakeIntData(n);
        double d = std::strtod(w.c_str(), &end);
        if (!w.empty() && end && !*end) return KvMakeFloatData(d);
        return KvMakeStrData(-1, w.c_str());
    }
};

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
        std::snprintf(b, sizeof b, "%g", KvFloatFromDataPtr(v));
        return b;
    }
    const char* s = KvStrPtrFromDataPtr(v);
    return s ? std::string("\"") + s + "\"" : "none";
}

// Frees a value however the command is left (an abort unwinds through it).
struct held {
    DataPtr v;
    ~held() {
        if (v) KvFreeData(v);
    }
};

// --- the objects made by the commands ---

struct made {
    void* klass = nullptr;
    void* obj = nullptr;
};
// Kept for the life of the process, as the builder keeps its external objects.
std::map<std::string, made>& g_objects = *new std::map<std::string, made>;

kvm::Library* orb(kvm::Host& h) {
    return h.lib("orb");
}

template <class F>
F fn(kvm::Host& h, const char* name) {
    kvm::Library* l = orb(h);
    return l ? kvm::bindAs<F>(*l, name) : nullptr;
}

// Runs body; a macro abort is shown the way the builder would report it.
template <class B>
int guarded(kvm::Host& h, B body) {
    try {
        return body();
    } catch (const kvs::OrnAbort& a) {
        *h.out << "abort " << a.code << " " << a.text << (a.detail.empty() ? "" : " | " + a.detail) << "\n";
        return 1;
    }
}

void* object_named(kvm::Host& h, const std::string& name) {
    auto it = g_objects.find(name);
    if (it == g_objects.end() || !it->second.obj) {
        *h.out << (g_no_peers ? "skipped, no test peers: " : "no object ") << name << "\n";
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
    "orb-peers", "start the omniORB test repository and probe server",
    [](kvm::Host& h, const std::vector<std::string>&) {
        if (g_peers.probe.pid > 0) return 0;
        std::string dir = peer_dir();
        std::string repo = dir + "/kvtest_irserver", probe = dir + "/kvtest_probeserver";
        if (access(repo.c_str(), X_OK) || access(probe.c_str(), X_OK)) {
            *h.out << "test peers not built (omniORB development files missing)\n";
            g_no_peers = true;
            return 0;
        }
        // Both end by themselves after a minute, and when this process closes
        // their input.
        if (!start_peer(g_peers.repo, repo, {"--timeout", "60", "-ORBendPoint", "giop:tcp:127.0.0.1:"}, 1) ||
            !start_peer(g_peers.probe, probe,
                        {"--timeout", "60", "-ORBendPoint", "giop:tcp:127.0.0.1:", "-ORBInitRef",
                         "InterfaceRepository=" + g_peers.repo.lines[0]},
                        2)) {
            *h.out << "test peers did not start\n";
            g_peers.probe.stop();
            g_peers.repo.stop();
            return 1;
        }
        *h.out << "test repository and probe server running on 127.0.0.1\n";
        return 0;
    });

kvm::RegisterCommand listCmd("orb-list", "orb-list <ref>: the interfaces of an interface repository",
                             [](kvm::Host& h, const std::vector<std::string>& w) {
                                 if (w.size() < 2) return 2;
                                 auto list = fn<ListFn>(h, "bldrExtListOfObjects");
                                 if (!list) return 1;
                                 return guarded(h, [&] {
                                     if (g_no_peers && w[1][0] == '@') {
                                         *h.out << "skipped, no test peers: " << w[1] << "\n";
                                         return 0;
                                     }
                                     held ref{KvMakeStrData(-1, reference(w[1]).c_str())};
                                     DataPtr lines = list(ref.v, nullptr, nullptr);
                                     print_lines(h, lines);
                                     KvFreeData(lines);
                                     return 0;
                                 });
                             });

kvm::RegisterCommand objectCmd("orb-object",
                               "orb-object <name> <ref>: an external object from an object reference",
                               [](kvm::Host& h, const std::vector<std::string>& w) {
                                   if (w.size() < 3) return 2;
                                   auto klass = fn<CreateClassFn>(h, "bldrExtCreateClassObj");
                                   auto create = fn<CreateFn>(h, "bldrExtCreateObject");
                                   if (!klass || !create) return 1;
                                   std::string ref = reference(w[2]);
                                   if (ref.rfind("IOR:", 0) != 0) {
                                       *h.out << (g_no_peers ? "skipped, no test peers: "
                                                             : "not an object reference: ")
                                              << w[2] << "\n";
                                       return g_no_peers ? 0 : 1;
                                   }
                                   return guarded(h, [&] {
                                       held spec{KvMakeArray(0)};
                                       spec.v = KvAddStrToArray(spec.v, 0, ref.c_str());
                                       spec.v = KvAddIntToArray(spec.v, 1, 1);
                                       held none{KvMakeStrData(-1, "")};
                                       int err = 0;
                                       made m;
                                       m.klass = klass(none.v, spec.v, nullptr, &err);
                                       m.obj = m.klass ? create(spec.v, m.klass, &err, nullptr) : nullptr;
                                       if (!m.obj) {
                                           *h.out << "no object made (status " << err << ")\n";
                                           return 1;
                                       }
                                       g_objects[w[1]] = m;
                                       *h.out << w[1] << ": object made\n";
                                       return 0;
                                   });
                               });

kvm::RegisterCommand methodsCmd("orb-methods", "orb-methods <name>: the object's method list",
                                [](kvm::Host& h, const std::vector<std::string>& w) {
                                    if (w.size() < 2) return 2;
                                    void* o = object_named(h, w[1]);
                                    auto methods = fn<MethodListFn>(h, "bldrExtObjMethodList");
                                    if (!o || !methods) return g_no_peers ? 0 : 1;
                                    return guarded(h, [&] {
                                        DataPtr l = methods(o, nullptr);
                                        std::string line;
                                        for (long i = 0; l && i < KvArraySize(l); i++)
                                            line += (i ? " " : "") + std::string(KvStrPtrFromArray(l, i));
                                        *h.out << line << "\n";
                                        KvFreeData(l);
                                        return 0;
                                    });
                                });

kvm::RegisterCommand helpCmd("orb-help", "orb-help <name> <method>: a method's help text",
                             [](kvm::Host& h, const std::vector<std::string>& w) {
                                 if (w.size() < 3) return 2;
                                 void* o = object_named(h, w[1]);
                                 auto help = fn<HelpFn>(h, "bldrExtHelpOnMethod");
                                 if (!o || !help) return g_no_peers ? 0 : 1;
                                 return guarded(h, [&] {
                                     held name{KvMakeStrData(-1, w[2].c_str())};
                                     DataPtr text = help(o, name.v, nullptr);
                                     *h.out << show(text) << "\n";
                                     if (text) KvFreeData(text);
                                     return 0;
                                 });
                             });

kvm::RegisterCommand modeCmd("orb-mode", "orb-mode <name> <1|2|3>: synchronous, oneway or deferred",
                             [](kvm::Host& h, const std::vector<std::string>& w) {
                                 if (w.size() < 3) return 2;
                                 void* o = object_named(h, w[1]);
                                 auto mode = fn<ModeFn>(h, "bldrExtSetInvocationMode");
                                 if (!o || !mode) return g_no_peers ? 0 : 1;
                                 mode(o, std::atoi(w[2].c_str()), nullptr);
                                 return 0;
                             });

kvm::RegisterCommand invokeCmd("orb-invoke", "orb-invoke <name> <method> [values]: invoke with macro values",
                               [](kvm::Host& h, const std::vector<std::string>& w) {
                                   if (w.size() < 3) return 2;
                                   void* o = object_named(h, w[1]);
                                   auto invoke = fn<InvokeFn>(h, "bldrInvokeMethodOnExtObj");
                                   if (!o || !invoke) return g_no_peers ? 0 : 1;
                                   std::string text;
                                   for (size_t i = 3; i < w.size(); i++) text += w[i] + " ";
                                   return guarded(h, [&] {
                                       held args{KvMakeArray(0)};
                                       parser p{text};
                                       long n = 0;
                                       while (DataPtr v = p.value())
                                           args.v = KvAddDataToArray(args.v, n++, v);
                                       int err = 0;
                                       std::string method = w[2];
                                       DataPtr r = invoke(o, method.data(), args.v, &err);
                                       *h.out << w[2] << " -> " << show(r) << "\n";
                                       if (r) KvFreeData(r);
                                       return 0;
                                   });
                               });

kvm::RegisterCommand resultCmd("orb-result", "orb-result <name> <id>: a deferred invocation's result",
                               [](kvm::Host& h, const std::vector<std::string>& w) {
                                   if (w.size() < 3) return 2;
                                   void* o = object_named(h, w[1]);
                                   auto result = fn<DeferredFn>(h, "bldrDeferredInvocationResult");
                                   if (!o || !result) return g_no_peers ? 0 : 1;
                                   // The replies are read by the event loop: let it run a little
                                   // first.
                                   kvs::pollSocketsUntil([] { return false; }, 200);
                                   return guarded(h, [&] {
                                       held id{KvMakeIntData(std::atol(w[2].c_str()))};
                                       int err = 0;
                                       DataPtr r = result(o, id.v, &err, nullptr);
                                       *h.out << "result " << w[2] << " -> " << show(r) << "\n";
                                       if (r) KvFreeData(r);
                                       return 0;
                                   });
                               });

kvm::RegisterCommand formatsCmd("orb-formats",
                                "orb-formats <interface>: typedef, struct and constant formats",
                                [](kvm::Host& h, const std::vector<std::string>& w) {
                                    if (w.size() < 2) return 2;
                                    auto info = fn<ByNameFn>(h, "bldrExtAdditionalInfo");
                                    if (!info) return 1;
                                    return guarded(h, [&] {
                                        held name{KvMakeStrData(-1, w[1].c_str())};
                                        DataPtr all = info(name.v, nullptr);
                                        for (long i = 0; i < KvArraySize(all); i++) {
                                            DataPtr e = KvArrayElement(all, i);
                                            if (!KvIsArray(e)) {
                                                *h.out << KvStrPtrFromDataPtr(e) << "\n";
                                                continue;
                                            }
                                            for (long j = 0; j < KvArraySize(e); j++) {
                                                DataPtr l = KvArrayElement(e, j);
                                                if (KvIsArray(l))
                                                    for (long k = 0; k < KvArraySize(l); k++)
                                                        *h.out << KvStrPtrFromArray(l, k) << "\n";
                                                else if (l)
                                                    *h.out << KvStrPtrFromDataPtr(l) << "\n";
                                            }
                                        }
                                        KvFreeData(all);
                                        return 0;
                                    });
                                });

}  // namespace
