// What a host window manager asks of a document shown in a window: where its page lies in the
// drawing space, where the window's view starts, and whether it is a presentation. Read from
// the graphics context by the converter library, the host part that knows its records
// (host/converter/docframe.cpp).
#ifndef KVS_DOCFRAME_H
#define KVS_DOCFRAME_H

#include "kv/drawing.h"

namespace kvs {

struct DocFrame {
    bool valid = false;
    bool presentation = false;  // document kind 2 with a master record
    int pageCount = 0;
    // The page of the print settings in force (page units, thousandths of an inch).
    int pageLeft = 0, pageTop = 0, pageWidth = 0, pageHeight = 0;
    // The document point at the window's corner, the smallest the scroll bars reach, the zoom
    // (1000 is 100 %).
    int scrollX = 0, scrollY = 0, scrollMinX = 0, scrollMinY = 0, zoomX = KV_ZOOM_ONE, zoomY = KV_ZOOM_ONE;
};

// The frame of a graphics context; not valid for none.
DocFrame docFrame(const void* gfx);

}  // namespace kvs

#endif
