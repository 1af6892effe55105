// The layers of the ORB's transport, checked over its sources: each file includes only files of
// its own layer or of one below, so calls go downwards only. The connections tell objects and
// requests of a connection that goes through the drop callbacks those register, and the
// request layer's members that serve incoming calls live with the callback server above it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = KV_ORB_DIR;

// Each file by its name without the ending; the bridge above them all is not checked.
const std::map<std::string, int> kLayer = {
    // values, their coding and the GIOP messages
    {"orbdefs", 0},      {"msgids", 0},        {"exception", 0}, {"list", 0}, {"cdr", 0}, {"typecode", 0},
    {"msgbase", 0},      {"msgreq", 0},        {"msgreply", 0},  {"ior", 1},  // object references (and this
                                                                              // machine's address)
    {"iiopsocket", 2},                                                        // one TCP endpoint
    {"connections", 3},                                          // the open connections, shared and counted
    {"corba_object", 4}, {"corba_request", 5}, {"callback", 6},  // the callback server
};

std::vector<std::string> orbIncludes(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::vector<std::string> out;
    static const std::regex inc(R"re(^\s*#\s*include\s+"([^"/]+)\.h")re");
    std::smatch m;
    while (std::getline(in, line))
        if (std::regex_search(line, m, inc)) out.push_back(m[1].str());
    return out;
}

}  // namespace

TEST(OrbLayers, EveryLayerIsThere) {
    for (const auto& [stem, layer] : kLayer)
        EXPECT_TRUE(fs::exists(kRoot / (stem + ".h"))) << stem << ".h (layer " << layer << ")";
}

TEST(OrbLayers, EachFileIncludesItsOwnLayerOrBelow) {
    int checked = 0;
    for (const auto& e : fs::directory_iterator(kRoot)) {
        std::string name = e.path().filename().string();
        if (name.ends_with("_test.cpp") || (e.path().extension() != ".h" && e.path().extension() != ".cpp"))
            continue;
        auto own = kLayer.find(e.path().stem().string());
        if (own == kLayer.end()) continue;
        checked++;
        for (const auto& inc : orbIncludes(e.path())) {
            auto to = kLayer.find(inc);
            if (to == kLayer.end()) continue;
            EXPECT_LE(to->second, own->second) << name << " includes " << inc << ".h, a layer above its own";
        }
    }
    EXPECT_GE(checked, static_cast<int>(kLayer.size()));
}
