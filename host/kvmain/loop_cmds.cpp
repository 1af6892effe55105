// A graphics task that takes messages: the messages are queued for the task before it starts,
// its loop takes them one by one, and when nothing more can arrive the stand-in asks it to end
// as a closed window does. Reports what the task did with each message.
#include <string>
#include <vector>

#include "commands.h"
#include "kv/data.h"
#include "kv/messages.h"
#include "kv/tasks.h"
#include "kvs_messages.h"
#include "kvs_toolkit.h"
#include "kvstandin.h"

namespace {

// The synchronous macro request of another task.
constexpr int kMacroRequest = 163;

using TaskEntry = void (*)(int, char**);
// Carries the address bound in loopCommand to runEntry, whose parameters have no place for it.
// loopCommand sets and tests it before runTask, because runEntry calls through it without a check.
TaskEntry g_entry = nullptr;

// The entry is bound as a void function, while runTask is given one that returns int. The -1 keeps
// a loop that simply returned apart from code 0, the only one loopCommand counts as success.
int runEntry(int argc, char** argv) {
    g_entry(argc, argv);
    return -1;
}

// Exactly n comma-separated whole numbers of 32 bits.
bool numbers(const std::string& s, size_t n, std::vector<int32_t>& v) {
    v.clear();
    size_t at = 0;
    // For "3,4" the first pass takes "3" and moves at to 2, and the second finds no comma and
    // takes "4", so two numbers are stored. The count is compared only after the loop: v may hold
    // numbers even when the result is false, and the caller must then ignore it.
    for (;;) {
        size_t comma = s.find(',', at);
        long long x;
        if (!kvm::parseInt(s.substr(at, comma == std::string::npos ? std::string::npos : comma - at),
                           -0x7fffffffLL - 1, 0x7fffffff, x))
            return false;
        v.push_back(static_cast<int32_t>(x));
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    return v.size() == n;
}

// One message from its text: scroll:H,V,HVALUE,VVALUE  pointer:X,Y  menu:NAME  expose:X0,Y0,X1,Y1
// dummy  sync:ID[,VALUE] (a macro request, 163)  async:ID[,VALUE] (a macro message, 203)
// code:N. False for a text that is none of these, or whose numbers are not all there.
bool parse(const std::string& a, kvs::Message& m) {
    // Without a colon, find gives npos, so the whole text becomes the kind and rest is empty.
    // menu, sync, async and dummy test colon itself, since an empty rest does not tell a bare word
    // from one that ends in a colon.
    size_t colon = a.find(':');
    std::string kind = a.substr(0, colon);
    std::string rest = colon == std::string::npos ? "" : a.substr(colon + 1);
    std::vector<int32_t> p;
    if (kind == "scroll") {
        if (!numbers(rest, 4, p)) return false;
        m.code = KV_MSG_SCROLL;
        m.bytes = kvs::words(p);
    } else if (kind == "pointer") {
        if (!numbers(rest, 2, p)) return false;
        // This is the count-and-value form of insert and puts two zeros in front: pointer:5,7
        // becomes the words 0, 0, 5, 7.
        p.insert(p.begin(), 2, 0);
        m.code = KV_MSG_POINTER;
        m.bytes = kvs::words(p);
    } else if (kind == "menu") {
        if (colon == std::string::npos) return false;
        m.code = KV_MSG_MENU_BAR;
        m.bytes.assign(rest.begin(), rest.end());
        // The name travels with its closing zero byte as part of the message, so an empty name
        // still gives one byte.
        m.bytes.push_back(0);
    } else if (kind == "expose") {
        if (!numbers(rest, 4, p)) return false;
        // The braces make this a list, so the words put in front are 2 and 0, not two zeros as for
        // pointer: expose:1,2,3,4 becomes 2, 0, 1, 2, 3, 4.
        p.insert(p.begin(), {2, 0});
        m.code = KV_MSG_SYSTEM_EVENT;
        m.bytes = kvs::words(p);
    } else if (kind == "dummy") {
        if (colon != std::string::npos) return false;
        m.code = KV_MSG_WAKE_UP;
    } else if (kind == "sync" || kind == "async") {
        // ID, or ID,VALUE with the value read as orb-invoke reads it.
        if (colon == std::string::npos) return false;
        // Only the first comma separates, so the value may contain commas of its own: sync:5,[1,
        // 2] gives the id 5 and the value text "[1, 2]".
        const size_t comma = rest.find(',');
        long long id;
        if (!kvm::parseInt(rest.substr(0, comma), -0x7fffffffLL - 1, 0x7fffffff, id)) return false;
        DataPtr v = nullptr;
        // A value that macroValue cannot read makes the whole message invalid. A null v further
        // down therefore means only that no value was given.
        if (comma != std::string::npos && !(v = kvm::macroValue(rest.substr(comma + 1)))) return false;
        // The two kinds carry the same parts differently. A request keeps the id in ipc[1] and the
        // value in data, with hasData telling whether there is one; a macro message packs the id
        // as one word in front of the value's bytes.
        if (kind == "sync") {
            m.code = kMacroRequest;
            m.ipc[1] = static_cast<int>(id);
            m.hasData = v != nullptr;
            if (v) m.data = kvs::valueBytes(v);
        } else {
            m.code = KV_MSG_ASYNC_MACRO;
            m.bytes = kvs::words({static_cast<int32_t>(id)});
            const std::vector<uint8_t> b = kvs::valueBytes(v);
            m.bytes.insert(m.bytes.end(), b.begin(), b.end());
        }
        if (v) KvFreeData(v);
    } else if (kind == "code") {
        long long c;
        if (!kvm::parseInt(rest, 0, 0x7fffffff, c)) return false;
        m.code = static_cast<int>(c);
    } else {
        return false;
    }
    return true;
}

// What a message code is to a graphics task's loop.
const char* messageName(int code) {
    switch (code) {
        case KV_MSG_MENU_BAR:
            return "menu bar";
        case kMacroRequest:
            return "macro request";
        case KV_MSG_ASYNC_MACRO:
            return "macro message";
        case KV_MSG_SYSTEM_EVENT:
            return "system event";
        case KV_MSG_SCROLL:
            return "scroll";
        case KV_MSG_POINTER:
            return "pointer";
        case 207:
        case 208:
        case 209:
        case KV_MSG_WAKE_UP:
            return "wake-up";
        // code:N lets through any number from 0 to 2147483647, and sent messages are named here
        // too, so a code outside the cases must still give a text.
        default:
            return "no handler";
    }
}

const char* disposal(kvs::Disposal d) {
    switch (d) {
        case kvs::Disposal::Discarded:
            return "discarded";
        case kvs::Disposal::Absorbed:
            return "absorbed";
        case kvs::Disposal::Copied:
            return "copied out";
        default:
            return "left";
    }
}

// How the task answered a macro message, if it did.
std::string answer(const kvs::Reply& r) {
    switch (r.kind) {
        case kvs::Reply::Kind::Error:
            return ", answered with error " + kvm::describeCode(r.code);
        case kvs::Reply::Kind::TextError:
            return ", answered with error " + std::to_string(r.code) + ": " + r.text;
        case kvs::Reply::Kind::Value: {
            // The value is freed here once its text has been built, so s must be complete before
            // the free.
            DataPtr v = kvs::replyValue(r);
            std::string s = ", answered " + kvm::macroValueText(v);
            if (v) KvFreeData(v);
            return s;
        }
        case kvs::Reply::Kind::Text:
            return ", answered \"" + r.text + "\"";
        default:
            return "";
    }
}

int loopCommand(kvm::Host& h, const kvm::Words& a) {
    // Every argument is parsed before the library is loaded or a task is made, so a bad last
    // message leaves no half-prepared task behind.
    std::vector<kvs::Message> messages;
    for (size_t i = 1; i < a.size(); ++i) {
        kvs::Message m;
        if (!parse(a[i], m)) return h.usage("not a message: \"" + a[i] + "\"");
        messages.push_back(m);
    }
    kvm::Library* lib = h.lib("graphics");
    if (!lib) return 1;
    g_entry = kvm::bindAs<TaskEntry>(*lib, "GEpellock");
    if (!g_entry) return h.fail("libgraphics.so has no GEpellock");
    PID task = kvs::newTask(1, true, "graphics");
    for (const kvs::Message& m : messages) kvs::postMessage(task, m);
    // Emptying the record of sent messages makes the list below show this run alone. The macro
    // tasks are not emptied; their number is noted instead and printing starts from that index:
    // with 2 before and 3 after, only entry 2 is printed.
    kvs::clearToolkitCalls();
    kvs::clearSent();
    size_t macrosBefore = kvs::newMacroTasks().size();
    long long clock = kvs::clockMs();
    // argv has the form main gets: a writable string and a closing null that argc does not count.
    // It points into arg0, which must therefore live until runTask returns.
    std::string arg0 = "graphics";
    char* argv[] = {arg0.data(), nullptr};
    int code = kvs::runTask(task, runEntry, 1, argv);

    *h.out << "graphics task " << task << " took its messages and ended with code " << kvm::describeCode(code)
           << "\n";
    *h.out << "  why: when its queue stays empty the host asks it to end, as a closed window does (message "
              "203)\n";
    if (const size_t dropped = kvs::takenDropped(task))
        *h.out << "  (the first " << dropped << " messages taken are not listed: the host keeps the last "
               << kvs::kRecordKept << ")\n";
    for (const kvs::Message& m : kvs::taken(task))
        *h.out << "  message " << m.code << " (" << messageName(m.code) << "): " << disposal(m.disposal)
               << (m.rejected ? ", refused" : "") << answer(m.reply) << "\n";
    *h.out << "  (discarded: acted on, the host drops it; absorbed: taken over by the task; left: not acted "
              "on)\n";
    for (const kvs::Sent& s : kvs::sent())
        *h.out << "  sent message " << s.code << " (" << messageName(s.code) << ") of " << s.bytes.size()
               << " bytes to task " << s.to << "\n";
    for (size_t i = macrosBefore; i < kvs::newMacroTasks().size(); ++i)
        *h.out << "  started macro \"" << kvs::newMacroTasks()[i].first << "\"\n";
    *h.out << "  waited " << (kvs::clockMs() - clock)
           << " ms on the host's clock (it moves by each time-out)\n";
    // The last window may belong to another task, so its status line is shown only when the task
    // number matches. The exit record below is filtered the same way.
    if (const kvs::WindowRec* w = kvs::lastWindow())
        if (w->task == task && !w->status.empty())
            *h.out << "  status line: " << kvm::statusText(w->status) << "\n";
    kvs::ExitRecord e = kvs::lastExit();
    if (e.task == task) *h.out << "  owned at exit: " << e.blocksLeft << " blocks\n";
    // Only the task's end code decides the status. A refused or unhandled message shows in the
    // report but does not by itself make the command fail.
    return code == 0 ? 0 : 1;
}

kvm::RegisterCommand loopCmd(
    "loop", "[MESSAGE...]", 0, kvm::kAny,
    "run a graphics task that takes these messages (scroll:H,V,HVALUE,VVALUE "
    "pointer:X,Y menu:NAME expose:X0,Y0,X1,Y1 dummy sync:ID[,VALUE] async:ID[,VALUE] "
    "code:N) and report what it did with each",
    loopCommand);

}  // namespace
