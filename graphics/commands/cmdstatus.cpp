// How the host shows each menu and tool-bar command of a graphics window. The three views'
// rules are tables of rows, each row a run of command offsets, the rule that answers for
// them and its argument; the selection facts that cost a walk of the page are refreshed once
// per menu update (the host's serial).
#include <array>
#include <cstdint>

#include "builtins/install.h"
#include "commands/commands.h"
#include "core/counts.h"
#include "core/curattr.h"
#include "core/registry.h"
#include "core/textedit.h"
#include "core/toolcodes.h"
#include "edit/edit.h"
#include "kv/tasks.h"
#include "kv/toolkit.h"
#include "pages/pages.h"
#include "pixel/pixel.h"

namespace {

// The status cache words of the context after the serial.
enum { CS_FUNCTION = 0, CS_KIND = 1, CS_FONT = 2, CS_SIZE, CS_W20, CS_W22, CS_W23, CS_PARA };
enum { VIEW_BASE = 0, VIEW_OLIN = 1, VIEW_SORT = 2 };

int g_offsetZero = 0;

// The status rules, each named by what it tests, in order. P: the pixel editor is on; E: shape
// editing is on; K: the document kind; V: the view; N: the marked count; PH: the marked
// placeholders; PRES, P: K is a presentation (else hidden) and P is off (else grey); SLIDES: V
// is at most the slide view (else grey). A rule answers by the first test that holds; what a
// comment leaves out is the other answer of its last test.
enum Rule : uint8_t {
    R_CONST,                     // the arg, a CmdStatus
    R_P_0,                       // P -> grey, else enabled
    R_P_N0,                      // P or N = 0 -> grey, else enabled
    R_P_N0_INSET,                // ... or a marked inset -> grey
    R_P_N0_INSET_CHART,          // ... or a marked inset or chart -> grey
    R_P_N2,                      // P -> grey; N >= 2 -> enabled, else grey
    R_P_N2_NO_CHART,             // P, N < 2 or a marked chart -> grey, else enabled
    R_P_N2_BESIDE_PH_NO_CHART,   // P, a marked chart or fewer than 2 marked besides PH -> grey
    R_P_GROUPS_BEYOND_PH,        // P -> grey; more marked groups than PH (and than 0) -> enabled
    R_P_COUNTER,                 // P -> grey; counter arg above 0 -> enabled, else grey
    R_P_TWO_SHAPEABLE,           // P -> grey; 2 or more marked shapeable -> enabled, else grey
    R_P_NONE_OR_ONE_TEXT,        // P or N > 1 -> grey; nothing, or one text box -> enabled
    R_P_UNBOUNDED_TEXT_AND_ONE,  // P -> grey; N = 2 with one unbounded text box, no PH -> enabled
    R_P_POLY_CURVE_STROKE,       // P -> grey; a polygon -> enabled; a curve or stroke -> hidden
    R_CURVE_ONLY,                // P -> hidden; a marked curve -> enabled, else hidden
    R_STROKE_ONLY,               // P -> hidden; a marked stroke -> enabled, else hidden
    R_P_ONE_RECT,                // P -> grey; the single-marked kind a rectangle -> enabled
    R_P_ONE_ELLIPSE_EDIT,        // P, or not one ellipse of the first kind -> grey; E -> ticked
    R_P_ONE_RPOLY_EDIT,          // P, or not one ellipse kind with a regular polygon -> grey; E -> ticked
    R_P_ONE_SHAPE_EDIT,          // P, or not one polygon, stroke, line, rect or ellipse -> grey; E -> ticked
    R_SHAPE_EDIT_ON,             // K an image -> grey; E -> enabled, else grey
    R_PIXEL_EDIT_TICK,           // K an image -> grey; P -> ticked; one image -> unticked; N > 0 -> grey
    R_NOTHING_MARKED_TICK,       // K an image, P or N > 0 -> hidden, else unticked
    R_P_DRAWING_TOOL,            // P, or the pointer, the zoom or a part as the tool -> grey
    R_P_PART_TOOL,               // P -> grey; a part as the tool -> enabled, else grey
    R_P_TWO_PARTS,               // P -> grey; 2 or more parts -> enabled, else grey
    R_UNDO,                      // P: the pixel editor's pending undo -> enabled; else undo kind 0 -> grey
    R_NAV,                       // page navigation applies -> enabled, else grey
    R_PRES_NAV,                  // K a drawing or an image -> hidden; then as R_NAV
    R_PRES_ONLY,                 // K a presentation -> enabled, else hidden
    R_PRES_P,                    // PRES, P; else enabled
    R_PRES_P_SLIDES,             // PRES, P; SLIDES -> enabled
    R_PRES_P_NOT_OTHER_VIEWS,    // PRES, P; a master, the sorter or handouts -> grey
    R_PRES_P_NOT_MASTER_OR_HANDOUTS,  // PRES, P; a master or handouts -> grey
    R_PRES_P_ONE_PLACEHOLDER,         // PRES, P; SLIDES; exactly one PH -> enabled
    R_PRES_P_TEXT_IN_PLACEHOLDER,     // PRES, P; text edited and a PH -> enabled
    R_OWN_DOC_VIEW,                   // a master, the sorter, handouts, option -L or K an image -> grey
    R_OWN_DOC,                        // option -L or K an image -> grey, else enabled
    R_NO_DOC_OPTIONS,                 // any of the options -D, -L, -T or read-only -> grey
    R_INSET_CLASS,                    // one linked or embedded inset, of the class counter arg -> enabled
    R_ONE_LINKED_INSET,               // one linked or embedded inset -> enabled, else grey
    R_TOOL_BAR,                       // the host's answer for the tool bar
    R_FLAG_A,                         // A bit arg -> ticked, else unticked
    R_P_FLAG_A,                       // P -> grey; then as R_FLAG_A
    R_P_ATTR,                         // P -> grey; cached word arg above 0 -> ticked, else unticked
    R_P_FONT,                         // P -> grey; cached font arg -> radio on, else off
    R_P_SIZE,                         // P -> grey; cached text size arg -> radio on, else off
    R_P_PARA,                         // P -> grey; cached paragraph word arg -> radio on, else off
    R_P_GRID,                         // P -> grey; grid step arg -> radio on, else off
    R_VIEW,                           // PRES, P; view arg -> radio on, else off
    R_PRES_B31_P,                     // K not a presentation or B bit 31 -> hidden; P -> grey, else radio off
    R_PRES_B31_P_VIEW,                // as R_PRES_B31_P, but the outline master view -> radio on
    R_PRES_P_SLIDES_TRANSITION,       // PRES, P; SLIDES; the page's transition option -> ticked
    R_PRES_P_SLIDES_NO_BUILD,         // PRES, P; SLIDES; no builds or build rule 0 -> radio on
    R_PRES_P_SLIDES_BUILD_EFFECT,     // PRES, P; SLIDES; builds with effect arg -> radio on
    R_PRES_P_SLIDES_BUILD_NO_EFFECT,  // PRES, P; SLIDES; builds, a rule and effect 0 -> radio on
    R_PX_ZOOM,                        // not P -> CMD_PIXEL_EDITOR_OFF; its zoom arg -> radio on
    R_PX_ZOOM_12000,                  // not P -> hidden; its zoom 12000 -> radio on
    R_ZOOM_BOTH,                      // P: its zoom arg -> radio on; fit -> radio off; x zoom arg -> radio on
    R_ZOOM,                           // P -> hidden; fit -> radio off; x zoom arg -> radio on, else off
    R_FIT_ZOOM,                       // P -> hidden; fit -> radio on, else off
    R_CUSTOM_ZOOM,                    // P -> hidden; a custom zoom -> radio on, else off
    R_P_1_ELSE,                       // P -> grey, else the arg
    R_OUTLINE_FLAG5,                  // the master's outline flag bit 5 -> ticked, else unticked
    R_OUTLINE_FLAG6_OFF,              // the master's outline flag bit 6 -> unticked, else ticked
    R_X_ZOOM,                         // x zoom arg -> radio on, else off
    R_SORT_N,                         // N > 0 -> enabled, else grey
    R_SORT_UNDO,                      // undo kind 0 -> grey, else enabled
    R_B31,                            // flag word B bit 31 -> hidden, else radio off
};

// A row: offsets lo .. hi answer by rule with arg; o asks first for the outline's bit 6 (-> grey).
struct Row {
    int16_t lo, hi;
    Rule rule;
    int32_t arg;
    bool o = false;
};

#define ONE(off, rule, arg) \
    Row {                   \
        off, off, rule, arg \
    }
#define RUN(lo, hi, rule, arg) \
    Row {                      \
        lo, hi, rule, arg      \
    }

const Row kBase[] = {
    ONE(747, R_CONST, CMD_ENABLED),
    ONE(750, R_CONST, CMD_ENABLED),
    ONE(751, R_CONST, CMD_ENABLED),
    ONE(753, R_CONST, CMD_ENABLED),
    ONE(136, R_CONST, CMD_HIDDEN),
    ONE(264, R_CONST, CMD_HIDDEN),
    ONE(502, R_CONST, CMD_HIDDEN),
    RUN(703, 704, R_CONST, CMD_HIDDEN),
    RUN(706, 709, R_CONST, CMD_HIDDEN),
    ONE(785, R_CONST, CMD_HIDDEN),
    ONE(787, R_CONST, CMD_HIDDEN),
    RUN(841, 842, R_CONST, CMD_HIDDEN),
    ONE(845, R_CONST, CMD_HIDDEN),
    ONE(917, R_CONST, CMD_HIDDEN),
    RUN(761, 773, R_CONST, CMD_GREY),
    RUN(775, 784, R_CONST, CMD_GREY),
    ONE(812, R_CONST, CMD_GREY),
    ONE(262, R_P_0, 0),
    ONE(283, R_P_0, 0),
    ONE(291, R_P_0, 0),
    ONE(293, R_P_0, 0),
    ONE(318, R_P_0, 0),
    ONE(518, R_P_0, 0),
    ONE(519, R_P_0, 0),
    ONE(521, R_P_0, 0),
    ONE(733, R_P_0, 0),
    ONE(759, R_P_0, 0),
    ONE(795, R_P_0, 0),
    RUN(813, 815, R_P_0, 0),
    RUN(825, 830, R_P_0, 0),
    ONE(833, R_P_0, 0),
    RUN(839, 840, R_P_0, 0),
    RUN(843, 844, R_P_0, 0),
    RUN(859, 868, R_P_0, 0),
    ONE(71, R_P_N0, 0),
    ONE(79, R_P_N0, 0),
    ONE(83, R_P_N0, 0),
    ONE(120, R_P_N0, 0),
    ONE(260, R_P_N0, 0),
    ONE(271, R_P_N0, 0),
    ONE(296, R_P_N0, 0),
    ONE(298, R_P_N0, 0),
    ONE(304, R_P_N0, 0),
    ONE(306, R_P_N0, 0),
    ONE(310, R_P_N0, 0),
    ONE(312, R_P_N0, 0),
    ONE(417, R_P_N0, 0),
    ONE(419, R_P_N0, 0),
    ONE(624, R_P_N0, 0),
    ONE(749, R_P_N0, 0),
    ONE(790, R_P_N0, 0),
    ONE(792, R_P_N0, 0),
    ONE(801, R_P_N0, 0),
    ONE(808, R_P_N0, 0),
    ONE(510, R_P_N0_INSET, 0),
    ONE(512, R_P_N0_INSET, 0),
    ONE(360, R_P_N0_INSET_CHART, 0),
    ONE(415, R_P_N0_INSET_CHART, 0),
    ONE(752, R_P_N0_INSET_CHART, 0),
    ONE(799, R_P_N2, 0),
    ONE(634, R_P_N2_NO_CHART, 0),
    ONE(225, R_P_N2_BESIDE_PH_NO_CHART, 0),
    ONE(498, R_P_GROUPS_BEYOND_PH, 0),
    ONE(626, R_P_COUNTER, MC_LOCKED),
    ONE(630, R_P_TWO_SHAPEABLE, 0),
    ONE(632, R_P_COUNTER, MC_MULTIPATH),
    ONE(636, R_P_COUNTER, MC_ASSOCIATED),
    ONE(727, R_P_COUNTER, MC_CHART),
    RUN(735, 745, R_P_COUNTER, MC_CHART),
    ONE(805, R_P_NONE_OR_ONE_TEXT, 0),
    ONE(144, R_P_UNBOUNDED_TEXT_AND_ONE, 0),
    ONE(146, R_P_UNBOUNDED_TEXT_AND_ONE, 0),
    ONE(731, R_P_POLY_CURVE_STROKE, 0),
    ONE(732, R_CURVE_ONLY, 0),
    ONE(421, R_STROKE_ONLY, 0),
    ONE(730, R_P_ONE_RECT, 0),
    ONE(122, R_P_ONE_ELLIPSE_EDIT, 0),
    ONE(728, R_P_ONE_ELLIPSE_EDIT, 0),
    ONE(729, R_P_ONE_RPOLY_EDIT, 0),
    ONE(130, R_P_ONE_SHAPE_EDIT, 0),
    ONE(42, R_SHAPE_EDIT_ON, 0),
    ONE(43, R_SHAPE_EDIT_ON, 0),
    ONE(128, R_PIXEL_EDIT_TICK, 0),
    ONE(734, R_NOTHING_MARKED_TICK, 0),
    ONE(295, R_P_DRAWING_TOOL, 0),
    ONE(91, R_P_PART_TOOL, 0),
    ONE(791, R_P_PART_TOOL, 0),
    ONE(423, R_P_TWO_PARTS, 0),
    ONE(496, R_UNDO, 0),
    ONE(687, R_NAV, 0),
    ONE(689, R_NAV, 0),
    ONE(691, R_NAV, 0),
    ONE(693, R_NAV, 0),
    ONE(697, R_NAV, 0),
    ONE(699, R_NAV, 0),
    RUN(725, 726, R_NAV, 0),
    ONE(846, R_NAV, 0),
    ONE(832, R_PRES_NAV, 0),
    RUN(757, 758, R_PRES_ONLY, 0),
    ONE(811, R_PRES_ONLY, 0),
    ONE(847, R_PRES_P, 0),
    ONE(851, R_PRES_P, 0),
    ONE(852, R_PRES_P, 0),
    ONE(854, R_PRES_P, 0),
    ONE(853, R_PRES_P_SLIDES, 0),
    ONE(858, R_PRES_P_SLIDES, 0),
    ONE(848, R_PRES_P_NOT_OTHER_VIEWS, 0),
    ONE(850, R_PRES_P_NOT_MASTER_OR_HANDOUTS, 0),
    ONE(857, R_PRES_P_ONE_PLACEHOLDER, 0),
    RUN(834, 835, R_PRES_P_TEXT_IN_PLACEHOLDER, 0),
    ONE(265, R_OWN_DOC_VIEW, 0),
    ONE(281, R_OWN_DOC_VIEW, 0),
    ONE(756, R_OWN_DOC_VIEW, 0),
    RUN(788, 789, R_OWN_DOC_VIEW, 0),
    ONE(810, R_OWN_DOC_VIEW, 0),
    ONE(816, R_OWN_DOC_VIEW, 0),
    ONE(809, R_NO_DOC_OPTIONS, 0),
    ONE(869, R_INSET_CLASS, MC_FAMILY2),
    ONE(870, R_INSET_CLASS, MC_FAMILY3),
    ONE(871, R_INSET_CLASS, MC_FAMILY1),
    ONE(872, R_ONE_LINKED_INSET, 0),
    ONE(920, R_TOOL_BAR, 0),
    ONE(104, R_FLAG_A, 21),
    ONE(106, R_FLAG_A, 20),
    ONE(51, R_P_FLAG_A, 14),
    ONE(53, R_P_FLAG_A, 25),
    ONE(69, R_P_FLAG_A, 18),
    ONE(222, R_P_FLAG_A, 17),
    ONE(316, R_P_FLAG_A, 19),
    ONE(364, R_P_FLAG_A, 16),
    ONE(425, R_P_FLAG_A, 15),
    ONE(427, R_P_FLAG_A, 22),
    ONE(494, R_P_ATTR, CS_W20),
    ONE(59, R_P_ATTR, CS_W22),
    ONE(269, R_P_ATTR, CS_W23),
    ONE(477, R_P_FONT, 0),
    ONE(457, R_P_FONT, 1),
    ONE(455, R_P_FONT, 2),
    ONE(475, R_P_FONT, 3),
    ONE(463, R_P_FONT, 4),
    ONE(481, R_P_FONT, 6),
    ONE(461, R_P_FONT, 8),
    ONE(459, R_P_FONT, 9),
    ONE(453, R_P_FONT, 10),
    ONE(467, R_P_FONT, 11),
    ONE(479, R_P_FONT, 12),
    ONE(447, R_P_SIZE, 60000),
    ONE(449, R_P_SIZE, 80000),
    ONE(435, R_P_SIZE, 100000),
    ONE(437, R_P_SIZE, 120000),
    ONE(439, R_P_SIZE, 140000),
    ONE(441, R_P_SIZE, 180000),
    ONE(443, R_P_SIZE, 240000),
    ONE(445, R_P_SIZE, 360000),
    ONE(656, R_P_PARA, 0),
    ONE(658, R_P_PARA, 1),
    ONE(660, R_P_PARA, 2),
    ONE(662, R_P_PARA, 3),
    ONE(227, R_P_GRID, 394),
    ONE(228, R_P_GRID, 500),
    ONE(229, R_P_GRID, 250),
    ONE(230, R_P_GRID, 125),
    ONE(231, R_P_GRID, 100),
    ONE(232, R_P_GRID, 63),
    ONE(670, R_VIEW, 1),
    ONE(672, R_VIEW, 2),
    ONE(674, R_VIEW, 3),
    ONE(676, R_VIEW, 4),
    ONE(682, R_VIEW, 7),
    ONE(684, R_VIEW, 8),
    ONE(678, R_PRES_B31_P, 0),
    ONE(680, R_PRES_B31_P_VIEW, 0),
    ONE(717, R_PRES_P_SLIDES_TRANSITION, 0),
    ONE(718, R_PRES_P_SLIDES_NO_BUILD, 0),
    ONE(719, R_PRES_P_SLIDES_BUILD_EFFECT, 5),
    ONE(720, R_PRES_P_SLIDES_BUILD_EFFECT, 9),
    ONE(721, R_PRES_P_SLIDES_BUILD_EFFECT, 2),
    ONE(722, R_PRES_P_SLIDES_BUILD_EFFECT, 1),
    ONE(723, R_PRES_P_SLIDES_BUILD_EFFECT, 20),
    ONE(724, R_PRES_P_SLIDES_BUILD_NO_EFFECT, 0),
    ONE(10, R_PX_ZOOM, 14000),
    ONE(14, R_PX_ZOOM, 10000),
    ONE(18, R_PX_ZOOM, 6000),
    ONE(12, R_PX_ZOOM_12000, 0),
    ONE(16, R_ZOOM_BOTH, 8000),
    ONE(20, R_ZOOM_BOTH, 4000),
    ONE(22, R_ZOOM_BOTH, 2000),
    ONE(24, R_ZOOM_BOTH, GE_ZOOM_ONE),
    ONE(26, R_ZOOM, 750),
    ONE(28, R_ZOOM, 500),
    ONE(30, R_ZOOM, 330),
    ONE(32, R_ZOOM, 250),
    ONE(34, R_ZOOM, 100),
    ONE(142, R_FIT_ZOOM, 0),
    ONE(831, R_CUSTOM_ZOOM, 0),
};

Row withO(Row r) {
    r.o = true;
    return r;
}

const Row kOlin[] = {
    ONE(71, R_CONST, CMD_ENABLED),
    ONE(79, R_CONST, CMD_ENABLED),
    ONE(83, R_CONST, CMD_ENABLED),
    ONE(318, R_CONST, CMD_ENABLED),
    ONE(519, R_CONST, CMD_ENABLED),
    ONE(521, R_CONST, CMD_ENABLED),
    RUN(706, 709, R_CONST, CMD_ENABLED),
    RUN(750, 751, R_CONST, CMD_ENABLED),
    ONE(753, R_CONST, CMD_ENABLED),
    ONE(758, R_CONST, CMD_ENABLED),
    ONE(846, R_CONST, CMD_ENABLED),
    ONE(852, R_CONST, CMD_ENABLED),
    ONE(854, R_CONST, CMD_ENABLED),
    ONE(10, R_CONST, CMD_HIDDEN),
    ONE(12, R_CONST, CMD_HIDDEN),
    ONE(14, R_CONST, CMD_HIDDEN),
    ONE(16, R_CONST, CMD_HIDDEN),
    ONE(18, R_CONST, CMD_HIDDEN),
    ONE(20, R_CONST, CMD_HIDDEN),
    ONE(22, R_CONST, CMD_HIDDEN),
    ONE(136, R_CONST, CMD_HIDDEN),
    ONE(264, R_CONST, CMD_HIDDEN),
    ONE(421, R_CONST, CMD_HIDDEN),
    ONE(502, R_CONST, CMD_HIDDEN),
    RUN(717, 724, R_CONST, CMD_HIDDEN),
    ONE(734, R_CONST, CMD_HIDDEN),
    ONE(785, R_CONST, CMD_HIDDEN),
    ONE(787, R_CONST, CMD_HIDDEN),
    ONE(831, R_CONST, CMD_HIDDEN),
    RUN(841, 842, R_CONST, CMD_HIDDEN),
    ONE(845, R_CONST, CMD_HIDDEN),
    RUN(847, 848, R_CONST, CMD_HIDDEN),
    RUN(850, 851, R_CONST, CMD_HIDDEN),
    ONE(853, R_CONST, CMD_HIDDEN),
    ONE(857, R_CONST, CMD_HIDDEN),
    ONE(858, R_CONST, CMD_HIDDEN),
    ONE(917, R_CONST, CMD_HIDDEN),
    RUN(42, 43, R_CONST, CMD_GREY),
    ONE(51, R_CONST, CMD_GREY),
    ONE(53, R_CONST, CMD_GREY),
    ONE(69, R_CONST, CMD_GREY),
    ONE(91, R_CONST, CMD_GREY),
    ONE(106, R_CONST, CMD_GREY),
    ONE(120, R_CONST, CMD_GREY),
    ONE(122, R_CONST, CMD_GREY),
    ONE(128, R_CONST, CMD_GREY),
    ONE(130, R_CONST, CMD_GREY),
    ONE(142, R_CONST, CMD_GREY),
    ONE(222, R_CONST, CMD_GREY),
    ONE(225, R_CONST, CMD_GREY),
    RUN(227, 232, R_CONST, CMD_GREY),
    ONE(260, R_CONST, CMD_GREY),
    ONE(262, R_CONST, CMD_GREY),
    ONE(271, R_CONST, CMD_GREY),
    ONE(283, R_CONST, CMD_GREY),
    ONE(291, R_CONST, CMD_GREY),
    ONE(293, R_CONST, CMD_GREY),
    ONE(295, R_CONST, CMD_GREY),
    ONE(296, R_CONST, CMD_GREY),
    ONE(298, R_CONST, CMD_GREY),
    ONE(304, R_CONST, CMD_GREY),
    ONE(306, R_CONST, CMD_GREY),
    ONE(310, R_CONST, CMD_GREY),
    ONE(312, R_CONST, CMD_GREY),
    ONE(316, R_CONST, CMD_GREY),
    ONE(360, R_CONST, CMD_GREY),
    ONE(364, R_CONST, CMD_GREY),
    ONE(415, R_CONST, CMD_GREY),
    ONE(417, R_CONST, CMD_GREY),
    ONE(419, R_CONST, CMD_GREY),
    ONE(423, R_CONST, CMD_GREY),
    ONE(425, R_CONST, CMD_GREY),
    ONE(427, R_CONST, CMD_GREY),
    ONE(498, R_CONST, CMD_GREY),
    ONE(510, R_CONST, CMD_GREY),
    ONE(512, R_CONST, CMD_GREY),
    ONE(518, R_CONST, CMD_GREY),
    ONE(624, R_CONST, CMD_GREY),
    ONE(626, R_CONST, CMD_GREY),
    ONE(630, R_CONST, CMD_GREY),
    ONE(632, R_CONST, CMD_GREY),
    ONE(634, R_CONST, CMD_GREY),
    ONE(636, R_CONST, CMD_GREY),
    ONE(656, R_CONST, CMD_GREY),
    ONE(658, R_CONST, CMD_GREY),
    ONE(660, R_CONST, CMD_GREY),
    ONE(662, R_CONST, CMD_GREY),
    ONE(687, R_CONST, CMD_GREY),
    ONE(689, R_CONST, CMD_GREY),
    ONE(691, R_CONST, CMD_GREY),
    ONE(693, R_CONST, CMD_GREY),
    ONE(697, R_CONST, CMD_GREY),
    ONE(699, R_CONST, CMD_GREY),
    RUN(725, 733, R_CONST, CMD_GREY),
    RUN(735, 745, R_CONST, CMD_GREY),
    ONE(747, R_CONST, CMD_GREY),
    ONE(749, R_CONST, CMD_GREY),
    ONE(752, R_CONST, CMD_GREY),
    ONE(757, R_CONST, CMD_GREY),
    ONE(759, R_CONST, CMD_GREY),
    RUN(761, 773, R_CONST, CMD_GREY),
    RUN(775, 784, R_CONST, CMD_GREY),
    RUN(790, 792, R_CONST, CMD_GREY),
    ONE(795, R_CONST, CMD_GREY),
    ONE(801, R_CONST, CMD_GREY),
    ONE(808, R_CONST, CMD_GREY),
    ONE(811, R_CONST, CMD_GREY),
    ONE(812, R_CONST, CMD_GREY),
    RUN(814, 815, R_CONST, CMD_GREY),
    RUN(825, 830, R_CONST, CMD_GREY),
    ONE(832, R_CONST, CMD_GREY),
    RUN(843, 844, R_CONST, CMD_GREY),
    RUN(859, 873, R_CONST, CMD_GREY),
    RUN(834, 835, R_P_0, 0),
    RUN(839, 840, R_P_0, 0),
    withO(ONE(813, R_P_0, 0)),
    withO(ONE(833, R_P_0, 0)),
    ONE(799, R_P_N2, 0),
    withO(ONE(805, R_P_NONE_OR_ONE_TEXT, 0)),
    ONE(144, R_P_UNBOUNDED_TEXT_AND_ONE, 0),
    ONE(146, R_P_UNBOUNDED_TEXT_AND_ONE, 0),
    ONE(496, R_UNDO, 0),
    ONE(265, R_OWN_DOC, 0),
    ONE(281, R_OWN_DOC, 0),
    ONE(756, R_OWN_DOC, 0),
    RUN(788, 789, R_OWN_DOC, 0),
    ONE(810, R_OWN_DOC, 0),
    ONE(816, R_OWN_DOC, 0),
    ONE(809, R_NO_DOC_OPTIONS, 0),
    ONE(920, R_TOOL_BAR, 0),
    ONE(104, R_FLAG_A, 21),
    withO(ONE(494, R_P_ATTR, CS_W20)),
    withO(ONE(59, R_P_ATTR, CS_W22)),
    withO(ONE(269, R_P_ATTR, CS_W23)),
    ONE(477, R_P_FONT, 0),
    ONE(457, R_P_FONT, 1),
    ONE(455, R_P_FONT, 2),
    ONE(475, R_P_FONT, 3),
    ONE(463, R_P_FONT, 4),
    ONE(481, R_P_FONT, 6),
    ONE(461, R_P_FONT, 8),
    ONE(459, R_P_FONT, 9),
    ONE(453, R_P_FONT, 10),
    ONE(467, R_P_FONT, 11),
    ONE(479, R_P_FONT, 12),
    withO(ONE(447, R_P_SIZE, 60000)),
    withO(ONE(449, R_P_SIZE, 80000)),
    withO(ONE(435, R_P_SIZE, 100000)),
    withO(ONE(437, R_P_SIZE, 120000)),
    withO(ONE(439, R_P_SIZE, 140000)),
    withO(ONE(441, R_P_SIZE, 180000)),
    withO(ONE(443, R_P_SIZE, 240000)),
    withO(ONE(445, R_P_SIZE, 360000)),
    ONE(670, R_P_1_ELSE, CMD_RADIO_OFF),
    ONE(672, R_P_1_ELSE, CMD_RADIO_OFF),
    ONE(674, R_P_1_ELSE, CMD_RADIO_OFF),
    ONE(676, R_P_1_ELSE, CMD_RADIO_OFF),
    ONE(680, R_P_1_ELSE, CMD_RADIO_OFF),
    ONE(682, R_P_1_ELSE, CMD_RADIO_OFF),
    ONE(684, R_P_1_ELSE, CMD_RADIO_OFF),
    ONE(678, R_P_1_ELSE, CMD_RADIO_ON),
    ONE(703, R_OUTLINE_FLAG5, 0),
    ONE(704, R_OUTLINE_FLAG6_OFF, 0),
    ONE(24, R_X_ZOOM, GE_ZOOM_ONE),
    ONE(26, R_X_ZOOM, 750),
    ONE(28, R_X_ZOOM, 500),
    ONE(30, R_X_ZOOM, 330),
    ONE(32, R_X_ZOOM, 250),
    ONE(34, R_X_ZOOM, 100),
};

const Row kSort[] = {
    ONE(283, R_CONST, CMD_ENABLED),
    ONE(293, R_CONST, CMD_ENABLED),
    ONE(296, R_CONST, CMD_ENABLED),
    ONE(298, R_CONST, CMD_ENABLED),
    ONE(318, R_CONST, CMD_ENABLED),
    RUN(750, 751, R_CONST, CMD_ENABLED),
    ONE(758, R_CONST, CMD_ENABLED),
    ONE(10, R_CONST, CMD_HIDDEN),
    ONE(12, R_CONST, CMD_HIDDEN),
    ONE(14, R_CONST, CMD_HIDDEN),
    ONE(16, R_CONST, CMD_HIDDEN),
    ONE(18, R_CONST, CMD_HIDDEN),
    ONE(20, R_CONST, CMD_HIDDEN),
    ONE(22, R_CONST, CMD_HIDDEN),
    ONE(128, R_CONST, CMD_HIDDEN),
    ONE(136, R_CONST, CMD_HIDDEN),
    ONE(264, R_CONST, CMD_HIDDEN),
    ONE(502, R_CONST, CMD_HIDDEN),
    RUN(703, 704, R_CONST, CMD_HIDDEN),
    RUN(706, 709, R_CONST, CMD_HIDDEN),
    RUN(731, 732, R_CONST, CMD_HIDDEN),
    ONE(785, R_CONST, CMD_HIDDEN),
    ONE(787, R_CONST, CMD_HIDDEN),
    ONE(831, R_CONST, CMD_HIDDEN),
    RUN(841, 842, R_CONST, CMD_HIDDEN),
    ONE(845, R_CONST, CMD_HIDDEN),
    ONE(917, R_CONST, CMD_HIDDEN),
    RUN(42, 43, R_CONST, CMD_GREY),
    ONE(51, R_CONST, CMD_GREY),
    ONE(53, R_CONST, CMD_GREY),
    ONE(59, R_CONST, CMD_GREY),
    ONE(69, R_CONST, CMD_GREY),
    ONE(91, R_CONST, CMD_GREY),
    ONE(106, R_CONST, CMD_GREY),
    ONE(122, R_CONST, CMD_GREY),
    ONE(130, R_CONST, CMD_GREY),
    ONE(142, R_CONST, CMD_GREY),
    ONE(144, R_CONST, CMD_GREY),
    ONE(146, R_CONST, CMD_GREY),
    ONE(222, R_CONST, CMD_GREY),
    ONE(225, R_CONST, CMD_GREY),
    RUN(227, 232, R_CONST, CMD_GREY),
    ONE(260, R_CONST, CMD_GREY),
    ONE(262, R_CONST, CMD_GREY),
    ONE(269, R_CONST, CMD_GREY),
    ONE(271, R_CONST, CMD_GREY),
    ONE(291, R_CONST, CMD_GREY),
    ONE(295, R_CONST, CMD_GREY),
    ONE(304, R_CONST, CMD_GREY),
    ONE(306, R_CONST, CMD_GREY),
    ONE(310, R_CONST, CMD_GREY),
    ONE(312, R_CONST, CMD_GREY),
    ONE(316, R_CONST, CMD_GREY),
    ONE(360, R_CONST, CMD_GREY),
    ONE(364, R_CONST, CMD_GREY),
    ONE(415, R_CONST, CMD_GREY),
    ONE(417, R_CONST, CMD_GREY),
    ONE(419, R_CONST, CMD_GREY),
    ONE(421, R_CONST, CMD_GREY),
    ONE(423, R_CONST, CMD_GREY),
    ONE(425, R_CONST, CMD_GREY),
    ONE(427, R_CONST, CMD_GREY),
    ONE(435, R_CONST, CMD_GREY),
    ONE(437, R_CONST, CMD_GREY),
    ONE(439, R_CONST, CMD_GREY),
    ONE(441, R_CONST, CMD_GREY),
    ONE(443, R_CONST, CMD_GREY),
    ONE(445, R_CONST, CMD_GREY),
    ONE(447, R_CONST, CMD_GREY),
    ONE(449, R_CONST, CMD_GREY),
    ONE(453, R_CONST, CMD_GREY),
    ONE(455, R_CONST, CMD_GREY),
    ONE(457, R_CONST, CMD_GREY),
    ONE(459, R_CONST, CMD_GREY),
    ONE(461, R_CONST, CMD_GREY),
    ONE(463, R_CONST, CMD_GREY),
    ONE(467, R_CONST, CMD_GREY),
    ONE(475, R_CONST, CMD_GREY),
    ONE(477, R_CONST, CMD_GREY),
    ONE(479, R_CONST, CMD_GREY),
    ONE(481, R_CONST, CMD_GREY),
    ONE(494, R_CONST, CMD_GREY),
    ONE(498, R_CONST, CMD_GREY),
    ONE(510, R_CONST, CMD_GREY),
    ONE(512, R_CONST, CMD_GREY),
    RUN(518, 519, R_CONST, CMD_GREY),
    ONE(521, R_CONST, CMD_GREY),
    ONE(624, R_CONST, CMD_GREY),
    ONE(626, R_CONST, CMD_GREY),
    ONE(630, R_CONST, CMD_GREY),
    ONE(632, R_CONST, CMD_GREY),
    ONE(634, R_CONST, CMD_GREY),
    ONE(636, R_CONST, CMD_GREY),
    ONE(656, R_CONST, CMD_GREY),
    ONE(658, R_CONST, CMD_GREY),
    ONE(660, R_CONST, CMD_GREY),
    ONE(662, R_CONST, CMD_GREY),
    ONE(687, R_CONST, CMD_GREY),
    ONE(689, R_CONST, CMD_GREY),
    ONE(691, R_CONST, CMD_GREY),
    ONE(693, R_CONST, CMD_GREY),
    ONE(697, R_CONST, CMD_GREY),
    ONE(699, R_CONST, CMD_GREY),
    RUN(717, 724, R_CONST, CMD_GREY),
    RUN(726, 730, R_CONST, CMD_GREY),
    RUN(733, 745, R_CONST, CMD_GREY),
    ONE(747, R_CONST, CMD_GREY),
    ONE(749, R_CONST, CMD_GREY),
    ONE(752, R_CONST, CMD_GREY),
    ONE(757, R_CONST, CMD_GREY),
    ONE(759, R_CONST, CMD_GREY),
    RUN(761, 773, R_CONST, CMD_GREY),
    RUN(775, 784, R_CONST, CMD_GREY),
    RUN(790, 792, R_CONST, CMD_GREY),
    ONE(795, R_CONST, CMD_GREY),
    ONE(799, R_CONST, CMD_GREY),
    ONE(805, R_CONST, CMD_GREY),
    ONE(808, R_CONST, CMD_GREY),
    RUN(811, 815, R_CONST, CMD_GREY),
    RUN(825, 830, R_CONST, CMD_GREY),
    RUN(832, 835, R_CONST, CMD_GREY),
    RUN(839, 840, R_CONST, CMD_GREY),
    RUN(843, 844, R_CONST, CMD_GREY),
    ONE(846, R_CONST, CMD_GREY),
    RUN(847, 848, R_CONST, CMD_GREY),
    RUN(851, 853, R_CONST, CMD_GREY),
    RUN(857, 873, R_CONST, CMD_GREY),
    ONE(71, R_SORT_N, 0),
    ONE(79, R_SORT_N, 0),
    ONE(83, R_SORT_N, 0),
    ONE(120, R_SORT_N, 0),
    ONE(801, R_SORT_N, 0),
    ONE(496, R_SORT_UNDO, 0),
    ONE(265, R_OWN_DOC, 0),
    ONE(281, R_OWN_DOC, 0),
    ONE(756, R_OWN_DOC, 0),
    RUN(788, 789, R_OWN_DOC, 0),
    ONE(810, R_OWN_DOC, 0),
    ONE(816, R_OWN_DOC, 0),
    ONE(809, R_NO_DOC_OPTIONS, 0),
    ONE(920, R_TOOL_BAR, 0),
    ONE(104, R_FLAG_A, 21),
    ONE(670, R_CONST, CMD_RADIO_OFF),
    ONE(672, R_CONST, CMD_RADIO_OFF),
    ONE(676, R_CONST, CMD_RADIO_OFF),
    ONE(682, R_CONST, CMD_RADIO_OFF),
    ONE(684, R_CONST, CMD_RADIO_OFF),
    ONE(674, R_CONST, CMD_RADIO_ON),
    RUN(678, 678, R_B31, 0),
    ONE(680, R_B31, 0),
    ONE(24, R_X_ZOOM, GE_ZOOM_ONE),
    ONE(26, R_X_ZOOM, 750),
    ONE(28, R_X_ZOOM, 500),
    ONE(30, R_X_ZOOM, 330),
    ONE(32, R_X_ZOOM, 250),
    ONE(34, R_X_ZOOM, 100),
};

#undef ONE
#undef RUN

enum { MAX_OFFSET = 1024 };

// Offset -> row of a table (-1: not listed); the first row naming an offset answers for it.
struct Index {
    const Row* rows;
    std::array<int16_t, MAX_OFFSET> at;
    template <size_t N>
    explicit Index(const Row (&table)[N]) : rows(table) {
        at.fill(-1);
        for (size_t i = N; i-- > 0;)
            for (int k = table[i].lo; k <= table[i].hi && k < MAX_OFFSET; ++k)
                at[k] = static_cast<int16_t>(i);
    }
};

const Index& indexOf(int view) {
    static const Index base(kBase), olin(kOlin), sort(kSort);
    return view == VIEW_SORT ? sort : view == VIEW_OLIN ? olin : base;
}

int cnt(const GFX* g, int counter) {
    return g->markCounts[counter];
}

CmdStatus tick(bool on) {
    return on ? CMD_TICKED : CMD_UNTICKED;
}
CmdStatus radio(bool on) {
    return on ? CMD_RADIO_ON : CMD_RADIO_OFF;
}

int answer(GFX* g, const Row& r) {
    const bool P = g->modeFlags & MF_PIXEL_EDIT;
    const bool E = g->modeFlags & MF_SHAPE_EDIT;
    const int K = g->docKind, V = g->viewMode, n = g->markCount;
    const int ph = cnt(g, MC_PLACEHOLDER);
    const int kind = g->cmdStatus[CS_KIND];
    const bool fit = g->drawFlags & DF_FIT_PAGE;
    const uint32_t doc = g->docInfo.flags;
    const int a = r.arg;
    auto presentationGate = [&](int& out) {
        if (K != DOC_PRESENTATION) return out = CMD_HIDDEN, true;
        if (P) return out = CMD_GREY, true;
        return false;
    };
    auto pageFlags = [&]() -> uint32_t {
        return g->pages && g->curPage >= 0 && g->curPage < g->pageCount ? g->pages[g->curPage].flags : 0;
    };
    auto pageWord = [&](int w) -> int32_t {
        if (!g->pages || g->curPage < 0 || g->curPage >= g->pageCount) return 0;
        const BuildSettings& b = g->pages[g->curPage].buildSettings;
        return w == 1 ? b.transition : b.rule;
    };
    auto otherViews = [&] {
        return V == VIEW_SLIDE_MASTER || V == VIEW_SORTER || V == VIEW_HANDOUTS || V == VIEW_OUTLINE_MASTER ||
               V >= VIEW_NOTES_MASTER;
    };
    auto pxRez = [&] { return pxGetRez(g, g->pixed); };
    int out = 0;
    switch (r.rule) {
        case R_CONST:
            return a;
        case R_P_0:
            return P ? CMD_GREY : CMD_ENABLED;
        case R_P_N0:
            return P || n == 0 ? CMD_GREY : CMD_ENABLED;
        case R_P_N0_INSET:
            return P || n == 0 || cnt(g, MC_INSET) ? CMD_GREY : CMD_ENABLED;
        case R_P_N0_INSET_CHART:
            return P || n == 0 || cnt(g, MC_INSET) || cnt(g, MC_CHART) ? CMD_GREY : CMD_ENABLED;
        case R_P_N2:
            return P ? CMD_GREY : n >= 2 ? CMD_ENABLED : CMD_GREY;
        case R_P_N2_NO_CHART:
            return P || n < 2 || cnt(g, MC_CHART) ? CMD_GREY : CMD_ENABLED;
        case R_P_N2_BESIDE_PH_NO_CHART:
            return P || cnt(g, MC_CHART) || n - ph < 2 ? CMD_GREY : CMD_ENABLED;
        case R_P_GROUPS_BEYOND_PH:
            return P ? CMD_GREY : cnt(g, MC_GROUP) > ph && cnt(g, MC_GROUP) > 0 ? CMD_ENABLED : CMD_GREY;
        case R_P_COUNTER:
            return P ? CMD_GREY : cnt(g, a) > 0 ? CMD_ENABLED : CMD_GREY;
        case R_P_TWO_SHAPEABLE:
            return P ? CMD_GREY : cnt(g, MC_SHAPEABLE) >= 2 ? CMD_ENABLED : CMD_GREY;
        case R_P_NONE_OR_ONE_TEXT:
            if (P || n > 1) return CMD_GREY;
            if (n == 0) return CMD_ENABLED;
            return cnt(g, MC_BOUNDED_TEXT) || cnt(g, MC_UNBOUNDED_TEXT) ? CMD_ENABLED : CMD_GREY;
        case R_P_UNBOUNDED_TEXT_AND_ONE:
            return P                                                     ? CMD_GREY
                   : cnt(g, MC_UNBOUNDED_TEXT) == 1 && n == 2 && ph == 0 ? CMD_ENABLED
                                                                         : CMD_GREY;
        case R_P_POLY_CURVE_STROKE:
            if (P) return CMD_GREY;
            if (cnt(g, MC_POLY)) return CMD_ENABLED;
            return cnt(g, MC_CURVE) || cnt(g, MC_STROKE) ? CMD_HIDDEN : CMD_GREY;
        case R_CURVE_ONLY:
            return P ? CMD_HIDDEN : cnt(g, MC_CURVE) ? CMD_ENABLED : CMD_HIDDEN;
        case R_STROKE_ONLY:
            return P ? CMD_HIDDEN : cnt(g, MC_STROKE) ? CMD_ENABLED : CMD_HIDDEN;
        case R_P_ONE_RECT:
            return P ? CMD_GREY : kind == RECT ? CMD_ENABLED : CMD_GREY;
        case R_P_ONE_ELLIPSE_EDIT:
            return P || kind != ELL || !cnt(g, MC_ELLIPSE) ? CMD_GREY : tick(E);
        case R_P_ONE_RPOLY_EDIT:
            return P || kind != ELL || !cnt(g, MC_RPOLY) ? CMD_GREY : tick(E);
        case R_P_ONE_SHAPE_EDIT:
            if (P) return CMD_GREY;
            return kind == POLY || kind == STROKE || kind == LINE || kind == RECT || kind == ELL ? tick(E)
                                                                                                 : CMD_GREY;
        case R_SHAPE_EDIT_ON:
            return K == DOC_IMAGE ? CMD_GREY : E ? CMD_ENABLED : CMD_GREY;
        case R_PIXEL_EDIT_TICK:
            if (K == DOC_IMAGE) return CMD_GREY;
            if (P) return CMD_TICKED;
            if (kind == IMAGE) return CMD_UNTICKED;
            return n > 0 ? CMD_GREY : CMD_HIDDEN;
        case R_NOTHING_MARKED_TICK:
            return K == DOC_IMAGE || P || n > 0 ? CMD_HIDDEN : CMD_UNTICKED;
        case R_P_DRAWING_TOOL:
            return P || g->toolArg == TOOL_SELECTION || g->toolArg == TOOL_ZOOM ||
                           g->toolArg >= TOOL_FIRST_PART
                       ? CMD_GREY
                       : CMD_ENABLED;
        case R_P_PART_TOOL:
            return P ? CMD_GREY : g->toolArg >= TOOL_FIRST_PART ? CMD_ENABLED : CMD_GREY;
        case R_P_TWO_PARTS:
            return P ? CMD_GREY : g->nparts >= 2 ? CMD_ENABLED : CMD_GREY;
        case R_UNDO:
            if (P) return pxundoCode(g, g->pixed) ? CMD_ENABLED : CMD_GREY;
            return g->undoKind == 0 ? CMD_GREY : CMD_ENABLED;
        case R_NAV:
            return grIsMultiPage(g) ? CMD_ENABLED : CMD_GREY;
        case R_PRES_NAV:
            return K == DOC_DRAWING || K == DOC_IMAGE ? CMD_HIDDEN
                   : grIsMultiPage(g)                 ? CMD_ENABLED
                                                      : CMD_GREY;
        case R_PRES_ONLY:
            return K == DOC_PRESENTATION ? CMD_ENABLED : CMD_HIDDEN;
        case R_PRES_P:
            return presentationGate(out) ? out : CMD_ENABLED;
        case R_PRES_P_SLIDES:
            return presentationGate(out) ? out : V <= VIEW_SLIDES ? CMD_ENABLED : CMD_GREY;
        case R_PRES_P_NOT_OTHER_VIEWS:
            return presentationGate(out) ? out : otherViews() ? CMD_GREY : CMD_ENABLED;
        case R_PRES_P_NOT_MASTER_OR_HANDOUTS:
            return presentationGate(out) ? out
                   : V == VIEW_SLIDE_MASTER || V == VIEW_HANDOUTS || V == VIEW_OUTLINE_MASTER ||
                           V == VIEW_NOTES_MASTER
                       ? CMD_GREY
                       : CMD_ENABLED;
        case R_PRES_P_ONE_PLACEHOLDER:
            return presentationGate(out) ? out
                   : V > VIEW_SLIDES     ? CMD_GREY
                   : ph == 1             ? CMD_ENABLED
                                         : CMD_GREY;
        case R_PRES_P_TEXT_IN_PLACEHOLDER:
            return presentationGate(out) ? out : !geGetActiveText(g) ? CMD_GREY : ph ? CMD_ENABLED : CMD_GREY;
        case R_OWN_DOC_VIEW:
            return otherViews() || (doc & DI_CHILD_L) || K == DOC_IMAGE ? CMD_GREY : CMD_ENABLED;
        case R_OWN_DOC:
            return (doc & DI_CHILD_L) || K == DOC_IMAGE ? CMD_GREY : CMD_ENABLED;
        case R_NO_DOC_OPTIONS:
            return doc & (DI_MENUBAR | DI_CHILD_L | DI_CHILD_T | DI_READONLY) ? CMD_GREY : CMD_ENABLED;
        case R_INSET_CLASS:
            return n == 1 && cnt(g, MC_INSET) == 1 &&
                           (cnt(g, MC_LINKED_INSET) || cnt(g, MC_EMBEDDED_INSET)) && cnt(g, a)
                       ? CMD_ENABLED
                       : CMD_GREY;
        case R_ONE_LINKED_INSET:
            return n == 1 && cnt(g, MC_INSET) == 1 && (cnt(g, MC_LINKED_INSET) || cnt(g, MC_EMBEDDED_INSET))
                       ? CMD_ENABLED
                       : CMD_GREY;
        case R_TOOL_BAR:
            return TmToolBarStatus(WindowIdFromShellWidget(g->shell));
        case R_FLAG_A:
            return tick((g->modeFlags >> a) & 1u);
        case R_P_FLAG_A:
            return P ? CMD_GREY : tick((g->modeFlags >> a) & 1u);
        case R_P_ATTR:
            return P ? CMD_GREY : tick(g->cmdStatus[a] > 0);
        case R_P_FONT:
            return P ? CMD_GREY : radio(g->cmdStatus[CS_FONT] == a);
        case R_P_SIZE:
            return P ? CMD_GREY : radio(g->cmdStatus[CS_SIZE] == a);
        case R_P_PARA:
            return P ? CMD_GREY : radio(g->cmdStatus[CS_PARA] == a);
        case R_P_GRID:
            return P ? CMD_GREY : radio(g->gridMils == a);
        case R_VIEW:
            return presentationGate(out) ? out : radio(V == a);
        case R_PRES_B31_P:
            if (K != DOC_PRESENTATION || (g->optionFlags & OF_PROFILE_5238)) return CMD_HIDDEN;
            return P ? CMD_GREY : CMD_RADIO_OFF;
        case R_PRES_B31_P_VIEW:
            if (K != DOC_PRESENTATION || (g->optionFlags & OF_PROFILE_5238)) return CMD_HIDDEN;
            return P ? CMD_GREY : radio(V == VIEW_OUTLINE_MASTER);
        case R_PRES_P_SLIDES_TRANSITION:
            return presentationGate(out) ? out
                   : V > VIEW_SLIDES     ? CMD_GREY
                                         : tick(pageFlags() & PAGE_TRANSITION_OPTION);
        case R_PRES_P_SLIDES_NO_BUILD:
            if (presentationGate(out)) return out;
            if (V > VIEW_SLIDES) return CMD_GREY;
            return radio(!(pageFlags() & PAGE_BUILDS) || pageWord(2) == 0);
        case R_PRES_P_SLIDES_BUILD_EFFECT:
            if (presentationGate(out)) return out;
            if (V > VIEW_SLIDES) return CMD_GREY;
            return radio((pageFlags() & PAGE_BUILDS) && pageWord(1) == a);
        case R_PRES_P_SLIDES_BUILD_NO_EFFECT:
            if (presentationGate(out)) return out;
            if (V > VIEW_SLIDES) return CMD_GREY;
            return radio((pageFlags() & PAGE_BUILDS) && pageWord(2) != 0 && pageWord(1) == 0);
        case R_PX_ZOOM:
            return !P ? CMD_PIXEL_EDITOR_OFF : radio(pxRez() == a);
        case R_PX_ZOOM_12000:
            return !P ? CMD_HIDDEN : radio(pxRez() == 12000);
        case R_ZOOM_BOTH:
            if (P) return radio(pxRez() == a);
            return fit ? CMD_RADIO_OFF : radio(g->zoomX == a);
        case R_ZOOM:
            return P ? CMD_HIDDEN : fit ? CMD_RADIO_OFF : radio(g->zoomX == a);
        case R_FIT_ZOOM:
            return P ? CMD_HIDDEN : radio(fit);
        case R_CUSTOM_ZOOM:
            return P ? CMD_HIDDEN : radio(geInCustomZoom(g));
        case R_P_1_ELSE:
            return P ? CMD_GREY : a;
        case R_OUTLINE_FLAG5:
            return tick(g->tmpl && (g->tmpl->outline.flags & 0x20));
        case R_OUTLINE_FLAG6_OFF:
            return tick(!(g->tmpl && (g->tmpl->outline.flags & 0x40)));
        case R_X_ZOOM:
            return radio(g->zoomX == a);
        case R_SORT_N:
            return n > 0 ? CMD_ENABLED : CMD_GREY;
        case R_SORT_UNDO:
            return g->undoKind == 0 ? CMD_GREY : CMD_ENABLED;
        case R_B31:
            return g->optionFlags & OF_PROFILE_5238 ? CMD_HIDDEN : CMD_RADIO_OFF;
    }
    return CMD_ENABLED;
}

int statusIn(GFX* gfx, int view, int offset) {
    if (offset < 0 || offset >= MAX_OFFSET) return CMD_ENABLED;
    const Index& ix = indexOf(view);
    const int i = ix.at[offset];
    if (i < 0) return CMD_ENABLED;
    const Row& r = ix.rows[i];
    if (r.o && gfx->tmpl && (gfx->tmpl->outline.flags & 0x40)) return CMD_GREY;
    return answer(gfx, r);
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
