// The built libraries, loaded once per test program through kvmain's loader, as the host does.
#ifndef TESTS_LOADED_LIBRARY_H
#define TESTS_LOADED_LIBRARY_H

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "loader.h"

namespace kvt {

// The library called name ("graphics", "mail", ...), loaded on first use and kept loaded.
inline kvm::Library& loadedLibrary(const std::string& name) {
    static std::map<std::string, kvm::Library> libs;
    kvm::Library& l = libs[name];
    if (!l.handle) {
        l.name = name;
        for (auto& [n, sym] : kvm::knownLibraries())
            if (n == name) l.exportSymbol = sym;
        std::string err;
        EXPECT_TRUE(kvm::load(l, kvm::libDir(), err)) << err;
    }
    return l;
}

}  // namespace kvt

#endif
