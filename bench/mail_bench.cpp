// The mail library's hot paths beside peers doing the same work, in one run:
//  - MD5 of a 64 MiB buffer: the library's MD5 core (what MDString runs) and OpenSSL's MD5;
//  - counting the new messages of a generated 100,000-message folder with OrnbNewMailCount
//    and with grep -c over the same file.
// Prints the time ratio of each pair at the end.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench_util.h"
#include "kvs_mailhost.h"
#include "kvstandin.h"
#include "mail.h"

namespace {

constexpr size_t kBufferBytes = 64u << 20;
constexpr int kMessages = 100000;

const std::vector<unsigned char>& buffer() {
    static std::vector<unsigned char> b = [] {
        std::vector<unsigned char> v(kBufferBytes);
        uint32_t x = 12345;
        for (auto& c : v) c = (unsigned char)((x = x * 1103515245 + 12345) >> 24);
        return v;
    }();
    return b;
}

void KvMd5(benchmark::State& st) {
    const auto& b = buffer();
    unsigned char digest[16];
    for (auto _ : st) {
        MD5_CTX ctx;
        MD5Init(&ctx);
        MD5Update(&ctx, b.data(), (unsigned)b.size());
        MD5Final(digest, &ctx);
        benchmark::DoNotOptimize(digest);
    }
    st.SetBytesProcessed((int64_t)st.iterations() * (int64_t)b.size());
}

void OpenSslMd5(benchmark::State& st) {
    const auto& b = buffer();
    unsigned char digest[16];
    unsigned int len = 0;
    for (auto _ : st) {
        EVP_Digest(b.data(), b.size(), digest, &len, EVP_md5(), nullptr);
        benchmark::DoNotOptimize(digest);
    }
    st.SetBytesProcessed((int64_t)st.iterations() * (int64_t)b.size());
}

std::string g_dir;

// A folder of 100,000 messages of 17 element lines, every second one new.
const std::string& folder() {
    static std::string path = [] {
        char t[] = "/tmp/mailbenchXXXXXX";
        if (!mkdtemp(t)) std::abort();
        g_dir = t;
        std::string p = g_dir + "/big.sp";
        std::ofstream out(p);
        out << "@" << kMessages << "\n";
        for (int i = 0; i < kMessages; ++i) {
            out << "@17\n\"sender" << i << "@example.org\n-\n\"Mon, 3 Jan 2000 9:05:00\n\"Subject number "
                << i << "\n\"" << (i % 2 ? "N" : "R") << "\n-\n-\n-\n-\n-\n-\n\"mid" << i
                << "\n-\n-\n-\n-\n-\n";
        }
        return p;
    }();
    return path;
}

void KvCountNewMail(benchmark::State& st) {
    folder();
    kvs::setUserPref("kvMailPath", g_dir);
    int n = 0;
    for (auto _ : st) benchmark::DoNotOptimize(n = OrnbNewMailCount("big"));
    if (n != kMessages / 2) st.SkipWithError("wrong count");
}

void GrepCount(benchmark::State& st) {
    std::string cmd = "grep -c '^\"N$' '" + folder() + "' >/dev/null";
    for (auto _ : st)
        if (std::system(cmd.c_str()) != 0) st.SkipWithError("grep failed");
}

BENCHMARK(KvMd5)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenSslMd5)->Unit(benchmark::kMillisecond);
BENCHMARK(KvCountNewMail)->Unit(benchmark::kMillisecond);
BENCHMARK(GrepCount)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    auto ratio = [&](const char* a, const char* b, const char* what) {
        if (auto r = rep.ratio(a, b)) std::printf("  %-44s %6.2f\n", what, *r);
    };
    std::printf("\ntime ratios:\n");
    ratio("KvMd5", "OpenSslMd5", "MD5 of 64 MiB, library / OpenSSL");
    ratio("KvCountNewMail", "GrepCount", "new mail in 100,000 messages, library / grep -c");
    benchmark::Shutdown();
    if (!g_dir.empty()) std::system(("rm -rf '" + g_dir + "'").c_str());
    return 0;
}
