// Installing compiled macro modules. The interpreter trusts nothing in a module it is handed:
// every pointer is bounded by the module's own object, every record and value is checked
// against the container layout before the module is taken in.
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "kv/interp.h"
#include "kv/ornmodule.h"
#include "kvs_modules.h"
#include "kvstandin.h"

namespace {

constexpr int kFirstModuleInd = 10001;

struct State {
    std::vector<kvs::InstalledModule> installed;
    std::vector<int> calls;
    std::vector<std::string> errors;
    std::map<std::string, int> startInd;
    std::map<std::string, int> queries;
    int nextInd = kFirstModuleInd;
    State() {
        startInd["or_syms"] = 1;
        startInd["ge_syms"] = 5001;
    }
};

State& st() {
    static State s;
    return s;
}

void resetModules() {
    st() = State{};
}
kvs::OnReset g_reset(resetModules);

// Reads a module within its extent; unbounded reads are capped so a bad module cannot run
// the reader far astray.
struct Reader {
    const unsigned char* lo = nullptr;
    const unsigned char* hi = nullptr;
    std::string fault;

    bool bounded() const { return lo != nullptr; }
    bool inside(const void* p, size_t n) const {
        if (!p) return false;
        auto* b = static_cast<const unsigned char*>(p);
        if (!bounded()) return true;
        return b >= lo && b <= hi && n <= (size_t)(hi - b);
    }
    bool fail(const std::string& why) {
        if (fault.empty()) fault = why;
        return false;
    }
    const void* ptrAt(const void* p) const {
        const void* v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    uint32_t u32(const void* p) const {
        auto* b = static_cast<const unsigned char*>(p);
        return (uint32_t)b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16 | (uint32_t)b[3] << 24;
    }
    unsigned u16(const void* p) const {
        auto* b = static_cast<const unsigned char*>(p);
        return (unsigned)b[0] | (unsigned)b[1] << 8;
    }
    // A NUL-terminated text inside the module.
    bool text(const char* s, const std::string& what, std::string* out = nullptr) {
        if (!s) return fail(what + " is null");
        size_t cap = bounded() ? (size_t)(hi - (const unsigned char*)s) : (1u << 20);
        if (!inside(s, 1)) return fail(what + " lies outside the module");
        const void* nul = std::memchr(s, 0, cap);
        if (!nul) return fail(what + " has no end");
        if (out) out->assign(s, (const char*)nul);
        return true;
    }
    bool name(const char* s, const std::string& what, std::string* out = nullptr) {
        std::string n;
        if (!text(s, what, &n)) return false;
        if (n.empty()) return fail(what + " is empty");
        for (char c : n)
            if (c >= 'a' && c <= 'z') return fail(what + " \"" + n + "\" is not in upper case");
        if (out) *out = n;
        return true;
    }
    // Walks a null-ended list of record pointers.
    bool list(const void* const* l, const std::string& what, std::vector<const void*>& out) {
        for (size_t i = 0;; ++i) {
            if (!inside(l + i, sizeof(void*))) return fail(what + " runs outside the module");
            const void* p = ptrAt(l + i);
            if (!p) return true;
            if (i > 1000000) return fail(what + " has no end");
            out.push_back(p);
        }
    }
};

struct Checker {
    Reader r;
    const OrnModuleHeader* h = nullptr;
    const unsigned char* code = nullptr;
    size_t codeBytes = 0;
    std::string modName;

    bool vars(const void* const* l, const char* what) {
        std::vector<const void*> recs;
        if (!r.list(l, what, recs)) return false;
        for (const void* p : recs) {
            if (!r.inside(p, sizeof(OrnVarRecord)))
                return r.fail(std::string(what) + " record outside the module");
            OrnVarRecord v;
            std::memcpy(&v, p, sizeof v);
            std::string n;
            if (!r.name(v.name, std::string(what) + " name", &n)) return false;
            if (v.zero != 0) return r.fail(std::string(what) + " " + n + ": word 0 is not zero");
            if (v.hash != OrnNameHash(n.c_str())) return r.fail(std::string(what) + " " + n + ": wrong hash");
            if (v.type) {
                std::string t;
                if (!r.name(v.type, std::string(what) + " " + n + " type", &t)) return false;
                if (t == "[") return r.fail(std::string(what) + " " + n + ": array type without a format");
            }
        }
        return true;
    }

    bool macros() {
        std::vector<const void*> recs;
        if (!r.list(h->macros, "macro list", recs)) return false;
        std::vector<std::pair<size_t, uint32_t>> posLine;
        std::string prev;
        for (const void* p : recs) {
            if (!r.inside(p, sizeof(OrnMacroRecord))) return r.fail("macro record outside the module");
            OrnMacroRecord m;
            std::memcpy(&m, p, sizeof m);
            std::string n;
            if (!r.name(m.name, "macro name", &n)) return false;
            if (m.hash != OrnNameHash(n.c_str())) return r.fail("macro " + n + ": wrong hash");
            auto* c = static_cast<const unsigned char*>(m.code);
            if (!c || c < code || c >= code + codeBytes || (size_t)(c - code) % 2)
                return r.fail("macro " + n + ": code pointer outside the code");
            if (!prev.empty() && !(prev < n)) return r.fail("macro list not in ascending order at " + n);
            prev = n;
            posLine.push_back({(size_t)(c - code), m.line});
        }
        // Lines rise with code positions.
        std::sort(posLine.begin(), posLine.end());
        uint32_t maxBefore = 0;
        for (size_t i = 0; i < posLine.size();) {
            size_t j = i;
            uint32_t lo = UINT32_MAX, hi = 0;
            for (; j < posLine.size() && posLine[j].first == posLine[i].first; ++j) {
                lo = std::min(lo, posLine[j].second);
                hi = std::max(hi, posLine[j].second);
            }
            if (i > 0 && lo < maxBefore) return r.fail("macro lines do not rise with their code positions");
            maxBefore = std::max(maxBefore, hi);
            i = j;
        }
        return true;
    }

    bool refs() {
        std::vector<const void*> recs;
        if (!r.list(h->refs, "reference list", recs)) return false;
        for (const void* p : recs) {
            if (!r.inside(p, sizeof(OrnRefRecord))) return r.fail("reference record outside the module");
            OrnRefRecord f;
            std::memcpy(&f, p, sizeof f);
            std::string n;
            if (!r.name(f.name, "reference name", &n)) return false;
            if (f.zero[0] || f.zero[1] || f.zero[2])
                return r.fail("reference " + n + ": words 0 to 2 not zero");
            if (f.owner && !r.text(f.owner, "reference " + n + " owner")) return false;
        }
        return true;
    }

    // A value record; kinds limits what may stand here. Arrays recurse to depth 3 at most.
    bool value(const void* p, const std::string& what, unsigned* kindOut, int depth = 0) {
        if (!p || (uintptr_t)p % 4) return r.fail(what + ": value record not on a 4-byte boundary");
        if (!r.inside(p, 4)) return r.fail(what + ": value record outside the module");
        unsigned kind = r.u16(p);
        auto* b = static_cast<const unsigned char*>(p);
        if (kindOut) *kindOut = kind;
        switch (kind) {
            case ORN_VAL_STRING:
                return r.text((const char*)b + 2, what + " text");
            case ORN_VAL_REAL:
                if (!r.inside(p, 12)) return r.fail(what + ": real outside the module");
                if (r.u16(b + 2)) return r.fail(what + ": real without its zero half-word");
                return true;
            case ORN_VAL_INT:
                if (!r.inside(p, 8)) return r.fail(what + ": integer outside the module");
                if (r.u16(b + 2)) return r.fail(what + ": integer without its zero half-word");
                if ((r.u32(b + 4) & 3) != 3) return r.fail(what + ": integer word is not 4n + 3");
                return true;
            case ORN_VAL_ARRAY: {
                if (depth > 3) return r.fail(what + ": arrays nested too deep");
                if (!r.inside(p, 8) || r.u16(b + 2)) return r.fail(what + ": bad array record");
                uint32_t n = r.u32(b + 4);
                if (n > 1000000 || !r.inside(b + 8, (size_t)n * sizeof(void*)))
                    return r.fail(what + ": array elements outside the module");
                return true;
            }
            default:
                return r.fail(what + ": unknown value kind " + std::to_string(kind));
        }
    }
    std::vector<const void*> elems(const void* arr) {
        auto* b = static_cast<const unsigned char*>(arr);
        uint32_t n = r.u32(b + 4);
        std::vector<const void*> out;
        for (uint32_t i = 0; i < n; ++i) out.push_back(r.ptrAt(b + 8 + i * sizeof(void*)));
        return out;
    }
    bool stringValue(const void* p, const std::string& what) {
        unsigned k = 0;
        if (!value(p, what, &k)) return false;
        if (k != ORN_VAL_STRING) return r.fail(what + " is not a string record");
        return r.name((const char*)p + 2, what);
    }

    bool consts() {
        const void* const* l = h->consts;
        if (!r.inside(l, sizeof(void*))) return r.fail("constant list outside the module");
        if (r.ptrAt(l)) return r.fail("constant list does not start with a null word");
        std::vector<const void*> cs;
        if (!r.list(l + 1, "constant list", cs)) return false;
        if (h->constWords != cs.size() + 1) return r.fail("header word 15 does not count the constants + 1");
        for (size_t i = 0; i < cs.size(); ++i) {
            std::string what = "constant " + std::to_string(i + 1);
            if (((uintptr_t)cs[i] & 1) == 0) return r.fail(what + ": pointer is not odd");
            unsigned k = 0;
            if (!value(static_cast<const unsigned char*>(cs[i]) - 1, what, &k)) return false;
            if (k != ORN_VAL_STRING && k != ORN_VAL_REAL && k != ORN_VAL_INT)
                return r.fail(what + ": constants are strings, reals or integers");
        }
        return true;
    }

    bool formats() {
        unsigned k = 0;
        if (!value(h->formats, "format table", &k)) return false;
        if (k != ORN_VAL_ARRAY) return r.fail("format table is not an array record");
        for (const void* d : elems(h->formats)) {
            if (!value(d, "format descriptor", &k, 1)) return false;
            if (k != ORN_VAL_ARRAY) return r.fail("format descriptor is not an array record");
            auto el = elems(d);
            if (el.empty()) return r.fail("format descriptor without a name");
            if (!stringValue(el[0], "format name")) return false;
            std::string fmt((const char*)el[0] + 2);
            for (size_t i = 1; i < el.size(); ++i) {
                std::string what = "format " + fmt + " field " + std::to_string(i);
                if (!value(el[i], what, &k, 2)) return false;
                if (k == ORN_VAL_STRING) {
                    if (!r.name((const char*)el[i] + 2, what)) return false;
                    continue;
                }
                if (k != ORN_VAL_ARRAY) return r.fail(what + ": a field is a name or a name and a type");
                auto pair = elems(el[i]);
                if (pair.size() != 2) return r.fail(what + ": a typed field has exactly two elements");
                if (!stringValue(pair[0], what + " name") || !stringValue(pair[1], what + " type"))
                    return false;
            }
        }
        return true;
    }

    bool locals() {
        const char* p = h->locals;
        for (int n = 0; n < 1000000; ++n) {
            std::string name, type;
            if (!r.text(p, "local-name pool", &name)) return false;
            if (name.empty()) return true;
            p += name.size() + 1;
            if (!r.text(p, "local " + name + " type", &type)) return false;
            p += type.size() + 1;
        }
        return r.fail("local-name pool has no end");
    }

    bool run(const void* header) {
        h = static_cast<const OrnModuleHeader*>(header);
        if (!h || !r.inside(h, sizeof(OrnModuleHeader))) return r.fail("header outside the module");
        const void* words[12] = {h->code,  h->codeLast, h->vars,   h->macros,  h->refs, h->consts,
                                 h->ivars, h->globals,  h->locals, h->formats, h->name, h->sourcePath};
        for (int i = 0; i < 12; ++i)
            if (!words[i]) return r.fail("header word " + std::to_string(i) + " is null");
        if (h->zero[0] || h->zero[1] || h->zero[2]) return r.fail("header words 12 to 14 are not zero");
        // Module names are lower case; only macro, variable and format names are upper case.
        if (!r.text(h->name, "module name", &modName)) return false;
        if (modName.empty()) return r.fail("module name is empty");
        code = static_cast<const unsigned char*>(h->code);
        auto* last = static_cast<const unsigned char*>(h->codeLast);
        if (last < code || (size_t)(last - code) % 4)
            return r.fail("header word 1 is not code start + size - 4");
        codeBytes = (size_t)(last - code) + 4;
        if (codeBytes > ORN_MAX_CODE_BYTES) return r.fail("code larger than any module's");
        if (!r.inside(code, codeBytes)) return r.fail("code outside the module");
        std::string path;
        if (!r.text(h->sourcePath, "source path", &path)) return false;
        std::string tail = "/" + modName + ".ors";
        if (path.size() < tail.size() || path.compare(path.size() - tail.size(), tail.size(), tail) ||
            path.find("pgms/") == std::string::npos)
            return r.fail("source path \"" + path + "\" is not <build dir>pgms/<folder>/" + modName + ".ors");
        return vars(h->vars, "variable") && macros() && refs() && consts() &&
               vars(h->ivars, "instance variable") && vars(h->globals, "shared global") && locals() &&
               formats();
    }
};

}  // namespace

namespace kvs {

std::string validateModule(const void* header, const void* lo, size_t size) {
    Checker c;
    if (lo) {
        c.r.lo = static_cast<const unsigned char*>(lo);
        c.r.hi = c.r.lo + size;
    }
    if (c.run(header)) return "";
    return (c.modName.empty() ? std::string("module") : "module " + c.modName) + ": " + c.r.fault;
}

bool moduleExtent(const void* header, const void** lo, size_t* size) {
    Dl_info info;
    const ElfW(Sym)* sym = nullptr;
    if (!dladdr1(header, &info, (void**)&sym, RTLD_DL_SYMENT) || !sym || !info.dli_saddr) return false;
    if (info.dli_saddr != header || sym->st_size == 0) return false;
    *lo = info.dli_saddr;
    *size = sym->st_size;
    return true;
}

const std::vector<InstalledModule>& installedModules() {
    return st().installed;
}
const std::vector<int>& installCalls() {
    return st().calls;
}
const std::vector<std::string>& moduleErrors() {
    return st().errors;
}
void setModuleStartInd(const std::string& name, int start) {
    st().startInd[name] = start;
}
int startIndQueries(const std::string& name) {
    return st().queries[name];
}

}  // namespace kvs

extern "C" {

int OrnInstallModule(int count, void** table) {
    st().calls.push_back(count);
    if (count < 0 || (count > 0 && !table)) {
        st().errors.push_back("module table of " + std::to_string(count) + " entries is missing");
        return -1;
    }
    int rc = 0;
    for (int i = 0; i < count; ++i) {
        const void* h = table[i];
        if (!h) {
            st().errors.push_back("module table entry " + std::to_string(i) + " is null");
            rc = -1;
            continue;
        }
        const void* lo = nullptr;
        size_t size = 0;
        kvs::moduleExtent(h, &lo, &size);
        std::string why = kvs::validateModule(h, lo, size);
        if (!why.empty()) {
            st().errors.push_back(why);
            rc = -1;
            continue;
        }
        auto* hdr = static_cast<const OrnModuleHeader*>(h);
        bool known = false;
        for (auto& m : st().installed) known |= m.header == h;
        if (known) continue;  // installing again changes nothing
        int macros = 0;
        while (hdr->macros[macros]) ++macros;
        int codeBytes = (int)((const char*)hdr->codeLast - (const char*)hdr->code) + 4;
        st().installed.push_back({hdr->name, h, st().nextInd, macros, codeBytes});
        st().startInd[hdr->name] = st().nextInd;
        st().nextInd += macros > 0 ? macros : 1;
    }
    return rc;
}

int OrnGetModuleStartInd(const char* moduleName) {
    if (!moduleName) return 0;
    st().queries[moduleName]++;
    auto it = st().startInd.find(moduleName);
    return it == st().startInd.end() ? 0 : it->second;
}

}  // extern "C"
