// The stand-in text engine's fonts and measures: pixels and window units, the font of a run at
// the record's zoom, character advances (64ths of a pixel), the library's bullet test, the
// field transform and the bounds of laid-out characters.
#include <dlfcn.h>
#include <link.h>

#include <cstddef>
#include <cstring>

#include "kvs_drawing.h"
#include "kvs_toolkit.h"
#include "textengine_internal.h"

namespace kvs::te {

namespace {
const KvExportEntry* findEntry(const KvExportEntry* t, const char* name) {
    for (; t && t->name; ++t)
        if (!std::strcmp(t->name, name)) return t;
    return nullptr;
}

// How many objects the dynamic linker has loaded so far (it only counts up); 0 if it does not
// say.
unsigned long long objectsLoaded() {
    unsigned long long adds = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t size, void* out) {
            if (size >= offsetof(dl_phdr_info, dlpi_subs))
                *static_cast<unsigned long long*>(out) = info->dlpi_adds;
            return 1;  // the first object carries the counts
        },
        &adds);
    return adds;
}

}  // namespace

double unitsPerPxX() {
    int xn, xd, yn, yd;
    kvs::displayDots(&xn, &xd, &yn, &yd);
    return static_cast<double>(xn) / xd;
}
double unitsPerPxY() {
    int xn, xd, yn, yd;
    kvs::displayDots(&xn, &xd, &yn, &yd);
    return static_cast<double>(yn) / yd;
}

const kvs::TextFont& fontOf(TextEdit* r, const Run& run) {
    // size: ten-thousandths of a point -> window units (1000 an inch) at the zoom -> pixels,
    // a fraction of one too: the face is scaled to exactly that. A run without a size (the text
    // tool's typing has none) takes 10 points, about as large as the smallest bitmap font drew it
    // before (its line was 10 pixels), so typed text stays legible: a face at no size would draw
    // nothing.
    const int size = run.a.size > 0 ? run.a.size : 100000;
    double units = static_cast<double>(size) / 720000.0 * 1000.0 * static_cast<double>(zy(r)) / KV_ZOOM_ONE;
    return kvs::textFont(run.font.c_str(), run.a.bold, run.a.italic, units / unitsPerPxY());
}

int charPx(const kvs::TextFont& f, unsigned short c) {
    if (c > 13 && c < 256 && f.hasWidths) return f.widths[c];
    if (c == 10 || c == 13) return 0;
    if (c == 9) return std::max(1, 4 * kvs::textCharWidth(f, 32));
    return kvs::textCharWidth(f, c);
}

KvtNeedBulletFn needBulletFn() {
    if (const KvExportEntry* t = g().exports) {
        const KvExportEntry* e = findEntry(t, "kvtNeedBullet");
        return e ? reinterpret_cast<KvtNeedBulletFn>(e->func) : nullptr;
    }
    // Asked at every layout: the library's own table is looked up once, and a miss again only
    // after another object has been loaded (a lookup that fails costs a walk of every object's
    // symbols and an error record).
    using TableFn = const KvExportEntry* (*)();
    static TableFn tableFn = nullptr;
    static KvtNeedBulletFn fromTable = nullptr;
    static unsigned long long loadsAtMiss = 0;
    static bool missed = false;
    if (!tableFn) {
        const unsigned long long loads = objectsLoaded();
        if (missed && loads && loads == loadsAtMiss) return nullptr;
        auto fn = reinterpret_cast<TableFn>(dlsym(RTLD_DEFAULT, "GEGetExportTable"));
        if (!fn) {
            missed = true;
            loadsAtMiss = loads;
            return nullptr;
        }
        const KvExportEntry* e = findEntry(fn(), "kvtNeedBullet");
        fromTable = e ? reinterpret_cast<KvtNeedBulletFn>(e->func) : nullptr;
        tableFn = fn;
    }
    return fromTable;
}

void turn(Engine* e, const Run& run, double* c, double* s, double* sh) {
    double t = (e->field[0] + run.a.angle) * M_PI / 1800000.0;
    *c = std::cos(t);
    *s = std::sin(t);
    *sh = (e->field[3] + run.a.shear) / 10000.0;
}
void mapPt(double c, double s, double sh, double x, double y, double* ox, double* oy) {
    *ox = x * c + y * (sh * c + s);
    *oy = -x * s + y * (c - sh * s);
}

void boundsOf(TextEdit* r, int from, int to, KvtRect* rect) {
    *rect = KvtRect{0, 0, 0, 0};
    if (!r->engine) return;
    Engine* e = eng(r);
    const int n = static_cast<int>(e->text.size());
    if (to < 0 || to > n) to = n;
    from = std::clamp(from, 0, n);
    double c, s, sh;
    turn(e, e->runs.empty() ? e->def : e->runs[0], &c, &s, &sh);
    bool any = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const Line& l : e->lines) {
        if (n > 0 && (l.end <= from || l.start >= to) &&
            !(l.start == l.end && from <= l.start && l.start <= to))
            continue;
        int lx0 = l.x, lx1 = l.x + l.width;
        if (from > l.start && from < l.end) lx0 = e->table[from].x;
        if (to > l.start && to < l.end) lx1 = e->table[to].x;
        if (c == 1 && s == 0 && sh == 0) {  // unturned: the corners are the line's own
            const double ax = std::min(lx0, lx1), bx = std::max(lx0, lx1), ay = std::min(l.top, l.bottom),
                         by = std::max(l.top, l.bottom);
            if (!any) x0 = ax, x1 = bx, y0 = ay, y1 = by;
            x0 = std::min(x0, ax), x1 = std::max(x1, bx), y0 = std::min(y0, ay), y1 = std::max(y1, by);
            any = true;
            continue;
        }
        for (int k = 0; k < 4; ++k) {
            double px = k & 1 ? lx1 : lx0, py = k & 2 ? l.bottom : l.top, ox, oy;
            mapPt(c, s, sh, px, py, &ox, &oy);
            if (!any) x0 = x1 = ox, y0 = y1 = oy;
            x0 = std::min(x0, ox), x1 = std::max(x1, ox), y0 = std::min(y0, oy), y1 = std::max(y1, oy);
            any = true;
        }
    }
    *rect = any ? KvtRect{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
                          static_cast<int>(std::ceil(x1 - x0)), static_cast<int>(std::ceil(y1 - y0))}
                : KvtRect{0, 0, 0, 0};
}

}  // namespace kvs::te
