/* Display images the host makes for image things: system images for the X display and
 * images of the thin client. The libraries hold them as opaque words and free them here. */
#ifndef KV_IMAGES_H
#define KV_IMAGES_H

#include "kv/kvdefs.h"

KV_EXTERN_C_BEGIN

/* Releases a system image made for task; none is ignored. */
void free_sys_image(void* image, PID task);
/* Releases a thin-client image; none is ignored. */
void free_java_image(void* image);

KV_EXTERN_C_END

#endif
