// The text forms of an interface's typedefs, structs and constants: macro-language format
// declarations with comment lines (starting with ') that name the CORBA types.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "ifaceinfo.h"
#include "kv/data.h"
#include "kv/texts.h"

namespace {
// Texts grow as needed (type texts of any depth fit).
std::string fmt(const char* f, ...) __attribute__((format(printf, 1, 2)));
std::string fmt(const char* f, ...) {
    va_list ap;
    va_start(ap, f);
    va_list again;
    va_copy(again, ap);
    int n = std::vsnprintf(nullptr, 0, f, ap);
    va_end(ap);
    std::string s;
    if (n > 0) {
        s.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(s.data(), s.size(), f, again);
        s.resize(static_cast<size_t>(n));
    }
    va_end(again);
    return s;
}

// A translated text with one %s or %d in it, formatted.
std::string xlt_s(const char* text, const char* arg) {
    const char* f = XLT(text);
    std::string out;
    for (const char* p = f; *p; p++) {
        if (p[0] == '%' && p[1] == 's') {
            out += arg ? arg : "";
            p++;
        } else {
            out += *p;
        }
    }
    return out;
}

std::string xlt_d(const char* text, long v) {
    const char* f = XLT(text);
    std::string out;
    for (const char* p = f; *p; p++) {
        if (p[0] == '%' && p[1] == 'd') {
            out += std::to_string(v);
            p++;
        } else {
            out += *p;
        }
    }
    return out;
}

struct lines_t {
    DataPtr arr = KvMakeArray(0);
    long n = 0;
    void add(const std::string& s) { arr = KvAddStrToArray(arr, n++, s.c_str()); }
    void append(DataPtr other) {
        for (long i = 0; other && i < KvArraySize(other); i++) {
            const char* s = KvStrPtrFromArray(other, i);
            if (KvArrayElement(other, i) && s) add(s);
        }
    }
};

// The kind of a parameter's value: the kind of the TypeCode it holds for a TypeCode
// parameter, else the parameter's own kind.
TCKind get_next_param_type(const any* p) {
    if (!p || !p->type()) return tk_null;
    if (p->type()->kind() == tk_TypeCode && p->value()) return static_cast<TypeCode*>(p->value())->kind();
    return p->type()->kind();
}

// A nesting deeper than this gets no further text (recursive and absurd types end).
constexpr int kMaxFormatDepth = 24;

void unravel_typecode_typecode(const any* p, std::string& comment, std::string& type, lines_t& out,
                               int depth);

std::string unravel_typecode_struct(const TypeCode* u, std::string& type) {
    const char* name = u->string_param(0);
    type = name ? name : "";
    if (!type.empty()) type = fmt("\t%s \t %s", "format ", name);
    return xlt_s("' of type format %s", name);
}

std::string unravel_typecode_alias(const TypeCode* u, std::string& type) {
    const char* name = u->string_param(0);
    type = fmt("\t %s", name ? name : "");
    return xlt_s(" ' of type %s \t", name);
}

// The walk that arrays and sequences share: the parameters from the last to the first, a length
// or bound as "[n]", and the element type's lines. An array's length belongs to its type text;
// a sequence's type stands in the comment alone.
void unravel_typecode_bounded(const TypeCode* u, std::string& comment, std::string& type, lines_t& out,
                              int depth, bool sequence) {
    for (long i = u->param_count() - 1; i >= 0; i--) {
        const any* p = u->parameter(i);
        if (!p || !p->type()) continue;
        if (p->type()->kind() == tk_ulong) {
            std::string s = fmt("[%ld]", p->long_value());
            if (!sequence) type += s;
            comment += s;
            out.add(s);
        } else if (p->type()->kind() == tk_TypeCode) {
            unravel_typecode_typecode(p, comment, type, out, depth + 1);
            if (sequence) {
                comment += " " + type;
                type.clear();
            }
        }
    }
}

void unravel_typecode_array(const TypeCode* u, std::string& comment, std::string& type, lines_t& out,
                            int depth) {
    unravel_typecode_bounded(u, comment, type, out, depth, false);
}

void unravel_typecode_sequence(const TypeCode* u, std::string& comment, std::string& type, lines_t& out,
                               int depth) {
    unravel_typecode_bounded(u, comment, type, out, depth, true);
}

void unravel_typecode_typecode(const any* p, std::string& comment, std::string& type, lines_t& out,
                               int depth) {
    const TypeCode* u = p && p->type() && p->type()->kind() == tk_TypeCode
                            ? static_cast<const TypeCode*>(p->value())
                            : nullptr;
    TCKind k = u ? u->kind() : tk_null;
    if (depth > kMaxFormatDepth) k = tk_null;
    switch (k) {
        case tk_struct:
            out.add(unravel_typecode_struct(u, type));
            break;
        case tk_alias:
            out.add(unravel_typecode_alias(u, type));
            break;
        case tk_array:
            if (comment.empty()) comment = "' array of ";
            unravel_typecode_array(u, comment, type, out, depth);
            break;
        case tk_sequence:
            if (comment.empty()) comment = "' sequence of ";
            unravel_typecode_sequence(u, comment, type, out, depth);
            break;
        default:
            // A TypeCode-typed member lands here too: its text is the kind's name and ends.
            type += " ";
            if (!comment.empty())
                comment += fmt("of %s", tc_kind_name(k));
            else
                comment = fmt("' of %s", tc_kind_name(k));
            break;
    }
}
}  // namespace

DataPtr bldrkvorbinfo::unravel_typecode_ptr(TypeCode* t) {
    lines_t lines;
    if (!t) return lines.arr;
    std::string comment, type, name;
    long count = t->param_count();
    for (long i = 0; i < count; i++) {
        const any* p = t->parameter(i);
        TCKind pk = p && p->type() ? p->type()->kind() : tk_null;
        if (pk == tk_string) {
            const char* s = p->string_value();
            if (!s) s = "";
            if (i == 0) {
                if (get_next_param_type(t->parameter(1)) == tk_struct || t->kind() == tk_struct)
                    name = fmt("%s %s", "format", s);
                else
                    name = fmt("' %s ", s);
                lines.add(name);
                name.clear();
            } else {
                name = i == count - 2 ? fmt("%s", s) : fmt("%s,", s);
            }
        } else if (pk == tk_TypeCode) {
            lines_t sub;
            unravel_typecode_typecode(p, comment, type, sub, 0);
            if (!type.empty() && !name.empty()) {
                type += "\t" + name;
                lines.add(type);
                type.clear();
                name.clear();
            }
            if (!comment.empty()) {
                lines.add(comment);
                comment.clear();
            } else {
                lines.append(sub.arr);
            }
            KvFreeData(sub.arr);
        }
    }
    lines.add(" ");
    return lines.arr;
}

DataPtr bldrkvorbinfo::structs_to_formats() {
    DataPtr result = KvMakeArray(0);
    long i = 0;
    for (const typedef_entry& t : typedefs())
        result = KvAddArrayToArray(result, i++, unravel_typecode_ptr(t.type));
    return result;
}

DataPtr bldrkvorbinfo::constant_info() {
    DataPtr result = KvMakeArray(static_cast<long>(constants().size()));
    long i = 0;
    for (const constant_entry& c : constants()) {
        TCKind k = c.type ? c.type->kind() : tk_null;
        std::string line;
        switch (k) {
            case tk_short:
            case tk_long:
            case tk_ushort:
            case tk_ulong:
                line = fmt("%s %s %ld", TypeStr[k], c.name, c.value ? c.value->long_value() : 0L);
                break;
            case tk_float:
            case tk_double:
                // The integer form cannot show a floating value; the value is shown as it is.
                line = fmt("%s %s %g", TypeStr[k], c.name, c.value ? c.value->double_value() : 0.0);
                break;
            case tk_string: {
                const char* s = c.value ? c.value->string_value() : nullptr;
                line = fmt("%s %s %s", "tk_string", c.name, s ? s : "");
                break;
            }
            default:
                line = xlt_d("Unsupported Constant type encountered : %d", k);
                break;
        }
        result = KvAddStrToArray(result, i++, line.c_str());
    }
    return result;
}

DataPtr bldrkvorbinfo::kv_exception_info() {
    return KvMakeArray(0);
}

DataPtr bldrkvorbinfo::additionalInfo(DataPtr) {
    DataPtr a = KvMakeArray(0);
    a = KvAddStrToArray(a, 0, XLT("'Typedefines..., Structs..."));
    a = KvAddArrayToArray(a, 1, structs_to_formats());
    a = KvAddStrToArray(a, 2, XLT("'Constants..."));
    a = KvAddArrayToArray(a, 3, constant_info());
    a = KvAddStrToArray(a, 4, XLT("'Exceptions..."));
    a = KvAddArrayToArray(a, 5, kv_exception_info());
    return a;
}

DataPtr bldrkvorbinfo::typecode_to_orndata(TypeCode* t, int) {
    if (!t) return KvMakeArray(0);
    switch (t->kind()) {
        case tk_struct: {
            long m = (t->param_count() - 1) / 2;
            DataPtr r = KvMakeArray(m + 1);
            r = KvAddStrToArray(r, 0, fmt("format %s", t->string_param(0) ? t->string_param(0) : "").c_str());
            for (long i = 0; i < m; i++) {
                const char* member = t->string_param(1 + 2 * i);
                TypeCode* mt = t->type_param(2 + 2 * i);
                std::string type = " ";
                if (mt && mt->kind() == tk_struct)
                    type = fmt("format %s", mt->string_param(0) ? mt->string_param(0) : "");
                std::string line =
                    fmt(i + 1 < m ? "\t%s %s," : "\t%s %s", type.c_str(), member ? member : "");
                r = KvAddStrToArray(r, i + 1, line.c_str());
            }
            return r;
        }
        case tk_enum: {
            long n = t->param_count();
            DataPtr r = KvMakeArray(n + 1);
            r = KvAddStrToArray(r, 0, xlt_s("'' mapping for enum %s", t->string_param(0)).c_str());
            for (long i = 1; i < n; i++) {
                const char* e = t->string_param(i);
                r = KvAddStrToArray(r, i, fmt("\tDEFINE %s %ld", e ? e : "", i - 1).c_str());
            }
            return r;
        }
        case tk_sequence: {
            DataPtr r = KvMakeArray(0);
            if (t->param_count() != 2) return r;
            TypeCode* elem = t->type_param(0);
            const char* en = tc_kind_name(elem ? elem->kind() : tk_null);
            long bound = t->parameter(1) ? t->parameter(1)->long_value() : 0;
            std::string line;
            if (bound == 0) {
                line = xlt_s("'' unbound sequence of %s", en);
            } else {
                std::string f = XLT("'' bound sequence of %s, max-len = %d");
                size_t at = f.find("%s");
                if (at != std::string::npos) f.replace(at, 2, en);
                at = f.find("%d");
                if (at != std::string::npos) f.replace(at, 2, std::to_string(bound));
                line = f;
            }
            return KvAddStrToArray(r, 0, line.c_str());
        }
        default:
            return KvMakeArray(0);
    }
}

DataPtr bldrkvorbinfo::structsAsFormats(DataPtr, DataPtr) {
    lines_t all;
    for (const typedef_entry& t : typedefs()) {
        DataPtr lines = typecode_to_orndata(t.type, 1);
        all.append(lines);
        KvFreeData(lines);
    }
    if (all.n == 0) return all.arr;
    lines_t r;
    r.add(XLT("' CORBA Structs As ORN Formats"));
    r.append(all.arr);
    KvFreeData(all.arr);
    return r.arr;
}
