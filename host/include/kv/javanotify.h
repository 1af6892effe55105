/* The thin-client notifier: hands one display message (a code and a macro data value) to the
 * remote client of a thin-client window. The host takes over the value. */
#ifndef KV_JAVANOTIFY_H
#define KV_JAVANOTIFY_H

#include "kv/kvdefs.h"

KV_EXTERN_C_BEGIN

/* context is the caller's graphics context, opaque to the host. */
void KvJavaNotifier(void* context, int code, DataPtr value);

KV_EXTERN_C_END

/* The rest of the thin-client layer. */
#include "kv/drawing.h"

KV_EXTERN_C_BEGIN

/* The task running now, as the thin-client layer knows it. */
PID KvInTask(void);
/* Binds the thin-client display of task to the graphics context. */
void KvSetJavaDisplayInfo(PID task, void* context);
/* Sends menu bar menuBar to the client (mode 0: as it stands). */
void JavaXmitMenuBar(int menuBar, int mode);
/* Announces (reload 0) or reloads (reload 1) a window: title, menu bar, the library's macro
 * base id, the size in client units and two fixed words (0 and 15). */
void KvJavaInitOrReloadNotify(void* context, const char* title, int menuBar, int macroBase, int width,
                              int height, int zero, int fifteen, int reload);
/* Sets a menu item of the client: its label (the host copies it), an enabled word and a
 * second text (none: null). */
void JVSetMenuItem(void* context, const char* item, const char* label, int flag, const char* text);

/* Nonzero when the image has display data (has_image_data) and thin-client data
 * (has_java_image_data). */
int has_image_data(const KvImageBody* image);
int has_java_image_data(const KvImageBody* image);
/* The size of the image's thin-client images for the scale factors (x, y): result[0] the
 * height, result[1] the width. A client image is a byte block: one bit a pixel, rows padded
 * to whole bytes (a mask), or one byte a pixel. */
void extract_factors(const KvImageBody* image, const void* transform, const double* factors, int* result);
/* Turns the client's image (width x height pixels, 4 bytes each: alpha, red, green, blue) into
 * an image of task: one bit a pixel (color 0) or 8 bits with a colour map made in task's
 * memory (color 1). out->pixels stays null when there is nothing to convert. */
void java_gimage(PID task, int color, int width, int height, const uint8_t* data, KvImageBody* out,
                 KvColorMap* map);

KV_EXTERN_C_END

#endif
