// Loading the libraries and binding their calls by name, as the host does.
#ifndef KVMAIN_LOADER_H
#define KVMAIN_LOADER_H

#include <string>
#include <vector>

#include "kv/kvdefs.h"

namespace kvm {

struct Library {
    std::string name;          // "graphics", "orb", ...
    std::string exportSymbol;  // "GEGetExportTable", ...
    void* handle = nullptr;
    const KvExportEntry* table = nullptr;
};

// The five libraries and the one symbol each exports.
const std::vector<std::pair<std::string, std::string>>& knownLibraries();

// Loads lib<name>.so from dir, finds its export-table function and calls it.
bool load(Library& lib, const std::string& dir, std::string& error);
void unload(Library& lib);

// Binds a call by name through the table; nullptr when the name is not there.
void* bind(const Library& lib, const char* name);
template <class F>
F bindAs(const Library& lib, const char* name) {
    return reinterpret_cast<F>(bind(lib, name));
}

// Number of pairs before the closing null pair.
size_t tableSize(const KvExportEntry* table);

// Default directory of the built libraries (KV_LIB_DIR overrides).
std::string libDir();

}  // namespace kvm

#endif
