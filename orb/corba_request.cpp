// One call on the wire: the Request built and sent synchronously, oneway or deferred, its replies
// read (in parts, from the event loop too), location forwards, and the deferred requests waiting.
#include "corba_request.h"

#include <errno.h>
#include <sys/ioctl.h>

#include <chrono>
#include <cstring>

#include "kv/tasks.h"
#include "kv/texts.h"
#include "msgreq.h"

CORBA_ULong _reqId = 0;

namespace {

// Deferred requests whose reply has not been processed; exists while one waits.
list* DefReqCBList = nullptr;

// Deferred requests waiting on a connection that goes fail rather than wait for ever.
void fail_requests_on(kvsocket* conn, kvorb_drop_reason) {
    kvorb_forget_requests_on(conn);
}
[[maybe_unused]] const bool kHearsDrops = (kvorb_on_connection_drop(fail_requests_on), true);

// A request that is forwarded more often than this is given up (a forwarding loop).
constexpr int kMaxForwards = 8;
// The kind logged for an object reference argument.
constexpr signed char kArgObjref = 100;

// The peer ended the connection: with a CloseConnection message, or at end of file before
// a reply began. Either way it did not take the request.
struct connection_lost {
    bool close_message = false;
    // What the caller hears when the request is not sent again: a CloseConnection is a
    // message that is not the Reply waited for.
    const char* text() const {
        return close_message ? "Protocol Error: Incorrect message type received."
                             : "Communication Error: in read";
    }
};

using Clock = std::chrono::steady_clock;

// The time the reply time-out ends from now; the far end of time without a limit.
Clock::time_point reply_deadline() {
    const int ms = kvorb_reply_timeout_ms();
    return ms < 0 ? Clock::time_point::max() : Clock::now() + std::chrono::milliseconds(ms);
}

// Milliseconds until the deadline, -1 for none.
int ms_left(Clock::time_point deadline) {
    if (deadline == Clock::time_point::max()) return -1;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left < 0 ? 0 : static_cast<int>(left);
}

void unlink_request(corba_request* r) {
    if (!DefReqCBList) return;
    list_unlink_element(*DefReqCBList, r);
    if (!DefReqCBList->number_of_elements()) {
        r->clearCallBacks();
        delete DefReqCBList;
        DefReqCBList = nullptr;
    }
}

bool waiting(corba_request* r) {
    return DefReqCBList && list_holds(*DefReqCBList, r);
}

}  // namespace

// ---- building ----

corba_request* corba_object::create_request(const char* operation) {
    return new corba_request(this, operation);
}

corba_request::corba_request(corba_object* target, const char* operation)
    : operation_(operation ? operation : ""), target_(target) {
    buffer_size_ = capacity_ = KVORB_SEND_BUFFER;
    send_buf_ = static_cast<char*>(PELLpid_alloc(static_cast<size_t>(capacity_)));
    if (!send_buf_) kvorb_throw("Memory Exception: in cdr alloc_mem_fn");
    std::memset(send_buf_, 0, static_cast<size_t>(capacity_));
    req_id_ = ++_reqId;
    writer_.emplace(send_buf_, buffer_size_, sendBufMemAlloc, this);
    writer_->set_reserve(sendBufReserve);
    try {
        build_headers();
    } catch (...) {
        PELLpid_free(send_buf_);
        throw;
    }
}

corba_request::corba_request(corba_object* target) : req_id_(static_cast<CORBA_ULong>(-1)), target_(target) {
    if (target) connection_ = target->iiop_connector();
}

corba_request::~corba_request() {
    if (waiting(this)) unlink_request(this);
    if (send_buf_) PELLpid_free(send_buf_);
}

void corba_request::build_headers() {
    msgreq m(send_buf_, &*writer_);
    header_len_ = m.write_header(req_id_, IIOP_BIG_ENDIAN, target_->objectKey(),
                                 static_cast<int>(target_->objectKeyLen()), operation_.c_str());
    writer_->init_writer(IIOP_BIG_ENDIAN, header_len_);
}

int corba_request::increase_buffer() {
    return increase_buffer_to(buffer_size_ + 1);
}

int corba_request::increase_buffer_to(int end) {
    if (end <= buffer_size_) return buffer_size_;
    int steps = (end - buffer_size_ + KVORB_SEND_BUFFER_STEP - 1) / KVORB_SEND_BUFFER_STEP;
    int want = buffer_size_ + steps * KVORB_SEND_BUFFER_STEP;
    // The size grows in steps of 128 bytes; the block itself doubles, so that a large
    // argument costs linear time.
    if (want > capacity_) {
        int cap = capacity_ * 2 > want ? capacity_ * 2 : want;
        auto* p = static_cast<char*>(PELLpid_realloc(send_buf_, static_cast<size_t>(cap)));
        if (!p) return buffer_size_;
        std::memset(p + capacity_, 0, static_cast<size_t>(cap - capacity_));
        send_buf_ = p;
        capacity_ = cap;
    }
    buffer_size_ = want;
    return buffer_size_;
}

int sendBufMemAlloc(char** buffer, void* request) {
    auto* r = static_cast<corba_request*>(request);
    int n = r->increase_buffer();
    *buffer = const_cast<char*>(r->send_buffer());
    return n;
}

int sendBufReserve(char** buffer, int end, void* request) {
    auto* r = static_cast<corba_request*>(request);
    int n = r->increase_buffer_to(end);
    *buffer = const_cast<char*>(r->send_buffer());
    return n;
}

void corba_request::throw_exception(const char* text) {
    kvorb_throw(text);
}

int corba_request::tk_to_cdr(TCKind kind) {
    switch (kind) {
        case tk_short:
            return CDR_SHORT;
        case tk_long:
            return CDR_LONG;
        case tk_ushort:
            return CDR_USHORT;
        case tk_ulong:
            return CDR_ULONG;
        case tk_float:
            return CDR_FLOAT;
        case tk_double:
            return CDR_DOUBLE;
        case tk_boolean:
            return CDR_BOOLEAN;
        case tk_char:
            return CDR_CHAR;
        case tk_octet:
            return CDR_OCTET;
        case tk_enum:
            return CDR_ENUM;
        case tk_string:
            return CDR_STRING;
        default:
            return -1;
    }
}

void corba_request::remember_arg(int kind) {
    arg_kinds_.push_back(static_cast<signed char>(kind));
}

void corba_request::add_arg(DataPtr value, CDR_BASE_TYPE kind) {
    if (!writer_ || kind < CDR_CHAR || kind > CDR_DOUBLE) return;
    writer_->encode(value, kind);
    remember_arg(kind);
}

void corba_request::add_arg(DataPtr value, TCKind kind) {
    int k = tk_to_cdr(kind);
    if (k < 0) throw_exception("CDR Exception: Unknown CORBA type encountered.");
    add_arg(value, static_cast<CDR_BASE_TYPE>(k));
}

void corba_request::add_objref(corba_object* object) {
    if (!writer_) return;
    if (object) {
        object->write_ior(&*writer_);
    } else {
        writer_->write_string("");  // the nil reference: no type id, no profiles
        writer_->write_ulong(0);
    }
    remember_arg(kArgObjref);
}

// ---- reading results ----

namespace {
cdr* need_reader(cdr* r) {
    if (!r) kvorb_throw("Protocol Error: No reply to read.");
    return r;
}
}  // namespace

DataPtr corba_request::get_val(CDR_BASE_TYPE kind) {
    return need_reader(reader_.get())->decode(kind);
}

DataPtr corba_request::get_val(TCKind kind) {
    int k = tk_to_cdr(kind);
    if (k < 0) throw_exception("CDR Exception: Unknown CORBA type encountered.");
    return get_val(static_cast<CDR_BASE_TYPE>(k));
}

ior* corba_request::object_reference() {
    return new ior(need_reader(reader_.get()), IOR_BINARY);
}

corba_request& corba_request::operator>>(CORBA_Short& v) {
    v = need_reader(reader_.get())->read_short();
    return *this;
}
corba_request& corba_request::operator>>(CORBA_UShort& v) {
    v = need_reader(reader_.get())->read_ushort();
    return *this;
}
corba_request& corba_request::operator>>(CORBA_Long& v) {
    v = need_reader(reader_.get())->read_long();
    return *this;
}
corba_request& corba_request::operator>>(CORBA_ULong& v) {
    v = need_reader(reader_.get())->read_ulong();
    return *this;
}
corba_request& corba_request::operator>>(float& v) {
    v = need_reader(reader_.get())->read_float();
    return *this;
}
corba_request& corba_request::operator>>(double& v) {
    v = need_reader(reader_.get())->read_double();
    return *this;
}
corba_request& corba_request::operator>>(char& v) {
    v = need_reader(reader_.get())->read_char();
    return *this;
}
corba_request& corba_request::operator>>(char*& v) {
    v = need_reader(reader_.get())->read_string();
    return *this;
}

void corba_request::clearCallBacks() {
    if (connection_ && connection_->channel()) connection_->unregister_me();
}

bool corba_request::reply_ready() {
    if (!settled() && deferred_ && Clock::now() >= reply_due_ && waiting(this)) {
        kvsocket* conn = connection_;
        std::string where = conn ? ": Host = " + std::string(conn->host()) +
                                       ": Port = " + std::to_string(static_cast<unsigned>(conn->port()))
                                 : "";
        errno = ETIMEDOUT;
        fail_deferred(
            kvorb_exception(std::strerror(errno) + std::string(": Communication Failure:read(): ") + where));
        // A reply stalled half way leaves the stream at a place nobody can trust.
        if (conn && !conn->pending.empty()) kvorb_drop_connection(conn);
    }
    return settled();
}

void corba_request::check_deferred() const {
    if (failure_) throw *failure_;
}

void corba_request::fail_deferred(const kvorb_exception& e) {
    failure_ = e;
    reader_.reset();
    reply_.clear();
    if (waiting(this)) unlink_request(this);
}

// ---- sending ----

void corba_request::on_wire() {
    connection_ = target_->iiop_connector();
    if (!connection_) throw_exception("Socket Error: Unable to create socket");
    connection_->connect(0, nullptr);
    kvorb_note_connected(connection_);
    writer_->msg_len(send_buf_ + GIOP_MESSAGE_SIZE_AT,
                     static_cast<CORBA_ULong>(writer_->index() - GIOP_HEADER_SIZE));
    write_failed_ = false;
    try {
        connection_->write(send_buf_, writer_->index(), KVSOCKET_THROUGH_HOST);
    } catch (const kvorb_exception&) {
        write_failed_ = true;
        kvorb_drop_connection(connection_);
        throw;
    }
}

int corba_request::invoke() {
    if (!writer_) throw_exception("Socket Error: Unable to create socket");
    for (int attempt = 0;; attempt++) {
        bool reused = target_->connector() && target_->connector()->is_connected();
        try {
            on_wire();
            return read_replies(SYNC);
        } catch (const connection_lost& lost) {
            // The server ended a connection that had been open before this call (an idle
            // connection closed with CloseConnection, or end of file before any reply):
            // it did not take the request, so it goes out once more on a new connection.
            if (attempt == 0 && reused) continue;
            throw_exception(lost.text());
        } catch (const kvorb_exception&) {
            // A write into a connection the peer had already closed: once more likewise.
            // A failed read is never repeated: the server may have run the request.
            if (attempt == 0 && reused && write_failed_) continue;
            throw;
        }
    }
}

int corba_request::get_result() {
    try {
        return read_replies(SYNC);
    } catch (const connection_lost& lost) {
        throw_exception(lost.text());
    }
}

void corba_request::send_oneway() {
    if (!writer_) throw_exception("Socket Error: Unable to create socket");
    int end = writer_->index();
    msgreq m(send_buf_, &*writer_);
    m.make_request_oneway();
    writer_->init_writer(IIOP_BIG_ENDIAN, end);
    oneway_ = true;
    on_wire();
}

void corba_request::send_deferred() {
    if (!writer_) throw_exception("Socket Error: Unable to create socket");
    deferred_ = true;
    answered_ = false;
    failure_.reset();
    on_wire();
    connection_->register_me(iiopReadCB);
    addReqToCBList(this);
    reply_due_ = reply_deadline();
}

// ---- replies ----

namespace {

enum gather_result { GATHERED, NOT_YET, AT_END };
constexpr size_t kFirstBlock = 256;

// Brings the bytes the connection has gathered for its next message (kvsocket::pending) up
// to want. wait: the host's timed read, until the deadline. Otherwise only what has arrived
// is taken, so that a reply coming in parts never holds the host's event loop: the count the
// descriptor has waiting is read, or one byte to learn of the end of file or of bytes the
// host itself holds; a timed read that gives up on a single byte loses nothing.
gather_result gather(kvsocket* conn, size_t want, bool wait, Clock::time_point deadline) {
    std::vector<char>& p = conn->pending;
    // A message's header and a small body in one block: a reply to a short call costs one
    // allocation, not one for the header and another for the body.
    if (p.capacity() < want) p.reserve(want > kFirstBlock ? want : kFirstBlock);
    while (p.size() < want) {
        size_t at = p.size();
        int ask = static_cast<int>(want - at);
        if (!wait) {
            int avail = 0;
            if (::ioctl(conn->socket_fd(), FIONREAD, &avail) < 0 || avail < 1) avail = 1;
            if (avail < ask) ask = avail;
        }
        p.resize(at + static_cast<size_t>(ask));
        int n;
        if (wait) {
            try {
                n = conn->read_for(p.data() + at, ask, ms_left(deadline));
            } catch (const kvorb_exception&) {
                p.resize(at);
                throw;
            }
        } else {
            n = KvTimedReadBytes(conn->channel(), p.data() + at, ask, 0, 0);
            if (n == KV_SOCK_TIMEOUT && ask == 1) {
                p.resize(at);
                return NOT_YET;
            }
            if (n < 0) {
                p.resize(at);
                if (n == KV_SOCK_TIMEOUT) errno = EIO;  // bytes the descriptor had went missing
                conn->throw_exception("Communication Failure:read(): ");
            }
        }
        p.resize(at + static_cast<size_t>(n));
        if (n < ask) return AT_END;
    }
    return GATHERED;
}

}  // namespace

bool corba_request::next_message(kvsocket* conn, std::vector<char>& msg, bool wait,
                                 Clock::time_point deadline) {
    gather_result g;
    try {
        g = gather(conn, GIOP_HEADER_SIZE, wait, deadline);
    } catch (const kvorb_exception&) {
        // A time-out or a failed read leaves the stream at an unknown place.
        kvorb_drop_connection(conn);
        throw;
    }
    if (g == NOT_YET) return false;
    if (g == AT_END) {
        bool nothing = conn->pending.empty();
        kvorb_drop_connection(conn);
        if (nothing) throw connection_lost{};
        throw_exception("Communication Error: in read");
    }
    char hdr[GIOP_HEADER_SIZE];
    std::memcpy(hdr, conn->pending.data(), GIOP_HEADER_SIZE);
    cdr hc(hdr, GIOP_HEADER_SIZE);
    msgreply m(hdr, &hc);
    if (!m.read_giop_header()) {
        kvorb_drop_connection(conn);
        throw_exception("Protocol Error: Received message not in IIOP format.");
    }
    if (m.msgType() == MSG_CLOSE_CONNECTION) {
        // Deferred requests on the connection hear why it ended.
        connection_lost lost{true};
        kvorb_forget_requests_on(conn, XLT(lost.text()));
        kvorb_drop_connection(conn);
        throw lost;
    }
    if (m.msgType() != MSG_REPLY) {
        kvorb_drop_connection(conn);
        throw_exception("Protocol Error: Incorrect message type received.");
    }
    if (m.msgSize() > static_cast<CORBA_ULong>(KVORB_MAX_MESSAGE - GIOP_HEADER_SIZE)) {
        kvorb_drop_connection(conn);
        throw_exception("Protocol Error: Message too large.");
    }
    try {
        g = gather(conn, GIOP_HEADER_SIZE + m.msgSize(), wait, deadline);
    } catch (const kvorb_exception&) {
        kvorb_drop_connection(conn);
        throw;
    }
    if (g == NOT_YET) return false;
    if (g == AT_END) {
        kvorb_drop_connection(conn);
        throw_exception("Communication Error: in read");
    }
    msg.clear();
    msg.swap(conn->pending);
    return true;
}

int corba_request::read_replies(read_mode mode) {
    auto deadline = reply_deadline();
    for (;;) {
        kvsocket* conn = connection_;
        if (!conn) throw_exception("Socket Error: Unable to create socket");
        std::vector<char> msg;
        if (!next_message(conn, msg, mode == SYNC, deadline)) return kNotYet;
        int order = msg[GIOP_BYTE_ORDER_AT] ? IIOP_LITTLE_ENDIAN : IIOP_BIG_ENDIAN;
        reply_ = std::move(msg);
        reader_ = std::make_unique<cdr>(reply_.data(), static_cast<int>(reply_.size()));
        cdr hc(reply_.data(), GIOP_HEADER_SIZE);
        msgreply m(reply_.data(), &hc);
        m.read_giop_header();
        bool mine = false;
        try {
            // process_reply hands a reply that is not this request's to its deferred owner.
            reader_->init_reader(order, GIOP_HEADER_SIZE);
            msgreply peek(reply_.data(), reader_.get());
            peek.read_header(reader_.get());
            mine = peek.request_id() == req_id_;
        } catch (const kvorb_exception&) {
            reader_.reset();
            reply_.clear();
            throw;
        }
        int r = process_reply(&m, mode == SYNC);
        if (mine) return r;
        if (mode == ONE_MESSAGE) return -1;
    }
}

int corba_request::process_reply(msgreply* message, int synchronous) {
    try {
        return take_reply(message, synchronous);
    } catch (...) {
        // Whatever failed after the reply came in (an unreadable exception id, a forward that
        // cannot be followed), it is the request's answer: nothing behind the header may be
        // read as its result.
        if (reader_ || !reply_.empty()) {
            reader_.reset();
            reply_.clear();
        }
        throw;
    }
}

int corba_request::take_reply(msgreply* message, int synchronous) {
    reader_->init_reader(message->msgByteOrder(), GIOP_HEADER_SIZE);
    message->read_header(reader_.get());
    if (message->request_id() != req_id_) {
        // Only a request that went out on this same connection can be answered on it.
        corba_request* other = nullptr;
        if (DefReqCBList) {
            for (int i = 0; i < DefReqCBList->number_of_elements() && !other; i++) {
                auto* r = static_cast<corba_request*>(DefReqCBList->element(i));
                if (r->request_id() == message->request_id() && r->is_same_server(connection_)) other = r;
            }
        }
        if (other) other = findReqFromReqID(message->request_id());
        if (other) other->readDeferredResponse(std::move(reader_), message, std::move(reply_));
        reader_.reset();
        reply_.clear();
        return -1;
    }
    if (deferred_ && waiting(this)) unlink_request(this);
    switch (message->reply_status()) {
        case NO_EXCEPTION:
            answered_ = true;
            return 1;
        case USER_EXCEPTION:
        case SYSTEM_EXCEPTION: {
            exception_id_ = reader_->read_string_s();
            // A user exception without members has nothing behind its id.
            CORBA_ULong n = reader_->remaining() >= 4 ? reader_->read_ulong() : 0;
            reader_.reset();
            reply_.clear();
            throw kvorb_exception(exception_id_ + " :" + std::to_string(static_cast<int>(n)), n);
        }
        case LOCATION_FORWARD:
            connection_ = nullptr;
            return locationForward(synchronous);
        default:
            reader_.reset();
            reply_.clear();
            throw_exception("Protocol Error: Unknown reply status.");
    }
}

void corba_request::readDeferredResponse(std::unique_ptr<cdr> reader, msgreply* message,
                                         std::vector<char> reply) {
    reply_ = std::move(reply);
    reader_ = std::move(reader);
    reader_->rebind(reply_.data(), static_cast<int>(reply_.size()));
    try {
        process_reply(message, 0);
    } catch (const kvorb_exception& e) {
        // Kept for whoever fetches this request; the reader that met it goes on.
        fail_deferred(e);
    }
}

int corba_request::locationForward(int synchronous) {
    if (++forwards_ > kMaxForwards) throw_exception("Protocol Error: Too many forwards.");
    std::vector<char> old(send_buf_, send_buf_ + writer_->index());
    int old_header = header_len_;
    target_->forwardedTo(reader_.get());
    reader_.reset();
    reply_.clear();
    connection_ = nullptr;

    // The new header (the forward target's key) has another length: the arguments are
    // marshalled again behind it, read back from the old message by their kinds, so that
    // each keeps its alignment.
    std::memset(send_buf_, 0, static_cast<size_t>(capacity_));
    writer_->rebind(send_buf_, buffer_size_);
    build_headers();
    cdr old_args(old.data(), static_cast<int>(old.size()));
    old_args.init_reader(IIOP_BIG_ENDIAN, old_header);
    for (signed char k : arg_kinds_) {
        switch (k) {
            case CDR_CHAR:
            case CDR_OCTET:
            case CDR_BOOLEAN:
                writer_->write_octet(old_args.read_octet());
                break;
            case CDR_SHORT:
            case CDR_USHORT:
                writer_->write_ushort(old_args.read_ushort());
                break;
            case CDR_LONG:
            case CDR_ULONG:
            case CDR_ENUM:
            case CDR_FLOAT:
                writer_->write_ulong(old_args.read_ulong());
                break;
            case CDR_DOUBLE:
                writer_->write_double(old_args.read_double());
                break;
            case CDR_STRING: {
                std::string s = old_args.read_string_s();
                writer_->write_string(s.c_str(), s.size());
                break;
            }
            case kArgObjref: {
                int at = old_args.index();
                old_args.read_string_s();
                if (old_args.read_ulong() == 0) {
                    writer_->write_string("");
                    writer_->write_ulong(0);
                    break;
                }
                old_args.set_index(at);
                ior ref(&old_args, IOR_BINARY);
                ref.writeIOR(&*writer_);
                break;
            }
        }
    }
    if (oneway_) {
        int end = writer_->index();
        msgreq m(send_buf_, &*writer_);
        m.make_request_oneway();
        writer_->init_writer(IIOP_BIG_ENDIAN, end);
    }
    if (synchronous) return invoke();
    on_wire();
    if (deferred_) {
        connection_->register_me(iiopReadCB);
        addReqToCBList(this);
        reply_due_ = reply_deadline();
    }
    return -1;
}

// ---- deferred requests ----

void addReqToCBList(corba_request* request) {
    if (!DefReqCBList) DefReqCBList = new list(nullptr);
    if (!waiting(request)) DefReqCBList->add(request);
}

corba_request* findReqFromReqID(CORBA_ULong id) {
    if (!DefReqCBList) return nullptr;
    for (int i = 0; i < DefReqCBList->number_of_elements(); i++) {
        auto* r = static_cast<corba_request*>(DefReqCBList->element(i));
        if (r->request_id() == id) {
            unlink_request(r);
            return r;
        }
    }
    return nullptr;
}

int kvorb_deferred_waiting() {
    return DefReqCBList ? DefReqCBList->number_of_elements() : 0;
}

void kvorb_forget_requests_on(kvsocket* conn, const char* text) {
    while (DefReqCBList) {
        corba_request* found = nullptr;
        for (int i = 0; i < DefReqCBList->number_of_elements(); i++) {
            auto* r = static_cast<corba_request*>(DefReqCBList->element(i));
            if (r->is_same_server(conn)) {
                found = r;
                break;
            }
        }
        if (!found) return;
        found->fail_waiting(
            kvorb_exception(text ? text : XLT("Communication Error: in read"), KVORB_LOCAL_FAILURE));
    }
}

void corba_request::fail_waiting(const kvorb_exception& e) {
    fail_deferred(e);
}

void iiopReadCB(int channel) {
    try {
        auto* conn = static_cast<kvsocket*>(KvSocketGetCallBackInfo(channel));
        corba_request* chosen = nullptr;
        if (DefReqCBList && conn) {
            for (int i = 0; i < DefReqCBList->number_of_elements() && !chosen; i++) {
                auto* r = static_cast<corba_request*>(DefReqCBList->element(i));
                if (r->is_same_server(conn)) chosen = r;
            }
        }
        if (!chosen) {
            KvSocketSetReadCallBack(channel, nullptr);
            KvSocketSetCallBackInfo(channel, nullptr);
            KvSockNoReadUp(channel);
            return;
        }
        KvSockReadUp(channel);
        // A forward lets go of this connection while its reply is still being processed.
        kvorb_connection_hold hold(conn);
        try {
            chosen->read_one_reply();
        } catch (const kvorb_exception& e) {
            // A broken connection fails every request waiting on it; anything else only the
            // request the reply answers.
            if (!conn->is_connected()) kvorb_forget_requests_on(conn);
            if (!chosen->settled()) chosen->fail_waiting(e);
        }
    } catch (const kvorb_exception& e) {
        kvorb_report_callback_error(e.text());
    } catch (...) {
        kvorb_report_callback_error("unexpected failure in the deferred reply callback");
    }
}

int corba_request::read_one_reply() {
    try {
        return read_replies(ONE_MESSAGE);
    } catch (const connection_lost& lost) {
        throw kvorb_exception(XLT(lost.text()), KVORB_LOCAL_FAILURE);
    }
}
