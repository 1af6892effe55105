// The shared helpers stay shared: outside thing.h no function hands out a thing's type data
// through a cast of its own (tData does, checking the type), and outside core/things.h none
// clamps or truncates a wide value to the 32-bit range by itself (grClamp32, grTrunc32 do).
// Checked over the graphics sources, the converter and the benchmarks, which read the same
// records.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = KV_GRAPHICS_DIR;

const std::string kRecord =
    "(?:TextBoxData|ImageData|TextData|GroupData|LineData|RectData|EllData|InsetData|PlaceholderData)";

// The text with comments, string and character literals blanked (newlines kept), so that
// braces and names inside them count for nothing.
std::string code(const std::string& s) {
    std::string out = s;
    for (size_t i = 0; i < out.size(); ++i) {
        if (out.compare(i, 2, "//") == 0) {
            while (i < out.size() && out[i] != '\n') out[i++] = ' ';
        } else if (out.compare(i, 2, "/*") == 0) {
            size_t end = out.find("*/", i + 2);
            end = end == std::string::npos ? out.size() : end + 2;
            for (; i < end; ++i)
                if (out[i] != '\n') out[i] = ' ';
            --i;
        } else if (out[i] == '"' || out[i] == '\'') {
            const char q = out[i++];
            while (i < out.size() && out[i] != q && out[i] != '\n') {
                if (out[i] == '\\' && i + 1 < out.size()) out[i++] = ' ';
                out[i++] = ' ';
            }
        }
    }
    return out;
}

// The body of the block opening at text[open] ('{'), without its braces.
std::string body(const std::string& text, size_t open) {
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        if (text[i] == '{') ++depth;
        if (text[i] == '}' && --depth == 0) return text.substr(open + 1, i - open - 1);
    }
    return text.substr(open + 1);
}

struct Finding {
    size_t offset;
    std::string what;
};

// Calls f(offset of the line, its match, offset of the opening brace) for each line of the text
// that heads a block as head does. Heads are matched line by line: the sources open a function
// or lambda body on its head's line, and a regex over one line stays quick.
template <typename F>
void eachHead(const std::string& text, const char* needed, const std::regex& head, F f) {
    for (size_t at = 0; at < text.size();) {
        size_t eol = text.find('\n', at);
        if (eol == std::string::npos) eol = text.size();
        const std::string line = text.substr(at, eol - at);
        std::smatch m;
        if (line.find('{') != std::string::npos && line.find(needed) != std::string::npos &&
            std::regex_search(line, m, head))
            f(at + m.position(), m, at + m.position() + m.length() - 1);
        at = eol + 1;
    }
}

// Functions returning a record pointer, and lambdas made of one return, that hand out a data
// member cast to a record pointer (a cast read through at once is a field read, not an accessor).
std::vector<Finding> accessors(const std::string& src) {
    const std::string text = code(src);
    static const std::regex fn(R"(\b(?:const\s+)?)" + kRecord +
                               R"(\s*\*\s*(\w+)\s*\([^;{}()]*\)\s*(?:const\s*)?\{)");
    static const std::regex lambda(R"(\[[^\]\[;]*\]\s*\([^;{}()]*\)\s*(?:->[^{;]*)?\{)");
    static const std::regex cast(R"((?:_cast\s*<\s*(?:const\s+)?)" + kRecord +
                                 R"(\s*\*\s*>\s*\([^;()]*(?:->|\.)\s*data\s*\)|\(\s*(?:const\s+)?)" +
                                 kRecord +
                                 R"(\s*\*\s*\)\s*[\w.>\[\]-]*(?:->|\.)\s*data\b)(?!\s*(?:->|\.|\[)))");
    static const std::regex oneReturn(R"(^\s*return\b[^;]*;\s*$)");
    std::vector<Finding> out;
    eachHead(text, "Data", fn, [&](size_t at, const std::smatch& m, size_t open) {
        if (std::regex_search(body(text, open), cast)) out.push_back({at, m[1].str()});
    });
    eachHead(text, "]", lambda, [&](size_t at, const std::smatch&, size_t open) {
        const std::string b = body(text, open);
        if (std::regex_search(b, oneReturn) && std::regex_search(b, cast)) out.push_back({at, "a lambda"});
    });
    return out;
}

// Functions and lambdas of one wide parameter that hold a value between both 32-bit limits.
std::vector<Finding> clamps(const std::string& src) {
    const std::string text = code(src);
    static const std::string wide = R"((?:int64_t|long\s+long|long|double|float))";
    static const std::regex fn(R"(\b(?:int|int32_t|long)\s+(\w+)\s*\(\s*(?:const\s+)?)" + wide +
                               R"(\s+\w+\s*\)\s*\{)");
    static const std::regex lambda(R"(\[[^\]\[;]*\]\s*\(\s*(?:const\s+)?)" + wide +
                                   R"(\s+\w+\s*\)\s*(?:->[^{;]*)?\{)");
    static const std::regex low(R"(INT32_MIN|INT_MIN|-\s*2147483648|2147483647\s*-\s*1)");
    static const std::regex high(R"(INT32_MAX|INT_MAX|\b2147483647\b)");
    std::vector<Finding> out;
    auto test = [&](const std::string& what, size_t at, size_t open) {
        const std::string b = body(text, open);
        if (std::regex_search(b, low) && std::regex_search(b, high)) out.push_back({at, what});
    };
    eachHead(text, "(", fn,
             [&](size_t at, const std::smatch& m, size_t open) { test(m[1].str(), at, open); });
    eachHead(text, "]", lambda,
             [&](size_t at, const std::smatch&, size_t open) { test("a lambda", at, open); });
    return out;
}

int lineOf(const std::string& s, size_t offset) {
    return 1 + static_cast<int>(std::count(s.begin(), s.begin() + static_cast<long>(offset), '\n'));
}

// Every source the rules cover, as (path shown, text).
std::vector<std::pair<std::string, std::string>> sources() {
    std::vector<std::pair<std::string, std::string>> out;
    const fs::path top = kRoot.parent_path();
    for (const fs::path& dir : {kRoot, top / "host" / "converter", top / "bench"}) {
        if (!fs::exists(dir)) continue;
        for (const auto& e : fs::recursive_directory_iterator(dir)) {
            const auto ext = e.path().extension();
            if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            // This file quotes the shapes it refuses.
            if (e.path().filename() == "shared_helpers_test.cpp") continue;
            std::ifstream in(e.path());
            std::stringstream ss;
            ss << in.rdbuf();
            out.emplace_back(fs::relative(e.path(), top).string(), ss.str());
        }
    }
    return out;
}

}  // namespace

TEST(SharedHelpers, TheRulesKnowTheShapesOfALocalCopy) {
    struct Case {
        const char* src;
        bool accessor, clamp;
    };
    const Case cases[] = {
        // accessors, checked or not, of a thing or of a context's root
        {"PlaceholderData* phData(thing* t) {\n return t && t->type == PLACEHOLDER ? "
         "static_cast<PlaceholderData*>(t->data) : nullptr;\n}",
         true, false},
        {"static GroupData* items(thing* g) { return static_cast<GroupData*>(g->data); }", true, false},
        {"GroupData* listOf(GFX* gfx) {\n thing* r = gfx->rootGroup;\n return r ? (GroupData*)r->data : "
         "nullptr;\n}",
         true, false},
        {"const RectData* rectData(const thing* t) { return reinterpret_cast<const RectData*>(t->data); }",
         true, false},
        {"auto box = [](thing* t) { return static_cast<TextBoxData*>(t->data); };", true, false},
        // not accessors: through tData, or a function doing more than handing the record out
        {"GroupData* list() { return tData<GroupData>(g->rootGroup); }", false, false},
        {"int kind(thing* t) { return static_cast<PlaceholderData*>(t->data)->kind; }", false, false},
        {"auto n = [](thing* t) { auto* d = static_cast<GroupData*>(t->data); return d->nitems; };", false,
         false},
        {"auto content = [&](int i) { return static_cast<PlaceholderData*>(ph[i]->data)->content; };", false,
         false},
        // clamps of both shapes, and lambdas
        {"int32_t clamp32(int64_t v) {\n return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : "
         "v;\n}",
         false, true},
        {"int trunc32(double v) {\n if (!(v == v)) return 0;\n return static_cast<int>(std::clamp(v, "
         "-2147483648.0, 2147483647.0));\n}",
         false, true},
        {"int t(double v) { return v >= 2147483647.0 ? 2147483647 : v <= -2147483648.0 ? -2147483647 - 1 : "
         "v; }",
         false, true},
        {"auto i32 = [](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); "
         "};",
         false, true},
        // not clamps: one limit only, two parameters, or a limit in a comment
        {"int32_t prescale(double v) { return v > 2147483647.0 ? 2147483647 : static_cast<int32_t>(v); }",
         false, false},
        {"int dist(int a, int b) { return grClamp32(int64_t{a} - b); }", false, false},
        {"int f(double v) {\n // INT32_MIN .. INT32_MAX\n return grTrunc32(v);\n}", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(!accessors(c.src).empty(), c.accessor) << c.src;
        EXPECT_EQ(!clamps(c.src).empty(), c.clamp) << c.src;
    }
}

TEST(SharedHelpers, NoSourceHasItsOwnTypedDataAccessor) {
    const auto all = sources();
    ASSERT_FALSE(all.empty());
    for (const auto& [file, text] : all) {
        if (file == "graphics/thing.h") continue;
        for (const Finding& f : accessors(text))
            ADD_FAILURE() << file << ":" << lineOf(text, f.offset) << ": " << f.what
                          << " casts a thing's data itself; use tData<Record>(thing) of thing.h";
    }
}

TEST(SharedHelpers, NoSourceHasItsOwn32BitClamp) {
    for (const auto& [file, text] : sources()) {
        if (file == "graphics/core/things.h") continue;
        for (const Finding& f : clamps(text))
            ADD_FAILURE()
                << file << ":" << lineOf(text, f.offset) << ": " << f.what
                << " clamps to the 32-bit range itself; use grClamp32 or grTrunc32 of core/things.h";
    }
}
