// The image area: display images are small tokens counted while they live.
#include "kv/images.h"

#include <cstdint>
#include <set>
#include <vector>

#include "kvs_images.h"
#include "kvstandin.h"

namespace {
std::set<void*>& live() {
    static std::set<void*> s;
    return s;
}
struct Token {
    int kind;
    // A thin-client image made with bytes: its size and contents.
    int width = 0, height = 0;
    std::vector<uint8_t> bytes;
};

void resetImages() {
    for (void* p : live()) delete static_cast<Token*>(p);
    live().clear();
}
kvs::OnReset g_reset(resetImages);

void release(void* image) {
    if (!image) return;
    auto it = live().find(image);
    if (it == live().end()) {
        // A client image made with bytes is known by its bytes.
        for (it = live().begin(); it != live().end(); ++it) {
            const auto* t = static_cast<const Token*>(*it);
            if (!t->bytes.empty() && t->bytes.data() == image) break;
        }
        if (it == live().end()) return;  // not one of ours: left alone, as the host would
    }
    Token* t = static_cast<Token*>(*it);
    live().erase(it);
    delete t;
}
}  // namespace

namespace kvs {
void* makeSysImage() {
    void* p = new Token{1};
    live().insert(p);
    return p;
}
void* makeJavaImage() {
    void* p = new Token{2};
    live().insert(p);
    return p;
}
void* makeJavaImageBytes(int width, int height, const std::vector<uint8_t>& bytes) {
    auto* t = new Token{2};
    t->width = width;
    t->height = height;
    t->bytes = bytes;
    live().insert(t);
    return t->bytes.empty() ? static_cast<void*>(t) : static_cast<void*>(t->bytes.data());
}
void javaImageSize(const void* image, int* width, int* height) {
    *width = *height = 0;
    for (void* p : live()) {
        const auto* t = static_cast<const Token*>(p);
        if (p == image || (!t->bytes.empty() && t->bytes.data() == image)) {
            *width = t->width;
            *height = t->height;
            return;
        }
    }
}
size_t liveImages() {
    return live().size();
}
}  // namespace kvs

extern "C" void free_sys_image(void* image, PID) {
    release(image);
}
extern "C" void free_java_image(void* image) {
    release(image);
}
