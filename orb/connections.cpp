// Open connections: shared by host and port, counted by references, the ones accepted on the
// callback listener, and the ones kept while a read callback holds them. The layers above hear
// of a connection that goes through the drop callbacks they register.
#include "connections.h"

#include <vector>

#include "ior.h"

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

// The connections accepted on the listener (owned by the callback server until the peer ends
// them or the listener closes).
list AcceptedList;

// One for each layer above that keeps connections: requests, objects, the callback server.
constexpr int kMaxDropCallbacks = 4;
kvorb_drop_callback DropCallbacks[kMaxDropCallbacks] = {};
int DropCallbackCount = 0;

void tell_drop(kvsocket* conn, kvorb_drop_reason why) {
    for (int i = 0; i < DropCallbackCount; i++) DropCallbacks[i](conn, why);
}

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

// An accepted connection goes for good: off both lists, the layers above told, deleted.
void end_accepted(kvsocket* conn, kvorb_drop_reason why) {
    list_unlink_element(connectorList, conn);
    list_unlink_element(AcceptedList, conn);
    tell_drop(conn, why);
    destroy_connection(conn);
}

}  // namespace

list connectorList(is_same_connector);

void kvorb_on_connection_drop(kvorb_drop_callback fn) {
    for (int i = 0; i < DropCallbackCount; i++)
        if (DropCallbacks[i] == fn) return;
    if (fn && DropCallbackCount < kMaxDropCallbacks) DropCallbacks[DropCallbackCount++] = fn;
}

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

kvsocket* kvorb_shared_connection(const ior* reference) {
    auto* conn = static_cast<kvsocket*>(connectorList.find(const_cast<ior*>(reference)));
    if (!conn) {
        conn = new kvsocket(reference->port(), reference->host());
        connectorList.add(conn);
    }
    conn->inc_reference();
    return conn;
}

void kvorb_add_listener(kvsocket* listener) {
    listener->inc_reference();
    connectorList.add(listener);
}

void kvorb_release_connection(kvsocket*& conn) {
    if (!conn) return;
    if (conn->dec_reference() <= 0) {
        list_unlink_element(connectorList, conn);
        tell_drop(conn, KVORB_CONNECTION_RELEASED);
        // The connections accepted on the listener are its own: they go with it.
        if (conn->is_listener())
            while (AcceptedList.number_of_elements())
                end_accepted(static_cast<kvsocket*>(AcceptedList.element(0)), KVORB_CONNECTION_RELEASED);
        destroy_connection(conn);
    }
    conn = nullptr;
}

void kvorb_drop_connection(kvsocket* conn) {
    if (!conn) return;
    // An accepted connection belongs to the callback server alone: it goes for good.
    if (list_holds(AcceptedList, conn)) {
        end_accepted(conn, KVORB_CONNECTION_DROPPED);
        return;
    }
    // An outgoing one stays with its objects, closed, and connects again on their next call.
    list_unlink_element(connectorList, conn);
    conn->close();
    tell_drop(conn, KVORB_CONNECTION_DROPPED);
}

// Reconnecting objects put their connection back on the shared list.
void kvorb_note_connected(kvsocket* conn) {
    if (conn && !conn->is_listener() && !list_holds(connectorList, conn)) connectorList.add(conn);
}

// Used by the callback server.
void kvorb_accepted(kvsocket* conn) {
    AcceptedList.add(conn);
    connectorList.add(conn);
    conn->inc_reference();
}
