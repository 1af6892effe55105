// Legend samples: a small picture of each series in its own attributes, made at the origin in a
// square cell, and the re-derivation of a several-part sample's parts from its group's set when
// the series' attributes change later.
#include <stdint.h>

#include <cstring>
#include <vector>

#include "attr.h"
#include "chart/layout/axes.h"
#include "chart/layout/legend.h"
#include "core/copy.h"
#include "core/dispose.h"
#include "core/extents.h"
#include "core/memory.h"
#include "core/stateguards.h"
#include "core/things.h"
#include "core/transform.h"
#include "core/zoomguard.h"
#include "edit/edit.h"
#include "gfx.h"
#include "kv/textengine.h"
#include "thing.h"

namespace {

// How a part's set is derived from its sample's: a plain copy; the S2 line without its marks;
// the S2 marker part without width; the line rule; the box rule (the line rule, solid filled).
enum Rule { R_COPY, R_NO_MARKS, R_NO_WIDTH, R_LINE, R_BOX };

// Coordinates of the cell in the units of the sample table: h = s / 2, q = s / 4, t = s / 3.
enum Unit { U0, UH, UQ, U3Q, UT, U2T, US };

struct PartSpec {
    int32_t type;  // LINE or RECT
    Rule rule;
    Unit x0, y0, x1, y1;  // a line's two ends, or a rectangle's corners
};

struct SampleSpec {
    int nparts;
    PartSpec parts[4];
};

// The several-part samples, parts in child order.
constexpr SampleSpec kS2 = {2, {{LINE, R_NO_MARKS, U0, UH, US, UH}, {LINE, R_NO_WIDTH, UH, UH, UH, UH}}};
constexpr SampleSpec kS5 = {
    3, {{LINE, R_LINE, UH, U0, UH, US}, {LINE, R_LINE, UQ, U0, UH, U0}, {LINE, R_LINE, UH, US, U3Q, US}}};
constexpr SampleSpec kS6 = {
    3, {{LINE, R_LINE, UH, U0, UH, US}, {LINE, R_LINE, UQ, U0, U3Q, U0}, {LINE, R_LINE, UQ, US, U3Q, US}}};
constexpr SampleSpec kS7 = {
    3, {{LINE, R_LINE, UH, U0, UH, US}, {LINE, R_LINE, UQ, UQ, UH, UQ}, {LINE, R_LINE, UH, U3Q, U3Q, U3Q}}};
constexpr SampleSpec kS8 = {4,
                            {{LINE, R_LINE, UH, U0, UH, US},
                             {LINE, R_LINE, UQ, U0, U3Q, U0},
                             {LINE, R_LINE, UQ, US, U3Q, US},
                             {RECT, R_BOX, UQ, UT, U3Q, U2T}}};
constexpr SampleSpec kS9 = {2, {{LINE, R_LINE, UH, U0, UH, US}, {RECT, R_BOX, UQ, UT, U3Q, U2T}}};

struct Cell {
    int64_t s, h, q, t;
    explicit Cell(int size) : s(size), h(size / 2), q(size / 4), t(size / 3) {}
    // The cell size is a document's text height: coordinates are formed wide and held.
    int32_t at(Unit u) const {
        switch (u) {
            case UH:
                return grClamp32(h);
            case UQ:
                return grClamp32(q);
            case U3Q:
                return grClamp32(3 * q);
            case UT:
                return grClamp32(t);
            case U2T:
                return grClamp32(2 * t);
            case US:
                return grClamp32(s);
            default:
                return 0;
        }
    }
};

void setWord(Attr& a, int word, int32_t Attr::*field, int32_t value) {
    a.*field = value;
    attrSetBit(&a, word);
}

void applyRule(Attr& a, Rule r) {
    switch (r) {
        case R_NO_MARKS:
            setWord(a, AW_joinSymbol, &Attr::joinSymbol, 0);
            setWord(a, AW_firstSymbol, &Attr::firstSymbol, 0);
            setWord(a, AW_finalSymbol, &Attr::finalSymbol, 0);
            break;
        case R_NO_WIDTH:
            setWord(a, AW_lineWeight, &Attr::lineWeight, 0);
            break;
        case R_LINE:
        case R_BOX:
            setWord(a, AW_lineWeight, &Attr::lineWeight, 1);
            setWord(a, AW_joinSymbol, &Attr::joinSymbol, 0);
            setWord(a, AW_firstSymbol, &Attr::firstSymbol, 0);
            setWord(a, AW_finalSymbol, &Attr::finalSymbol, 0);
            setWord(a, AW_lineStyle, &Attr::lineStyle, 0);
            if (r == R_BOX) {
                setWord(a, AW_fillStyle, &Attr::fillStyle, 5);
                setWord(a, AW_fillIndex, &Attr::fillIndex, 1000);
            }
            break;
        default:
            break;
    }
}

BgGroup* seriesOf(BgChart* chart, int i) {
    return chart && chart->groups && i >= 0 && i < chart->nGroups ? &chart->groups[i] : nullptr;
}

// A chart part of the type with one path through the points and a set derived from base.
thing* part(GFX* gfx, int type, const Attr& base, Rule rule, const GPoint* pts, int n) {
    thing* t = makePrim(gfx, type);
    if (!t) return nullptr;
    t->flags |= CHARTPART;
    t->attr = base;
    applyRule(t->attr, rule);
    auto* p = static_cast<Path*>(gloc(gfx, sizeof(Path)));
    auto* points = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * static_cast<size_t>(n)));
    if (!p || !points) {
        gfree(gfx, p);
        gfree(gfx, points);
        disposeThing(gfx, t, 1);
        return nullptr;
    }
    for (int k = 0; k < n; ++k) points[k] = pts[k];
    *p = Path{};
    p->npts = n;
    p->pts = points;
    t->paths = p;
    t->npaths = 1;
    calcExtents(gfx, t);
    return t;
}

thing* boxPart(GFX* gfx, int type, const Attr& base, Rule rule, int32_t x0, int32_t y0, int32_t x1,
               int32_t y1) {
    const GPoint p[5] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
    return part(gfx, type, base, rule, p, 5);
}

// A group sample: attributes apply to it as one object, its parts derived from its set.
thing* sampleGroup(GFX* gfx, const Attr& base, int nslots) {
    thing* g = makePrim(gfx, GROUP);
    if (!g) return nullptr;
    g->flags |= CHARTPART | SOLIDGROUP;
    g->attr = base;
    auto* d = tData<GroupData>(g);
    if (!d) return g;
    d->items = static_cast<thing**>(gloc(gfx, sizeof(thing*) * static_cast<size_t>(nslots)));
    if (!d->items) return g;
    d->nitems = nslots;
    for (int k = 0; k < nslots; ++k) d->items[k] = nullptr;
    return g;
}

thing* tableSample(GFX* gfx, BgChart* chart, int i, int s, const SampleSpec& spec) {
    BgGroup* gr = seriesOf(chart, i);
    if (!gr) return nullptr;
    thing* g = sampleGroup(gfx, gr->dataAttr, spec.nparts);
    if (!g) return nullptr;
    auto* d = tData<GroupData>(g);
    const Cell c(s);
    for (int k = 0; k < spec.nparts; ++k) {
        const PartSpec& ps = spec.parts[k];
        thing* t = ps.type == RECT ? boxPart(gfx, RECT, gr->dataAttr, ps.rule, c.at(ps.x0), c.at(ps.y0),
                                             c.at(ps.x1), c.at(ps.y1))
                                   : nullptr;
        if (ps.type == LINE) {
            const GPoint p[2] = {{c.at(ps.x0), c.at(ps.y0)}, {c.at(ps.x1), c.at(ps.y1)}};
            t = part(gfx, LINE, gr->dataAttr, ps.rule, p, 2);
        }
        if (d && d->items && k < d->nitems)
            d->items[k] = t;
        else
            disposeThing(gfx, t, 1);
    }
    calcExtents(gfx, g);
    return g;
}

// The parts of a sample of the spec's shape again from the sample's own set.
void rederive(GFX* gfx, thing* sample, const SampleSpec& spec) {
    if (!sample || sample->type != GROUP) return;
    auto* d = tData<GroupData>(sample);
    if (!d || !d->items || d->nitems < spec.nparts) return;
    for (int k = 0; k < spec.nparts; ++k) {
        thing* t = d->items[k];
        if (!t) continue;
        t->attr = sample->attr;
        applyRule(t->attr, spec.parts[k].rule);
        calcExtents(gfx, t);
    }
    calcExtents(gfx, sample);
}

}  // namespace

int legend_needs_a_box(GFX* gfx, BgChart* chart, int type) {
    if (!chart) return 1;
    if (chart->threeD) return 1;
    switch (chChartType(chart)) {
        case BG_CHART_PERCENT:
        case BG_CHART_HISTOGRAM:
        case BG_CHART_STRATA:
        case BG_CHART_SURFACE:
        case BG_CHART_HISTO_HYT:
            return 1;
        default:
            break;
    }
    // Bars, strata and every stacked kind show a filled sample.
    if (ch_is_stacked(gfx, type)) return 1;
    switch (type) {
        case BG_GROUP_BAR:
        case BG_GROUP_LEAGUE_BAR:
        case BG_GROUP_STRATA:
            return 1;
        default:
            return 0;
    }
}

thing* createLegS1(GFX* gfx, BgChart* chart, int i, int s) {
    BgGroup* gr = seriesOf(chart, i);
    if (!gr) return nullptr;
    thing* t = boxPart(gfx, RECT, gr->dataAttr, R_COPY, 0, 0, s, s);
    return t;
}

thing* createLegS2(GFX* gfx, BgChart* chart, int i, int s) {
    return tableSample(gfx, chart, i, s, kS2);
}

thing* createLegS3(GFX* gfx, BgChart* chart, int i, int s) {
    BgGroup* gr = seriesOf(chart, i);
    if (!gr) return nullptr;
    thing* object = gr->CUSTOM_PART_NAME ? extractUDOThing(gfx, gr->CUSTOM_PART_NAME) : nullptr;
    if (!object) return createLegS1(gfx, chart, i, s);
    thing* copy = tCopy(gfx, object, 1, 1, 0, 1);
    if (!copy) return createLegS1(gfx, chart, i, s);
    copy->flags &= ~BGOBJ;
    thing* g = sampleGroup(gfx, gr->dataAttr, 1);
    auto* d = g ? tData<GroupData>(g) : nullptr;
    if (!d || !d->items) {
        disposeThing(gfx, copy, 1);
        disposeThing(gfx, g, 1);
        return createLegS1(gfx, chart, i, s);
    }
    {
        // Scaling the copy borrows the editor's pending transform and zoom and gives them back.
        const TransformGuard pending(gfx, ~0u);
        const ZoomGuard zoom(gfx, ZoomGuard::AsItIs{});
        int32_t* x = gfx->xform;
        // Scaled about the origin: only the size counts, the copy is moved to the origin after.
        x[XF_FROM_X] = x[XF_FROM_Y] = x[XF_TO_X] = x[XF_TO_Y] = 0;
        x[XF_NUM_X] = x[XF_NUM_Y] = s;
        const int64_t w = static_cast<int64_t>(copy->box.x1) - copy->box.x0;
        const int64_t h = static_cast<int64_t>(copy->box.y1) - copy->box.y0;
        x[XF_DEN_X] = grClamp32((w < 0 ? -w : w) + 1);
        x[XF_DEN_Y] = grClamp32((h < 0 ? -h : h) + 1);
        gfx->drawFlags |= DF_SCALE_X | DF_SCALE_Y;
        updatePart(gfx, copy, 1);
    }
    shiftThing(gfx, copy, grClamp32(-static_cast<int64_t>(copy->box.x0)),
               grClamp32(-static_cast<int64_t>(copy->box.y0)));
    d->items[0] = copy;
    calcExtents(gfx, g);
    return g;
}

thing* createLegS4(GFX* gfx, BgChart* chart, int i, int s) {
    BgGroup* gr = seriesOf(chart, i);
    if (!gr) return nullptr;
    thing* t = boxPart(gfx, ELL, gr->dataAttr, R_COPY, 0, 0, s, s);
    if (!t) return nullptr;
    if (auto* e = tData<EllData>(t)) {
        e->sides = 0;
        e->start = 0;
        e->end = 3600;
    }
    calcExtents(gfx, t);
    return t;
}

thing* createLegS5(GFX* gfx, BgChart* chart, int i, int s) {
    return tableSample(gfx, chart, i, s, kS5);
}
thing* createLegS6(GFX* gfx, BgChart* chart, int i, int s) {
    return tableSample(gfx, chart, i, s, kS6);
}
thing* createLegS7(GFX* gfx, BgChart* chart, int i, int s) {
    return tableSample(gfx, chart, i, s, kS7);
}
thing* createLegS8(GFX* gfx, BgChart* chart, int i, int s) {
    return tableSample(gfx, chart, i, s, kS8);
}
thing* createLegS9(GFX* gfx, BgChart* chart, int i, int s) {
    return tableSample(gfx, chart, i, s, kS9);
}

thing* createLegSample(GFX* gfx, BgChart* chart, int i, int s) {
    BgGroup* gr = seriesOf(chart, i);
    if (!gr) return nullptr;
    // No sample copies the series' shadow; the series keeps it.
    const int32_t shadow = gr->dataAttr.shadowType;
    gr->dataAttr.shadowType = 0;
    const int type = chGroupType(gr);
    thing* (*make)(GFX*, BgChart*, int, int) = createLegS1;
    if (!legend_needs_a_box(gfx, chart, type)) {
        switch (type) {
            case BG_GROUP_LINE:
            case BG_GROUP_CURVE:
            case BG_GROUP_TRENDLINE:
                make = createLegS2;
                break;
            case BG_GROUP_CUSTOM_BAR:
            case BG_GROUP_STACKED_CUSTOM_BAR:
                make = createLegS3;
                break;
            case BG_GROUP_BUBBLE:
                make = createLegS4;
                break;
            case BG_GROUP_HILO1:
                make = createLegS5;
                break;
            case BG_GROUP_HILO2:
                make = createLegS6;
                break;
            case BG_GROUP_HLCO1:
                make = createLegS7;
                break;
            case BG_GROUP_HLCO2:
                make = createLegS8;
                break;
            case BG_GROUP_HLCO3:
                make = createLegS9;
                break;
            default:  // hilo3 among them
                break;
        }
    }
    thing* sample = make(gfx, chart, i, s);
    gr->dataAttr.shadowType = shadow;
    return sample;
}

void attrLegS2(GFX* gfx, BgChart*, thing* sample) {
    rederive(gfx, sample, kS2);
}
void attrLegS5(GFX* gfx, BgChart*, thing* sample) {
    rederive(gfx, sample, kS5);
}
void attrLegS8(GFX* gfx, BgChart*, thing* sample) {
    rederive(gfx, sample, kS8);
}

void resetLegAttr(GFX* gfx, BgChart* chart, int type, thing* sample) {
    // Trend-line (S2) and hlco3 (S9) samples keep the parts they were made with.
    switch (type) {
        case BG_GROUP_LINE:
        case BG_GROUP_CURVE:
            attrLegS2(gfx, chart, sample);
            break;
        case BG_GROUP_HLCO1:
        case BG_GROUP_HILO1:
        case BG_GROUP_HILO2:
            attrLegS5(gfx, chart, sample);
            break;
        case BG_GROUP_HLCO2:
            attrLegS8(gfx, chart, sample);
            break;
        default:
            break;
    }
}

thing* extractUDOThing(GFX* gfx, const char* name) {
    if (!gfx || !name || !gfx->parts) return nullptr;
    const size_t len = std::strlen(name);
    std::vector<uint16_t> wide;  // widened once, at the name's own size, when a length matches
    for (int i = 0; i < gfx->nparts; ++i) {
        const ::part& p = gfx->parts[i];
        if (p.nameLength < 0 || static_cast<size_t>(p.nameLength) != len || (len && !p.name)) continue;
        if (wide.empty() && len) {
            wide.resize(len);
            // Each byte extended with its sign, as part names are made.
            for (size_t k = 0; k < len; ++k)
                wide[k] = static_cast<uint16_t>(static_cast<int16_t>(static_cast<signed char>(name[k])));
        }
        if (tx_strneq(gfx, p.name, wide.data(), static_cast<int>(len))) return p.thing;
    }
    return nullptr;
}
