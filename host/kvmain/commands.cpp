#include "commands.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace kvm {

std::map<std::string, CommandInfo>& commands() {
    static std::map<std::string, CommandInfo> c;
    return c;
}

Library* Host::lib(const std::string& name) {
    auto it = libs.find(name);
    if (it != libs.end()) return &it->second;
    for (auto& [n, sym] : knownLibraries()) {
        if (n != name) continue;
        Library l;
        l.name = n;
        l.exportSymbol = sym;
        std::string err;
        if (!load(l, libDir(), err)) {
            *out << "cannot load lib" << name << ".so: " << err << "\n";
            return nullptr;
        }
        return &(libs[name] = l);
    }
    *out << "unknown library " << name << "\n";
    return nullptr;
}

int runLine(Host& host, const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    std::string w;
    while (in >> w) {
        if (w[0] == '#') break;
        words.push_back(w);
    }
    if (words.empty()) return 0;
    auto it = commands().find(words[0]);
    if (it == commands().end()) {
        *host.out << "unknown command: " << words[0] << "\n";
        return 2;
    }
    return it->second.run(host, words);
}

int runScript(Host& host, const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        *host.out << "cannot read script " << path << "\n";
        return 2;
    }
    std::string line;
    int rc = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        *host.out << "> " << line << "\n";
        int r = runLine(host, line);
        if (r) rc = r;
    }
    return rc;
}

}  // namespace kvm
