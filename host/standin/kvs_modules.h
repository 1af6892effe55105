// Test controls of the stand-in's module installer.
//
// OrnInstallModule reads and validates every module it is handed. A module that breaks a
// rule of the container layout is not installed: the call returns -1 and the reason is kept
// in moduleErrors(). Installed modules get macro ids from 10001 on, in installation order;
// the host's own symbol modules "or_syms" and "ge_syms" start at 1 and 5001.
#ifndef KVS_MODULES_H
#define KVS_MODULES_H

#include <cstddef>
#include <string>
#include <vector>

#include "kv/kvdefs.h"

namespace kvs {

struct InstalledModule {
    std::string name;
    const void* header;
    int startInd;
    int macros;
    int codeBytes;
};

// Checks one module against every rule of the layout. With an extent (lo, size) every
// pointer must lie inside it; without one, only what can be read safely is bounded.
// Returns "" for a sound module, else the first fault found.
std::string validateModule(const void* header, const void* lo = nullptr, size_t size = 0);
// The extent of the exported object holding a module (its symbol's size), when the module
// was loaded from a shared library.
bool moduleExtent(const void* header, const void** lo, size_t* size);

const std::vector<InstalledModule>& installedModules();
// Count of each OrnInstallModule call, in order.
const std::vector<int>& installCalls();
const std::vector<std::string>& moduleErrors();

// Answer of OrnGetModuleStartInd for a name (0: not known yet), and how often it was asked.
void setModuleStartInd(const std::string& name, int start);
int startIndQueries(const std::string& name);

}  // namespace kvs

#endif
