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
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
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
#include "kvs_textcode.h"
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

const char kNoPeers[] = "no peers running: run orb-peers first in the same script";

// The reference a word names; false (with the reason) for a test peer that is not running.
bool reference(const std::string& word, std::string& ref, std::string& why) {
    const std::vector<std::string>* lines = word == "@repository"                   ? &g_peers.repo.lines
                                            : word == "@probe" || word == "@teller" ? &g_peers.probe.lines
                                                                                    : nullptr;
    if (!lines) {
        ref = word;
        return true;
    }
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
    const std::string& s;
    size_t i = 0;
    bool bad = false;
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
                if (i >= s.size()) {  // no closing bracket
                    bad = true;
                    return a;
                }
                if (s[i] == ']') {
                    i++;
                    return a;
                }
                DataPtr v = value();
                if (bad) {
                    if (v) KvFreeData(v);
                    return a;
                }
                a = KvAddDataToArray(a, n++, v ? v : KvMakeNullData());
            }
        }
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
        size_t start = i;
        while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i])) && s[i] != ',' &&
               s[i] != ']' && s[i] != '[' && s[i] != '"')
            i++;
        return word(s.substr(start, i - start));
    }
    // A whole number, a decimal number, or else the text itself.
    static DataPtr word(const std::string& w) {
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
    if (arg.size() >= 2 && arg.front() == '"' && arg.back() == '"')
        return KvMakeStrData(-1, arg.substr(1, arg.size() - 2).c_str());
    if (arg.empty() || arg[0] != '[') return parser::word(arg);
    parser p{arg};
    DataPtr v = p.value();
    p.blanks();
    if (p.bad || p.i < arg.size()) {
        if (v) KvFreeData(v);
        return nullptr;
    }
    return v;
}

// --- texts between the terminal (UTF-8) and the ORB (Latin-1) ---

// The terminal's UTF-8 text in Latin-1; false with the reason.
bool toLatin1(const std::string& text, std::string& out, std::string& why) {
    out.clear();
    for (size_t at = 0; at < text.size();) {
        char32_t u;
        size_t len;
        if (!kvs::decodeUtf8(text.data(), text.size(), at, u, len)) {
            why = "bytes that are not UTF-8";
            return false;
        }
        if (u > 0xff) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(u));
            why = std::string("a character that Latin-1 lacks (") + code + ")";
            return false;
        }
        out += static_cast<char>(u);
        at += len;
    }
    return true;
}

// A Latin-1 text from the ORB for the terminal: UTF-8, its control characters but the tab (the
// type texts' layout) as \xNN, so that a remote text cannot drive the terminal.
std::string fromLatin1(const char* s, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; i++) {
        auto c = static_cast<unsigned char>(s[i]);
        if ((c < 0x20 && c != '\t') || (c >= 0x7f && c < 0xa0)) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\x%02x", c);
            out += esc;
        } else {
            kvs::appendUtf8(out, c);
        }
    }
    return out;
}

std::string fromLatin1(const char* s) {
    return s ? fromLatin1(s, std::strlen(s)) : "";
}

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
    long n = KvStrLenFromDataPtr(v);
    return s ? "\"" + fromLatin1(s, n > 0 ? static_cast<size_t>(n) : 0) + "\"" : "none";
}

// --- a method's declared values, from its help text ---

// One declared value: "in", "out" or "inout", and its type as the help text names it: a kind
// ("tk_long") or the name of a struct or typedef.
struct declared {
    std::string mode, type, name;
};

// The values a method takes. An operation's help text is
//   [oneway ]RESULT NAME( MODE TYPE NAME, ... )
// an attribute's "TYPE NAME( )", and "TYPE NAME( ) / tk_null NAME(TYPE)" when it can be set.
struct signature {
    std::string text;
    std::vector<declared> values;
    bool attribute = false;  // a settable attribute: no value (read) or one (set)
};

bool parseSignature(const std::string& text, signature& sig) {
    sig = signature{};
    sig.text = text;
    size_t open = text.find('('), close = text.find(')', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || close == std::string::npos) return false;
    if (text.find(" / ", close) != std::string::npos) {
        size_t setOpen = text.rfind('('), setClose = text.rfind(')');
        if (setOpen == std::string::npos || setClose < setOpen) return false;
        std::string type = text.substr(setOpen + 1, setClose - setOpen - 1);
        sig.attribute = true;
        sig.values.push_back({"in", type, "value"});
        return true;
    }
    std::string inside = text.substr(open + 1, close - open - 1);
    size_t at = 0;
    while (at <= inside.size()) {
        size_t end = inside.find(',', at);
        if (end == std::string::npos) end = inside.size();
        std::vector<std::string> words;
        std::string word;
        for (size_t i = at; i <= end; i++) {
            if (i == end || inside[i] == ' ') {
                if (!word.empty()) words.push_back(word);
                word.clear();
            } else {
                word += inside[i];
            }
        }
        if (words.size() == 3)
            sig.values.push_back({words[0], words[1], words[2]});
        else if (!words.empty())
            return false;
        at = end + 1;
    }
    return true;
}

struct whole_kind {
    const char* type;
    long long lo, hi;
    const char* what;
};
const whole_kind kWholeKinds[] = {
    {"tk_short", -32768, 32767, "a whole number from -32768 to 32767"},
    {"tk_ushort", 0, 65535, "a whole number from 0 to 65535"},
    {"tk_long", -2147483648LL, 2147483647, "a whole number from -2147483648 to 2147483647"},
    {"tk_ulong", 0, 4294967295LL, "a whole number from 0 to 4294967295"},
    {"tk_enum", 0, 2147483647, "the number of one of its values, a whole number from 0"},
    {"tk_boolean", -1, 1, "0 (false), or 1 or -1 (true)"},
};

// One argument as the macro value its declared type takes; null with the reason. Kinds whose
// form the help text does not tell (a struct or typedef by its name, an object, an any) are
// read as a value of any kind, in Latin-1.
DataPtr typedValue(const declared& d, const std::string& word, std::string& why) {
    // The macro must still give an out parameter's place; nothing of it is sent.
    if (d.mode == "out") return KvMakeStrData(-1, "");
    for (const whole_kind& k : kWholeKinds) {
        if (d.type != k.type) continue;
        long long n;
        if (!kvm::parseInt(word, k.lo, k.hi, n)) {
            why = k.what;
            return nullptr;
        }
        return KvMakeIntData(static_cast<long>(n));
    }
    if (d.type == "tk_float" || d.type == "tk_double") {
        double x;
        if (!kvm::parseNumber(word, x) || (d.type == "tk_float" && std::fabs(x) > FLT_MAX)) {
            why = d.type == "tk_float" ? "a number within the float range" : "a number";
            return nullptr;
        }
        return KvMakeFloatData(x);
    }
    std::string text = word, problem;
    const bool list =
        d.type == "tk_struct" || d.type == "tk_union" || d.type == "tk_sequence" || d.type == "tk_array";
    if (d.type == "tk_string" || d.type == "tk_char") {
        if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
            text = text.substr(1, text.size() - 2);
        std::string latin;
        if (!toLatin1(text, latin, problem)) {
            why = "a text in Latin-1, and it holds " + problem;
            return nullptr;
        }
        if (d.type == "tk_char" && latin.size() != 1) {
            why = "one character";
            return nullptr;
        }
        return KvMakeStrData(static_cast<long>(latin.size()), latin.c_str());
    }
    if (list && (text.empty() || text[0] != '[')) {
        why = "a list in brackets";
        return nullptr;
    }
    std::string latin;
    if (!toLatin1(text, latin, problem)) {
        why = "a value in Latin-1, and it holds " + problem;
        return nullptr;
    }
    DataPtr v = argumentValue(latin);
    if (!v) why = "a well-formed list";
    return v;
}

// The arguments of a call by the method's declared values; false (with the reason) for a
// value that its type refuses, and for too few or too many values. An out value's place may be
// given or left out: its place is filled here, as the bridge wants one value per parameter.
bool typedArguments(const signature& sig, const std::string& method, const std::vector<std::string>& words,
                    DataPtr& args, std::string& why) {
    size_t all = sig.values.size(), given = 0;
    for (const declared& d : sig.values) given += d.mode == "out" ? 0 : 1;
    auto count = [](size_t n) {
        return n == 0 ? std::string("no value") : n == 1 ? "1 value" : std::to_string(n) + " values";
    };
    if (sig.attribute ? words.size() > 1 : words.size() != all && words.size() != given) {
        why = method + " takes " +
              (sig.attribute ? std::string("no value (to read it) or one (to set it)")
                             : count(given) + (all == given ? ""
                                                            : ", or " + std::to_string(all) +
                                                                  " with the places of its out values")) +
              ", not " + std::to_string(words.size());
        return false;
    }
    const bool outsGiven = words.size() == all;
    size_t next = 0;
    for (size_t i = 0; i < sig.values.size() && next < words.size(); i++) {
        const declared& d = sig.values[i];
        if (d.mode == "out" && !outsGiven) {
            args = KvAddDataToArray(args, static_cast<long>(i), KvMakeStrData(-1, ""));
            continue;
        }
        const std::string& word = words[next++];
        std::string need;
        DataPtr v = typedValue(d, word, need);
        if (!v) {
            why = d.name + " is a " + d.type + ": " + need + ", not \"" + word + "\"";
            return false;
        }
        args = KvAddDataToArray(args, static_cast<long>(i), v);
    }
    // Out values after the last one given; an attribute read takes none (one value sets it).
    for (size_t i = static_cast<size_t>(KvArraySize(args)); !sig.attribute && i < sig.values.size(); i++)
        args = KvAddDataToArray(args, static_cast<long>(i), KvMakeStrData(-1, ""));
    return true;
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
    int mode = 1;  // as orb-mode set it: a deferred call gives a request id, not a result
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
        return h.fail("the call aborted: " + std::to_string(a.code) + " " + a.text +
                      (a.detail.empty() ? "" : " | " + a.detail));
    }
}

made* made_named(kvm::Host& h, const std::string& name) {
    auto it = g_objects.find(name);
    if (it == g_objects.end() || !it->second.obj) {
        h.fail("no object " + name + ": orb-object makes one" +
               (g_peers.probe.pid > 0 ? "" : std::string(" (") + kNoPeers + ")"));
        return nullptr;
    }
    return &it->second;
}

void* object_named(kvm::Host& h, const std::string& name) {
    made* m = made_named(h, name);
    return m ? m->obj : nullptr;
}

// The help text of a method; false (with a message) when the object has none of that name.
bool method_signature(kvm::Host& h, void* o, HelpFn help, const std::string& object,
                      const std::string& method, std::string& text) {
    held name{KvMakeStrData(-1, method.c_str())};
    held t{help(o, name.v, nullptr)};
    const char* s = t.v && KvIsString(t.v) ? KvStrPtrFromDataPtr(t.v) : nullptr;
    if (!s) {
        h.fail(object + " has no method \"" + method + "\" (orb-methods " + object + " lists them)");
        return false;
    }
    text = s;
    return true;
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
                                   if (ref.rfind("IOR:", 0) != 0)
                                       return h.usage(
                                           "REF is an IOR: text or @repository, @probe, @teller, "
                                           "not \"" +
                                           w[2] + "\"");
                                   auto klass = fn<CreateClassFn>(h, "bldrExtCreateClassObj");
                                   auto create = fn<CreateFn>(h, "bldrExtCreateObject");
                                   if (!klass || !create) return 1;
                                   return guarded(h, [&] {
                                       held spec{KvMakeArray(0)};
                                       spec.v = KvAddStrToArray(spec.v, 0, ref.c_str());
                                       spec.v = KvAddIntToArray(spec.v, 1, 1);
                                       held none{KvMakeStrData(-1, "")};
                                       int err = 0;
                                       made m;
                                       m.klass = klass(none.v, spec.v, nullptr, &err);
                                       m.obj = m.klass ? create(spec.v, m.klass, &err, nullptr) : nullptr;
                                       if (!m.obj)
                                           return h.fail("no object made (status " + std::to_string(err) +
                                                         ")");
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
                                        for (long i = 0; l && i < KvArraySize(l); i++) {
                                            const char* m = KvStrPtrFromArray(l, i);
                                            line += (i ? " " : "") + fromLatin1(m);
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
                                     std::string text;
                                     if (!method_signature(h, o, help, w[1], w[2], text)) return 1;
                                     *h.out << "\"" << fromLatin1(text.c_str()) << "\"\n";
                                     return 0;
                                 });
                             });

kvm::RegisterCommand modeCmd("orb-mode", "NAME 1|2|3", 2, 2,
                             "set how the object's methods are invoked: 1 synchronous, 2 oneway, 3 deferred",
                             [](kvm::Host& h, const kvm::Words& w) {
                                 long long m;
                                 if (!kvm::parseInt(w[2], 1, 3, m))
                                     return h.usage("the mode is 1, 2 or 3, not \"" + w[2] + "\"");
                                 made* o = made_named(h, w[1]);
                                 auto mode = fn<ModeFn>(h, "bldrExtSetInvocationMode");
                                 if (!o || !mode) return 1;
                                 return guarded(h, [&] {
                                     mode(o->obj, static_cast<int>(m), nullptr);
                                     o->mode = static_cast<int>(m);
                                     *h.out << w[1] << ": mode " << m << "\n";
                                     return 0;
                                 });
                             });

kvm::RegisterCommand invokeCmd(
    "orb-invoke", "NAME METHOD [VALUE...]", 2, kvm::kAny,
    "invoke a method with a value for each in or inout parameter (an out one's place may be given too), "
    "each read by its declared type (orb-help shows them): 7  2.5  [1, [2, \"a\"]]  \"7\" (a text)  any "
    "other text",
    [](kvm::Host& h, const kvm::Words& w) {
        const std::vector<std::string> values(w.begin() + 3, w.end());
        // A malformed list is a usage error whatever the method.
        for (const std::string& v : values) {
            held d{argumentValue(v)};
            if (!d.v) return h.usage("not a list: \"" + v + "\"");
        }
        made* o = made_named(h, w[1]);
        auto invoke = fn<InvokeFn>(h, "bldrInvokeMethodOnExtObj");
        auto help = fn<HelpFn>(h, "bldrExtHelpOnMethod");
        if (!o || !invoke || !help) return 1;
        return guarded(h, [&] {
            std::string text, why;
            if (!method_signature(h, o->obj, help, w[1], w[2], text)) return 1;
            signature sig;
            if (!parseSignature(text, sig)) return h.fail("cannot read the signature " + text);
            // Every value is checked before anything goes out: the peer sees no call.
            held args{KvMakeArray(0)};
            if (!typedArguments(sig, w[2], values, args.v, why)) {
                *h.err << h.command << ": " << why << "\n"
                       << "  " << fromLatin1(text.c_str()) << "\n";
                return h.usage("");
            }
            int err = 0;
            std::string method = w[2];
            DataPtr r = invoke(o->obj, method.data(), args.v, &err);
            if (o->mode == 3 && r && KvIsInt(r))
                *h.out << w[2] << ": request " << KvIntFromDataPtr(r) << " sent\n";
            else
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
                                    auto info = fn<ByNameFn>(h, "bldrExtAdditionalInfo");
                                    if (!info) return 1;
                                    return guarded(h, [&] {
                                        held name{KvMakeStrData(-1, w[1].c_str())};
                                        held all{info(name.v, nullptr)};
                                        // A heading (a text) heads the type texts in the list
                                        // behind it; a heading with none is left out.
                                        std::string heading;
                                        size_t printed = 0;
                                        auto line = [&](const char* t) {
                                            if (!t) return;
                                            if (!heading.empty()) *h.out << heading << "\n";
                                            heading.clear();
                                            *h.out << fromLatin1(t) << "\n";
                                            ++printed;
                                        };
                                        for (long i = 0; all.v && i < KvArraySize(all.v); i++) {
                                            DataPtr e = KvArrayElement(all.v, i);
                                            if (!KvIsArray(e)) {
                                                const char* t = e ? KvStrPtrFromDataPtr(e) : nullptr;
                                                heading = fromLatin1(t);
                                                continue;
                                            }
                                            for (long j = 0; j < KvArraySize(e); j++) {
                                                DataPtr l = KvArrayElement(e, j);
                                                if (KvIsArray(l)) {
                                                    for (long k = 0; k < KvArraySize(l); k++)
                                                        line(KvStrPtrFromArray(l, k));
                                                } else if (l) {
                                                    line(KvStrPtrFromDataPtr(l));
                                                }
                                            }
                                            heading.clear();
                                        }
                                        if (!printed)
                                            *h.out << w[1]
                                                   << ": no typedefs, structs, constants or exceptions\n";
                                        return 0;
                                    });
                                });

}  // namespace

// The readers of orb-invoke serve the other commands that take macro values.
DataPtr kvm::macroValue(const std::string& text) {
    return argumentValue(text);
}

std::string kvm::macroValueText(DataPtr value) {
    return show(value);
}
