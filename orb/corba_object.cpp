// Remote and callback objects: connections shared by host and port, callback objects by (dex,
// uid), the connections accepted on the listener, and connections kept while a read callback
// holds them.
#include "corba_object.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "callback.h"
#include "corba_request.h"
#include "kv/interp.h"
#include "msgids.h"

namespace {

// An element matches a reference key when its port and host text are the reference's.
int is_same_connector(void* key, void* element) {
    if (!key || !element) return -1;
    auto* ref = static_cast<ior*>(key);
    auto* conn = static_cast<kvsocket*>(element);
    // The listener and accepted connections are never outgoing connections to share.
    if (conn->is_listener() || conn->accepted_socket() >= 0) return -1;
    return conn->is_same_port_host(ref->port(), ref->host());
}

int is_same_listener(void*, void*) {
    return -1;
}

bool in_list(list& l, void* e) {
    for (int i = 0; i < l.number_of_elements(); i++)
        if (l.element(i) == e) return true;
    return false;
}

void unlink_pointer(list& l, void* e) {
    for (int i = 0; i < l.number_of_elements(); i++) {
        if (l.element(i) == e) {
            l.unlink(nullptr, i);
            return;
        }
    }
}

// Callback objects by (dex, uid), and the connections accepted on the listener (owned by
// the callback server until the peer ends them or the listener closes).
list CallbackObjects;
list AcceptedList;

std::string g_callback_error;

// Connections that a running read callback holds, how often, and whether they were let go.
struct held_connection {
    kvsocket* connection;
    int holds;
    bool gone;
};
std::vector<held_connection> Held;

held_connection* held(kvsocket* conn) {
    for (auto& h : Held)
        if (h.connection == conn) return &h;
    return nullptr;
}

// The end of a connection that is on no list any more.
void destroy_connection(kvsocket* conn) {
    if (held_connection* h = held(conn)) {
        conn->close();
        h->gone = true;
        return;
    }
    delete conn;
}

}  // namespace

kvorb_connection_hold::kvorb_connection_hold(kvsocket* conn) : connection_(conn) {
    if (!conn) return;
    if (held_connection* h = held(conn))
        h->holds++;
    else
        Held.push_back({conn, 1, false});
}

kvorb_connection_hold::~kvorb_connection_hold() {
    for (size_t i = 0; i < Held.size(); i++) {
        if (Held[i].connection != connection_) continue;
        if (--Held[i].holds == 0) {
            bool gone = Held[i].gone;
            Held.erase(Held.begin() + static_cast<long>(i));
            if (gone) delete connection_;
        }
        return;
    }
}

bool kvorb_connection_hold::gone() const {
    held_connection* h = connection_ ? held(connection_) : nullptr;
    return h && h->gone;
}

list connectorList(is_same_connector);
CORBA_ULong _reqId = 0;
kvsocket* CallbackSock = nullptr;
unsigned short CallbackPort = 0;
corba_request* CallbackReq = nullptr;

const char* kvorb_last_callback_error() {
    return g_callback_error.c_str();
}

void kvorb_report_callback_error(const char* text) {
    g_callback_error = text ? text : "";
    if (!g_callback_error.empty()) std::fprintf(stderr, "liborb: %s\n", g_callback_error.c_str());
}

corba_object* kvorb_callback_object(int dex, int uid) {
    for (int i = 0; i < CallbackObjects.number_of_elements(); i++) {
        auto* o = static_cast<corba_object*>(CallbackObjects.element(i));
        if (o->object_dex() == dex && o->object_uid() == uid) return o;
    }
    return nullptr;
}

namespace {

void forget_connection(kvsocket* conn) {
    unlink_pointer(connectorList, conn);
    unlink_pointer(AcceptedList, conn);
    for (int i = 0; i < CallbackObjects.number_of_elements(); i++) {
        auto* o = static_cast<corba_object*>(CallbackObjects.element(i));
        if (list* r = o->receivers_now()) unlink_pointer(*r, conn);
    }
}

void close_callback_server() {
    delete CallbackReq;
    CallbackReq = nullptr;
    while (AcceptedList.number_of_elements()) {
        auto* c = static_cast<kvsocket*>(AcceptedList.element(0));
        forget_connection(c);
        destroy_connection(c);
    }
    CallbackSock = nullptr;
    CallbackPort = 0;
}

}  // namespace

void kvorb_release_connection(kvsocket*& conn) {
    if (!conn) return;
    if (conn->dec_reference() <= 0) {
        kvorb_forget_requests_on(conn);
        unlink_pointer(connectorList, conn);
        if (conn == CallbackSock) close_callback_server();
        destroy_connection(conn);
    }
    conn = nullptr;
}

void kvorb_drop_connection(kvsocket* conn) {
    if (!conn) return;
    // An accepted connection belongs to the callback server alone: it goes for good.
    if (in_list(AcceptedList, conn)) {
        forget_connection(conn);
        destroy_connection(conn);
        return;
    }
    // An outgoing one stays with its objects, closed, and connects again on their next call;
    // deferred requests that wait on it fail rather than wait for ever.
    unlink_pointer(connectorList, conn);
    conn->close();
    kvorb_forget_requests_on(conn);
}

// ---- corba_object ----

corba_object::corba_object(ior* ref) : reference(ref) {}

corba_object::corba_object(const char* text) : reference(new ior(text, IOR_STRING)) {}

corba_object::corba_object(int dex, int uid, corba_object*)
    : reference(nullptr), callback_(true), dex_(dex), uid_(uid) {
    unsigned char key[15] = {0};
    cdr k(reinterpret_cast<char*>(key), 15);
    k.init_writer(IIOP_BIG_ENDIAN, 0);
    k.write_long(dex);
    k.write_long(uid);
    std::string failure;
    try {
        if (!CallbackReq) {
            auto* listener = new kvsocket();
            try {
                CallbackPort = listener->callback_init();
                listener->register_me(iiopListener);
            } catch (...) {
                delete listener;
                throw;
            }
            listener->inc_reference();
            connectorList.add(listener);
            CallbackSock = listener;
            connector_ = listener;
            reference = new ior(key, 15, CallbackPort, listener->host());
            CallbackReq = new corba_request(this);
        } else {
            reference = new ior(key, 15, CallbackPort, CallbackSock->host());
            connector_ = CallbackSock;
            CallbackSock->inc_reference();
        }
        CallbackObjects.add(this);
        return;
    } catch (const kvorb_exception& e) {
        failure = e.message;
    }
    delete reference;
    reference = nullptr;
    OrnStrAbort(KVORB_ABORT_CODE, failure.c_str(), "");
}

corba_object::~corba_object() {
    app_terminated();
    unlink_pointer(CallbackObjects, this);
    delete reference;
}

corba_request* corba_object::create_request(const char* operation) {
    return new corba_request(this, operation);
}

void corba_object::release_connector() {
    kvorb_release_connection(connector_);
}

void corba_object::forwardedTo(cdr* reader) {
    reference->forwardedTo(reader);
    release_connector();
}

kvsocket* corba_object::iiop_connector() {
    if (connector_) return connector_;
    if (!reference->host()) kvorb_throw("Socket Error: Unable to create socket");
    auto* conn = static_cast<kvsocket*>(connectorList.find(reference));
    if (!conn) {
        conn = new kvsocket(reference->port(), reference->host());
        connectorList.add(conn);
    }
    conn->inc_reference();
    connector_ = conn;
    return conn;
}

void corba_object::app_terminated() {
    if (reference) reference->app_terminated();
    release_connector();
    // The peers' connections stay with the callback server; the list only noted them.
    delete receivers;
    receivers = nullptr;
}

list* corba_object::recvr_list() {
    if (!receivers) receivers = new list(is_same_listener);
    return receivers;
}

kvsocket* corba_object::iiop_listener(unsigned short port, const char* host) {
    if (!receivers || !host) return nullptr;
    for (int i = 0; i < receivers->number_of_elements(); i++) {
        auto* c = static_cast<kvsocket*>(receivers->element(i));
        if (c->listener_port() == port && std::strcmp(c->listener_host(), host) == 0) return c;
    }
    return nullptr;
}

void corba_object::add_listener(kvsocket* connection) {
    if (!connection) return;
    if (iiop_listener(connection->listener_port(), connection->listener_host())) return;
    recvr_list()->add(connection);
}

// ---- kvorb ----

corba_object* kvorb::string_to_object(const char* text) {
    return new corba_object(new ior(text, IOR_STRING));
}

// Reconnecting objects put their connection back on the shared list.
void kvorb_note_connected(kvsocket* conn) {
    if (conn && !conn->is_listener() && !in_list(connectorList, conn)) connectorList.add(conn);
}

// Used by the callback server.
void kvorb_accepted(kvsocket* conn) {
    AcceptedList.add(conn);
    connectorList.add(conn);
    conn->inc_reference();
}
