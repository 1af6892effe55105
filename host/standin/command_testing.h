// Runs a command of the machine's own tools (pdffonts, pdftotext, pdfimages, ...) for a test
// and gives what it printed on its standard output.
#ifndef KVS_COMMAND_TESTING_H
#define KVS_COMMAND_TESTING_H

#include <cstdio>
#include <string>

namespace kvs {

inline std::string commandOutput(const std::string& cmd) {
    std::string out;
    if (FILE* f = popen(cmd.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
        pclose(f);
    }
    return out;
}

}  // namespace kvs

#endif
