// One call of one operation on a corba_object.
//
// The request owns the buffer in which the GIOP Request is built, the writer that appends
// the arguments and, once the answer has come, the reply buffer and the reader from which
// the caller takes the results. It is sent synchronously (invoke: send and wait for the
// reply while its connection is open, or up to the reply time-out when the setting gives
// one), oneway (send_oneway: no reply) or deferred (send_deferred: the host's event loop
// reads the reply later through iiopReadCB).
// LOCATION_FORWARD replies send the request again, with the same id, to the new target.
// Remote exceptions and local failures are thrown as kvorb_exception.
//
// The same class, made empty, serves incoming calls on the callback listener (callback.h).
#ifndef ORB_CORBA_REQUEST_H
#define ORB_CORBA_REQUEST_H

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "corba_object.h"
#include "msgreply.h"
#include "typecode.h"

// Initial size of a send buffer and the step it grows by.
constexpr int KVORB_SEND_BUFFER = 384;
constexpr int KVORB_SEND_BUFFER_STEP = 128;

class corba_request {
public:
    corba_request(corba_object* target, const char* operation);
    // An empty request (no buffers, id -1), used to serve incoming calls.
    explicit corba_request(corba_object* target);
    virtual ~corba_request();
    corba_request(const corba_request&) = delete;
    corba_request& operator=(const corba_request&) = delete;

    // Arguments, appended in order. By TCKind, kinds without a CDR basic kind throw
    // "CDR Exception: Unknown CORBA type encountered.".
    void add_arg(DataPtr value, CDR_BASE_TYPE kind);
    void add_arg(DataPtr value, TCKind kind);
    // The object's reference in binary form.
    void add_objref(corba_object* object);
    static int tk_to_cdr(TCKind kind);

    // Sends and waits for the reply; returns 1 when the reply is NO_EXCEPTION (the results
    // are then read from reader()).
    virtual int invoke();
    virtual void send_oneway();
    // Sends, and has the reply read when the host's event loop finds it on the connection.
    virtual void send_deferred();

    // The reply reader, at the start of the reply body; null until a reply has come.
    cdr* reader() const { return reader_.get(); }
    // A reply value by kind, as a new macro value.
    DataPtr get_val(CDR_BASE_TYPE kind);
    DataPtr get_val(TCKind kind);
    // A new reference read in binary form from the reader.
    ior* object_reference();
    corba_request& operator>>(CORBA_Short& v);
    corba_request& operator>>(CORBA_UShort& v);
    corba_request& operator>>(CORBA_Long& v);
    corba_request& operator>>(CORBA_ULong& v);
    corba_request& operator>>(float& v);
    corba_request& operator>>(double& v);
    corba_request& operator>>(char& v);
    // A new string (delete[] it).
    corba_request& operator>>(char*& v);

    CORBA_ULong request_id() const { return req_id_; }
    // The repository id of the last exception reply, empty when there was none.
    const std::string& exception_id() const { return exception_id_; }
    // The send buffer's size (it grows in steps of 128 bytes).
    int buffer_size() const { return buffer_size_; }
    const char* operation() const { return operation_.c_str(); }
    corba_object* target() const { return target_; }
    // Whether connection is the one this request went out on.
    bool is_same_server(kvsocket* connection) const { return connection && connection == connection_; }
    kvsocket* connection() const { return connection_; }
    // Read notification of the connection off.
    void clearCallBacks();
    [[noreturn]] void throw_exception(const char* text);

    // A deferred request: whether its reply has been processed or it has failed, and the
    // failure it met (a remote exception, a reply it could not process, a broken connection),
    // which fetching it should raise. A request still without its reply once the reply
    // time-out (when the setting gives one) has passed fails here with the time-out.
    bool reply_ready();
    bool settled() const { return answered_ || failure_.has_value(); }
    const std::optional<kvorb_exception>& deferred_failure() const { return failure_; }
    // Raises the stored failure, if any.
    void check_deferred() const;
    bool is_deferred() const { return deferred_; }

    // Parts of sending and reading, used by the callbacks and the forward.
    void on_wire();
    int get_result();
    int process_reply(msgreply* message, int synchronous);
    int locationForward(int synchronous);
    void readDeferredResponse(std::unique_ptr<cdr> reader, msgreply* message, std::vector<char> reply);
    int increase_buffer();
    // The same steps as calling increase_buffer until the buffer holds end bytes, taken at once.
    int increase_buffer_to(int end);
    // Header length (where the arguments begin) and the message built so far.
    int header_length() const { return header_len_; }
    const char* send_buffer() const { return send_buf_; }
    int message_length() const { return writer_ ? writer_->index() : 0; }

    // Reads the next message on the connection (a deferred request's read callback).
    int read_one_reply();
    // Ends a waiting deferred request with a failure.
    void fail_waiting(const kvorb_exception& e);

    // Callback server: accept a connection on the listener and start serving it.
    void to_builder(int channel);
    // Reads what has arrived on an accepted connection and serves every complete request.
    static void read_and_process_request(kvsocket* connection);

private:
    using Clock = std::chrono::steady_clock;
    enum read_mode { SYNC, ONE_MESSAGE };
    // read_replies in ONE_MESSAGE mode: only part of the next message has arrived so far.
    static constexpr int kNotYet = -2;
    int read_replies(read_mode mode);
    // The next whole message on the connection; false (never when waiting) while it is
    // still incomplete.
    bool next_message(kvsocket* conn, std::vector<char>& msg, bool wait, Clock::time_point deadline);
    int take_reply(msgreply* message, int synchronous);
    void build_headers();
    void remember_arg(int kind);
    void fail_deferred(const kvorb_exception& e);

    std::optional<cdr> writer_;  // in the request: one allocation less per call
    std::unique_ptr<cdr> reader_;
    char* send_buf_ = nullptr;
    std::vector<char> reply_;
    std::string operation_;
    kvsocket* connection_ = nullptr;
    int header_len_ = 0;
    int buffer_size_ = 0;
    int capacity_ = 0;
    CORBA_ULong req_id_ = 0;
    corba_object* target_ = nullptr;
    // The kind of each argument written, so that a forward can marshal them again.
    std::vector<signed char> arg_kinds_;
    bool oneway_ = false;
    bool deferred_ = false;
    bool write_failed_ = false;
    int forwards_ = 0;
    // A deferred request's reply came without an exception; and when it is due at the latest.
    bool answered_ = false;
    Clock::time_point reply_due_{};
    std::optional<kvorb_exception> failure_;
    std::string exception_id_;
};

// The last request id handed out; ids count up from 1 across the process.
extern CORBA_ULong _reqId;
// The callback server's state (callback.cpp): the listener, its port, and the empty request
// that serves new connections; null (0) while no callback object exists.
extern kvsocket* CallbackSock;
extern unsigned short CallbackPort;
extern corba_request* CallbackReq;

// Grow function of a request's writer (the argument is the request).
int sendBufMemAlloc(char** buffer, void* request);
int sendBufReserve(char** buffer, int end, void* request);
// Deferred requests waiting for their replies.
void addReqToCBList(corba_request* request);
// Takes the waiting deferred request with that id off the list; null when there is none.
corba_request* findReqFromReqID(CORBA_ULong id);
// The number of deferred requests waiting (0 when the list does not exist).
int kvorb_deferred_waiting();
// Fails every deferred request waiting on a connection that is going away, with text
// ("Communication Error: in read" when null). Requests hear of every connection that goes
// through their drop callback (connections.h).
void kvorb_forget_requests_on(kvsocket* connection, const char* text = nullptr);
// Read callback of a connection with deferred requests.
void iiopReadCB(int channel);

#endif
