// Macro data values. Each value records the task that owns it; ending the task frees the
// values it still owns, as the interpreter would.
#include "kv/data.h"

#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstdint>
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

// The live values, by address: every value call checks its argument against it, so it is an
// open-addressed table (one probe in the common case, no node per value) with a few of the
// last values found kept in front of it, since a builtin asks about the same few values again
// and again. The table never holds a value that is gone: destroy takes it out of both.
class LiveSet {
public:
    bool count(const data_any* v) {
        if (!v) return false;
        const size_t r = recentSlot(v);
        if (recent_[r] == v) return true;
        if (slots_.empty()) return false;
        for (size_t i = home(v);; i = (i + 1) & mask_) {
            if (slots_[i] == v) {
                recent_[r] = slots_[i];
                return true;
            }
            if (!slots_[i]) return false;
        }
    }
    void insert(data_any* v) {
        if ((used_ + 1) * 2 > slots_.size()) grow();
        size_t i = home(v);
        while (slots_[i] && slots_[i] != v) i = (i + 1) & mask_;
        if (!slots_[i]) ++used_;
        slots_[i] = v;
    }
    bool erase(const data_any* v) {
        if (!v || slots_.empty()) return false;
        size_t i = home(v);
        while (slots_[i] != v) {
            if (!slots_[i]) return false;
            i = (i + 1) & mask_;
        }
        if (recent_[recentSlot(v)] == v) recent_[recentSlot(v)] = nullptr;
        // Backward-shift deletion: later members of the run move into the hole when their home
        // allows, so that no probe stops early at it.
        for (size_t j = (i + 1) & mask_; slots_[j]; j = (j + 1) & mask_) {
            const size_t h = home(slots_[j]);
            if (((j - h) & mask_) >= ((j - i) & mask_)) {
                slots_[i] = slots_[j];
                i = j;
            }
        }
        slots_[i] = nullptr;
        --used_;
        return true;
    }
    template <class F>
    void forEach(F f) const {
        for (data_any* v : slots_)
            if (v) f(v);
    }
    std::vector<data_any*> all() const {
        std::vector<data_any*> out;
        out.reserve(used_);
        forEach([&](data_any* v) { out.push_back(v); });
        return out;
    }
    void clear() {
        slots_.clear();
        mask_ = used_ = 0;
        recent_.fill(nullptr);
    }

private:
    static size_t recentSlot(const data_any* v) { return (reinterpret_cast<uintptr_t>(v) >> 4) & 7; }
    // By address, unmixed: values made one after another (a builtin's arguments) sit in one
    // stretch of the table, which their checks then walk in order; no two values share a
    // 16-byte unit, and they are further apart than a slot's width, so runs stay short.
    size_t home(const data_any* v) const { return static_cast<size_t>(reinterpret_cast<uintptr_t>(v) >> 4) & mask_; }
    void grow() {
        std::vector<data_any*> old = std::move(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, nullptr);
        mask_ = slots_.size() - 1;
        used_ = 0;
        for (data_any* v : old)
            if (v) insert(v);
    }
    std::vector<data_any*> slots_;
    size_t mask_ = 0, used_ = 0;
    std::array<data_any*, 8> recent_{};
};

LiveSet& live() {
    static LiveSet s;
    return s;
}

// Values given back, emptied, for the next ones made: a builtin's result of a few hundred
// values is made and freed on every call.
constexpr size_t kMaxSpares = 4096;
std::vector<data_any*>& spares() {
    // Never destroyed: the spares stay reachable, and usable by values freed at exit.
    static auto* s = new std::vector<data_any*>;
    return *s;
}
data_any* fresh() {
    auto& sp = spares();
    if (sp.empty()) return new data_any;
    data_any* v = sp.back();
    sp.pop_back();
    return v;
}
void retire(data_any* v) {
    auto& sp = spares();
    if (sp.size() >= kMaxSpares) {
        delete v;
        return;
    }
    v->kind = KV_NULL;
    v->owner = 0;
    v->i = 0;
    v->d = 0;
    v->s.clear();
    v->elems.clear();
    // A spare keeps small buffers only.
    if (v->s.capacity() > 256) std::string().swap(v->s);
    if (v->elems.capacity() > 64) std::vector<data_any*>().swap(v->elems);
    sp.push_back(v);
}

data_any* make(int kind) {
    auto* v = fresh();
    v->kind = kind;
    v->owner = PELLpid();
    live().insert(v);
    return v;
}

void destroy(data_any* v) {
    if (!v) return;
    if (!live().erase(v)) return;  // not ours or already gone
    for (auto* e : v->elems) destroy(e);
    retire(v);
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
    auto* c = fresh();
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
    live().forEach([&](data_any* v) {
        for (auto* e : v->elems)
            if (e) inArrays.insert(e);
    });
    std::vector<data_any*> roots;
    live().forEach([&](data_any* v) {
        if (v->owner == task && !inArrays.count(v)) roots.push_back(v);
    });
    for (auto* v : roots) destroy(v);
}
size_t valueCount(PID task) {
    size_t n = 0;
    live().forEach([&](data_any* v) { n += v->owner == task; });
    return n;
}
void resetValues() {
    std::vector<data_any*> all = live().all();
    live().clear();
    for (auto* v : all) delete v;
    for (auto* v : spares()) delete v;
    spares().clear();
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
