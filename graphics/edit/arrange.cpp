// The arrange commands: per marked thing the pending transform is set so that the thing's
// window coordinates go where they should, and the thing is rescaled by its type's update.
#include "edit/arrange.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <map>
#include <vector>

#include "core/chartrecord.h"
#include "core/children.h"
#include "core/extents.h"
#include "core/kinds.h"
#include "core/layers.h"
#include "core/memory.h"
#include "core/status.h"
#include "core/texteditrows.h"
#include "core/things.h"
#include "core/transform.h"
#include "core/undolist.h"
#include "core/viewport.h"
#include "edit/dragmove.h"
#include "edit/edit.h"
#include "edit/tools.h"
#include "kv/texts.h"
#include "msgids.h"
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
    if (t->type == TEXTBOX && t->npaths == 0) {
        if (const GeKindRow* row = geKindRow(TEXTBOX); row->laidOut) row->laidOut(gfx, t, &r);
    } else {
        get_sticky_mouse_boundary(gfx, t, &r.x0, &r.y0, &r.x1, &r.y1);
    }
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

namespace {

// Whether moving t changes nothing but t itself and the erase area: a path thing of no chart,
// not drawn as a ghost. Such things can be moved in any order with the same result.
bool movesAlone(const thing* t) {
    switch (t->type) {
        case POLY:
        case STROKE:
        case LINE:
        case RECT:
        case ELL:
        case ELL2:
            return !t->chart && !(t->flags & GHOST);
        default:
            return false;
    }
}

// The marked, movable things of the root list in list order (the content of a placeholder in
// its place), and with keys their centres on one axis, in one walk of the list: the list is
// far larger than the cache, so each walk costs as much as the rest of a command's set-up.
thing** collectMarked(GFX* gfx, int* count, int horizontal, std::vector<int>* keys, bool* allAlone = nullptr) {
    *count = 0;
    GroupData* g = tData<GroupData>(gfx->rootGroup);
    if (!g || !g->items) return nullptr;
    std::vector<thing*> found;
    for (int i = 0; i < g->nitems; ++i) {
        if (i + 8 < g->nitems) __builtin_prefetch(reinterpret_cast<const char*>(g->items[i + 8]) + offsetof(thing, flags));
        thing* t = g->items[i];
        if (!inMarkedSet(gfx, t)) continue;
        thing* c = geContentOf(t);
        found.push_back(c);
        if (keys) keys->push_back(oCenter(gfx, c, horizontal));
        if (allAlone) *allAlone = *allAlone && movesAlone(c);
    }
    if (found.empty()) return nullptr;
    auto** out = static_cast<thing**>(gloc(gfx, static_cast<int>(sizeof(thing*) * found.size())));
    if (!out) return nullptr;
    std::copy(found.begin(), found.end(), out);
    *count = static_cast<int>(found.size());
    return out;
}

}  // namespace

thing** listMarked(GFX* gfx, int* count) {
    return collectMarked(gfx, count, 1, nullptr);
}

namespace {

// Counts over the places 0..n-1 of the marked ones, with the r-th marked place found by
// descending the tree.
class PlaceCounts {
public:
    explicit PlaceCounts(int n, bool all) : n_(n), tree_(static_cast<size_t>(n) + 1, 0) {
        if (all)
            for (int i = 1; i <= n; ++i) {
                tree_[static_cast<size_t>(i)] += 1;
                const int up = i + (i & -i);
                if (up <= n) tree_[static_cast<size_t>(up)] += tree_[static_cast<size_t>(i)];
            }
        total_ = all ? n : 0;
        for (step_ = 1; step_ * 2 <= n;) step_ *= 2;
    }
    void add(int place, int d) {
        total_ += d;
        for (int i = place + 1; i <= n_; i += i & -i) tree_[static_cast<size_t>(i)] += d;
    }
    int total() const { return total_; }
    // Marked places in [0, place]; 0 below 0.
    int upTo(int place) const {
        int s = 0;
        for (int i = std::min(place + 1, n_); i > 0; i -= i & -i) s += tree_[static_cast<size_t>(i)];
        return s;
    }
    // The r-th marked place from 0 (r below total()).
    int select(int r) const {
        int at = 0;
        for (int step = step_; step > 0; step /= 2)
            if (at + step <= n_ && tree_[static_cast<size_t>(at + step)] <= r) {
                at += step;
                r -= tree_[static_cast<size_t>(at)];
            }
        return at;
    }

private:
    int n_, total_ = 0, step_ = 1;
    std::vector<int> tree_;
};

// Where the scan leaves the things of one key v that several things share, placed at [lo, hi]
// of the sorted order: out[place - lo] is the index of the thing there. The scan only ever
// swaps a larger key to the later place, so the places holding keys above v move as a set by a
// simple rule: at pass k, unless k holds one, the leftmost of them before k moves to k. A thing
// of key v moves in a pass only when it is on the pass's chain of swaps: the leftmost key of at
// least v before k, when that is a v and k holds less, goes to the leftmost place above v (or to
// k when there is none); a v at k goes to the leftmost place above v. Following those two sets
// over every pass gives the scan's places of the v's, in one walk of the list.
void placeTiesByWalk(const int* keys, int n, int v, int lo, int* out) {
    std::vector<int> above;  // places holding a key above v at the start, rising
    std::map<int, int> at;   // the places of the v's now
    for (int i = 0; i < n; ++i) {
        if (keys[i] > v) above.push_back(i);
        if (keys[i] == v) at.emplace(i, i);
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
            const int t = at.begin()->second;
            at.erase(at.begin());
            at.emplace(firstAbove >= 0 ? firstAbove : k, t);
        }
        if (firstAbove >= 0) ++front;
    }
    for (auto& [place, t] : at) out[place - lo] = t;
}

// The same places found by jumping between the passes that move a v, with counts of the places
// above and below v (above: keys over v; below: keys under v). Until the passes meet the
// leftmost place above v, the number of passes that moved it is the number of places at or
// under v behind the pass, so that place is known at any pass without walking there. Before
// then, a v at its own place's pass goes to that leftmost place above; the v's left behind by
// it wait in place order, and each pass over a key under v sends the first of them to the new
// leftmost place above, behind the others. After the meeting nothing above v is left before the
// pass, and each pass keeps the v it holds or takes the leftmost. False when the places found
// are not [lo, hi], which the walk then settles.
// The passes of one run of ties to v, as placeTiesByJumps jumps between them.
class TiePasses {
public:
    // v is the key the ties share.
    TiePasses(const int* keys, int n, int v, const PlaceCounts& above, const PlaceCounts& below)
        : keys_(keys), n_(n), count_(above.total()), tieKey_(v), above_(above), below_(below) {}

    // The leftmost place above v before pass k meets it; n when none is left.
    int leftmostAbove(int k) const {
        const int moved = (n_ - 1 - k) - (count_ - above_.upTo(k));
        return moved < count_ ? above_.select(moved) : n_;
    }

    // The meeting: the largest pass with no place above v before it.
    int meeting() const {
        int a = 0, b = n_ - 1;
        while (a < b) {
            const int mid = a + (b - a + 1) / 2;
            if (leftmostAbove(mid) >= mid)
                a = mid;
            else
                b = mid - 1;
        }
        return a;
    }

    struct Event {
        int pass, kind, tie;  // kind 0: the v at tie is left behind; 1: the pass over it
    };

    // The passes that leave a v behind or pass over it, from the highest pass down; the v's no
    // pass before the meeting touches go to waiting as (place, index).
    std::vector<Event> events(const std::vector<int>& ties, int meet,
                              std::vector<std::pair<int, int>>& waiting) const {
        std::vector<Event> out;
        for (int q : ties) {
            if (q > meet) {
                out.push_back({q, 1, q});
                continue;
            }
            // The first pass whose leftmost place above lies past q; at the meeting it does.
            int x = meet, y = n_ - 1;
            while (x < y) {
                const int mid = x + (y - x + 1) / 2;
                if (leftmostAbove(mid) > q)
                    x = mid;
                else
                    y = mid - 1;
            }
            if (x > meet)
                out.push_back({x, 0, q});
            else
                waiting.emplace_back(q, q);
        }
        std::sort(out.begin(), out.end(), [](const Event& e, const Event& f) {
            if (e.pass != f.pass) return e.pass > f.pass;
            if (e.kind != f.kind) return e.kind < f.kind;
            return e.tie < f.tie;
        });
        return out;
    }

    // Runs the passes down to the meeting; behind holds the v's left behind as (place, index),
    // rising places.
    std::deque<std::pair<int, int>> run(const std::vector<Event>& events, int meet) {
        behind_.clear();
        int pass = n_ - 1;
        for (size_t e = 0; e < events.size();) {
            const int k = events[e].pass;
            passesUnder(k + 1, pass);
            bool vAtK = false;
            for (; e < events.size() && events[e].pass == k; ++e) {
                if (events[e].kind == 0)
                    behind_.emplace_back(events[e].tie, events[e].tie);
                else
                    vAtK = true;
            }
            if (vAtK)
                behind_.emplace_back(leftmostAbove(k), k);
            else if (keys_[k] < tieKey_ && !behind_.empty())
                moveFirst(k);
            pass = k - 1;
        }
        passesUnder(meet + 1, pass);
        return std::move(behind_);
    }

private:
    void moveFirst(int pass) {
        auto t = behind_.front();
        behind_.pop_front();
        behind_.emplace_back(leftmostAbove(pass), t.second);
    }

    // The passes over keys under v in [from, to], from the highest down.
    void passesUnder(int from, int to) {
        if (from > to || behind_.empty()) return;
        const int before = below_.upTo(from - 1), c = below_.upTo(to) - before;
        if (c == 0) return;
        const int size = static_cast<int>(behind_.size());
        int explicitMoves = c;
        if (c > size) {
            // The first moves only reorder: the last `size` moves place every v anew.
            for (int r = (c - size) % size; r > 0; --r) {
                behind_.push_back(behind_.front());
                behind_.pop_front();
            }
            explicitMoves = size;
        }
        for (int j = explicitMoves - 1; j >= 0; --j) moveFirst(below_.select(before + j));
    }

    const int* keys_;
    int n_, count_, tieKey_;
    const PlaceCounts& above_;
    const PlaceCounts& below_;
    std::deque<std::pair<int, int>> behind_;
};

// The same places found by jumping between the passes that move a v, with counts of the places
// above and below v (above: keys over v; below: keys under v). Until the passes meet the
// leftmost place above v, the number of passes that moved it is the number of places at or
// under v behind the pass, so that place is known at any pass without walking there. Before
// then, a v at its own place's pass goes to that leftmost place above; the v's left behind by
// it wait in place order, and each pass over a key under v sends the first of them to the new
// leftmost place above, behind the others. After the meeting nothing above v is left before the
// pass, and each pass keeps the v it holds or takes the leftmost. False when the places found
// are not [lo, hi], which the walk then settles.
bool placeTiesByJumps(const int* keys, int n, const std::vector<int>& ties, int lo, int hi,
                      const PlaceCounts& above, const PlaceCounts& below, int* out) {
    TiePasses passes(keys, n, keys[ties.front()], above, below);
    const int meet = passes.meeting();
    std::vector<std::pair<int, int>> waiting;
    const std::vector<TiePasses::Event> events = passes.events(ties, meet, waiting);
    const std::deque<std::pair<int, int>> behind = passes.run(events, meet);

    std::map<int, int> at(waiting.begin(), waiting.end());
    for (auto& t : behind) at.emplace(t.first, t.second);
    if (static_cast<int>(at.size()) != hi - lo + 1) return false;
    for (int k = passes.leftmostAbove(meet) == meet ? meet - 1 : meet; !at.empty(); --k) {
        auto here = at.find(k);
        if (here == at.end()) here = at.begin();
        if (here->first > k || k < lo || k > hi) return false;
        out[k - lo] = here->second;
        at.erase(here);
    }
    return true;
}

// The indices of keys in the order the selection scan leaves them (for each last place k,
// every earlier place with a larger key swaps with it): order[p] is the index at place p.
std::vector<int> scanOrder(const int* keys, int n) {
    std::vector<int> order(static_cast<size_t>(std::max(n, 0)));
    for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
    if (n < 2) return order;
    // Sorted by key, then place: each key with its place in one word, the key's sign bit
    // flipped so that the words sort as the keys do.
    std::vector<uint64_t> words(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        words[static_cast<size_t>(i)] =
            static_cast<uint64_t>(static_cast<uint32_t>(keys[i]) ^ 0x80000000u) << 32 | static_cast<uint32_t>(i);
    std::sort(words.begin(), words.end());
    bool tied = false;
    for (int p = 0; p < n; ++p) {
        order[static_cast<size_t>(p)] = static_cast<int>(words[static_cast<size_t>(p)] & 0xffffffffu);
        tied = tied || (p > 0 && words[static_cast<size_t>(p)] >> 32 == words[static_cast<size_t>(p) - 1] >> 32);
    }
    if (!tied) return order;
    // Keys are taken from the smallest up, so that the counts hold the places above and below
    // the key in hand.
    PlaceCounts above(n, true), below(n, false);
    std::vector<int> ties, placed;
    for (int lo = 0; lo < n;) {
        int hi = lo;
        const int v = keys[order[static_cast<size_t>(lo)]];
        while (hi + 1 < n && keys[order[static_cast<size_t>(hi + 1)]] == v) ++hi;
        ties.assign(order.begin() + lo, order.begin() + hi + 1);  // rising places
        for (int q : ties) above.add(q, -1);
        if (hi > lo) {
            const int64_t m = hi - lo + 1;
            placed.assign(static_cast<size_t>(m), 0);
            // The jumps cost about m * m; a shared key held by very many things is walked.
            if (m * m > 4 * static_cast<int64_t>(n) ||
                !placeTiesByJumps(keys, n, ties, lo, hi, above, below, placed.data()))
                placeTiesByWalk(keys, n, v, lo, placed.data());
            std::copy(placed.begin(), placed.end(), order.begin() + lo);
        }
        for (int q : ties) below.add(q, 1);
        lo = hi + 1;
    }
    return order;
}

}  // namespace

void grSortByCentre(thing** items, int* keys, int n) {
    // The selection scan itself is quadratic; sorting gives its keys, and its order among equal
    // keys is worked out key by key.
    if (n < 2) return;
    const std::vector<int> order = scanOrder(keys, n);
    std::vector<thing*> sortedItems(static_cast<size_t>(n));
    std::vector<int> sortedKeys(static_cast<size_t>(n));
    for (int p = 0; p < n; ++p) {
        sortedItems[static_cast<size_t>(p)] = items[order[static_cast<size_t>(p)]];
        sortedKeys[static_cast<size_t>(p)] = keys[order[static_cast<size_t>(p)]];
    }
    std::copy(sortedItems.begin(), sortedItems.end(), items);
    std::copy(sortedKeys.begin(), sortedKeys.end(), keys);
}

thing** sortedList(GFX* gfx, int horizontal, int* count) {
    std::vector<int> centres;
    thing** list = collectMarked(gfx, count, horizontal, &centres);
    if (!list || *count < 2) return list;
    int* keys = static_cast<int*>(gloc(gfx, static_cast<int>(sizeof(int) * *count)));
    if (!keys) return list;
    std::copy(centres.begin(), centres.end(), keys);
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
    if (thing* text = geEndTextEdit(gfx)) {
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

namespace {

// The box the marked things align to: the first marked thing's for the same width or height,
// the union of all for the edges and centres; false when there is none (or the code needs none).
bool alignReference(GFX* gfx, int code, thing** list, int n, GRect* R) {
    bool haveRef = false;
    if (code == AL_SAME_WIDTH || code == AL_SAME_HEIGHT) {
        thing* first = gfx->firstMarked;
        for (int i = 0; i < n && !haveRef; ++i)
            if (first && (list[i] == first || list[i] == geContentOf(first))) {
                oExtent(gfx, list[i], R);
                haveRef = true;
            }
    } else if (code < AL_SAME_WIDTH) {
        for (int i = 0; i < n; ++i) {
            GRect e{};
            oExtent(gfx, list[i], &e);
            if (!haveRef)
                *R = e;
            else
                unionVector(gfx, R, &e, R);
            haveRef = true;
        }
    }
    return haveRef;
}

// One thing's extent as the transform reads it: its centre and its size.
struct AlignBox {
    GRect e;
    int cx, cy, w, h;
};

AlignBox alignBox(const GRect& e) {
    return {e, grClamp32(half(e.x0, e.x1)), grClamp32(half(e.y0, e.y1)),
            grClamp32(static_cast<int64_t>(e.x1) - e.x0), grClamp32(static_cast<int64_t>(e.y1) - e.y0)};
}

void centreOn(int* x, const AlignBox& b) {
    x[XF_FROM_X] = x[XF_TO_X] = b.cx;
    x[XF_FROM_Y] = x[XF_TO_Y] = b.cy;
}

// Shrink and grow by a tenth about the centre.
void shrinkOrGrow(int* x, const AlignBox& b, bool grow) {
    const int w = b.w, h = b.h;
    centreOn(x, b);
    x[XF_DEN_X] = w;
    x[XF_DEN_Y] = h;
    if (grow) {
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
}

// Moves the edges or centres of one thing's box b onto the reference R.
void alignToReference(int* x, int code, const AlignBox& b, const GRect& R) {
    const GRect& e = b.e;
    switch (code) {
        case AL_LEFT:
            x[XF_FROM_X] = e.x0;
            x[XF_TO_X] = R.x0;
            break;
        case AL_HCENTER:
            x[XF_FROM_X] = b.cx;
            x[XF_TO_X] = grClamp32(half(R.x0, R.x1));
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
            x[XF_FROM_Y] = b.cy;
            x[XF_TO_Y] = grClamp32(half(R.y0, R.y1));
            break;
        case AL_BOTTOM:
            x[XF_FROM_Y] = e.y1;
            x[XF_TO_Y] = R.y1;
            break;
        case AL_SAME_WIDTH: {
            const int rw = grClamp32(static_cast<int64_t>(R.x1) - R.x0);
            x[XF_NUM_X] = rw;
            x[XF_DEN_X] = b.w;
            x[XF_FROM_X] = e.x0;
            x[XF_TO_X] = grClamp32(e.x0 + (static_cast<int64_t>(b.w) - rw) / 2);
            break;
        }
        case AL_SAME_HEIGHT: {
            const int rh = grClamp32(static_cast<int64_t>(R.y1) - R.y0);
            x[XF_NUM_Y] = rh;
            x[XF_DEN_Y] = b.h;
            x[XF_FROM_Y] = e.y0;
            x[XF_TO_Y] = grClamp32(e.y0 + (static_cast<int64_t>(b.h) - rh) / 2);
            break;
        }
        default:
            break;
    }
}

// The transform of one thing's box b for code: onto the reference R, or about its own centre.
void alignTransform(int* x, int code, const AlignBox& b, const GRect& R) {
    switch (code) {
        case AL_WIDTH_TO_HEIGHT:
            centreOn(x, b);
            x[XF_NUM_X] = b.h;
            x[XF_DEN_X] = b.w;
            break;
        case AL_HEIGHT_TO_WIDTH:
            centreOn(x, b);
            x[XF_NUM_Y] = b.w;
            x[XF_DEN_Y] = b.h;
            break;
        case AL_FLIP_H:
            x[XF_FROM_X] = x[XF_TO_X] = b.cx;
            x[XF_NUM_X] = -1;
            break;
        case AL_FLIP_V:
            x[XF_FROM_Y] = x[XF_TO_Y] = b.cy;
            x[XF_NUM_Y] = -1;
            break;
        case AL_SHRINK:
        case AL_GROW:
            shrinkOrGrow(x, b, code == AL_GROW);
            break;
        case AL_SCALE:
        case AL_ROTATE:
            centreOn(x, b);
            break;
        default:
            alignToReference(x, code, b, R);
            break;
    }
}

}  // namespace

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
    const bool haveRef = alignReference(gfx, code, list, n, &R);

    int* x = gfx->xform;
    bool collapsed = false, chartSkipped = false;
    for (int i = 0; i < n; ++i) {
        thing* t = list[i];
        if (code < AL_WIDTH_TO_HEIGHT && !haveRef) continue;
        GRect e{};
        oExtent(gfx, t, &e);
        const AlignBox b = alignBox(e);
        alignTransform(x, code, b, R);
        if (code == AL_ROTATE && (t->flags & BGOBJ)) {
            chartSkipped = true;
            continue;
        }
        if (needs_scale_check(gfx, code)) scaleCheck(gfx, &e);
        if (code != AL_ROTATE && ((b.w != 0 && x[XF_NUM_X] == 0) || (b.h != 0 && x[XF_NUM_Y] == 0)))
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
    std::vector<int> centres;
    bool anyOrder = true;
    thing** list = collectMarked(gfx, &n, horizontal, &centres, &anyOrder);
    if (!list) return;
    const std::vector<int> order = scanOrder(centres.data(), n);
    std::vector<int> sizes;
    if (gaps)
        for (int i = 0; i < n; ++i) sizes.push_back(oSize(gfx, list[i], horizontal));
    auto at = [&](int k) { return order[static_cast<size_t>(k)]; };
    int64_t first = centres[static_cast<size_t>(at(0))];
    int64_t span = centres[static_cast<size_t>(at(n - 1))] - first;
    if (gaps) {
        first -= sizes[static_cast<size_t>(at(0))] / 2;
        span -= sizes[static_cast<size_t>(at(0))] / 2;
        for (int k = 1; k < n - 1; ++k) span -= sizes[static_cast<size_t>(at(k))];
        span -= sizes[static_cast<size_t>(at(n - 1))] / 2;
    }
    resetTransform(gfx, true, true);
    // The spacing is shared among the things placed, so that it ends on the last of them even
    // when some marked things are locked or nested.
    const int64_t parts = n > 1 ? n - 1 : 1;
    int* x = gfx->xform;
    int* from = &x[horizontal ? XF_FROM_X : XF_FROM_Y];
    int* to = &x[horizontal ? XF_TO_X : XF_TO_Y];
    auto toWin = [&](int v) { return horizontal ? grPageToWinX(gfx, v) : grPageToWinY(gfx, v); };
    if (anyOrder) {
        // Each thing's move depends only on its place in centre order and its own centre and
        // size, so the moves are made in list order, the order the things lie in memory.
        std::vector<std::pair<int, int>> moves(static_cast<size_t>(n));
        for (int k = 0; k < n; ++k) {
            const int i = at(k);
            int64_t target = k * span / parts + first;
            if (gaps) {
                const int s = sizes[static_cast<size_t>(i)];
                first += s;
                target += s / 2;
            }
            moves[static_cast<size_t>(i)] = {toWin(centres[static_cast<size_t>(i)]), toWin(grClamp32(target))};
        }
        for (int i = 0; i < n; ++i) {
            *from = moves[static_cast<size_t>(i)].first;
            *to = moves[static_cast<size_t>(i)].second;
            thing* t = list[i];
            hidePart(gfx, t, 0);
            t->flags &= ~UNSHOWN;
            updatePart(gfx, t, 1);
            // A path thing's update measured its extents from its points alone; the erase
            // of its new place takes them as they are.
            if (t->npaths > 0 && t->paths)
                setUNSHOWNMeasured(gfx, t);
            else
                hidePart(gfx, t, 0);
            t->flags &= ~UNSHOWN;
        }
        gfree(gfx, list);
        return;
    }
    // Moving a chart's part may move its other parts: each centre and size is read just before
    // its move, in centre order.
    for (int k = 0; k < n; ++k) {
        thing* t = list[at(k)];
        // In centre order the things are met out of the order they lie in memory.
        if (k + 8 < n) __builtin_prefetch(list[at(k + 8)]);
        int64_t target = k * span / parts + first;
        if (gaps) {
            const int s = oSize(gfx, t, horizontal);
            first += s;
            target += s / 2;
        }
        *from = toWin(oCenter(gfx, t, horizontal));
        *to = toWin(grClamp32(target));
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
