// The ORB's omniORB test server: one Echo object, its reference written to the file named
// on the command line. Runs until it is killed.
#include <omniORB4/CORBA.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "kvtest.hh"

namespace {

// Sum of the note() arguments since the server started. Atomic because omniORB can run calls from
// different connections on different threads.
std::atomic<long> g_noted{0};
// Outcome of the latest callback: -1 until the first one ends, 0 after a normal return, 1 after an
// exception.
std::atomic<long> g_callback{-1};

class EchoImpl : public POA_KvTest::Echo {
public:
    void ping() override {}
    CORBA::Long add(CORBA::Long a, CORBA::Long b) override { return a + b; }
    CORBA::Double mix(CORBA::Char c, CORBA::Double d, const char* s, CORBA::Short h) override {
        // 'A', 2.5, "abc" and 4 give 65 + 2.5 + 3 + 4 = 74.5; the cast keeps a char above 127 from
        // counting as negative.
        return static_cast<unsigned char>(c) + d + std::strlen(s) + h;
    }
    char* repeat(const char* s) override { return CORBA::string_dup(s); }
    void note(CORBA::Long n) override { g_noted += n; }
    CORBA::Long noted() override { return static_cast<CORBA::Long>(g_noted.load()); }
    void later(KvTest::Callback_ptr cb, CORBA::Long value) override {
        // The ORB releases cb once this call returns, which can be before the thread uses it, so
        // the thread holds a reference of its own.
        KvTest::Callback_var keep = KvTest::Callback::_duplicate(cb);
        std::thread([keep, value]() mutable {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            try {
                keep->done(value);
                g_callback = 0;
            } catch (...) {
                g_callback = 1;
            }
        }).detach();
    }
    CORBA::Long callback_result() override { return static_cast<CORBA::Long>(g_callback.load()); }
    void oops(CORBA::Long code) override { throw KvTest::Failed(code, "because"); }
    void sleep_ms(CORBA::Long ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: kvtest_server <reference file> [omniORB options]\n");
        return 2;
    }
    // Taken before ORB_init, which removes the -ORB options from argv.
    const char* out = argv[1];
    CORBA::ORB_var orb = CORBA::ORB_init(argc, argv);
    CORBA::Object_var obj = orb->resolve_initial_references("RootPOA");
    PortableServer::POA_var poa = PortableServer::POA::_narrow(obj);
    EchoImpl* impl = new EchoImpl;
    PortableServer::ObjectId_var id = poa->activate_object(impl);
    CORBA::Object_var ref = poa->id_to_reference(id.in());
    CORBA::String_var text = orb->object_to_string(ref);
    // Written under another name and then renamed, so that a process polling for the file does not
    // read half a reference.
    std::string tmp = std::string(out) + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "w");
    if (!f) return 1;
    std::fprintf(f, "%s\n", text.in());
    std::fclose(f);
    std::rename(tmp.c_str(), out);
    // A POA manager starts out holding requests: a client that reads the file at once waits until
    // activate().
    PortableServer::POAManager_var pm = poa->the_POAManager();
    pm->activate();
    orb->run();
    return 0;
}
