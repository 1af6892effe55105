// Runs xclip as the other X client of a selection test while the caller keeps serving the
// selections: the callback runs between waits (a test takes and answers the messages there).
#ifndef KVS_XCLIP_TESTING_H
#define KVS_XCLIP_TESTING_H

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "kvs_selections.h"

extern char** environ;

namespace kvs {

struct XclipResult {
    bool ran = false;  // started and ended within the time
    int status = -1;   // exit status
    std::string out;   // what it printed
};

inline bool haveXclip() {
    return access("/usr/bin/xclip", X_OK) == 0;
}

// Runs xclip with args (an owner started with -i leaves a copy of itself in the background
// that ends when another client takes its selection); while it runs, serve() is called after each wait for
// selection events. stdinText is written to its input first (for -i).
inline XclipResult runXclip(const std::vector<std::string>& args, const std::function<void()>& serve,
                            const std::string& stdinText = "", int timeoutMs = 10000) {
    XclipResult r;
    int out[2], in[2];
    if (pipe(out) != 0) return r;
    if (pipe(in) != 0) {
        close(out[0]);
        close(out[1]);
        return r;
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    // An owner (-i) stays in the background: it must not hold the test's own output open.
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    posix_spawn_file_actions_addclose(&fa, in[1]);
    std::vector<std::string> all{"xclip"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, "/usr/bin/xclip", &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(out[1]);
    close(in[0]);
    if (rc != 0) {
        close(out[0]);
        close(in[1]);
        return r;
    }
    if (!stdinText.empty()) (void)!write(in[1], stdinText.data(), stdinText.size());
    close(in[1]);
    fcntl(out[0], F_SETFL, O_NONBLOCK);
    auto start = std::chrono::steady_clock::now();
    char buf[65536];
    for (;;) {
        ssize_t n;
        while ((n = read(out[0], buf, sizeof buf)) > 0) r.out.append(buf, static_cast<size_t>(n));
        int st = 0;
        pid_t w = waitpid(pid, &st, WNOHANG);
        if (w == pid) {
            while ((n = read(out[0], buf, sizeof buf)) > 0) r.out.append(buf, static_cast<size_t>(n));
            r.ran = true;
            r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
            break;
        }
        if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(timeoutMs)) {
            kill(pid, SIGKILL);
            waitpid(pid, &st, 0);
            break;
        }
        pollSelections(2);
        if (serve) serve();
    }
    close(out[0]);
    return r;
}

}  // namespace kvs

#endif
