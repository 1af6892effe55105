// Test controls of the stand-in drawing toolkit. Windows draw with Xlib into a backing pixmap
// on the X server named by DISPLAY (mapped windows also show it); tests read pixels back and
// write any window as a PNG file. Without a server the calls are only recorded.
#ifndef KVS_DRAWING_H
#define KVS_DRAWING_H

#include <X11/Xlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "xconn.h"  // xAvailable, xDisplay: the host's one X connection

namespace kvs {

// The backing pixmap of a window (made on first use, white), and its size in pixels; 0 when
// there is no server or no such window.
Pixmap windowPixmap(void* shell);
bool windowPixels(void* shell, int* width, int* height);
// The colour of one device pixel as 0xRRGGBB; 0xFF000000 outside the pixmap or without one.
uint32_t pixelAt(void* shell, int px, int py);
// Every pixel of the window, rows top first, as 0xRRGGBB.
std::vector<uint32_t> windowImage(void* shell);
// Writes the window as an 8-bit RGB PNG file; false, and *why when given, when it could not.
bool writePng(void* shell, const std::string& path, std::string* why = nullptr);
// Writes pixels (rows top first, 0xRRGGBB) as an 8-bit RGB PNG file; false, and *why when
// given, when it could not.
bool writePngPixels(const std::string& path, int width, int height, const std::vector<uint32_t>& px,
                    std::string* why = nullptr);
// Window units to device pixels of the toolkit's dot size, truncated toward minus infinity.
int unitsToPixelsX(int wu);
int unitsToPixelsY(int wu);
// Built-in pattern k of TmFillRect and of fill style 0 (counted from 0), 8 rows of 8 bits, bit
// x for column x; false for a number outside the table 0 .. 25.
bool builtinPattern(int k, unsigned char bits[8]);
// The colours the grid is drawn in (KvDrawLines, KvDrawPoints).
constexpr uint32_t kGridLineColor = 0xa0a0a0;
constexpr uint32_t kGridDotColor = 0x000000;
// Waits until the server has done every request sent.
void xSync();

// The X requests of the drawing calls, as values, so that a run can replay them straight
// through Xlib (for comparing the cost of the layers above).
struct XRequest {
    enum Kind { FillPolygon, DrawLines, DrawSegments, FillRectangle } kind;
    int function;  // GX function
    unsigned long foreground;
    int lineWidth;
    int lineStyle;  // LineSolid or LineOnOffDash
    XRectangle clip;
    std::vector<XPoint> points;  // FillRectangle: two points, corner and size
};
void recordXRequests(bool on);
const std::vector<XRequest>& xRequests();
void clearXRequests();
// Replays the requests into a pixmap of the display (one GC), without a final sync.
void replayXRequests(Pixmap target, const std::vector<XRequest>& reqs);

}  // namespace kvs

#endif
