// Macro data values. Each value records the task that owns it; ending the task frees the
// values it still owns, as the interpreter would.
#include "kv/data.h"

#include <sys/mman.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "kv/tasks.h"
#include "standin_internal.h"

#if defined(__SANITIZE_ADDRESS__)
#define KV_DATA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KV_DATA_ASAN 1
#endif
#endif
#if defined(KV_DATA_ASAN)
#include <sanitizer/lsan_interface.h>
#define KV_DATA_LSAN_ROOT(p, n) __lsan_register_root_region((p), (n))
#else
#define KV_DATA_LSAN_ROOT(p, n) ((void)(p), (void)(n))
#endif

namespace {
constexpr int kFree = -1;  // the kind of a record no value holds
}

// One record per value, all of one size: the kind picks the member of the union in use.
struct data_any {
    int kind;
    PID owner;
    union {
        long i;                        // KV_INT, and 0 for KV_NULL
        double d;                      // KV_FLOAT
        std::string s;                 // KV_STRING, KV_BINARY
        std::vector<data_any*> elems;  // KV_ARRAY; null entries are missing elements
        data_any* nextFree;            // a record no value holds
    };
    data_any() : kind(kFree), owner(0), nextFree(nullptr) {}
    ~data_any() {}
};

namespace {

// The records of all values, in one reserved stretch of address space that is made usable as
// it fills: values made one after another sit side by side, and whether an address is a value
// is two comparisons and the record's kind, without a table to keep or look up. A freed
// record goes on a list from which the next value is made, so that it is only ever a value
// again or free, never memory of something else; an address outside the records handed out,
// or not at the start of one, is no value.
class Records {
public:
    // A record handed out, live or free.
    bool holds(const data_any* v) const {
        const uintptr_t off = reinterpret_cast<uintptr_t>(v) - reinterpret_cast<uintptr_t>(base_);
        return off < used_ * sizeof(data_any) && off % sizeof(data_any) == 0;
    }
    data_any* take() {
        if (data_any* v = free_) {
            free_ = v->nextFree;
            return v;
        }
        if (used_ == usable_) grow();
        return new (base_ + used_++) data_any;
    }
    // The record, its member already ended, to be taken again before the ones freed earlier.
    void give(data_any* v) {
        v->kind = kFree;
        v->owner = 0;
        v->nextFree = free_;
        free_ = v;
    }
    template <class F>
    void forEachLive(F f) const {
        for (size_t k = 0; k < used_; ++k)
            if (base_[k].kind != kFree) f(&base_[k]);
    }
    // Every record free and none handed out; the values' members must have been ended.
    void clear() {
        used_ = 0;
        free_ = nullptr;
    }

private:
    // Address space is reserved, not memory: pages are made usable a step at a time.
    static constexpr size_t kStep = size_t{2} << 20;
    void grow() {
        if (!base_) reserve();
        char* const from = reinterpret_cast<char*>(base_) + committed_;
        if (committed_ + kStep > reserved_ || mprotect(from, kStep, PROT_READ | PROT_WRITE) != 0)
            throw std::bad_alloc();
        madvise(from, kStep, MADV_HUGEPAGE);
        committed_ += kStep;
        usable_ = committed_ / sizeof(data_any);
    }
    void reserve() {
        for (size_t bytes = size_t{1} << 36; bytes >= 2 * kStep; bytes /= 2) {
            void* m = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
            if (m == MAP_FAILED) continue;
            // From a step's boundary, so that each step can be one huge page.
            const uintptr_t raw = reinterpret_cast<uintptr_t>(m), at = (raw + kStep - 1) & ~(kStep - 1);
            base_ = reinterpret_cast<data_any*>(at);
            reserved_ = bytes - (at - raw);
            // The values' texts and lists live on the heap, reached only from here.
            KV_DATA_LSAN_ROOT(m, bytes);
            return;
        }
        throw std::bad_alloc();
    }
    data_any* base_ = nullptr;
    size_t reserved_ = 0, committed_ = 0;  // bytes
    size_t usable_ = 0, used_ = 0;  // records
    data_any* free_ = nullptr;
};

// Never destroyed (nothing to destroy): values freed at exit are still looked up in it.
constinit Records records;

bool valid(DataPtr v) {
    return records.holds(v) && v->kind != kFree;
}

data_any* make(int kind) {
    data_any* v = records.take();
    v->kind = kind;
    v->owner = PELLpid();
    switch (kind) {
        case KV_STRING:
        case KV_BINARY:
            new (&v->s) std::string;
            break;
        case KV_ARRAY:
            new (&v->elems) std::vector<data_any*>;
            break;
        case KV_FLOAT:
            v->d = 0;
            break;
        default:
            v->i = 0;
            break;
    }
    return v;
}

// Ends the value's member (its elements are the caller's) and frees its record.
void release(data_any* v) {
    if (v->kind == KV_STRING || v->kind == KV_BINARY)
        v->s.~basic_string();
    else if (v->kind == KV_ARRAY)
        v->elems.~vector();
    records.give(v);
}

void destroy(data_any* v) {
    if (!valid(v)) return;  // not ours or already gone
    if (v->kind == KV_ARRAY) {
        // Refused from here on, so that an array inside itself is not freed twice; the
        // elements from the last, so that the next values made take the records in their order.
        v->kind = kFree;
        for (size_t k = v->elems.size(); k-- > 0;) destroy(v->elems[k]);
        v->kind = KV_ARRAY;
    }
    release(v);
}

// Any element of any array: growing it, replacing an element or making the array.
[[gnu::noinline]] DataPtr setElemAnyhow(DataPtr arr, long index, data_any* v) {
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

// The common case first: a missing element of an array made to its size, as a result is filled.
inline DataPtr setElem(DataPtr arr, long index, data_any* v) {
    if (index >= 0 && valid(arr) && arr->kind == KV_ARRAY && (size_t)index < arr->elems.size() &&
        !arr->elems[(size_t)index]) {
        arr->elems[(size_t)index] = v;
        return arr;
    }
    return setElemAnyhow(arr, index, v);
}

data_any* copyOf(const data_any* v, PID owner) {
    data_any* c = make(v->kind);
    c->owner = owner;
    switch (v->kind) {
        case KV_INT:
            c->i = v->i;
            break;
        case KV_FLOAT:
            c->d = v->d;
            break;
        case KV_STRING:
        case KV_BINARY:
            c->s = v->s;
            break;
        case KV_ARRAY:
            c->elems.reserve(v->elems.size());
            for (auto* e : v->elems) c->elems.push_back(e ? copyOf(e, owner) : nullptr);
            break;
        default:
            break;
    }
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
    records.forEachLive([&](data_any* v) {
        if (v->kind != KV_ARRAY) return;
        for (auto* e : v->elems)
            if (e) inArrays.insert(e);
    });
    std::vector<data_any*> roots;
    records.forEachLive([&](data_any* v) {
        if (v->owner == task && !inArrays.count(v)) roots.push_back(v);
    });
    for (auto* v : roots) destroy(v);
}
size_t valueCount(PID task) {
    size_t n = 0;
    records.forEachLive([&](data_any* v) { n += v->owner == task; });
    return n;
}
void resetValues() {
    records.forEachLive(release);
    records.clear();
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
