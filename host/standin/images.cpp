// The image area: display images are small tokens counted while they live.
#include "kv/images.h"

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "kv/drawing.h"
#include "kv/tasks.h"
#include "kvs_images.h"
#include "kvstandin.h"
#include "standin_internal.h"

namespace {
// A function-local static is built on first use, so the set exists whenever a reset or another
// static initialiser reaches it.
std::set<void*>& live() {
    static std::set<void*> s;
    return s;
}
struct Token {
    explicit Token(int k) : kind(k) {}
    int kind;
    // A thin-client image made with bytes: its size and contents.
    int width = 0, height = 0;
    // For an image made with bytes the address of this data is the handle the caller holds, so the
    // vector must not be resized while the token lives.
    std::vector<uint8_t> bytes{};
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
    // The set holds the token's address, not the one returned here, which is why release and
    // javaImageSize compare against both. With no bytes there is no data address to hand out, so
    // the token itself is the handle.
    return t->bytes.empty() ? static_cast<void*>(t) : static_cast<void*>(t->bytes.data());
}
// An image that is not live, or was made without a size, gives 0 by 0.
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

void detail::packPicture(PID task, int color, int width, int height,
                         const std::function<uint32_t(int, int)>& rgb, KvImageBody* out, KvColorMap* map) {
    const int depth = color ? 8 : 1;
    // Rows are padded to an even byte count: 21 colour pixels take 22 bytes, and 17 one-bit pixels
    // take 4.
    const int rowbytes = depth == 8 ? ((width + 1) & ~1) : ((width + 15) / 16) * 2;
    auto* px = static_cast<uint8_t*>(TaskAlloc(task, static_cast<size_t>(rowbytes) * height));
    // Without pixels neither out nor map is touched, so a caller has to set them up beforehand to
    // notice the failure.
    if (!px) return;
    std::memset(px, 0, static_cast<size_t>(rowbytes) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t v = rgb(x, y);
            const int r = (v >> 16) & 0xff, g = (v >> 8) & 0xff, b = v & 0xff;
            // Each channel is rounded to one of six levels and the pixel is their base-6 number:
            // (255, 128, 0) gives levels 5, 3, 0 and so 5 * 36 + 3 * 6 + 0 = 198.
            if (depth == 8)
                px[y * rowbytes + x] = static_cast<uint8_t>((r * 5 + 127) / 255 * 36 +
                                                            (g * 5 + 127) / 255 * 6 + (b * 5 + 127) / 255);
            else if (r + g + b < 3 * 128)
                px[y * rowbytes + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        }
    out->height = height;
    out->width = width;
    out->depth = depth;
    out->rowbytes = rowbytes;
    out->maskrowbytes = 0;
    out->pixels = px;
    if (map && depth == 8) {
        map->count = 216;
        map->entries = static_cast<KvColorEntry*>(TaskAlloc(task, 216 * sizeof(KvColorEntry)));
        for (int i = 0; map->entries && i < 216; ++i) {
            KvColorEntry& e = map->entries[i];
            std::memset(&e, 0, sizeof e);
            // The map undoes that numbering as ink, the complement of light: entry 198 gets cyan
            // 0, magenta 102 and yellow 255. Both formulas must change together.
            e.cyan = static_cast<uint8_t>(255 - (i / 36) * 51);
            e.magenta = static_cast<uint8_t>(255 - (i / 6 % 6) * 51);
            e.yellow = static_cast<uint8_t>(255 - (i % 6) * 51);
            e.name = static_cast<char*>(TaskAlloc(task, 1));
            if (e.name) e.name[0] = 0;
        }
        // The picture still stands without its map; the zero count keeps readers off the null
        // entries.
        if (!map->entries) map->count = 0;
    }
}
}  // namespace kvs

extern "C" void free_sys_image(void* image, PID) {
    release(image);
}
extern "C" void free_java_image(void* image) {
    release(image);
}
