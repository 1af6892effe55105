// 10,000 synchronous null calls to the ORB's omniORB test server, from the project's client
// and from an omniORB client in the same run, twice: unpinned, then with client and server on
// one CPU (the client's thread pinned, and a second server started from it, so that every
// thread of that server inherits the CPU). Ends with the time ratios of both pairs.
//
// --pin_cpu=N picks the CPU of the pinned pair; by default it is the last CPU the bench may
// run on. Started under taskset, the "unpinned" pair runs on taskset's CPUs.
#include <benchmark/benchmark.h>
#include <sched.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench_util.h"
#include "corba_object.h"
#include "corba_request.h"
#include "kvstandin.h"
#include "kvtest.hh"
#include "peer_process.h"

namespace {

constexpr int kCalls = 10000;
CORBA::ORB_ptr g_orb;
std::string g_dir;
int g_cpu = -1;

struct server {
    peer::process proc;
    std::string ref;
    bool start(const std::string& name) {
        std::string ior = g_dir + "/" + name + ".ior";
        if (!proc.start({KVTEST_SERVER, ior, "-ORBendPoint", "giop:tcp:127.0.0.1:"}, g_dir + "/" + name + ".log"))
            return false;
        ref = peer::read_reference(ior, 10000);
        return !ref.empty();
    }
};
server g_free, g_pinned;

// The reference to call: the unpinned server, or (pinning this thread first, and starting the
// pinned server from it) the pinned one. Empty when that cannot be had.
const std::string& target(bool pinned) {
    static bool tried = false;
    if (!pinned) return g_free.ref;
    if (!tried) {
        tried = true;
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(g_cpu, &set);
        if (sched_setaffinity(0, sizeof set, &set) != 0 || !g_pinned.start("pinned")) g_pinned.ref.clear();
    }
    return g_pinned.ref;
}

void KvNullCall(benchmark::State& st, bool pinned) {
    const std::string& ref = target(pinned);
    if (ref.empty()) {
        st.SkipWithError("no server");
        return;
    }
    corba_object echo(ref.c_str());
    for (auto _ : st) {
        std::unique_ptr<corba_request> r(echo.create_request("ping"));
        if (r->invoke() != 1) st.SkipWithError("no reply");
    }
}

void OmniNullCall(benchmark::State& st, bool pinned) {
    const std::string& ref = target(pinned);
    if (ref.empty()) {
        st.SkipWithError("no server");
        return;
    }
    CORBA::Object_var obj = g_orb->string_to_object(ref.c_str());
    KvTest::Echo_var echo = KvTest::Echo::_narrow(obj);
    for (auto _ : st) echo->ping();
}

int last_allowed_cpu() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 0;
    int last = 0;
    for (int c = 0; c < CPU_SETSIZE; c++)
        if (CPU_ISSET(c, &set)) last = c;
    return last;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args;
    for (int i = 0; i < argc; i++) {
        if (std::strncmp(argv[i], "--pin_cpu=", 10) == 0)
            g_cpu = std::atoi(argv[i] + 10);
        else
            args.push_back(argv[i]);
    }
    if (g_cpu < 0) g_cpu = last_allowed_cpu();
    argc = static_cast<int>(args.size());

    g_dir = peer::temp_dir("bench");
    if (!g_free.start("free")) {
        std::fprintf(stderr, "cannot start the test server\n");
        return 1;
    }
    int oargc = 0;
    g_orb = CORBA::ORB_init(oargc, nullptr);
    kvs::reset();
    // Unpinned first: pinning is for the rest of the run.
    benchmark::RegisterBenchmark("KvNullCall/unpinned", KvNullCall, false)->Iterations(kCalls)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("OmniNullCall/unpinned", OmniNullCall, false)->Iterations(kCalls)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("KvNullCall/pinned", KvNullCall, true)->Iterations(kCalls)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("OmniNullCall/pinned", OmniNullCall, true)->Iterations(kCalls)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, args.data());
    bench::RatioReporter rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    const std::string it = "/iterations:" + std::to_string(kCalls);
    std::string cpu = "null call round trip, pinned to CPU " + std::to_string(g_cpu);
    rep.printRatios({{"null call round trip, unpinned", "KvNullCall/unpinned" + it, "OmniNullCall/unpinned" + it},
                     {cpu, "KvNullCall/pinned" + it, "OmniNullCall/pinned" + it}});
    benchmark::Shutdown();
    g_orb->destroy();
    g_free.proc.stop();
    g_pinned.proc.stop();
    std::system(("rm -rf '" + g_dir + "'").c_str());
    return 0;
}
