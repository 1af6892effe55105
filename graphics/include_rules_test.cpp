// The include rules of the graphics folders, checked over the sources: every include names a
// path from the graphics root; outside its own folder a file includes only what the other
// folder offers (its folder header and its record headers), core being open to all; and no
// two headers include each other, directly or round a longer loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = KV_GRAPHICS_DIR;

// What each folder offers the others; core offers every header.
const std::map<std::string, std::set<std::string>> kOffered = {
    {"render", {"render/render.h"}},
    {"edit", {"edit/edit.h"}},
    {"pages", {"pages/pages.h"}},
    {"commands", {"commands/commands.h", "commands/undo.h"}},
    {"chart", {"chart/chart.h"}},
    {"chart/layout", {"chart/layout/layout.h"}},
    {"chart/series", {"chart/series/series.h"}},
    {"pixel", {"pixel/pixel.h", "pixel/pxtools.h"}},
    {"builtins", {"builtins/builtins.h", "builtins/install.h"}},
};

bool isTest(const std::string& rel) {
    return rel.ends_with("_test.cpp") || rel.ends_with("_testing.h");
}

// The chart folder is three object libraries, each a folder of its own; chart/chart.h, the
// records header, belongs to none of them.
const std::set<std::string> kNestedFolders = {"chart/model", "chart/layout", "chart/series"};

std::string folderOf(const std::string& rel) {
    auto slash = rel.find('/');
    if (slash == std::string::npos) return "";
    auto second = rel.find('/', slash + 1);
    if (second != std::string::npos && kNestedFolders.count(rel.substr(0, second)))
        return rel.substr(0, second);
    return rel.substr(0, slash);
}

// Quoted includes that resolve inside the graphics tree, as paths from its root.
std::vector<std::string> graphicsIncludes(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::vector<std::string> out;
    static const std::regex inc(R"re(^\s*#\s*include\s+"([^"]+)")re");
    std::smatch m;
    while (std::getline(in, line))
        if (std::regex_search(line, m, inc)) {
            std::string name = m[1].str();
            // One spelled from the including file's own folder is kept as it stands, so that
            // the check below names it.
            if (fs::exists(kRoot / name) || fs::exists(file.parent_path() / name)) out.push_back(name);
        }
    return out;
}

std::map<std::string, std::vector<std::string>> sources() {
    std::map<std::string, std::vector<std::string>> all;
    for (const auto& e : fs::recursive_directory_iterator(kRoot)) {
        if (!e.is_regular_file()) continue;
        auto ext = e.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        all[fs::relative(e.path(), kRoot).string()] = graphicsIncludes(e.path());
    }
    return all;
}

}  // namespace

TEST(IncludeRules, EachFolderIncludesOnlyWhatTheOthersOffer) {
    auto all = sources();
    ASSERT_FALSE(all.empty());
    for (const auto& [file, incs] : all) {
        for (const auto& inc : incs) {
            // Every include is spelled from the graphics root, so it names an existing file there
            // whichever folder includes it.
            EXPECT_TRUE(fs::exists(kRoot / inc)) << file << " includes " << inc;
            if (isTest(file)) continue;
            std::string from = folderOf(file), to = folderOf(inc);
            if (to.empty() || to == "core" || to == from) continue;
            auto offered = kOffered.find(to);
            ASSERT_NE(offered, kOffered.end()) << inc;
            EXPECT_TRUE(offered->second.count(inc))
                << file << " includes " << inc << ", which " << to << " does not offer the other folders";
        }
    }
}

TEST(IncludeRules, NoHeadersIncludeEachOther) {
    auto all = sources();
    std::map<std::string, int> state;  // 1 on the current path, 2 done
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& h) {
        state[h] = 1;
        path.push_back(h);
        for (const auto& inc : all[h]) {
            if (state[inc] == 1) {
                std::string loop;
                for (auto it = std::find(path.begin(), path.end(), inc); it != path.end(); ++it)
                    loop += *it + " -> ";
                ADD_FAILURE() << "include loop: " << loop << inc;
            } else if (state[inc] == 0) {
                visit(inc);
            }
        }
        path.pop_back();
        state[h] = 2;
    };
    for (const auto& [file, incs] : all)
        if (file.ends_with(".h") && state[file] == 0) visit(file);
}
