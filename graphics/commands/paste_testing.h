// Requests of the paste tests: data written to a new file of the paste directory, and the
// transfer record that names it.
#ifndef GRAPHICS_COMMANDS_PASTE_TESTING_H
#define GRAPHICS_COMMANDS_PASTE_TESTING_H

#include <cstdio>
#include <cstring>
#include <string>

#include "commands/paste.h"
#include "kvs_getselection.h"

inline XferRequest requestWith(const std::string& bytes, XferTarget target = KvXA_STRING) {
    static int n = 0;
    XferRequest req;
    std::memset(&req, 0, sizeof req);
    const KvXferDir* dir = kvs::pasteDirectory();
    std::snprintf(req.file, sizeof req.file, "test%d", ++n);
    const std::string path = std::string(dir->path) + "/" + req.file;
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    req.dir = KvXferDirHandle(dir);
    req.target = target;
    return req;
}

#endif
