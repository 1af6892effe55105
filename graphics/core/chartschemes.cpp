// Presentation colour schemes on charts: the record's attribute sets, so that later builds use
// the scheme, and the drawing shown, so that the page takes the colours without a rebuild. Data
// groups cycle through the scheme's distinct chart colours, accents first.
#include <stdint.h>

#include <initializer_list>

#include "core/chartholders.h"
#include "core/chartrecord.h"
#include "core/memory.h"
#include "core/schemes.h"
#include "core/things.h"
#include "gfx.h"

namespace {

// Scheme positions by name: ColorNN is position NN - 1.
enum { C02 = 1, C03 = 2, C04 = 3, C07 = 6, C08 = 7, C09 = 8, SHADOW = SCHEME_SHADOW_SLOT };

// Takes a scheme position, not a colour. The result starts at 0, so 0 comes back if the lookup
// stores nothing.
int colorAt(GFX* gfx, ColorScheme* scheme, int position) {
    int color = 0, custom = 0;
    grGetColorFromScheme(gfx, scheme, position, &color, &custom);
    return color;
}

void setFive(Attr& a, int fillFg, int fillBg, int lineFg, int lineBg, int shadow) {
    a.fillFg = fillFg;
    a.fillBg = fillBg;
    a.lineFillFg = lineFg;
    a.lineFillBg = lineBg;
    a.shadowColor = shadow;
}

void copyFive(Attr& to, const Attr& from) {
    setFive(to, from.fillFg, from.fillBg, from.lineFillFg, from.lineFillBg, from.shadowColor);
}

GroupData* groupOf(thing* t) {
    return t && t->type == GROUP ? tData<GroupData>(t) : nullptr;
}

thing* childAt(GroupData* g, int i) {
    return g && g->items && i >= 0 && i < g->nitems ? g->items[i] : nullptr;
}

// Paints the descendants of t at every depth but not t itself; a caller that wants t painted too
// does that separately.
void passFive(thing* t, const Attr& from) {
    GroupData* g = groupOf(t);
    for (int i = 0; g && g->items && i < g->nitems; ++i)
        if (thing* c = g->items[i]) {
            copyFive(c->attr, from);
            passFive(c, from);
        }
}

}  // namespace

// Gives t and everything grouped below it one fill colour and takes the other four from the
// scheme. The line is Color03 whatever the series type, while the record of a line series has its
// cycling colour there: in the tests the drawn line is 3 and the recorded one 20.
void tGroupUpdate(GFX* gfx, ColorScheme* scheme, thing* t, int colour) {
    if (!t) return;
    if (GroupData* g = groupOf(t))
        for (int i = 0; g->items && i < g->nitems; ++i) tGroupUpdate(gfx, scheme, g->items[i], colour);
    setFive(t->attr, colour, colorAt(gfx, scheme, C09), colorAt(gfx, scheme, C03), colorAt(gfx, scheme, C08),
            colorAt(gfx, scheme, SHADOW));
}

// Reads the fill colour back from the group's record, so the record has to be recoloured before
// this runs.
void groupUpdate(GFX* gfx, BgChart* chart, ColorScheme* scheme, thing* rendered, int groupIndex) {
    GroupData* d = groupOf(rendered);
    if (!chart || !d || !d->items || !chart->groups || groupIndex < 0 || groupIndex >= chart->nGroups) return;
    // The drawing is that of the last build: a group added since has nothing drawn yet, and the
    // others stand where the build put them.
    const int k = chart->groups[groupIndex].builtIndex;
    if (k < 0 || k >= chart->nOldGroups) return;
    const int colour = chart->groups[groupIndex].dataAttr.fillFg;
    tGroupUpdate(gfx, scheme, childAt(d, ch_old_pos(gfx, chart, CHPOS_DATAGRP, k)), colour);
    // The switch saved at the build decides, as it does for the old slots. The current threeD may
    // have changed since, with the drawing still in its earlier shape.
    if (chart->built3D[0])
        tGroupUpdate(gfx, scheme, childAt(d, ch_old_pos(gfx, chart, CHPOS_3D_DATA, k)), colour);
}

void dataGroupApplyColorScheme(GFX* gfx, BgChart* chart, ColorScheme* scheme, thing* rendered,
                               int updateRendered) {
    if (!gfx || !chart || !scheme || !chart->groups) return;
    int *accents = nullptr, *others = nullptr;
    int nA = 0, nO = 0;
    // Both lists hold scheme positions, not colours, and they are this function's to free at the
    // end.
    unique_chart_colors_from_scheme(gfx, scheme, &accents, &nA, &others, &nO);
    const int total = nA + nO;
    const int c02 = colorAt(gfx, scheme, C02), c03 = colorAt(gfx, scheme, C03),
              c04 = colorAt(gfx, scheme, C04), c07 = colorAt(gfx, scheme, C07),
              c08 = colorAt(gfx, scheme, C08), c09 = colorAt(gfx, scheme, C09),
              shadow = colorAt(gfx, scheme, SHADOW);
    for (int i = 0; i < chart->nGroups; ++i) {
        BgGroup& g = chart->groups[i];
        // With no chart colour at all there is nothing to cycle through: the series keep theirs.
        if (total > 0) {
            // Hidden groups use up a turn as well. With two accents and one other colour, groups 0
            // to 3 get accents[0], accents[1], others[0] and accents[0] again.
            const int m = i % total;
            const int k = colorAt(gfx, scheme, m < nA ? accents[m] : others[m - nA]);
            switch (static_cast<int>((g.flags >> GROUP_TYPE_SHIFT) & 0x1f)) {
                case BG_GROUP_LINE:
                case BG_GROUP_CURVE:
                case BG_GROUP_HILO1:
                case BG_GROUP_HILO2:
                case BG_GROUP_HILO3:
                    setFive(g.dataAttr, k, c09, k, c08, shadow);
                    break;
                // Here the cycling colour goes to the background fill and the line, and the
                // foreground fill is Color04 for every such series.
                case BG_GROUP_HLCO1:
                case BG_GROUP_HLCO2:
                case BG_GROUP_HLCO3:
                    setFive(g.dataAttr, c04, k, k, c08, shadow);
                    break;
                default:
                    setFive(g.dataAttr, k, c09, c03, c08, shadow);
                    break;
            }
            if (rendered && updateRendered) groupUpdate(gfx, chart, scheme, rendered, i);
        }
        // Labels don't need a chart colour, so they follow the scheme even when the series keep
        // theirs.
        setFive(g.labelAttr, c02, c07, c03, c08, shadow);
    }
    if (accents) gfree(gfx, accents);
    if (others) gfree(gfx, others);
}

// Recolours the record. Drawn things are reached only through the data groups, and only when
// rendered is given and updateRendered is nonzero.
void chartAttrColorScheme(GFX* gfx, BgChart* chart, ColorScheme* scheme, thing* rendered,
                          int updateRendered) {
    if (!gfx || !chart || !scheme) return;
    genApplyColorScheme(gfx, chart, scheme, &chart->defaultAttr);
    for (Attr* a : {&chart->minorXGridAttr, &chart->majorXGridAttr, &chart->minorYGridAttr,
                    &chart->majorYGridAttr, &chart->minorZGridAttr, &chart->majorZGridAttr})
        genApplyColorScheme(gfx, chart, scheme, a);
    dataGroupApplyColorScheme(gfx, chart, scheme, rendered, updateRendered);
    legendApplyColorScheme(gfx, chart, scheme);
    axisApplyColorScheme(gfx, chart, scheme);
    for (Attr* a : {&chart->titleAttr, &chart->subtitleAttr, &chart->footerAttr})
        textApplyColorScheme(gfx, chart, scheme, a);
}

// A colour whose mask0 bit is clear is left alone, so a thing never gains one it didn't carry.
// Text takes Color02 on Color07, other things Color04 on Color09. Children are judged by their own
// type and mask, not by their parent's.
void tChartApplyColorScheme(GFX* gfx, BgChart* chart, ColorScheme* scheme, thing* t) {
    if (!t || !scheme) return;
    const bool text = t->type == TEXT || t->type == TEXTBOX;
    Attr& a = t->attr;
    if (a.mask0 & A0_FILL_FG) a.fillFg = colorAt(gfx, scheme, text ? C02 : C04);
    if (a.mask0 & A0_FILL_BG) a.fillBg = colorAt(gfx, scheme, text ? C07 : C09);
    if (a.mask0 & A0_LINE_FILL_FG) a.lineFillFg = colorAt(gfx, scheme, C03);
    if (a.mask0 & A0_LINE_FILL_BG) a.lineFillBg = colorAt(gfx, scheme, C08);
    if (a.mask0 & (1u << AW_shadowColor)) a.shadowColor = colorAt(gfx, scheme, SHADOW);
    if (GroupData* g = groupOf(t))
        for (int i = 0; g->items && i < g->nitems; ++i)
            tChartApplyColorScheme(gfx, chart, scheme, g->items[i]);
    if (t->type == TEXTBOX)
        if (auto* b = tData<TextBoxData>(t))
            for (int i = 0; b->items && i < b->nitems; ++i)
                tChartApplyColorScheme(gfx, chart, scheme, b->items[i]);
}

void titleApplyColorScheme(GFX* gfx, BgChart* chart, ColorScheme* scheme, thing* t) {
    tChartApplyColorScheme(gfx, chart, scheme, t);
}
void subTitleApplyColorScheme(GFX* gfx, BgChart* chart, ColorScheme* scheme, thing* t) {
    tChartApplyColorScheme(gfx, chart, scheme, t);
}
void footerApplyColorScheme(GFX* gfx, BgChart* chart, ColorScheme* scheme, thing* t) {
    tChartApplyColorScheme(gfx, chart, scheme, t);
}

// Recolours the children only; the attributes of the axis group itself stay as they are.
void tAxisApplyColorScheme(GFX* gfx, BgChart* chart, ColorScheme* scheme, thing* t) {
    GroupData* g = groupOf(t);
    for (int i = 0; g && g->items && i < g->nitems; ++i)
        tChartApplyColorScheme(gfx, chart, scheme, g->items[i]);
}

void tAxisLabelApplyColorScheme(GFX* gfx, BgChart* chart, ColorScheme* scheme, thing* t) {
    tAxisApplyColorScheme(gfx, chart, scheme, t);
}

// Spreads the group's own colours downwards without looking at the scheme, so new colours arrive
// here only if groupUpdate has painted t before.
void tDataGroupApplyColorScheme(GFX*, BgChart*, ColorScheme*, thing* t) {
    if (t) passFive(t, t->attr);
}

// Masks are not consulted: the sample and its parts take all five colours from the group's record,
// which must already be recoloured.
void tLegSampleApplyColorScheme(GFX*, BgChart* chart, ColorScheme*, thing* t, int groupIndex) {
    if (!t || !chart || !chart->groups || groupIndex < 0 || groupIndex >= chart->nGroups) return;
    // The sample's parts draw it, so they take the series colours with it.
    const Attr& data = chart->groups[groupIndex].dataAttr;
    copyFive(t->attr, data);
    passFive(t, data);
}

void tLegendApplyColorScheme(GFX* gfx, BgChart* chart, ColorScheme* scheme, thing* t) {
    GroupData* g = groupOf(t);
    if (!g || !scheme) return;
    for (int i = 0; g->items && i < g->nitems; ++i) {
        // The first three children follow their masks like ordinary things. From there on child i
        // is the sample of group i - 3, so child 3 shows group 0 and child 5 shows group 2.
        if (i < 3)
            tChartApplyColorScheme(gfx, chart, scheme, g->items[i]);
        else
            tLegSampleApplyColorScheme(gfx, chart, scheme, g->items[i], i - 3);
    }
    // The legend group's own attributes get the two fill colours only; its line and shadow colours
    // stay.
    if (t->attr.mask0 & A0_FILL_FG) t->attr.fillFg = colorAt(gfx, scheme, C04);
    if (t->attr.mask0 & A0_FILL_BG) t->attr.fillBg = colorAt(gfx, scheme, C09);
}

void chartApplyColorScheme(GFX* gfx, thing* placeholder, ColorScheme* scheme) {
    if (!gfx || !placeholder || !scheme || placeholder->type != PLACEHOLDER) return;
    auto* p = static_cast<PlaceholderData*>(placeholder->data);
    int32_t* number = geChartPlaceholderNumber(placeholder);
    thing* content = p ? p->content : nullptr;
    // Chart numbers count from 1, so number 1 names charts[0]. With one chart in the document, 0,
    // 2 and -1 all end here and nothing changes.
    if (!content || !number || *number <= 0 || *number > gfx->ncharts || !gfx->charts) return;
    BgChart* chart = &gfx->charts[*number - 1];
    // The record goes first because the loop below depends on it: legend samples copy the groups'
    // dataAttr, and data groups pass on the colours painted on them in this call.
    chartAttrColorScheme(gfx, chart, scheme, content, 1);
    GroupData* g = groupOf(content);
    for (int i = 0; g && g->items && i < g->nitems; ++i) {
        thing* c = g->items[i];
        if (!c) continue;
        const uint32_t f = c->flags;
        // The first matching flag in this order decides, and a child with none of them gets the
        // general rule.
        if (f & CHAXIS)
            tAxisApplyColorScheme(gfx, chart, scheme, c);
        else if (f & CHAXISLABEL)
            tAxisLabelApplyColorScheme(gfx, chart, scheme, c);
        else if (f & CHDATAGROUP)
            tDataGroupApplyColorScheme(gfx, chart, scheme, c);
        else if (f & CHLEGEND)
            tLegendApplyColorScheme(gfx, chart, scheme, c);
        else if (f & CHTITLE)
            titleApplyColorScheme(gfx, chart, scheme, c);
        else if (f & CHSUBTITLE)
            subTitleApplyColorScheme(gfx, chart, scheme, c);
        else if (f & CHFOOTER)
            footerApplyColorScheme(gfx, chart, scheme, c);
        else
            tChartApplyColorScheme(gfx, chart, scheme, c);
    }
}
