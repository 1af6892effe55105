// The include rules of the graphics folders, checked over the sources: every include names a
// path from the graphics root; outside its own folder a file includes only what the other
// folder offers (its folder header and its record headers), core being open to all; a file
// includes headers of its own floor or the floors below, save the lines upincludes.allowed
// lists; and no two headers include each other, directly or round a longer loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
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
    {"face", {"face/export.h"}},
};

// The floors in layer order, lowest first, as graphics/CMakeLists.txt lists them.
std::vector<std::string> floors() {
    std::vector<std::string> out;
    std::stringstream in(KV_GRAPHICS_FLOORS);
    for (std::string floor; std::getline(in, floor, ',');) out.push_back(floor);
    return out;
}

bool isTest(const std::string& rel) {
    return rel.ends_with("_test.cpp") || rel.ends_with("_testing.h");
}

// The chart folder is three object libraries, each a folder of its own; chart/chart.h, the
// records header, belongs to none of them.
std::string folderOf(const std::string& rel) {
    auto slash = rel.find('/');
    if (slash == std::string::npos) return "";
    auto second = rel.find('/', slash + 1);
    if (second != std::string::npos) {
        auto all = floors();
        if (std::find(all.begin(), all.end(), rel.substr(0, second)) != all.end()) return rel.substr(0, second);
    }
    return rel.substr(0, slash);
}

// The floor a file stands on, as its place in the layer order: the floor whose folder holds
// it; a file at the graphics root (gfx.h and the other shared records) is the ground floor's,
// and one in a folder that is no floor (chart/) the lowest floor's under that folder.
int floorOf(const std::string& rel) {
    auto all = floors();
    int best = -1;
    size_t bestLength = 0;
    for (size_t i = 0; i < all.size(); ++i)
        if (rel.starts_with(all[i] + "/") && all[i].size() > bestLength) {
            best = static_cast<int>(i);
            bestLength = all[i].size();
        }
    if (best >= 0) return best;
    auto slash = rel.rfind('/');
    if (slash == std::string::npos) return 0;
    std::string folder = rel.substr(0, slash + 1);
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].starts_with(folder)) return static_cast<int>(i);
    return -1;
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

// The allowed up-includes, "FILE: HEADER" a line with an optional "  # reason"; lines that
// begin with "#" are the file's comments.
const fs::path kAllowedUp = kRoot / "upincludes.allowed";

struct Allowed {
    std::vector<std::string> head;                // the comment lines at the top
    std::map<std::string, std::string> reasoned;  // line -> its own reason
    std::map<std::string, int> lineOf;            // line -> its line number
};

Allowed readAllowed() {
    Allowed out;
    std::ifstream in(kAllowedUp);
    std::string line;
    bool inHead = true;
    for (int n = 1; std::getline(in, line); ++n) {
        if (line.starts_with("#") || line.empty()) {
            if (inHead) out.head.push_back(line);
            continue;
        }
        inHead = false;
        std::string entry = line, reason;
        if (auto hash = line.find(" #"); hash != std::string::npos) {
            entry = line.substr(0, hash);
            reason = line.substr(hash + 1);
        }
        while (!entry.empty() && entry.back() == ' ') entry.pop_back();
        out.lineOf[entry] = n;
        if (!reason.empty()) out.reasoned[entry] = reason;
    }
    return out;
}

// Writes the list anew from the sources: its head, the lines with a reason of their own that
// still go up, then any other up-include under a note that it is not reviewed yet.
void writeAllowed(const Allowed& old, const std::set<std::string>& up) {
    std::ofstream out(kAllowedUp);
    for (const auto& line : old.head) out << line << "\n";
    for (const auto& [entry, reason] : old.reasoned)
        if (up.count(entry)) out << entry << "  " << reason << "\n";
    bool noted = false;
    for (const auto& entry : up) {
        if (old.reasoned.count(entry)) continue;
        if (!noted)
            out << "\n# Up-includes not reviewed yet: each goes when its file moves to the floor of what it does\n"
                   "# or includes down, or gets a reason of its own.\n";
        noted = true;
        out << entry << "\n";
    }
}

}  // namespace

TEST(IncludeRules, EachFloorIncludesItsOwnAndTheFloorsBelow) {
    auto all = sources();
    ASSERT_FALSE(all.empty());
    ASSERT_TRUE(fs::exists(kAllowedUp)) << kAllowedUp;
    std::set<std::string> up;
    for (const auto& [file, incs] : all) {
        int from = floorOf(file);
        EXPECT_GE(from, 0) << file << " is in no floor";
        for (const auto& inc : incs)
            if (floorOf(inc) > from) up.insert(file + ": " + inc);
    }
    Allowed allowed = readAllowed();
    if (std::getenv("KV_WRITE_UPINCLUDES")) {
        writeAllowed(allowed, up);
        GTEST_SKIP() << "wrote " << kAllowedUp;
    }
    auto order = floors();
    for (const auto& entry : up) {
        auto colon = entry.find(": ");
        std::string file = entry.substr(0, colon), inc = entry.substr(colon + 2);
        EXPECT_TRUE(allowed.lineOf.count(entry))
            << file << " includes " << inc << ", a header of " << order[floorOf(inc)] << ", a floor above "
            << order[floorOf(file)] << "; include down, or list \"" << entry << "\" in " << kAllowedUp.string()
            << " with its reason";
    }
    for (const auto& [entry, line] : allowed.lineOf)
        EXPECT_TRUE(up.count(entry)) << kAllowedUp.string() << ":" << line << " \"" << entry
                                     << "\" no longer includes up; delete its line";
}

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
