// Where the tests that draw write their pictures for a person to look at: one folder of the
// build tree, whichever directory the test runs in, so no picture lands in the sources.
#ifndef GRAPHICS_CORE_PICTURES_TESTING_H
#define GRAPHICS_CORE_PICTURES_TESTING_H

#include <filesystem>
#include <string>

// The build names the folder (build/test/graphics/pictures for the test build).
#ifndef KV_PICTURES_DIR
#error "KV_PICTURES_DIR names the build tree's picture folder"
#endif

// The path of picture file name in the build's picture folder, which is made when missing.
inline std::string picturePath(const std::string& name) {
    const std::filesystem::path dir = KV_PICTURES_DIR;
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

#endif
