// Remote and callback objects: each object's share of a connection, its forward target, and
// the peer connections that have called a callback object, which a dropped connection leaves.
#include "corba_object.h"

#include <cstring>

namespace {

int is_same_listener(void*, void*) {
    return -1;
}

// Callback objects by (dex, uid).
list CallbackObjects;

// A connection that goes leaves the receiver list of every callback object it called.
void forget_receiver(kvsocket* conn, kvorb_drop_reason) {
    for (int i = 0; i < CallbackObjects.number_of_elements(); i++) {
        auto* o = static_cast<corba_object*>(CallbackObjects.element(i));
        if (list* r = o->receivers_now()) list_unlink_element(*r, conn);
    }
}
[[maybe_unused]] const bool kHearsDrops = (kvorb_on_connection_drop(forget_receiver), true);

}  // namespace

corba_object* kvorb_callback_object(int dex, int uid) {
    for (int i = 0; i < CallbackObjects.number_of_elements(); i++) {
        auto* o = static_cast<corba_object*>(CallbackObjects.element(i));
        if (o->object_dex() == dex && o->object_uid() == uid) return o;
    }
    return nullptr;
}

void kvorb_register_callback_object(corba_object* object) {
    CallbackObjects.add(object);
}

// ---- corba_object ----

corba_object::corba_object(ior* ref) : reference(ref) {}

corba_object::corba_object(const char* text) : reference(new ior(text, IOR_STRING)) {}

corba_object::~corba_object() {
    app_terminated();
    list_unlink_element(CallbackObjects, this);
    delete reference;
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
    connector_ = kvorb_shared_connection(reference);
    return connector_;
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
