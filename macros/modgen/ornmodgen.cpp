// Builds the compiled macro module containers of a library from their readable description.
//
//   ornmodgen DESCRIPTION.txt OUT.cpp OUT.h
//
// The description (see macros/modules/README.txt) lists the library's modules and what each
// carries. OUT.h declares one exported object ORN_BIN_<name> per module, whose first member
// is the module header; OUT.cpp defines them with every pointer aimed inside the object.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

uint32_t nameHash(const std::string& n) {
    size_t i = (!n.empty() && (n[0] == '!' || n[0] == '?')) ? 1 : 0;
    uint32_t h = 0;
    for (; i < n.size(); ++i) h = (2 * h + (unsigned char)n[i]) % 1009;
    return h;
}

struct Var {
    std::string name, type;
};
struct Macro {
    std::string name;
    uint32_t line = 0;
};
struct Ref {
    std::string name, owner;
};
// A constant's value kinds as the module data stores them.
constexpr int kConstReal = 1, kConstString = 2, kConstInteger = 19;
// An integer constant is stored in 30 bits (the value shifted over a two-bit tag).
constexpr long long kIntegerLimit = 1LL << 29;

struct Const {
    int kind = 0;  // kConstString, kConstReal or kConstInteger
    std::string text;
    double real = 0;
    int32_t integer = 0;
};
struct Field {
    std::string name, type;
};
struct Format {
    std::string name;
    std::vector<Field> fields;
};
struct Module {
    std::string name, folder;
    int line = 0;
    std::vector<Var> vars, ivars, globals;
    std::vector<Macro> macros;
    std::vector<Ref> refs;
    std::vector<Const> consts;
    std::vector<Format> formats;
    std::vector<Var> locals;
};

[[noreturn]] void fail(const std::string& file, int line, const std::string& what) {
    std::cerr << file << ":" << line << ": " << what << "\n";
    std::exit(1);
}

bool isStoredName(const std::string& s) {
    if (s.empty()) return false;
    for (unsigned char c : s)
        if (c <= ' ' || c == '"' || c == '\\' || (c >= 'a' && c <= 'z') || c >= 0x7f) return false;
    return true;
}

bool isModuleWord(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

std::string unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            char c = s[++i];
            out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
        } else {
            out += s[i];
        }
    }
    return out;
}

struct Library {
    std::string root;
    std::vector<Module> modules;
};

// A description line's words: the keyword, and the words after it with any '#' comment cut
// off, except on a "const" line, whose text is read whole from the rest of the line (w).
struct Words {
    std::string kw;
    std::vector<std::string> a;
    std::istringstream w;
};

// False for a blank or comment line.
bool wordsOf(const std::string& text, Words& words) {
    std::string body = text;
    // '#' starts a comment except inside a string constant's text.
    std::istringstream ws(body);
    if (!(ws >> words.kw) || words.kw[0] == '#') return false;
    if (words.kw != "const") {
        size_t hash = body.find('#');
        if (hash != std::string::npos) body.erase(hash);
    }
    words.w.clear();
    words.w.str(body);
    words.w >> words.kw;
    words.a.clear();
    std::string t;
    if (words.kw != "const")
        while (words.w >> t) words.a.push_back(t);
    return true;
}

Const parseConst(const std::string& path, int ln, std::istringstream& w) {
    std::string k;
    w >> k;
    std::string rest;
    std::getline(w, rest);
    if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    Const c;
    if (k == "str") {
        c.kind = kConstString;
        c.text = unescape(rest);
    } else if (k == "int") {
        char* end = nullptr;
        long long v = std::strtoll(rest.c_str(), &end, 10);
        if (end == rest.c_str() || v < -kIntegerLimit || v >= kIntegerLimit)
            fail(path, ln, "an integer constant must fit 30 bits");
        c.kind = kConstInteger;
        c.integer = (int32_t)v;
    } else if (k == "real") {
        char* end = nullptr;
        c.real = std::strtod(rest.c_str(), &end);
        if (end == rest.c_str()) fail(path, ln, "bad real constant");
        c.kind = kConstReal;
    } else {
        fail(path, ln, "const takes str, int or real");
    }
    return c;
}

Format parseFormat(const std::string& path, int ln, const std::vector<std::string>& a) {
    Format f;
    f.name = a[0];
    for (size_t i = 1; i < a.size(); ++i) {
        Field fl;
        size_t colon = a[i].find(':');
        fl.name = a[i].substr(0, colon);
        if (colon != std::string::npos) fl.type = a[i].substr(colon + 1);
        if (!isStoredName(fl.name) || (colon != std::string::npos && !isStoredName(fl.type)))
            fail(path, ln, "format fields and their types are stored in upper case");
        f.fields.push_back(fl);
    }
    return f;
}

// A "var", "ivar", "global", "property" or "local" line into its module.
void addVar(const std::string& path, int ln, const std::string& kw, const std::vector<std::string>& a,
            Module& m) {
    Var v{a[0], a.size() > 1 ? a[1] : ""};
    if (!v.type.empty() && !isStoredName(v.type)) fail(path, ln, "type texts are stored in upper case");
    if (kw == "var") m.vars.push_back(v);
    if (kw == "global") m.globals.push_back(v);
    if (kw == "local") m.locals.push_back(v);
    if (kw == "ivar" || kw == "property") m.ivars.push_back(v);
    if (kw == "property") {
        // A property without code of its own: a generated reading and writing record
        // at the first code word, line 0.
        m.macros.push_back({"?" + v.name, 0});
        m.macros.push_back({"!" + v.name, 0});
    }
}

// A line that belongs to the last module.
void addToModule(const std::string& path, int ln, Words& words, Module& m) {
    const std::string& kw = words.kw;
    const std::vector<std::string>& a = words.a;
    auto needName = [&](size_t i) {
        if (a.size() <= i || !isStoredName(a[i])) fail(path, ln, kw + ": names are stored in upper case");
    };
    if (kw == "macro") {
        needName(0);
        Macro mc{a[0], (uint32_t)(m.macros.size() + 1)};
        if (a.size() > 1) mc.line = (uint32_t)std::strtoul(a[1].c_str(), nullptr, 10);
        m.macros.push_back(mc);
    } else if (kw == "var" || kw == "ivar" || kw == "global" || kw == "property" || kw == "local") {
        needName(0);
        addVar(path, ln, kw, a, m);
    } else if (kw == "ref") {
        needName(0);
        m.refs.push_back({a[0], a.size() > 1 ? a[1] : ""});
    } else if (kw == "format") {
        needName(0);
        m.formats.push_back(parseFormat(path, ln, a));
    } else if (kw == "const") {
        m.consts.push_back(parseConst(path, ln, words.w));
    } else {
        fail(path, ln, "unknown word '" + kw + "'");
    }
}

Library parse(const std::string& path) {
    std::ifstream in(path);
    if (!in) fail(path, 0, "cannot read the description");
    Library lib;
    std::string text;
    int ln = 0;
    std::set<std::string> moduleNames;
    Words words;
    while (std::getline(in, text)) {
        ++ln;
        if (!wordsOf(text, words)) continue;
        const std::string& kw = words.kw;
        const std::vector<std::string>& a = words.a;
        if (kw == "root") {
            if (a.size() != 1) fail(path, ln, "root takes one path");
            lib.root = a[0];
            continue;
        }
        if (kw == "module") {
            if (a.size() != 2 || !isModuleWord(a[0]) || !isModuleWord(a[1]))
                fail(path, ln, "module takes a name and a source folder in lower case");
            if (!moduleNames.insert(a[0]).second) fail(path, ln, "module " + a[0] + " given twice");
            Module m;
            m.name = a[0];
            m.folder = a[1];
            m.line = ln;
            lib.modules.push_back(m);
            continue;
        }
        if (lib.modules.empty()) fail(path, ln, "'" + kw + "' before the first module");
        addToModule(path, ln, words, lib.modules.back());
    }
    if (lib.root.empty()) fail(path, ln, "no root (build directory of the source paths)");
    for (auto& m : lib.modules) {
        std::stable_sort(m.macros.begin(), m.macros.end(),
                         [](const Macro& x, const Macro& y) { return x.name < y.name; });
        for (size_t i = 1; i < m.macros.size(); ++i)
            if (m.macros[i].name == m.macros[i - 1].name)
                fail(path, m.line, "module " + m.name + " defines " + m.macros[i].name + " twice");
    }
    return lib;
}

std::string cstr(const std::string& s) {
    std::string o = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            o += '\\';
            o += (char)c;
        } else if (c < 0x20 || c >= 0x7f) {
            char b[8];
            std::snprintf(b, sizeof b, "\\%03o", c);
            o += b;
        } else {
            o += (char)c;
        }
    }
    return o + "\"";
}

std::string bytes(const std::vector<unsigned char>& b) {
    std::string o = "{";
    for (size_t i = 0; i < b.size(); ++i) o += (i ? "," : "") + std::to_string(b[i]);
    return o + "}";
}

void putLE(std::vector<unsigned char>& b, uint64_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back((unsigned char)(v >> (8 * i)));
}

// Emits one module: the struct type (into the header) and its definition.
struct Emitter {
    const Module& m;
    std::string root;
    std::string obj;  // ORN_BIN_<name>
    std::ostringstream members, init;
    std::map<std::string, std::string> strings;  // text -> member
    std::vector<std::pair<std::string, std::string>> stringOrder;
    int valueCount = 0;

    Emitter(const Module& mod, const std::string& r) : m(mod), root(r), obj("ORN_BIN_" + mod.name) {}

    std::string str(const std::string& s) {
        auto it = strings.find(s);
        if (it != strings.end()) return obj + "." + it->second;
        std::string id = "s" + std::to_string(strings.size());
        strings[s] = id;
        stringOrder.push_back({id, s});
        return obj + "." + id;
    }
    std::string strOrNull(const std::string& s) { return s.empty() ? "nullptr" : str(s); }

    // A kind-2 value record; returns the expression of its address.
    std::string strValue(const std::string& s) {
        std::vector<unsigned char> b;
        putLE(b, 2, 2);
        for (unsigned char c : s) b.push_back(c);
        b.push_back(0);
        while (b.size() % 4) b.push_back(0);
        std::string id = "v" + std::to_string(valueCount++);
        members << "    alignas(4) unsigned char " << id << "[" << b.size() << "];\n";
        init << "    ." << id << " = " << bytes(b) << ",\n";
        return "&" + obj + "." + id + "[0]";
    }
    std::string arrayValue(const std::vector<std::string>& elems) {
        std::vector<unsigned char> head;
        putLE(head, 8, 2);
        putLE(head, 0, 2);
        putLE(head, elems.size(), 4);
        std::string id = "v" + std::to_string(valueCount++);
        if (elems.empty()) {
            members << "    alignas(8) unsigned char " << id << "[8];\n";
            init << "    ." << id << " = " << bytes(head) << ",\n";
            return "&" + obj + "." + id + "[0]";
        }
        members << "    struct alignas(8) {\n        unsigned char head[8];\n        const void* elem["
                << elems.size() << "];\n    } " << id << ";\n";
        init << "    ." << id << " = {" << bytes(head) << ", {";
        for (size_t i = 0; i < elems.size(); ++i) init << (i ? ", " : "") << elems[i];
        init << "}},\n";
        return "&" + obj + "." + id;
    }

    void pointerList(const char* id, const std::vector<std::string>& ptrs) {
        members << "    const void* " << id << "[" << ptrs.size() + 1 << "];\n";
        init << "    ." << id << " = {";
        for (auto& p : ptrs) init << p << ", ";
        init << "nullptr},\n";
    }

    void varRecords(const char* id, const std::vector<Var>& vs, std::vector<std::string>& ptrs) {
        if (vs.empty()) return;
        members << "    OrnVarRecord " << id << "[" << vs.size() << "];\n";
        init << "    ." << id << " = {\n";
        for (size_t i = 0; i < vs.size(); ++i) {
            init << "        {0, " << nameHash(vs[i].name) << ", " << str(vs[i].name) << ", "
                 << strOrNull(vs[i].type) << "},\n";
            ptrs.push_back("&" + obj + "." + id + "[" + std::to_string(i) + "]");
        }
        init << "    },\n";
    }

    void run(std::ostream& h, std::ostream& c) {
        std::vector<std::string> varP, ivarP, globP, macP, refP, constP;
        // Code: the host compiler's output is not part of this system; every module carries
        // one 32-bit unit of it.
        members << "    uint16_t code[2];\n";
        init << "    .code = {0, 0},\n";
        varRecords("var", m.vars, varP);
        varRecords("ivar", m.ivars, ivarP);
        varRecords("glob", m.globals, globP);
        if (!m.macros.empty()) {
            members << "    OrnMacroRecord mac[" << m.macros.size() << "];\n";
            init << "    .mac = {\n";
            for (size_t i = 0; i < m.macros.size(); ++i) {
                init << "        {&" << obj << ".code[0], " << m.macros[i].line << ", "
                     << nameHash(m.macros[i].name) << ", " << str(m.macros[i].name) << "},\n";
                macP.push_back("&" + obj + ".mac[" + std::to_string(i) + "]");
            }
            init << "    },\n";
        }
        if (!m.refs.empty()) {
            members << "    OrnRefRecord ref[" << m.refs.size() << "];\n";
            init << "    .ref = {\n";
            for (size_t i = 0; i < m.refs.size(); ++i) {
                init << "        {{0, 0, 0}, " << str(m.refs[i].name) << ", " << strOrNull(m.refs[i].owner)
                     << "},\n";
                refP.push_back("&" + obj + ".ref[" + std::to_string(i) + "]");
            }
            init << "    },\n";
        }
        for (auto& k : m.consts) {
            std::vector<unsigned char> b;
            putLE(b, (uint64_t)k.kind, 2);
            if (k.kind == kConstString) {
                for (unsigned char ch : k.text) b.push_back(ch);
                b.push_back(0);
            } else if (k.kind == kConstReal) {
                putLE(b, 0, 2);
                uint64_t bits;
                std::memcpy(&bits, &k.real, 8);
                putLE(b, bits, 8);
            } else {
                putLE(b, 0, 2);
                putLE(b, (uint32_t)k.integer * 4u + 3u, 4);
            }
            while (b.size() % 4) b.push_back(0);
            std::string id = "v" + std::to_string(valueCount++);
            members << "    alignas(4) unsigned char " << id << "[" << b.size() << "];\n";
            init << "    ." << id << " = " << bytes(b) << ",\n";
            // The constant word is the record's address plus 1.
            constP.push_back("&" + obj + "." + id + "[1]");
        }
        std::vector<std::string> descs;
        for (auto& f : m.formats) {
            std::vector<std::string> el{strValue(f.name)};
            for (auto& fl : f.fields) {
                if (fl.type.empty())
                    el.push_back(strValue(fl.name));
                else
                    el.push_back(arrayValue({strValue(fl.name), strValue(fl.type)}));
            }
            descs.push_back(arrayValue(el));
        }
        std::string formats = arrayValue(descs);

        pointerList("vars", varP);
        pointerList("macros", macP);
        pointerList("refs", refP);
        members << "    const void* consts[" << constP.size() + 2 << "];\n";
        init << "    .consts = {nullptr, ";
        for (auto& p : constP) init << p << ", ";
        init << "nullptr},\n";
        pointerList("ivars", ivarP);
        pointerList("globals", globP);

        std::string pool;
        for (auto& l : m.locals) pool += l.name + std::string(1, '\0') + l.type + std::string(1, '\0');
        pool += '\0';
        members << "    char locals[" << pool.size() + 1 << "];\n";
        init << "    .locals = " << cstr(pool) << ",\n";

        std::string nameRef = str(m.name);
        std::string pathRef = str(root + "pgms/" + m.folder + "/" + m.name + ".ors");
        for (auto& [id, s] : stringOrder) {
            members << "    char " << id << "[" << s.size() + 1 << "];\n";
            init << "    ." << id << " = " << cstr(s) << ",\n";
        }

        h << "struct Mod_" << m.name << " {\n    OrnModuleHeader hdr;\n" << members.str() << "};\n";
        c << "extern \"C\" ORN_MODULE_EXPORT const orn_mod::Mod_" << m.name << " " << obj << " = {\n";
        c << "    .hdr = {&" << obj << ".code[0], &" << obj << ".code[0], " << obj << ".vars, " << obj
          << ".macros, " << obj << ".refs, " << obj << ".consts, " << obj << ".ivars, " << obj << ".globals, "
          << obj << ".locals, " << formats << ", " << nameRef << ", " << pathRef << ", {0, 0, 0}, "
          << constP.size() + 1 << "},\n";
        c << init.str() << "};\n\n";
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: ornmodgen DESCRIPTION.txt OUT.cpp OUT.h\n";
        return 2;
    }
    Library lib = parse(argv[1]);
    std::string guard = "ORN_MODULES_";
    {
        std::string base = argv[3];
        size_t s = base.find_last_of('/');
        if (s != std::string::npos) base = base.substr(s + 1);
        for (char ch : base)
            guard += std::isalnum((unsigned char)ch) ? (char)std::toupper((unsigned char)ch) : '_';
    }
    std::ostringstream h, c, decl;
    h << "// Generated by ornmodgen from " << argv[1] << "; do not edit.\n#ifndef " << guard << "\n#define "
      << guard
      << "\n\n#include \"kv/ornmodule.h\"\n\n#define ORN_MODULE_EXPORT "
         "__attribute__((visibility(\"default\")))\n\n"
      << "namespace orn_mod {\n";
    std::string hdrName = argv[3];
    size_t slash = hdrName.find_last_of('/');
    if (slash != std::string::npos) hdrName = hdrName.substr(slash + 1);
    c << "// Generated by ornmodgen from " << argv[1] << "; do not edit.\n#include \"" << hdrName << "\"\n\n";
    for (auto& m : lib.modules) {
        Emitter e(m, lib.root);
        e.run(h, c);
        decl << "extern \"C\" ORN_MODULE_EXPORT const orn_mod::Mod_" << m.name << " ORN_BIN_" << m.name
             << ";\n";
    }
    h << "}  // namespace orn_mod\n\n" << decl.str() << "\n#endif\n";
    std::ofstream oc(argv[2]), oh(argv[3]);
    oc << c.str();
    oh << h.str();
    if (!oc || !oh) {
        std::cerr << "ornmodgen: cannot write the output\n";
        return 1;
    }
    return 0;
}
