// A document holding a thing of every type and the tables they refer to, for the tests that
// carry whole documents through the host's converter.
#ifndef GRAPHICS_CORE_EVERYKIND_TESTING_H
#define GRAPHICS_CORE_EVERYKIND_TESTING_H

#include <cstring>
#include <string>

#include "core/colormaps.h"
#include "core/docopen.h"
#include "core/docs_testing.h"
#include "core/extents.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/things.h"

// Builds one page by hand that exercises the converter with as many fields set as possible. The
// small helpers allocate paths, shapes and strings in the task's memory, and build() uses them to
// fill each thing's data, then the colour map and link table that images and insets refer to, and
// last adds the finished things to the paint list and measures them. Tests call build() once the
// fixture has its context, then save() to get the document as converted text, which they can
// compare or load again. The values are mostly distinct, so that swapped or lost fields show up.
struct EveryKindDoc : DocFixture {
    // Both point lists are copied into task memory, since the initializer lists die with the call.
    // Without control points ctl stays null and nctl is 0.
    Path* pathOf(std::initializer_list<GPoint> pts, std::initializer_list<GPoint> ctl = {}) {
        auto* p = static_cast<Path*>(gloc(g, sizeof(Path)));
        p->npts = static_cast<int32_t>(pts.size());
        p->nctl = static_cast<int32_t>(ctl.size());
        p->pts = static_cast<GPoint*>(gloc(g, sizeof(GPoint) * pts.size()));
        std::memcpy(p->pts, pts.begin(), sizeof(GPoint) * pts.size());
        p->ctl = ctl.size() ? static_cast<GPoint*>(gloc(g, sizeof(GPoint) * ctl.size())) : nullptr;
        if (p->ctl) std::memcpy(p->ctl, ctl.begin(), sizeof(GPoint) * ctl.size());
        return p;
    }
    thing* shape(int type, std::initializer_list<GPoint> pts) {
        thing* t = makeThing(g, type, &g->newAttr);
        t->paths = pathOf(pts);
        t->npaths = 1;
        return t;
    }
    thing* text(const char16_t* s, int size) {
        thing* t = makeThing(g, TEXT, &g->newAttr);
        auto* d = static_cast<TextData*>(t->data);
        d->len = static_cast<int32_t>(std::char_traits<char16_t>::length(s));
        d->chars = static_cast<uint16_t*>(gloc(g, 2 * (d->len + 1)));
        for (int i = 0; i <= d->len; ++i) d->chars[i] = s[i];
        t->attr.fontSize = size;
        t->attr.mask0 |= A0_FONT_SIZE;
        // Measuring leaves text strings with the box they already hold, so it is given here.
        t->box = GRect{10, 20, 30, 40};
        return t;
    }
    std::string save() { return convertedText(g); }
    // One page holding a thing of every type and the tables they refer to.
    void build() {
        const GPoint box[] = {{0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0}};
        thing* r = shape(RECT, {box[0], box[1], box[2], box[3], box[4]});
        static_cast<RectData*>(r->data)->xRad = 7;
        r->flags |= HIDDEN | MARKED;  // the mark is the editor's and is not kept
        r->layer = 1;
        r->assoc = 2;
        r->attr.shadowType = 2, r->attr.shadowColor = 4;
        thing* e = shape(ELL, {box[0], box[1], box[2], box[3], box[4]});
        static_cast<EllData*>(e->data)->sides = 5;
        thing* e2 = shape(ELL2, {{0, 0}, {9, 9}});
        thing* ln = shape(LINE, {{1, 2}, {3, 4}});
        thing* poly = shape(POLY, {{0, 0}, {50, 80}});
        // Copies the Path structure but not its arrays, so the thing takes over the new points and
        // control points.
        poly->paths[0] = *pathOf({{0, 0}, {50, 80}}, {{10, 10}, {20, 20}});
        poly->clip = static_cast<ClipMask*>(gloc(g, sizeof(ClipMask)));
        // Four points satisfy clipMaskUsable, and points 0 and 2 span the clip rectangle 0,0 to
        // 60,60. tPathExtent cuts a path reaching 50,80 down to 50,60 with it.
        poly->clip->paths = pathOf({{0, 0}, {60, 0}, {60, 60}, {0, 0}});
        poly->clip->npaths = 1;
        thing* stroke = shape(STROKE, {{5, 5}, {6, 9}, {7, 2}});
        thing* region = makeThing(g, REGION, &g->newAttr);
        region->box = region->extent = GRect{1, 1, 8, 8};

        thing* tb = makeThing(g, TEXTBOX, &g->newAttr);
        auto* td = static_cast<TextBoxData*>(tb->data);
        td->nitems = 2;
        td->items = static_cast<thing**>(gloc(g, sizeof(thing*) * 2));
        td->items[0] = text(u"Hello \u263a", 120000);
        td->items[1] = text(u"two\nlines", 240000);
        td->offx = 3, td->valign = 1;
        td->xform.npts1 = 7;
        td->xform.pts1 = static_cast<GPoint*>(gloc(g, sizeof(GPoint) * 7));
        // The points run from 100,200 to 106,212, so each one differs in both coordinates.
        for (int i = 0; i < 7; ++i) td->xform.pts1[i] = GPoint{100 + i, 200 + 2 * i};
        tb->flags |= BOUNDERSET;
        tb->extent = GRect{90, 190, 120, 220};

        Cmap m{0, nullptr};
        const int map = addCmap(g, &m);
        loadCmapEntry(g, map, "Ink", 0, 0, 1, 2, 3, 4);
        loadCmapEntry(g, map, "None", 1, 0, 0, 0, 0, 0);
        thing* img = makeThing(g, IMAGE, &g->newAttr);
        auto* id = static_cast<ImageData*>(img->data);
        id->height = 2, id->width = 3, id->depth = 8, id->rowbytes = 4, id->maskrowbytes = 2, id->cmap = map;
        // Two rows of 4 bytes make 8, one byte more per row than the 3 pixels of 8 bits need, so
        // row padding is carried too. The mask likewise takes 2 rows of 2 bytes.
        id->pixels = static_cast<uint8_t*>(gloc(g, 8));
        // The product wraps at a byte: the last value is 7 * 37 = 259, stored as 3.
        for (int i = 0; i < 8; ++i) id->pixels[i] = static_cast<uint8_t>(i * 37);
        id->mask = static_cast<uint8_t*>(gloc(g, 4));
        std::memset(id->mask, 0xa5, 4);
        id->xform.npts1 = 4;
        id->xform.pts1 = static_cast<GPoint*>(gloc(g, sizeof(GPoint) * 4));
        for (int i = 0; i < 4; ++i) id->xform.pts1[i] = GPoint{i * 10, i * 5};

        g->links = static_cast<LinkInfo*>(regloc(g, g->links, sizeof(LinkInfo)));
        // Zeroed first, so that the link fields not set below have a known value.
        std::memset(g->links, 0, sizeof(LinkInfo));
        // The path's 6 characters and its terminator fit into the 8 bytes.
        g->links[0].path = static_cast<char*>(gloc(g, 8));
        std::strcpy(g->links[0].path, "/a b/c");
        g->links[0].inset.docType = 51;
        g->nlinks = 1;
        thing* ins = makeThing(g, INSET, &g->newAttr);
        *static_cast<InsetData*>(ins->data) = InsetData{{0, 0, 400, 300}, 500, 0, 1 << 6, 0};

        thing* ph = makeThing(g, PLACEHOLDER, &g->newAttr);
        auto* pd = static_cast<PlaceholderData*>(ph->data);
        pd->kind = 2, pd->pflags = 2, pd->prect = GRect{0, 0, 500, 500};
        // The content hangs off the placeholder alone and is not added to the paint list.
        pd->content = shape(LINE, {{0, 0}, {5, 5}});
        pd->content->flags |= TEMPLATETEXT;
        pd->build = static_cast<BuildInfo*>(gloc(g, sizeof(BuildSettings)));
        *pd->build = BuildSettings{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

        thing* grp = makeThing(g, GROUP, &g->newAttr);
        tAddToGroup(g, grp, shape(POLY, {{0, 0}, {1, 1}}), -1);
        tAddToGroup(g, grp, nullptr, -1);

        for (thing* t : {r, e, e2, ln, poly, stroke, region, tb, img, ins, ph, grp})
            tAddToPaintList(g, t, -1, 1);
        g->cmaps[0].entries[3].cyan = 77;  // the document map edited
        // Comes last, because it measures the things already on the page.
        calcExtents(g, g->rootGroup);
    }
};

#endif
