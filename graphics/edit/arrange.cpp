// The arrange commands: per marked thing the pending transform is set so that the thing's
// window coordinates go where they should, and the thing is rescaled by its type's update.
#include "edit/arrange.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>

#include "chart/chart.h"
#include "commands/commands.h"
#include "core/children.h"
#include "core/extents.h"
#include "core/layers.h"
#include "core/memory.h"
#include "core/status.h"
#include "core/things.h"
#include "core/transform.h"
#include "core/viewport.h"
#include "edit/dragmove.h"
#include "edit/edit.h"
#include "edit/tools.h"
#include "kv/texts.h"
#include "msgids.h"
#include "pages/pages.h"
#include "render/render.h"

namespace {

bool inMarkedSet(GFX* gfx, thing* t) {
    return t && (t->flags & MARKED) && !tNotMovable(gfx, t);
}

void resetTransform(GFX* gfx, bool fromTo, bool ratios) {
    int* x = gfx->xform;
    if (fromTo) x[XF_FROM_X] = x[XF_FROM_Y] = x[XF_TO_X] = x[XF_TO_Y] = 0;
    if (ratios) x[XF_NUM_X] = x[XF_NUM_Y] = x[XF_DEN_X] = x[XF_DEN_Y] = 1;
}

int64_t half(int64_t a, int64_t b) {
    return (a + b) / 2;
}

// A second coordinate of 2147483647 stands for "same as the first".
void axisOf(const thing* t, bool horizontal, int64_t* a, int64_t* b) {
    *a = horizontal ? t->box.x0 : t->box.y0;
    *b = horizontal ? t->box.x1 : t->box.y1;
    if (*b == INT_MAX) *b = *a;
}

}  // namespace

void oExtent(GFX* gfx, thing* t, GRect* out) {
    GRect r{};
    if (t->type == TEXTBOX && t->npaths == 0)
        tGetTextRect(gfx, t, &r);
    else
        get_sticky_mouse_boundary(gfx, t, &r.x0, &r.y0, &r.x1, &r.y1);
    if (r.x0 > r.x1) std::swap(r.x0, r.x1);
    if (r.y0 > r.y1) std::swap(r.y0, r.y1);
    vectToVp(gfx, &r, 0);
    *out = r;
}

int oCenter(GFX*, thing* t, int horizontal) {
    int64_t a = 0, b = 0;
    axisOf(t, horizontal, &a, &b);
    return grClamp32(half(a, b));
}

int oSize(GFX*, thing* t, int horizontal) {
    int64_t a = 0, b = 0;
    axisOf(t, horizontal, &a, &b);
    return grClamp32(std::llabs(b - a));
}

int needs_scale_check(GFX*, int code) {
    return code == AL_SHRINK || code == AL_GROW || code == AL_MOVE || code == AL_SCALE ? 1 : 0;
}

void scaleCheck(GFX* gfx, const GRect* e) {
    int* x = gfx->xform;
    auto axis = [](int64_t size, int* num, int* den) {
        if (*den == 0 || *num == *den) return;
        if (std::fabs(static_cast<double>(std::llabs(size)) * *num / *den) > INT_MAX) *num = *den = 1;
    };
    axis(static_cast<int64_t>(e->x1) - e->x0, &x[XF_NUM_X], &x[XF_DEN_X]);
    axis(static_cast<int64_t>(e->y1) - e->y0, &x[XF_NUM_Y], &x[XF_DEN_Y]);
}

thing** listMarked(GFX* gfx, int* count) {
    *count = 0;
    GroupData* g = tData<GroupData>(gfx->rootGroup);
    if (!g || !g->items) return nullptr;
    int n = 0;
    for (int i = 0; i < g->nitems; ++i) n += inMarkedSet(gfx, g->items[i]);
    if (n == 0) return nullptr;
    auto** out = static_cast<thing**>(gloc(gfx, static_cast<int>(sizeof(thing*) * n)));
    if (!out) return nullptr;
    for (int i = 0; i < g->nitems; ++i)
        if (inMarkedSet(gfx, g->items[i])) out[(*count)++] = geContentOf(g->items[i]);
    return out;
}

namespace {

// Where the scan leaves the things of one key v that several things share, placed at [lo, hi]
// of the sorted order. The scan only ever swaps a larger key to the later place, so the places
// holding keys above v move as a set by a simple rule: at pass k, unless k holds one, the
// leftmost of them before k moves to k. A thing of key v moves in a pass only when it is on
// the pass's chain of swaps: the leftmost key of at least v before k, when that is a v and k
// holds less, goes to the leftmost place above v (or to k when there is none); a v at k goes
// to the leftmost place above v. Following those two sets gives the scan's places of the v's.
void placeTies(const int* keys, thing* const* items, int n, int v, int lo, thing** out) {
    std::vector<int> above;    // places holding a key above v at the start, rising
    std::map<int, thing*> at;  // the places of the v's now
    for (int i = 0; i < n; ++i) {
        if (keys[i] > v) above.push_back(i);
        if (keys[i] == v) at.emplace(i, items[i]);
    }
    const size_t count = above.size();
    size_t front = 0;  // the places above[0, front) have moved to later passes' places
    for (int k = n - 1; k >= lo; --k) {
        const bool kAbove = keys[k] > v && front < count && above[front] <= k;
        if (kAbove) continue;
        const int firstAbove = front < count && above[front] < k ? above[front] : -1;
        auto atK = at.find(k);
        if (atK != at.end()) {
            if (firstAbove >= 0) {
                at.emplace(firstAbove, atK->second);
                at.erase(atK);
                ++front;
            }
            continue;
        }
        const int firstV = !at.empty() && at.begin()->first < k ? at.begin()->first : -1;
        if (firstV >= 0 && (firstAbove < 0 || firstV < firstAbove)) {
            thing* t = at.begin()->second;
            at.erase(at.begin());
            at.emplace(firstAbove >= 0 ? firstAbove : k, t);
        }
        if (firstAbove >= 0) ++front;
    }
    for (auto& [place, t] : at) out[place - lo] = t;
}

}  // namespace

void grSortByCentre(thing** items, int* keys, int n) {
    // The selection scan (for each last place k, every earlier place with a larger key swaps
    // with it) is quadratic; sorting gives its keys, and its order among equal keys is worked
    // out key by key, one walk of the list for each key that several things share.
    if (n < 2) return;
    std::vector<int> order(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a] < keys[b]; });
    std::vector<thing*> sortedItems(static_cast<size_t>(n));
    std::vector<int> sortedKeys(static_cast<size_t>(n));
    for (int lo = 0; lo < n;) {
        int hi = lo;
        const int v = keys[order[static_cast<size_t>(lo)]];
        while (hi + 1 < n && keys[order[static_cast<size_t>(hi + 1)]] == v) ++hi;
        for (int p = lo; p <= hi; ++p) {
            sortedKeys[static_cast<size_t>(p)] = v;
            sortedItems[static_cast<size_t>(p)] = items[order[static_cast<size_t>(p)]];
        }
        if (hi > lo) placeTies(keys, items, n, v, lo, &sortedItems[static_cast<size_t>(lo)]);
        lo = hi + 1;
    }
    std::copy(sortedItems.begin(), sortedItems.end(), items);
    std::copy(sortedKeys.begin(), sortedKeys.end(), keys);
}

thing** sortedList(GFX* gfx, int horizontal, int* count) {
    thing** list = listMarked(gfx, count);
    if (!list || *count < 2) return list;
    int* keys = static_cast<int*>(gloc(gfx, static_cast<int>(sizeof(int) * *count)));
    if (!keys) return list;
    for (int i = 0; i < *count; ++i) keys[i] = oCenter(gfx, list[i], horizontal);
    grSortByCentre(list, keys, *count);
    gfree(gfx, keys);
    return list;
}

void alignPart(GFX* gfx, thing* t, int setFlags) {
    if (t->chart) {
        hidePart(gfx, t, 0);
        t->flags &= ~UNSHOWN;
        const GRect kept = gfx->eraseRect;
        updatePart(gfx, t, setFlags);
        int pg = -1;
        if (thing* o = findChartObject(gfx, t->chart - 1, &pg)) {  // a thing's chart word is 1-based
            o = geContentOf(o);
            hidePart(gfx, o, 0);
            unionVector(gfx, &kept, &gfx->eraseRect, &gfx->eraseRect);
            o->flags &= ~UNSHOWN;
        } else {
            gfx->eraseRect = kept;
        }
        return;
    }
    hidePart(gfx, t, 0);
    t->flags &= ~UNSHOWN;
    updatePart(gfx, t, setFlags);
    hidePart(gfx, t, 0);
    t->flags &= ~UNSHOWN;
}

void new_align(GFX* gfx, int code, int recordUndo, int redraw) {
    // Codes come from macro arguments: one outside the table does nothing.
    if (code < AL_LEFT || code > AL_ROTATE) return;
    if (thing* text = terminateTextEdit(gfx)) {
        markPrim(gfx, TOOL_SELECTION, 15);
        markPart(gfx, text, 1, 1);
    }
    if (recordUndo) {
        gfx->modeFlags |= MF_DEFER_REDRAW;
        setUndo(gfx, 4, 1);
        GroupData* g = tData<GroupData>(gfx->rootGroup);
        for (int i = 0; g && g->items && i < g->nitems; ++i)
            if (inMarkedSet(gfx, g->items[i])) copyThingToUndoList(gfx, i, g->items[i]);
    }
    if (code >= AL_SPREAD_H_CENTRES && code <= AL_SPREAD_V_GAPS) {
        if (gfx->markCount > 2) spread(gfx, code);
    } else if (code == AL_ABUT_H || code == AL_ABUT_V) {
        if (gfx->markCount > 1) adjacent(gfx, code);
    } else {
        true_align(gfx, code);
    }
    if (redraw) doPicture(gfx, 0);
}

void true_align(GFX* gfx, int code) {
    if (code < AL_WIDTH_TO_HEIGHT && gfx->markCount == 1) {
        statMsg(gfx, GE_MSG_ONE_MARKED, 1);
        return;
    }
    if (code != AL_ROTATE) resetTransform(gfx, code != AL_MOVE, code != AL_SCALE);
    int n = 0;
    thing** list = listMarked(gfx, &n);
    if (!list) return;

    GRect R{};
    bool haveRef = false;
    if (code == AL_SAME_WIDTH || code == AL_SAME_HEIGHT) {
        thing* first = gfx->firstMarked;
        for (int i = 0; i < n && !haveRef; ++i)
            if (first && (list[i] == first || list[i] == geContentOf(first))) {
                oExtent(gfx, list[i], &R);
                haveRef = true;
            }
    } else if (code < AL_SAME_WIDTH) {
        for (int i = 0; i < n; ++i) {
            GRect e{};
            oExtent(gfx, list[i], &e);
            if (!haveRef)
                R = e;
            else
                unionVector(gfx, &R, &e, &R);
            haveRef = true;
        }
    }
    const int rx = grClamp32(half(R.x0, R.x1)), ry = grClamp32(half(R.y0, R.y1));
    const int rw = grClamp32(static_cast<int64_t>(R.x1) - R.x0),
              rh = grClamp32(static_cast<int64_t>(R.y1) - R.y0);

    int* x = gfx->xform;
    bool collapsed = false, chartSkipped = false;
    for (int i = 0; i < n; ++i) {
        thing* t = list[i];
        if (code < AL_WIDTH_TO_HEIGHT && !haveRef) continue;
        GRect e{};
        oExtent(gfx, t, &e);
        const int cx = grClamp32(half(e.x0, e.x1)), cy = grClamp32(half(e.y0, e.y1));
        const int w = grClamp32(static_cast<int64_t>(e.x1) - e.x0),
                  h = grClamp32(static_cast<int64_t>(e.y1) - e.y0);
        auto centre = [&] {
            x[XF_FROM_X] = x[XF_TO_X] = cx;
            x[XF_FROM_Y] = x[XF_TO_Y] = cy;
        };
        switch (code) {
            case AL_LEFT:
                x[XF_FROM_X] = e.x0;
                x[XF_TO_X] = R.x0;
                break;
            case AL_HCENTER:
                x[XF_FROM_X] = cx;
                x[XF_TO_X] = rx;
                break;
            case AL_RIGHT:
                x[XF_FROM_X] = e.x1;
                x[XF_TO_X] = R.x1;
                break;
            case AL_TOP:
                x[XF_FROM_Y] = e.y0;
                x[XF_TO_Y] = R.y0;
                break;
            case AL_VCENTER:
                x[XF_FROM_Y] = cy;
                x[XF_TO_Y] = ry;
                break;
            case AL_BOTTOM:
                x[XF_FROM_Y] = e.y1;
                x[XF_TO_Y] = R.y1;
                break;
            case AL_SAME_WIDTH:
                x[XF_NUM_X] = rw;
                x[XF_DEN_X] = w;
                x[XF_FROM_X] = e.x0;
                x[XF_TO_X] = grClamp32(e.x0 + (static_cast<int64_t>(w) - rw) / 2);
                break;
            case AL_SAME_HEIGHT:
                x[XF_NUM_Y] = rh;
                x[XF_DEN_Y] = h;
                x[XF_FROM_Y] = e.y0;
                x[XF_TO_Y] = grClamp32(e.y0 + (static_cast<int64_t>(h) - rh) / 2);
                break;
            case AL_WIDTH_TO_HEIGHT:
                centre();
                x[XF_NUM_X] = h;
                x[XF_DEN_X] = w;
                break;
            case AL_HEIGHT_TO_WIDTH:
                centre();
                x[XF_NUM_Y] = w;
                x[XF_DEN_Y] = h;
                break;
            case AL_FLIP_H:
                x[XF_FROM_X] = x[XF_TO_X] = cx;
                x[XF_NUM_X] = -1;
                break;
            case AL_FLIP_V:
                x[XF_FROM_Y] = x[XF_TO_Y] = cy;
                x[XF_NUM_Y] = -1;
                break;
            case AL_SHRINK:
            case AL_GROW: {
                centre();
                x[XF_DEN_X] = w;
                x[XF_DEN_Y] = h;
                if (code == AL_GROW) {
                    x[XF_NUM_X] = grClamp32(static_cast<int64_t>(w) * 10 / 9);
                    x[XF_NUM_Y] = grClamp32(static_cast<int64_t>(h) * 10 / 9);
                } else if (w < 10 || h < 10) {
                    // A thing this small would lose its shape to the rounding: left as it is.
                    x[XF_NUM_X] = w;
                    x[XF_NUM_Y] = h;
                } else {
                    x[XF_NUM_X] = w * 9 / 10;
                    x[XF_NUM_Y] = h * 9 / 10;
                }
                break;
            }
            case AL_SCALE:
            case AL_ROTATE:
                centre();
                break;
            default:
                break;
        }
        if (code == AL_ROTATE && (t->flags & BGOBJ)) {
            chartSkipped = true;
            continue;
        }
        if (needs_scale_check(gfx, code)) scaleCheck(gfx, &e);
        if (code != AL_ROTATE && ((w != 0 && x[XF_NUM_X] == 0) || (h != 0 && x[XF_NUM_Y] == 0)))
            collapsed = true;
        if ((code == AL_LEFT || code == AL_HCENTER || code == AL_RIGHT) && t->type == TEXT) {
            t->attr.mask1 |= A1_H_ALIGN;
            t->attr.hAlign = code;
        }
        alignPart(gfx, t, code != AL_ROTATE);
    }
    gfree(gfx, list);
    if (collapsed) statMsg(gfx, GE_MSG_WOULD_COLLAPSE, 0);
    if (chartSkipped) textMsg(gfx, XLT("!Can't rotate chart objects."));
}

void spread(GFX* gfx, int code) {
    const bool horizontal = code == AL_SPREAD_H_CENTRES || code == AL_SPREAD_H_GAPS;
    const bool gaps = code == AL_SPREAD_H_GAPS || code == AL_SPREAD_V_GAPS;
    if (gfx->markCount < 3) {
        statMsg(gfx, gfx->markCount == 1 ? GE_MSG_ONE_MARKED : GE_MSG_TOO_FEW_MARKED, 1);
        return;
    }
    int n = 0;
    thing** list = sortedList(gfx, horizontal, &n);
    if (!list) return;
    int64_t first = oCenter(gfx, list[0], horizontal);
    int64_t span = oCenter(gfx, list[n - 1], horizontal) - first;
    if (gaps) {
        first -= oSize(gfx, list[0], horizontal) / 2;
        span -= oSize(gfx, list[0], horizontal) / 2;
        for (int k = 1; k < n - 1; ++k) span -= oSize(gfx, list[k], horizontal);
        span -= oSize(gfx, list[n - 1], horizontal) / 2;
    }
    resetTransform(gfx, true, true);
    // The spacing is shared among the things placed, so that it ends on the last of them even
    // when some marked things are locked or nested.
    const int64_t parts = n > 1 ? n - 1 : 1;
    int* x = gfx->xform;
    for (int k = 0; k < n; ++k) {
        thing* t = list[k];
        // In centre order the things are met out of the order they lie in memory.
        if (k + 8 < n) __builtin_prefetch(list[k + 8]);
        int64_t target = k * span / parts + first;
        if (gaps) {
            const int s = oSize(gfx, t, horizontal);
            first += s;
            target += s / 2;
        }
        const int c = oCenter(gfx, t, horizontal);
        if (horizontal) {
            x[XF_FROM_X] = grPageToWinX(gfx, c);
            x[XF_TO_X] = grPageToWinX(gfx, grClamp32(target));
        } else {
            x[XF_FROM_Y] = grPageToWinY(gfx, c);
            x[XF_TO_Y] = grPageToWinY(gfx, grClamp32(target));
        }
        alignPart(gfx, t, 1);
    }
    gfree(gfx, list);
}

void adjacent(GFX* gfx, int code) {
    const bool horizontal = code == AL_ABUT_H;
    if (gfx->markCount < 2) {
        statMsg(gfx, gfx->markCount == 1 ? GE_MSG_ONE_MARKED : GE_MSG_TOO_FEW_MARKED, 1);
        return;
    }
    resetTransform(gfx, true, true);
    int n = 0;
    thing** list = sortedList(gfx, horizontal, &n);
    if (!list) return;
    int* x = gfx->xform;
    if (horizontal)
        x[XF_TO_X] = grPageToWinX(gfx, list[0]->box.x1);
    else
        x[XF_TO_Y] = grPageToWinY(gfx, list[0]->box.y1);
    for (int k = 1; k < n; ++k) {
        thing* t = list[k];
        if (horizontal) {
            x[XF_FROM_X] = grPageToWinX(gfx, t->box.x0);
            alignPart(gfx, t, 1);
            x[XF_TO_X] = grPageToWinX(gfx, t->box.x1);
        } else {
            x[XF_FROM_Y] = grPageToWinY(gfx, t->box.y0);
            alignPart(gfx, t, 1);
            x[XF_TO_Y] = grPageToWinY(gfx, t->box.y1);
        }
    }
    gfree(gfx, list);
}
