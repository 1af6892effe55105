// The socket layer over real BSD sockets: channels kept in a table, timed reads and writes
// with poll, and the event loop's socket round (kvs::pollSockets).
#include "kv/socket.h"

#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <vector>

#include "kvs_socket.h"
#include "kvstandin.h"

namespace {

struct Channel {
    int fd = -1;
    bool owned = true;
    bool readUp = false;
    KvSocketReadCallBack cb = nullptr;
    void* info = nullptr;
};

struct SocketState {
    std::map<int, Channel> channels;
    int next = 1;
    unsigned short chosenPort = 0;
    int escapes = 0;
};

SocketState& ss() {
    static SocketState s;
    return s;
}

Channel* find(int channel) {
    auto it = ss().channels.find(channel);
    return it == ss().channels.end() ? nullptr : &it->second;
}

// A writer gives up when the peer takes nothing for this long.
constexpr int kWriteStallMs = 30000;

using Clock = std::chrono::steady_clock;

int msLeft(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left < 0 ? 0 : static_cast<int>(left);
}

void resetSockets() {
    for (auto& [id, ch] : ss().channels)
        if (ch.owned && ch.fd >= 0) ::close(ch.fd);
    ss().channels.clear();
    ss().next = 1;
    ss().chosenPort = 0;
    ss().escapes = 0;
}
kvs::OnReset g_reset(resetSockets);

}  // namespace

namespace kvs {

int pollSockets(int timeout_ms) {
    std::vector<pollfd> fds;
    std::vector<int> ids;
    for (auto& [id, ch] : ss().channels) {
        if (!ch.readUp || !ch.cb || ch.fd < 0) continue;
        fds.push_back(pollfd{ch.fd, POLLIN, 0});
        ids.push_back(id);
    }
    if (fds.empty()) {
        if (timeout_ms > 0) ::poll(nullptr, 0, timeout_ms);
        return 0;
    }
    int n = ::poll(fds.data(), fds.size(), timeout_ms);
    if (n <= 0) return 0;
    int called = 0;
    for (size_t i = 0; i < fds.size(); i++) {
        if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        // An earlier callback of this round may have closed or silenced the channel.
        Channel* ch = find(ids[i]);
        if (!ch || !ch->readUp || !ch->cb || ch->fd != fds[i].fd) continue;
        KvSocketReadCallBack cb = ch->cb;
        called++;
        try {
            cb(ids[i]);
        } catch (...) {
            ss().escapes++;
        }
    }
    return called;
}

bool pollSocketsUntil(const std::function<bool()>& done, int timeout_ms) {
    auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!done()) {
        int left = msLeft(deadline);
        if (left == 0) return done();
        pollSockets(left < 20 ? left : 20);
    }
    return true;
}

int channelCount() {
    return static_cast<int>(ss().channels.size());
}
bool channelReadUp(int channel) {
    Channel* ch = find(channel);
    return ch && ch->readUp;
}
int channelFd(int channel) {
    Channel* ch = find(channel);
    return ch ? ch->fd : -1;
}
void setChosenPort(unsigned short port) {
    ss().chosenPort = port;
}
int callbackEscapes() {
    return ss().escapes;
}

}  // namespace kvs

extern "C" {

int KvNoteSocket(int fd, int, int, int owned) {
    if (fd < 0) return 0;
    int id = ss().next++;
    Channel ch;
    ch.fd = fd;
    ch.owned = owned != 0;
    ss().channels[id] = ch;
    return id;
}

int KvSockReadUp(int channel) {
    Channel* ch = find(channel);
    if (!ch) return -1;
    ch->readUp = true;
    return 0;
}

int KvSockNoReadUp(int channel) {
    Channel* ch = find(channel);
    if (!ch) return -1;
    ch->readUp = false;
    return 0;
}

int KvSocketSetReadCallBack(int channel, KvSocketReadCallBack fn) {
    Channel* ch = find(channel);
    if (!ch) return -1;
    ch->cb = fn;
    return 0;
}

int KvSocketSetCallBackInfo(int channel, void* info) {
    Channel* ch = find(channel);
    if (!ch) return -1;
    ch->info = info;
    return 0;
}

void* KvSocketGetCallBackInfo(int channel) {
    Channel* ch = find(channel);
    return ch ? ch->info : nullptr;
}

int KvTimedReadBytes(int channel, char* buffer, int len, int timeout_ms, int) {
    Channel* ch = find(channel);
    if (!ch || len < 0 || (len && !buffer)) {
        errno = EBADF;
        return -1;
    }
    int fd = ch->fd;
    auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms);
    int got = 0;
    while (got < len) {
        ssize_t n = ::recv(fd, buffer + got, static_cast<size_t>(len - got), MSG_DONTWAIT);
        if (n > 0) {
            got += static_cast<int>(n);
            continue;
        }
        if (n == 0) return got;  // the peer closed
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
        pollfd p{fd, POLLIN, 0};
        int wait = timeout_ms < 0 ? -1 : msLeft(deadline);
        if (timeout_ms >= 0 && wait == 0) {
            errno = ETIMEDOUT;
            return KV_SOCK_TIMEOUT;
        }
        int r = ::poll(&p, 1, wait);
        if (r < 0 && errno != EINTR) return -1;
        if (r == 0) {
            errno = ETIMEDOUT;
            return KV_SOCK_TIMEOUT;
        }
    }
    return got;
}

int KvSocketWriter(int channel, const char* buffer, int len) {
    Channel* ch = find(channel);
    if (!ch || len < 0 || (len && !buffer)) {
        errno = EBADF;
        return -1;
    }
    int done = 0;
    while (done < len) {
        ssize_t n =
            ::send(ch->fd, buffer + done, static_cast<size_t>(len - done), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            done += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return -1;
        pollfd p{ch->fd, POLLOUT, 0};
        int r = ::poll(&p, 1, kWriteStallMs);
        if (r < 0 && errno != EINTR) return -1;
        if (r == 0) {
            errno = ETIMEDOUT;
            return -1;
        }
    }
    return done;
}

int KvSocketClose(int channel) {
    auto it = ss().channels.find(channel);
    if (it == ss().channels.end()) return -1;
    if (it->second.owned && it->second.fd >= 0) ::close(it->second.fd);
    ss().channels.erase(it);
    return 0;
}

int KvChoosePort(void) {
    return htons(ss().chosenPort);
}

int KvIOMakeChannelNonBlocking(int fd) {
    int fl = ::fcntl(fd, F_GETFL, 0);
    if (fl < 0) return 0;
    return ::fcntl(fd, F_SETFL, fl | O_NONBLOCK) < 0 ? 0 : 1;
}

}  // extern "C"
