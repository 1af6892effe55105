// Marshalling and unmarshalling big sequences with the ORB's coder and with omniORB's
// cdrMemoryStream in the same run, both in the host's byte order and both allocating what they
// produce; ends with the time ratio of each pair.
#include <benchmark/benchmark.h>
#include <omniORB4/CORBA.h>

#include <algorithm>
#include <cstdio>
#include <bit>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench_util.h"
#include "cdr.h"

namespace {

// Both sides of every pair build their data from these counts, so a ratio compares equal amounts
// of work. The labels in main spell them out as 1M and 100k and have to be changed along with
// them.
constexpr int kLongs = 1000000, kDoubles = 1000000, kStrings = 100000;

// Set in main before the benchmarks run and destroyed after the ratios are printed. No benchmark
// calls through it; they use only omniORB's streams and sequence types.
CORBA::ORB_ptr g_orb;

// The writer's block doubles with realloc, as a growing request buffer does.
struct block {
    // Owns the malloc'd bytes. The callbacks below replace p and size together, and the destructor
    // frees whatever p is then. A copy would free the same bytes twice, so a block has to stay
    // where it was made.
    char* p = static_cast<char*>(std::malloc(1024));
    int size = 1024;
    ~block() { std::free(p); }
};

// arg is the block that kv_writer hands to the coder. realloc may move the bytes, so the new
// address goes both to the block, which frees it later, and to the coder through *buffer.
int grow_double(char** buffer, void* arg) {
    auto* b = static_cast<block*>(arg);
    char* n = static_cast<char*>(std::realloc(b->p, static_cast<size_t>(b->size) * 2));
    // A failed realloc leaves the old bytes valid, so p and *buffer stay as they are and the
    // unchanged size tells the caller that nothing was gained.
    if (!n) return b->size;
    b->p = n;
    b->size *= 2;
    *buffer = n;
    return b->size;
}

// A write that needs more than one doubling gets what it needs at once, as omniORB reserves
// the room for a whole sequence.
int reserve_block(char** buffer, int end, void* arg) {
    auto* b = static_cast<block*>(arg);
    // end is the total size needed, not the amount to add. With size 1024 and end 4,000,004, the
    // larger of 2048 and 4,000,004 is taken in one realloc, where doubling alone would need
    // twelve.
    size_t want = std::max(static_cast<size_t>(b->size) * 2, static_cast<size_t>(end));
    char* n = static_cast<char*>(std::realloc(b->p, want));
    if (!n) return b->size;
    b->p = n;
    b->size = static_cast<int>(want);
    *buffer = n;
    return b->size;
}

// Gives 1000 different texts of 6 to 8 characters, repeating after that: 12345 becomes "item-345".
// Both coders take their strings from here, so their payloads are the same.
std::string short_string(int i) {
    return "item-" + std::to_string(i % 1000);
}

// ---- the project's coder ----

// Both coders write and read in the same byte order, the host's own (argument 0) or the other
// one (argument 1), so that neither side swaps where the other copies. (omniORB's
// setByteSwapFlag takes the byte order of the data, true for little-endian, not a swap flag.)
constexpr int kNativeOrder = std::endian::native == std::endian::little ? IIOP_LITTLE_ENDIAN : IIOP_BIG_ENDIAN;
int kv_order(const benchmark::State& st) {
    // 1 - kNativeOrder yields the other order only because the two IIOP constants add up to 1, as
    // 0 and 1 do; other values would break the switch.
    return st.range(0) ? 1 - kNativeOrder : kNativeOrder;
}

// buf has to be declared before w: members are initialised in that order, and w takes buf's
// pointer and size and keeps &buf as the callbacks' argument. For that last reason a kv_writer
// must not be copied or moved either.
struct kv_writer {
    block buf;
    cdr w{buf.p, buf.size, grow_double, &buf};
    explicit kv_writer(int order) {
        w.init_writer(order, 0);
        w.set_reserve(reserve_block);
    }
};

// Built on the first call and shared by the marshal and unmarshal runs, which only read it.
std::vector<CORBA_Long>& longs() {
    static std::vector<CORBA_Long> v = [] {
        std::vector<CORBA_Long> x(kLongs);
        for (int i = 0; i < kLongs; i++) x[i] = i;
        return x;
    }();
    return v;
}
std::vector<double>& doubles() {
    static std::vector<double> v = [] {
        std::vector<double> x(kDoubles);
        for (int i = 0; i < kDoubles; i++) x[i] = i * 0.5;
        return x;
    }();
    return v;
}

// A sequence of a fixed-size kind: its length, then the elements in bulk.
template <class T>
void kv_write_seq(cdr& w, const std::vector<T>& v) {
    w.write_ulong(static_cast<CORBA_ULong>(v.size()));
    w.write_array(v.data(), static_cast<CORBA_ULong>(v.size()));
}

template <class T>
void KvMarshal(benchmark::State& st, const std::vector<T>& v) {
    for (auto _ : st) {
        // A new writer for each pass starts again at 1024 bytes, so growing and freeing the block
        // are part of the measured time, as they are for the stream in OmniMarshal.
        kv_writer k(kv_order(st));
        kv_write_seq(k.w, v);
        benchmark::DoNotOptimize(k.buf.p);
    }
}
// Each pass allocates the sequence it reads, as omniORB's does.
template <class T>
void KvUnmarshal(benchmark::State& st, const std::vector<T>& v) {
    // The data is encoded once, outside the timed loop. k has to outlive the loop, since each
    // reader works on its block.
    kv_writer k(kv_order(st));
    kv_write_seq(k.w, v);
    for (auto _ : st) {
        // buf.p is fetched only after the writing, because growth may have moved the block. The
        // limit is w.index(), the bytes written, and not buf.size, which also counts unused room.
        cdr r(k.buf.p, k.w.index());
        r.init_reader(kv_order(st), 0);
        CORBA_ULong n = r.read_seq_length(sizeof(T));
        // new T[n] leaves longs and doubles uninitialised, so no time goes into zeroing memory
        // that read_array then fills.
        std::unique_ptr<T[]> out(new T[n]);
        r.read_array(out.get(), n);
        benchmark::DoNotOptimize(out.get());
    }
}
void KvLongsMarshal(benchmark::State& st) {
    KvMarshal(st, longs());
}
void KvLongsUnmarshal(benchmark::State& st) {
    KvUnmarshal(st, longs());
}
void KvDoublesMarshal(benchmark::State& st) {
    KvMarshal(st, doubles());
}
void KvDoublesUnmarshal(benchmark::State& st) {
    KvUnmarshal(st, doubles());
}
std::vector<std::string>& strings() {
    static std::vector<std::string> s = [] {
        std::vector<std::string> v;
        for (int i = 0; i < kStrings; i++) v.push_back(short_string(i));
        return v;
    }();
    return s;
}
void KvStringsMarshal(benchmark::State& st) {
    for (auto _ : st) {
        kv_writer k(kv_order(st));
        // The count goes first, then the strings one at a time, as they have no fixed size to copy
        // in bulk. KvStringsUnmarshal reads in this same order.
        k.w.write_ulong(kStrings);
        for (auto& s : strings()) k.w.write_string(s.c_str(), s.size());
        benchmark::DoNotOptimize(k.buf.p);
    }
}
void KvStringsUnmarshal(benchmark::State& st) {
    kv_writer k(kv_order(st));
    k.w.write_ulong(kStrings);
    for (auto& s : strings()) k.w.write_string(s.c_str(), s.size());
    for (auto _ : st) {
        cdr r(k.buf.p, k.w.index());
        r.init_reader(kv_order(st), 0);
        CORBA_ULong n = r.read_seq_length(5);
        std::vector<std::string> out;
        // Reserving for the count just read keeps push_back from reallocating the vector, so the
        // loop measures decoding and the making of the strings.
        out.reserve(n);
        for (CORBA_ULong i = 0; i < n; i++) out.push_back(r.read_string_s());
        benchmark::DoNotOptimize(out.data());
    }
}

// ---- omniORB's cdrMemoryStream, through its own sequence types ----

CORBA::LongSeq& omni_longs() {
    static CORBA::LongSeq s = [] {
        CORBA::LongSeq v;
        v.length(kLongs);
        for (int i = 0; i < kLongs; i++) v[i] = i;
        return v;
    }();
    return s;
}
CORBA::DoubleSeq& omni_doubles() {
    static CORBA::DoubleSeq s = [] {
        CORBA::DoubleSeq v;
        v.length(kDoubles);
        for (int i = 0; i < kDoubles; i++) v[i] = i * 0.5;
        return v;
    }();
    return s;
}
CORBA::StringSeq& omni_strings() {
    static CORBA::StringSeq s = [] {
        CORBA::StringSeq v;
        v.length(kStrings);
        // string_dup makes a copy that the sequence element takes over and later frees. The copy
        // is needed because the temporary from short_string is gone at the end of the statement.
        for (int i = 0; i < kStrings; i++) v[i] = CORBA::string_dup(short_string(i).c_str());
        return v;
    }();
    return s;
}

template <class Seq>
void OmniMarshal(benchmark::State& st, Seq& seq) {
    for (auto _ : st) {
        // Starts at the same 1024 bytes as the project's writer and is made anew in each pass, so
        // the growth is timed on both sides.
        cdrMemoryStream out(1024);
        out.setByteSwapFlag(kv_order(st) == IIOP_LITTLE_ENDIAN);
        // In omniORB's notation >>= writes the sequence into the stream, and <<= in OmniUnmarshal
        // reads it back. The byte order has to be set before either.
        seq >>= out;
        benchmark::DoNotOptimize(out.bufPtr());
    }
}
template <class Seq>
void OmniUnmarshal(benchmark::State& st, Seq& seq) {
    cdrMemoryStream out(1024);
    out.setByteSwapFlag(kv_order(st) == IIOP_LITTLE_ENDIAN);
    seq >>= out;
    for (auto _ : st) {
        cdrMemoryStream in(out.bufPtr(), out.bufSize());
        // The flag belongs to the stream object, so each reading stream has to be given the order
        // out was written with; otherwise the lengths and values would be misread.
        in.setByteSwapFlag(kv_order(st) == IIOP_LITTLE_ENDIAN);
        // Declared inside the loop so that each pass allocates and frees its own result, like the
        // array in KvUnmarshal.
        Seq got;
        got <<= in;
        benchmark::DoNotOptimize(got.length());
    }
}
void OmniLongsMarshal(benchmark::State& st) {
    OmniMarshal(st, omni_longs());
}
void OmniLongsUnmarshal(benchmark::State& st) {
    OmniUnmarshal(st, omni_longs());
}
void OmniDoublesMarshal(benchmark::State& st) {
    OmniMarshal(st, omni_doubles());
}
void OmniDoublesUnmarshal(benchmark::State& st) {
    OmniUnmarshal(st, omni_doubles());
}
void OmniStringsMarshal(benchmark::State& st) {
    OmniMarshal(st, omni_strings());
}
void OmniStringsUnmarshal(benchmark::State& st) {
    OmniUnmarshal(st, omni_strings());
}

// main puts these names together from "Kv" or "Omni", the kind and the argument, so a renamed
// function or a changed Arg has to be followed there for its ratio to be found.
BENCHMARK(KvLongsMarshal)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(OmniLongsMarshal)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(KvLongsUnmarshal)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(OmniLongsUnmarshal)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(KvDoublesMarshal)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(OmniDoublesMarshal)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(KvDoublesUnmarshal)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(OmniDoublesUnmarshal)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(KvStringsMarshal)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(OmniStringsMarshal)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(KvStringsUnmarshal)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(OmniStringsUnmarshal)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The ORB gets an empty argument list, so the command line is left to the benchmark library
    // alone.
    int oargc = 0;
    g_orb = CORBA::ORB_init(oargc, nullptr);
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    std::vector<bench::RatioReporter::Pair> pairs;
    const char* what[][2] = {{"LongsMarshal", "marshal 1M longs"},         {"LongsUnmarshal", "unmarshal 1M longs"},
                             {"DoublesMarshal", "marshal 1M doubles"},     {"DoublesUnmarshal", "unmarshal 1M doubles"},
                             {"StringsMarshal", "marshal 100k strings"}, {"StringsUnmarshal", "unmarshal 100k strings"}};
    // Lists the six host-order pairs first, then the six in the other order. For swapped = 1 and
    // "LongsMarshal" the pair is KvLongsMarshal/1 against OmniLongsMarshal/1.
    for (int swapped = 0; swapped < 2; swapped++)
        for (auto& w : what)
            pairs.push_back({std::string(w[1]) + (swapped ? ", other byte order" : ", host byte order"),
                             std::string("Kv") + w[0] + "/" + std::to_string(swapped),
                             std::string("Omni") + w[0] + "/" + std::to_string(swapped)});
    rep.printRatios(pairs);
    benchmark::Shutdown();
    g_orb->destroy();
    return 0;
}
