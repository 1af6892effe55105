// Commands of the stand-in host program. Each area registers its commands; a script is a
// list of lines "command arg...", '#' starting a comment.
#ifndef KVMAIN_COMMANDS_H
#define KVMAIN_COMMANDS_H

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "loader.h"

namespace kvm {

struct Host {
    std::map<std::string, Library> libs;
    std::ostream* out;
    // The library called name, loaded on first use; nullptr (with a message) on failure.
    Library* lib(const std::string& name);
};

using Command = std::function<int(Host&, const std::vector<std::string>&)>;

struct CommandInfo {
    Command run;
    std::string help;
};

std::map<std::string, CommandInfo>& commands();

// Registers a command at static-initialisation time.
struct RegisterCommand {
    RegisterCommand(const std::string& name, const std::string& help, Command run) {
        commands()[name] = CommandInfo{std::move(run), help};
    }
};

int runLine(Host& host, const std::string& line);
int runScript(Host& host, const std::string& path);

}  // namespace kvm

#endif
