// 10,000 synchronous null calls to the ORB's omniORB test server, from the project's client
// and from an omniORB client in the same run; prints the ratio of their mean round trips.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench_util.h"
#include "corba_object.h"
#include "corba_request.h"
#include "kvstandin.h"
#include "kvtest.hh"
#include "peer_process.h"

namespace {

constexpr int kCalls = 10000;
std::string g_ref;
CORBA::ORB_ptr g_orb;

void KvNullCall(benchmark::State& st) {
    corba_object echo(g_ref.c_str());
    for (auto _ : st) {
        std::unique_ptr<corba_request> r(echo.create_request("ping"));
        if (r->invoke() != 1) st.SkipWithError("no reply");
    }
}

void OmniNullCall(benchmark::State& st) {
    CORBA::Object_var obj = g_orb->string_to_object(g_ref.c_str());
    KvTest::Echo_var echo = KvTest::Echo::_narrow(obj);
    for (auto _ : st) echo->ping();
}

BENCHMARK(KvNullCall)->Iterations(kCalls)->Unit(benchmark::kMicrosecond);
BENCHMARK(OmniNullCall)->Iterations(kCalls)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    std::string dir = peer::temp_dir("bench");
    peer::process server;
    if (!server.start({KVTEST_SERVER, dir + "/echo.ior", "-ORBendPoint", "giop:tcp:127.0.0.1:"},
                      dir + "/log.txt")) {
        std::fprintf(stderr, "cannot start the test server\n");
        return 1;
    }
    g_ref = peer::read_reference(dir + "/echo.ior", 10000);
    if (g_ref.empty()) {
        std::fprintf(stderr, "the test server wrote no reference\n");
        return 1;
    }
    int oargc = 0;
    g_orb = CORBA::ORB_init(oargc, nullptr);
    kvs::reset();
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    const std::string kv = "KvNullCall/iterations:10000", omni = "OmniNullCall/iterations:10000";
    if (auto r = rep.ratio(kv, omni))
        std::printf("\nmean round trip: project %.1f us, omniORB %.1f us, ratio project/omniORB %.2f\n",
                    rep.times[kv], rep.times[omni], *r);
    benchmark::Shutdown();
    g_orb->destroy();
    server.stop();
    std::system(("rm -rf '" + dir + "'").c_str());
    return 0;
}
