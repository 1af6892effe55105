// The image area: display images are small tokens counted while they live.
#include "kv/images.h"

#include <set>

#include "kvs_images.h"
#include "kvstandin.h"

namespace {
std::set<void*>& live() {
    static std::set<void*> s;
    return s;
}
struct Token {
    int kind;
};

void resetImages() {
    for (void* p : live()) delete static_cast<Token*>(p);
    live().clear();
}
kvs::OnReset g_reset(resetImages);

void release(void* image) {
    if (!image) return;
    auto it = live().find(image);
    if (it == live().end()) return;  // not one of ours: left alone, as the host would
    live().erase(it);
    delete static_cast<Token*>(image);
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
