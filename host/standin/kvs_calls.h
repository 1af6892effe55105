// Recorded calls of the stand-in toolkit (kvs_toolkit.h) and of its inset services
// (kvs_insets.h) read by named fields: one struct per call that tests look into, its fields in
// the order the call records them. The recorders build their records from the same structs, so
// the place of each field is written once, here.
//
//     auto c = kvs::lastCallOf<kvs::TmPolylineCall>();
//     ASSERT_TRUE(c);
//     EXPECT_EQ(c->points, 5);
//
// A call struct names its call (kName) and lists its integer fields, `long` members, in
// ints() and its text fields, std::string members, in texts() when it has any. A call that
// records lists after them reads and writes that rest itself (readRest and writeRest).
#ifndef KVS_CALLS_H
#define KVS_CALLS_H

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "kvs_insets.h"
#include "kvs_toolkit.h"

namespace kvs {

namespace calls_detail {
template <class Call>
concept HasTexts = requires {
    Call::texts();
};
template <class Call>
concept HasRest = requires(Call c, const Call& k, std::span<const long> i, std::span<const std::string> t,
                           std::vector<long>& oi, std::vector<std::string>& ot) {
    c.readRest(i, t);
    k.writeRest(oi, ot);
};
}  // namespace calls_detail

// The record of a call: its integers and its texts, in order.
template <class Call>
void encodeCall(const Call& c, std::vector<long>& ints, std::vector<std::string>& texts) {
    // Drawing calls are recorded by the thousand: one block for the fields, not one per doubling.
    ints.reserve(ints.size() + Call::ints().size());
    for (auto m : Call::ints()) ints.push_back(c.*m);
    if constexpr (calls_detail::HasTexts<Call>)
        for (auto m : Call::texts()) texts.push_back(c.*m);
    if constexpr (calls_detail::HasRest<Call>) c.writeRest(ints, texts);
}

// A recorded call (a TkCall or an InsetCall) read as Call; none when it is another call or its
// record is too short for the fields.
template <class Call, class Record>
std::optional<Call> readCall(const Record& r) {
    static const std::vector<std::string> kNoTexts;
    const std::vector<std::string>* texts = &kNoTexts;
    if constexpr (requires { r.texts; }) texts = &r.texts;
    if (r.name != Call::kName || r.ints.size() < Call::ints().size()) return std::nullopt;
    Call c{};
    size_t i = 0, t = 0;
    for (auto m : Call::ints()) c.*m = r.ints[i++];
    if constexpr (calls_detail::HasTexts<Call>) {
        if (texts->size() < Call::texts().size()) return std::nullopt;
        for (auto m : Call::texts()) c.*m = (*texts)[t++];
    }
    if constexpr (calls_detail::HasRest<Call>)
        c.readRest(std::span<const long>(r.ints).subspan(i), std::span<const std::string>(*texts).subspan(t));
    return c;
}

// The last toolkit call of that kind, and every one in order.
template <class Call>
std::optional<Call> lastCallOf() {
    const TkCall* c = lastCall(Call::kName);
    return c ? readCall<Call>(*c) : std::nullopt;
}
template <class Call>
std::vector<Call> callsOf() {
    std::vector<Call> out;
    for (const TkCall& c : toolkitCalls())
        if (auto k = readCall<Call>(c)) out.push_back(*k);
    return out;
}
// The last inset call of that kind.
template <class Call>
std::optional<Call> lastInsetCallOf() {
    const InsetCall* c = lastInsetCall(Call::kName);
    return c ? readCall<Call>(*c) : std::nullopt;
}

// Records a toolkit call from its struct.
template <class Call>
void recordCall(const Call& c) {
    std::vector<long> ints;
    std::vector<std::string> texts;
    encodeCall(c, ints, texts);
    recordToolkitCall(Call::kName, std::move(ints), std::move(texts));
}

// ---- windows, messages and bars

struct TmCreateCall {
    static constexpr const char* kName = "TmCreate";
    long flags, x, y, width, height, kind, menuBar, appId, curPage, pageCount, hScrollMax, vScrollMax;
    std::string title, iconName;
    static constexpr auto ints() {
        return std::array{&TmCreateCall::flags,     &TmCreateCall::x,          &TmCreateCall::y,
                          &TmCreateCall::width,     &TmCreateCall::height,     &TmCreateCall::kind,
                          &TmCreateCall::menuBar,   &TmCreateCall::appId,      &TmCreateCall::curPage,
                          &TmCreateCall::pageCount, &TmCreateCall::hScrollMax, &TmCreateCall::vScrollMax};
    }
    static constexpr auto texts() { return std::array{&TmCreateCall::title, &TmCreateCall::iconName}; }
};

// TmPokeDialogs and TmQuietPokeDialogs.
struct PokeDialogsFields {
    long window, code;
    std::string arg;
    static constexpr auto ints() { return std::array{&PokeDialogsFields::window, &PokeDialogsFields::code}; }
    static constexpr auto texts() { return std::array{&PokeDialogsFields::arg}; }
};
struct TmPokeDialogsCall : PokeDialogsFields {
    static constexpr const char* kName = "TmPokeDialogs";
};
struct TmQuietPokeDialogsCall : PokeDialogsFields {
    static constexpr const char* kName = "TmQuietPokeDialogs";
};

struct KvDirectInfoMessageCall {
    static constexpr const char* kName = "KvDirectInfoMessage";
    long window;
    std::string text;
    static constexpr auto ints() { return std::array{&KvDirectInfoMessageCall::window}; }
    static constexpr auto texts() { return std::array{&KvDirectInfoMessageCall::text}; }
};

struct KvDirectInfoCodeCall {
    static constexpr const char* kName = "KvDirectInfoCode";
    long window, code;
    static constexpr auto ints() {
        return std::array{&KvDirectInfoCodeCall::window, &KvDirectInfoCodeCall::code};
    }
};

struct KvSetButtonBarButtonCall {
    static constexpr const char* kName = "KvSetButtonBarButton";
    long window, button;
    static constexpr auto ints() {
        return std::array{&KvSetButtonBarButtonCall::window, &KvSetButtonBarButtonCall::button};
    }
};

struct KvModifyPageBarCall {
    static constexpr const char* kName = "KvModifyPageBar";
    long window, page, count;
    static constexpr auto ints() {
        return std::array{&KvModifyPageBarCall::window, &KvModifyPageBarCall::page,
                          &KvModifyPageBarCall::count};
    }
};

// ---- palettes and the ribbon

// The count colours of each list and the count names and icon names of the items.
struct KvLoadPaletteColormapCall {
    static constexpr const char* kName = "KvLoadPaletteColormap";
    long window, count, mapFlag;
    std::vector<long> colors{}, colors2{};
    std::vector<std::string> names{}, icons{};
    static constexpr auto ints() {
        return std::array{&KvLoadPaletteColormapCall::window, &KvLoadPaletteColormapCall::count,
                          &KvLoadPaletteColormapCall::mapFlag};
    }
    void readRest(std::span<const long> i, std::span<const std::string> t) {
        const size_t n = count > 0 ? static_cast<size_t>(count) : 0;
        colors.assign(i.begin(), i.begin() + static_cast<long>(std::min(n, i.size())));
        i = i.subspan(colors.size());
        colors2.assign(i.begin(), i.begin() + static_cast<long>(std::min(n, i.size())));
        names.assign(t.begin(), t.begin() + static_cast<long>(std::min(n, t.size())));
        t = t.subspan(names.size());
        icons.assign(t.begin(), t.begin() + static_cast<long>(std::min(n, t.size())));
    }
    void writeRest(std::vector<long>& i, std::vector<std::string>& t) const {
        i.insert(i.end(), colors.begin(), colors.end());
        i.insert(i.end(), colors2.begin(), colors2.end());
        t.insert(t.end(), names.begin(), names.end());
        t.insert(t.end(), icons.begin(), icons.end());
    }
};

struct KvLoadNewRibbonCall {
    static constexpr const char* kName = "KvLoadNewRibbon";
    long window, count, current, pixel;
    std::string caption;
    static constexpr auto ints() {
        return std::array{&KvLoadNewRibbonCall::window, &KvLoadNewRibbonCall::count,
                          &KvLoadNewRibbonCall::current, &KvLoadNewRibbonCall::pixel};
    }
    static constexpr auto texts() { return std::array{&KvLoadNewRibbonCall::caption}; }
};

struct KvChangeRibbonColorCall {
    static constexpr const char* kName = "KvChangeRibbonColor";
    long window, cyan, magenta, yellow, black, alpha, transparent, position;
    static constexpr auto ints() {
        return std::array{&KvChangeRibbonColorCall::window,      &KvChangeRibbonColorCall::cyan,
                          &KvChangeRibbonColorCall::magenta,     &KvChangeRibbonColorCall::yellow,
                          &KvChangeRibbonColorCall::black,       &KvChangeRibbonColorCall::alpha,
                          &KvChangeRibbonColorCall::transparent, &KvChangeRibbonColorCall::position};
    }
};

// ---- drawing

// The clip is {x, y, width, height} in window units (0 when none was given); masks counts the
// mask polygons, points the points of all the paths.
struct TmPolylineCall {
    static constexpr const char* kName = "TmPolyline";
    long window, paths, rasterOp, pathFlags, clipX, clipY, clipWidth, clipHeight, masks, points;
    static constexpr auto ints() {
        return std::array{&TmPolylineCall::window,    &TmPolylineCall::paths,      &TmPolylineCall::rasterOp,
                          &TmPolylineCall::pathFlags, &TmPolylineCall::clipX,      &TmPolylineCall::clipY,
                          &TmPolylineCall::clipWidth, &TmPolylineCall::clipHeight, &TmPolylineCall::masks,
                          &TmPolylineCall::points};
    }
};

struct TmFillRectCall {
    static constexpr const char* kName = "TmFillRect";
    long window, x, y, width, height, op, pattern, fore, back, originX, originY;
    static constexpr auto ints() {
        return std::array{&TmFillRectCall::window,  &TmFillRectCall::x,      &TmFillRectCall::y,
                          &TmFillRectCall::width,   &TmFillRectCall::height, &TmFillRectCall::op,
                          &TmFillRectCall::pattern, &TmFillRectCall::fore,   &TmFillRectCall::back,
                          &TmFillRectCall::originX, &TmFillRectCall::originY};
    }
};

struct KvDrawHandleCall {
    static constexpr const char* kName = "KvDrawHandle";
    long window, x, y, kind, hAlign, vAlign;
    static constexpr auto ints() {
        return std::array{&KvDrawHandleCall::window, &KvDrawHandleCall::x,      &KvDrawHandleCall::y,
                          &KvDrawHandleCall::kind,   &KvDrawHandleCall::hAlign, &KvDrawHandleCall::vAlign};
    }
};

// KvDrawLines and KvDrawPoints: count points within {left .. right, top .. bottom}.
struct GridFields {
    long window, count, left, right, top, bottom;
    static constexpr auto ints() {
        return std::array{&GridFields::window, &GridFields::count, &GridFields::left,
                          &GridFields::right,  &GridFields::top,   &GridFields::bottom};
    }
};
struct KvDrawLinesCall : GridFields {
    static constexpr const char* kName = "KvDrawLines";
};
struct KvDrawPointsCall : GridFields {
    static constexpr const char* kName = "KvDrawPoints";
};

// ---- interaction

// The exclusive-or polyline's points, in window units.
struct TmPPLineCall {
    struct Point {
        long x, y;
    };
    static constexpr const char* kName = "TmPPLine";
    long window, count;
    std::vector<Point> points{};
    static constexpr auto ints() { return std::array{&TmPPLineCall::window, &TmPPLineCall::count}; }
    void readRest(std::span<const long> i, std::span<const std::string>) {
        for (size_t k = 0; k + 1 < i.size(); k += 2) points.push_back(Point{i[k], i[k + 1]});
    }
    void writeRest(std::vector<long>& i, std::vector<std::string>&) const {
        for (const Point& p : points) i.insert(i.end(), {p.x, p.y});
    }
};

// The box {x, y, width, height}, the arc from start through sweep (tenths of a degree) and the
// room the caller gave for points.
struct EllipseCall {
    static constexpr const char* kName = "ellipse";
    long x, y, width, height, start, sweep, capacity;
    static constexpr auto ints() {
        return std::array{&EllipseCall::x,       &EllipseCall::y,     &EllipseCall::width,
                          &EllipseCall::height,  &EllipseCall::start, &EllipseCall::sweep,
                          &EllipseCall::capacity};
    }
};

// The block copy's record as given: mils, the copy's corners after the window id and function.
struct TmBbltCall {
    static constexpr const char* kName = "TmBblt";
    long window, function, toX, toY, width, height, zero1, zero2, limitX, limitY, fromX, fromY, zero3;
    static constexpr auto ints() {
        return std::array{&TmBbltCall::window, &TmBbltCall::function, &TmBbltCall::toX,   &TmBbltCall::toY,
                          &TmBbltCall::width,  &TmBbltCall::height,   &TmBbltCall::zero1, &TmBbltCall::zero2,
                          &TmBbltCall::limitX, &TmBbltCall::limitY,   &TmBbltCall::fromX, &TmBbltCall::fromY,
                          &TmBbltCall::zero3};
    }
};

// A floating region's picture: its operation and position; the 13 words of the record follow.
struct KvMoveRegionCall {
    static constexpr const char* kName = "KvMoveRegion";
    long window, op, x, y;
    static constexpr auto ints() {
        return std::array{&KvMoveRegionCall::window, &KvMoveRegionCall::op, &KvMoveRegionCall::x,
                          &KvMoveRegionCall::y};
    }
};

// ---- inset services (kvs::insetCalls)

struct KvSlideshowCall {
    static constexpr const char* kName = "KvSlideshow";
    long x0, y0, x1, y1, style, throttle;
    static constexpr auto ints() {
        return std::array{&KvSlideshowCall::x0, &KvSlideshowCall::y0,    &KvSlideshowCall::x1,
                          &KvSlideshowCall::y1, &KvSlideshowCall::style, &KvSlideshowCall::throttle};
    }
};

struct KvAnimateObjectCall {
    static constexpr const char* kName = "KvAnimateObject";
    long style, throttle, sx, sy, width, height, x0, y0, x1, y1;
    static constexpr auto ints() {
        return std::array{&KvAnimateObjectCall::style, &KvAnimateObjectCall::throttle,
                          &KvAnimateObjectCall::sx,    &KvAnimateObjectCall::sy,
                          &KvAnimateObjectCall::width, &KvAnimateObjectCall::height,
                          &KvAnimateObjectCall::x0,    &KvAnimateObjectCall::y0,
                          &KvAnimateObjectCall::x1,    &KvAnimateObjectCall::y1};
    }
};

}  // namespace kvs

#endif
