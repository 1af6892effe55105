// Shared between the stand-in's own files.
#ifndef KV_STANDIN_INTERNAL_H
#define KV_STANDIN_INTERNAL_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "kv/kvdefs.h"

struct KvImageBody;
typedef struct _cairo cairo_t;
struct KvColorMap;
union _XEvent;

namespace kvs {
struct Reply;
}
namespace kvs::detail {
// Records the answer to the macro message the running task took last (none: no answer is
// kept); a value is taken over.
void noteReply(Reply reply, DataPtr value);
void freeValuesOf(PID task);
size_t valueCount(PID task);
// KvMakeMeTopLevelTask's part of the task records.
void setTopLevel(PID task, bool on);
// Whether small task blocks come from the arenas (as in the release builds) or each from the C
// allocator (the sanitizer builds); changed only while no block is out, which the result says.
bool poolSmallBlocks(bool on);
bool smallBlocksPooled();
void resetTasks();
void resetValues();
void resetTexts();
void resetInterp();
// Releases the X resources of a closed window.
void xReleaseWindow(int winId);
// A window's size changed: its picture is made again at the new size, on the same mapped
// window; the pixel size the window server gave the window, when the host knows it, is the
// picture's (window units would round it).
void xWindowResized(int winId);
void xWindowPixelSize(int winId, int widthPx, int heightPx);
// The interactive window's input (xinput.cpp): a mapped window made for the interactive task
// is watched from before it is mapped, so its first expose is seen.
void xWindowMade(PID task, unsigned long window);
// A window closed or a task ended: the selections it owned are given up (a clipboard handed to
// the host stays), and requests still waiting for it are refused.
void selectionsWindowGone(int winId);
void selectionsTaskGone(PID task);
// An event of the shared X connection that belongs to the selections (a request, a clear, a
// property deleted by a requestor) handled as the message wait handles it; false for another.
bool selectionEvent(const union _XEvent& e);
// The message wait of a task whose queue is empty: for the serving task (serveSelection),
// waits up to ms real milliseconds for a selection event, or asks it to end.
void serveSelectionWait(PID task, int ms);
// The print sheet: while one is open and TmAmSE is set, every drawing call of the toolkit and
// the text engine is aimed at it instead of a window. Begin makes a sheet of the size in pixels
// (false without a server) whose drawing goes as vectors to page, a cairo context scaled to
// those pixels (the print stream's); what is drawn on the sheet's pixmap itself (the raster
// fallback: xSheetRasterUsed says whether anything was) pixels reads back as 0xRRGGBB rows.
// xPrintContext is page while the sheet takes the drawing, else null.
bool xBeginSheet(int widthPx, int heightPx, cairo_t* page);
bool xSheetPixels(std::vector<uint32_t>* out, int* widthPx, int* heightPx);
void xEndSheet();
// Changes with every drawing request the toolkit makes on any pixmap, and whenever a window's
// pixmap is handed out (who asks for it may draw on it) or changes: a text engine that finds it
// where it left it knows its own drawing is what the pixmap still holds.
unsigned long long xDrawGeneration();
void xDrew();
// The window's pixmap for the text engine's own drawing: that does not move the generation.
// Its size goes to *w and *h when given.
unsigned long xEnginePixmap(void* shell, int* w = nullptr, int* h = nullptr);
// The text cursor of a window, as a line from (x, y0) to (x, y1) in pixels, shown over its
// picture (on: false hides it); a print sheet and an inset's map take none.
void xSetCaret(void* shell, bool on, int x, int y0, int y1);
bool xSheetOpen();
cairo_t* xPrintContext();
bool xSheetRasterUsed();
// An inset's off-screen map: while set, the window's drawing goes to pix (w x h pixels; the
// caller's) instead of its own pixmap; 0 ends it. The window's own pixmap (made on first use),
// shown on the screen again after a copy into it, and the toolkit's graphics context.
void xSetTarget(int winId, unsigned long pix, int w, int h);
unsigned long xOwnPixmap(int winId, int* w, int* h);
void xShow(int winId);
// A width x height picture, rgb(x, y) giving 0xRRGGBB, packed into out in the task's memory as
// a grab is: in colour on the 6 by 6 by 6 colour cube (and map given that cube), else one bit
// a pixel set where it is dark. Nothing is set when the pixels could not be had.
void packPicture(PID task, int color, int width, int height, const std::function<uint32_t(int, int)>& rgb,
                 KvImageBody* out, KvColorMap* map);
}  // namespace kvs::detail

#endif
