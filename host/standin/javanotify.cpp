// The stand-in thin-client layer: the notifier records each message with the bytes of its
// value (form in kvs_javanotify.h) and keeps the value for tests; the window, menu and image
// calls are recorded, and the image calls answer from the stand-in's own client images.
#include "kv/javanotify.h"

#include <cstring>

#include "kv/data.h"
#include "kv/tasks.h"
#include "kvs_images.h"
#include "kvs_javanotify.h"
#include "kvstandin.h"
#include "standin_internal.h"

namespace {

// The kept values are the host's own (no task owns them), so they are freed with the list at
// the latest when the program ends.
struct MessageList {
    std::vector<kvs::JavaMessage> list;
    // The data layer is made first, so that it is still there when this list goes.
    MessageList() { KvFreeData(KvMakeNullData()); }
    ~MessageList() {
        for (auto& m : list) KvFreeData(m.value);
    }
};
std::vector<kvs::JavaMessage>& messages() {
    static MessageList m;
    return m.list;
}
std::vector<kvs::JavaCall>& calls() {
    static std::vector<kvs::JavaCall> c;
    return c;
}
PID g_inTask = 0;

void clearAll() {
    for (auto& m : messages()) KvFreeData(m.value);
    messages().clear();
    calls().clear();
}
void resetAll() {
    clearAll();
    g_inTask = 0;
}
kvs::OnReset g_reset(resetAll);

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void encode(std::vector<uint8_t>& out, DataPtr v) {
    switch (KvDataKindOf(v)) {
        case KV_INT:
            out.push_back(1);
            put32(out, static_cast<uint32_t>(KvIntFromDataPtr(v)));
            break;
        case KV_FLOAT: {
            out.push_back(2);
            const double d = KvFloatFromDataPtr(v);
            uint64_t bits;
            std::memcpy(&bits, &d, sizeof bits);
            put32(out, static_cast<uint32_t>(bits >> 32));
            put32(out, static_cast<uint32_t>(bits));
            break;
        }
        case KV_STRING:
        case KV_BINARY: {
            out.push_back(KvDataKindOf(v) == KV_STRING ? 3 : 4);
            const long n = KvStrLenFromDataPtr(v);
            const char* p = KvStrPtrFromDataPtr(v);
            put32(out, static_cast<uint32_t>(n));
            if (p && n > 0) out.insert(out.end(), p, p + n);
            break;
        }
        case KV_ARRAY: {
            out.push_back(5);
            const long n = KvArraySize(v);
            put32(out, static_cast<uint32_t>(n));
            for (long i = 0; i < n; ++i) encode(out, KvArrayElement(v, i));
            break;
        }
        default:
            out.push_back(0);
            break;
    }
}

std::string text(const char* s) {
    return s ? s : "(null)";
}

}  // namespace

namespace kvs {

const std::vector<JavaMessage>& javaMessages() {
    return messages();
}
void clearJavaMessages() {
    clearAll();
}
std::vector<uint8_t> encodeJavaValue(DataPtr value) {
    std::vector<uint8_t> out;
    encode(out, value);
    return out;
}
const std::vector<JavaCall>& javaCalls() {
    return calls();
}
void setJavaInTask(PID task) {
    g_inTask = task;
}

}  // namespace kvs

extern "C" void KvJavaNotifier(void* context, int code, DataPtr value) {
    std::vector<uint8_t> bytes;
    put32(bytes, static_cast<uint32_t>(code));
    encode(bytes, value);
    // The host takes the value over: the sender's task no longer owns it.
    DataPtr kept = value ? KvTaskCopyData(0, value) : nullptr;
    if (value) KvFreeData(value);
    messages().push_back(kvs::JavaMessage{context, code, kept, std::move(bytes)});
}

extern "C" {

PID KvInTask(void) {
    return g_inTask ? g_inTask : PELLpid();
}

void KvSetJavaDisplayInfo(PID task, void* context) {
    calls().push_back({"KvSetJavaDisplayInfo", {task, context ? 1 : 0}, {}});
}

void JavaXmitMenuBar(int menuBar, int mode) {
    calls().push_back({"JavaXmitMenuBar", {menuBar, mode}, {}});
}

void KvJavaInitOrReloadNotify(void*, const char* title, int menuBar, int macroBase, int width, int height,
                              int zero, int fifteen, int reload) {
    calls().push_back({"KvJavaInitOrReloadNotify",
                       {menuBar, macroBase, width, height, zero, fifteen, reload},
                       {text(title)}});
}

void JVSetMenuItem(void*, const char* item, const char* label, int flag, const char* second) {
    calls().push_back({"JVSetMenuItem", {flag}, {text(item), text(label), text(second)}});
}

int has_image_data(const KvImageBody* image) {
    return image && image->pixels ? 1 : 0;
}

int has_java_image_data(const KvImageBody* image) {
    return image && image->javaimages[0] ? 1 : 0;
}

void extract_factors(const KvImageBody* image, const void*, const double*, int* result) {
    // The stand-in's client images carry their own size; a bare token has none.
    int w = 0, h = 0;
    if (image) kvs::javaImageSize(image->javaimages[0], &w, &h);
    if (result) {
        result[0] = h;
        result[1] = w;
    }
}

void java_gimage(PID task, int color, int width, int height, const uint8_t* data, KvImageBody* out,
                 KvColorMap* map) {
    calls().push_back({"java_gimage", {task, color, width, height}, {}});
    if (!out || !data || width <= 0 || height <= 0 || width > 0x4000 || height > 0x4000) return;
    // The client's pixels are 4 bytes each, alpha first.
    kvs::detail::packPicture(
        task, color, width, height,
        [&](int x, int y) {
            const uint8_t* p = data + (static_cast<size_t>(y) * width + x) * 4;
            return static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
        },
        out, map);
}

}  // extern "C"
