// Test controls of the stand-in's image area.
#ifndef KVS_IMAGES_H
#define KVS_IMAGES_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kvs {
// A stand-in display image: a live block the image calls count, so tests see what was freed.
void* makeSysImage();
void* makeJavaImage();
// A thin-client image whose address is its bytes (width x height as extract_factors reports it),
// and the size of a thin-client image (0 x 0 for a bare token or an unknown image).
void* makeJavaImageBytes(int width, int height, const std::vector<uint8_t>& bytes);
void javaImageSize(const void* image, int* width, int* height);
// What KvAmIColor answers (1, a colour display, after reset).
void setAmIColor(int on);
// What OrnbColorState answers (0 after reset).
void setColorState(int state);
// Images made and not yet freed.
size_t liveImages();
// TmCreateImage refuses every image while told to; its calls since the last reset.
void refuseCreateImage(bool refuse);
int createImageCalls();
}  // namespace kvs

#endif
