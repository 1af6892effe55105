// A scratch directory of the fuzz process (under TMPDIR), removed at exit, for the targets whose
// reader takes a path: the input is written to a file in it before every run.
#ifndef FUZZ_SCRATCH_FILE_H
#define FUZZ_SCRATCH_FILE_H

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

inline const std::string& fuzzScratchDir() {
    // Kept to the end: the exit handler still needs it.
    static const std::string* dir = [] {
        const char* base = std::getenv("TMPDIR");
        std::string tmpl = std::string(base && *base ? base : "/tmp") + "/kvfuzzXXXXXX";
        if (!mkdtemp(tmpl.data())) std::abort();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(fuzzScratchDir(), ec);
        });
        return new std::string(tmpl);
    }();
    return *dir;
}

// Writes bytes to the scratch file name and gives its path.
inline std::string fuzzScratchFile(const char* name, const std::string& bytes) {
    std::string path = fuzzScratchDir() + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
    std::fclose(f);
    return path;
}

#endif
