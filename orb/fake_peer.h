// A scripted IIOP peer for the ORB's unit tests: a listening socket on 127.0.0.1 and a
// thread that runs the test's script on the connections it accepts. Raw GIOP messages are
// built and read with the ORB's own coder.
#ifndef ORB_FAKE_PEER_H
#define ORB_FAKE_PEER_H

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "cdr.h"
#include "msgreq.h"

namespace fake {

inline int grow(char** buffer, void* arg) {
    auto* v = static_cast<std::vector<char>*>(arg);
    v->resize(v->size() * 2);
    *buffer = v->data();
    return static_cast<int>(v->size());
}

// Reads exactly n bytes (false at end of file or after timeout_ms).
inline bool read_n(int fd, char* p, size_t n, int timeout_ms = 5000) {
    size_t got = 0;
    while (got < n) {
        pollfd pf{fd, POLLIN, 0};
        if (::poll(&pf, 1, timeout_ms) <= 0) return false;
        ssize_t r = ::recv(fd, p + got, n - got, 0);
        if (r <= 0) return false;
        got += static_cast<size_t>(r);
    }
    return true;
}

inline void write_all(int fd, const std::vector<char>& b) {
    size_t done = 0;
    while (done < b.size()) {
        ssize_t n = ::send(fd, b.data() + done, b.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

// One whole GIOP message (header included); empty at end of file.
inline std::vector<char> read_message(int fd, int timeout_ms = 5000) {
    std::vector<char> m(12);
    if (!read_n(fd, m.data(), 12, timeout_ms)) return {};
    cdr h(m.data(), 12);
    h.init_reader(m[6], 8);
    CORBA_ULong size = h.read_ulong();
    m.resize(12 + size);
    if (size && !read_n(fd, m.data() + 12, size, timeout_ms)) return {};
    return m;
}

struct request_view {
    CORBA_ULong id = 0;
    int response = 0;
    std::string op;
    std::string key;
    int args_at = 0;
    int order = 0;
};

inline request_view parse_request(std::vector<char>& m) {
    request_view v;
    cdr r(m.data(), static_cast<int>(m.size()));
    v.order = m[6] ? 1 : 0;
    r.init_reader(v.order, 12);
    msgreq q(m.data(), &r);
    q.read_header(&r);
    v.id = q.request_id();
    v.response = q.response_expected();
    v.op = q.operation_name();
    v.key.assign(reinterpret_cast<const char*>(q.object_key()), q.object_key_len());
    v.args_at = r.index();
    return v;
}

// A message of the given type whose body the function writes (the coder stands at 12).
inline std::vector<char> message(int type, const std::function<void(cdr&)>& body, int order = 0) {
    std::vector<char> b(64, 0);
    cdr w(b.data(), 64, grow, &b);
    w.init_writer(order, 0);
    w.write_octets("GIOP", 4);
    w.write_octet(1);
    w.write_octet(0);
    w.write_octet(static_cast<CORBA_Octet>(order));
    w.write_octet(static_cast<CORBA_Octet>(type));
    w.write_ulong(0);
    if (body) body(w);
    w.msg_len(w.data() + 8, static_cast<CORBA_ULong>(w.index() - 12));
    b.resize(static_cast<size_t>(w.index()));
    return b;
}

inline std::vector<char> reply(CORBA_ULong id, CORBA_ULong status,
                               const std::function<void(cdr&)>& body = nullptr) {
    return message(1, [&](cdr& w) {
        w.write_ulong(0);
        w.write_ulong(id);
        w.write_enum(status);
        if (body) body(w);
    });
}

class peer {
public:
    peer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 8);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~peer() {
        if (t_.joinable()) t_.join();
        for (int c : conns_) ::close(c);
        ::close(fd_);
    }
    unsigned short port() const { return port_; }
    // Runs script on the peer's thread.
    void run(std::function<void(peer&)> script) {
        t_ = std::thread([this, script] { script(*this); });
    }
    void join() {
        if (t_.joinable()) t_.join();
    }
    // The next connection (-1 after timeout_ms).
    int accept(int timeout_ms = 5000) {
        pollfd pf{fd_, POLLIN, 0};
        if (::poll(&pf, 1, timeout_ms) <= 0) return -1;
        int c = ::accept(fd_, nullptr, nullptr);
        if (c >= 0) conns_.push_back(c);
        accepted++;
        return c;
    }
    int accepted = 0;

private:
    int fd_;
    unsigned short port_;
    std::thread t_;
    std::vector<int> conns_;
};

}  // namespace fake

#endif
