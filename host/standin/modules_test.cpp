/*
 * Builds a complete module image inside one struct, damages it one fault at a time and checks
 * which complaint the validator returns. The header and the pointer lists refer to other members
 * of the same struct, so the struct's own bytes serve as the extent its pointers may reach. One
 * test confirms that the untouched image passes, which the damage cases rely on. Another hands a
 * good and a damaged image to the installer and reads back the recorded errors and modules; those
 * records are global, so it resets them before and after.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "kv/interp.h"
#include "kv/ornmodule.h"
#include "kvs_modules.h"
#include "kvstandin.h"

namespace {

// A small sound module with one of everything, built by hand so each rule can be broken.
struct Mod {
    // The pointers here and in the lists below lead back into this same object, so a copied Mod
    // would still point at the one it came from. Tests construct a new Mod instead of copying.
    OrnModuleHeader hdr;
    uint16_t code[4];
    OrnVarRecord var[1];
    OrnMacroRecord mac[2];
    OrnRefRecord ref[1];
    // Each of these lists has one slot more than the records in use, and the spare slot stays null
    // to end it.
    const void* vars[2];
    const void* macros[3];
    const void* refs[2];
    const void* consts[4];
    const void* ivars[1];
    const void* globals[1];
    // The four-byte alignment makes the record's address even, so that address plus one is an odd
    // word in consts.
    alignas(4) unsigned char intv[8];
    alignas(4) unsigned char realv[12];
    struct alignas(8) {
        unsigned char head[8];
        const void* e[1];
    } table;
    struct alignas(8) {
        unsigned char head[8];
        const void* e[3];
    } desc;
    struct alignas(8) {
        unsigned char head[8];
        const void* e[2];
    } typed;
    alignas(4) unsigned char fmtName[12];
    alignas(4) unsigned char field[8];
    alignas(4) unsigned char tname[8];
    alignas(4) unsigned char ttype[12];
    char locals[16];
    char n1[16], n2[16], n3[16], n4[16], name[8], path[40];

    // Writes the kind in byte 0 and the element count in bytes 4 to 7. The element pointers are
    // filled in separately, so n has to match them.
    static void arr(unsigned char* head, uint32_t n) {
        std::memset(head, 0, 8);
        head[0] = ORN_VAL_ARRAY;
        std::memcpy(head + 4, &n, 4);
    }
    static void str(unsigned char* rec, size_t size, const char* s) {
        std::memset(rec, 0, size);
        rec[0] = ORN_VAL_STRING;
        std::strcpy((char*)rec + 2, s);
    }

    Mod() {
        // Clearing must come first: the null that ends each list, the null in consts[0] and the
        // empty ivars and globals lists are never written below.
        std::memset((void*)this, 0, sizeof *this);
        std::strcpy(n1, "COUNT$");
        std::strcpy(n2, "!SHOW@");
        std::strcpy(n3, "OPEN@");
        std::strcpy(n4, "MAIL_BLTINS$");
        std::strcpy(name, "tiny");
        std::strcpy(path, "/usr/build/pgms/kvmail/tiny.ors");
        // The bytes hold embedded nulls, where strcpy would stop after the first letter. The
        // literal's 15 characters and its implicit terminator make up the 16 copied.
        std::memcpy(locals, "I\0\0LIST$\0[INB_\0", 16);
        var[0] = {0, OrnNameHash(n1), n1, nullptr};
        // Code addresses and line numbers (3, then 9) both rise from mac[0] to mac[1]; separate
        // damage cases upset each order.
        mac[0] = {&code[0], 3, OrnNameHash(n2), n2};
        mac[1] = {&code[2], 9, OrnNameHash(n3), n3};
        ref[0] = {{0, 0, 0}, n4, nullptr};
        vars[0] = &var[0];
        macros[0] = &mac[0];
        macros[1] = &mac[1];
        refs[0] = &ref[0];
        intv[0] = ORN_VAL_INT;
        uint32_t w = OrnIntWord(4135);
        std::memcpy(intv + 4, &w, 4);
        realv[0] = ORN_VAL_REAL;
        double d = 1.5;
        std::memcpy(realv + 4, &d, 8);
        // Constants are listed as record address plus one, while the array elements below hold
        // plain addresses.
        consts[1] = intv + 1;
        consts[2] = realv + 1;
        arr(table.head, 1);
        table.e[0] = &desc;
        arr(desc.head, 3);
        str(fmtName, sizeof fmtName, "INB_ITEM");
        str(field, sizeof field, "FROM");
        str(tname, sizeof tname, "RADIOS");
        str(ttype, sizeof ttype, "[GADGET_");
        desc.e[0] = fmtName;
        desc.e[1] = field;
        desc.e[2] = &typed;
        arr(typed.head, 2);
        typed.e[0] = tname;
        typed.e[1] = ttype;
        // The closing 3 is constWords: the null slot 0 and the two constants, without the null
        // that ends the list.
        hdr = {&code[0], &code[2], vars,   macros, refs, consts,    ivars,
               globals,  locals,   &table, name,   path, {0, 0, 0}, 3};
    }
    // Returns an empty string for a sound module, otherwise the complaint. Passing the extent lets
    // pointers that leave this object be reported.
    std::string check() { return kvs::validateModule(&hdr, this, sizeof *this); }
};

TEST(ModuleContainer, IntegersAreStoredAs4nPlus3AndNamesHashWithoutTheirAccessorMark) {
    // 4 * 4135 + 3 = 16543; for -1 the sum is -4 + 3 = -1, which is all ones as an unsigned word.
    EXPECT_EQ(OrnIntWord(4135), 16543u);
    EXPECT_EQ(OrnIntWord(-1), 0xFFFFFFFFu);
    // The last two values are the ends of the range: 4n + 3 gives 2^31 - 1 for the largest and
    // -2^31 + 3 for the smallest, both within 32 bits.
    for (int n : {0, 1, -1, 4135, -4135, (1 << 29) - 1, -(1 << 29)})
        EXPECT_EQ(OrnIntFromWord(OrnIntWord(n)), n);
    EXPECT_EQ(OrnNameHash("ADD_TEXT_AT_CURSOR$"), 758u);
    EXPECT_EQ(OrnNameHash("MAIL_ADDRESSPARSE@"), 23u);
    EXPECT_EQ(OrnNameHash("?TITLE_COLOR@"), OrnNameHash("TITLE_COLOR@"));
    EXPECT_EQ(OrnNameHash("!TITLE_COLOR@"), OrnNameHash("TITLE_COLOR@"));
    EXPECT_EQ(OrnNameHash(""), 0u);
}

TEST(ModuleContainer, ASoundModulePasses) {
    Mod m;
    EXPECT_EQ(m.check(), "");
    // Without an extent the same module passes too.
    EXPECT_EQ(kvs::validateModule(&m.hdr), "");
}

TEST(ModuleContainer, EveryBrokenRuleIsFound) {
    // Static storage keeps this text apart from each Mod, which is a local object, and lets the
    // lambdas use it without a capture.
    static const char outside[] = "OUTSIDE@";
    const struct {
        const char* fault;
        std::function<void(Mod&)> breakIt;
    } cases[] = {
        {"header word 3 is null", [](Mod& m) { m.hdr.macros = nullptr; }},
        {"header word 8 is null", [](Mod& m) { m.hdr.locals = nullptr; }},
        {"words 12 to 14", [](Mod& m) { m.hdr.zero[1] = 5; }},
        {"header word 1", [](Mod& m) { m.hdr.codeLast = &m.code[1]; }},
        {"header word 1", [](Mod& m) { m.hdr.codeLast = &m.code[0] - 2; }},
        {"code outside", [](Mod& m) { m.hdr.codeLast = &m.code[0] + 2000; }},
        {"wrong hash", [](Mod& m) { m.mac[1].hash ^= 1; }},
        {"wrong hash", [](Mod& m) { m.var[0].hash = 0; }},
        {"code pointer outside", [](Mod& m) { m.mac[0].code = &m.code[0] + 4; }},
        {"ascending order", [](Mod& m) { std::swap(m.macros[0], m.macros[1]); }},
        {"lines do not rise", [](Mod& m) { m.mac[1].line = 1; }},
        {"not in upper case", [](Mod& m) { m.n3[0] = 'o'; }},
        {"word 0 is not zero", [](Mod& m) { m.var[0].zero = 1; }},
        {"words 0 to 2 not zero", [](Mod& m) { m.ref[0].zero[2] = 1; }},
        {"outside the module", [](Mod& m) { m.ref[0].name = outside; }},
        {"header word 15", [](Mod& m) { m.hdr.constWords = 2; }},
        {"not odd", [](Mod& m) { m.consts[1] = m.intv; }},
        {"start with a null word", [](Mod& m) { m.consts[0] = m.intv + 1; }},
        {"4n + 3", [](Mod& m) { m.intv[4] = 0x10; }},
        {"unknown value kind", [](Mod& m) { m.realv[0] = 7; }},
        {"strings, reals or integers", [](Mod& m) { m.realv[0] = ORN_VAL_ARRAY; }},
        {"exactly two elements", [](Mod& m) { m.typed.head[4] = 1; }},
        {"not a string record", [](Mod& m) { m.typed.e[1] = &m.typed; }},
        {"format descriptor without a name", [](Mod& m) { m.desc.head[4] = 0; }},
        {"format table is not an array", [](Mod& m) { m.hdr.formats = m.fmtName; }},
        {"elements outside", [](Mod& m) { m.table.head[4] = 200; }},
        {"local-name pool", [](Mod& m) { m.hdr.locals = outside; }},
        {"source path", [](Mod& m) { std::strcpy(m.path, "/usr/build/kvmail/tiny.ors"); }},
        {"source path", [](Mod& m) { std::strcpy(m.path, "/usr/build/pgms/kvmail/other.ors"); }},
        {"array type without a format",
         [](Mod& m) {
             std::strcpy(m.n4, "[");
             // n4 lies inside the module, so the type's pointer stays within the extent. ref[0]
             // names the same bytes and changes with it.
             m.var[0].type = m.n4;
         }},
    };
    for (auto& c : cases) {
        // A fresh module for each case keeps one fault from hiding or causing the next.
        Mod m;
        c.breakIt(m);
        std::string why = m.check();
        // Only part of the complaint has to match, so its other wording may change. A fault that
        // goes unnoticed gives an empty string and fails here.
        EXPECT_NE(why.find(c.fault), std::string::npos)
            << "wanted \"" << c.fault << "\", got \"" << why << "\"";
    }
}

TEST(ModuleContainer, TheInstallerRefusesABadModuleAndTakesTheRest) {
    kvs::reset();
    // Modules outside a shared library have no known extent; the checks still run.
    Mod good, bad;
    bad.mac[0].hash += 1;
    // The count of 3 includes the null, so the installer has to report it as entry 2 rather than
    // take it as the end.
    void* table[] = {&good.hdr, &bad.hdr, nullptr};
    EXPECT_EQ(OrnInstallModule(3, table), -1);
    ASSERT_EQ(kvs::moduleErrors().size(), 2u);
    EXPECT_NE(kvs::moduleErrors()[0].find("module tiny: macro !SHOW@: wrong hash"), std::string::npos);
    EXPECT_NE(kvs::moduleErrors()[1].find("entry 2 is null"), std::string::npos);
    ASSERT_EQ(kvs::installedModules().size(), 1u);
    EXPECT_EQ(kvs::installedModules()[0].macros, 2);
    EXPECT_EQ(kvs::installedModules()[0].codeBytes, 8);
    EXPECT_EQ(OrnGetModuleStartInd("tiny"), 10001);
    EXPECT_EQ(OrnGetModuleStartInd("or_syms"), 1);
    EXPECT_EQ(OrnGetModuleStartInd("nothing"), 0);
    // A count of 1 stops before the bad module and the null, leaving just the one already
    // installed.
    EXPECT_EQ(OrnInstallModule(1, table), 0);  // again: nothing new
    EXPECT_EQ(kvs::installedModules().size(), 1u);
    kvs::reset();
}

}  // namespace
