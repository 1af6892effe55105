// The mail library's hot paths beside peers doing the same work, in one run:
//  - MD5 of a 64 MiB buffer: the library's MD5 core (what MDString runs) and OpenSSL's MD5;
//  - counting the new messages of generated folders of 10,000, 100,000 and 1,000,000 messages
//    with OrnbNewMailCount, with grep -c over the same file (its count read back through a
//    pipe, since grep stops at the first match when its output is /dev/null), and with a warm
//    in-process newline scan of the file, the least any line reader has to do.
// Ends with the time ratio of each pair.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench_util.h"
#include "kvs_mailhost.h"
#include "kvstandin.h"
#include "mail.h"

namespace {

constexpr size_t kBufferBytes = 64u << 20;
const int kSizes[] = {10000, 100000, 1000000};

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

std::string folderName(int messages) {
    return "box" + std::to_string(messages);
}

// A folder of the given number of messages of 17 element lines, every second one new.
const std::string& folder(int messages) {
    static std::map<int, std::string> paths;
    auto it = paths.find(messages);
    if (it != paths.end()) return it->second;
    if (g_dir.empty()) {
        char t[] = "/tmp/mailbenchXXXXXX";
        if (!mkdtemp(t)) std::abort();
        g_dir = t;
        kvs::setUserPref("kvMailPath", g_dir);
    }
    std::string p = g_dir + "/" + folderName(messages) + ".sp";
    std::ofstream out(p);
    out << "@" << messages << "\n";
    for (int i = 0; i < messages; ++i) {
        out << "@17\n\"sender" << i << "@example.org\n-\n\"Mon, 3 Jan 2000 9:05:00\n\"Subject number " << i
            << "\n\"" << (i % 2 ? "N" : "R") << "\n-\n-\n-\n-\n-\n-\n\"mid" << i << "\n-\n-\n-\n-\n-\n";
    }
    return paths[messages] = p;
}

void KvCountNewMail(benchmark::State& st) {
    int messages = (int)st.range(0);
    folder(messages);
    std::string name = folderName(messages);
    int n = 0;
    for (auto _ : st) benchmark::DoNotOptimize(n = OrnbNewMailCount(name.c_str()));
    if (n != messages / 2) st.SkipWithError("wrong count");
}

// grep -c's count of the lines that are exactly a STATUS of "N", read from its output pipe.
long grepCount(const std::string& cmd) {
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    long n = -1;
    if (std::fscanf(p, "%ld", &n) != 1) n = -1;
    if (pclose(p) != 0) n = -1;
    return n;
}

void GrepCount(benchmark::State& st) {
    int messages = (int)st.range(0);
    std::string cmd = "grep -c '^\"N$' '" + folder(messages) + "'";
    long want = OrnbNewMailCount(folderName(messages).c_str()), got = 0;
    for (auto _ : st) benchmark::DoNotOptimize(got = grepCount(cmd));
    if (got != want || want != messages / 2) st.SkipWithError("grep's count differs from the library's");
}

// Counts the newlines of buf[0, n), 32 bytes at a time where the processor allows.
#if defined(__x86_64__)
__attribute__((target("avx2,popcnt"))) long countNewlinesAvx2(const char* buf, size_t n) {
    const __m256i nl = _mm256_set1_epi8('\n');
    long lines = 0;
    size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(buf + i));
        lines += _mm_popcnt_u32((unsigned)_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, nl)));
    }
    return lines + std::count(buf + i, buf + n, '\n');
}
#endif
long countNewlines(const char* buf, size_t n) {
#if defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
    if (avx2) return countNewlinesAvx2(buf, n);
#endif
    return std::count(buf, buf + n, '\n');
}

// The limit: the file read warm in 64 KiB blocks and its newlines counted.
void NewlineScan(benchmark::State& st) {
    int messages = (int)st.range(0);
    const std::string& path = folder(messages);
    std::vector<char> buf(1 << 16);
    long lines = 0;
    for (auto _ : st) {
        int fd = open(path.c_str(), O_RDONLY);
        if (fd < 0) {
            st.SkipWithError("open failed");
            break;
        }
        lines = 0;
        ssize_t got;
        while ((got = read(fd, buf.data(), buf.size())) > 0) lines += countNewlines(buf.data(), (size_t)got);
        close(fd);
        benchmark::DoNotOptimize(lines);
    }
    if (lines != 1 + 18L * messages) st.SkipWithError("wrong line count");
}

BENCHMARK(KvMd5)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenSslMd5)->Unit(benchmark::kMillisecond);
BENCHMARK(KvCountNewMail)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
// grep runs in a child process: its time is the wall-clock time.
BENCHMARK(GrepCount)->Arg(10000)->Arg(100000)->Arg(1000000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(NewlineScan)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    std::vector<bench::RatioReporter::Pair> pairs{
        {"MD5 of 64 MiB, library / OpenSSL", "KvMd5", "OpenSslMd5"}};
    for (int n : kSizes) {
        char count[32], label[96];
        std::snprintf(count, sizeof count, "%d,%03d", n / 1000, n % 1000);
        if (n >= 1000000)
            std::snprintf(count, sizeof count, "%d,%03d,%03d", n / 1000000, n / 1000 % 1000, n % 1000);
        std::string ours = "KvCountNewMail/" + std::to_string(n);
        std::snprintf(label, sizeof label, "new mail, %s messages: library / grep -c", count);
        pairs.push_back({label, ours, "GrepCount/" + std::to_string(n) + "/real_time"});
        std::snprintf(label, sizeof label, "new mail, %s messages: library / newline scan", count);
        pairs.push_back({label, ours, "NewlineScan/" + std::to_string(n)});
    }
    rep.printRatios(pairs);
    benchmark::Shutdown();
    if (!g_dir.empty()) std::system(("rm -rf '" + g_dir + "'").c_str());
    return 0;
}
