// A graphics task that takes messages: the messages are queued for the task before it starts,
// its loop takes them one by one, and when nothing more can arrive the stand-in asks it to end
// as a closed window does. Reports what the task did with each message.
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "commands.h"
#include "kv/tasks.h"
#include "kvs_messages.h"
#include "kvs_toolkit.h"
#include "kvstandin.h"

namespace {

using TaskEntry = void (*)(int, char**);
TaskEntry g_entry = nullptr;

int runEntry(int argc, char** argv) {
    g_entry(argc, argv);
    return -1;
}

std::vector<int32_t> numbers(const std::string& s) {
    std::vector<int32_t> v;
    std::stringstream in(s);
    std::string item;
    while (std::getline(in, item, ','))
        v.push_back(static_cast<int32_t>(std::strtol(item.c_str(), nullptr, 10)));
    return v;
}

// One message from its text: scroll:H,V,HVALUE,VVALUE  pointer:X,Y  menu:NAME  expose:X0,Y0,X1,Y1
// dummy  code:N. False for a text that names none.
bool parse(const std::string& a, kvs::Message& m) {
    std::string kind = a.substr(0, a.find(':'));
    std::string rest = a.find(':') == std::string::npos ? "" : a.substr(a.find(':') + 1);
    if (kind == "scroll") {
        m.code = 205;
        m.bytes = kvs::words(numbers(rest));
    } else if (kind == "pointer") {
        std::vector<int32_t> p = numbers(rest);
        p.insert(p.begin(), 2, 0);
        m.code = 206;
        m.bytes = kvs::words(p);
    } else if (kind == "menu") {
        m.code = 202;
        m.bytes.assign(rest.begin(), rest.end());
        m.bytes.push_back(0);
    } else if (kind == "expose") {
        std::vector<int32_t> p = numbers(rest);
        p.insert(p.begin(), {2, 0});
        m.code = 204;
        m.bytes = kvs::words(p);
    } else if (kind == "dummy") {
        m.code = 210;
    } else if (kind == "code") {
        m.code = static_cast<int>(std::strtol(rest.c_str(), nullptr, 10));
    } else {
        return false;
    }
    return true;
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

int loopCommand(kvm::Host& h, const std::vector<std::string>& a) {
    kvm::Library* lib = h.lib("graphics");
    if (!lib) return 1;
    g_entry = kvm::bindAs<TaskEntry>(*lib, "GEpellock");
    if (!g_entry) {
        *h.out << "libgraphics.so has no GEpellock\n";
        return 1;
    }
    PID task = kvs::newTask(1, true, "graphics");
    for (size_t i = 1; i < a.size(); ++i) {
        kvs::Message m;
        if (!parse(a[i], m)) {
            *h.out << "loop: no message \"" << a[i] << "\"\n";
            return 1;
        }
        kvs::postMessage(task, m);
    }
    kvs::clearToolkitCalls();
    kvs::clearSent();
    size_t macrosBefore = kvs::newMacroTasks().size();
    long long clock = kvs::clockMs();
    std::string arg0 = "graphics";
    char* argv[] = {arg0.data(), nullptr};
    int code = kvs::runTask(task, runEntry, 1, argv);

    *h.out << "graphics task " << task << " took its messages and ended with code " << code << "\n";
    for (const kvs::Message& m : kvs::taken(task))
        *h.out << "  message " << m.code << ": " << disposal(m.disposal) << (m.rejected ? ", refused" : "")
               << "\n";
    for (const kvs::Sent& s : kvs::sent())
        *h.out << "  sent message " << s.code << " of " << s.bytes.size() << " bytes to task " << s.to
               << "\n";
    for (size_t i = macrosBefore; i < kvs::newMacroTasks().size(); ++i)
        *h.out << "  started macro \"" << kvs::newMacroTasks()[i].first << "\"\n";
    *h.out << "  waited " << (kvs::clockMs() - clock) << " ms on the host's clock\n";
    if (const kvs::WindowRec* w = kvs::lastWindow())
        if (w->task == task && !w->status.empty()) *h.out << "  status line: " << w->status << "\n";
    kvs::ExitRecord e = kvs::lastExit();
    if (e.task == task) *h.out << "  owned at exit: " << e.blocksLeft << " blocks\n";
    return 0;
}

kvm::RegisterCommand loopCmd(
    "loop",
    "loop [MESSAGE...]: run a graphics task that takes these messages (scroll:H,V,HV,VV "
    "pointer:X,Y menu:NAME expose:X0,Y0,X1,Y1 dummy code:N) and report what it did",
    loopCommand);

}  // namespace
