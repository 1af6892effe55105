// Catalogue ids are written as numbers only in msgids.h; everywhere else they go by name. The
// check reads every .h and .cpp under the graphics root except msgids.h and msgids_test.cpp
// (which pins the names the tests use to their numbers) and refuses an integer literal when:
//  - it is code: comments, string literals and character literals are blanked first;
//  - it is a decimal integer literal (a suffix such as u or L allowed), not a part of a floating
//    literal or of a hexadecimal one, and its value lies in 10000..23999;
//  - its value is a catalogue id: msgids.h names it, or the stand-in catalogue
//    (host/standin/catalogue.txt) lists it;
//  - it is not plainly a measure. A measure is a number inside the braces of a GRect{...} or a
//    GPoint{...} (coordinates), or a number on one of the lines of kMeasures below: sizes and
//    ranges that happen to equal an id, each found by a piece of its line's code so that the
//    line may move, and each with why it is no id.
// Numbers of the range that are no id (a zoom of 10000, a page height of 11000, the 21600 of the
// preset shapes) pass because msgids.h does not name them. A kMeasures line that is no longer
// in the tree fails as well, so that the list holds only what it needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "msgids.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = KV_GRAPHICS_DIR;
const fs::path kCatalogue = kRoot.parent_path() / "host" / "standin" / "catalogue.txt";

struct Measure {
    const char* code;  // a piece of the line's code that holds the number
    const char* why;
};

const Measure kMeasures[] = {
    {"EXPECT_EQ(m.hRange, 10001)",
     "edit/viewwin_test.cpp: a scroll range, the scroll maximum 10000 plus one"},
    {"grHandoutCells(6, 7501, 10001,", "pages/printing_test.cpp: the height of a handout page"},
};

std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The text with comments, string literals and character literals blanked (line breaks kept, so
// that positions keep their line numbers).
std::string codeOnly(const std::string& src) {
    std::string out = src;
    auto blank = [&](size_t from, size_t to) {
        for (size_t k = from; k < to && k < out.size(); ++k)
            if (out[k] != '\n') out[k] = ' ';
    };
    size_t i = 0;
    const size_t n = src.size();
    while (i < n) {
        if (src.compare(i, 2, "//") == 0) {
            size_t e = src.find('\n', i);
            e = e == std::string::npos ? n : e;
            blank(i, e);
            i = e;
        } else if (src.compare(i, 2, "/*") == 0) {
            size_t e = src.find("*/", i + 2);
            e = e == std::string::npos ? n : e + 2;
            blank(i, e);
            i = e;
        } else if (src[i] == 'R' && i + 1 < n && src[i + 1] == '"' &&
                   (i == 0 || !(std::isalnum(static_cast<unsigned char>(src[i - 1])) || src[i - 1] == '_'))) {
            const size_t open = src.find('(', i + 2);
            const std::string close = ")" + src.substr(i + 2, open - i - 2) + "\"";
            size_t e = src.find(close, open);
            e = e == std::string::npos ? n : e + close.size();
            blank(i, e);
            i = e;
        } else if (src[i] == '"' ||
                   (src[i] == '\'' && (i == 0 || !std::isdigit(static_cast<unsigned char>(src[i - 1]))))) {
            // A quote after a digit is a digit separator, not a character literal.
            const char q = src[i];
            size_t e = i + 1;
            while (e < n && src[e] != q && src[e] != '\n') e += src[e] == '\\' ? 2 : 1;
            blank(i, e + 1);
            i = e + 1;
        } else {
            ++i;
        }
    }
    return out;
}

// The value -> names of the enumerators of msgids.h that are given a number.
std::map<long, std::vector<std::string>> namedIds() {
    std::map<long, std::vector<std::string>> ids;
    const std::string code = codeOnly(readFile(kRoot / "msgids.h"));
    static const std::regex entry(R"re(\b([A-Z][A-Z0-9_]*)\s*=\s*([0-9]+)\b)re");
    for (std::sregex_iterator it(code.begin(), code.end(), entry), end; it != end; ++it)
        ids[std::stol((*it)[2].str())].push_back((*it)[1].str());
    return ids;
}

// The ids of the stand-in catalogue.
std::vector<long> catalogueIds() {
    std::vector<long> ids;
    std::ifstream in(kCatalogue);
    std::string line;
    static const std::regex entry(R"re(^([0-9]+)\t)re");
    std::smatch m;
    while (std::getline(in, line))
        if (std::regex_search(line, m, entry)) ids.push_back(std::stol(m[1].str()));
    return ids;
}

struct Found {
    int line;
    long value;
    std::string text;  // the line as written
};

// The decimal integer literals of 10000..23999 in the code of src that are in ids and are no
// measure; used[k] is set for each kMeasures line that excused one.
std::vector<Found> idLiterals(const std::string& src, const std::map<long, std::string>& ids,
                              std::vector<bool>* used = nullptr) {
    const std::string code = codeOnly(src);
    auto linesOf = [](const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    };
    const std::vector<std::string> lines = linesOf(code), written = linesOf(src);
    // Where each line starts, to turn an offset into a line number.
    std::vector<size_t> starts{0};
    for (size_t k = 0; k < code.size(); ++k)
        if (code[k] == '\n') starts.push_back(k + 1);
    // The type, then perhaps the name of the variable and an equals sign, right before the brace.
    static const std::regex geometry(R"re(\b(GRect|GPoint)(\s+[A-Za-z_]\w*)?\s*=?\s*$)re");
    // A character that a number's token may not touch: letters, digits, _, a point, a separator.
    auto joins = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '\'';
    };
    std::vector<Found> out;
    for (size_t i = 0; i < code.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(code[i])) || (i > 0 && joins(code[i - 1]))) continue;
        const size_t at = i;
        std::string digits;
        for (; i < code.size() && (std::isdigit(static_cast<unsigned char>(code[i])) || code[i] == '\''); ++i)
            if (code[i] != '\'') digits += code[i];
        while (i < code.size() && std::string_view("uUlL").find(code[i]) != std::string_view::npos) ++i;
        const bool whole = i >= code.size() || !joins(code[i]);
        --i;  // the loop steps past the token
        if (!whole || digits.size() != 5) continue;
        const long v = std::stol(digits);
        if (v < 10000 || v > 23999 || !ids.count(v)) continue;
        // Inside the braces of a GRect or GPoint: coordinates.
        int depth = 0;
        size_t open = std::string::npos;
        for (size_t k = at; k-- > 0;) {
            if (code[k] == '}') ++depth;
            if (code[k] == '{' && depth-- == 0) {
                open = k;
                break;
            }
            if (code[k] == ';') break;
        }
        if (open != std::string::npos &&
            std::regex_search(code.substr(open >= 40 ? open - 40 : 0, std::min<size_t>(open, 40)), geometry))
            continue;
        const int line =
            static_cast<int>(std::upper_bound(starts.begin(), starts.end(), at) - starts.begin());
        const std::string& text = lines[static_cast<size_t>(line - 1)];
        bool measure = false;
        for (size_t k = 0; k < std::size(kMeasures); ++k)
            if (text.find(kMeasures[k].code) != std::string::npos) {
                measure = true;
                if (used) (*used)[k] = true;
            }
        if (!measure) out.push_back({line, v, written[static_cast<size_t>(line - 1)]});
    }
    return out;
}

}  // namespace

TEST(MsgIdRules, NoCatalogueIdIsWrittenAsANumberOutsideMsgids) {
    const auto named = namedIds();
    ASSERT_FALSE(named.empty());
    std::map<long, std::string> ids;
    for (const auto& [v, names] : named) {
        std::string all;
        for (const auto& s : names) all += (all.empty() ? "" : ", ") + s;
        ids[v] = "msgids.h names it " + all;
    }
    const auto listed = catalogueIds();
    ASSERT_FALSE(listed.empty()) << kCatalogue;
    for (long v : listed)
        if (!ids.count(v)) ids[v] = "the stand-in catalogue lists it";

    std::vector<bool> used(std::size(kMeasures), false);
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(kRoot)) {
        if (!e.is_regular_file()) continue;
        const auto ext = e.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        const std::string rel = fs::relative(e.path(), kRoot).string();
        if (rel == "msgids.h" || rel == "msgids_test.cpp") continue;
        ++files;
        for (const Found& f : idLiterals(readFile(e.path()), ids, &used))
            ADD_FAILURE()
                << rel << ":" << f.line << ": " << f.value << " is a catalogue id (" << ids[f.value]
                << "); write its name, or, if the number is a measure, list its line in kMeasures of "
                   "msgid_rules_test.cpp\n    "
                << f.text;
    }
    EXPECT_GT(files, 100);
    for (size_t k = 0; k < used.size(); ++k)
        EXPECT_TRUE(used[k]) << "kMeasures lists \"" << kMeasures[k].code
                             << "\", which no line holds any more";
}

// The check sees code only and decimal integers only, and takes the coordinates of a GRect or a
// GPoint for measures, but not the numbers of any other list.
TEST(MsgIdRules, OnlyAnIdWrittenInCodeCounts) {
    const std::map<long, std::string> ids = {{POKE_ATTRIBUTES, "POKE_ATTRIBUTES"},
                                             {GE_MSG_NOTHING_MARKED, "GE_MSG_NOTHING_MARKED"}};
    const std::string src =
        "int a = 10204;  // 10204 in a comment\n"
        "/* 10204\n 23563 */ const char* s = \"10204\"; char c = '1';\n"
        "double f = 10204.0, g = 1.10204, h = 10204e0; int x = 0x10204, y = 10205;\n"
        "GRect r = GRect{0, 0, 10204, 23563}; GPoint p{10204, 1};\n"
        "return noObjs(gfx, 23563u); int t[] = {0, 10204};\n"
        "int sep = 10'204; auto raw = R\"x(10204)x\";\n";
    const auto found = idLiterals(src, ids);
    std::vector<std::pair<int, long>> got;
    for (const Found& f : found) got.emplace_back(f.line, f.value);
    EXPECT_EQ(
        got,
        (std::vector<std::pair<int, long>>{
            {1, POKE_ATTRIBUTES}, {6, GE_MSG_NOTHING_MARKED}, {6, POKE_ATTRIBUTES}, {7, POKE_ATTRIBUTES}}));
}
