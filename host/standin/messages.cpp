// The stand-in message queues: one queue a task, a timed wait on a settable clock that never
// waits in real time, and a record of what each task did with the messages it took.
#include "kv/messages.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <utility>

#include "kv/interp.h"
#include "kv/tasks.h"
#include "kvs_messages.h"
#include "kvs_selections.h"
#include "kvs_socket.h"
#include "kvs_xinput.h"
#include "kvstandin.h"
#include "standin_internal.h"

namespace {

struct TaskQueue {
    std::deque<kvs::Message> waiting;
    std::deque<kvs::Message> taken;  // the last kRecordKept
    size_t dropped = 0;              // taken before those
    int idle = 0;
    bool askedToEnd = false;
};

struct State {
    std::map<PID, TaskQueue> queues;
    std::deque<kvs::Sent> sent;  // the last kRecordKept
    long long clock = 0;
    int nextRef = 1;
    int idleLimit = 8;
    void (*sleepHook)(int) = nullptr;
    int sleeps = 0;
    kvs::Cursor cursor;
    kvs::RulerMark ruler;
    int reschedules = 0;
    std::vector<std::pair<std::string, std::string>> macros;
    int activeCalls = 0;
    int isMain = 1;
};

State& st() {
    static State s;
    return s;
}

void resetMessages() {
    st() = State();
    KvNoteAllMousePoints = 1;
}
kvs::OnReset g_reset(resetMessages);

// The queues of the tasks a command ran go when they have ended and the command is over, with
// what those tasks sent the host's own task (their exit's notices), which nothing takes.
void forgetEndedQueues() {
    for (auto it = st().queues.begin(); it != st().queues.end();) {
        if (it->first == 1) {
            it->second.waiting.clear();
            it->second.taken.clear();
        }
        it = it->first != 1 && !kvs::taskAlive(it->first) ? st().queues.erase(it) : std::next(it);
    }
}
kvs::OnCommandEnd g_commandEnd(forgetEndedQueues);

// The message the running task took last, if it has not waited again since.
kvs::Message* current() {
    auto it = st().queues.find(PELLpid());
    if (it == st().queues.end() || it->second.taken.empty()) return nullptr;
    return &it->second.taken.back();
}

// The form in which macro values travel inside message payloads: a tag byte, then the value.
void putValue(std::vector<uint8_t>& out, DataPtr v) {
    auto put = [&](const void* p, size_t n) {
        const uint8_t* b = static_cast<const uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    };
    if (!v || KvIsNull(v)) {
        out.push_back('n');
    } else if (KvIsInt(v)) {
        out.push_back('i');
        int64_t n = KvIntFromDataPtr(v);
        put(&n, sizeof n);
    } else if (KvIsFloat(v)) {
        out.push_back('f');
        double d = KvFloatFromDataPtr(v);
        put(&d, sizeof d);
    } else if (KvIsString(v)) {
        out.push_back('s');
        uint32_t n = static_cast<uint32_t>(KvStrLenFromDataPtr(v));
        put(&n, sizeof n);
        put(KvStrPtrFromDataPtr(v), n);
    } else if (KvIsArray(v)) {
        out.push_back('a');
        uint32_t n = static_cast<uint32_t>(KvArraySize(v));
        put(&n, sizeof n);
        for (uint32_t i = 0; i < n; ++i) putValue(out, KvArrayElement(v, i));
    } else {
        out.push_back('n');
    }
}

// Reads one value; none for bytes that hold no value. Arrays are bounded so that a payload
// cannot make the reader allocate without end, and nothing is read at or past end: a payload
// comes from another task and may be cut short or hold any length word.
DataPtr getValue(const uint8_t*& p, const uint8_t* end, int depth) {
    if (depth > 16 || p >= end) return nullptr;
    char tag = static_cast<char>(*p++);
    auto left = [&] { return static_cast<size_t>(end - p); };
    switch (tag) {
        case 'i': {
            int64_t n;
            if (left() < sizeof n) return nullptr;
            std::memcpy(&n, p, sizeof n);
            p += sizeof n;
            return KvMakeIntData(static_cast<long>(n));
        }
        case 'f': {
            double d;
            if (left() < sizeof d) return nullptr;
            std::memcpy(&d, p, sizeof d);
            p += sizeof d;
            return KvMakeFloatData(d);
        }
        case 's': {
            uint32_t n;
            if (left() < sizeof n) return nullptr;
            std::memcpy(&n, p, sizeof n);
            p += sizeof n;
            if (left() < n) return nullptr;
            DataPtr s = KvMakeStrData(n, reinterpret_cast<const char*>(p));
            p += n;
            return s;
        }
        case 'a': {
            uint32_t n;
            if (left() < sizeof n) return nullptr;
            std::memcpy(&n, p, sizeof n);
            p += sizeof n;
            if (n > 100000) return nullptr;
            DataPtr a = KvMakeArray(n);
            for (uint32_t i = 0; i < n; ++i) {
                DataPtr e = getValue(p, end, depth + 1);
                if (e) a = KvAddDataToArray(a, i, e);
            }
            return a;
        }
        default:
            return nullptr;
    }
}

}  // namespace

namespace kvs {

// Sizes of the payloads whose layouts the host fixes: a shorter test payload is padded with
// zeros, as the host always delivers the whole record.
size_t layoutSize(int code) {
    switch (code) {
        case 129:
            return 2;
        case 203:
            return 5;  // the builtin id and at least a value's tag
        case 204:
            return 24;
        case 205:
        case 206:
            return 16;
        default:
            return 0;
    }
}

int postMessage(PID task, const Message& m) {
    Message c = m;
    if (!c.bytes.empty() || layoutSize(c.code))
        if (c.bytes.size() < layoutSize(c.code)) c.bytes.resize(layoutSize(c.code), 0);
    c.ref = st().nextRef++;
    c.disposal = Disposal::None;
    st().queues[task].waiting.push_back(c);
    return c.ref;
}

int postMessage(PID task, int code, const std::vector<uint8_t>& bytes) {
    Message m;
    m.code = code;
    m.bytes = bytes;
    return postMessage(task, m);
}

std::vector<uint8_t> words(const std::vector<int32_t>& w) {
    std::vector<uint8_t> b(w.size() * 4);
    if (!w.empty()) std::memcpy(b.data(), w.data(), b.size());
    return b;
}

std::vector<uint8_t> valueBytes(DataPtr value) {
    std::vector<uint8_t> b;
    putValue(b, value);
    return b;
}

void postMacroRun(PID task, std::function<void()> macro) {
    Message m;
    m.macro = std::move(macro);
    st().queues[task].waiting.push_back(std::move(m));
}

int postFileNotice(PID task, int code, int kind, const std::string& path) {
    Message m;
    m.code = code;
    m.noticeKind = kind;
    m.noticePath = path;
    return postMessage(task, m);
}

void postFileNoticeToOthers(int code, int kind, const std::string& path) {
    PID self = PELLpid();
    std::vector<PID> others;
    for (auto& [task, q] : st().queues)
        if (task != self) others.push_back(task);
    for (PID t : others) postFileNotice(t, code, kind, path);
}

int postAsyncMacro(PID task, int builtinId, DataPtr value) {
    Message m;
    m.code = 203;
    m.bytes = words({builtinId});
    putValue(m.bytes, value);
    return postMessage(task, m);
}

int postSyncMacro(PID task, int builtinId) {
    Message m;
    m.code = 163;
    m.ipc[1] = builtinId;
    return postMessage(task, m);
}

int postSyncMacro(PID task, int builtinId, DataPtr value) {
    Message m;
    m.code = 163;
    m.ipc[1] = builtinId;
    m.hasData = value != nullptr;
    if (value) putValue(m.data, value);
    return postMessage(task, m);
}

DataPtr replyValue(const Reply& reply) {
    if (reply.kind != Reply::Kind::Value || reply.value.empty()) return nullptr;
    const uint8_t* p = reply.value.data();
    return getValue(p, p + reply.value.size(), 0);
}

namespace detail {
void noteReply(Reply r, DataPtr value) {
    Message* m = current();
    if (value) {
        if (m) putValue(r.value, value);
        KvFreeData(value);
    }
    if (m) m->reply = std::move(r);
}
}  // namespace detail

size_t queued(PID task) {
    auto it = st().queues.find(task);
    return it == st().queues.end() ? 0 : it->second.waiting.size();
}

const std::deque<Message>& taken(PID task) {
    return st().queues[task].taken;
}
size_t takenDropped(PID task) {
    auto it = st().queues.find(task);
    return it == st().queues.end() ? 0 : it->second.dropped;
}

const std::deque<Sent>& sent() {
    return st().sent;
}
void clearSent() {
    st().sent.clear();
}

long long clockMs() {
    return st().clock;
}
void setClockMs(long long ms) {
    st().clock = ms;
}
int idleTimeOuts(PID task) {
    return st().queues[task].idle;
}
void setIdleLimit(int timeOuts) {
    st().idleLimit = timeOuts < 0 ? 0 : timeOuts;
}
void setSleepHook(void (*fn)(int)) {
    st().sleepHook = fn;
}
int sleepCount() {
    return st().sleeps;
}

Cursor lastCursor() {
    return st().cursor;
}
RulerMark lastRulerMark() {
    return st().ruler;
}
int reschedules() {
    return st().reschedules;
}
const std::vector<std::pair<std::string, std::string>>& newMacroTasks() {
    return st().macros;
}
int activeTaskCalls() {
    return st().activeCalls;
}
void setIsMain(int on) {
    st().isMain = on;
}

}  // namespace kvs

extern "C" {

int KvNoteAllMousePoints = 1;

int KvTimedGetMessage(int ms, void** payload, int* wordB, int* code, int* ref, int* wordA) {
    PID task = PELLpid();
    // The X server's selection events become messages of the tasks that own the selections.
    kvs::pollSelections(0);
    TaskQueue& q = st().queues[task];
    // The task's own macros at the head of the queue run now, as the interpreter runs them
    // between the task's messages.
    while (!q.waiting.empty() && q.waiting.front().macro) {
        std::function<void()> macro = std::move(q.waiting.front().macro);
        q.waiting.pop_front();
        macro();
    }
    // An interactive window's task waits on the X server for what its window is given.
    if (q.waiting.empty() && task == kvs::interactiveTask()) kvs::waitForWindowInput(task, ms);
    // A task kept serving its copy waits on the X server for the other clients' requests.
    if (q.waiting.empty()) kvs::detail::serveSelectionWait(task, ms);
    if (q.waiting.empty()) {
        // The wait is where the host serves its sockets (replies, callbacks).
        kvs::pollSockets(0);
        if (ms > 0) st().clock += ms;
        ++q.idle;
        int limit = st().idleLimit;
        if (limit && q.idle >= limit && !q.askedToEnd) {
            // Nothing can arrive any more: the session ends as when the user closes the window.
            q.askedToEnd = true;
            DataPtr arg = KvAddIntToArray(KvMakeArray(1), 0, 1);
            kvs::postAsyncMacro(task, 7062, arg);
            KvFreeData(arg);
        } else if (limit && q.idle >= 2 * limit) {
            // The task does not answer: the host ends it.
            kvs::endTask(task);
            throw kvs::TaskExit{-1};
        }
        return 1;
    }
    // The message taken last stays whole until the task waits again: only older ones go.
    if (q.taken.size() >= kvs::kRecordKept) {
        q.taken.pop_front();
        ++q.dropped;
    }
    q.taken.push_back(std::move(q.waiting.front()));
    q.waiting.pop_front();
    q.idle = 0;
    kvs::Message& m = q.taken.back();
    if (payload) *payload = m.bytes.empty() ? nullptr : m.bytes.data();
    if (wordB) *wordB = 0;
    if (code) *code = m.code;
    if (ref) *ref = m.ref;
    if (wordA) *wordA = 0;
    return 0;
}

void KvSleepMilliseconds(int ms) {
    kvs::pollSockets(0);
    if (ms > 0) st().clock += ms;
    ++st().sleeps;
    if (st().sleepHook) st().sleepHook(ms);
    // A busy bit that no activity ever clears would keep the task yielding for good.
    if (st().sleeps > 1000000) throw kvs::TaskExit{-2};
}

void KvDiscardMessage(void) {
    if (kvs::Message* m = current()) m->disposal = kvs::Disposal::Discarded;
}

void KvMessageAbsorbed(void) {
    if (kvs::Message* m = current()) m->disposal = kvs::Disposal::Absorbed;
}

int PELLevMes(void* buf, int size, short* w1, short* w2, short* w3) {
    if (w1) *w1 = 0;
    if (w2) *w2 = 0;
    if (w3) *w3 = 0;
    if (!buf || size <= 0) return 0;
    std::memset(buf, 0, static_cast<size_t>(size));
    kvs::Message* m = current();
    if (!m) return 0;
    size_t n = m->bytes.size() < static_cast<size_t>(size) ? m->bytes.size() : static_cast<size_t>(size);
    if (n) std::memcpy(buf, m->bytes.data(), n);
    m->disposal = kvs::Disposal::Copied;
    return static_cast<int>(n);
}

int OrnHasMsgData(void) {
    const kvs::Message* m = current();
    return m && m->hasData ? 1 : 0;
}

DataPtr OrnGetMsgData(void) {
    const kvs::Message* m = current();
    if (!m || !m->hasData) return nullptr;
    const uint8_t* p = m->data.data();
    return getValue(p, p + m->data.size(), 0);
}

int OrnReadIpc(int n) {
    kvs::Message* m = current();
    return m && n >= 0 && n < 4 ? m->ipc[n] : 0;
}

void KvRejectOrnMessage(int ref) {
    auto it = st().queues.find(PELLpid());
    if (it == st().queues.end()) return;
    for (auto& m : it->second.taken)
        if (m.ref == ref) m.rejected = true;
}

DataPtr KvMemRead(const void* bytes) {
    if (!bytes) return nullptr;
    // The call gives no length: bytes inside the payload of the message the task took last are
    // read no further than its end. Other bytes are the stand-in's own, written whole.
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    const uint8_t* end = reinterpret_cast<const uint8_t*>(UINTPTR_MAX);
    if (const kvs::Message* m = current()) {
        const uint8_t* b = m->bytes.data();
        if (p >= b && p <= b + m->bytes.size()) end = b + m->bytes.size();
    }
    return getValue(p, end, 0);
}

int IPCXsendMes(int mode, PID task, const void* msg, int len, int code, PID top) {
    if (len < 0 || (len > 0 && !msg)) return -1;
    kvs::Sent s{PELLpid(), task, code, mode, top, {}};
    if (len) s.bytes.assign(static_cast<const uint8_t*>(msg), static_cast<const uint8_t*>(msg) + len);
    if (st().sent.size() >= kvs::kRecordKept) st().sent.pop_front();
    st().sent.push_back(s);
    kvs::Message m;
    m.code = code;
    m.bytes = s.bytes;
    m.from = s.from;
    kvs::postMessage(task, m);
    return 0;
}

void KCgetEvent(int* kind, char** path) {
    kvs::Message* m = current();
    if (kind) *kind = m ? m->noticeKind : 0;
    if (path) *path = m && !m->noticePath.empty() ? m->noticePath.data() : nullptr;
}

void KvSetMeAsActiveTask(void) {
    ++st().activeCalls;
}

void OrnbNewTask(const char* name, const char* args) {
    st().macros.emplace_back(name ? name : "", args ? args : "");
}

int OrnLanguage = 0;

const char* OrnSymbolNameFromId(int id, int language) {
    // The stand-in's macro names: the id, with the language when it is not the first.
    static std::string name;
    name = "macro " + std::to_string(id);
    if (language) name += "." + std::to_string(language);
    return name.c_str();
}

void KvAllowReschedule(PID) {
    ++st().reschedules;
}

void KvSetCursorShape(void* shell, int handle, int tool) {
    kvs::Cursor& c = st().cursor;
    c = kvs::Cursor{shell, handle, tool, false, c.count + 1};
}

void KvSetRotateCursor(void* shell) {
    kvs::Cursor& c = st().cursor;
    c = kvs::Cursor{shell, -1, -1, true, c.count + 1};
}

void XmUpdateGErulerMouseTracker(void*, int x, int y) {
    kvs::RulerMark& r = st().ruler;
    r = kvs::RulerMark{x, y, r.count + 1};
}

int KvIsMain(void* shell) {
    return shell ? st().isMain : 0;
}

void MakeAbsolutePathname(char* out, const char* path, int) {
    if (!out) return;
    out[0] = 0;
    if (!path) return;
    char buf[PATH_MAX];
    const char* src = path;
    if (realpath(path, buf)) src = buf;
    std::strncpy(out, src, KV_ABS_PATH_SIZE - 1);
    out[KV_ABS_PATH_SIZE - 1] = 0;
}

}  // extern "C"
