// Marshalling and unmarshalling big sequences with the ORB's coder and with omniORB's
// cdrMemoryStream in the same run; prints the time ratio of each pair at the end.
#include <benchmark/benchmark.h>
#include <omniORB4/CORBA.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_util.h"
#include "cdr.h"

namespace {

constexpr int kLongs = 1000000, kDoubles = 1000000, kStrings = 100000;

CORBA::ORB_ptr g_orb;

// The writer's block doubles with realloc, as a growing request buffer does.
struct block {
    char* p = static_cast<char*>(std::malloc(1024));
    int size = 1024;
    ~block() { std::free(p); }
};

int grow_double(char** buffer, void* arg) {
    auto* b = static_cast<block*>(arg);
    char* n = static_cast<char*>(std::realloc(b->p, static_cast<size_t>(b->size) * 2));
    if (!n) return b->size;
    b->p = n;
    b->size *= 2;
    *buffer = n;
    return b->size;
}

std::string short_string(int i) {
    return "item-" + std::to_string(i % 1000);
}

// ---- the project's coder ----

struct kv_writer {
    block buf;
    cdr w{buf.p, buf.size, grow_double, &buf};
    kv_writer() { w.init_writer(0, 0); }
};

void KvLongsMarshal(benchmark::State& st) {
    for (auto _ : st) {
        kv_writer k;
        k.w.write_ulong(kLongs);
        for (int i = 0; i < kLongs; i++) k.w.write_long(i);
        benchmark::DoNotOptimize(k.buf.p);
    }
}
void KvLongsUnmarshal(benchmark::State& st) {
    kv_writer k;
    k.w.write_ulong(kLongs);
    for (int i = 0; i < kLongs; i++) k.w.write_long(i);
    std::vector<CORBA_Long> out(kLongs);
    for (auto _ : st) {
        cdr r(k.buf.p, k.w.index());
        r.init_reader(0, 0);
        CORBA_ULong n = r.read_seq_length(4);
        for (CORBA_ULong i = 0; i < n; i++) out[i] = r.read_long();
        benchmark::DoNotOptimize(out.data());
    }
}
void KvDoublesMarshal(benchmark::State& st) {
    for (auto _ : st) {
        kv_writer k;
        k.w.write_ulong(kDoubles);
        for (int i = 0; i < kDoubles; i++) k.w.write_double(i * 0.5);
        benchmark::DoNotOptimize(k.buf.p);
    }
}
void KvDoublesUnmarshal(benchmark::State& st) {
    kv_writer k;
    k.w.write_ulong(kDoubles);
    for (int i = 0; i < kDoubles; i++) k.w.write_double(i * 0.5);
    std::vector<double> out(kDoubles);
    for (auto _ : st) {
        cdr r(k.buf.p, k.w.index());
        r.init_reader(0, 0);
        CORBA_ULong n = r.read_seq_length(8);
        for (CORBA_ULong i = 0; i < n; i++) out[i] = r.read_double();
        benchmark::DoNotOptimize(out.data());
    }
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
        kv_writer k;
        k.w.write_ulong(kStrings);
        for (auto& s : strings()) k.w.write_string(s.c_str(), s.size());
        benchmark::DoNotOptimize(k.buf.p);
    }
}
void KvStringsUnmarshal(benchmark::State& st) {
    kv_writer k;
    k.w.write_ulong(kStrings);
    for (auto& s : strings()) k.w.write_string(s.c_str(), s.size());
    for (auto _ : st) {
        cdr r(k.buf.p, k.w.index());
        r.init_reader(0, 0);
        CORBA_ULong n = r.read_seq_length(5);
        std::vector<std::string> out;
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
        for (int i = 0; i < kStrings; i++) v[i] = CORBA::string_dup(short_string(i).c_str());
        return v;
    }();
    return s;
}

template <class Seq>
void OmniMarshal(benchmark::State& st, Seq& seq) {
    for (auto _ : st) {
        cdrMemoryStream out(1024);
        out.setByteSwapFlag(0);
        seq >>= out;
        benchmark::DoNotOptimize(out.bufPtr());
    }
}
template <class Seq>
void OmniUnmarshal(benchmark::State& st, Seq& seq) {
    cdrMemoryStream out(1024);
    out.setByteSwapFlag(0);
    seq >>= out;
    for (auto _ : st) {
        cdrMemoryStream in(out.bufPtr(), out.bufSize());
        in.setByteSwapFlag(0);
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

BENCHMARK(KvLongsMarshal)->Unit(benchmark::kMillisecond);
BENCHMARK(OmniLongsMarshal)->Unit(benchmark::kMillisecond);
BENCHMARK(KvLongsUnmarshal)->Unit(benchmark::kMillisecond);
BENCHMARK(OmniLongsUnmarshal)->Unit(benchmark::kMillisecond);
BENCHMARK(KvDoublesMarshal)->Unit(benchmark::kMillisecond);
BENCHMARK(OmniDoublesMarshal)->Unit(benchmark::kMillisecond);
BENCHMARK(KvDoublesUnmarshal)->Unit(benchmark::kMillisecond);
BENCHMARK(OmniDoublesUnmarshal)->Unit(benchmark::kMillisecond);
BENCHMARK(KvStringsMarshal)->Unit(benchmark::kMillisecond);
BENCHMARK(OmniStringsMarshal)->Unit(benchmark::kMillisecond);
BENCHMARK(KvStringsUnmarshal)->Unit(benchmark::kMillisecond);
BENCHMARK(OmniStringsUnmarshal)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    int oargc = 0;
    g_orb = CORBA::ORB_init(oargc, nullptr);
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    std::printf("\nproject coder time / omniORB cdrMemoryStream time:\n");
    for (const char* what : {"LongsMarshal", "LongsUnmarshal", "DoublesMarshal", "DoublesUnmarshal",
                             "StringsMarshal", "StringsUnmarshal"}) {
        if (auto r = rep.ratio(std::string("Kv") + what, std::string("Omni") + what))
            std::printf("  %-18s %6.2f\n", what, *r);
    }
    benchmark::Shutdown();
    g_orb->destroy();
    return 0;
}
