// The callback server: the listener that remote peers call this process's callback objects
// on, and the connections accepted there. Each incoming Request is read a little at every
// read notification, handed to the host as a call of the macro object's method, and
// answered when the caller expects a reply. The callback objects are made here too: the
// first one opens the listener, and the server ends when the last one lets it go.
#include "callback.h"

#include <cstring>
#include <vector>

#include "corba_request.h"
#include "kv/builder.h"
#include "kv/interp.h"
#include "kv/tasks.h"
#include "msgids.h"
#include "msgreq.h"

kvsocket* CallbackSock = nullptr;
unsigned short CallbackPort = 0;
corba_request* CallbackReq = nullptr;

namespace {

// The last callback object let the listener go: the server's request goes with it (the
// connections layer ends the accepted connections).
void end_callback_server(kvsocket* conn, kvorb_drop_reason why) {
    if (why != KVORB_CONNECTION_RELEASED || !conn || conn != CallbackSock) return;
    delete CallbackReq;
    CallbackReq = nullptr;
    CallbackSock = nullptr;
    CallbackPort = 0;
}
[[maybe_unused]] const bool kHearsDrops = (kvorb_on_connection_drop(end_callback_server), true);

// A new listener, bound and read by iiopListener, on connectorList; its port is CallbackPort.
kvsocket* open_callback_listener() {
    auto* listener = new kvsocket();
    try {
        CallbackPort = listener->callback_init();
        listener->register_me(iiopListener);
    } catch (...) {
        delete listener;
        throw;
    }
    kvorb_add_listener(listener);
    CallbackSock = listener;
    return listener;
}

// System exceptions the callback server answers with.
const char* const kObjectNotExist = "IDL:omg.org/CORBA/OBJECT_NOT_EXIST:1.0";
const char* const kUnknown = "IDL:omg.org/CORBA/UNKNOWN:1.0";
const char* const kNoImplement = "IDL:omg.org/CORBA/NO_IMPLEMENT:1.0";

struct reply_body {
    int status = NO_EXCEPTION;
    int boolean = -1;  // a boolean result, -1 for none
    const char* exception = nullptr;
    unsigned long completed = KVORB_COMPLETED_NO;
};

void send_reply(kvsocket* c, CORBA_ULong request_id, const reply_body& b) {
    std::vector<char> buf(128, 0);
    cdr w(buf.data(), static_cast<int>(buf.size()), cdr_grow_vector, &buf);
    msgbase header(buf.data(), &w);
    header.write_giop_header(IIOP_BIG_ENDIAN, MSG_REPLY);
    w.init_writer(IIOP_BIG_ENDIAN, GIOP_HEADER_SIZE);
    w.write_ulong(0);  // no service contexts
    w.write_ulong(request_id);
    w.write_enum(static_cast<CORBA_ULong>(b.status));
    if (b.status == SYSTEM_EXCEPTION) {
        w.write_string(b.exception);
        w.write_ulong(0);  // minor code
        w.write_enum(static_cast<CORBA_ULong>(b.completed));
    } else if (b.boolean >= 0) {
        w.write_boolean(static_cast<CORBA_BOOL>(b.boolean));
    }
    w.msg_len(w.data() + GIOP_MESSAGE_SIZE_AT, static_cast<CORBA_ULong>(w.index() - GIOP_HEADER_SIZE));
    c->write(w.data(), w.index(), KVSOCKET_THROUGH_HOST);
}

// A callback key is 15 octets: dex and uid (big-endian) and seven zeros.
bool callback_key(const msgreq& m) {
    if (m.object_key_len() != KVORB_CALLBACK_KEY_LEN) return false;
    for (int i = 2 * static_cast<int>(sizeof(CORBA_Long)); i < KVORB_CALLBACK_KEY_LEN; i++)
        if (m.object_key()[i]) return false;
    return true;
}

void serve(kvsocket* c, const kvorb_connection_hold& hold, std::vector<char>& msg) {
    int order = msg[GIOP_BYTE_ORDER_AT] ? IIOP_LITTLE_ENDIAN : IIOP_BIG_ENDIAN;
    cdr rd(msg.data(), static_cast<int>(msg.size()));
    rd.init_reader(order, GIOP_HEADER_SIZE);
    msgreq m(msg.data(), &rd);
    m.read_header(&rd);
    corba_object* obj = callback_key(m) ? kvorb_callback_object(m.object_dex(), m.object_uid()) : nullptr;
    std::string op = m.operation_name();
    reply_body b;
    if (!obj) {
        b.status = SYSTEM_EXCEPTION;
        b.exception = kObjectNotExist;
    } else if (op == "_is_a") {
        // The macro object's interface is not known here: it answers to every type.
        b.boolean = 1;
    } else if (op == "_non_existent" || op == "_not_existent") {
        b.boolean = 0;
    } else if (op == "_interface") {
        b.status = SYSTEM_EXCEPTION;
        b.exception = kNoImplement;
    } else {
        // Only the operation's name goes to the host: the request's arguments are not decoded.
        void* result = nullptr;
        bool raised = false;
        try {
            result = ornCallMethodOnObject(m.object_dex(), m.object_uid(), op.c_str(), nullptr);
        } catch (...) {
            // The method failed inside the host; the caller hears of it, the host's event
            // loop does not.
            raised = true;
        }
        // The method may have ended the callback object, or the last one and with it the
        // callback server and this connection.
        if (hold.gone()) return;
        obj = kvorb_callback_object(m.object_dex(), m.object_uid());
        if (raised) {
            b.status = SYSTEM_EXCEPTION;
            b.exception = kUnknown;
            b.completed = KVORB_COMPLETED_MAYBE;
        } else if (!result) {
            b.status = SYSTEM_EXCEPTION;
            b.exception = kObjectNotExist;
        } else if (obj) {
            obj->add_listener(c);
        }
    }
    if (m.response_expected()) send_reply(c, m.request_id(), b);
}

enum fill_result { FILLED, LATER, ENDED };

// Reads what the connection has, up to `target` pending bytes, without waiting.
fill_result fill(kvsocket* c, size_t target) {
    char chunk[16384];
    while (c->pending.size() < target) {
        size_t want = target - c->pending.size();
        int n = c->read(chunk, static_cast<int>(want < sizeof chunk ? want : sizeof chunk), KVSOCKET_DIRECT);
        if (n == KVSOCKET_NOTHING_YET) return LATER;
        if (n == 0) {
            kvorb_drop_connection(c);
            return ENDED;
        }
        c->pending.insert(c->pending.end(), chunk, chunk + n);
    }
    return FILLED;
}

}  // namespace

// ---- callback objects ----

corba_object::corba_object(int dex, int uid, corba_object*)
    : reference(nullptr), callback_(true), dex_(dex), uid_(uid) {
    unsigned char key[KVORB_CALLBACK_KEY_LEN] = {0};
    cdr k(reinterpret_cast<char*>(key), KVORB_CALLBACK_KEY_LEN);
    k.init_writer(IIOP_BIG_ENDIAN, 0);
    k.write_long(dex);
    k.write_long(uid);
    std::string failure;
    try {
        if (!CallbackReq) {
            kvsocket* listener = open_callback_listener();
            connector_ = listener;
            reference = new ior(key, KVORB_CALLBACK_KEY_LEN, CallbackPort, listener->host());
            CallbackReq = new corba_request(this);
        } else {
            reference = new ior(key, KVORB_CALLBACK_KEY_LEN, CallbackPort, CallbackSock->host());
            connector_ = CallbackSock;
            CallbackSock->inc_reference();
        }
        kvorb_register_callback_object(this);
        return;
    } catch (const kvorb_exception& e) {
        failure = e.message;
    }
    delete reference;
    reference = nullptr;
    OrnStrAbort(KVORB_ABORT_CODE, failure.c_str(), "");
}

// ---- serving ----

void corba_request::read_and_process_request(kvsocket* c) {
    kvorb_connection_hold hold(c);
    for (;;) {
        if (fill(c, GIOP_HEADER_SIZE) != FILLED) return;
        cdr hc(c->pending.data(), GIOP_HEADER_SIZE);
        msgreq m(c->pending.data(), &hc);
        if (!m.read_giop_header()) kvorb_throw("Protocol Error: Received message not in IIOP format.");
        if (m.msgType() == MSG_CLOSE_CONNECTION) {
            kvorb_drop_connection(c);
            return;
        }
        if (m.msgType() != MSG_REQUEST) kvorb_throw("Protocol Error: Incorrect message type received.");
        if (m.msgSize() > static_cast<CORBA_ULong>(KVORB_MAX_CALLBACK_MESSAGE - GIOP_HEADER_SIZE))
            kvorb_throw("Protocol Error: Message too large.");
        if (fill(c, GIOP_HEADER_SIZE + m.msgSize()) != FILLED) return;
        std::vector<char> msg;
        msg.swap(c->pending);
        serve(c, hold, msg);
        if (hold.gone()) return;
    }
}

void corba_request::to_builder(int channel) {
    kvsocket* listener = connection_;
    if (!listener || !listener->accept_connection(channel)) return;
    auto* c = new kvsocket(listener);
    kvorb_accepted(c);
    // Serving runs macro methods, which may end the callback server and this connection.
    kvorb_connection_hold hold(c);
    c->register_listener(process_callback);
    // The first request may already be there.
    try {
        read_and_process_request(c);
    } catch (...) {
        kvorb_drop_connection(c);
        throw;
    }
}

void iiopListener(int channel) {
    try {
        if (CallbackReq) CallbackReq->to_builder(channel);
    } catch (const kvorb_exception& e) {
        kvorb_report_callback_error(e.text());
    } catch (...) {
        kvorb_report_callback_error("unexpected failure on the callback listener");
    }
}

void process_callback(int channel) {
    auto* c = static_cast<kvsocket*>(KvSocketGetCallBackInfo(channel));
    if (!c) {
        KvSockNoReadUp(channel);
        return;
    }
    kvorb_connection_hold hold(c);
    try {
        corba_request::read_and_process_request(c);
    } catch (const kvorb_exception& e) {
        // A peer that sends what is not a Request loses its connection.
        kvorb_report_callback_error(e.text());
        kvorb_drop_connection(c);
    } catch (...) {
        kvorb_report_callback_error("unexpected failure serving a callback");
        kvorb_drop_connection(c);
    }
}
