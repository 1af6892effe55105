// How the host shows each menu and tool-bar command of a graphics window. The base table's
// rows, each a run of command offsets, the rule that answers for them and its argument, serve
// the drawing and slide views; the outliner and the sorter keep only the rows where they
// answer otherwise, those they share in one table. Each rule is a small named predicate; the
// selection facts that cost a walk of the page are refreshed once per menu update (the host's
// serial).
#include <array>
#include <cstdint>

#include "commands/commands.h"
#include "core/counts.h"
#include "core/curattr.h"
#include "core/ornmacro.h"
#include "core/pixedstate.h"
#include "core/registry.h"
#include "core/textedit.h"
#include "core/toolcodes.h"
#include "edit/edit.h"
#include "kv/tasks.h"
#include "kv/toolkit.h"
#include "pages/pages.h"

namespace {

// The status cache words of the context after the serial.
enum { CS_FUNCTION = 0, CS_KIND = 1, CS_FONT = 2, CS_SIZE, CS_W20, CS_W22, CS_W23, CS_PARA };
enum { VIEW_BASE = 0, VIEW_OLIN = 1, VIEW_SORT = 2 };

int g_offsetZero = 0;

// ---- what the rules read
bool pixelOn(const GFX* g) {
    return g->modeFlags & MF_PIXEL_EDIT;
}
bool shapeEditing(const GFX* g) {
    return g->modeFlags & MF_SHAPE_EDIT;
}
int marked(const GFX* g) {
    return g->markCount;
}
int cnt(const GFX* g, int counter) {
    return g->markCounts[counter];
}
int placeholders(const GFX* g) {
    return cnt(g, MC_PLACEHOLDER);
}
// The kind of the single marked thing, as the menu update found it.
int markedKind(const GFX* g) {
    return g->cmdStatus[CS_KIND];
}
bool isPresentation(const GFX* g) {
    return g->docKind == DOC_PRESENTATION;
}
bool isImage(const GFX* g) {
    return g->docKind == DOC_IMAGE;
}
// A master, the sorter or handouts: the views other than the slides, notes and outliner.
bool otherViews(const GFX* g) {
    const int v = g->viewMode;
    return v == VIEW_SLIDE_MASTER || v == VIEW_SORTER || v == VIEW_HANDOUTS || v == VIEW_OUTLINE_MASTER ||
           v >= VIEW_NOTES_MASTER;
}
bool pastSlides(const GFX* g) {
    return g->viewMode > VIEW_SLIDES;
}
bool oneEmbeddedOrLinkedInset(const GFX* g) {
    return marked(g) == 1 && cnt(g, MC_INSET) == 1 && (cnt(g, MC_LINKED_INSET) || cnt(g, MC_EMBEDDED_INSET));
}
uint32_t pageFlags(const GFX* g) {
    return g->pages && g->curPage >= 0 && g->curPage < g->pageCount ? g->pages[g->curPage].flags : 0;
}
const BuildSettings* pageBuilds(const GFX* g) {
    return g->pages && g->curPage >= 0 && g->curPage < g->pageCount ? &g->pages[g->curPage].buildSettings
                                                                    : nullptr;
}
int32_t pageTransition(const GFX* g) {
    const BuildSettings* b = pageBuilds(g);
    return b ? b->transition : 0;
}
int32_t pageBuildRule(const GFX* g) {
    const BuildSettings* b = pageBuilds(g);
    return b ? b->rule : 0;
}
bool hasBuilds(const GFX* g) {
    return pageFlags(g) & PAGE_BUILDS;
}
bool profileHidesViews(const GFX* g) {
    return g->optionFlags & OF_PROFILE_5238;
}
bool fitPage(const GFX* g) {
    return g->drawFlags & DF_FIT_PAGE;
}

CmdStatus grey(bool off) {
    return off ? CMD_GREY : CMD_ENABLED;
}
CmdStatus shown(bool on) {
    return on ? CMD_ENABLED : CMD_HIDDEN;
}
CmdStatus tick(bool on) {
    return on ? CMD_TICKED : CMD_UNTICKED;
}
CmdStatus radio(bool on) {
    return on ? CMD_RADIO_ON : CMD_RADIO_OFF;
}
// Hidden outside a presentation, grey in the pixel editor; 0 when the rule goes on to its own test.
int presentationGate(const GFX* g) {
    if (!isPresentation(g)) return CMD_HIDDEN;
    if (pixelOn(g)) return CMD_GREY;
    return 0;
}

// ---- the rules: each answers one row from the window's state and the row's argument
using Rule = int (*)(GFX* g, int32_t arg);

// The arg, a CmdStatus.
int fixed(GFX*, int32_t a) {
    return a;
}
// Grey in the pixel editor, else enabled.
int outsidePixelEditor(GFX* g, int32_t) {
    return grey(pixelOn(g));
}
// Grey in the pixel editor or with nothing marked.
int anyMarked(GFX* g, int32_t) {
    return grey(pixelOn(g) || marked(g) == 0);
}
// ... or with a marked inset.
int markedNoInset(GFX* g, int32_t) {
    return grey(pixelOn(g) || marked(g) == 0 || cnt(g, MC_INSET));
}
// ... or with a marked inset or chart.
int markedNoInsetOrChart(GFX* g, int32_t) {
    return grey(pixelOn(g) || marked(g) == 0 || cnt(g, MC_INSET) || cnt(g, MC_CHART));
}
// Enabled with two or more marked, outside the pixel editor.
int twoMarked(GFX* g, int32_t) {
    return grey(pixelOn(g) || marked(g) < 2);
}
// ... and no marked chart.
int twoMarkedNoChart(GFX* g, int32_t) {
    return grey(pixelOn(g) || marked(g) < 2 || cnt(g, MC_CHART));
}
// Grey with a marked chart or fewer than two marked besides the placeholders.
int twoBesidePlaceholdersNoChart(GFX* g, int32_t) {
    return grey(pixelOn(g) || cnt(g, MC_CHART) || marked(g) - placeholders(g) < 2);
}
// Enabled with more marked groups than placeholders (and than 0).
int groupsBeyondPlaceholders(GFX* g, int32_t) {
    return grey(pixelOn(g) || !(cnt(g, MC_GROUP) > placeholders(g) && cnt(g, MC_GROUP) > 0));
}
// Enabled when the counter arg is above 0.
int counterAboveZero(GFX* g, int32_t a) {
    return grey(pixelOn(g) || cnt(g, a) <= 0);
}
// Enabled with two or more marked shapeable things.
int twoShapeable(GFX* g, int32_t) {
    return grey(pixelOn(g) || cnt(g, MC_SHAPEABLE) < 2);
}
// Grey with more than one marked; enabled with nothing, or with one text box.
int noneOrOneText(GFX* g, int32_t) {
    if (pixelOn(g) || marked(g) > 1) return CMD_GREY;
    if (marked(g) == 0) return CMD_ENABLED;
    return grey(!cnt(g, MC_BOUNDED_TEXT) && !cnt(g, MC_UNBOUNDED_TEXT));
}
// Enabled with two marked, one an unbounded text box, and no placeholder.
int unboundedTextAndOne(GFX* g, int32_t) {
    return grey(pixelOn(g) || !(cnt(g, MC_UNBOUNDED_TEXT) == 1 && marked(g) == 2 && placeholders(g) == 0));
}
// Enabled with a marked polygon; hidden with a curve or a stroke instead.
int polygonNotCurveOrStroke(GFX* g, int32_t) {
    if (pixelOn(g)) return CMD_GREY;
    if (cnt(g, MC_POLY)) return CMD_ENABLED;
    return cnt(g, MC_CURVE) || cnt(g, MC_STROKE) ? CMD_HIDDEN : CMD_GREY;
}
// Shown only with a marked curve, outside the pixel editor.
int curveOnly(GFX* g, int32_t) {
    return shown(!pixelOn(g) && cnt(g, MC_CURVE));
}
// Shown only with a marked stroke, outside the pixel editor.
int strokeOnly(GFX* g, int32_t) {
    return shown(!pixelOn(g) && cnt(g, MC_STROKE));
}
// Enabled when the single marked thing is a rectangle.
int oneRect(GFX* g, int32_t) {
    return grey(pixelOn(g) || markedKind(g) != RECT);
}
// One ellipse of the first kind: ticked while shape editing, else grey.
int oneEllipseEdit(GFX* g, int32_t) {
    return pixelOn(g) || markedKind(g) != ELL || !cnt(g, MC_ELLIPSE) ? CMD_GREY : tick(shapeEditing(g));
}
// One ellipse kind that is a regular polygon: ticked while shape editing, else grey.
int oneRegularPolygonEdit(GFX* g, int32_t) {
    return pixelOn(g) || markedKind(g) != ELL || !cnt(g, MC_RPOLY) ? CMD_GREY : tick(shapeEditing(g));
}
// One polygon, stroke, line, rectangle or ellipse: ticked while shape editing, else grey.
int oneShapeEdit(GFX* g, int32_t) {
    if (pixelOn(g)) return CMD_GREY;
    const int k = markedKind(g);
    return k == POLY || k == STROKE || k == LINE || k == RECT || k == ELL ? tick(shapeEditing(g)) : CMD_GREY;
}
// Enabled while shape editing, grey in an image document.
int shapeEditOn(GFX* g, int32_t) {
    return grey(isImage(g) || !shapeEditing(g));
}
// Ticked in the pixel editor; unticked with one image marked; hidden with nothing marked.
int pixelEditTick(GFX* g, int32_t) {
    if (isImage(g)) return CMD_GREY;
    if (pixelOn(g)) return CMD_TICKED;
    if (markedKind(g) == IMAGE) return CMD_UNTICKED;
    return marked(g) > 0 ? CMD_GREY : CMD_HIDDEN;
}
// Unticked with nothing marked; hidden in an image, the pixel editor or with anything marked.
int nothingMarkedTick(GFX* g, int32_t) {
    return isImage(g) || pixelOn(g) || marked(g) > 0 ? CMD_HIDDEN : CMD_UNTICKED;
}
// Grey with the pointer, the zoom or a part as the tool.
int drawingTool(GFX* g, int32_t) {
    return grey(pixelOn(g) || g->toolArg == TOOL_SELECTION || g->toolArg == TOOL_ZOOM ||
                g->toolArg >= TOOL_FIRST_PART);
}
// Enabled with a part as the tool.
int partTool(GFX* g, int32_t) {
    return grey(pixelOn(g) || g->toolArg < TOOL_FIRST_PART);
}
// Enabled with two or more parts.
int twoParts(GFX* g, int32_t) {
    return grey(pixelOn(g) || g->nparts < 2);
}
// The pixel editor's pending undo there, else grey for undo kind 0.
int undoPending(GFX* g, int32_t) {
    if (pixelOn(g)) return grey(!pxundoCode(g, g->pixed));
    return grey(g->undoKind == 0);
}
// Enabled where page navigation applies.
int pageNavigation(GFX* g, int32_t) {
    return grey(!grIsMultiPage(g));
}
// Hidden in a drawing or an image; then as pageNavigation.
int presentationNavigation(GFX* g, int32_t a) {
    return g->docKind == DOC_DRAWING || isImage(g) ? CMD_HIDDEN : pageNavigation(g, a);
}
// Enabled in a presentation, else hidden.
int presentationOnly(GFX* g, int32_t) {
    return shown(isPresentation(g));
}
// The presentation gate, else enabled.
int presentation(GFX* g, int32_t) {
    const int gate = presentationGate(g);
    return gate ? gate : CMD_ENABLED;
}
// The presentation gate; enabled up to the slide view.
int presentationSlides(GFX* g, int32_t) {
    const int gate = presentationGate(g);
    return gate ? gate : grey(pastSlides(g));
}
// The presentation gate; grey in a master, the sorter or handouts.
int presentationNotOtherViews(GFX* g, int32_t) {
    const int gate = presentationGate(g);
    return gate ? gate : grey(otherViews(g));
}
// The presentation gate; grey in a master or handouts.
int presentationNotMasterOrHandouts(GFX* g, int32_t) {
    const int gate = presentationGate(g);
    const int v = g->viewMode;
    return gate ? gate
                : grey(v == VIEW_SLIDE_MASTER || v == VIEW_HANDOUTS || v == VIEW_OUTLINE_MASTER ||
                       v == VIEW_NOTES_MASTER);
}
// The presentation gate; up to the slide view, enabled with exactly one placeholder marked.
int presentationOnePlaceholder(GFX* g, int32_t) {
    const int gate = presentationGate(g);
    return gate ? gate : grey(pastSlides(g) || placeholders(g) != 1);
}
// The presentation gate; enabled while text is edited and a placeholder is marked.
int presentationTextInPlaceholder(GFX* g, int32_t) {
    const int gate = presentationGate(g);
    return gate ? gate : grey(!geGetActiveText(g) || !placeholders(g));
}
// Grey in a master, the sorter, handouts, a child document (option -L) or an image.
int ownDocumentView(GFX* g, int32_t) {
    return grey(otherViews(g) || (g->docInfo.flags & DI_CHILD_L) || isImage(g));
}
// Grey in a child document (option -L) or an image.
int ownDocument(GFX* g, int32_t) {
    return grey((g->docInfo.flags & DI_CHILD_L) || isImage(g));
}
// Grey under any of the options -D, -L, -T or read-only.
int noDocumentOptions(GFX* g, int32_t) {
    return grey(g->docInfo.flags & (DI_MENUBAR | DI_CHILD_L | DI_CHILD_T | DI_READONLY));
}
// Enabled with one linked or embedded inset marked, of the class counter arg.
int insetOfClass(GFX* g, int32_t a) {
    return grey(!(oneEmbeddedOrLinkedInset(g) && cnt(g, a)));
}
// Enabled with one linked or embedded inset marked.
int oneLinkedInset(GFX* g, int32_t) {
    return grey(!oneEmbeddedOrLinkedInset(g));
}
// The host's answer for the tool bar.
int toolBar(GFX* g, int32_t) {
    return TmToolBarStatus(WindowIdFromShellWidget(g->shell));
}
// Ticked while mode bit arg is set.
int modeFlag(GFX* g, int32_t a) {
    return tick((g->modeFlags >> a) & 1u);
}
// Grey in the pixel editor; then as modeFlag.
int pixelOffModeFlag(GFX* g, int32_t a) {
    return pixelOn(g) ? CMD_GREY : modeFlag(g, a);
}
// Ticked while the cached word arg is above 0.
int attrTick(GFX* g, int32_t a) {
    return pixelOn(g) ? CMD_GREY : tick(g->cmdStatus[a] > 0);
}
// Radio on for the cached font arg.
int fontRadio(GFX* g, int32_t a) {
    return pixelOn(g) ? CMD_GREY : radio(g->cmdStatus[CS_FONT] == a);
}
// Radio on for the cached text size arg.
int sizeRadio(GFX* g, int32_t a) {
    return pixelOn(g) ? CMD_GREY : radio(g->cmdStatus[CS_SIZE] == a);
}
// Radio on for the cached paragraph word arg.
int paragraphRadio(GFX* g, int32_t a) {
    return pixelOn(g) ? CMD_GREY : radio(g->cmdStatus[CS_PARA] == a);
}
// Radio on for grid step arg.
int gridRadio(GFX* g, int32_t a) {
    return pixelOn(g) ? CMD_GREY : radio(g->gridMils == a);
}
// The presentation gate; radio on for view arg.
int viewRadio(GFX* g, int32_t a) {
    const int gate = presentationGate(g);
    return gate ? gate : radio(g->viewMode == a);
}
// Hidden outside a presentation or when the profile hides the view (flag word B bit 31).
int presentationProfileRadio(GFX* g, int32_t) {
    if (!isPresentation(g) || profileHidesViews(g)) return CMD_HIDDEN;
    return pixelOn(g) ? CMD_GREY : CMD_RADIO_OFF;
}
// As presentationProfileRadio, but radio on in the outline master view.
int presentationProfileOutlineMaster(GFX* g, int32_t) {
    if (!isPresentation(g) || profileHidesViews(g)) return CMD_HIDDEN;
    return pixelOn(g) ? CMD_GREY : radio(g->viewMode == VIEW_OUTLINE_MASTER);
}
// The presentation gate; up to the slide view, ticked with the page's transition option.
int slideTransition(GFX* g, int32_t) {
    const int gate = presentationGate(g);
    if (gate) return gate;
    return pastSlides(g) ? CMD_GREY : tick(pageFlags(g) & PAGE_TRANSITION_OPTION);
}
// The presentation gate; up to the slide view, radio on with no builds or build rule 0.
int slideNoBuild(GFX* g, int32_t) {
    const int gate = presentationGate(g);
    if (gate) return gate;
    return pastSlides(g) ? CMD_GREY : radio(!hasBuilds(g) || pageBuildRule(g) == 0);
}
// The presentation gate; up to the slide view, radio on with builds of effect arg.
int slideBuildEffect(GFX* g, int32_t a) {
    const int gate = presentationGate(g);
    if (gate) return gate;
    return pastSlides(g) ? CMD_GREY : radio(hasBuilds(g) && pageTransition(g) == a);
}
// The presentation gate; up to the slide view, radio on with builds, a rule and effect 0.
int slideBuildNoEffect(GFX* g, int32_t) {
    const int gate = presentationGate(g);
    if (gate) return gate;
    return pastSlides(g) ? CMD_GREY : radio(hasBuilds(g) && pageBuildRule(g) != 0 && pageTransition(g) == 0);
}
// CMD_PIXEL_EDITOR_OFF outside the pixel editor; radio on for its zoom arg.
int pixelZoom(GFX* g, int32_t a) {
    return !pixelOn(g) ? CMD_PIXEL_EDITOR_OFF : radio(pxGetRez(g, g->pixed) == a);
}
// Hidden outside the pixel editor; radio on for its zoom 12000.
int pixelZoom12000(GFX* g, int32_t) {
    return !pixelOn(g) ? CMD_HIDDEN : radio(pxGetRez(g, g->pixed) == 12000);
}
// The pixel editor's zoom arg there; radio off when fitting the page; else the x zoom arg.
int zoomBoth(GFX* g, int32_t a) {
    if (pixelOn(g)) return radio(pxGetRez(g, g->pixed) == a);
    return fitPage(g) ? CMD_RADIO_OFF : radio(g->zoomX == a);
}
// Hidden in the pixel editor; radio off when fitting the page; else the x zoom arg.
int zoomRadio(GFX* g, int32_t a) {
    return pixelOn(g) ? CMD_HIDDEN : fitPage(g) ? CMD_RADIO_OFF : radio(g->zoomX == a);
}
// Hidden in the pixel editor; radio on when fitting the page.
int fitZoom(GFX* g, int32_t) {
    return pixelOn(g) ? CMD_HIDDEN : radio(fitPage(g));
}
// Hidden in the pixel editor; radio on at a custom zoom.
int customZoom(GFX* g, int32_t) {
    return pixelOn(g) ? CMD_HIDDEN : radio(geInCustomZoom(g));
}
// Grey in the pixel editor, else the arg.
int fixedOutsidePixelEditor(GFX* g, int32_t a) {
    return pixelOn(g) ? CMD_GREY : a;
}
// Ticked with the master's outline flag bit 5.
int outlineFlag5(GFX* g, int32_t) {
    return tick(g->tmpl && (g->tmpl->outline.flags & 0x20));
}
// Unticked with the master's outline flag bit 6, else ticked.
int outlineFlag6Off(GFX* g, int32_t) {
    return tick(!(g->tmpl && (g->tmpl->outline.flags & 0x40)));
}
// Radio on for the x zoom arg.
int zoomXRadio(GFX* g, int32_t a) {
    return radio(g->zoomX == a);
}
// Enabled with anything marked.
int sorterMarked(GFX* g, int32_t) {
    return grey(marked(g) == 0);
}
// Grey for undo kind 0.
int sorterUndo(GFX* g, int32_t) {
    return grey(g->undoKind == 0);
}
// Hidden when the profile hides the view (flag word B bit 31), else radio off.
int profileRadio(GFX* g, int32_t) {
    return profileHidesViews(g) ? CMD_HIDDEN : CMD_RADIO_OFF;
}

// A row: offsets lo .. hi answer by rule with arg; o asks first for the outline's bit 6 (-> grey).
struct Row {
    int16_t lo, hi;
    Rule rule;
    int32_t arg;
    bool o = false;
};

Row withO(Row r) {
    r.o = true;
    return r;
}

#define ONE(off, rule, arg) \
    Row {                   \
        off, off, rule, arg \
    }
#define RUN(lo, hi, rule, arg) \
    Row {                      \
        lo, hi, rule, arg      \
    }

// The drawing and slide views; an offset no row names is enabled.
const Row kBase[] = {
    ONE(747, fixed, CMD_ENABLED),
    ONE(750, fixed, CMD_ENABLED),
    ONE(751, fixed, CMD_ENABLED),
    ONE(753, fixed, CMD_ENABLED),
    ONE(136, fixed, CMD_HIDDEN),
    ONE(264, fixed, CMD_HIDDEN),
    ONE(502, fixed, CMD_HIDDEN),
    RUN(703, 704, fixed, CMD_HIDDEN),
    RUN(706, 709, fixed, CMD_HIDDEN),
    ONE(785, fixed, CMD_HIDDEN),
    ONE(787, fixed, CMD_HIDDEN),
    RUN(841, 842, fixed, CMD_HIDDEN),
    ONE(845, fixed, CMD_HIDDEN),
    ONE(917, fixed, CMD_HIDDEN),
    RUN(761, 773, fixed, CMD_GREY),
    RUN(775, 784, fixed, CMD_GREY),
    ONE(812, fixed, CMD_GREY),
    ONE(262, outsidePixelEditor, 0),
    ONE(283, outsidePixelEditor, 0),
    ONE(291, outsidePixelEditor, 0),
    ONE(293, outsidePixelEditor, 0),
    ONE(318, outsidePixelEditor, 0),
    ONE(518, outsidePixelEditor, 0),
    ONE(519, outsidePixelEditor, 0),
    ONE(521, outsidePixelEditor, 0),
    ONE(733, outsidePixelEditor, 0),
    ONE(759, outsidePixelEditor, 0),
    ONE(795, outsidePixelEditor, 0),
    RUN(813, 815, outsidePixelEditor, 0),
    RUN(825, 830, outsidePixelEditor, 0),
    ONE(833, outsidePixelEditor, 0),
    RUN(839, 840, outsidePixelEditor, 0),
    RUN(843, 844, outsidePixelEditor, 0),
    RUN(859, 868, outsidePixelEditor, 0),
    ONE(71, anyMarked, 0),
    ONE(79, anyMarked, 0),
    ONE(83, anyMarked, 0),
    ONE(120, anyMarked, 0),
    ONE(260, anyMarked, 0),
    ONE(271, anyMarked, 0),
    ONE(296, anyMarked, 0),
    ONE(298, anyMarked, 0),
    ONE(304, anyMarked, 0),
    ONE(306, anyMarked, 0),
    ONE(310, anyMarked, 0),
    ONE(312, anyMarked, 0),
    ONE(417, anyMarked, 0),
    ONE(419, anyMarked, 0),
    ONE(624, anyMarked, 0),
    ONE(749, anyMarked, 0),
    ONE(790, anyMarked, 0),
    ONE(792, anyMarked, 0),
    ONE(801, anyMarked, 0),
    ONE(808, anyMarked, 0),
    ONE(510, markedNoInset, 0),
    ONE(512, markedNoInset, 0),
    ONE(360, markedNoInsetOrChart, 0),
    ONE(415, markedNoInsetOrChart, 0),
    ONE(752, markedNoInsetOrChart, 0),
    ONE(799, twoMarked, 0),
    ONE(634, twoMarkedNoChart, 0),
    ONE(225, twoBesidePlaceholdersNoChart, 0),
    ONE(498, groupsBeyondPlaceholders, 0),
    ONE(626, counterAboveZero, MC_LOCKED),
    ONE(630, twoShapeable, 0),
    ONE(632, counterAboveZero, MC_MULTIPATH),
    ONE(636, counterAboveZero, MC_ASSOCIATED),
    ONE(727, counterAboveZero, MC_CHART),
    RUN(735, 745, counterAboveZero, MC_CHART),
    ONE(805, noneOrOneText, 0),
    ONE(144, unboundedTextAndOne, 0),
    ONE(146, unboundedTextAndOne, 0),
    ONE(731, polygonNotCurveOrStroke, 0),
    ONE(732, curveOnly, 0),
    ONE(421, strokeOnly, 0),
    ONE(730, oneRect, 0),
    ONE(122, oneEllipseEdit, 0),
    ONE(728, oneEllipseEdit, 0),
    ONE(729, oneRegularPolygonEdit, 0),
    ONE(130, oneShapeEdit, 0),
    ONE(42, shapeEditOn, 0),
    ONE(43, shapeEditOn, 0),
    ONE(128, pixelEditTick, 0),
    ONE(734, nothingMarkedTick, 0),
    ONE(295, drawingTool, 0),
    ONE(91, partTool, 0),
    ONE(791, partTool, 0),
    ONE(423, twoParts, 0),
    ONE(496, undoPending, 0),
    ONE(687, pageNavigation, 0),
    ONE(689, pageNavigation, 0),
    ONE(691, pageNavigation, 0),
    ONE(693, pageNavigation, 0),
    ONE(697, pageNavigation, 0),
    ONE(699, pageNavigation, 0),
    RUN(725, 726, pageNavigation, 0),
    ONE(846, pageNavigation, 0),
    ONE(832, presentationNavigation, 0),
    RUN(757, 758, presentationOnly, 0),
    ONE(811, presentationOnly, 0),
    ONE(847, presentation, 0),
    ONE(851, presentation, 0),
    ONE(852, presentation, 0),
    ONE(854, presentation, 0),
    ONE(853, presentationSlides, 0),
    ONE(858, presentationSlides, 0),
    ONE(848, presentationNotOtherViews, 0),
    ONE(850, presentationNotMasterOrHandouts, 0),
    ONE(857, presentationOnePlaceholder, 0),
    RUN(834, 835, presentationTextInPlaceholder, 0),
    ONE(265, ownDocumentView, 0),
    ONE(281, ownDocumentView, 0),
    ONE(756, ownDocumentView, 0),
    RUN(788, 789, ownDocumentView, 0),
    ONE(810, ownDocumentView, 0),
    ONE(816, ownDocumentView, 0),
    ONE(809, noDocumentOptions, 0),
    ONE(869, insetOfClass, MC_FAMILY2),
    ONE(870, insetOfClass, MC_FAMILY3),
    ONE(871, insetOfClass, MC_FAMILY1),
    ONE(872, oneLinkedInset, 0),
    ONE(920, toolBar, 0),
    ONE(104, modeFlag, 21),
    ONE(106, modeFlag, 20),
    ONE(51, pixelOffModeFlag, 14),
    ONE(53, pixelOffModeFlag, 25),
    ONE(69, pixelOffModeFlag, 18),
    ONE(222, pixelOffModeFlag, 17),
    ONE(316, pixelOffModeFlag, 19),
    ONE(364, pixelOffModeFlag, 16),
    ONE(425, pixelOffModeFlag, 15),
    ONE(427, pixelOffModeFlag, 22),
    ONE(494, attrTick, CS_W20),
    ONE(59, attrTick, CS_W22),
    ONE(269, attrTick, CS_W23),
    ONE(477, fontRadio, 0),
    ONE(457, fontRadio, 1),
    ONE(455, fontRadio, 2),
    ONE(475, fontRadio, 3),
    ONE(463, fontRadio, 4),
    ONE(481, fontRadio, 6),
    ONE(461, fontRadio, 8),
    ONE(459, fontRadio, 9),
    ONE(453, fontRadio, 10),
    ONE(467, fontRadio, 11),
    ONE(479, fontRadio, 12),
    ONE(447, sizeRadio, 60000),
    ONE(449, sizeRadio, 80000),
    ONE(435, sizeRadio, 100000),
    ONE(437, sizeRadio, 120000),
    ONE(439, sizeRadio, 140000),
    ONE(441, sizeRadio, 180000),
    ONE(443, sizeRadio, 240000),
    ONE(445, sizeRadio, 360000),
    ONE(656, paragraphRadio, 0),
    ONE(658, paragraphRadio, 1),
    ONE(660, paragraphRadio, 2),
    ONE(662, paragraphRadio, 3),
    ONE(227, gridRadio, 394),
    ONE(228, gridRadio, 500),
    ONE(229, gridRadio, 250),
    ONE(230, gridRadio, 125),
    ONE(231, gridRadio, 100),
    ONE(232, gridRadio, 63),
    ONE(670, viewRadio, 1),
    ONE(672, viewRadio, 2),
    ONE(674, viewRadio, 3),
    ONE(676, viewRadio, 4),
    ONE(682, viewRadio, 7),
    ONE(684, viewRadio, 8),
    ONE(678, presentationProfileRadio, 0),
    ONE(680, presentationProfileOutlineMaster, 0),
    ONE(717, slideTransition, 0),
    ONE(718, slideNoBuild, 0),
    ONE(719, slideBuildEffect, 5),
    ONE(720, slideBuildEffect, 9),
    ONE(721, slideBuildEffect, 2),
    ONE(722, slideBuildEffect, 1),
    ONE(723, slideBuildEffect, 20),
    ONE(724, slideBuildNoEffect, 0),
    ONE(10, pixelZoom, 14000),
    ONE(14, pixelZoom, 10000),
    ONE(18, pixelZoom, 6000),
    ONE(12, pixelZoom12000, 0),
    ONE(16, zoomBoth, 8000),
    ONE(20, zoomBoth, 4000),
    ONE(22, zoomBoth, 2000),
    ONE(24, zoomBoth, GE_ZOOM_ONE),
    ONE(26, zoomRadio, 750),
    ONE(28, zoomRadio, 500),
    ONE(30, zoomRadio, 330),
    ONE(32, zoomRadio, 250),
    ONE(34, zoomRadio, 100),
    ONE(142, fitZoom, 0),
    ONE(831, customZoom, 0),
};

// The outliner and the sorter alike: the rows where both answer otherwise than the base
// table, and alike. fixed CMD_ENABLED stands for an offset neither view names.
const Row kOwnViewOverrides[] = {
    ONE(318, fixed, CMD_ENABLED),
    ONE(758, fixed, CMD_ENABLED),
    ONE(854, fixed, CMD_ENABLED),
    ONE(10, fixed, CMD_HIDDEN),
    ONE(12, fixed, CMD_HIDDEN),
    ONE(14, fixed, CMD_HIDDEN),
    ONE(16, fixed, CMD_HIDDEN),
    ONE(18, fixed, CMD_HIDDEN),
    ONE(20, fixed, CMD_HIDDEN),
    ONE(22, fixed, CMD_HIDDEN),
    ONE(831, fixed, CMD_HIDDEN),
    RUN(42, 43, fixed, CMD_GREY),
    ONE(51, fixed, CMD_GREY),
    ONE(53, fixed, CMD_GREY),
    ONE(69, fixed, CMD_GREY),
    ONE(91, fixed, CMD_GREY),
    ONE(106, fixed, CMD_GREY),
    ONE(122, fixed, CMD_GREY),
    ONE(130, fixed, CMD_GREY),
    ONE(142, fixed, CMD_GREY),
    ONE(222, fixed, CMD_GREY),
    ONE(225, fixed, CMD_GREY),
    RUN(227, 232, fixed, CMD_GREY),
    ONE(260, fixed, CMD_GREY),
    ONE(262, fixed, CMD_GREY),
    ONE(271, fixed, CMD_GREY),
    ONE(291, fixed, CMD_GREY),
    ONE(295, fixed, CMD_GREY),
    ONE(304, fixed, CMD_GREY),
    ONE(306, fixed, CMD_GREY),
    ONE(310, fixed, CMD_GREY),
    ONE(312, fixed, CMD_GREY),
    ONE(316, fixed, CMD_GREY),
    ONE(360, fixed, CMD_GREY),
    ONE(364, fixed, CMD_GREY),
    ONE(415, fixed, CMD_GREY),
    ONE(417, fixed, CMD_GREY),
    ONE(419, fixed, CMD_GREY),
    ONE(423, fixed, CMD_GREY),
    ONE(425, fixed, CMD_GREY),
    ONE(427, fixed, CMD_GREY),
    ONE(498, fixed, CMD_GREY),
    ONE(510, fixed, CMD_GREY),
    ONE(512, fixed, CMD_GREY),
    ONE(518, fixed, CMD_GREY),
    ONE(624, fixed, CMD_GREY),
    ONE(626, fixed, CMD_GREY),
    ONE(630, fixed, CMD_GREY),
    ONE(632, fixed, CMD_GREY),
    ONE(634, fixed, CMD_GREY),
    ONE(636, fixed, CMD_GREY),
    ONE(656, fixed, CMD_GREY),
    ONE(658, fixed, CMD_GREY),
    ONE(660, fixed, CMD_GREY),
    ONE(662, fixed, CMD_GREY),
    ONE(687, fixed, CMD_GREY),
    ONE(689, fixed, CMD_GREY),
    ONE(691, fixed, CMD_GREY),
    ONE(693, fixed, CMD_GREY),
    ONE(697, fixed, CMD_GREY),
    ONE(699, fixed, CMD_GREY),
    RUN(726, 730, fixed, CMD_GREY),
    ONE(733, fixed, CMD_GREY),
    RUN(735, 745, fixed, CMD_GREY),
    ONE(747, fixed, CMD_GREY),
    ONE(749, fixed, CMD_GREY),
    ONE(752, fixed, CMD_GREY),
    ONE(757, fixed, CMD_GREY),
    ONE(759, fixed, CMD_GREY),
    RUN(790, 792, fixed, CMD_GREY),
    ONE(795, fixed, CMD_GREY),
    ONE(808, fixed, CMD_GREY),
    ONE(811, fixed, CMD_GREY),
    RUN(814, 815, fixed, CMD_GREY),
    RUN(825, 830, fixed, CMD_GREY),
    ONE(832, fixed, CMD_GREY),
    RUN(843, 844, fixed, CMD_GREY),
    RUN(859, 873, fixed, CMD_GREY),
    ONE(265, ownDocument, 0),
    ONE(281, ownDocument, 0),
    ONE(756, ownDocument, 0),
    RUN(788, 789, ownDocument, 0),
    ONE(810, ownDocument, 0),
    ONE(816, ownDocument, 0),
    ONE(24, zoomXRadio, GE_ZOOM_ONE),
    ONE(26, zoomXRadio, 750),
    ONE(28, zoomXRadio, 500),
    ONE(30, zoomXRadio, 330),
    ONE(32, zoomXRadio, 250),
    ONE(34, zoomXRadio, 100),
};

// The outliner's own rows over those.
const Row kOlinOverrides[] = {
    ONE(71, fixed, CMD_ENABLED),
    ONE(79, fixed, CMD_ENABLED),
    ONE(83, fixed, CMD_ENABLED),
    ONE(519, fixed, CMD_ENABLED),
    ONE(521, fixed, CMD_ENABLED),
    RUN(706, 709, fixed, CMD_ENABLED),
    ONE(846, fixed, CMD_ENABLED),
    ONE(852, fixed, CMD_ENABLED),
    ONE(421, fixed, CMD_HIDDEN),
    RUN(717, 724, fixed, CMD_HIDDEN),
    ONE(734, fixed, CMD_HIDDEN),
    RUN(847, 848, fixed, CMD_HIDDEN),
    RUN(850, 851, fixed, CMD_HIDDEN),
    ONE(853, fixed, CMD_HIDDEN),
    RUN(857, 858, fixed, CMD_HIDDEN),
    ONE(120, fixed, CMD_GREY),
    ONE(128, fixed, CMD_GREY),
    ONE(283, fixed, CMD_GREY),
    ONE(293, fixed, CMD_GREY),
    ONE(296, fixed, CMD_GREY),
    ONE(298, fixed, CMD_GREY),
    ONE(725, fixed, CMD_GREY),
    RUN(731, 732, fixed, CMD_GREY),
    ONE(801, fixed, CMD_GREY),
    RUN(834, 835, outsidePixelEditor, 0),
    withO(ONE(813, outsidePixelEditor, 0)),
    withO(ONE(833, outsidePixelEditor, 0)),
    withO(ONE(805, noneOrOneText, 0)),
    withO(ONE(494, attrTick, CS_W20)),
    withO(ONE(59, attrTick, CS_W22)),
    withO(ONE(269, attrTick, CS_W23)),
    withO(ONE(447, sizeRadio, 60000)),
    withO(ONE(449, sizeRadio, 80000)),
    withO(ONE(435, sizeRadio, 100000)),
    withO(ONE(437, sizeRadio, 120000)),
    withO(ONE(439, sizeRadio, 140000)),
    withO(ONE(441, sizeRadio, 180000)),
    withO(ONE(443, sizeRadio, 240000)),
    withO(ONE(445, sizeRadio, 360000)),
    ONE(670, fixedOutsidePixelEditor, CMD_RADIO_OFF),
    ONE(672, fixedOutsidePixelEditor, CMD_RADIO_OFF),
    ONE(674, fixedOutsidePixelEditor, CMD_RADIO_OFF),
    ONE(676, fixedOutsidePixelEditor, CMD_RADIO_OFF),
    ONE(680, fixedOutsidePixelEditor, CMD_RADIO_OFF),
    ONE(682, fixedOutsidePixelEditor, CMD_RADIO_OFF),
    ONE(684, fixedOutsidePixelEditor, CMD_RADIO_OFF),
    ONE(678, fixedOutsidePixelEditor, CMD_RADIO_ON),
    ONE(703, outlineFlag5, 0),
    ONE(704, outlineFlag6Off, 0),
};

// The sorter's own rows over those.
const Row kSortOverrides[] = {
    ONE(283, fixed, CMD_ENABLED),
    ONE(293, fixed, CMD_ENABLED),
    ONE(296, fixed, CMD_ENABLED),
    ONE(298, fixed, CMD_ENABLED),
    ONE(725, fixed, CMD_ENABLED),
    ONE(850, fixed, CMD_ENABLED),
    ONE(128, fixed, CMD_HIDDEN),
    RUN(731, 732, fixed, CMD_HIDDEN),
    ONE(59, fixed, CMD_GREY),
    ONE(144, fixed, CMD_GREY),
    ONE(146, fixed, CMD_GREY),
    ONE(269, fixed, CMD_GREY),
    ONE(421, fixed, CMD_GREY),
    ONE(435, fixed, CMD_GREY),
    ONE(437, fixed, CMD_GREY),
    ONE(439, fixed, CMD_GREY),
    ONE(441, fixed, CMD_GREY),
    ONE(443, fixed, CMD_GREY),
    ONE(445, fixed, CMD_GREY),
    ONE(447, fixed, CMD_GREY),
    ONE(449, fixed, CMD_GREY),
    ONE(453, fixed, CMD_GREY),
    ONE(455, fixed, CMD_GREY),
    ONE(457, fixed, CMD_GREY),
    ONE(459, fixed, CMD_GREY),
    ONE(461, fixed, CMD_GREY),
    ONE(463, fixed, CMD_GREY),
    ONE(467, fixed, CMD_GREY),
    ONE(475, fixed, CMD_GREY),
    ONE(477, fixed, CMD_GREY),
    ONE(479, fixed, CMD_GREY),
    ONE(481, fixed, CMD_GREY),
    ONE(494, fixed, CMD_GREY),
    ONE(519, fixed, CMD_GREY),
    ONE(521, fixed, CMD_GREY),
    RUN(717, 724, fixed, CMD_GREY),
    ONE(734, fixed, CMD_GREY),
    ONE(799, fixed, CMD_GREY),
    ONE(805, fixed, CMD_GREY),
    ONE(813, fixed, CMD_GREY),
    RUN(833, 835, fixed, CMD_GREY),
    RUN(839, 840, fixed, CMD_GREY),
    RUN(846, 848, fixed, CMD_GREY),
    RUN(851, 853, fixed, CMD_GREY),
    RUN(857, 858, fixed, CMD_GREY),
    ONE(71, sorterMarked, 0),
    ONE(79, sorterMarked, 0),
    ONE(83, sorterMarked, 0),
    ONE(120, sorterMarked, 0),
    ONE(801, sorterMarked, 0),
    ONE(496, sorterUndo, 0),
    ONE(670, fixed, CMD_RADIO_OFF),
    ONE(672, fixed, CMD_RADIO_OFF),
    ONE(676, fixed, CMD_RADIO_OFF),
    ONE(682, fixed, CMD_RADIO_OFF),
    ONE(684, fixed, CMD_RADIO_OFF),
    ONE(674, fixed, CMD_RADIO_ON),
    ONE(678, profileRadio, 0),
    ONE(680, profileRadio, 0),
};

#undef ONE
#undef RUN

enum { MAX_OFFSET = 1024 };

// Offset -> the row that answers for it in one view (null: not listed); the first row naming
// an offset answers for it, and an override row replaces the base table's.
struct Index {
    std::array<const Row*, MAX_OFFSET> at{};
    template <size_t N>
    void put(const Row (&table)[N]) {
        for (size_t i = N; i-- > 0;)
            for (int k = table[i].lo; k <= table[i].hi && k < MAX_OFFSET; ++k) at[k] = &table[i];
    }
    template <size_t N, size_t M, size_t K>
    Index(const Row (&base)[N], const Row (&shared)[M], const Row (&own)[K]) {
        put(base);
        put(shared);
        put(own);
    }
    template <size_t N>
    explicit Index(const Row (&base)[N]) {
        put(base);
    }
};

const Index& indexOf(int view) {
    static const Index base(kBase), olin(kBase, kOwnViewOverrides, kOlinOverrides),
        sort(kBase, kOwnViewOverrides, kSortOverrides);
    return view == VIEW_SORT ? sort : view == VIEW_OLIN ? olin : base;
}

int statusIn(GFX* gfx, int view, int offset) {
    if (offset < 0 || offset >= MAX_OFFSET) return CMD_ENABLED;
    const Row* r = indexOf(view).at[offset];
    if (!r) return CMD_ENABLED;
    if (r->o && gfx->tmpl && (gfx->tmpl->outline.flags & 0x40)) return CMD_GREY;
    return r->rule(gfx, r->arg);
}

// The selection facts of one menu update.
void refresh(GFX* gfx, int serial) {
    gfx->cmdStatus[CS_FUNCTION] = gfx->docKind == DOC_PRESENTATION && gfx->viewMode == VIEW_SORTER ? VIEW_SORT
                                  : gfx->docKind == DOC_PRESENTATION && gfx->viewMode == VIEW_OUTLINER
                                      ? VIEW_OLIN
                                      : VIEW_BASE;
    gfx->cmdStatusKey = serial;
    gfx->cmdStatus[CS_KIND] = objKind(gfx);
    countMarks(gfx);
    Attr a;
    GetAttrsForOrn(gfx, &a);
    const int words[] = {AW_fontIndex, AW_fontSize, AW_ruling, AW_bold, AW_italic, AW_hAlign};
    for (int k = 0; k < 6; ++k)
        gfx->cmdStatus[CS_FONT + k] = attrHas(&a, words[k]) ? *attrWord(&a, words[k]) : -1;
    g_offsetZero = GEOrnMacroId(0);
}

}  // namespace

int geInCustomZoom(GFX* gfx) {
    if (gfx->drawFlags & DF_FIT_PAGE) return 0;
    for (int z : {100, 250, 330, 500, 750, 1000, 2000, 4000, 8000})
        if (gfx->zoomX == z) return 0;
    return 1;
}

int ge_base_menubar(GFX* gfx, int offset) {
    return statusIn(gfx, VIEW_BASE, offset);
}
int ge_olin_menubar(GFX* gfx, int offset) {
    return statusIn(gfx, VIEW_OLIN, offset);
}
int ge_sort_menubar(GFX* gfx, int offset) {
    return statusIn(gfx, VIEW_SORT, offset);
}

int geBaseMenubarOffsets(int* out, int room) {
    int n = 0;
    for (const Row& r : kBase)
        for (int k = r.lo; k <= r.hi; ++k) {
            if (out && n < room) out[n] = k;
            ++n;
        }
    return n;
}

GE_EXPORT int GECmdStatus(int, int serial, int, int macroId) {
    GFX* gfx = KvGetGFXfromPID(PellTopPidFromPid(PELLpid()));
    if (!gfx) return CMD_ENABLED;
    if (gfx->cmdStatusKey == -1) gfx->cmdStatusKey = serial + 1;
    if (serial != gfx->cmdStatusKey) refresh(gfx, serial);
    const int offset = macroId - g_offsetZero;
    if (offset < 0) return CMD_ENABLED;
    return statusIn(gfx, gfx->cmdStatus[CS_FUNCTION], offset);
}
