// The socket layer over real BSD sockets: channels kept in a table, timed reads and writes,
// and the event loop's socket round (kvs::pollSockets).
//
// Like a real host's socket layer, a channel reads ahead: one receive takes whatever has
// arrived (up to kReadAhead bytes) and later reads are served from it, so a message whose
// header and body are read separately costs one system call. The wait is in the receive
// itself on a blocking descriptor, bounded by the channel's receive time-out; a non-blocking
// descriptor, or a wait under a second, waits in poll.
#include "kv/socket.h"

#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "kv/texts.h"
#include "kvs_socket.h"
#include "kvstandin.h"

namespace {

struct Channel {
    int fd = -1;
    bool owned = true;
    bool readUp = false;
    KvSocketReadCallBack cb = nullptr;
    void* info = nullptr;
    // Bytes received but not yet read: ahead[aheadAt, aheadEnd).
    std::unique_ptr<char[]> ahead;
    size_t aheadAt = 0, aheadEnd = 0;
    // The descriptor's receive time-out in milliseconds; 0: none set (the system's default,
    // no limit).
    int recvTimeoutMs = 0;

    size_t buffered() const { return aheadEnd - aheadAt; }
};

// The most one receive takes ahead of what was asked for; larger reads go straight into the
// caller's buffer.
constexpr size_t kReadAhead = 64 * 1024;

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

// A writer waits for a peer that takes nothing as long as a CORBA call waits for its reply:
// the same profile setting, in seconds (at most a day); unset or 0, without a limit.
int writeWaitMs() {
    const char* v = GetProfileByStr("kvOrbReplyTimeout");
    const long n = v ? std::strtol(v, nullptr, 10) : 0;
    if (n <= 0) return -1;
    return static_cast<int>(n > 86400 ? 86400 : n) * 1000;
}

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
    bool buffered = false;
    for (auto& [id, ch] : ss().channels) {
        if (!ch.readUp || !ch.cb || ch.fd < 0) continue;
        // Bytes already read ahead are waiting as surely as bytes in the descriptor.
        fds.push_back(pollfd{ch.fd, POLLIN, 0});
        ids.push_back(id);
        if (ch.buffered()) buffered = true;
    }
    if (fds.empty()) {
        if (timeout_ms > 0) ::poll(nullptr, 0, timeout_ms);
        return 0;
    }
    int n = ::poll(fds.data(), fds.size(), buffered ? 0 : timeout_ms);
    if (n <= 0 && !buffered) return 0;
    int called = 0;
    for (size_t i = 0; i < fds.size(); i++) {
        Channel* ch = find(ids[i]);
        bool ready = (n > 0 && (fds[i].revents & (POLLIN | POLLHUP | POLLERR))) || (ch && ch->buffered());
        if (!ready) continue;
        // An earlier callback of this round may have closed or silenced the channel.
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
    ss().channels[id] = std::move(ch);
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
    int got = 0;
    if (size_t have = ch->buffered()) {
        size_t n = have < static_cast<size_t>(len) ? have : static_cast<size_t>(len);
        std::memcpy(buffer, ch->ahead.get() + ch->aheadAt, n);
        ch->aheadAt += n;
        got = static_cast<int>(n);
    }
    if (got == len) return got;
    int fd = ch->fd;
    auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms);
    while (got < len) {
        int left = timeout_ms < 0 ? -1 : msLeft(deadline);
        int flags = 0;
        if (left >= 0 && left < 1000) {
            // A short wait is poll's: a receive time-out is only exact in whole seconds.
            flags = MSG_DONTWAIT;
        } else if (left > 0 && (ch->recvTimeoutMs == 0 || ch->recvTimeoutMs > left)) {
            // Whole seconds, never more than is left: a receive that gives up early
            // waits out the rest in poll below. Set again only when the time left falls under it.
            int ms = left - left % 1000;
            timeval tv{ms / 1000, 0};
            if (::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv) == 0)
                ch->recvTimeoutMs = ms;
            else
                flags = MSG_DONTWAIT;
        }
        size_t want = static_cast<size_t>(len - got);
        bool direct = want >= kReadAhead;
        if (!direct && !ch->ahead) ch->ahead.reset(new char[kReadAhead]);
        ssize_t n =
            direct ? ::recv(fd, buffer + got, want, flags) : ::recv(fd, ch->ahead.get(), kReadAhead, flags);
        if (n > 0) {
            if (direct) {
                got += static_cast<int>(n);
            } else {
                size_t take = static_cast<size_t>(n) < want ? static_cast<size_t>(n) : want;
                std::memcpy(buffer + got, ch->ahead.get(), take);
                got += static_cast<int>(take);
                ch->aheadAt = take;
                ch->aheadEnd = static_cast<size_t>(n);
            }
            continue;
        }
        if (n == 0) return got;  // the peer closed
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
        left = timeout_ms < 0 ? -1 : msLeft(deadline);
        if (left == 0) {
            errno = ETIMEDOUT;
            return KV_SOCK_TIMEOUT;
        }
        pollfd p{fd, POLLIN, 0};
        int r = ::poll(&p, 1, left);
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
        int r = ::poll(&p, 1, writeWaitMs());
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
