// The bench recorder of the stand-in drawing toolkit: the X requests of the drawing calls kept as
// values while recording is on, and replayed straight through Xlib, so that a benchmark can
// compare the cost of the layers above with the X work itself.
#include <X11/Xlib.h>

#include "standin_internal.h"
#include "xdraw_internal.h"

using namespace kvs::xdraw;

namespace kvs::xdraw {

void record(kvs::XRequest::Kind k, Ink ink, int lw, int ls, XRectangle clip, std::vector<XPoint> pts) {
    if (!xs().recording) return;
    xs().reqs.push_back(kvs::XRequest{k, ink.function, ink.pixel, lw, ls, clip, std::move(pts)});
}

}  // namespace kvs::xdraw

namespace kvs {

void recordXRequests(bool on) {
    xs().recording = on;
}
const std::vector<XRequest>& xRequests() {
    return xs().reqs;
}
void clearXRequests() {
    xs().reqs.clear();
}

void replayXRequests(Pixmap target, const std::vector<XRequest>& reqs) {
    kvs::detail::xDrew();
    Display* d = xDisplay();
    if (!d) return;
    GC gc = drawGC();
    for (const XRequest& r : reqs) {
        setInk(Ink{r.function, r.foreground}, r.lineWidth, r.lineStyle);
        XRectangle c = r.clip;
        XSetClipRectangles(d, gc, 0, 0, &c, 1, Unsorted);
        auto* pts = const_cast<XPoint*>(r.points.data());
        int n = static_cast<int>(r.points.size());
        switch (r.kind) {
            case XRequest::FillPolygon:
                XFillPolygon(d, target, gc, pts, n, Complex, CoordModeOrigin);
                break;
            case XRequest::DrawLines:
                XDrawLines(d, target, gc, pts, n, CoordModeOrigin);
                break;
            case XRequest::DrawSegments:
                XDrawSegments(d, target, gc, reinterpret_cast<XSegment*>(pts), n / 2);
                break;
            case XRequest::FillRectangle:
                if (n == 2) XFillRectangle(d, target, gc, pts[0].x, pts[0].y, pts[1].x, pts[1].y);
                break;
        }
    }
    XSetClipMask(d, gc, None);
}

}  // namespace kvs
