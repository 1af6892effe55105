// The ORB's TCP endpoints: outgoing connections, the callback listener and the connections
// accepted on it, reads and writes through the host's socket layer, and the reply time-out.
#include "iiopsocket.h"

#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "ior.h"
#include "kv/texts.h"
#include "msgids.h"

namespace {

// The longest reply time-out the setting gives (a day): more is kept to it, which also keeps
// the milliseconds in range.
constexpr int kMaxReplyTimeoutSeconds = 86400;

void linger_off(int fd) {
    linger l{0, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
}

}  // namespace

int kvorb_reply_timeout_ms() {
    const char* v = GetProfileByStr(KVORB_REPLY_TIMEOUT_KEY);
    const long n = v ? std::strtol(v, nullptr, 10) : 0;  // out of range: LONG_MIN or LONG_MAX
    if (n <= 0) return -1;
    return static_cast<int>(n > kMaxReplyTimeoutSeconds ? kMaxReplyTimeoutSeconds : n) * 1000;
}

kvsocket::kvsocket(unsigned short port, const char* host) : port_(port ? port : KVORB_DEFAULT_PORT) {
    if (host) {
        host_ = host;
    } else {
        char name[100] = {0};
        gethostname(name, sizeof name - 1);
        host_ = name;
    }
    get_socket();
}

kvsocket::kvsocket() : listener_(true) {
    host_ = getMyIPAddress();
    get_socket();
}

kvsocket::kvsocket(kvsocket* listener)
    : host_(listener->host_), connected_(1), accepted_(listener->accepted_), peer(listener->peer) {
    port_ = listener->listener_port();
}

kvsocket::~kvsocket() {
    close();
}

std::string kvsocket::getMyIPAddress() {
    return ior::getMyIPAddress();
}

void kvsocket::throw_exception(const char* what) const {
    std::string text = std::strerror(errno);
    text += ": ";
    text += what;
    text += ": Host = " + host_ + ": Port = " + std::to_string(static_cast<unsigned>(port_));
    throw kvorb_exception(text, KVORB_LOCAL_FAILURE);
}

void kvsocket::get_socket() {
    socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket_ < 0) throw_exception("Communication Failure:socket(): ");
    linger l{0, 0};
    if (::setsockopt(socket_, SOL_SOCKET, SO_LINGER, &l, sizeof l) < 0)
        throw_exception("Communication Failure:setsockopt(): ");
    int one = 1;
    if (::setsockopt(socket_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) < 0)
        throw_exception("Communication Failure:setsockopt(): ");
}

void kvsocket::reset_socket(unsigned short port, const char* host) {
    if (port) port_ = port;
    if (host) host_ = host;
    if (connected_ || socket_ < 0) {
        close();
        get_socket();
    }
}

void kvsocket::connect(unsigned short port, const char* host) {
    if (port || host) {
        reset_socket(port, host);
        connected_ = 0;
    }
    if (connected_) return;
    // A connection closed by the peer (or by a time-out) connects again on a fresh socket.
    if (socket_ < 0) get_socket();

    const hostent* h = gethostbyname(host_.c_str());
    if (!h || h->h_addrtype != AF_INET || !h->h_addr_list || !h->h_addr_list[0]) {
        errno = EHOSTUNREACH;
        throw_exception("Communication Failure:connect(): ");
    }
    own = sockaddr_in{};
    own.sin_family = AF_INET;
    std::memcpy(&own.sin_addr, h->h_addr_list[0], sizeof own.sin_addr);
    own.sin_port = htons(port_);

    // Connect without blocking, so that an unreachable host fails within the reply time-out
    // when the setting gives one (without, the system's own connect time-out ends the wait).
    int fl = ::fcntl(socket_, F_GETFL, 0);
    if (fl < 0 || ::fcntl(socket_, F_SETFL, fl | O_NONBLOCK) < 0)
        throw_exception("Communication Failure:connect(): ");
    if (::connect(socket_, reinterpret_cast<sockaddr*>(&own), sizeof own) < 0) {
        if (errno != EINPROGRESS && errno != EAGAIN) throw_exception("Communication Failure:connect(): ");
        pollfd p{socket_, POLLOUT, 0};
        int r;
        do {
            r = ::poll(&p, 1, kvorb_reply_timeout_ms());
        } while (r < 0 && errno == EINTR);
        if (r == 0) errno = ETIMEDOUT;
        int err = 0;
        socklen_t len = sizeof err;
        if (r > 0 && ::getsockopt(socket_, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err) errno = err;
        if (r <= 0 || err) throw_exception("Communication Failure:connect(): ");
    }
    // Only the connect needed the descriptor non-blocking. Replies are waited for inside the
    // host's receive, which bounds the wait by the caller's time-out: one system call per
    // message instead of a failed receive and a poll before it.
    if (::fcntl(socket_, F_SETFL, fl) < 0) throw_exception("Communication Failure:connect(): ");
    connected_ = 1;
    int one = 1;
    ::setsockopt(socket_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (!channel_) make_channel(socket_);
    if (!channel_ || KvSockReadUp(channel_) < 0) throw_exception("Communication Failure:connect(): ");
}

void kvsocket::make_channel(int fd) {
    channel_ = KvNoteSocket(fd, 0, 0, 1);
}

unsigned short kvsocket::callback_init() {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    const char* where = GetProfileByStr(KVORB_CALLBACK_ADDRESS_KEY);
    if (!where || !*where) where = "127.0.0.1";
    if (inet_pton(AF_INET, where, &a.sin_addr) != 1) {
        errno = EINVAL;
        throw_exception("Bind Error");
    }
    a.sin_port = static_cast<in_port_t>(KvChoosePort());
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&a), sizeof a) < 0) throw_exception("Bind Error");
    if (::listen(socket_, 5) < 0) throw_exception("Bind Error");
    socklen_t len = sizeof own;
    ::getsockname(socket_, reinterpret_cast<sockaddr*>(&own), &len);
    port_ = ntohs(own.sin_port);
    // A reference must name an address peers can reach: the bound one, or this machine's
    // when every address is bound.
    host_ = a.sin_addr.s_addr == htonl(INADDR_ANY) ? getMyIPAddress() : std::string(where);
    // Accepting never blocks, even on a wake-up whose connection has gone again.
    KvIOMakeChannelNonBlocking(socket_);
    if (!channel_) make_channel(socket_);
    if (!channel_ || KvSockReadUp(channel_) < 0) throw_exception("Callback Socket Error");
    return port_;
}

int kvsocket::accept_connection(int) {
    socklen_t len = sizeof peer;
    int fd;
    do {
        fd = ::accept4(socket_, reinterpret_cast<sockaddr*>(&peer), &len, SOCK_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == ECONNABORTED) {
            KvSockReadUp(channel_);
            return 0;
        }
        throw_exception("Accept Error");
    }
    accepted_ = fd;
    if (!KvIOMakeChannelNonBlocking(fd)) {
        ::close(fd);
        accepted_ = -1;
        throw_exception("Cannot make socket non-blocking");
    }
    linger_off(fd);
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (KvSockReadUp(channel_) < 0) throw_exception("Callback Socket Error");
    return 1;
}

int kvsocket::read_for(char* buffer, int length, int timeout_ms) {
    int n = KvTimedReadBytes(channel_, buffer, length, timeout_ms < 0 ? -1 : timeout_ms, 0);
    if (n < 0) {
        if (n == KV_SOCK_TIMEOUT) errno = ETIMEDOUT;
        throw_exception("Communication Failure:read(): ");
    }
    return n;
}

int kvsocket::read(char* buffer, int length, int direct) {
    if (!direct) return read_for(buffer, length, kvorb_reply_timeout_ms());
    int fd = accepted_ >= 0 ? accepted_ : socket_;
    for (;;) {
        ssize_t n = ::recv(fd, buffer, static_cast<size_t>(length), MSG_DONTWAIT);
        if (n >= 0) return static_cast<int>(n);
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return KVSOCKET_NOTHING_YET;
        throw_exception("Communication Failure:read(): ");
    }
}

int kvsocket::write(const char* buffer, int length, int direct) {
    if (!direct && channel_) {
        int n = KvSocketWriter(channel_, buffer, length);
        if (n < 0) throw_exception("Communication Failure:write(): ");
        return n;
    }
    int fd = accepted_ >= 0 ? accepted_ : socket_;
    int done = 0;
    while (done < length) {
        // Never blocking in send, whatever the descriptor's mode: the wait is poll's, with
        // its time-out.
        ssize_t n =
            ::send(fd, buffer + done, static_cast<size_t>(length - done), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            done += static_cast<int>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // A peer that takes nothing is waited for as a reply is: as long as the setting
            // says, without a limit when it is unset.
            pollfd p{fd, POLLOUT, 0};
            const int r = ::poll(&p, 1, kvorb_reply_timeout_ms());
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) {
                if (r == 0) errno = ETIMEDOUT;
                throw_exception("Communication Failure:write(): ");
            }
        } else {
            throw_exception("Communication Failure:write(): ");
        }
    }
    return done;
}

void kvsocket::close() {
    if (channel_) {
        KvSocketClose(channel_);  // the host closes the descriptor it was given
    } else {
        // A descriptor never handed to the host is still this connection's to close.
        int fd = own_fd();
        if (fd >= 0) ::close(fd);
    }
    channel_ = 0;
    socket_ = -1;
    accepted_ = -1;
    connected_ = 0;
    pending.clear();
}

void kvsocket::register_listener(KvSocketReadCallBack fn) {
    if (!channel_) {
        make_channel(own_fd());
        if (!channel_) throw_exception("Communication Failure:connect(): ");
        KvSocketSetReadCallBack(channel_, fn);
        KvSocketSetCallBackInfo(channel_, this);
    }
    if (KvSockReadUp(channel_) < 0) throw_exception("Communication Failure:connect(): ");
}

void kvsocket::register_me(KvSocketReadCallBack fn) {
    if (!channel_) {
        make_channel(own_fd());
        if (!channel_) throw_exception("Channel Registration Error");
    }
    if (KvSocketSetReadCallBack(channel_, fn) < 0 || KvSocketSetCallBackInfo(channel_, this) < 0 ||
        KvSockReadUp(channel_) < 0)
        throw_exception("Channel Registration Error");
}

void kvsocket::unregister_me() {
    if (!channel_) return;
    KvSocketSetReadCallBack(channel_, nullptr);
    KvSocketSetCallBackInfo(channel_, nullptr);
    if (KvSockNoReadUp(channel_) < 0) throw_exception("Communication Failure:connect(): ");
}

unsigned short kvsocket::listener_port() const {
    return ntohs(peer.sin_port);
}

int kvsocket::is_same_port_host(unsigned short port, const char* host) const {
    if (!host) return -1;
    return (port ? port : KVORB_DEFAULT_PORT) == port_ && host_ == host ? 0 : -1;
}
