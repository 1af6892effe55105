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

enum Rule : uint8_t {
    R_CONST,       // arg
    R_P_0,         // P -> 1, else 0
    R_P_N0,        // P -> 1; nothing marked -> 1; else 0
    R_P_N0_INSET,  // ... or a marked inset -> 1
    R_P_N0_INSET_CHART,
    R_P_N2,  // P -> 1; two or more marked -> 0, else 1
    R_634,
    R_225,
    R_498,
    R_P_COUNTER,  // P -> 1; counter arg above 0 -> 0, else 1
    R_630,
    R_805,
    R_144,
    R_731,
    R_732,
    R_421,
    R_730,
    R_122,
    R_729,
    R_130,
    R_42,
    R_128,
    R_734,
    R_295,
    R_91,
    R_423,
    R_496,
    R_NAV,
    R_832,
    R_757,
    R_847,
    R_853,
    R_848,
    R_850,
    R_857,
    R_834,
    R_265,
    R_265_ANY_VIEW,
    R_809,
    R_INSET_CLASS,  // arg: the class counter
    R_872,
    R_920,
    R_FLAG_A,    // A bit arg -> 2, else 3
    R_P_FLAG_A,  // P -> 1; then as R_FLAG_A
    R_P_ATTR,    // P -> 1; cached word arg above 0 -> 2, else 3
    R_P_FONT,    // P -> 1; cached font arg -> 5, else 4
    R_P_SIZE,
    R_P_PARA,
    R_P_GRID,
    R_VIEW,  // K != 2 -> 6; P -> 1; view arg -> 5, else 4
    R_678,
    R_680,
    R_717,
    R_718,
    R_719,
    R_724,
    R_PX_ZOOM,  // pixel editor off -> 7; its zoom arg -> 5, else 4
    R_12,
    R_ZOOM_BOTH,  // pixel editor on: its zoom arg; off: fit -> 4; x zoom arg -> 5, else 4
    R_ZOOM,       // P -> 6; fit -> 4; x zoom arg -> 5, else 4
    R_142,
    R_831,
    R_P_1_ELSE,  // P -> 1, else arg
    R_703,
    R_704,
    R_X_ZOOM,  // x zoom arg -> 5, else 4
    R_SORT_N,  // n > 0 -> 0, else 1
    R_SORT_496,
    R_B31,  // flag word B bit 31 -> 6, else 4
};

// A row: offsets lo .. hi answer by rule with arg; o asks first for the outline's bit 6 (-> 1).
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
    ONE(747, R_CONST, 0),
    ONE(750, R_CONST, 0),
    ONE(751, R_CONST, 0),
    ONE(753, R_CONST, 0),
    ONE(136, R_CONST, 6),
    ONE(264, R_CONST, 6),
    ONE(502, R_CONST, 6),
    RUN(703, 704, R_CONST, 6),
    RUN(706, 709, R_CONST, 6),
    ONE(785, R_CONST, 6),
    ONE(787, R_CONST, 6),
    RUN(841, 842, R_CONST, 6),
    ONE(845, R_CONST, 6),
    ONE(917, R_CONST, 6),
    RUN(761, 773, R_CONST, 1),
    RUN(775, 784, R_CONST, 1),
    ONE(812, R_CONST, 1),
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
    ONE(634, R_634, 0),
    ONE(225, R_225, 0),
    ONE(498, R_498, 0),
    ONE(626, R_P_COUNTER, MC_LOCKED),
    ONE(630, R_630, 0),
    ONE(632, R_P_COUNTER, MC_MULTIPATH),
    ONE(636, R_P_COUNTER, MC_ASSOCIATED),
    ONE(727, R_P_COUNTER, MC_CHART),
    RUN(735, 745, R_P_COUNTER, MC_CHART),
    ONE(805, R_805, 0),
    ONE(144, R_144, 0),
    ONE(146, R_144, 0),
    ONE(731, R_731, 0),
    ONE(732, R_732, 0),
    ONE(421, R_421, 0),
    ONE(730, R_730, 0),
    ONE(122, R_122, 0),
    ONE(728, R_122, 0),
    ONE(729, R_729, 0),
    ONE(130, R_130, 0),
    ONE(42, R_42, 0),
    ONE(43, R_42, 0),
    ONE(128, R_128, 0),
    ONE(734, R_734, 0),
    ONE(295, R_295, 0),
    ONE(91, R_91, 0),
    ONE(791, R_91, 0),
    ONE(423, R_423, 0),
    ONE(496, R_496, 0),
    ONE(687, R_NAV, 0),
    ONE(689, R_NAV, 0),
    ONE(691, R_NAV, 0),
    ONE(693, R_NAV, 0),
    ONE(697, R_NAV, 0),
    ONE(699, R_NAV, 0),
    RUN(725, 726, R_NAV, 0),
    ONE(846, R_NAV, 0),
    ONE(832, R_832, 0),
    RUN(757, 758, R_757, 0),
    ONE(811, R_757, 0),
    ONE(847, R_847, 0),
    ONE(851, R_847, 0),
    ONE(852, R_847, 0),
    ONE(854, R_847, 0),
    ONE(853, R_853, 0),
    ONE(858, R_853, 0),
    ONE(848, R_848, 0),
    ONE(850, R_850, 0),
    ONE(857, R_857, 0),
    RUN(834, 835, R_834, 0),
    ONE(265, R_265, 0),
    ONE(281, R_265, 0),
    ONE(756, R_265, 0),
    RUN(788, 789, R_265, 0),
    ONE(810, R_265, 0),
    ONE(816, R_265, 0),
    ONE(809, R_809, 0),
    ONE(869, R_INSET_CLASS, MC_FAMILY2),
    ONE(870, R_INSET_CLASS, MC_FAMILY3),
    ONE(871, R_INSET_CLASS, MC_FAMILY1),
    ONE(872, R_872, 0),
    ONE(920, R_920, 0),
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
    ONE(678, R_678, 0),
    ONE(680, R_680, 0),
    ONE(717, R_717, 0),
    ONE(718, R_718, 0),
    ONE(719, R_719, 5),
    ONE(720, R_719, 9),
    ONE(721, R_719, 2),
    ONE(722, R_719, 1),
    ONE(723, R_719, 20),
    ONE(724, R_724, 0),
    ONE(10, R_PX_ZOOM, 14000),
    ONE(14, R_PX_ZOOM, 10000),
    ONE(18, R_PX_ZOOM, 6000),
    ONE(12, R_12, 0),
    ONE(16, R_ZOOM_BOTH, 8000),
    ONE(20, R_ZOOM_BOTH, 4000),
    ONE(22, R_ZOOM_BOTH, 2000),
    ONE(24, R_ZOOM_BOTH, 1000),
    ONE(26, R_ZOOM, 750),
    ONE(28, R_ZOOM, 500),
    ONE(30, R_ZOOM, 330),
    ONE(32, R_ZOOM, 250),
    ONE(34, R_ZOOM, 100),
    ONE(142, R_142, 0),
    ONE(831, R_831, 0),
};

Row withO(Row r) {
    r.o = true;
    return r;
}

const Row kOlin[] = {
    ONE(71, R_CONST, 0),
    ONE(79, R_CONST, 0),
    ONE(83, R_CONST, 0),
    ONE(318, R_CONST, 0),
    ONE(519, R_CONST, 0),
    ONE(521, R_CONST, 0),
    RUN(706, 709, R_CONST, 0),
    RUN(750, 751, R_CONST, 0),
    ONE(753, R_CONST, 0),
    ONE(758, R_CONST, 0),
    ONE(846, R_CONST, 0),
    ONE(852, R_CONST, 0),
    ONE(854, R_CONST, 0),
    ONE(10, R_CONST, 6),
    ONE(12, R_CONST, 6),
    ONE(14, R_CONST, 6),
    ONE(16, R_CONST, 6),
    ONE(18, R_CONST, 6),
    ONE(20, R_CONST, 6),
    ONE(22, R_CONST, 6),
    ONE(136, R_CONST, 6),
    ONE(264, R_CONST, 6),
    ONE(421, R_CONST, 6),
    ONE(502, R_CONST, 6),
    RUN(717, 724, R_CONST, 6),
    ONE(734, R_CONST, 6),
    ONE(785, R_CONST, 6),
    ONE(787, R_CONST, 6),
    ONE(831, R_CONST, 6),
    RUN(841, 842, R_CONST, 6),
    ONE(845, R_CONST, 6),
    RUN(847, 848, R_CONST, 6),
    RUN(850, 851, R_CONST, 6),
    ONE(853, R_CONST, 6),
    ONE(857, R_CONST, 6),
    ONE(858, R_CONST, 6),
    ONE(917, R_CONST, 6),
    RUN(42, 43, R_CONST, 1),
    ONE(51, R_CONST, 1),
    ONE(53, R_CONST, 1),
    ONE(69, R_CONST, 1),
    ONE(91, R_CONST, 1),
    ONE(106, R_CONST, 1),
    ONE(120, R_CONST, 1),
    ONE(122, R_CONST, 1),
    ONE(128, R_CONST, 1),
    ONE(130, R_CONST, 1),
    ONE(142, R_CONST, 1),
    ONE(222, R_CONST, 1),
    ONE(225, R_CONST, 1),
    RUN(227, 232, R_CONST, 1),
    ONE(260, R_CONST, 1),
    ONE(262, R_CONST, 1),
    ONE(271, R_CONST, 1),
    ONE(283, R_CONST, 1),
    ONE(291, R_CONST, 1),
    ONE(293, R_CONST, 1),
    ONE(295, R_CONST, 1),
    ONE(296, R_CONST, 1),
    ONE(298, R_CONST, 1),
    ONE(304, R_CONST, 1),
    ONE(306, R_CONST, 1),
    ONE(310, R_CONST, 1),
    ONE(312, R_CONST, 1),
    ONE(316, R_CONST, 1),
    ONE(360, R_CONST, 1),
    ONE(364, R_CONST, 1),
    ONE(415, R_CONST, 1),
    ONE(417, R_CONST, 1),
    ONE(419, R_CONST, 1),
    ONE(423, R_CONST, 1),
    ONE(425, R_CONST, 1),
    ONE(427, R_CONST, 1),
    ONE(498, R_CONST, 1),
    ONE(510, R_CONST, 1),
    ONE(512, R_CONST, 1),
    ONE(518, R_CONST, 1),
    ONE(624, R_CONST, 1),
    ONE(626, R_CONST, 1),
    ONE(630, R_CONST, 1),
    ONE(632, R_CONST, 1),
    ONE(634, R_CONST, 1),
    ONE(636, R_CONST, 1),
    ONE(656, R_CONST, 1),
    ONE(658, R_CONST, 1),
    ONE(660, R_CONST, 1),
    ONE(662, R_CONST, 1),
    ONE(687, R_CONST, 1),
    ONE(689, R_CONST, 1),
    ONE(691, R_CONST, 1),
    ONE(693, R_CONST, 1),
    ONE(697, R_CONST, 1),
    ONE(699, R_CONST, 1),
    RUN(725, 733, R_CONST, 1),
    RUN(735, 745, R_CONST, 1),
    ONE(747, R_CONST, 1),
    ONE(749, R_CONST, 1),
    ONE(752, R_CONST, 1),
    ONE(757, R_CONST, 1),
    ONE(759, R_CONST, 1),
    RUN(761, 773, R_CONST, 1),
    RUN(775, 784, R_CONST, 1),
    RUN(790, 792, R_CONST, 1),
    ONE(795, R_CONST, 1),
    ONE(801, R_CONST, 1),
    ONE(808, R_CONST, 1),
    ONE(811, R_CONST, 1),
    ONE(812, R_CONST, 1),
    RUN(814, 815, R_CONST, 1),
    RUN(825, 830, R_CONST, 1),
    ONE(832, R_CONST, 1),
    RUN(843, 844, R_CONST, 1),
    RUN(859, 873, R_CONST, 1),
    RUN(834, 835, R_P_0, 0),
    RUN(839, 840, R_P_0, 0),
    withO(ONE(813, R_P_0, 0)),
    withO(ONE(833, R_P_0, 0)),
    ONE(799, R_P_N2, 0),
    withO(ONE(805, R_805, 0)),
    ONE(144, R_144, 0),
    ONE(146, R_144, 0),
    ONE(496, R_496, 0),
    ONE(265, R_265_ANY_VIEW, 0),
    ONE(281, R_265_ANY_VIEW, 0),
    ONE(756, R_265_ANY_VIEW, 0),
    RUN(788, 789, R_265_ANY_VIEW, 0),
    ONE(810, R_265_ANY_VIEW, 0),
    ONE(816, R_265_ANY_VIEW, 0),
    ONE(809, R_809, 0),
    ONE(920, R_920, 0),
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
    ONE(670, R_P_1_ELSE, 4),
    ONE(672, R_P_1_ELSE, 4),
    ONE(674, R_P_1_ELSE, 4),
    ONE(676, R_P_1_ELSE, 4),
    ONE(680, R_P_1_ELSE, 4),
    ONE(682, R_P_1_ELSE, 4),
    ONE(684, R_P_1_ELSE, 4),
    ONE(678, R_P_1_ELSE, 5),
    ONE(703, R_703, 0),
    ONE(704, R_704, 0),
    ONE(24, R_X_ZOOM, 1000),
    ONE(26, R_X_ZOOM, 750),
    ONE(28, R_X_ZOOM, 500),
    ONE(30, R_X_ZOOM, 330),
    ONE(32, R_X_ZOOM, 250),
    ONE(34, R_X_ZOOM, 100),
};

const Row kSort[] = {
    ONE(283, R_CONST, 0),
    ONE(293, R_CONST, 0),
    ONE(296, R_CONST, 0),
    ONE(298, R_CONST, 0),
    ONE(318, R_CONST, 0),
    RUN(750, 751, R_CONST, 0),
    ONE(758, R_CONST, 0),
    ONE(10, R_CONST, 6),
    ONE(12, R_CONST, 6),
    ONE(14, R_CONST, 6),
    ONE(16, R_CONST, 6),
    ONE(18, R_CONST, 6),
    ONE(20, R_CONST, 6),
    ONE(22, R_CONST, 6),
    ONE(128, R_CONST, 6),
    ONE(136, R_CONST, 6),
    ONE(264, R_CONST, 6),
    ONE(502, R_CONST, 6),
    RUN(703, 704, R_CONST, 6),
    RUN(706, 709, R_CONST, 6),
    RUN(731, 732, R_CONST, 6),
    ONE(785, R_CONST, 6),
    ONE(787, R_CONST, 6),
    ONE(831, R_CONST, 6),
    RUN(841, 842, R_CONST, 6),
    ONE(845, R_CONST, 6),
    ONE(917, R_CONST, 6),
    RUN(42, 43, R_CONST, 1),
    ONE(51, R_CONST, 1),
    ONE(53, R_CONST, 1),
    ONE(59, R_CONST, 1),
    ONE(69, R_CONST, 1),
    ONE(91, R_CONST, 1),
    ONE(106, R_CONST, 1),
    ONE(122, R_CONST, 1),
    ONE(130, R_CONST, 1),
    ONE(142, R_CONST, 1),
    ONE(144, R_CONST, 1),
    ONE(146, R_CONST, 1),
    ONE(222, R_CONST, 1),
    ONE(225, R_CONST, 1),
    RUN(227, 232, R_CONST, 1),
    ONE(260, R_CONST, 1),
    ONE(262, R_CONST, 1),
    ONE(269, R_CONST, 1),
    ONE(271, R_CONST, 1),
    ONE(291, R_CONST, 1),
    ONE(295, R_CONST, 1),
    ONE(304, R_CONST, 1),
    ONE(306, R_CONST, 1),
    ONE(310, R_CONST, 1),
    ONE(312, R_CONST, 1),
    ONE(316, R_CONST, 1),
    ONE(360, R_CONST, 1),
    ONE(364, R_CONST, 1),
    ONE(415, R_CONST, 1),
    ONE(417, R_CONST, 1),
    ONE(419, R_CONST, 1),
    ONE(421, R_CONST, 1),
    ONE(423, R_CONST, 1),
    ONE(425, R_CONST, 1),
    ONE(427, R_CONST, 1),
    ONE(435, R_CONST, 1),
    ONE(437, R_CONST, 1),
    ONE(439, R_CONST, 1),
    ONE(441, R_CONST, 1),
    ONE(443, R_CONST, 1),
    ONE(445, R_CONST, 1),
    ONE(447, R_CONST, 1),
    ONE(449, R_CONST, 1),
    ONE(453, R_CONST, 1),
    ONE(455, R_CONST, 1),
    ONE(457, R_CONST, 1),
    ONE(459, R_CONST, 1),
    ONE(461, R_CONST, 1),
    ONE(463, R_CONST, 1),
    ONE(467, R_CONST, 1),
    ONE(475, R_CONST, 1),
    ONE(477, R_CONST, 1),
    ONE(479, R_CONST, 1),
    ONE(481, R_CONST, 1),
    ONE(494, R_CONST, 1),
    ONE(498, R_CONST, 1),
    ONE(510, R_CONST, 1),
    ONE(512, R_CONST, 1),
    RUN(518, 519, R_CONST, 1),
    ONE(521, R_CONST, 1),
    ONE(624, R_CONST, 1),
    ONE(626, R_CONST, 1),
    ONE(630, R_CONST, 1),
    ONE(632, R_CONST, 1),
    ONE(634, R_CONST, 1),
    ONE(636, R_CONST, 1),
    ONE(656, R_CONST, 1),
    ONE(658, R_CONST, 1),
    ONE(660, R_CONST, 1),
    ONE(662, R_CONST, 1),
    ONE(687, R_CONST, 1),
    ONE(689, R_CONST, 1),
    ONE(691, R_CONST, 1),
    ONE(693, R_CONST, 1),
    ONE(697, R_CONST, 1),
    ONE(699, R_CONST, 1),
    RUN(717, 724, R_CONST, 1),
    RUN(726, 730, R_CONST, 1),
    RUN(733, 745, R_CONST, 1),
    ONE(747, R_CONST, 1),
    ONE(749, R_CONST, 1),
    ONE(752, R_CONST, 1),
    ONE(757, R_CONST, 1),
    ONE(759, R_CONST, 1),
    RUN(761, 773, R_CONST, 1),
    RUN(775, 784, R_CONST, 1),
    RUN(790, 792, R_CONST, 1),
    ONE(795, R_CONST, 1),
    ONE(799, R_CONST, 1),
    ONE(805, R_CONST, 1),
    ONE(808, R_CONST, 1),
    RUN(811, 815, R_CONST, 1),
    RUN(825, 830, R_CONST, 1),
    RUN(832, 835, R_CONST, 1),
    RUN(839, 840, R_CONST, 1),
    RUN(843, 844, R_CONST, 1),
    ONE(846, R_CONST, 1),
    RUN(847, 848, R_CONST, 1),
    RUN(851, 853, R_CONST, 1),
    RUN(857, 873, R_CONST, 1),
    ONE(71, R_SORT_N, 0),
    ONE(79, R_SORT_N, 0),
    ONE(83, R_SORT_N, 0),
    ONE(120, R_SORT_N, 0),
    ONE(801, R_SORT_N, 0),
    ONE(496, R_SORT_496, 0),
    ONE(265, R_265_ANY_VIEW, 0),
    ONE(281, R_265_ANY_VIEW, 0),
    ONE(756, R_265_ANY_VIEW, 0),
    RUN(788, 789, R_265_ANY_VIEW, 0),
    ONE(810, R_265_ANY_VIEW, 0),
    ONE(816, R_265_ANY_VIEW, 0),
    ONE(809, R_809, 0),
    ONE(920, R_920, 0),
    ONE(104, R_FLAG_A, 21),
    ONE(670, R_CONST, 4),
    ONE(672, R_CONST, 4),
    ONE(676, R_CONST, 4),
    ONE(682, R_CONST, 4),
    ONE(684, R_CONST, 4),
    ONE(674, R_CONST, 5),
    RUN(678, 678, R_B31, 0),
    ONE(680, R_B31, 0),
    ONE(24, R_X_ZOOM, 1000),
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
        if (K != DOC_PRESENTATION) return out = 6, true;
        if (P) return out = 1, true;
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
    auto otherViews = [&] { return V == 2 || V == 3 || V == 4 || V == 6 || V >= 8; };
    auto pxRez = [&] { return pxGetRez(g, g->pixed); };
    int out = 0;
    switch (r.rule) {
        case R_CONST:
            return a;
        case R_P_0:
            return P ? 1 : 0;
        case R_P_N0:
            return P || n == 0 ? 1 : 0;
        case R_P_N0_INSET:
            return P || n == 0 || cnt(g, MC_INSET) ? 1 : 0;
        case R_P_N0_INSET_CHART:
            return P || n == 0 || cnt(g, MC_INSET) || cnt(g, MC_CHART) ? 1 : 0;
        case R_P_N2:
            return P ? 1 : n >= 2 ? 0 : 1;
        case R_634:
            return P || n < 2 || cnt(g, MC_CHART) ? 1 : 0;
        case R_225:
            return P || cnt(g, MC_CHART) || n - ph < 2 ? 1 : 0;
        case R_498:
            return P ? 1 : cnt(g, MC_GROUP) > ph && cnt(g, MC_GROUP) > 0 ? 0 : 1;
        case R_P_COUNTER:
            return P ? 1 : cnt(g, a) > 0 ? 0 : 1;
        case R_630:
            return P ? 1 : cnt(g, MC_SHAPEABLE) >= 2 ? 0 : 1;
        case R_805:
            if (P || n > 1) return 1;
            if (n == 0) return 0;
            return cnt(g, MC_BOUNDED_TEXT) || cnt(g, MC_UNBOUNDED_TEXT) ? 0 : 1;
        case R_144:
            return P ? 1 : cnt(g, MC_UNBOUNDED_TEXT) == 1 && n == 2 && ph == 0 ? 0 : 1;
        case R_731:
            if (P) return 1;
            if (cnt(g, MC_POLY)) return 0;
            return cnt(g, MC_CURVE) || cnt(g, MC_STROKE) ? 6 : 1;
        case R_732:
            return P ? 6 : cnt(g, MC_CURVE) ? 0 : 6;
        case R_421:
            return P ? 6 : cnt(g, MC_STROKE) ? 0 : 6;
        case R_730:
            return P ? 1 : kind == RECT ? 0 : 1;
        case R_122:
            return P || kind != ELL || !cnt(g, MC_ELLIPSE) ? 1 : E ? 2 : 3;
        case R_729:
            return P || kind != ELL || !cnt(g, MC_RPOLY) ? 1 : E ? 2 : 3;
        case R_130:
            if (P) return 1;
            return kind == POLY || kind == STROKE || kind == LINE || kind == RECT || kind == ELL ? (E ? 2 : 3)
                                                                                                 : 1;
        case R_42:
            return K == DOC_IMAGE ? 1 : E ? 0 : 1;
        case R_128:
            if (K == DOC_IMAGE) return 1;
            if (P) return 2;
            if (kind == IMAGE) return 3;
            return n > 0 ? 1 : 6;
        case R_734:
            return K == DOC_IMAGE || P || n > 0 ? 6 : 3;
        case R_295:
            return P || g->toolArg == 0 || g->toolArg == 12 || g->toolArg >= 14 ? 1 : 0;
        case R_91:
            return P ? 1 : g->toolArg >= 14 ? 0 : 1;
        case R_423:
            return P ? 1 : g->nparts >= 2 ? 0 : 1;
        case R_496:
            if (P) return pxundoCode(g, g->pixed) ? 0 : 1;
            return g->undoKind == 0 ? 1 : 0;
        case R_NAV:
            return grIsMultiPage(g) ? 0 : 1;
        case R_832:
            return K == DOC_DRAWING || K == DOC_IMAGE ? 6 : grIsMultiPage(g) ? 0 : 1;
        case R_757:
            return K == DOC_PRESENTATION ? 0 : 6;
        case R_847:
            return presentationGate(out) ? out : 0;
        case R_853:
            return presentationGate(out) ? out : V <= 1 ? 0 : 1;
        case R_848:
            return presentationGate(out) ? out : otherViews() ? 1 : 0;
        case R_850:
            return presentationGate(out) ? out : V == 2 || V == 4 || V == 6 || V == 8 ? 1 : 0;
        case R_857:
            return presentationGate(out) ? out : V > 1 ? 1 : ph == 1 ? 0 : 1;
        case R_834:
            return presentationGate(out) ? out : !geGetActiveText(g) ? 1 : ph ? 0 : 1;
        case R_265:
            return otherViews() || (doc & DI_CHILD_L) || K == DOC_IMAGE ? 1 : 0;
        case R_265_ANY_VIEW:
            return (doc & DI_CHILD_L) || K == DOC_IMAGE ? 1 : 0;
        case R_809:
            return doc & (DI_MENUBAR | DI_CHILD_L | DI_CHILD_T | DI_READONLY) ? 1 : 0;
        case R_INSET_CLASS:
            return n == 1 && cnt(g, MC_INSET) == 1 &&
                           (cnt(g, MC_LINKED_INSET) || cnt(g, MC_EMBEDDED_INSET)) && cnt(g, a)
                       ? 0
                       : 1;
        case R_872:
            return n == 1 && cnt(g, MC_INSET) == 1 && (cnt(g, MC_LINKED_INSET) || cnt(g, MC_EMBEDDED_INSET))
                       ? 0
                       : 1;
        case R_920:
            return TmToolBarStatus(WindowIdFromShellWidget(g->shell));
        case R_FLAG_A:
            return (g->modeFlags >> a) & 1u ? 2 : 3;
        case R_P_FLAG_A:
            return P ? 1 : (g->modeFlags >> a) & 1u ? 2 : 3;
        case R_P_ATTR:
            return P ? 1 : g->cmdStatus[a] > 0 ? 2 : 3;
        case R_P_FONT:
            return P ? 1 : g->cmdStatus[CS_FONT] == a ? 5 : 4;
        case R_P_SIZE:
            return P ? 1 : g->cmdStatus[CS_SIZE] == a ? 5 : 4;
        case R_P_PARA:
            return P ? 1 : g->cmdStatus[CS_PARA] == a ? 5 : 4;
        case R_P_GRID:
            return P ? 1 : g->gridMils == a ? 5 : 4;
        case R_VIEW:
            return presentationGate(out) ? out : V == a ? 5 : 4;
        case R_678:
            if (K != DOC_PRESENTATION || (g->optionFlags & OF_PROFILE_5238)) return 6;
            return P ? 1 : 4;
        case R_680:
            if (K != DOC_PRESENTATION || (g->optionFlags & OF_PROFILE_5238)) return 6;
            return P ? 1 : V == 6 ? 5 : 4;
        case R_717:
            return presentationGate(out) ? out : V > 1 ? 1 : pageFlags() & PAGE_TRANSITION_OPTION ? 2 : 3;
        case R_718:
            if (presentationGate(out)) return out;
            if (V > 1) return 1;
            return !(pageFlags() & PAGE_BUILDS) || pageWord(2) == 0 ? 5 : 4;
        case R_719:
            if (presentationGate(out)) return out;
            if (V > 1) return 1;
            return (pageFlags() & PAGE_BUILDS) && pageWord(1) == a ? 5 : 4;
        case R_724:
            if (presentationGate(out)) return out;
            if (V > 1) return 1;
            return (pageFlags() & PAGE_BUILDS) && pageWord(2) != 0 && pageWord(1) == 0 ? 5 : 4;
        case R_PX_ZOOM:
            return !P ? 7 : pxRez() == a ? 5 : 4;
        case R_12:
            return !P ? 6 : pxRez() == 12000 ? 5 : 4;
        case R_ZOOM_BOTH:
            if (P) return pxRez() == a ? 5 : 4;
            return fit ? 4 : g->zoomX == a ? 5 : 4;
        case R_ZOOM:
            return P ? 6 : fit ? 4 : g->zoomX == a ? 5 : 4;
        case R_142:
            return P ? 6 : fit ? 5 : 4;
        case R_831:
            return P ? 6 : geInCustomZoom(g) ? 5 : 4;
        case R_P_1_ELSE:
            return P ? 1 : a;
        case R_703:
            return g->tmpl && (g->tmpl->outline.flags & 0x20) ? 2 : 3;
        case R_704:
            return g->tmpl && (g->tmpl->outline.flags & 0x40) ? 3 : 2;
        case R_X_ZOOM:
            return g->zoomX == a ? 5 : 4;
        case R_SORT_N:
            return n > 0 ? 0 : 1;
        case R_SORT_496:
            return g->undoKind == 0 ? 1 : 0;
        case R_B31:
            return g->optionFlags & OF_PROFILE_5238 ? 6 : 4;
    }
    return 0;
}

int statusIn(GFX* gfx, int view, int offset) {
    if (offset < 0 || offset >= MAX_OFFSET) return 0;
    const Index& ix = indexOf(view);
    const int i = ix.at[offset];
    if (i < 0) return 0;
    const Row& r = ix.rows[i];
    if (r.o && gfx->tmpl && (gfx->tmpl->outline.flags & 0x40)) return 1;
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
    if (!gfx) return 0;
    if (gfx->cmdStatusKey == -1) gfx->cmdStatusKey = serial + 1;
    if (serial != gfx->cmdStatusKey) refresh(gfx, serial);
    const int offset = macroId - g_offsetZero;
    if (offset < 0) return 0;
    return statusIn(gfx, gfx->cmdStatus[CS_FUNCTION], offset);
}
