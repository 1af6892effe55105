// Macro data values. Each value records the task that owns it; ending the task frees the
// values it still owns, as the interpreter would.
#include "kv/data.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "kv/tasks.h"
#include "standin_internal.h"

struct data_any {
    int kind = KV_NULL;
    PID owner = 0;
    long i = 0;
    double d = 0;
    std::string s;
    std::vector<data_any*> elems;  // null entries are missing elements
};

namespace {

std::unordered_set<data_any*>& live() {
    static std::unordered_set<data_any*> s;
    return s;
}

data_any* make(int kind) {
    auto* v = new data_any;
    v->kind = kind;
    v->owner = PELLpid();
    live().insert(v);
    return v;
}

void destroy(data_any* v) {
    if (!v) return;
    if (!live().erase(v)) return;  // not ours or already gone
    for (auto* e : v->elems) destroy(e);
    delete v;
}

bool valid(DataPtr v) {
    return v && live().count(v);
}

DataPtr setElem(DataPtr arr, long index, data_any* v) {
    if (index < 0) {
        destroy(v);
        return arr;
    }
    if (!valid(arr) || arr->kind != KV_ARRAY) arr = KvMakeArray(0);
    if ((size_t)index >= arr->elems.size()) arr->elems.resize((size_t)index + 1, nullptr);
    destroy(arr->elems[(size_t)index]);
    arr->elems[(size_t)index] = v;
    return arr;
}

data_any* copyOf(const data_any* v, PID owner) {
    auto* c = new data_any;
    c->kind = v->kind;
    c->owner = owner;
    c->i = v->i;
    c->d = v->d;
    c->s = v->s;
    live().insert(c);
    for (auto* e : v->elems) c->elems.push_back(e ? copyOf(e, owner) : nullptr);
    return c;
}

char* dupForTask(const std::string& s) {
    char* p = (char*)PELLpid_alloc(s.size() + 1);
    if (!p) return nullptr;
    std::memcpy(p, s.data(), s.size());
    p[s.size()] = 0;
    return p;
}

}  // namespace

namespace kvs::detail {
void freeValuesOf(PID task) {
    // Free top-level values of the task; elements go with their arrays.
    std::unordered_set<data_any*> inArrays;
    for (auto* v : live())
        for (auto* e : v->elems)
            if (e) inArrays.insert(e);
    std::vector<data_any*> roots;
    for (auto* v : live())
        if (v->owner == task && !inArrays.count(v)) roots.push_back(v);
    for (auto* v : roots) destroy(v);
}
size_t valueCount(PID task) {
    size_t n = 0;
    for (auto* v : live())
        if (v->owner == task) ++n;
    return n;
}
void resetValues() {
    std::vector<data_any*> all(live().begin(), live().end());
    live().clear();
    for (auto* v : all) delete v;
}
}  // namespace kvs::detail

extern "C" {

int KvDataKindOf(DataPtr v) {
    return valid(v) ? v->kind : KV_NULL;
}

DataPtr KvMakeNullData(void) {
    return make(KV_NULL);
}

DataPtr KvMakeIntData(long n) {
    auto* v = make(KV_INT);
    v->i = n;
    return v;
}

DataPtr KvMakeFloatData(double d) {
    auto* v = make(KV_FLOAT);
    v->d = d;
    return v;
}

DataPtr KvMakeStrData(long len, const char* text) {
    auto* v = make(KV_STRING);
    if (text) v->s = len < 0 ? std::string(text) : std::string(text, (size_t)len);
    return v;
}

DataPtr KvMakeBinaryData(long len, const void* bytes) {
    auto* v = make(KV_BINARY);
    if (bytes && len > 0) v->s.assign((const char*)bytes, (size_t)len);
    return v;
}

DataPtr KvMakeArray(long n) {
    auto* v = make(KV_ARRAY);
    if (n > 0) v->elems.resize((size_t)n, nullptr);
    return v;
}

DataPtr KvAddIntToArray(DataPtr arr, long index, long n) {
    return setElem(arr, index, KvMakeIntData(n));
}
DataPtr KvAddFloatToArray(DataPtr arr, long index, double d) {
    return setElem(arr, index, KvMakeFloatData(d));
}
DataPtr KvAddStrToArray(DataPtr arr, long index, const char* text) {
    return setElem(arr, index, KvMakeStrData(-1, text ? text : ""));
}
DataPtr KvAddBinaryToArray(DataPtr arr, long index, long len, const void* bytes) {
    return setElem(arr, index, KvMakeBinaryData(len, bytes));
}
DataPtr KvAddArrayToArray(DataPtr arr, long index, DataPtr sub) {
    return setElem(arr, index, valid(sub) ? sub : KvMakeArray(0));
}
DataPtr KvAddDataToArray(DataPtr arr, long index, DataPtr v) {
    return setElem(arr, index, valid(v) ? v : nullptr);
}

DataPtr KvArrayElement(DataPtr arr, long index) {
    if (!valid(arr) || arr->kind != KV_ARRAY || index < 0 || (size_t)index >= arr->elems.size())
        return nullptr;
    return arr->elems[(size_t)index];
}
DataPtr KvArrayFromArray(DataPtr arr, long index) {
    DataPtr e = KvArrayElement(arr, index);
    return e && e->kind == KV_ARRAY ? e : nullptr;
}
long KvArraySize(DataPtr arr) {
    return valid(arr) && arr->kind == KV_ARRAY ? (long)arr->elems.size() : 0;
}

int KvIsArray(DataPtr v) {
    return valid(v) && v->kind == KV_ARRAY;
}
int KvIsInt(DataPtr v) {
    return valid(v) && v->kind == KV_INT;
}
int KvIsFloat(DataPtr v) {
    return valid(v) && v->kind == KV_FLOAT;
}
int KvIsNumber(DataPtr v) {
    return valid(v) && (v->kind == KV_INT || v->kind == KV_FLOAT);
}
int KvIsFloatable(DataPtr v) {
    if (KvIsNumber(v)) return 1;
    if (!valid(v) || v->kind != KV_STRING || v->s.empty()) return 0;
    char* end = nullptr;
    std::strtod(v->s.c_str(), &end);
    return end && *end == 0;
}
int KvIsString(DataPtr v) {
    return valid(v) && v->kind == KV_STRING;
}
int KvIsBinary(DataPtr v) {
    return valid(v) && v->kind == KV_BINARY;
}
int KvIsNull(DataPtr v) {
    return !valid(v) || v->kind == KV_NULL;
}

long KvIntFromDataPtr(DataPtr v) {
    if (!valid(v)) return 0;
    switch (v->kind) {
        case KV_INT:
            return v->i;
        case KV_FLOAT:
            // As the text form: NaN is 0, a value past the range the nearest end of it.
            if (std::isnan(v->d)) return 0;
            if (v->d >= 0x1p63) return LONG_MAX;
            if (v->d < -0x1p63) return LONG_MIN;
            return static_cast<long>(v->d);
        case KV_STRING:
            return std::strtol(v->s.c_str(), nullptr, 10);
        default:
            return 0;
    }
}
double KvFloatFromDataPtr(DataPtr v) {
    if (!valid(v)) return 0;
    switch (v->kind) {
        case KV_INT:
            return (double)v->i;
        case KV_FLOAT:
            return v->d;
        case KV_STRING:
            return std::strtod(v->s.c_str(), nullptr);
        default:
            return 0;
    }
}
const char* KvStrPtrFromDataPtr(DataPtr v) {
    if (!valid(v) || (v->kind != KV_STRING && v->kind != KV_BINARY)) return nullptr;
    return v->s.c_str();
}
long KvStrLenFromDataPtr(DataPtr v) {
    if (!valid(v) || (v->kind != KV_STRING && v->kind != KV_BINARY)) return 0;
    return (long)v->s.size();
}
const void* KvBinaryFromDataPtr(DataPtr v, long* length) {
    if (length) *length = 0;
    if (!valid(v) || (v->kind != KV_STRING && v->kind != KV_BINARY)) return nullptr;
    if (length) *length = (long)v->s.size();
    return v->s.data();
}
char* KvStrFromDataPtr(DataPtr v) {
    if (!valid(v)) return dupForTask("");
    switch (v->kind) {
        case KV_STRING:
        case KV_BINARY:
            return dupForTask(v->s);
        case KV_INT:
            return dupForTask(std::to_string(v->i));
        case KV_FLOAT: {
            char b[64];
            std::snprintf(b, sizeof b, "%g", v->d);
            return dupForTask(b);
        }
        default:
            return dupForTask("");
    }
}

long KvIntFromArray(DataPtr arr, long index) {
    return KvIntFromDataPtr(KvArrayElement(arr, index));
}
double KvFloatFromArray(DataPtr arr, long index) {
    return KvFloatFromDataPtr(KvArrayElement(arr, index));
}
const char* KvStrPtrFromArray(DataPtr arr, long index) {
    return KvStrPtrFromDataPtr(KvArrayElement(arr, index));
}
char* KvStrFromArray(DataPtr arr, long index) {
    return KvStrFromDataPtr(KvArrayElement(arr, index));
}

void KvFreeData(DataPtr v) {
    destroy(v);
}
void KvTaskFreeData(PID, DataPtr v) {
    destroy(v);
}
DataPtr KvCopyData(DataPtr v) {
    return valid(v) ? copyOf(v, PELLpid()) : nullptr;
}
DataPtr KvTaskCopyData(PID task, DataPtr v) {
    return valid(v) ? copyOf(v, task) : nullptr;
}
PID KvDataOwner(DataPtr v) {
    return valid(v) ? v->owner : 0;
}

}  // extern "C"
