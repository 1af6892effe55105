// The kind of an image thing.
#include "core/images.h"

int isaColorImage(GFX*, thing* t) {
    const auto* d = tData<ImageData>(t);
    return d && d->depth > 1 ? 1 : 0;
}
