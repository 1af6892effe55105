// Byte-order helpers of the image files, and the exported entries that do nothing.
#include <cstdint>

#include "pixel/pixel.h"

int32_t byteOrderInt(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    return static_cast<int32_t>((u >> 24) | ((u >> 8) & 0xff00u) | ((u << 8) & 0xff0000u) | (u << 24));
}

int byteOrderShort(int16_t v) {
    const auto u = static_cast<uint16_t>(v);
    return static_cast<int16_t>(static_cast<uint16_t>((u >> 8) | (u << 8)));
}

// Entries kept for the callers that still bind them; there is nothing for them to do.
void xferOutImage() {}
void xferInImage() {}
void scMtMenuCurrent() {}
void scMtMenuValid() {}
void scMtMenuInit() {}
void scMtMenuDefault() {}
void scMtMenuText() {}
void scMtAction() {}
void scMtSelects() {}
void scMtDevice() {}
void scMtBaudrate() {}
GE_EXPORT void GETiffToGE() {}
