// The ORB's open connections, between the socket layer (iiopsocket.h) and the objects and
// requests that use them (corba_object.h, corba_request.h).
//
// Outgoing connections are shared by host and port and counted by references; the callback
// listener and the connections accepted on it are kept here too. Whoever above must hear of a
// connection going away (requests waiting on it, receiver lists, the callback server) registers
// a drop callback: this layer calls up only through those, so it knows nothing of requests or
// objects.
#ifndef ORB_CONNECTIONS_H
#define ORB_CONNECTIONS_H

#include "iiopsocket.h"
#include "list.h"

class ior;

// Process-wide state of the ORB (one host thread; nothing here is guarded).
// Every open connection: outgoing ones, the callback listener and accepted connections. The
// key of a search is an ior: an outgoing connection with its port and host text matches.
extern list connectorList;

// Why the layers above hear of a connection.
enum kvorb_drop_reason {
    // Its last holder let it go (or the listener it was accepted on went): it is closed, on no
    // list, and deleted once no read callback holds it.
    KVORB_CONNECTION_RELEASED,
    // The peer ended it or it can no longer be trusted. An outgoing one stays with its objects,
    // closed, and connects again on their next call; an accepted one goes for good.
    KVORB_CONNECTION_DROPPED,
};
// Called for each connection that goes, before it is deleted; the connection is off
// connectorList by then.
using kvorb_drop_callback = void (*)(kvsocket* connection, kvorb_drop_reason why);
// Adds fn to the callbacks (once; at most a few, one for each layer above).
void kvorb_on_connection_drop(kvorb_drop_callback fn);

// The outgoing connection to the reference's port and host on connectorList, else a new one
// (made, not yet connected) put on it; either way with one reference more.
kvsocket* kvorb_shared_connection(const ior* reference);
// Puts the callback listener on connectorList with its first reference.
void kvorb_add_listener(kvsocket* listener);

// Lowers a connection's count; at 0 it leaves connectorList and is closed and deleted (the
// callback listener takes its accepted connections with it). Clears the pointer.
void kvorb_release_connection(kvsocket*& connection);
// Closes a connection the peer ended or that can no longer be trusted and takes it off
// connectorList; its objects connect again on their next call.
void kvorb_drop_connection(kvsocket* connection);
// Keeps a connection from being deleted while a read callback that reads it runs: a release
// or drop meanwhile closes it and takes it off every list, and the delete waits for the last
// hold to end. Holds nest.
class kvorb_connection_hold {
public:
    explicit kvorb_connection_hold(kvsocket* connection);
    ~kvorb_connection_hold();
    kvorb_connection_hold(const kvorb_connection_hold&) = delete;
    kvorb_connection_hold& operator=(const kvorb_connection_hold&) = delete;
    // The connection was let go while held: closed, on no list, deleted when the hold ends.
    bool gone() const;

private:
    kvsocket* connection_;
};
// A connection that connected (again) goes back on connectorList.
void kvorb_note_connected(kvsocket* connection);
// A connection accepted on the callback listener: the callback server keeps it.
void kvorb_accepted(kvsocket* connection);

#endif
