// Test controls of the stand-in's image area.
#ifndef KVS_IMAGES_H
#define KVS_IMAGES_H

#include <cstddef>

namespace kvs {
// A stand-in display image: a live block the image calls count, so tests see what was freed.
void* makeSysImage();
void* makeJavaImage();
// Images made and not yet freed.
size_t liveImages();
}  // namespace kvs

#endif
