// Slide-show builds: the placeholder and unit of a build level counted over the whole slide,
// and one level of a slide rendered into a widget: the earlier units redrawn hidden or dimmed
// over a saved background and the new unit flying in through the host's pixmap animation.
#include <algorithm>
#include <vector>

#include "core/memory.h"
#include "core/viewport.h"
#include "pages/buildlist.h"
#include "pages/insetstate.h"
#include "pages/pages.h"
#include "render/render.h"

namespace {

// Set on a content only for the length of the repaint in twoUnits.
constexpr uint32_t kErasePending = 0x10000;

// Gives null for a placeholder without the build bit as well as for one without data, so callers
// handle both with one test.
PlaceholderData* buildData(thing* t) {
    PlaceholderData* d = tData<PlaceholderData>(t);
    return d && (d->pflags & 0x4) ? d : nullptr;
}

// The left and top edges come from the clip and the request's origin, the right and bottom from
// the clip and the window. With a clip of 0 to 6000, destX 500 and a window ending at 5000, the
// result runs from 500 to 5000.
GRect shown(GFX* gfx, const InsetInfoRecord* info) {
    const GRect& c = gfx->clipRect;
    return GRect{std::max(c.x0, info->destX), std::max(c.y0, info->destY), std::min(c.x1, gfx->winRect.x1),
                 std::min(c.y1, gfx->winRect.y1)};
}

void toPixels(GRect* r) {
    convMilsToPix(&r->x0, &r->y0);
    convMilsToPix(&r->x1, &r->y1);
}

// For edits allocated on the heap, as the tDrawBuildText functions return them: the contents go
// first, then the struct. Edits on the stack must not come here.
void releaseText(GFX* gfx, TextEdit* te) {
    if (!te) return;
    dkvtext(te);
    gfree(gfx, te);
}

// Text display clips to the inset rectangle while one is set; the build's layers are drawn
// without it.
void showText(GFX* gfx, TextEdit* te) {
    if (te) geDispTx(gfx, te);
}

// What the steps of one level share. The pointers are borrowed; image may be null, and with
// animate 0 the maps are prepared but nothing is brought onto the screen.
struct Step {
    GFX* gfx;
    void* widget;
    InsetInfoRecord* info;
    KvInsetImage* image;
    int animate;
    GRect r;  // the shown rectangle, pixels
};

// The unit drawn into a fly-in map and brought onto the screen (6c-6f).
void flyIn(Step& st, thing* content, TextEdit* text, const GRect& box) {
    // Takes over text and frees it at the end, whether or not a map could be made, so callers must
    // not use it afterwards. A null text means that content is drawn as a thing.
    GFX* gfx = st.gfx;
    // The far corner serves as the map's size, so the map starts at 0,0 and the unit keeps its
    // window coordinates in it.
    int px = box.x1, py = box.y1;
    convMilsToPix(&px, &py);
    const bool withImage = st.image != nullptr, withPixmap = withImage && st.image->pixmap;
    void* map = withImage ? create_flyin_pmap(st.widget, st.image, 0, 0, box.x1, box.y1)
                          : KvCreateFlyInMap(st.widget, px, py);
    auto drawUnit = [&] {
        if (text)
            showText(gfx, text);
        else
            drawPart(gfx, content, 1);
    };
    if (map && KvLoadFlyInMap(st.widget, map, px, py) == 0) {
        drawUnit();
        KvSetDrawableOfWidget(st.widget, map);
        if (st.animate) {
            // The sound starts before the animation call, so the two run together rather than one
            // after the other.
            if (st.info->audioEnabled) insetPlayAudio(gfx->pid, st.info->audioPath, st.info->audioGain);
            // The saved background, with the earlier units already in it, goes onto the screen
            // first; the new unit then moves over it.
            KvBackUpToScreen(st.widget, st.r.x0, st.r.y0, st.r.x1, st.r.y1);
            if (KvCreateFinalPmap(st.r.x0, st.r.y0, st.r.x1, st.r.y1) == 0) {
                KvAnimateObject(st.widget, st.info->videoStyle, st.info->videoThrottle, 0, 0, px, py, st.r.x0,
                                st.r.y0, st.r.x1, st.r.y1);
                KvDestroyFinalPmap();
            } else {
                // Without a final map there is no animation, but the unit is still drawn.
                drawUnit();
            }
        }
        KvDestroyFlyInMap(st.widget, withPixmap ? 1 : 0);
    } else if (st.animate) {
        if (st.info->audioEnabled) insetPlayAudio(gfx->pid, st.info->audioPath, st.info->audioGain);
        drawUnit();
    }
    releaseText(gfx, text);
}

GRect contentBox(GFX* gfx, thing* t) {
    // Works on a copy, since the thing's own box has to stay in document units.
    GRect b = t->box;
    vectToVp(gfx, &b, 0);
    return b;
}

// The dim map of an image step, made the drawable with the text shown into it.
void dimInto(Step& st, const GRect& b, TextEdit* text) {
    // Without a host image there is no dim map to fill. A null text is allowed, for content that
    // is not a text box.
    if (!st.image) return;
    int px = b.x1, py = b.y1;
    convMilsToPix(&px, &py);
    void* dim = create_dimbullet_pmap(st.widget, st.image, 0, 0, b.x1, b.y1);
    if (!dim) return;
    KvLoadDimPixmap(st.widget, dim, px, py);
    showText(st.gfx, text);
    KvSetDrawableOfWidget(st.widget, dim);
}

// One placeholder at units u (6).
void sameUnit(Step& st, thing* ph, int u) {
    GFX* gfx = st.gfx;
    PlaceholderData* d = buildData(ph);
    thing* T = d ? d->content : nullptr;
    if (!T || !d->build) return;
    const BuildSettings* S = d->build;
    const GRect b = contentBox(gfx, T);
    TextEdit* text = nullptr;
    if (T->type == TEXTBOX) {
        KvLoadBackUpPixmap(st.widget);
        // tDrawBuildText fills these runs and tDrawCurrentLevel reads them, so they are freed only
        // after both.
        TextAttrs* runs = nullptr;
        int n = 0;
        text = tDrawBuildText(gfx, T, S, u, &runs, &n);
        showText(gfx, text);
        KvSetDrawableOfWidget(st.widget, nullptr);
        dimInto(st, b, text);
        // Called after the earlier units are on the background and the dim map: it turns the same
        // edit to the current unit, which flyIn then shows.
        if (text) tDrawCurrentLevel(gfx, text, T, S, u, runs, n, 1, 1);
        freeTextAttrs(runs, n);
    } else {
        dimInto(st, b, nullptr);
    }
    flyIn(st, T, text, b);
}

// The previous placeholder in its state after its last unit, then the current one (7).
void twoUnits(Step& st, thing* prev, int p, thing* cur, int u) {
    GFX* gfx = st.gfx;
    // The previous placeholder is painted into the background before the current one flies in. If
    // it has no content or build settings, that part is skipped and the current one still appears.
    PlaceholderData* pd = buildData(prev);
    thing* T = pd ? pd->content : nullptr;
    if (T && pd->build) {
        const BuildSettings* S = pd->build;
        const GRect b = contentBox(gfx, T);
        KvLoadBackUpPixmap(st.widget);
        if (T->type == TEXTBOX) {
            // Passing p + 1 makes the previous list's last unit count as an earlier one too: a
            // list of three units is drawn here as if at unit 4.
            TextEdit* text = tDrawBuildText2(gfx, T, S, p + 1, u);
            showText(gfx, text);
            KvSetDrawableOfWidget(st.widget, nullptr);
            dimInto(st, b, text);
            releaseText(gfx, text);
        } else {
            // The dim mode sits in bits 1 and 2: flags of 4 give mode 2, which dims. Mode 1 hides
            // the thing by repainting its area, and mode 0 leaves it as it is.
            const int mode = (S->flags >> 1) & 3;
            if (mode == 1) {
                T->flags |= kErasePending;
                // rePicture takes a pointer it could write through, so it gets a copy of the box.
                GRect box = b;
                rePicture(gfx, 1, &box);
                T->flags &= ~kErasePending;
            } else if (mode >= 2) {
                drawDimObject(gfx, T, S->dimColor);
            } else {
                drawPart(gfx, T, 1);
            }
            KvSetDrawableOfWidget(st.widget, nullptr);
        }
    }
    PlaceholderData* cd = buildData(cur);
    thing* C = cd ? cd->content : nullptr;
    if (!C || !cd->build) return;
    const GRect b = contentBox(gfx, C);
    TextEdit* text = C->type == TEXTBOX ? tDrawBuildText3(gfx, C, cd->build, u) : nullptr;
    flyIn(st, C, text, b);
}

// The fallback for a level that has no unit; a null page, a missing list and empty slots are all
// passed over.
void drawAllBuilds(GFX* gfx, page* pg) {
    for (int i = 0; pg && pg->buildList && i < pg->buildCount; ++i)
        if (pg->buildList[i]) drawPart(gfx, pg->buildList[i], 1);
}

}  // namespace

// entries must have room for buildCount records. A running sum gives each placeholder the number
// of units before it: a three-paragraph list, an empty slot and a picture get first levels 0, 0
// and 3 with 3, 0 and 1 units.
void grFillSequenceList(GFX* gfx, page* pg, BuildSequenceEntry* entries) {
    int first = 0;
    for (int i = 0; i < pg->buildCount; ++i) {
        thing* t = pg->buildList ? pg->buildList[i] : nullptr;
        if (!t) {
            entries[i] = BuildSequenceEntry{};
            continue;
        }
        const auto* d = tData<PlaceholderData>(t);
        int levels = 0;
        if (d && d->content)
            levels = d->content->type == TEXTBOX ? tGetParaLevels(gfx, d->content, d->build) : 1;
        entries[i] = BuildSequenceEntry{first, levels, t};
        first += levels;
    }
}

// Levels count from 1 over the whole slide, and the first placeholder whose range reaches the
// level wins. With three list units and a picture, level 3 is the list's unit 3, level 4 is the
// picture's unit 4 - 3 = 1, and level 5 gives null with unit left unwritten.
thing* grGetThingFromSequenceList(GFX* gfx, page* pg, int level, int* unit) {
    if (!pg) return nullptr;
    // The list is generated on first use, and the count is tested again because the page may have
    // no builds.
    if (pg->buildCount == 0) grGenerateBuildList(gfx, pg);
    if (pg->buildCount <= 0 || !pg->buildList) return nullptr;
    std::vector<BuildSequenceEntry> entries(static_cast<size_t>(pg->buildCount));
    grFillSequenceList(gfx, pg, entries.data());
    for (const BuildSequenceEntry& e : entries)
        if (e.placeholder && e.firstLevel + e.levels >= level) {
            if (unit) *unit = level - e.firstLevel;
            return e.placeholder;
        }
    return nullptr;
}

void geRenderBuildInsetLevel(GFX* gfx, void* widget, InsetInfoRecord* info, const InsetSource* source,
                             KvInsetImage* image, int animate) {
    // Declared first so that the context is given back on each of the returns below.
    InsetStateGuard keep(gfx);
    int w = 0, h = 0;
    keep.zoomChanged = geInsetInit(gfx, info, widget, source, &w, &h, 0);
    geSetInsetRect(gfx, &gfx->clipRect);
    Step st{gfx, widget, info, image, animate, shown(gfx, info)};
    toPixels(&st.r);
    page* pg = gfx->pages && gfx->curPage >= 0 && gfx->curPage < gfx->pageCount ? &gfx->pages[gfx->curPage]
                                                                                : nullptr;
    const int L = info->buildLevel;
    int u = 0, p = 0;
    thing* cur = grGetThingFromSequenceList(gfx, pg, L, &u);
    // The first level has no earlier unit, so the current placeholder stands in as its own
    // predecessor and the level takes the sameUnit path.
    thing* prev = L <= 1 ? cur : grGetThingFromSequenceList(gfx, pg, L - 1, &p);
    if (L <= 1) p = u;
    if (!cur || !prev) {
        drawAllBuilds(gfx, pg);
        return;
    }
    const bool made = KvCreateBackUpPixmap(widget, st.r.x0, st.r.y0, st.r.x1, st.r.y1,
                                           image && image->pixmap ? image->pixmap : nullptr) == 0;
    if (made) {
        // On a slide of a three-unit list and a picture, levels 2 and 3 stay within the list,
        // while level 4 has the list's unit 3 before it and goes to twoUnits.
        if (prev == cur)
            sameUnit(st, cur, u);
        else
            twoUnits(st, prev, p, cur, u);
        KvDestroyBackUpPixmap(widget, image && image->pixmap ? 1 : 0);
        return;
    }
    // Without a backup a preparing call has nothing to keep. An animating call draws just the new
    // unit and leaves the earlier ones as they are on screen.
    if (!animate) return;
    // Straight into the widget: no maps, no drawable change, no animation.
    if (info->audioEnabled) insetPlayAudio(gfx->pid, info->audioPath, info->audioGain);
    PlaceholderData* d = buildData(cur);
    thing* T = d ? d->content : nullptr;
    if (!T || !d->build) return;
    if (T->type == TEXTBOX) {
        TextEdit* text = tDrawBuildText3(gfx, T, d->build, u);
        showText(gfx, text);
        releaseText(gfx, text);
    } else {
        drawPart(gfx, T, 1);
    }
}

// An empty destination or clip does nothing, while a missing or empty source clears the area.
void GERenderBuildInset(GFX* gfx, void* widget, InsetInfoRecord* info, InsetObjectInfo* object,
                        DataPtr image) {
    if (!gfx || !info || info->destW <= 0 || info->destH <= 0 || info->clipW <= 0 || info->clipH <= 0) return;
    const InsetSource* src = object ? object->source : nullptr;
    if (!src || src->width < 1 || src->height < 1) {
        geClearInsetArea(gfx, info, widget);
        return;
    }
    KvInsetImage* im = image ? extractInsetImageFromDataPtr(image) : nullptr;
    // An image that already holds build maps is animated from them, without drawing the slide
    // again.
    if (im && im->build) {
        KvGetBackMap(im->pixmap);
        if (info->audioEnabled) insetPlayAudio(gfx->pid, info->audioPath, info->audioGain);
        // The image's corners are inclusive, hence the + 1 here and the - 1 below: 0 to 5999 is
        // 6000 wide.
        int x = im->x0, y = im->y0, w = im->x1 - im->x0 + 1, h = im->y1 - im->y0 + 1;
        convMilsToPix(&x, &y);
        convMilsToPix(&w, &h);
        KvBackUpToScreen(widget, x, y, x + w - 1, y + h - 1);
        KvGetFlyInMap(im->build->flyIn);
        int fw = im->build->width, fh = im->build->height;
        convMilsToPix(&fw, &fh);
        // If no final map can be made, control falls through to rendering the level afresh.
        if (KvCreateFinalPmap(x, y, x + w - 1, y + h - 1) == 0) {
            KvAnimateObject(widget, info->videoStyle, info->videoThrottle, 0, 0, fw, fh, x, y, x + w - 1,
                            y + h - 1);
            KvDestroyFinalPmap();
            return;
        }
    }
    geRenderBuildInsetLevel(gfx, widget, info, src, im, 1);
}

// Runs the same renderer with animate 0, so the maps are made without sound or animation. An image
// found in the data is reused; otherwise a new one is created, and null comes back if that fails.
KvInsetImage* geInsetCreateBuildImage(GFX* gfx, void* widget, InsetInfoRecord* info, InsetObjectInfo* object,
                                      DataPtr image) {
    if (!gfx || !info || info->destW <= 0 || info->destH <= 0 || info->clipW <= 0 || info->clipH <= 0)
        return nullptr;
    const InsetSource* src = object ? object->source : nullptr;
    if (!src || src->width < 1 || src->height < 1) {
        geClearInsetArea(gfx, info, widget);
        return nullptr;
    }
    KvInsetImage* im = image ? extractInsetImageFromDataPtr(image) : nullptr;
    if (!im) im = geInsetCreateImage(gfx, widget, info, object, nullptr);
    if (!im) return nullptr;
    geRenderBuildInsetLevel(gfx, widget, info, src, im, 0);
    return im;
}
