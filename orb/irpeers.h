// Test helper: runs the omniORB test interface repository and probe server as child
// processes on 127.0.0.1, reads the references they print, and stops them (closing their
// stdin, then SIGTERM) when the fixture ends. Every peer also ends by itself after its
// time limit. Used by the tests only.
#ifndef ORB_IRPEERS_H
#define ORB_IRPEERS_H

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

struct peer_process {
    pid_t pid = -1;
    int to_child = -1;
    int from_child = -1;
    std::vector<std::string> lines;

    // Starts path with args and waits (at most timeout_ms) for n lines on its stdout.
    bool start(const std::string& path, std::vector<std::string> args, size_t n, int timeout_ms = 10000) {
        int in[2], out[2];
        if (pipe(in) != 0) return false;
        if (pipe(out) != 0) {
            ::close(in[0]);
            ::close(in[1]);
            return false;
        }
        pid = fork();
        if (pid == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            ::close(in[0]);
            ::close(in[1]);
            ::close(out[0]);
            ::close(out[1]);
            std::vector<char*> argv;
            argv.push_back(const_cast<char*>(path.c_str()));
            for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(path.c_str(), argv.data());
            _exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        to_child = in[1];
        from_child = out[0];
        if (pid < 0) return false;
        std::string cur;
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        while (lines.size() < n) {
            int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                            until - std::chrono::steady_clock::now())
                                            .count());
            if (left <= 0) return false;
            pollfd p{from_child, POLLIN, 0};
            if (poll(&p, 1, left) <= 0) return false;
            char buf[4096];
            ssize_t got = ::read(from_child, buf, sizeof buf);
            if (got <= 0) return false;
            for (ssize_t i = 0; i < got; i++) {
                if (buf[i] == '\n') {
                    lines.push_back(cur);
                    cur.clear();
                } else {
                    cur += buf[i];
                }
            }
        }
        return true;
    }

    void stop() {
        if (to_child >= 0) ::close(to_child);
        to_child = -1;
        if (pid > 0) {
            kill(pid, SIGTERM);
            int st;
            waitpid(pid, &st, 0);
        }
        pid = -1;
        if (from_child >= 0) ::close(from_child);
        from_child = -1;
    }
    ~peer_process() { stop(); }
};

// The repository and the probe server that asks it for interfaces.
struct ir_peers {
    peer_process repo, probe;
    std::string repo_ref, probe_ref, teller_ref;

    bool start(int seconds = 60) {
#if defined(KVTEST_IRSERVER) && defined(KVTEST_PROBESERVER)
        std::string limit = std::to_string(seconds);
        if (!repo.start(KVTEST_IRSERVER, {"--timeout", limit, "-ORBendPoint", "giop:tcp:127.0.0.1:"}, 1))
            return false;
        repo_ref = repo.lines[0];
        if (!probe.start(KVTEST_PROBESERVER,
                         {"--timeout", limit, "-ORBendPoint", "giop:tcp:127.0.0.1:", "-ORBInitRef",
                          "InterfaceRepository=" + repo_ref},
                         2))
            return false;
        probe_ref = probe.lines[0];
        teller_ref = probe.lines[1];
        return true;
#else
        (void)seconds;
        return false;
#endif
    }
    static bool available() {
#if defined(KVTEST_IRSERVER) && defined(KVTEST_PROBESERVER)
        return true;
#else
        return false;
#endif
    }
    void stop() {
        probe.stop();
        repo.stop();
    }

    // Started peers for a test suite; null when they are not built or did not start.
    static ir_peers* launch() {
        if (!available()) return nullptr;
        auto* p = new ir_peers;
        if (!p->start()) {
            delete p;
            return nullptr;
        }
        return p;
    }
    // Stops and frees what launch gave (null is fine).
    static void finish(ir_peers*& p) {
        if (p) p->stop();
        delete p;
        p = nullptr;
    }
};

#endif
