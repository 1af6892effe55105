// Tool names as macros give them, the path form of macros, and the document description
// copies of the builtins.
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "builtins/builtins.h"
#include "core/args.h"
#include "core/memory.h"
#include "kv/data.h"
#include "pixel/pxtools.h"

namespace {

const char* const gr_tool_names[TOOL_FIRST_PART] = {
    "selection_tool", "text_tool",           "line_tool",
    "polyline_tool",  "rectangle_tool",      "ellipse_tool",
    "freeform_tool",  "mono_digitizer_tool", "rounded_rectangle_tool",
    "polygon_tool",   "curve_tool",          "color_digitizer_tool",
    "zoom_tool",      "formatted_text_tool",
};

const char* const px_tool_names[PX_TOOL_COUNT] = {
    "paint_tool", "wash_tool",      "pen_tool",     "blend_tool", "erase_tool",  "color_erase_tool",
    "line_tool",  "rectangle_tool", "ellipse_tool", "flood_tool", "filter_tool", "selection_tool",
};

int indexIn(const char* const* names, int count, const char* s) {
    for (int i = 0; i < count; ++i)
        if (std::strcmp(names[i], s) == 0) return i;
    return -1;
}

// A part whose name is the text, character by character (bytes taken as unsigned).
int partNamed(const GFX* gfx, const char* s) {
    const size_t len = std::strlen(s);
    for (int i = 0; i < gfx->nparts; ++i) {
        const part& p = gfx->parts[i];
        if (p.nameLength < 0 || static_cast<size_t>(p.nameLength) != len || (len && !p.name)) continue;
        size_t k = 0;
        while (k < len && p.name[k] == static_cast<unsigned char>(s[k])) ++k;
        if (k == len) return i;
    }
    return -1;
}

// A text read as a decimal number, as atoi reads it, but held in the int range.
int numberOf(const char* s) {
    const long long n = std::strtoll(s, nullptr, 10);
    return n < INT_MIN ? INT_MIN : n > INT_MAX ? INT_MAX : static_cast<int>(n);
}

// The tool number of a value that names none by text: a text's number, a number's integer;
// false for other values (and NaN).
bool toolNumber(DataPtr value, int* n) {
    if (KvIsString(value)) {
        const char* s = KvStrPtrFromDataPtr(value);
        *n = numberOf(s ? s : "");
        return true;
    }
    if (KvIsInt(value)) {
        *n = grIntOf(value, 0);
        return true;
    }
    if (KvIsFloat(value) && !std::isnan(KvFloatFromDataPtr(value))) {
        *n = grIntFromDouble(KvFloatFromDataPtr(value), 0);
        return true;
    }
    return false;
}

}  // namespace

const char* createToolString(int tool) {
    if (tool >= 0 && tool < TOOL_FIRST_PART) return gr_tool_names[tool];
    if (tool >= PX_TOOL_FIRST && tool < PX_TOOL_FIRST + PX_TOOL_COUNT)
        return px_tool_names[tool - PX_TOOL_FIRST];
    return nullptr;
}

int extractToolFromORN(GFX* gfx, DataPtr value, int* tool) {
    if (!value || KvIsNull(value)) return 1;
    const char* s = KvIsString(value) ? KvStrPtrFromDataPtr(value) : nullptr;
    if (gfx->modeFlags & MF_PIXEL_EDIT) {
        int i = s ? indexIn(px_tool_names, PX_TOOL_COUNT, s) : -1;
        int n = PX_TOOL_FIRST;
        if (i >= 0) {
            n = PX_TOOL_FIRST + i;
        } else if (!toolNumber(value, &n) || n < PX_TOOL_FIRST || n >= PX_TOOL_FIRST + PX_TOOL_COUNT) {
            n = PX_TOOL_FIRST;
        }
        *tool = n;
        return 0;
    }
    int n = 0;
    if (s && (n = indexIn(gr_tool_names, TOOL_FIRST_PART, s)) >= 0) {
        *tool = n;
        return 0;
    }
    if (s && (n = partNamed(gfx, s)) >= 0) {
        *tool = TOOL_FIRST_PART + n;
        return 0;
    }
    if (!toolNumber(value, &n)) return 1;
    *tool = n;
    const bool valid = n >= 0 && (n < TOOL_FIRST_PART || n - TOOL_FIRST_PART < gfx->nparts);
    return valid ? 0 : 1;
}

int extractPathFromORN(GFX* gfx, DataPtr value, Path* path) {
    path->npts = 0;
    path->nctl = 0;
    path->pts = nullptr;
    path->ctl = nullptr;
    DataPtr list = KvIsArray(value) ? KvArrayElement(value, 0) : nullptr;
    if (!list || !KvIsArray(list)) return 1;
    const long n = KvArraySize(list);
    // The counts are 32-bit; a longer list is no path.
    if (n < 0 || n > INT32_MAX / 2) return 1;
    if (n == 0) return 0;
    const size_t nctl = static_cast<size_t>(2 * n - 2);
    auto* pts = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * static_cast<size_t>(n)));
    auto* ctl = nctl ? static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * nctl)) : nullptr;
    if (!pts || (nctl && !ctl)) {
        gfree(gfx, pts);
        gfree(gfx, ctl);
        return 1;
    }
    if (ctl) std::memset(ctl, 0, sizeof(GPoint) * nctl);
    const int ox = gfx->pageOriginX, oy = gfx->pageOriginY;
    size_t next = 0;
    bool anyControl = false;
    // A control is [x, y] (a missing coordinate is the point's own) or, for anything else, the
    // point itself.
    auto control = [&](DataPtr c, const GPoint& at) {
        GPoint q = at;
        if (c && KvIsArray(c)) {
            anyControl = true;
            q.x = grArgInt(c, 0, at.x);
            q.y = grArgInt(c, 1, at.y);
        }
        if (next < nctl) ctl[next++] = q;
    };
    for (long i = 0; i < n; ++i) {
        DataPtr p = KvArrayElement(list, i);
        GPoint& pt = pts[i];
        pt.x = ox;
        pt.y = oy;
        if (!p || !KvIsArray(p) || KvArraySize(p) != 4) continue;
        pt.x = grArgInt(p, 0, ox);
        pt.y = grArgInt(p, 1, oy);
        if (i > 0) control(KvArrayElement(p, 2), pt);
        if (i < n - 1) control(KvArrayElement(p, 3), pt);
    }
    path->npts = static_cast<int32_t>(n);
    path->pts = pts;
    if (anyControl) {
        path->nctl = static_cast<int32_t>(nctl);
        path->ctl = ctl;
    } else {
        gfree(gfx, ctl);
    }
    return 0;
}

int needs_registration(GFX*, const DocInfo* from, const DocInfo* to) {
    if ((from->flags & DI_READONLY) != (to->flags & DI_READONLY)) return 1;
    if (std::strncmp(from->path, to->path, sizeof from->path) != 0) return 1;
    if (to->flags & (DI_READONLY | DI_LOCKED)) return 0;
    return 1;
}

void gCopyFileData(GFX* gfx, const DocInfo* from, DocInfo* to) {
    if (from == to) return;
    *to = *from;
    to->text = nullptr;
    if (from->textLength > 0 && from->text) {
        const size_t n = static_cast<size_t>(from->textLength);
        if (auto* t = static_cast<char*>(gloc(gfx, n + 1))) {
            std::memcpy(t, from->text, n);
            t[n] = 0;
            to->text = t;
        }
    }
}
