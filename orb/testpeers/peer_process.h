// Peer processes of the checks against omniORB (omniNames, omniMapper, the test server):
// started on 127.0.0.1 on free ports by the test itself and always stopped again.
#ifndef ORB_PEER_PROCESS_H
#define ORB_PEER_PROCESS_H

#include <arpa/inet.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace peer {

// A port nobody listens on at the moment (the kernel's choice on 127.0.0.1).
inline unsigned short free_port() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    return ntohs(a.sin_port);
}

inline bool port_open(unsigned short port) {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

inline std::string temp_dir(const std::string& tag) {
    std::string t = "/tmp/kvorb-" + tag + "-XXXXXX";
    std::vector<char> buf(t.begin(), t.end());
    buf.push_back(0);
    const char* d = mkdtemp(buf.data());
    return d ? d : "/tmp";
}

// One child process, killed (and reaped) when the object goes.
class process {
public:
    process() = default;
    process(const process&) = delete;
    process& operator=(const process&) = delete;
    ~process() { stop(); }

    // Starts argv[0] (found on PATH) with its output sent to log. The child is killed when
    // the test process ends, however it ends (a crash, a time-out kill), so no peer outlives
    // the test that started it.
    bool start(const std::vector<std::string>& args, const std::string& log) {
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        pid_t parent = ::getpid();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent) _exit(127);
            int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0) {
                ::dup2(fd, 1);
                ::dup2(fd, 2);
                ::close(fd);
            }
            ::execvp(argv[0], argv.data());
            _exit(127);
        }
        return pid_ > 0;
    }
    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        for (int i = 0; i < 100; i++) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    bool running() const { return pid_ > 0 && ::kill(pid_, 0) == 0; }

private:
    pid_t pid_ = -1;
};

// Waits (bounded) until cond() holds.
template <class F>
bool wait_for(F cond, int ms) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!cond()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// omniNames on 127.0.0.1 with its own data directory. idle_scan: seconds after which it
// closes idle connections (0: omniORB's default).
struct naming_service {
    process proc;
    unsigned short port = 0;
    std::string dir;
    bool start(int idle_scan = 0) {
        dir = temp_dir("names");
        port = free_port();
        std::vector<std::string> args{
            "omniNames",   "-start",       std::to_string(port),
            "-always",     "-datadir",     dir,
            "-nohostname", "-ORBendPoint", "giop:tcp:127.0.0.1:" + std::to_string(port)};
        if (idle_scan) {
            args.push_back("-ORBscanGranularity");
            args.push_back("1");
            args.push_back("-ORBinConScanPeriod");
            args.push_back(std::to_string(idle_scan));
        }
        if (!proc.start(args, dir + "/log.txt")) return false;
        return wait_for([&] { return port_open(port); }, 10000);
    }
    ~naming_service() {
        proc.stop();
        std::system(("rm -rf '" + dir + "'").c_str());
    }
};

// The reference text written by a starting server, once the file is there.
inline std::string read_reference(const std::string& file, int ms) {
    std::string text;
    wait_for(
        [&] {
            std::ifstream in(file);
            return static_cast<bool>(in >> text) && text.rfind("IOR:", 0) == 0;
        },
        ms);
    return text;
}

}  // namespace peer

#endif
