// Test controls of the stand-in inset services: widgets are stand-in windows (any TmCreate
// shell) whose pixels live on the X server; every map is a pixmap of the widget's size; the
// map and animation calls are recorded; macro calls by name are recorded and answered by a
// hook; the suite's home directory can be set.
#ifndef KVS_INSETS_H
#define KVS_INSETS_H

#include <functional>
#include <string>
#include <vector>

#include "kv/insets.h"

namespace kvs {

struct InsetCall {
    std::string name;
    std::vector<long> ints;
};
const std::vector<InsetCall>& insetCalls();
void clearInsetCalls();
size_t countInsetCalls(const std::string& name);
const InsetCall* lastInsetCall(const std::string& name);

// The next map creation of that kind fails ("scratch", "temp", "backup", "dim", "flyin",
// "final", "image"); cleared by reset.
void failMap(const std::string& kind, bool fail = true);
// Position of every widget in pixels (KvGetPosOfWidget).
void setWidgetPos(int x, int y);
// Frames KvAnimateObject drew for its last call: the fly-in map's corner in pixels.
const std::vector<std::pair<int, int>>& animationFrames();

// Macros called by name: kvs_callbyname.h.

// The suite's home directory (PellVantorDir); empty by default.
void setHomeDir(const std::string& dir);

}  // namespace kvs

#endif
