// One TCP endpoint of the ORB: an outgoing connection to a remote object's host and port,
// the callback server's listening socket, or a connection accepted on it.
//
// The socket is made here but handed to the host's socket layer, which owns the channel:
// reads, writes and read notification go through the host. Connections are shared by every
// object on the same host and port and counted by references. Every failure throws a
// kvorb_exception whose text names the system error, the failing step, the host and port.
#ifndef ORB_IIOPSOCKET_H
#define ORB_IIOPSOCKET_H

#include <netinet/in.h>
#include <sys/socket.h>

#include <string>
#include <vector>

#include "exception.h"
#include "kv/socket.h"
#include "orbdefs.h"

// Settings (host profile keys) of the connection layer.
// Seconds a call waits for its reply; unset or 0: no limit (a slow server is waited for, as
// long as its connection stays open).
#define KVORB_REPLY_TIMEOUT_KEY "kvOrbReplyTimeout"
// Address the callback listener binds to; default 127.0.0.1 ("0.0.0.0" for every address).
#define KVORB_CALLBACK_ADDRESS_KEY "kvOrbCallbackAddress"

// The reply time-out in milliseconds, from the setting; -1 for no limit.
int kvorb_reply_timeout_ms();

// The direct argument of kvsocket::read and write: through the host's socket layer (timed), or
// the descriptor itself, without waiting.
constexpr int KVSOCKET_THROUGH_HOST = 0;
constexpr int KVSOCKET_DIRECT = 1;
// What a direct read returns while nothing is waiting.
constexpr int KVSOCKET_NOTHING_YET = -1;

class kvsocket {
public:
    // An outgoing connection, not yet connected; null host: this machine; port 0: 1717.
    kvsocket(unsigned short port, const char* host);
    // The callback listener (bound by callback_init).
    kvsocket();
    // The connection just accepted on listener.
    explicit kvsocket(kvsocket* listener);
    virtual ~kvsocket();
    kvsocket(const kvsocket&) = delete;
    kvsocket& operator=(const kvsocket&) = delete;

    virtual void get_socket();
    virtual void reset_socket(unsigned short port, const char* host);
    // Connects when not connected yet (a port or host given first moves the connection).
    virtual void connect(unsigned short port, const char* host);
    // Binds and listens (the address setting, the host's chosen port); returns the port.
    virtual unsigned short callback_init();
    // Accepts one connection on the listener; its descriptor becomes accepted_socket().
    // Returns 0 when none was waiting after all.
    virtual int accept_connection(int channel);
    // direct 0: the host's read of exactly length bytes (within the reply time-out, when the
    // setting gives one; a time-out throws); returns
    // the count, short when the peer closed. direct 1: what the descriptor has now, without
    // waiting: the count, 0 at end of file, -1 when nothing is waiting.
    // A connection is read one way only: an outgoing one through the host (which may have
    // read ahead of what was asked, so a direct read could miss bytes), an accepted one
    // directly. An outgoing connection's descriptor blocks once connected; the host bounds
    // each wait by the time-out it is given.
    virtual int read(char* buffer, int length, int direct);
    // The host's timed read of exactly length bytes within timeout_ms (-1: no limit); a
    // time-out or an error throws. Returns the count, short when the peer closed.
    virtual int read_for(char* buffer, int length, int timeout_ms);
    // Writes everything through the host; returns the count.
    virtual int write(const char* buffer, int length, int direct);
    virtual void close();

    // Read notification of the channel (a callback takes the channel handle). register_listener
    // keeps an existing callback; register_me always sets fn and this connection as its
    // callback information; unregister_me switches both off.
    virtual void register_listener(KvSocketReadCallBack fn);
    virtual void register_me(KvSocketReadCallBack fn);
    virtual void unregister_me();

    unsigned short listener_port() const;
    const char* listener_host() const { return host_.c_str(); }
    const char* host() const { return host_.c_str(); }
    unsigned short port() const { return port_; }
    int channel() const { return channel_; }
    int socket_fd() const { return socket_; }
    int accepted_socket() const { return accepted_; }
    bool is_connected() const { return connected_ != 0; }
    bool is_listener() const { return listener_; }
    // 0 when port and host text are this connection's, -1 otherwise.
    int is_same_port_host(unsigned short port, const char* host) const;
    int inc_reference() { return ++refs_; }
    int dec_reference() { return --refs_; }
    int references() const { return refs_; }

    static std::string getMyIPAddress();
    [[noreturn]] void throw_exception(const char* what) const;

    // Bytes of an incoming message gathered so far (accepted connections read requests
    // incrementally, a little at each read notification).
    std::vector<char> pending;

private:
    void make_channel(int fd);
    // The descriptor this connection owns: its socket, or for an accepted connection the
    // accepted descriptor (a listener's last accepted descriptor is not its own).
    int own_fd() const { return listener_ || socket_ >= 0 ? socket_ : accepted_; }

    std::string host_;
    int channel_ = 0;
    int refs_ = 0;
    int connected_ = 0;
    unsigned short port_ = 0;
    int socket_ = -1;
    int accepted_ = -1;
    bool listener_ = false;
    sockaddr_in peer{};
    sockaddr_in own{};
};

#endif
