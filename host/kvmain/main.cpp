// The stand-in host program: loads the libraries, binds them by name and runs host actions
// given on the command line or in a script.
#include <iostream>
#include <string>

#include "commands.h"

namespace {

kvm::RegisterCommand helpCmd("help", "list the commands", [](kvm::Host& h, const std::vector<std::string>&) {
    for (auto& [name, info] : kvm::commands()) *h.out << "  " << name << "  " << info.help << "\n";
    return 0;
});

kvm::RegisterCommand loadCmd("load", "load LIB: load a library and show its export table size",
                             [](kvm::Host& h, const std::vector<std::string>& a) {
                                 if (a.size() < 2) return 2;
                                 kvm::Library* l = h.lib(a[1]);
                                 if (!l) return 1;
                                 *h.out << "lib" << a[1] << ".so: " << kvm::tableSize(l->table)
                                        << " exported names\n";
                                 return 0;
                             });

}  // namespace

int main(int argc, char** argv) {
    kvm::Host host;
    host.out = &std::cout;
    if (argc >= 3 && std::string(argv[1]) == "--script") return kvm::runScript(host, argv[2]);
    if (argc < 2) {
        std::cerr << "usage: kvmain --script FILE | kvmain COMMAND [ARG...]\n";
        return 2;
    }
    std::string line;
    for (int i = 1; i < argc; ++i) line += std::string(i > 1 ? " " : "") + argv[i];
    return kvm::runLine(host, line);
}
