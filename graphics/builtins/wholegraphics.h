// The reads behind the builtins of whole graphics contexts (declared in builtins/builtins.h):
// an image from a text or a file, and a file of either kind into a context.
#ifndef GRAPHICS_BUILTINS_WHOLEGRAPHICS_H
#define GRAPHICS_BUILTINS_WHOLEGRAPHICS_H

#include "gfx.h"

// The two halves of OrnbReadRasterInfo (the handle value, the image text or file name value,
// the read-only value): 0 or a message id, nothing raised. A file name's own access and lock
// errors are raised by grReadGEorPXFile.
int OrnbReadRasterBuffer(DataPtr handle, DataPtr text, DataPtr readOnly);
int OrnbReadRasterFile(DataPtr handle, DataPtr name, DataPtr readOnly);
// Reads the file at path into the context (an image when image is set, else a document) under
// its own description: on return the context has its former name, path and access state and
// holds the file's content. explicitAccess says that readOnly was given and must hold. The
// access, rename and lock errors are raised here with the path as detail; the read's own error
// is returned (0 on success), not raised. A name (none or empty: no name) and the caller value
// (when callerValueSet) are kept with the description after a good read.
int grReadGEorPXFile(GFX* gfx, const char* path, int explicitAccess, int readOnly, int passThrough,
                     const char* name, int callerValueSet, int callerValue, int image);

#endif
