// kvmain doc-pages of a document of 30 and 60 pages of 1,000 rectangles each, against kvmain
// doc-print of the same document: both open it once and draw every page, one into a window's
// picture, the other into the print stream. Each run is the kvmain program as a user runs it,
// timed from its start to its end. Needs an X server (DISPLAY, or run under cmake/with-xvfb.sh).
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kThings = 1000;

// A folder of the bench's, removed when the program ends.
const fs::path& folder() {
    static struct Folder {
        fs::path path;
        Folder() {
            char tmpl[] = "/tmp/docpages_bench.XXXXXX";
            if (mkdtemp(tmpl)) path = tmpl;
        }
        ~Folder() {
            std::error_code ec;
            if (!path.empty()) fs::remove_all(path, ec);
        }
    } f;
    return f.path;
}

// The document of n pages, written once.
std::string document(int n) {
    static std::map<int, std::string> made;
    if (auto it = made.find(n); it != made.end()) return it->second;
    const std::string path = (folder() / ("pages-" + std::to_string(n) + ".gtx")).string();
    std::ofstream out(path);
    out << "*START GRAPHICS VERSION=210\n";
    uint32_t seed = 4711u;
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range));
    };
    int id = 0;
    for (int p = 0; p < n; ++p) {
        out << "page\n";
        for (int i = 0; i < kThings; ++i) {
            const int x = 60000 + next(7000), y = 59000 + next(9500);
            out << "rect " << id++ << " " << x << " " << y << " " << x + 200 + next(800) << " "
                << y + 200 + next(800) << "\n";
        }
    }
    out << "*END GRAPHICS\n";
    return made[n] = path;
}

// Runs kvmain with these arguments, its output dropped; its wall time in seconds, or -1 when it
// did not end with 0.
double runKvmain(const std::vector<std::string>& args) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv{const_cast<char*>(KV_KVMAIN)};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (!freopen("/dev/null", "w", stdout)) _exit(126);
        execv(KV_KVMAIN, argv.data());
        _exit(127);
    }
    int st = 0;
    waitpid(pid, &st, 0);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(st) && WEXITSTATUS(st) == 0 ? s : -1;
}

void timed(benchmark::State& state, const std::vector<std::string>& args) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no X server: run under cmake/with-xvfb.sh");
        return;
    }
    for (auto _ : state) {
        const double s = runKvmain(args);
        if (s < 0) {
            state.SkipWithError("kvmain failed");
            return;
        }
        state.SetIterationTime(s);
    }
}

void BM_DocPages(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    timed(state, {"doc-pages", document(n), (folder() / ("pictures-" + std::to_string(n))).string()});
    state.counters["pages"] = n;
}
BENCHMARK(BM_DocPages)->Arg(30)->Arg(60)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DocPrint(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    timed(state, {"doc-print", document(n), (folder() / ("print-" + std::to_string(n) + ".pdf")).string()});
    state.counters["pages"] = n;
}
BENCHMARK(BM_DocPrint)->Arg(30)->Arg(60)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
