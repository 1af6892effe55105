// The chart lines of the converter's text (CONVERTER.md): the document's chart table, a "chart"
// block an entry, read beside its writing.
#ifndef KV_CONVERTER_CHARTLINES_H
#define KV_CONVERTER_CHARTLINES_H

#include <sstream>
#include <string>

#include "formwords.h"
#include "gfx.h"

namespace kvs::cvt {

// One "chart" block, given the rest of its first line, appended to the chart table: 0, or the
// converter's code (KV_CVT_*).
int readChart(Reader& r, std::istringstream& first);
// After the read: each chart knows its drawing, found as the library finds it.
void linkChartDrawings(GFX* g);
// The chart blocks of the document's table, in its order.
void writeCharts(std::string& out, const GFX* g);
// Whether t is the current drawing of a chart of g's table, which the file keeps only the place
// of (the open builds it again).
bool isChartDrawing(const GFX* g, const thing* t);

}  // namespace kvs::cvt

#endif
