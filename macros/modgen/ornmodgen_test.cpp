// The module generator: generated modules pass every rule, header lists and values, and bad
// descriptions are refused.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "kvs_modules.h"
#include "orn_modules_sample.h"

namespace {

uint32_t u32(const void* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

template <class M>
std::string check(const M& m) {
    return kvs::validateModule(&m.hdr, &m, sizeof m);
}

TEST(ModuleGenerator, GeneratedModulesPassEveryRule) {
    EXPECT_EQ(check(ORN_BIN_sample), "");
    EXPECT_EQ(check(ORN_BIN_empty), "");
}

TEST(ModuleGenerator, HeaderListsAndValues) {
    const OrnModuleHeader& h = ORN_BIN_sample.hdr;
    EXPECT_STREQ(h.name, "sample");
    EXPECT_STREQ(h.sourcePath, "/build/tree/pgms/kvorn/sample.ors");
    EXPECT_EQ(h.constWords, 6u);
    // Macros sorted by their stored names, generated accessors at the first code word, line 0.
    const char* want[] = {"!TITLE_COLOR@", "?TITLE_COLOR@", "ADD_TEXT_AT_CURSOR$", "CLOSE_BOX@", "OPEN_BOX@"};
    for (int i = 0; i < 5; ++i) {
        auto* m = static_cast<const OrnMacroRecord*>(h.macros[i]);
        ASSERT_NE(m, nullptr);
        EXPECT_STREQ(m->name, want[i]);
        EXPECT_EQ(m->code, h.code);
    }
    EXPECT_EQ(h.macros[5], nullptr);
    EXPECT_EQ(static_cast<const OrnMacroRecord*>(h.macros[0])->line, 0u);
    EXPECT_EQ(static_cast<const OrnMacroRecord*>(h.macros[2])->hash, 758u);
    EXPECT_EQ(static_cast<const OrnMacroRecord*>(h.macros[3])->line, 40u);
    auto* v = static_cast<const OrnVarRecord*>(h.vars[2]);
    EXPECT_STREQ(v->name, "ITEMS$");
    EXPECT_STREQ(v->type, "[INB_ITEM");
    EXPECT_EQ(static_cast<const OrnVarRecord*>(h.vars[0])->type, nullptr);
    EXPECT_STREQ(static_cast<const OrnVarRecord*>(h.ivars[1])->name, "TITLE_COLOR@");
    auto* r = static_cast<const OrnRefRecord*>(h.refs[1]);
    EXPECT_STREQ(r->owner, "sql");
    EXPECT_EQ(static_cast<const OrnRefRecord*>(h.refs[0])->owner, nullptr);
    // Constants: odd pointers to value records; 4135 stored as 16543, -1 as all ones.
    EXPECT_EQ(h.consts[0], nullptr);
    auto rec = [&](int i) { return static_cast<const unsigned char*>(h.consts[i]) - 1; };
    EXPECT_EQ(rec(1)[0], ORN_VAL_INT);
    EXPECT_EQ(u32(rec(1) + 4), 16543u);
    EXPECT_EQ(u32(rec(2) + 4), 0xFFFFFFFFu);
    EXPECT_EQ(rec(3)[0], ORN_VAL_REAL);
    double d;
    std::memcpy(&d, rec(3) + 4, 8);
    EXPECT_EQ(d, 2.5);
    EXPECT_STREQ((const char*)rec(4) + 2, "Not ORN data # kept: a comment does not end a string constant");
    EXPECT_STREQ((const char*)rec(5) + 2, "tab\there");
    EXPECT_EQ(h.consts[6], nullptr);
    // Local-name pool: pairs of name and type, a name repeating, ended by an empty name.
    EXPECT_EQ(std::memcmp(h.locals, "I\0\0LIST$\0[INB_ITEM\0I\0\0\0", 23), 0);
    // An empty module: a lone null macro list, two null constant words, 4 bytes of code.
    const OrnModuleHeader& e = ORN_BIN_empty.hdr;
    EXPECT_EQ(e.macros[0], nullptr);
    EXPECT_EQ(e.constWords, 1u);
    EXPECT_EQ(e.consts[0], nullptr);
    EXPECT_EQ(e.consts[1], nullptr);
    EXPECT_EQ(e.codeLast, e.code);
    EXPECT_EQ(u32((const unsigned char*)e.formats + 4), 0u);
}

// Runs the generator on a description; its exit status and what it said.
int generate(const std::string& text, std::string& said) {
    char dir[] = "/tmp/modgenXXXXXX";
    if (!mkdtemp(dir)) return -1;
    std::string d = dir;
    std::ofstream(d + "/in.txt") << text;
    std::string cmd =
        std::string(ORNMODGEN) + " " + d + "/in.txt " + d + "/out.cpp " + d + "/out.h 2>" + d + "/err";
    int st = std::system(cmd.c_str());
    std::ifstream err(d + "/err");
    std::getline(err, said);
    std::system(("rm -rf " + d).c_str());
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

TEST(ModuleGenerator, RefusesBadDescriptions) {
    std::string said;
    EXPECT_EQ(generate("root /b/\nmodule m kvorn\n  macro A@\n", said), 0) << said;
    const std::pair<const char*, const char*> bad[] = {
        {"module m kvorn\n", "no root"},
        {"root /b/\n  macro A@\n", "before the first module"},
        {"root /b/\nmodule m kvorn\n  macro open@\n", "upper case"},
        {"root /b/\nmodule m kvorn\n  macro A@\n  macro A@\n", "twice"},
        {"root /b/\nmodule m kvorn\nmodule m kvorn\n", "given twice"},
        {"root /b/\nmodule M kvorn\n", "lower case"},
        {"root /b/\nmodule m kvorn\n  const int 999999999999\n", "30 bits"},
        {"root /b/\nmodule m kvorn\n  const byte 1\n", "str, int or real"},
        {"root /b/\nmodule m kvorn\n  format F A:lower\n", "upper case"},
        {"root /b/\nmodule m kvorn\n  frobnicate X\n", "unknown word"},
    };
    for (auto& [text, fault] : bad) {
        EXPECT_EQ(generate(text, said), 1) << text;
        EXPECT_NE(said.find(fault), std::string::npos) << said;
        EXPECT_NE(said.find("in.txt:"), std::string::npos) << said;
    }
}

}  // namespace
