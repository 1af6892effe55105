// Remote objects as the ORB knows them, and this process's own callback objects.
//
// A corba_object holds an object reference and a connection to the object's host and port,
// shared with every other object on the same server (connections.h). A callback object
// (made with a macro object's dex and uid) has a reference that points at this process's
// callback listener; remote peers call it back there (see callback.h). Objects sit below
// requests: create_request is the request layer's (corba_request.cpp), and the callback
// constructor the callback server's (callback.cpp).
#ifndef ORB_CORBA_OBJECT_H
#define ORB_CORBA_OBJECT_H

#include "connections.h"
#include "ior.h"
#include "list.h"

class corba_request;

class corba_object {
public:
    // Takes the reference over.
    explicit corba_object(ior* reference);
    // Makes the reference from a stringified "IOR:" text (a bad text throws).
    explicit corba_object(const char* text);
    // A callback object for the macro object (dex, uid). The first one opens the callback
    // listener. A failure aborts the running macro (code 99) through the host.
    corba_object(int dex, int uid, corba_object* parent);
    virtual ~corba_object();
    corba_object(const corba_object&) = delete;
    corba_object& operator=(const corba_object&) = delete;

    // A new request for operation on this object (the caller deletes it).
    virtual corba_request* create_request(const char* operation);
    // Reads a forward target from the reader and lets go of the old connection.
    virtual void forwardedTo(cdr* reader);
    const CORBA_Octet* objectKey() const { return reference->objectKey(); }
    CORBA_ULong objectKeyLen() const { return reference->objectKeyLen(); }
    const char* host() const { return reference->host(); }
    unsigned short port() const { return reference->port(); }
    ior* _get_ior() const { return reference; }
    void write_ior(cdr* coder) const { reference->writeIOR(coder); }

    // The object's connection: its own, else a shared one from connectorList, else a new
    // one (made, not yet connected). Throws when the reference has no IIOP profile.
    virtual kvsocket* iiop_connector();
    // The current connection, or null.
    kvsocket* connector() const { return connector_; }
    // Releases everything that ties the object to servers (forward target, connection,
    // receiver list).
    virtual void app_terminated();

    // Callback side: the peer connections that have called this object.
    kvsocket* iiop_listener(unsigned short port, const char* host);
    list* recvr_list();
    list* receivers_now() const { return receivers; }
    void add_listener(kvsocket* connection);
    bool is_callback() const { return callback_; }
    int object_dex() const { return dex_; }
    int object_uid() const { return uid_; }

protected:
    void release_connector();

    ior* reference;
    kvsocket* connector_ = nullptr;
    list* receivers = nullptr;
    bool callback_ = false;
    int dex_ = 0;
    int uid_ = 0;
};

// Makes corba_objects from stringified references.
class kvorb {
public:
    virtual ~kvorb() = default;
    virtual corba_object* string_to_object(const char* text);
};

// The callback object registered as (dex, uid), or null.
corba_object* kvorb_callback_object(int dex, int uid);
// Registers a callback object under its (dex, uid); its destructor takes it off again.
void kvorb_register_callback_object(corba_object* object);

#endif
