// Requests of the paste tests: data written to a new file of the paste directory, and the
// transfer record that names it.
#ifndef GRAPHICS_COMMANDS_PASTE_TESTING_H
#define GRAPHICS_COMMANDS_PASTE_TESTING_H

#include <cstdio>
#include <cstring>
#include <string>

#include "commands/paste.h"
#include "kvs_getselection.h"

// The bytes as the file name of the paste directory; *path, when given, is where it is.
inline XferRequest requestNamed(const std::string& bytes, const char* name, XferTarget target,
                                std::string* path = nullptr) {
    XferRequest req;
    std::memset(&req, 0, sizeof req);
    const KvXferDir* dir = kvs::pasteDirectory();
    std::snprintf(req.file, sizeof req.file, "%s", name);
    const std::string file = std::string(dir->path) + "/" + req.file;
    FILE* f = std::fopen(file.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    req.dir = KvXferDirHandle(dir);
    req.target = target;
    if (path) *path = file;
    return req;
}

inline XferRequest requestWith(const std::string& bytes, XferTarget target = KvXA_STRING) {
    static int n = 0;
    const std::string name = "test" + std::to_string(++n);
    return requestNamed(bytes, name.c_str(), target);
}

#endif
