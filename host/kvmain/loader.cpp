/*
 * Maps a library into the process and finds its calls by name in the table it hands over. load
 * fills the handle and table of a Library, bind searches that table, and unload closes the handle
 * and clears both. With a null table tableSize gives 0, so bind finds nothing; pointers bound
 * earlier must not be used after unload.
 */
#include "loader.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

#ifndef KV_LIB_DIR
#define KV_LIB_DIR "."
#endif

namespace kvm {

const std::vector<std::pair<std::string, std::string>>& knownLibraries() {
    static const std::vector<std::pair<std::string, std::string>> libs = {
        {"graphics", "GEGetExportTable"}, {"orb", "CORBAGetExportTable"}, {"mail", "MAILGetExportTable"},
        {"macros", "ORGetExportTable"},   {"query", "DBGetExportTable"},
    };
    return libs;
}

std::string libDir() {
    const char* d = std::getenv("KV_LIB_DIR");
    return d ? d : KV_LIB_DIR;
}

bool load(Library& lib, const std::string& dir, std::string& error) {
    std::string path = dir + "/lib" + lib.name + ".so";
    // RTLD_NOW resolves the library's undefined functions here, so a missing one fails the load
    // with a message instead of a later call. RTLD_LOCAL keeps its symbols from serving libraries
    // loaded afterwards.
    lib.handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib.handle) {
        const char* e = dlerror();
        error = e ? e : "dlopen failed";
        return false;
    }
    using TableFn = const KvExportEntry* (*)();
    auto fn = reinterpret_cast<TableFn>(dlsym(lib.handle, lib.exportSymbol.c_str()));
    if (!fn) {
        error = "no " + lib.exportSymbol + " in " + path;
        dlclose(lib.handle);
        lib.handle = nullptr;
        return false;
    }
    lib.table = fn();
    return true;
}

void unload(Library& lib) {
    if (lib.handle) dlclose(lib.handle);
    lib.handle = nullptr;
    lib.table = nullptr;
}

size_t tableSize(const KvExportEntry* table) {
    size_t n = 0;
    if (!table) return 0;
    while (table[n].name || table[n].func) ++n;
    return n;
}

void* bind(const Library& lib, const char* name) {
    // The table is sorted by the byte values of the names: binary search.
    size_t lo = 0, hi = tableSize(lib.table);
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        int c = std::strcmp(lib.table[mid].name, name);
        if (c == 0) return lib.table[mid].func;
        if (c < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return nullptr;
}

}  // namespace kvm
